/*
 * Serializes a tree of JsonValue nodes in two ways: Text as one line of JSON, Lines as "key:
 * value" lines with dotted keys. A plain value stores both forms when it is built, so printing
 * only joins them, while objects and arrays recurse through their members and items.
 */
#include "audio/command/JsonValue.h"

#include <cstdio>

namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    // Only the quote, the backslash and bytes below 0x20 are escaped; bytes from 0x80 up pass
    // unchanged, so UTF-8 text stays as it is.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

JsonValue JsonValue::Object() {
    return JsonValue(Kind::object, "");
}

JsonValue JsonValue::Array() {
    return JsonValue(Kind::array, "");
}

JsonValue::JsonValue(bool value) : m_kind(Kind::plain), m_strPlain(value ? "true" : "false"), m_strShown(m_strPlain) {}

JsonValue::JsonValue(int value) : m_kind(Kind::plain), m_strPlain(std::to_string(value)), m_strShown(m_strPlain) {}

JsonValue::JsonValue(double value) : m_kind(Kind::plain) {
    char text[32];
    // Always four decimals: 1.5 becomes "1.5000" in both forms.
    std::snprintf(text, sizeof text, "%.4f", value);
    m_strPlain = m_strShown = text;
}

JsonValue::JsonValue(std::string value) : m_kind(Kind::plain), m_strPlain(Quoted(value)), m_strShown(std::move(value)) {}

JsonValue& JsonValue::Set(std::string key, JsonValue value) {
    // Keys are appended in call order and not checked for repeats, so a key set twice is printed
    // twice.
    m_members.emplace_back(std::move(key), std::move(value));
    return *this;
}

JsonValue& JsonValue::Push(JsonValue value) {
    m_items.push_back(std::move(value));
    return *this;
}

std::string JsonValue::Text() const {
    if (m_kind == Kind::plain) {
        return m_strPlain;
    }
    std::string out;
    if (m_kind == Kind::object) {
        for (const auto& [key, value] : m_members) {
            out += (out.empty() ? "" : ",") + Quoted(key) + ":" + value.Text();
        }
        return "{" + out + "}";
    }
    for (const JsonValue& item : m_items) {
        out += (out.empty() ? "" : ",") + item.Text();
    }
    return "[" + out + "]";
}

std::string JsonValue::Lines() const {
    std::string out;
    AddLines("", out);
    return out;
}

void JsonValue::AddLines(const std::string& prefix, std::string& out) const {
    const std::string dot = prefix.empty() ? "" : prefix + ".";
    if (m_kind == Kind::plain) {
        out += prefix + ": " + m_strShown + "\n";
    } else if (m_kind == Kind::object) {
        for (const auto& [key, value] : m_members) {
            value.AddLines(dot + key, out);
        }
    } else if (!m_items.empty() && m_items.front().m_kind == Kind::plain) {
        std::string joined;
        for (const JsonValue& item : m_items) {
            joined += (joined.empty() ? "" : ",") + item.m_strShown;
        }
        out += prefix + ": " + joined + "\n";
    } else {
        // Other arrays number their items from 1, as in "devices.1.name: x"; an empty array or
        // object adds no line.
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            m_items[i].AddLines(dot + std::to_string(i + 1), out);
        }
    }
}
