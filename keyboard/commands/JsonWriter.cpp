/*
 * Builds JSON text by appending to one string, in the order the calls arrive. A stack of flags,
 * one per open object or array, records whether anything has been written in it yet. This lets
 * member() put a comma before every value but the first. Each begin pushes a flag and its matching
 * end pops it, so the calls must be balanced. A key is written only when one is given, so values
 * inside arrays pass an empty key.
 */
#include "keyboard/commands/JsonWriter.h"

#include <cstdio>

// Keys are empty inside arrays; a comma goes before every member but the first.
void JsonWriter::member(const std::string& key) {
    // At top level the stack is empty, so no comma is written.
    if (!first_.empty()) {
        if (!first_.back()) {
            out_ += ",";
        }
        first_.back() = false;
    }
    if (!key.empty()) {
        out_ += quoted(key) + ":";
    }
}

JsonWriter& JsonWriter::beginObject(const std::string& key) {
    member(key);
    out_ += "{";
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += "}";
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray(const std::string& key) {
    member(key);
    out_ += "[";
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += "]";
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::text(const std::string& key, const std::string& value) {
    member(key);
    out_ += quoted(value);
    return *this;
}

JsonWriter& JsonWriter::number(const std::string& key, long long value) {
    member(key);
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::number(const std::string& key, std::optional<long long> value) {
    // An unknown value still takes its key and its place, written as null.
    if (!value) {
        member(key);
        out_ += "null";
        return *this;
    }
    return number(key, *value);
}

JsonWriter& JsonWriter::boolean(const std::string& key, bool value) {
    member(key);
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::boolean(const std::string& key, std::optional<bool> value) {
    if (!value) {
        member(key);
        out_ += "null";
        return *this;
    }
    return boolean(key, *value);
}

// Control characters escaped; other bytes (UTF-8 included) pass as they are.
std::string JsonWriter::quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}
