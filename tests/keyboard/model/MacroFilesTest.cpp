/*
 * Pins down the text formats of the macro library file and the single-macro file. Tests cover the
 * exact bytes SaveMacroLibrary and ExportMacroKey write, that LoadMacroLibrary and ImportMacroKey
 * read them back, and how malformed input, oversized counts and a failed write are handled.
 * SmallLibrary and kSmallLibraryText are the same library as an object and as file text, and most
 * tests use them as the known-good input.
 */
#include <gtest/gtest.h>

#include "keyboard/model/MacroFiles.h"
#include "platform/core/AtomicFile.h"
#include "support/TempFolder.h"

namespace {

// 200 action slots as the files write them, the first ones given.
std::string Actions(const std::string& first) {
    // Pads the given digits with '0' to exactly 1600 characters. The 24 digits used below are
    // three 8-digit actions followed by 1576 zeros.
    return first + std::string(1600 - first.size(), '0');
}

MacroLibrary SmallLibrary() {
    MacroLibrary library = MacroLibrary::Default();
    MacroKey& macro = library.sets[0].AddMacro("Combo");
    macro.loopCount = 3;
    macro.AppendAction(MacroAction::Key(0x41, false));
    macro.AppendAction(MacroAction::Delay(2000));
    macro.AppendAction(MacroAction::Key(0x41, true));
    // Set by hand so that it matches MacroCommandActionNum=3 in the expected text.
    macro.pairCount = 3;
    library.AddSet("Spare");
    return library;
}

const std::string kSmallLibraryText =
    "[MacroLibrary]\r\n"
    "MacroSetNum=2\r\n"
    "\tMacroSet0Name=Keyboard Macro Set\r\n"
    "\t\tMacroKeyNum=1\r\n"
    "\t\tMacroKey0Name=Combo\r\n"
    "\t\t\tMacroKey0LoopEnable=1\r\n"
    "\t\t\tMacroKey0LoopNum=3\r\n"
    "\t\t\tMacroActionNum=3\r\n"
    "\t\t\tMacroCommandActionNum=3\r\n"
    "\t\t\tAllAction=" +
    Actions("41000000030007D041800000") +
    "\r\n"
    "\tMacroSet1Name=Spare\r\n"
    "\t\tMacroKeyNum=0\r\n";

class MacroFilesTest : public ::testing::Test {
protected:
    std::string LibraryFile() const { return "config/MacroLibraryFile.mlf"; }
    TempFolder folder;
};

TEST_F(MacroFilesTest, LibraryIsWrittenByteForByteAndReadBack) {
    ASSERT_TRUE(SaveMacroLibrary(SmallLibrary(), folder.path()));
    EXPECT_EQ(folder.read(LibraryFile()), kSmallLibraryText);
    MacroLibrary read;
    EXPECT_TRUE(LoadMacroLibrary(read, folder.path()));
    EXPECT_EQ(read, SmallLibrary());

    std::string lf;
    // Strips every '\r', so the file has bare LF line ends; loading must still succeed and give
    // the same library.
    for (char c : kSmallLibraryText)
        if (c != '\r')
            lf += c;
    folder.write(LibraryFile(), lf);
    EXPECT_TRUE(LoadMacroLibrary(read, folder.path()));
    EXPECT_EQ(read, SmallLibrary());
}

// In every case the load fails, the target is reset to Default (although it started as
// SmallLibrary), and the file on disk is replaced with the default text.
TEST_F(MacroFilesTest, MalformedLibrariesBecomeTheDefaultWrittenAtOnce) {
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    const std::string actions = "AllAction=" + Actions("41000000030007D041800000");
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"no sets", replace(kSmallLibraryText, "MacroSetNum=2", "MacroSetNum=0")},
        {"negative sets", replace(kSmallLibraryText, "MacroSetNum=2", "MacroSetNum=-1")},
        {"1599 digits", replace(kSmallLibraryText, actions, actions.substr(0, actions.size() - 1))},
        {"1601 digits", replace(kSmallLibraryText, actions, actions + "0")},
        {"empty value", replace(kSmallLibraryText, "MacroKey0LoopNum=3", "MacroKey0LoopNum=")},
        {"missing line", kSmallLibraryText.substr(0, kSmallLibraryText.find("\tMacroSet1Name"))},
        {"more sets than lines", replace(kSmallLibraryText, "MacroSetNum=2", "MacroSetNum=4000000000")},
        {"header", replace(kSmallLibraryText, "[MacroLibrary]", "[macrolibrary]")},
    };
    const std::string defaultText = MacroLibraryText(MacroLibrary::Default());
    for (const auto& c : cases) {
        folder.write(LibraryFile(), c.text);
        MacroLibrary read = SmallLibrary();
        EXPECT_FALSE(LoadMacroLibrary(read, folder.path())) << c.what;
        EXPECT_EQ(read, MacroLibrary::Default()) << c.what;
        EXPECT_EQ(folder.read(LibraryFile()), defaultText) << c.what;
    }
    EXPECT_EQ(
        defaultText,
        "[MacroLibrary]\r\nMacroSetNum=1\r\n\tMacroSet0Name=Keyboard Macro Set\r\n\t\tMacroKeyNum=0\r\n");
}

TEST_F(MacroFilesTest, CountsBeyondWhatAMacroHoldsAreClamped) {
    std::string text = kSmallLibraryText;
    // 16 and 23 are the lengths of "MacroActionNum=3" and "MacroCommandActionNum=3", so exactly
    // those texts are replaced.
    text.replace(text.find("MacroActionNum=3"), 16, "MacroActionNum=999");
    text.replace(text.find("MacroCommandActionNum=3"), 23, "MacroCommandActionNum=150");
    folder.write(LibraryFile(), text);
    MacroLibrary read;
    ASSERT_TRUE(LoadMacroLibrary(read, folder.path()));
    // 999 actions are clamped to 200 and 150 pairs to 100. A macro filled to 200 actions refuses
    // another AppendAction.
    EXPECT_EQ(read.sets[0].macros[0].actionCount, 200u);
    EXPECT_EQ(read.sets[0].macros[0].pairCount, 100);
    EXPECT_FALSE(read.sets[0].macros[0].AppendAction(MacroAction::Key(0x41, false)));
}

TEST_F(MacroFilesTest, MacroKeyFileRoundTripKeepsTheTargetsName) {
    const MacroKey source = SmallLibrary().sets[0].macros[0];
    ASSERT_TRUE(ExportMacroKey(source, folder.file("combo.mkf")));
    EXPECT_EQ(folder.read("combo.mkf"),
              "[MacroKey]\r\n\tMacroKeyLoopEnable=1\r\n\tMacroKeyLoopNum=3\r\n\tMacroActionNum=3\r\n"
              "\tMacroCommandActionNum=3\r\n\t\tAllAction=" +
                  Actions("41000000030007D041800000") + "\r\n");
    MacroKey target;
    target.name = "Mine";
    // Importing keeps the target's own name; once the name is copied over, every other field must
    // equal the source's.
    ASSERT_TRUE(ImportMacroKey(folder.file("combo.mkf"), target));
    EXPECT_EQ(target.name, "Mine");
    target.name = source.name;
    EXPECT_EQ(target, source);
}

TEST_F(MacroFilesTest, InvalidMacroKeyFilesChangeNothing) {
    const std::string good = MacroKeyText(SmallLibrary().sets[0].macros[0]);
    auto without = [&](const std::string& part) {
        std::string text = good;
        return text.erase(text.find(part), part.size());
    };
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"header", "[MacroLibrary]" + good.substr(10)},
        {"missing loop line", without("\tMacroKeyLoopNum=3\r\n")},
        {"empty value", without("3\r\n\tMacroActionNum")},
        {"short actions", without("00\r\n")},
        {"empty file", ""},
    };
    MacroKey target;
    target.name = "Keep";
    target.AppendAction(MacroAction::Key(0x42, false));
    const MacroKey before = target;
    // Each failed import must leave the target exactly as it was, including its name and its one
    // action.
    for (const auto& c : cases) {
        folder.write("bad.mkf", c.text);
        EXPECT_FALSE(ImportMacroKey(folder.file("bad.mkf"), target)) << c.what;
        EXPECT_EQ(target, before) << c.what;
    }
    // A file that does not exist fails in the same way without changing the target.
    EXPECT_FALSE(ImportMacroKey(folder.file("missing.mkf"), target));
    EXPECT_EQ(target, before);
}

TEST_F(MacroFilesTest, FailedSaveKeepsTheOldLibrary) {
    ASSERT_TRUE(SaveMacroLibrary(SmallLibrary(), folder.path()));
    // Makes writes fail after 50 bytes; the save fails and the old file must keep its full earlier
    // text. The next line turns the failure off so later tests write normally.
    core::failWritesAfterBytes(50);
    EXPECT_FALSE(SaveMacroLibrary(MacroLibrary::Default(), folder.path()));
    core::failWritesAfterBytes(std::nullopt);
    EXPECT_EQ(folder.read(LibraryFile()), kSmallLibraryText);
}

}  // namespace
