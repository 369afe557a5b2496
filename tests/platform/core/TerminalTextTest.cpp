#include "platform/core/TerminalText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TerminalTextTest, ControlCharactersAreEscapedAndTextIsKept) {
    const struct {
        std::string text;
        std::string printed;
    } cases[] = {
        {"Gaming\n", "Gaming\n"},
        {"a\tb", "a\tb"},
        {"\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},  // retitle, then clear
        {"back\rspace\b", "back\\x0dspace\\x08"},
        {std::string("nul\0!", 5), "nul\\x00!"},
        {"del\x7f", "del\\x7f"},
        {"\xc2\x9b"
         "2J",
         "\\u009b2J"},  // the one-character CSI of UTF-8
        {"默认功能 é \xc2\xa0", "默认功能 é \xc2\xa0"},
        {"cut \xc2", "cut \xc2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::terminalSafe(c.text), c.printed) << c.printed;
    }
}

}  // namespace
