/*
 * Renders JSON in two forms. jsonText dumps compactly, replacing invalid UTF-8, then escapes DEL
 * and UTF-8-encoded C1 controls. keyValueLines walks the value recursively through addLines,
 * building dotted key paths, and shown prints strings unquoted and everything else as jsonText.
 */
#include "platform/core/JsonText.h"

#include <cstdio>

namespace core {

namespace {

std::string hexEscape(unsigned char code) {
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04x", code);
    return text;
}

std::string shown(const Json& plain) {
    return plain.is_string() ? plain.get<std::string>() : jsonText(plain);
}

void addLines(const Json& value, const std::string& prefix, std::string& out) {
    // At top level there is no prefix, so first-level keys get no leading dot.
    const std::string dot = prefix.empty() ? "" : prefix + ".";
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            addLines(member, dot + key, out);
        }
    } else if (!value.is_array()) {
        out += prefix + ": " + shown(value) + "\n";
    } else if (!value.empty() && value.front().is_primitive()) {
        std::string joined;
        for (const Json& item : value) {
            joined += (joined.empty() ? "" : ",") + shown(item);
        }
        out += prefix + ": " + joined + "\n";
    } else {
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Items are numbered from 1: {"x":[{"a":1}]} gives "x.1.a: 1".
            addLines(value[i], dot + std::to_string(i + 1), out);
        }
    }
}

}  // namespace

// The dump escapes C0 controls; DEL and the C1 controls (which some
// terminals obey as well) can only stand inside strings, so they become
// escapes too and the text stays the same JSON.
std::string jsonText(const Json& value) {
    // Indent -1 means one line; ensure_ascii false keeps non-ASCII as UTF-8 bytes; replace turns
    // invalid bytes into U+FFFD.
    const std::string dumped = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    std::string out;
    out.reserve(dumped.size());
    for (std::size_t i = 0; i < dumped.size(); ++i) {
        const auto byte = static_cast<unsigned char>(dumped[i]);
        const auto next = i + 1 < dumped.size() ? static_cast<unsigned char>(dumped[i + 1]) : 0;
        if (byte == 0x7f) {
            out += "\\u007f";
        } else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
            out += hexEscape(next);
            ++i;
        } else {
            out += dumped[i];
        }
    }
    return out;
}

std::string keyValueLines(const Json& value) {
    std::string out;
    addLines(value, "", out);
    return out;
}

}  // namespace core
