// queldactl run as a user runs it, against the emulated keyboard kept in a
// state file with its report log, and the configurator started beside it.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class Queldactl : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.file("run"));
        ::chmod(folder.file("run").c_str(), 0700);
        environment = environmentWith(
            {"XDG_RUNTIME_DIR=" + folder.file("run"), "QUELDA_KEYBOARD_HOME=" + folder.file("home"),
             "QUELDA_SIM_STATE=" + folder.file("keyboard.state"), "QT_QPA_PLATFORM=offscreen"});
    }

    // Runs queldactl with these words (and --simulate unless told otherwise) to its end.
    Result Run(std::vector<std::string> words, bool simulate = true, const std::string& tag = "run") {
        return Wait(Start(std::move(words), simulate, tag), tag);
    }
    ChildProcess Start(std::vector<std::string> words, bool simulate, const std::string& tag) {
        words.insert(words.begin(), QUELDACTL_EXE);
        if (simulate) {
            words.insert(words.begin() + 1, "--simulate");
        }
        ChildProcess run(std::move(words), environment, folder.file(tag + ".out"), ChildProcess::Talk::no,
                         folder.file(tag + ".err"));
        EXPECT_TRUE(run.started());
        return run;
    }
    Result Wait(ChildProcess run, const std::string& tag) {
        const int status = run.waitForEnd(std::chrono::minutes(2));
        Result result;
        if (status != -1 && WIFEXITED(status)) {
            result.exitCode = WEXITSTATUS(status);
        }
        result.out = Read(tag + ".out");
        result.err = Read(tag + ".err");
        return result;
    }

    std::string Read(const std::string& name) const {
        return core::readWholeFile(folder.file(name)).value_or("");
    }
    std::string ConfigFile(const std::string& name) const { return Read("home/config/" + name); }

    // Everything a command could change: the configurator's files, the keyboard and its log.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.file("home"))) {
            if (entry.is_regular_file()) {
                files[entry.path().string()] = core::readWholeFile(entry.path().string()).value_or("");
            }
        }
        files["state"] = Read("keyboard.state");
        files["log"] = Read("keyboard.state.log");
        return files;
    }

    // The keyboard's memory, one field: "lighting 2", "keymap 0", "current".
    std::string KeyboardField(const std::string& field) const {
        std::istringstream lines(Read("keyboard.state"));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.starts_with(field + " ")) {
                return line.substr(field.size() + 1);
            }
        }
        return {};
    }

    // A profile file as the configurator writes them, with its name and lighting mode changed.
    std::string GameProfile(const std::string& name, int mode) {
        EXPECT_EQ(Run({"export", folder.file("base")}).exitCode, 0);
        std::string text = Read("base/profile1.psf");
        text = Replaced(text, "ProfileName=Default1", "ProfileName=" + name);
        return Replaced(text, "LightMode=1", "LightMode=" + std::to_string(mode));
    }

    // The same with G key n (1..6) starting TARGET when pressed.
    static std::string WithLaunch(std::string text, int n, const std::string& target) {
        const std::string key = "Key" + std::to_string(n - 1);
        const auto value = text.find(key + "Value=");
        text.replace(value, key.size() + 12, key + "Value=070000");
        return Replaced(text, key + "URL=", key + "URL=" + target);
    }

    // A configurator script: `before`, then it says it is up and waits until
    // the test's commands are done (cli-done), then `after`.
    std::string ScriptAroundCommands(const std::string& before, const std::string& after) const {
        return before + "touch \"" + folder.file("gui-up") + "\"\n" + "wait-file \"" + folder.file("cli-done") +
               "\" 60000\n" + after;
    }

    // The configurator scripted by gui.txt, once its script touched gui-up.
    ChildProcess StartConfigurator() {
        ChildProcess gui({QUELDA_KEYBOARD_EXE, "--simulate", "--script", folder.file("gui.txt")}, environment,
                         folder.file("gui.log"));
        for (int i = 0; i < 600 && !std::filesystem::exists(folder.file("gui-up")); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return gui;
    }

    // The reply against its schema of docs/schema (whose references to each other are followed).
    bool ValidJson(const std::string& json, const std::string& schema) {
        folder.write("reply.json", json);
        folder.write(
            "validate.py",
            "import glob, json, os, sys, jsonschema\n"
            "schemas = [json.load(open(f)) for f in glob.glob(os.path.join(sys.argv[2], '*.json'))]\n"
            "schema = json.load(open(os.path.join(sys.argv[2], sys.argv[3])))\n"
            // Debian's jsonschema resolves references through a store; newer
            // ones through a registry.
            "try:\n"
            "    from referencing import Registry, Resource\n"
            "    registry = Registry().with_resources((s['$id'], Resource.from_contents(s)) for s in schemas)\n"
            "    validator = jsonschema.Draft202012Validator(schema, registry=registry)\n"
            "except ImportError:\n"
            "    resolver = jsonschema.RefResolver.from_schema(schema, store={s['$id']: s for s in schemas})\n"
            "    validator = jsonschema.Draft202012Validator(schema, resolver=resolver)\n"
            "validator.validate(json.load(open(sys.argv[1])))\n");
        const std::string check = "/usr/bin/python3 " + folder.file("validate.py") + " " + folder.file("reply.json") +
                                  " " SCHEMA_FOLDER " " + schema;
        return std::system(check.c_str()) == 0;
    }
    bool ValidStatus(const std::string& json) { return ValidJson(json, "queldactl-status.schema.json"); }

    TempFolder folder;
    std::vector<std::string> environment;
};
