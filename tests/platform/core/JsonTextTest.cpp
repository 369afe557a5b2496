#include "platform/core/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Names reach the output from devices and files: none may end the program or
// steer the terminal, and the JSON must still read back as what was given.
TEST(JsonTextTest, StringsStayOneSafeLineOfTheSameJson) {
    const struct {
        std::string text;
        std::string json;
        bool readsBack = true;
    } cases[] = {
        {"Music", R"("Music")"},
        {"音乐", R"("音乐")"},
        {"quote \" back \\", R"("quote \" back \\")"},
        {"line\nend\x1b[2J", R"("line\nend\u001b[2J")"},
        {"del\x7f", R"("del\u007f")"},
        {"\xc2\x9b"
         "2J",
         R"("\u009b2J")"},
        {"cut \xc3", "\"cut \xef\xbf\xbd\"", false},  // not UTF-8: the replacement character
    };
    for (const auto& c : cases) {
        // Each result is parsed back, except the broken UTF-8 case, whose original bytes cannot
        // come back from the replacement character.
        const std::string text = core::jsonText(core::Json(c.text));
        EXPECT_EQ(text, c.json);
        if (c.readsBack) {
            EXPECT_EQ(core::Json::parse(text).get<std::string>(), c.text) << c.json;
        }
    }
}

TEST(JsonTextTest, KeyValueLinesFollowTheNesting) {
    const core::Json value = {{"headset", {{"active", true}, {"name", "Sonvair 7.1"}}},
                              {"gains", {1024, 1792}},
                              {"empty", core::Json::array()},
                              {"headsets", {{{"id", "0C76"}}, {{"id", "161F"}}}},
                              {"angle", 2.3562}};
    EXPECT_EQ(core::keyValueLines(value),
              "headset.active: true\n"
              "headset.name: Sonvair 7.1\n"
              "gains: 1024,1792\n"
              "headsets.1.id: 0C76\n"
              "headsets.2.id: 161F\n"
              "angle: 2.3562\n");
    EXPECT_EQ(core::jsonText(value),
              R"({"headset":{"active":true,"name":"Sonvair 7.1"},"gains":[1024,1792],"empty":[],)"
              R"("headsets":[{"id":"0C76"},{"id":"161F"}],"angle":2.3562})");
}

}  // namespace
