/*
 * Lists each file the two programs save as a WrittenFile that bundles four functions: prepare,
 * path, write and readsCleanly. The write and read functions call the programs' own save and load
 * code, and each builds its objects afresh from the folder, as a new start of the program would.
 * Versions 0 and 1 of a write give different contents, so a test can tell an old save from a new
 * one. The power cut test calls prepare, then write, then cuts the power and calls readsCleanly;
 * testName turns each entry's name into a test name.
 */
#include "WrittenFiles.h"

#include <cctype>
#include <filesystem>

#include "audio/settings/AudioState.h"
#include "audio/settings/EConvertError.h"
#include "audio/settings/PanelConfigFile.h"
#include "audio/settings/PanelConfiguration.h"
#include "audio/settings/RecordingProfileView.h"
#include "audio/settings/SoundProfiles.h"
#include "audio/settings/UserChoices.h"
#include "keyboard/model/AppSettings.h"
#include "keyboard/model/MacroFiles.h"
#include "keyboard/model/ProfileFiles.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Path.h"
#include "platform/registry/RegistryStore.h"

namespace {

// Install folder name that the panel's paths are built from; it is also set into the panel
// configuration in PanelProfiles.
constexpr const char* kPanelFolder = "Sonvair";

void nothingToPrepare(const std::string&) {}

// Turns a loader's bool result into an assertion whose failure message names the file.
testing::AssertionResult readsAsItWas(bool read, const std::string& what) {
    if (read) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << what << " was not read as it was";
}

// --- The configurator: its files lie under its program folder.

AppSettings keyboardSettings(const std::string& folder) {
    // Settings start from their defaults before use; the path function in keyboardSettingsFile
    // builds its AppSettings without this step.
    AppSettings settings(folder);
    settings.SetDefaults();
    return settings;
}

// Uses profile slot 2. A write first resets the slot, so the two versions differ only in setting 0
// and numeric setting 2.
WrittenFile keyboardProfile() {
    return {"keyboard profile file", nothingToPrepare,
            [](const std::string& folder) { return keyboardSettings(folder).ProfileSlotPath(2); },
            [](const std::string& folder, int version) {
                AppSettings settings = keyboardSettings(folder);
                ProfileRecords records(settings);
                records.ResetProfile(2);
                records.Record(2).SetSetting(0, version == 0 ? "Daylight" : "Night raid");
                records.Record(2).SetNumericSetting(2, version == 0 ? 4 : 1);
                records.SaveProfile(2);
            },
            [](const std::string& folder) {
                AppSettings settings = keyboardSettings(folder);
                ProfileRecords records(settings);
                return readsAsItWas(records.LoadProfile(2), "profile file");
            }};
}

WrittenFile keyboardSettingsFile() {
    return {"keyboard settings", nothingToPrepare,
            [](const std::string& folder) { return AppSettings(folder).FilePath(); },
            [](const std::string& folder, int version) {
                AppSettings settings = keyboardSettings(folder);
                // Version 0 saves current profile 1 and version 1 saves profile 3.
                settings.SetCurrentProfile(version == 0 ? 1 : 3);
                settings.SaveAppSettings();
            },
            [](const std::string& folder) {
                AppSettings settings(folder);
                return readsAsItWas(settings.LoadAppSettings(), "settings file");
            }};
}

// The loop appends a key down, a delay and a key up for each key from 0x41 upward. Version 0
// presses 20 keys, giving 60 actions; version 1 presses 30 keys, giving 90 actions and ending at
// 0x5E, so the newer file is the larger one.
MacroLibrary macroLibrary(int version) {
    MacroLibrary library = MacroLibrary::Default();
    MacroKey& macro = library.AddSet(version == 0 ? "Build" : "Raid").AddMacro("Combo");
    for (std::uint8_t key = 0x41; key < 0x41 + 20 + version * 10; ++key) {
        macro.AppendAction(MacroAction::Key(key, false));
        macro.AppendAction(MacroAction::Delay(30));
        macro.AppendAction(MacroAction::Key(key, true));
    }
    return library;
}

// MacroLibraryPath serves directly as the path function and takes the folder as it is.
WrittenFile keyboardMacroLibrary() {
    return {"keyboard macro library", nothingToPrepare, MacroLibraryPath,
            [](const std::string& folder, int version) { SaveMacroLibrary(macroLibrary(version), folder); },
            [](const std::string& folder) {
                MacroLibrary library;
                return readsAsItWas(LoadMacroLibrary(library, folder), "macro library");
            }};
}

// --- The panel: its files lie under the user's application-data folder,
// which the test points at `folder`.

// The panel's sound profiles with a state of its own for each save.
struct PanelProfiles {
    // The profiles are built from references to the state, the view and the configuration, which
    // are declared before them and so are built first. The install folder name is set only after
    // the profiles already exist.
    explicit PanelProfiles(const std::string& folder) : profiles(state, view, config, folder) {
        config.m_install.m_strInstallFolderName = kPanelFolder;
    }
    AudioState state;
    RecordingProfileView view{state};
    PanelConfiguration config;
    SoundProfiles profiles;
};

// Version 0 sets effect 1, EQ 0 and ENC value 2; version 1 sets 5, 1 and 9.
void setProfileState(AudioState& state, int version) {
    state.m_iCurrentEffect = version == 0 ? 1 : 5;
    state.m_iEQEN = version;
    state.m_iENCValue = version == 0 ? 2 : 9;
}

// Treats a thrown EConvertError as a damaged file and turns it into a failure. Other exceptions
// are not caught here. A read that throws nothing but leaves no last profile also fails.
testing::AssertionResult readsProfile(PanelProfiles& panel, const std::function<void()>& read) {
    try {
        read();
    } catch (const EConvertError& error) {
        return testing::AssertionFailure() << "profile reported damaged: " << error.what();
    }
    if (panel.profiles.NoLastProfile()) {
        return testing::AssertionFailure() << "no last profile found";
    }
    return testing::AssertionSuccess();
}

// The path function ignores the folder, because LastProfilePath resolves under the
// application-data folder, which the test points at that folder.
WrittenFile panelLastProfile() {
    return {"panel last profile", nothingToPrepare,
            [](const std::string&) { return LastProfilePath(kPanelFolder); },
            [](const std::string& folder, int version) {
                PanelProfiles panel(folder);
                setProfileState(panel.state, version);
                panel.profiles.SaveLastProfile(kPanelFolder);
            },
            [](const std::string& folder) {
                PanelProfiles panel(folder);
                return readsProfile(panel, [&] { panel.profiles.LoadLastProfile(kPanelFolder); });
            }};
}

// The file a save-as has chosen; the dialog before it writes nothing.
std::string savedProfilePath(const std::string& folder) {
    return core::joinPath(folder, "profiles/Evening.ini");
}

WrittenFile panelSavedProfile() {
    // Creates the profiles subfolder that the save-as would already have, since WriteProfile is
    // handed a path inside it.
    return {"panel saved profile",
            [](const std::string& folder) { std::filesystem::create_directories(folder + "/profiles"); },
            savedProfilePath,
            [](const std::string& folder, int version) {
                PanelProfiles panel(folder);
                setProfileState(panel.state, version);
                panel.profiles.WriteProfile(savedProfilePath(folder));
            },
            [](const std::string& folder) {
                PanelProfiles panel(folder);
                return readsProfile(panel, [&] { panel.profiles.ReadProfile(savedProfilePath(folder)); });
            }};
}

WrittenFile panelUserConfiguration() {
    return {"panel per-user configuration",
            [](const std::string&) {
                // The per-user copy is only ever written when it is already there.
                std::string path = PerUserConfigPath(kPanelFolder);
                core::ensureParentFolder(path);
                // The per-user copy holds only an install section before the first save.
                core::replaceFileAtomically(path, "[Install]\r\nInstallFolderName=Sonvair\r\n");
            },
            [](const std::string&) { return PerUserConfigPath(kPanelFolder); },
            [](const std::string&, int version) {
                SaveUserChoices(kPanelFolder, version == 0 ? "English" : "Deutsch", version == 0 ? "Blue" : "Dark");
            },
            [](const std::string&) {
                std::string language, skin;
                LoadUserChoices(kPanelFolder, language, skin);
                // Either version's language and skin pair counts as clean, since the test cannot
                // know which save survived; a mixed pair fails.
                if ((language == "English" && skin == "Blue") || (language == "Deutsch" && skin == "Dark")) {
                    return testing::AssertionSuccess();
                }
                return testing::AssertionFailure() << "choices read as " << language << " / " << skin;
            }};
}

std::string registryPath(const std::string& folder) {
    return core::joinPath(folder, "sonvair-app/registry");
}

// Prepare stores a LocalMachine value first, so the store already exists when the saves under test
// change the CurrentUser value to 3 or 70000.
WrittenFile panelRegistryStore() {
    return {"panel registry store",
            [](const std::string& folder) {
                registry::RegistryStore(registryPath(folder))
                    .writeDword(registry::Hive::LocalMachine, "SOFTWARE\\Sonvair\\Panel", "Installed", 1);
            },
            registryPath,
            [](const std::string& folder, int version) {
                registry::RegistryStore(registryPath(folder))
                    .writeDword(registry::Hive::CurrentUser, "SOFTWARE\\Sonvair\\EncValueMap", "Value",
                                version == 0 ? 3 : 70000);
            },
            [](const std::string& folder) {
                // Three checks in order: the file can be read, parsing it leaves no unreadable
                // lines, and no ".damaged" copy sits beside it.
                auto text = core::readWholeFile(registryPath(folder));
                if (!text) {
                    return testing::AssertionFailure() << "registry store cannot be read";
                }
                if (!registry::RegistryStore::parse(*text).unreadLines.empty()) {
                    return testing::AssertionFailure() << "registry store has lines it cannot read";
                }
                if (std::filesystem::exists(registryPath(folder) + ".damaged")) {
                    return testing::AssertionFailure() << "registry store was kept as damaged";
                }
                return testing::AssertionSuccess();
            }};
}

}  // namespace

// Replaces each character that is not a letter or digit with an underscore, so "panel per-user
// configuration" becomes "panel_per_user_configuration".
std::string testName(const WrittenFile& file) {
    std::string name;
    for (char c : file.name) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// Seven entries: three for the configurator, then four for the panel.
std::vector<WrittenFile> writtenFiles() {
    return {keyboardProfile(),  keyboardSettingsFile(),   keyboardMacroLibrary(), panelLastProfile(),
            panelSavedProfile(), panelUserConfiguration(), panelRegistryStore()};
}
