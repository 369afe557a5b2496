#include "audio/settings/SoundProfiles.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "audio/settings/EConvertError.h"
#include "audio/settings/PanelConfigFile.h"
#include "audio/settings/SoundProfileReader.h"
#include "audio/settings/SoundProfileWriter.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Environment.h"
#include "platform/core/Path.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr const char* kLastProfileName = "LastProfile.ini";
constexpr const char* kDefaultProfileName = "DefaultProfile.ini";
constexpr const char* kProfileExtension = ".ini";

// Failure is left for the write that follows to meet, as the panel ignores it.
void createFolder(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
}

// A profile being saved waits under this name until the path kept of the last
// save names it, and then takes its own: a crash never leaves the new profile
// unnamed there, nor that path naming a profile that was not written.
std::string stagedProfilePath(const std::string& path) {
    return path + ".saving";
}

void removeFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// The file as it stands (a profile keeps what it holds beside our keys), then our keys over it.
bool stageProfile(AudioState& state, const std::string& path, const std::string& staged) {
    removeFile(staged);
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        const std::optional<std::string> old = core::readWholeFile(path);
        if (!old || !core::replaceFileAtomically(staged, *old)) {
            removeFile(staged);
            return false;
        }
    }
    if (!WriteProfileFile(state, staged)) {
        removeFile(staged);
        return false;
    }
    return true;
}

std::string absolutePath(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

std::optional<std::string> askForProfile(ui::FileDialogMode mode, const std::string& folder,
                                         ui::Window* owner) {
    ui::FileDialogOptions options;
    options.mode = mode;
    options.filter = kProfileFilter;
    options.initialFolder = folder;
    options.fileMustExist = mode == ui::FileDialogMode::open;
    options.owner = owner;
    return ui::fileDialog(options);
}

}  // namespace

std::string PerUserProfileFolder(const std::string& folder) {
    return core::joinPath(core::appDataFolder(), folder);
}

std::string LastProfilePath(const std::string& folder) {
    return core::joinPath(PerUserProfileFolder(folder), kLastProfileName);
}

std::string DefaultProfilePath(const std::string& folder) {
    return core::joinPath(PerUserProfileFolder(folder), kDefaultProfileName);
}

std::string UserProfileFolder(const std::string& folder) {
    return core::joinPath(core::userProfileFolder(), folder);
}

std::string ProfileSavePath(const std::string& chosen) {
    // Any ".ini" in the file's own name counts ("Rock.ini.bak" stays as it
    // is); one in a folder's name does not, or "old.ini.d/Pop" would become a
    // profile without the extension the open dialog lists.
    std::string path = chosen;
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name.find(kProfileExtension) == std::string::npos) {
        path += kProfileExtension;
    }
    return absolutePath(path);
}

SoundProfiles::SoundProfiles(AudioState& state, SoundProfileView& view, const PanelConfiguration& config,
                             std::string programFolder)
    : m_state(state), m_view(view), m_config(config), m_strProgramFolder(std::move(programFolder)) {}

std::string SoundProfiles::ProgramConfig() const {
    return ProgramConfigPath(m_strProgramFolder);
}

int SoundProfiles::WriteProfile(const std::string& path) {
    return ::WriteProfile(m_state, path);
}

int SoundProfiles::ReadProfile(const std::string& path) {
    return SoundProfileReader(m_state, m_view, m_config.m_mainWindow.m_i3DV7ch1MutuallyExclusive)
        .ReadProfile(path);
}

int SoundProfiles::SaveProfileAs() {
    if (!m_view.CanOpenHeadset()) {
        return ProfileCommandNoHeadset;
    }
    std::string folder = UserProfileFolder(m_config.m_install.m_strInstallFolderName);
    createFolder(folder);
    auto chosen = askForProfile(ui::FileDialogMode::save, folder, m_view.DialogOwner());
    if (!chosen) {
        return ProfileCommandCancelled;
    }
    SaveProfileTo(*chosen);
    return ProfileCommandDone;
}

std::optional<std::string> SoundProfiles::SaveProfileTo(const std::string& chosen) {
    const std::string path = ProfileSavePath(chosen);
    const std::string staged = stagedProfilePath(path);
    if (!stageProfile(m_state, path, staged)) {
        return std::nullopt;
    }
    const std::string before = ReadLastIniPath(ProgramConfig());
    if (!WriteLastIniPath(ProgramConfig(), path)) {
        removeFile(staged);
        return std::nullopt;
    }
    if (std::rename(staged.c_str(), path.c_str()) != 0) {
        WriteLastIniPath(ProgramConfig(), before);
        removeFile(staged);
        return std::nullopt;
    }
    return path;
}

// A save cut short between naming its profile and giving the profile its name is finished here.
std::string SoundProfiles::LastSavedProfile() const {
    const std::string path = ReadLastIniPath(ProgramConfig());
    if (!path.empty() && core::fileExists(stagedProfilePath(path))) {
        std::rename(stagedProfilePath(path).c_str(), path.c_str());
    }
    return path;
}

int SoundProfiles::LoadProfile() {
    if (!m_view.CanOpenHeadset()) {
        return ProfileCommandNoHeadset;
    }
    std::string folder = core::parentFolder(LastSavedProfile());
    if (folder.empty()) {
        folder = UserProfileFolder(m_config.m_install.m_strInstallFolderName);
        createFolder(folder);
    }
    auto chosen = askForProfile(ui::FileDialogMode::open, folder, m_view.DialogOwner());
    if (!chosen) {
        return ProfileCommandCancelled;
    }
    try {
        ReadProfile(*chosen);
    } catch (const EConvertError& error) {
        // What was read before the fault stays applied; the panel goes on with it.
        ShowError(error.what());
    }
    return ProfileCommandDone;
}

void SoundProfiles::ShowError(const std::string& message) {
    ui::messageBox(m_view.DialogOwner(), message, m_config.m_install.m_strInstallAppTitle,
                   ui::MB_OK | ui::MB_ICONERROR);
}

int SoundProfiles::SaveLastProfile(const std::string& folder) {
    core::ensurePrivateFolder(PerUserProfileFolder(folder));  // the panel's own settings
    const bool written = WriteProfileFile(m_state, LastProfilePath(folder));
    if (onLastProfileSaved) {
        onLastProfileSaved(written);
    }
    return 0;
}

int SoundProfiles::LoadLastProfile(const std::string& folder) {
    std::string path = LastProfilePath(folder);
    if (!core::fileExists(path)) {
        m_bNoLastProfile = true;
        return ProfileFileMissing;
    }
    ReadProfile(path);
    return ProfileFileRead;
}

int SoundProfiles::LoadDefaultProfile(const std::string& folder) {
    std::string path = DefaultProfilePath(folder);
    if (!core::fileExists(path)) {
        return ProfileFileMissing;
    }
    ReadProfile(path);
    return ProfileFileRead;
}

int SoundProfiles::ReadDefaultSwitches(const std::string& folder) {
    std::string path = DefaultProfilePath(folder);
    if (!core::fileExists(path)) {
        return ProfileFileMissing;
    }
    SoundProfileReader(m_state, m_view, m_config.m_mainWindow.m_i3DV7ch1MutuallyExclusive)
        .ReadDefaultSwitches(path);
    return ProfileFileRead;
}
