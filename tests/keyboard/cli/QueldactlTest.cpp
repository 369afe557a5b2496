// queldactl as a user runs it: a process against the emulated keyboard (kept
// in a state file with its report log), with and without the configurator
// running, its files and the keyboard's memory looked at afterwards.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "keyboard/cli/QueldactlFixture.h"
#include "platform/core/AtomicFile.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

// Every command here runs with --simulate and no configurator running.
TEST_F(Queldactl, CommandsWithoutTheConfiguratorChangeTheKeyboardAndItsFiles) {
    // GameProfile itself runs an export and starts from its profile1.psf, changing only the name
    // and the lighting mode.
    folder.write("game.psf", GameProfile("Game", 5));

    // Slot 3 of the command is index 2: its lighting lands in the field "lighting 2", and its file
    // is default2.psf, which must equal the applied file byte for byte.
    Result apply = Run({"slot", "apply", "3", folder.file("game.psf")});
    EXPECT_EQ(apply.exitCode, 0) << apply.err;
    EXPECT_EQ(KeyboardField("lighting 2").substr(0, 2), "45");  // brightness 4, mode 5
    EXPECT_EQ(ConfigFile("default2.psf"), Read("game.psf"));     // the configurator's file of slot 3

    // Profile 2 is stored as 1 in config.ini, which counts from 0, and the keyboard's log gets the
    // matching report.
    Result set = Run({"profile", "set", "2"});
    EXPECT_EQ(set.exitCode, 0) << set.err;
    EXPECT_NE(Read("keyboard.state.log").find(" set 050301\n"), std::string::npos);
    EXPECT_NE(ConfigFile("config.ini").find("CurrentProfile=1\r\n"), std::string::npos);

    // The JSON counts profiles from 1, as the commands do: currentProfile is 2, and the third
    // profile carries the name and mode 5 just applied.
    Result status = Run({"--json", "status"});
    ASSERT_EQ(status.exitCode, 0) << status.err;
    EXPECT_TRUE(ValidStatus(status.out)) << status.out;
    EXPECT_NE(status.out.find("\"currentProfile\":2,"), std::string::npos);
    EXPECT_NE(status.out.find("\"number\":3,\"name\":\"Game\",\"lighting\":{\"mode\":5,"), std::string::npos);

    // The option is accepted after the command too, and it yields the same bytes.
    Result text = Run({"status", "--json"});
    EXPECT_EQ(text.out, status.out);  // --json after the command too
    text = Run({"status"});
    EXPECT_NE(text.out.find("current profile: 2\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("profile 3: \"Game\"\n"), std::string::npos);

    // Lighting changed on the keyboard itself (its Fn keys) while no configurator ran.
    folder.write("keyboard.state", Replaced(Read("keyboard.state"), "lighting 2 45", "lighting 2 09"));
    // Status reports what the keyboard's memory holds, not the profile file. With the state edited
    // to 09 it shows mode 9 and brightness 0, though default2.psf still says mode 5.
    Result changed = Run({"status"});
    EXPECT_NE(changed.out.find("profile 3: \"Game\"\n  lighting: mode 9 (Cyan Full), brightness 0"), std::string::npos)
        << changed.out;
}

// A profile name is the keyboard's data, and a file's: its control characters
// are printed escaped, never sent raw to the terminal; --json escapes them its way.
TEST_F(Queldactl, ControlCharactersInANameNeverReachTheTerminal) {
    // The name is made of terminal control sequences, with ESC and BEL bytes among them.
    folder.write("game.psf", GameProfile("\x1b]0;owned\x07\x1b[2J", 5));
    ASSERT_EQ(Run({"slot", "apply", "3", folder.file("game.psf")}).exitCode, 0);
    Result text = Run({"status"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // Not one ESC byte may reach standard output.
    EXPECT_EQ(text.out.find('\x1b'), std::string::npos) << text.out;
    // In text form each control byte appears inside the quotes as backslash, x and two hex digits.
    EXPECT_NE(text.out.find("profile 3: \"\\x1b]0;owned\\x07\\x1b[2J\""), std::string::npos) << text.out;
    Result json = Run({"--json", "status"});
    // The JSON form writes the same bytes as backslash-u escapes with four hex digits.
    EXPECT_NE(json.out.find("\"name\":\"\\u001b]0;owned\\u0007\\u001b[2J\""), std::string::npos) << json.out;
}

// The keyboard takes the change but the configurator's file of it cannot be
// written (made immutable): the command fails and says so, the file stays.
TEST_F(Queldactl, AFileThatCannotBeWrittenFailsTheCommand) {
    folder.write("game.psf", GameProfile("Game", 5));
    const struct {
        std::vector<std::string> words;
        const char* file;
    } cases[] = {{{"slot", "apply", "3", folder.file("game.psf")}, "default2.psf"},
                 {{"profile", "set", "3"}, "config.ini"}};
    for (const auto& c : cases) {
        const std::string path = folder.file(std::string("home/config/") + c.file);
        const std::string before = ConfigFile(c.file);
        // chattr +i needs a file system with immutable files and the right to set them. Without
        // that the case cannot run, hence the ASSERT and its message.
        ASSERT_EQ(std::system(("chattr +i " + path).c_str()), 0) << "no immutable files here";
        const Result run = Run(c.words);
        // The flag is cleared before any expectation, so even a failing case leaves the file
        // writable for the next case and removable afterwards.
        std::system(("chattr -i " + path).c_str());
        // Exit 1 sets a failed write apart from the 2 given for bad input.
        EXPECT_EQ(run.exitCode, 1) << c.file << ": " << run.err;
        EXPECT_NE(run.err.find("could not be written"), std::string::npos) << run.err;
        EXPECT_EQ(ConfigFile(c.file), before) << c.file;
    }
}

// Ctrl+C while queldactl carries a command out itself: the command finishes
// and the configurator's files keep it; queldactl then ends as interrupted.
TEST_F(Queldactl, AnInterruptedCommandFinishesBeforeItEnds) {
    ASSERT_EQ(Run({"status"}).exitCode, 0);  // the keyboard's state file exists from here on
    // Start returns while the process is still running, so the test can signal it in the middle of
    // its work.
    ChildProcess run = Start({"profile", "set", "2"}, true, "interrupted");
    // It carries the command out from the moment it holds the keyboard's writer lock.
    bool working = false;
    // Polls up to 1000 times, 5 ms apart, about 5 seconds, over every *.writer file in the run
    // folder. A non-blocking exclusive flock that fails means another process holds the lock. A
    // file that cannot be opened gives fd -1 and counts as not held.
    for (int i = 0; i < 1000 && !working; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(folder.file("run"))) {
            if (entry.path().extension() == ".writer") {
                const int fd = ::open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
                working = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
                ::close(fd);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(working);
    ::kill(run.pid(), SIGINT);
    const Result interrupted = Wait(std::move(run), "interrupted");
    // 130 is 128 plus SIGINT's number, 2, the status shells report for Ctrl+C. Even so, the
    // command's effects checked below must all be in place.
    EXPECT_EQ(interrupted.exitCode, 130) << interrupted.err;
    EXPECT_NE(Read("keyboard.state.log").find(" set 050301\n"), std::string::npos);
    EXPECT_NE(ConfigFile("config.ini").find("CurrentProfile=1\r\n"), std::string::npos);
}

TEST_F(Queldactl, ExportThenImportPutsTheBackupBack) {
    // A backup holds one file per profile, named from 1, plus the macro library.
    ASSERT_EQ(Run({"export", folder.file("backup")}).exitCode, 0);
    for (const char* name : {"profile1.psf", "profile2.psf", "profile3.psf", "MacroLibraryFile.mlf"}) {
        EXPECT_TRUE(std::filesystem::exists(folder.file("backup/") + name)) << name;
    }
    EXPECT_EQ(Read("backup/MacroLibraryFile.mlf"), ConfigFile("MacroLibraryFile.mlf"));
    // Kept so the import can be shown to restore slot 1's lighting.
    const std::string lightingBefore = KeyboardField("lighting 0");

    folder.write("game.psf", GameProfile("Game", 7));
    ASSERT_EQ(Run({"slot", "apply", "1", folder.file("game.psf")}).exitCode, 0);
    // ASSERT, because the import below proves something only if the apply changed this field.
    ASSERT_NE(KeyboardField("lighting 0"), lightingBefore);

    Result import = Run({"--json", "import", folder.file("backup")});
    EXPECT_EQ(import.exitCode, 0) << import.err;
    // launchTargets is empty because no G key in the backup starts a program.
    EXPECT_EQ(import.out,
              "{\"done\":\"imported\",\"folder\":\"" + folder.file("backup") + "\",\"launchTargets\":[]}\n");
    EXPECT_EQ(KeyboardField("lighting 0"), lightingBefore);
    // The backup's profile1.psf goes back to default0.psf: backup names count from 1, the
    // configurator's files from 0.
    EXPECT_EQ(ConfigFile("default0.psf"), Read("backup/profile1.psf"));
}

// A file from elsewhere may have its G keys start any program or address:
// whatever puts it on the keyboard says which, control characters shown.
TEST_F(Queldactl, TheProgramsAFilesGKeysStartAreListed) {
    const std::string game = GameProfile("Game", 5);
    const std::string address = "https://example.org/\x1b]0;x\x07";  // a terminal's title, set by its escape
    // WithLaunch(text, 2, ...) rewrites Key1Value to 070000 and appends the target after Key1URL=.
    // Here G2 starts a path, and G5 starts an address that ends in control bytes.
    folder.write("game.psf", WithLaunch(WithLaunch(game, 2, "/opt/games/launcher"), 5, address));
    folder.write("plain.psf", game);
    ASSERT_EQ(Run({"export", folder.file("backup")}).exitCode, 0);
    // Profile 2 of the backup is replaced, so the import reports profile 2's G keys.
    folder.write("backup/profile2.psf", Read("game.psf"));

    struct Case {
        std::vector<std::string> words;
        std::string out;
    };
    const std::string folderJson = "\"folder\":\"" + folder.file("backup") + "\"";
    // The text form escapes as backslash-x with upper-case hex (1B), the JSON form as backslash-u
    // with lower-case hex. A file whose G keys start nothing prints nothing at all.
    const std::vector<Case> cases = {
        {{"slot", "apply", "3", folder.file("game.psf")},
         "profile 3 G2 starts \"/opt/games/launcher\"\n"
         "profile 3 G5 starts \"https://example.org/\\x1B]0;x\\x07\"\n"},
        {{"--json", "slot", "apply", "3", folder.file("game.psf")},
         "{\"done\":\"applied\",\"file\":\"" + folder.file("game.psf") +
             "\",\"launchTargets\":[{\"profile\":3,\"gKey\":2,\"target\":\"/opt/games/launcher\"},"
             "{\"profile\":3,\"gKey\":5,\"target\":\"https://example.org/\\u001b]0;x\\u0007\"}]}\n"},
        {{"slot", "apply", "3", folder.file("plain.psf")}, ""},
        {{"import", folder.file("backup")},
         "imported " + folder.file("backup") + "\nprofile 2 G2 starts \"/opt/games/launcher\"\n"
         "profile 2 G5 starts \"https://example.org/\\x1B]0;x\\x07\"\n"},
        {{"--json", "import", folder.file("backup")},
         "{\"done\":\"imported\"," + folderJson + ",\"launchTargets\":[{\"profile\":2,\"gKey\":2,"
             "\"target\":\"/opt/games/launcher\"},{\"profile\":2,\"gKey\":5,"
             "\"target\":\"https://example.org/\\u001b]0;x\\u0007\"}]}\n"},
    };
    for (const Case& c : cases) {
        const Result result = Run(c.words);
        SCOPED_TRACE(c.words.front() + " " + c.words[1]);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
    }
    // The last cases imported the backup, so slot 2's file, default1.psf, now holds game.psf.
    EXPECT_EQ(ConfigFile("default1.psf"), Read("game.psf"));
}

TEST_F(Queldactl, BadInputChangesNothingOnTheKeyboardOrOnDisk) {
    ASSERT_EQ(Run({"status"}).exitCode, 0);  // the configurator's files and the keyboard exist
    folder.write("game.psf", GameProfile("Game", 5));
    // Only the case of the section header changes, and that alone gets the file refused.
    folder.write("lower.psf", Replaced(Read("game.psf"), "[Setting]", "[setting]"));
    // Cut just before the line with G4's launch target, so the file ends early with all earlier
    // lines intact.
    folder.write("short.psf", Read("game.psf").substr(0, Read("game.psf").find("\tKey3URL")));
    ASSERT_EQ(Run({"export", folder.file("nosets")}).exitCode, 0);
    // A library that names zero macro sets is refused on import.
    folder.write("nosets/MacroLibraryFile.mlf", "[MacroLibrary]\r\nMacroSetNum=0\r\n");
    ASSERT_EQ(Run({"export", folder.file("badprofile")}).exitCode, 0);
    // One bad profile among good ones: the import must refuse the whole folder, and none of the
    // good profiles may be applied.
    folder.write("badprofile/profile3.psf", Read("lower.psf"));
    // The FIFO case only asks that its name appear in the error. No writer ever opens the FIFO, so
    // the run must end without reading it.
    ASSERT_EQ(::mkfifo(folder.file("fifo.psf").c_str(), 0600), 0);

    struct Case {
        std::vector<std::string> words;
        int exitCode;
        const char* says;
        bool simulate = true;
    };
    // Profile 0 is refused like profile 4: the numbers run from 1 to 3.
    const std::vector<Case> cases = {
        {{"profile", "set", "4"}, 2, "profile '4' does not exist"},
        {{"profile", "set", "0"}, 2, "profile '0' does not exist"},
        {{"profile", "set"}, 2, "'profile' needs 'set N'"},
        {{"slot", "apply", "4", folder.file("game.psf")}, 2, "slot '4' does not exist"},
        {{"slot", "apply", "2", folder.file("lower.psf")}, 2, "is not a profile file"},
        {{"slot", "apply", "2", folder.file("short.psf")}, 2, "is not a profile file"},
        {{"slot", "apply", "2", folder.file("missing.psf")}, 2, "cannot read"},
        {{"slot", "apply", "2", folder.file("fifo.psf")}, 2, "fifo.psf"},  // refused at once, not waited on
        {{"import", folder.file("nosets")}, 2, "is not a macro library file"},
        {{"import", folder.file("badprofile")}, 2, "profile3.psf is not a profile file"},
        {{"import", folder.file("nowhere")}, 2, "cannot read"},
        {{"frobnicate"}, 2, "unknown command 'frobnicate'"},
        {{"--colour", "status"}, 2, "unknown option '--colour'"},
        {{"status", "now"}, 2, "'status' takes no arguments"},
        {{"profile", "set", "2"}, 3, "no keyboard found; plug it in", false},
        {{"slot", "apply", "2", folder.file("game.psf")}, 3, "no keyboard found", false},
    };
    // One snapshot serves all cases, so no case may leave any change; a change by one case would
    // also fail every later comparison.
    const auto before = Snapshot();
    for (const Case& c : cases) {
        Result result = Run(c.words, c.simulate);
        SCOPED_TRACE(c.words.front() + (c.words.size() > 1 ? " " + c.words[1] : ""));
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.out.empty()) << result.out;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // One line, named and with what to do after the semicolon.
        EXPECT_TRUE(std::regex_match(result.err, std::regex("queldactl: [^\n]+; [^\n]+\n"))) << result.err;
        EXPECT_TRUE(Snapshot() == before);
    }
}

TEST_F(Queldactl, HelpVersionAndCommandHelp) {
    // Help and version run without --simulate, because they need no keyboard.
    Result help = Run({"--help"}, false);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("slot apply N FILE.psf"), std::string::npos);
    Result version = Run({"--version"}, false);
    // The version is three dot-separated numbers and a newline, nothing else.
    EXPECT_TRUE(std::regex_match(version.out, std::regex("queldactl [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;
    Result slotHelp = Run({"slot", "--help"}, false);
    EXPECT_EQ(slotHelp.exitCode, 0);
    EXPECT_TRUE(slotHelp.out.starts_with("Usage: queldactl slot apply N FILE.psf\n")) << slotHelp.out;
    EXPECT_FALSE(std::filesystem::exists(folder.file("keyboard.state")));  // help touches no keyboard
}

// Here a configurator is running. Its script waits for cli-done and then checks its own model
// after all four commands.
TEST_F(Queldactl, TheRunningConfiguratorCarriesTheCommandsOutAndShowsThem) {
    folder.write("game.psf", GameProfile("Game", 5));
    folder.write("lower.psf", Replaced(Read("game.psf"), "[Setting]", "[setting]"));
    folder.write("gui.txt", "expect \"link connected=1\"\n"
                            "touch \"" + folder.file("gui-up") + "\"\n"
                            "wait-file \"" + folder.file("cli-done") + "\" 60000\n"
                            "expect \"settings CurrentProfile=\\\"1\\\"\"\n"
                            "expect \"profile 2 ProfileName=\\\"Game\\\" LightMode=\\\"5\\\"\"\n"
                            "expect \"keyboard current=1\"\n"
                            "expect \"status last=2\"\n"
                            "quit\n");
    ChildProcess gui = StartConfigurator();
    ASSERT_TRUE(std::filesystem::exists(folder.file("gui-up"))) << Read("gui.log");
    const std::size_t logBefore = Read("keyboard.state.log").size();

    // Without --simulate: the configurator's emulated keyboard is the one used.
    Result apply = Run({"slot", "apply", "3", folder.file("game.psf")}, false);
    EXPECT_EQ(apply.exitCode, 0) << apply.err;
    // Bad input is still refused with exit code 2 while the configurator is running.
    Result bad = Run({"slot", "apply", "3", folder.file("lower.psf")}, false);
    EXPECT_EQ(bad.exitCode, 2);
    Result set = Run({"profile", "set", "2"}, false);
    EXPECT_EQ(set.exitCode, 0) << set.err;
    Result status = Run({"--json", "status"}, false);
    EXPECT_EQ(status.exitCode, 0) << status.err;
    EXPECT_TRUE(ValidStatus(status.out)) << status.out;
    // The three keys are matched as one substring, so they must appear adjacent and in this order.
    EXPECT_NE(status.out.find("\"connected\":true,\"currentProfile\":2,\"keyboardProfile\":1,"),
              std::string::npos)
        << status.out;
    // The configurator's own emulated keyboard wrote the reports (to the same state file).
    EXPECT_NE(Read("keyboard.state.log").find(" set 050301\n", logBefore), std::string::npos);

    folder.write("cli-done", "");
    EXPECT_EQ(gui.waitForEnd(std::chrono::seconds(30)), 0) << Read("gui.log");
    EXPECT_NE(ConfigFile("config.ini").find("CurrentProfile=1\r\n"), std::string::npos);
    // After the configurator has quit, its files hold the profile chosen and the file applied by
    // the commands.
    EXPECT_EQ(ConfigFile("default2.psf"), Read("game.psf"));
}

// The running configurator asks before it takes the programs a file's G keys
// would start: refused, nothing changes; taken, the file goes on as always.
TEST_F(Queldactl, TheConfiguratorAsksBeforeAFilesGKeysStartPrograms) {
    // G2 of the file starts a program, so the running configurator asks before it takes the file.
    folder.write("game.psf", WithLaunch(GameProfile("Game", 5), 2, "/opt/games/launcher"));
    ASSERT_EQ(Run({"export", folder.file("backup")}).exitCode, 0);
    folder.write("backup/profile1.psf", Read("game.psf"));
    // The two questions differ only in the profile they name: 3 for the slot apply, 1 for the
    // backup's profile1.psf.
    const std::string question =
        "expect-message \"The G keys would start these programs or addresses: profile 3 G2 "
        "\\\"/opt/games/launcher\\\". Put the file on the keyboard?\" ";
    const std::string importQuestion =
        "expect-message \"The G keys would start these programs or addresses: profile 1 G2 "
        "\\\"/opt/games/launcher\\\". Put the file on the keyboard?\" ";
    // The script answers each question in turn (CANCEL, CANCEL, OK). After each answer it waits
    // for a marker file from the test, so the test checks each outcome before the next question
    // can come.
    folder.write("gui.txt", "expect \"link connected=1\"\n"
                            "touch \"" + folder.file("gui-up") + "\"\n" +
                            question + "CANCEL\n"
                            "wait-file \"" + folder.file("refused") + "\" 60000\n"
                            "expect \"profile 2 G2 name=\\\"CTRL+2\\\" function=06011F launch=\\\"\\\"\"\n" +
                            importQuestion + "CANCEL\n"
                            "wait-file \"" + folder.file("import-refused") + "\" 60000\n" +
                            question + "OK\n"
                            "wait-file \"" + folder.file("taken") + "\" 60000\n"
                            "expect \"profile 2 G2 name=\\\"CTRL+2\\\" function=070000 "
                            "launch=\\\"/opt/games/launcher\\\"\"\n"
                            "quit\n");
    ChildProcess gui = StartConfigurator();
    ASSERT_TRUE(std::filesystem::exists(folder.file("gui-up"))) << Read("gui.log");
    const auto before = Snapshot();

    Result refused = Run({"slot", "apply", "3", folder.file("game.psf")}, false);
    // A refused question gives exit 1. Nothing reaches the keyboard or the files, as the snapshot
    // comparison shows.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err,
              "queldactl: the programs its G keys would start were refused in the configurator's window; "
              "nothing was changed\n");
    EXPECT_TRUE(Snapshot() == before);
    folder.write("refused", "");

    Result importRefused = Run({"import", folder.file("backup")}, false);
    EXPECT_EQ(importRefused.exitCode, 1);
    EXPECT_TRUE(Snapshot() == before);
    folder.write("import-refused", "");

    Result taken = Run({"slot", "apply", "3", folder.file("game.psf")}, false);
    EXPECT_EQ(taken.exitCode, 0) << taken.err;
    // Even when the question is accepted, the reply lists the program that G2 will start.
    EXPECT_EQ(taken.out, "profile 3 G2 starts \"/opt/games/launcher\"\n");
    folder.write("taken", "");
    EXPECT_EQ(gui.waitForEnd(std::chrono::seconds(30)), 0) << Read("gui.log");
    EXPECT_EQ(ConfigFile("default2.psf"), Read("game.psf"));
}

// The recording fills a macro of the library an import would replace: the
// import waits for the recording, and nothing changes meanwhile.
TEST_F(Queldactl, AnImportWaitsForTheConfiguratorsRecording) {
    ASSERT_EQ(Run({"export", folder.file("backup")}).exitCode, 0);
    // Written after the export, so the backup's library differs from this one-macro library.
    folder.write("home/config/MacroLibraryFile.mlf",
                 "[MacroLibrary]\r\nMacroSetNum=1\r\n\tMacroSet0Name=Keyboard Macro Set\r\n\t\tMacroKeyNum=1\r\n"
                 "\t\tMacroKey0Name=Burst\r\n\t\t\tMacroKey0LoopEnable=1\r\n\t\t\tMacroKey0LoopNum=1\r\n"
                 "\t\t\tMacroActionNum=0\r\n\t\t\tMacroCommandActionNum=0\r\n\t\t\tAllAction=" +
                     std::string(1600, '0') + "\r\n");
    // The script clicks, waits for "hook started=1" and only then touches gui-up, so the import
    // below meets a recording that is already running.
    folder.write("gui.txt", "click 2004\n"
                            "click 2113\n"
                            "expect \"hook started=1\"\n"
                            "touch \"" + folder.file("gui-up") + "\"\n"
                            "wait-file \"" + folder.file("cli-done") + "\" 60000\n"
                            "expect \"set 0 name=\\\"Keyboard Macro Set\\\" macros=1\"\n"
                            "expect \"macro 0 0 name=\\\"Burst\\\"\"\n"
                            "click 2113\n"
                            "quit\n");
    ChildProcess gui = StartConfigurator();
    ASSERT_TRUE(std::filesystem::exists(folder.file("gui-up"))) << Read("gui.log");
    const auto before = Snapshot();

    Result import = Run({"import", folder.file("backup")}, false);
    // The import is refused with exit 1 while the recording runs, and nothing changes.
    EXPECT_EQ(import.exitCode, 1);
    EXPECT_EQ(import.err, "queldactl: the configurator is recording a macro; end the recording in its window and try again\n");
    EXPECT_TRUE(Snapshot() == before);

    folder.write("cli-done", "");
    EXPECT_EQ(gui.waitForEnd(std::chrono::seconds(30)), 0) << Read("gui.log");
}

// The writer lock keeps the two runs apart: all of one's reports, then all of the other's.
TEST_F(Queldactl, TwoCommandsAtOnceNeverMixTheirReports) {
    // The two profiles differ in name and in mode (2 and 3), so each slot's lighting shows which
    // apply reached it.
    folder.write("a.psf", GameProfile("A", 2));
    folder.write("b.psf", GameProfile("B", 3));
    const std::size_t logStart = Read("keyboard.state.log").size();
    // Both processes start before either is waited on, so their runs can overlap.
    ChildProcess first = Start({"slot", "apply", "1", folder.file("a.psf")}, true, "first");
    ChildProcess second = Start({"slot", "apply", "2", folder.file("b.psf")}, true, "second");
    Result a = Wait(std::move(first), "first");
    Result b = Wait(std::move(second), "second");
    EXPECT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(b.exitCode, 0) << b.err;
    // The first two hex characters are brightness then mode: 4 and 2 for slot 1, 4 and 3 for slot
    // 2.
    EXPECT_EQ(KeyboardField("lighting 0").substr(0, 2), "42");
    EXPECT_EQ(KeyboardField("lighting 1").substr(0, 2), "43");

    // A well-formed line is a pid, a time, set or get, whole bytes in upper-case hex, and
    // optionally " refused".
    const std::regex wellFormed("([0-9]+) [0-9]+ (set|get) ((?:[0-9A-F]{2})+)( refused)?");
    // The byte length each set report must have, keyed by its first byte. An unknown first byte
    // makes at() throw std::out_of_range, which fails the test.
    const std::map<std::string, std::size_t> setLengths = {
        {"04", 3}, {"05", 3}, {"06", 192}, {"07", 8}, {"08", 226}};
    std::istringstream lines(Read("keyboard.state.log").substr(logStart));
    std::string line;
    std::vector<std::string> runs;  // the pids in the order their reports came, repeats folded
    while (std::getline(lines, line)) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, wellFormed)) << line;
        const std::string bytes = match[3];
        if (match[2] == "set") {
            // For example, a set report beginning 07 must hold 8 bytes, that is 16 hex characters.
            EXPECT_EQ(bytes.size() / 2, setLengths.at(bytes.substr(0, 2))) << line;
        }
        if (runs.empty() || runs.back() != match[1].str()) {
            runs.push_back(match[1]);
        }
    }
    // Exactly two runs means the reports did not interleave: pids A A B B fold to [A, B], while A
    // B A would fold to three.
    EXPECT_EQ(runs.size(), 2u);
}

}  // namespace

namespace {

// What bash offers after the words typed so far (the last one being completed).
std::string Completions(const std::string& typed, const std::string& inFolder) {
    // The typed words become bash's COMP_WORDS array, with '' standing for an empty word still
    // being typed, and COMP_CWORD points at the last word. Running in `inFolder` makes file
    // completions list that folder, and COMPREPLY is echoed space-joined.
    const std::string script = "cd '" + inFolder + "' && source '" COMPLETION_SCRIPT "' && COMP_WORDS=(" + typed +
                               ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _queldactl && echo \"${COMPREPLY[*]}\"";
    // A separate scratch folder keeps the script and its output out of the folder being completed
    // in, so they cannot show up among its completions.
    TempFolder scratch;
    scratch.write("script.sh", script);
    // stderr goes to the same file, so a failure's message is returned along with the output.
    const std::string run = "cd '" + scratch.path() + "' && bash script.sh > completions.txt 2>&1";
    // A failing script's output comes back behind "(failed) ", so it shows in the test's mismatch
    // message.
    if (std::system(run.c_str()) != 0) {
        return "(failed) " + core::readWholeFile(scratch.file("completions.txt")).value_or("");
    }
    std::string out = core::readWholeFile(scratch.file("completions.txt")).value_or("");
    // Drops the newline that echo adds; empty output stays empty.
    return out.empty() ? out : out.substr(0, out.size() - 1);
}

// notes.txt is never offered, while game.psf and burst.mkf are offered where their kind of file is
// wanted. backup/x only makes backup a folder, which is offered wherever a file or folder is;
// export offers the folder alone.
TEST(QueldactlCompletion, OffersTheCommandsTheirWordsAndFiles) {
    TempFolder files;
    files.write("game.psf", "");
    files.write("burst.mkf", "");
    files.write("notes.txt", "");
    files.write("backup/x", "");
    struct Case {
        std::string typed;
        std::string offered;
    };
    const std::vector<Case> cases = {
        {"queldactl ''", "list status profile slot export import light key gkey macro"},
        {"queldactl s", "status slot"},
        {"queldactl --", "--json --simulate --help --version"},
        {"queldactl --json st", "status"},
        {"queldactl profile ''", "set"},
        {"queldactl profile set ''", "1 2 3"},
        {"queldactl slot apply 2 ''", "game.psf backup"},
        {"queldactl export ''", "backup"},
        {"queldactl light 2 ''", "mode brightness speed colour"},
        {"queldactl light 2 mode 14 speed ''", "Slow Normal Fast"},
        {"queldactl light 2 colour ''", "1 2 3 4 5"},
        {"queldactl light 2 colour 3 B", "Blue"},
        {"queldactl light 2 colour 3 Blue ''", "mode brightness speed colour"},
        {"queldactl gkey 1 ''", "G1 G2 G3 G4 G5 G6"},
        {"queldactl gkey 1 G2 m", "macro multimedia mouse"},
        {"queldactl gkey 1 G2 multimedia Vol", "Volume+ Volume-"},
        {"queldactl macro ''", "list export import delete"},
        {"queldactl macro import Burst ''", "burst.mkf backup"},
        {"queldactl status ''", "--help"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Completions(c.typed, files.path()), c.offered) << c.typed;
    }
}

}  // namespace
