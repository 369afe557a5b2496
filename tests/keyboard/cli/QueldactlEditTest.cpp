// queldactl's edits of a profile (lighting, keys, G keys) and of the macro
// library, run as processes: what reaches the emulated keyboard (its memory and
// its report log), what the configurator's files keep, what bad input leaves.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "keyboard/cli/QueldactlFixture.h"

namespace {

// A macro key file as the configurator writes one: A pressed, A released.
std::string BurstFile(int loops) {
    // Builds the text with CRLF line ends and tab indents, the loop count put into
    // MacroKeyLoopNum. AllAction is the 16 given hex digits plus 1584 zeros, 1600 characters in
    // all. BurstFile(3) and BurstFile(5) differ only in that one digit, which is what the
    // re-import in the macro test looks for on the keyboard; the export there must give back these
    // exact bytes.
    return "[MacroKey]\r\n\tMacroKeyLoopEnable=1\r\n\tMacroKeyLoopNum=" + std::to_string(loops) +
           "\r\n\tMacroActionNum=2\r\n\tMacroCommandActionNum=2\r\n\t\tAllAction=4100000041800000" +
           std::string(1584, '0') + "\r\n";
}

// Adds two readers to the shared fixture. Both read the emulated keyboard's files afresh on each
// call, so they see whatever the last finished command wrote.
class QueldactlEdits : public Queldactl {
protected:
    // The report lines the keyboard logged since `from` (its length then), pids and times left out.
    std::vector<std::string> ReportsSince(std::size_t from) const {
        std::vector<std::string> reports;
        // `from` is an earlier size of the log, so it falls on a line start and the substring
        // holds only lines written since then. A log shorter than `from` would make substr throw
        // std::out_of_range.
        std::istringstream lines(Read("keyboard.state.log").substr(from));
        std::string line;
        // The whole line must match: two numbers, each followed by one space, then the report,
        // captured as group 1. From a line such as "12 34 set 050307" the result keeps "set
        // 050307". Lines of any other shape are skipped without notice.
        const std::regex report("[0-9]+ [0-9]+ (.*)");
        while (std::getline(lines, line)) {
            std::smatch match;
            if (std::regex_match(line, match, report)) {
                reports.push_back(match[1]);
            }
        }
        return reports;
    }
    // The hex of bytes [at, at + count) of a field of the keyboard's memory.
    std::string KeyboardBytes(const std::string& field, std::size_t at, std::size_t count) const {
        // The field's text is hex, two characters per byte, so byte `at` starts at character 2*at:
        // Caps Lock at key-matrix index 135 reads characters 270 and 271. A field that is not
        // found comes back empty, and then any `at` above 0 makes substr throw.
        return KeyboardField(field).substr(2 * at, 2 * count);
    }
};

// Each edit goes to the keyboard as Apply sends it (the one report of its
// part, no profile switch) and into the configurator's profile file.
TEST_F(QueldactlEdits, EachEditReachesTheKeyboardAndTheProfileFile) {
    // Run once first, so that the keyboard's state file and the configurator's files exist before
    // the first edit is measured against them.
    ASSERT_EQ(Run({"status"}).exitCode, 0);
    // `report` is matched only as a prefix of the first set report. `held` is compared exactly
    // with `count` bytes of `field`, starting at byte `at`. An empty `line`, as in the key cases,
    // is found at position 0 of any text, so those cases check the keyboard side only.
    struct Case {
        std::vector<std::string> words;
        std::string report;  // the start of the one report sent
        std::string field;   // where the keyboard keeps it, its bytes and what they hold
        std::size_t at, count;
        std::string held;
        std::string file, line;  // the profile file and a line of it
    };
    // The launch case needs a program that exists, so the file is made here, empty. The profile
    // file then names it by its base name in Key4Name and by its full path in Key4URL.
    const std::string program = folder.file("launcher");
    folder.write("launcher", "");
    // The cases run in order on one keyboard and one set of files, so later cases see earlier
    // edits. Profile 1 G3 is first made Ctrl+Shift+A and later put back to default, and the
    // closing status check for A rests on the last case that sets A. Profile numbers in the words
    // count from 1, fields and files from 0: "light 2" lands in "lighting 1" and default1.psf.
    const std::vector<Case> cases = {
        {{"light", "2", "mode", "Neon", "brightness", "50%"},
         "set 070801002E14",
         "lighting 1",
         0,
         1,
         "2E",
         "default1.psf",
         "LightMode=14\r\nLightBrightness=2\r\n"},
        {{"light", "1", "colour", "3", "blue", "speed", "2"},
         "set 0708000041244244",
         "lighting 0",
         0,
         4,
         "41244244",
         "default0.psf",
         "LightSpeed=2\r\n"},
        {{"light", "3", "mode", "0"},
         "set 0708020040",
         "lighting 2",
         0,
         1,
         "40",
         "default2.psf",
         "LightMode=0\r\n"},
        // Caps Lock sits at key-matrix index 135; F1 at 17 takes its own code back.
        {{"key", "1", "Caps Lock", "Ctrl_L"}, "set 06B800", "keymap 0", 135, 1, "E0", "default0.psf", ""},
        {{"key", "1", "F1", "F1"}, "set 06B800", "keymap 0", 17, 1, "C0", "default0.psf", ""},
        {{"key", "2", "A", "Double-click"}, "set 06B801", "keymap 1", 48, 1, "D5", "default1.psf", ""},
        {{"key", "2", "A", "0x05"}, "set 06B801", "keymap 1", 48, 1, "05", "default1.psf", ""},
        {{"gkey", "3", "G2", "multimedia", "Volume+"},
         "set 06B802",
         "gkeys 2",
         3,
         3,
         "02A100",
         "default2.psf",
         "Key1Name=Volume+\r\n\tKey1Value=02A100\r\n"},
        {{"gkey", "1", "G3", "combination", "Ctrl+Shift+A"},
         "set 06B800",
         "gkeys 0",
         6,
         3,
         "060304",
         "default0.psf",
         "Key2Name=Ctrl+Shift+A\r\n"},
        {{"gkey", "1", "G4", "window-manage", "Email"},
         "set 06B800",
         "gkeys 0",
         9,
         3,
         "02AF00",
         "default0.psf",
         "Key3Name=Email\r\n"},
        {{"gkey", "1", "G6", "mouse", "Middle Button"},
         "set 06B800",
         "gkeys 0",
         15,
         3,
         "030400",
         "default0.psf",
         "Key5Name=Middle Button\r\n"},
        {{"gkey", "2", "G5", "launch", program},
         "set 06B801",
         "gkeys 1",
         12,
         3,
         "070000",
         "default1.psf",
         "Key4Name=launcher\r\n\tKey4Value=070000\r\n\tKey4URL=" + program + "\r\n"},
        {{"gkey", "1", "G3", "default"},
         "set 06B800",
         "gkeys 0",
         6,
         3,
         "060120",
         "default0.psf",
         "Key2Name=CTRL+3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0] + " " + c.words[1] + " " + c.words[2]);
        // Measured for each case, so each case counts only the reports of its own run.
        const std::size_t logStart = Read("keyboard.state.log").size();
        const Result run = Run(c.words);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(KeyboardBytes(c.field, c.at, c.count), c.held);
        // On failure the whole file is streamed, to show what the edit wrote instead.
        EXPECT_NE(ConfigFile(c.file).find(c.line), std::string::npos) << ConfigFile(c.file);
        std::vector<std::string> sets;
        for (const std::string& report : ReportsSince(logStart)) {
            // Only set reports are counted. Get reports, and set reports beginning 04, are left
            // out of the two expected below.
            if (report.starts_with("set ") && !report.starts_with("set 04")) {
                sets.push_back(report);
            }
        }
        // The report, then the profile value the closing configurator sends.
        ASSERT_EQ(sets.size(), 2u) << run.out;
        // Compared as a prefix only: the expected text gives the report's first bytes, not all of
        // them.
        EXPECT_TRUE(sets[0].starts_with(c.report)) << sets[0];
        EXPECT_EQ(sets[1], "set 050307");
    }
    // A final status run after all cases. Profile 1's Caps Lock still shows Ctrl_L, because no
    // later case changes it.
    const Result status = Run({"status"});
    EXPECT_NE(status.out.find("  keys: Caps Lock -> Ctrl_L\n"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("  keys: A -> B\n"), std::string::npos) << status.out;
}

// Each reply states the whole resulting part, not only the setting given. The JSON case sets
// brightness 1 alone, and its reply still carries mode 14 (Neon) from the text case before it,
// since both run on profile 2, in order.
TEST_F(QueldactlEdits, TheRepliesSayWhatTheProfileNowHolds) {
    struct Case {
        std::vector<std::string> words;
        std::string out;
    };
    const std::vector<Case> cases = {
        {{"light", "2", "mode", "Neon", "speed", "Slow"},
         "profile 2 lighting: mode 14 (Neon), brightness 4 (100%), speed 0 (Slow), colours 4,4,4,4,4\n"},
        {{"--json", "light", "2", "brightness", "1"},
         "{\"done\":\"applied\",\"profile\":2,\"lighting\":{\"mode\":14,\"modeName\":\"Neon\",\"brightness\":"
         "1,"
         "\"brightnessName\":\"25%\",\"speed\":0,\"speedName\":\"Slow\",\"colours\":[4,4,4,4,4]}}\n"},
        {{"key", "1", "Esc", "Click"}, "profile 1 key Esc: Click (D0)\n"},
        {{"--json", "key", "1", "Esc", "default"},
         "{\"done\":\"applied\",\"profile\":1,\"key\":{\"key\":\"Esc\",\"code\":\"F5\",\"name\":\"Esc\","
         "\"changed\":false}}\n"},
        {{"gkey", "1", "G1", "none"}, "profile 1 G1: No Function (000000)\n"},
        {{"--json", "gkey", "1", "G2", "combination", "alt+F4"},
         "{\"done\":\"applied\",\"profile\":1,\"gKey\":{\"key\":\"G2\",\"name\":\"Alt+F4\",\"function\":"
         "\"06043D\","
         "\"launch\":\"\"}}\n"},
    };
    for (const Case& c : cases) {
        const Result run = Run(c.words);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
        // Only the JSON replies have a schema. A case counts as JSON when --json is its first
        // word.
        if (c.words[0] == "--json") {
            EXPECT_TRUE(ValidJson(run.out, "queldactl-change.schema.json")) << run.out;
        }
    }
}

// A macro of the library: imported, put on a G key, exported back the same,
// kept while a G key plays it, deleted once none does.
TEST_F(QueldactlEdits, AMacroGoesFromAFileToAGKeyAndBack) {
    folder.write("burst.mkf", BurstFile(3));
    // The library keeps the name given on the command line, not the file's name.
    Result import = Run({"macro", "import", "Burst", folder.file("burst.mkf")});
    ASSERT_EQ(import.exitCode, 0) << import.err;
    EXPECT_NE(ConfigFile("MacroLibraryFile.mlf").find("MacroKey0Name=Burst\r\n"), std::string::npos);

    // Taken before the G key is assigned, so the search below sees only the reports of that one
    // command.
    const std::size_t logStart = Read("keyboard.state.log").size();
    ASSERT_EQ(Run({"gkey", "1", "G2", "macro", "Burst"}).exitCode, 0);
    // The key map, then the macro of G2 (index 1): its name, 3 loops, 2 pairs: A pressed, A released.
    const auto reports = ReportsSince(logStart);
    // find_if returns the first matching report. Comparing the two iterators then shows that the
    // key map was sent before the macro.
    const auto keyMap =
        std::find_if(reports.begin(), reports.end(), [](auto& r) { return r.starts_with("set 06"); });
    const auto macro =
        std::find_if(reports.begin(), reports.end(), [](auto& r) { return r.starts_with("set 08"); });
    ASSERT_TRUE(keyMap != reports.end() && macro != reports.end());
    EXPECT_LT(keyMap, macro);
    // The name's hex is followed by 38 zeros that fill its field, and only then come the loop and
    // pair counts and the first pair.
    EXPECT_TRUE(
        macro->starts_with("set 08E2000100000000"
                           "4275727374" +
                           std::string(38, '0') +
                           "0302"
                           "04000480"))
        << *macro;

    // The listing reports which profile and G key play each macro, numbered from 1 as the commands
    // take them.
    Result list = Run({"--json", "macro", "list"});
    EXPECT_EQ(list.out,
              "{\"set\":\"Keyboard Macro Set\",\"macros\":[{\"name\":\"Burst\",\"loop\":true,\"loopCount\":3,"
              "\"actions\":2,\"pairs\":2,\"usedBy\":[{\"profile\":1,\"gKey\":2}]}]}\n");
    EXPECT_TRUE(ValidJson(list.out, "queldactl-macro-list.schema.json"));
    // Importing the same file again under the same name replaces the macro. Because profile 1 G2
    // plays it, the macro is also sent to the keyboard again, as sentTo shows.
    const Result imported = Run({"--json", "macro", "import", "Burst", folder.file("burst.mkf")});
    EXPECT_EQ(imported.out, "{\"done\":\"imported\",\"macro\":\"Burst\",\"file\":\"" +
                                folder.file("burst.mkf") + "\",\"sentTo\":[{\"profile\":1,\"gKey\":2}]}\n");
    EXPECT_TRUE(ValidJson(imported.out, "queldactl-change.schema.json"));
    EXPECT_EQ(Run({"macro", "list"}).out,
              "\"Burst\": loop 3 times, 2 actions, 2 keyboard pairs, played by profile 1 G2\n");

    // The folder "out" does not exist beforehand, so the export must make it. The copy must match
    // the imported file byte for byte, CRLF line ends included.
    ASSERT_EQ(Run({"macro", "export", "Burst", folder.file("out/copy.mkf")}).exitCode, 0);
    EXPECT_EQ(Read("out/copy.mkf"), Read("burst.mkf"));

    // A new version of a macro a G key plays goes to the keyboard too.
    folder.write("burst5.mkf", BurstFile(5));
    const std::size_t again = Read("keyboard.state.log").size();
    Result reimport = Run({"macro", "import", "Burst", folder.file("burst5.mkf")});
    EXPECT_EQ(reimport.exitCode, 0) << reimport.err;
    EXPECT_EQ(reimport.out,
              "imported " + folder.file("burst5.mkf") + " into \"Burst\"\nsent to profile 1 G2\n");
    // Searching from `again` skips the earlier 3-loop report, so only the re-import's report can
    // match. Its name is followed by 0502 where the first report had 0302.
    EXPECT_NE(Read("keyboard.state.log").find("4275727374" + std::string(38, '0') + "0502", again),
              std::string::npos);

    // The delete fails with exit 1 while any G key plays the macro, and the error names the
    // profile and key to change first.
    Result kept = Run({"macro", "delete", "Burst"});
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_EQ(kept.err,
              "queldactl: a G key plays the macro 'Burst'; give profile 1 G2 another function first\n");
    // Putting G2 back to its default frees the macro. After that the delete succeeds, and the name
    // is gone from the library file altogether.
    ASSERT_EQ(Run({"gkey", "1", "G2", "default"}).exitCode, 0);
    EXPECT_EQ(Run({"macro", "delete", "Burst"}).exitCode, 0);
    EXPECT_EQ(ConfigFile("MacroLibraryFile.mlf").find("Burst"), std::string::npos);
}

TEST_F(QueldactlEdits, ADeepExportFolderIsMadeWithItsParents) {
    // Both the trailing slash and the three missing levels must be handled; the profile files land
    // inside the innermost folder.
    const Result run = Run({"export", folder.file("a/b/c/")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(folder.file("a/b/c/profile1.psf")));
    // Only the innermost folder's mode is checked; the modes of a and a/b are not.
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("a/b/c").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);  // the backup's own folder: recorded macros may hold typed text
}

TEST_F(QueldactlEdits, BadInputSaysWhatIsWrongAndChangesNothing) {
    // A macro named Burst exists first. The failing imports below therefore try to replace a real
    // macro, and they must leave it untouched.
    folder.write("burst.mkf", BurstFile(1));
    ASSERT_EQ(Run({"macro", "import", "Burst", folder.file("burst.mkf")}).exitCode, 0);
    // The first 200 characters of a valid file: the start is right, but the file ends early.
    folder.write("short.mkf", BurstFile(1).substr(0, 200));
    // With launcher present, the case that names it plus a trailing newline differs from an
    // existing program only by that control character.
    folder.write("launcher", "");
    // Opening a FIFO for reading blocks until a writer opens it. Its import must be refused, or
    // Run would wait out its two-minute limit.
    ASSERT_EQ(::mkfifo(folder.file("fifo.mkf").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> words;
        int exitCode;
        std::string says;
        bool simulate = true;
        // Found out only by the configurator, which reads the keyboard first (the log grows).
        bool configuratorChecks = false;
    };
    // Exit code 2 marks input that queldactl refuses. Exit code 3 marks no keyboard found, reached
    // here by running without --simulate and with no configurator started.
    const std::vector<Case> cases = {
        {{"light", "4", "mode", "Neon"}, 2, "profile '4' does not exist"},
        {{"light"}, 2, "profile does not exist"},
        {{"light", "1"}, 2, "'light' needs at least one setting"},
        {{"light", "1", "mode"}, 2, "'mode' needs a value"},
        {{"light", "1", "mode", "Disco"},
         2,
         "'Disco' is no lighting mode: give 0..15 or one of \"Light Off\""},
        {{"light", "1", "mode", "16"}, 2, "'16' is no lighting mode"},
        {{"light", "1", "brightness", "5"}, 2, "give 0..4 or one of \"0%\", \"25%\""},
        {{"light", "1", "speed", "-1"}, 2, "'-1' is no lighting speed"},
        {{"light", "1", "speed", "0001"}, 2, "is no lighting speed"},
        {{"light", "1", "colour", "6", "Red"}, 2, "lighting area '6' does not exist"},
        {{"light", "1", "colour", "1", "Pink"}, 2, "'Pink' is no colour: give 0..6"},
        {{"light", "1", "colour", "1"}, 2, "'colour' needs an area and a colour"},
        {{"light", "1", "mode", "1", "mode", "2"}, 2, "given twice"},
        {{"light", "1", "glow", "2"}, 2, "unknown lighting setting 'glow'"},
        {{"key", "1", "Hyper", "A"}, 2, "there is no key 'Hyper' on the keyboard picture"},
        {{"key", "1", "A", "Hyper"}, 2, "'Hyper' is no key or mouse function"},
        {{"key", "1", "A", "Undefined"}, 2, "is no key or mouse function"},
        {{"key", "1", "A", "0x99"}, 2, "is no key or mouse function"},  // a code without a meaning
        {{"key", "1", "A", "0x5"}, 2, "is no key or mouse function"},
        {{"key", "1", "A"}, 2, "'key' needs a key and what it does"},
        {{"gkey", "1", "G7", "none"}, 2, "G key 'G7' does not exist"},
        {{"gkey", "1", "G1"}, 2, "'gkey' needs a G key (G1..G6) and its function"},
        {{"gkey", "1", "G1", "none", "x"}, 2, "'none' takes nothing after it"},
        {{"gkey", "1", "G1", "multimedia", "Email"}, 2, "'Email' is not in the Multimedia list"},
        {{"gkey", "1", "G1", "mouse", "Wheel"}, 2, "'Wheel' is not in the Mouse Function list"},
        {{"gkey", "1", "G1", "combination", "Ctrl+Shift"}, 2, "'Shift' in 'Ctrl+Shift' is no key"},
        {{"gkey", "1", "G1", "combination", "Ctrl+"}, 2, "is no key the keyboard can send"},
        {{"gkey", "1", "G1", "launch", folder.file("nowhere")}, 2, "there is no program"},
        {{"gkey", "1", "G1", "launch", folder.file("launcher") + "\n"}, 2, "without control characters"},
        {{"gkey", "1", "G1", "launch", std::string(5000, 'x')}, 2, "at most 4096 bytes"},
        {{"gkey", "1", "G1", "macro", "Nothing"},
         2,
         "there is no macro 'Nothing' in the macro library",
         true,
         true},
        {{"gkey", "1", "G1", "macro", "Thirteen-char"}, 2, "longer than 12 characters"},
        {{"gkey", "1", "G1", "macro", "a\nb"}, 2, "control characters"},
        {{"gkey", "1", "G1", "teleport"}, 2, "'teleport' needs one word after it"},
        {{"gkey", "1", "G1", "teleport", "x"}, 2, "unknown G-key function 'teleport'"},
        {{"macro"}, 2, "'macro' needs 'list'"},
        {{"macro", "list", "x"}, 2, "'macro' needs 'list'"},
        {{"macro", "import", "Burst", folder.file("short.mkf")}, 2, "is not a macro key file"},
        {{"macro", "import", "Burst", folder.file("fifo.mkf")}, 2, "is not a macro key file"},
        {{"macro", "import", "Burst", folder.file("nowhere.mkf")}, 2, "is not a macro key file"},
        {{"macro", "import", "", folder.file("burst.mkf")}, 2, "must not be empty"},
        {{"macro", "export", "Nothing", folder.file("x.mkf")}, 2, "there is no macro 'Nothing'", true, true},
        {{"macro", "delete", "Nothing"}, 2, "there is no macro 'Nothing'", true, true},
        {{"light", "1", "mode", "Neon"}, 3, "no keyboard found", false},
        {{"gkey", "1", "G2", "mouse", "Click"}, 3, "no keyboard found", false},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so each case is compared only with the state just before it.
        const auto before = Snapshot();
        const Result result = Run(c.words, c.simulate);
        SCOPED_TRACE(c.words.front() + (c.words.size() > 1 ? " " + c.words[1] : "") +
                     (c.words.size() > 2 ? " " + c.words[2] : ""));
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.out.empty()) << result.out;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_TRUE(std::regex_match(result.err, std::regex("queldactl: [^\n]+; [^\n]+\n"))) << result.err;
        auto after = Snapshot();
        // These cases read the keyboard before they refuse, so the log may grow. Copying the old
        // log over the new one lets the comparison still demand unchanged files and keyboard
        // state.
        if (c.configuratorChecks) {
            after["log"] = before.at("log");
        }
        EXPECT_TRUE(after == before);
    }
    // A refused export must not leave even an empty target file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.file("x.mkf")));
}

// Forwarded to the running configurator, the edits change its window and
// model and leave nothing pending: it sent them as its Apply does.
TEST_F(QueldactlEdits, TheRunningConfiguratorCarriesTheEditsOut) {
    folder.write("burst.mkf", BurstFile(2));
    // The checks after cli-done run only once the test has signalled, so they see the model after
    // all four commands. The last check demands that no edit is left pending.
    folder.write("gui.txt", ScriptAroundCommands("expect \"link connected=1\"\n",
                                                 "expect \"LightMode=\\\"14\\\" LightBrightness=\\\"2\\\"\"\n"
                                                 "expect \"key=\\\"Caps Lock\\\" code=E0\"\n"
                                                 "expect \"profile 0 G2 name=\\\"Burst\\\" function=010000\"\n"
                                                 "expect \"macro 0 0 name=\\\"Burst\\\" actions=2 loop=1/2\"\n"
                                                 "expect \"pending 00000 00000 00000 00000 00000 00000 00000 00000\"\n"
                                                 "quit\n"));
    ChildProcess gui = StartConfigurator();
    ASSERT_TRUE(std::filesystem::exists(folder.file("gui-up"))) << Read("gui.log");
    const std::size_t logStart = Read("keyboard.state.log").size();

    const std::vector<std::vector<std::string>> commands = {
        {"light", "1", "mode", "Neon", "brightness", "2"},
        {"key", "1", "Caps Lock", "Ctrl_L"},
        {"macro", "import", "Burst", folder.file("burst.mkf")},
        {"gkey", "1", "G2", "macro", "Burst"},
    };
    // Without --simulate, each command goes to the running configurator.
    for (const auto& words : commands) {
        const Result run = Run(words, false);
        EXPECT_EQ(run.exitCode, 0) << words[0] << ": " << run.err;
    }
    // Only the log lines written while the four commands ran are searched.
    const std::string log = Read("keyboard.state.log").substr(logStart);
    EXPECT_NE(log.find(" set 070800002E"), std::string::npos) << log;
    EXPECT_NE(log.find(" set 08E20001000000004275727374"), std::string::npos) << log;
    EXPECT_EQ(log.find(" set 0503"), std::string::npos) << log;  // the active profile stays

    // Creating cli-done releases the script's wait, so it runs its closing checks and quits. The
    // test then requires exit code 0 from it within 30 seconds.
    folder.write("cli-done", "");
    EXPECT_EQ(gui.waitForEnd(std::chrono::seconds(30)), 0) << Read("gui.log");
    // G2 is Key1 in the profile file: G keys are numbered from 1 in commands and from 0 in the
    // file's keys.
    EXPECT_NE(ConfigFile("default0.psf").find("Key1Name=Burst\r\n"), std::string::npos);
}

// The keyboard goes at the lighting report: the command says it was refused,
// and the configurator's window and file keep what the keyboard holds.
TEST_F(QueldactlEdits, ARefusedEditLeavesTheProfileAsTheKeyboardHoldsIt) {
    folder.write("gui.txt", ScriptAroundCommands("expect \"link connected=1\"\n"
                                                 "answer-always \"Attention!\" \"The keyboard is disconnection\"\n"
                                                 "detach after 0\n",
                                                 "expect \"profile 0 ProfileName=\\\"Default1\\\" LightMode=\\\"1\\\"\"\n"
                                                 "quit\n"));
    ChildProcess gui = StartConfigurator();
    ASSERT_TRUE(std::filesystem::exists(folder.file("gui-up"))) << Read("gui.log");
    // The file is read before the command so it can be compared whole afterwards.
    const std::string file = ConfigFile("default0.psf");

    const Result run = Run({"light", "1", "mode", "Neon"}, false);
    // A report the keyboard refused gives exit code 4, apart from the 2 of bad input and the 3 of
    // no keyboard.
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.err,
              "queldactl: the keyboard refused a report of profile 1; unplug it and plug it back in, "
              "then try again\n");
    folder.write("cli-done", "");
    EXPECT_EQ(gui.waitForEnd(std::chrono::seconds(30)), 0) << Read("gui.log");
    EXPECT_EQ(ConfigFile("default0.psf"), file);
}

// Names and paths from files and the keyboard are bytes, not always UTF-8:
// the JSON replies still parse.
TEST_F(QueldactlEdits, JsonRepliesParseWhateverBytesANameHolds) {
    // The bytes 0xFF and 0xFE never occur in UTF-8, so the name is not valid UTF-8 under any
    // reading.
    std::string game = GameProfile("Game\xff\xfe", 5);
    folder.write("game.psf", game);
    ASSERT_EQ(Run({"slot", "apply", "1", folder.file("game.psf")}).exitCode, 0);
    const Result status = Run({"--json", "status"});
    ASSERT_EQ(status.exitCode, 0) << status.err;
    EXPECT_TRUE(ValidStatus(status.out)) << status.out;
    // Each invalid byte comes out as U+FFFD, the replacement character, whose UTF-8 form is EF BF
    // BD; two invalid bytes give two of them.
    EXPECT_NE(status.out.find("\"name\":\"Game\xef\xbf\xbd\xef\xbf\xbd\""), std::string::npos) << status.out;
}

}  // namespace
