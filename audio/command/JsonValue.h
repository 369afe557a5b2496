#pragma once

#include <string>
#include <utility>
#include <vector>

// A JSON value built by the command program's reads: objects keep their keys
// in the order given, so the text and JSON forms list things alike.
class JsonValue {
public:
    static JsonValue Object();
    static JsonValue Array();
    JsonValue(bool value);
    JsonValue(int value);
    JsonValue(double value);
    JsonValue(std::string value);
    JsonValue(const char* value) : JsonValue(std::string(value)) {}

    JsonValue& Set(std::string key, JsonValue value);
    JsonValue& Push(JsonValue value);

    // One line of JSON.
    std::string Text() const;
    // "key: value" lines, nested keys joined with dots and arrays of plain
    // values with commas, for people and for grep.
    std::string Lines() const;

private:
    enum class Kind { plain, object, array };
    JsonValue(Kind kind, std::string plain) : m_kind(kind), m_strPlain(std::move(plain)) {}
    void AddLines(const std::string& prefix, std::string& out) const;

    Kind m_kind;
    std::string m_strPlain;  // a plain value as JSON text
    std::string m_strShown;  // a plain value as the lines show it
    std::vector<std::pair<std::string, JsonValue>> m_members;
    std::vector<JsonValue> m_items;
};
