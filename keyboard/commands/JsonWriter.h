#pragma once

#include <optional>
#include <string>
#include <vector>

// A small writer for one JSON object on one line: members are added in the
// order given, objects and arrays opened and closed explicitly.
class JsonWriter {
public:
    JsonWriter& beginObject(const std::string& key = {});
    JsonWriter& endObject();
    JsonWriter& beginArray(const std::string& key = {});
    JsonWriter& endArray();

    JsonWriter& text(const std::string& key, const std::string& value);
    JsonWriter& number(const std::string& key, long long value);
    JsonWriter& boolean(const std::string& key, bool value);
    // null when the value is not known.
    JsonWriter& boolean(const std::string& key, std::optional<bool> value);
    JsonWriter& number(const std::string& key, std::optional<long long> value);

    const std::string& str() const { return out_; }

    static std::string quoted(const std::string& text);

private:
    void member(const std::string& key);

    std::string out_;
    std::vector<bool> first_;  // per open object or array: nothing written in it yet
};
