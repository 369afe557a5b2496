#pragma once

#include <functional>
#include <optional>
#include <string>

#include "audio/settings/AudioState.h"
#include "audio/settings/PanelConfiguration.h"
#include "audio/settings/SoundProfileView.h"

// Results of the save and open commands.
enum ProfileCommandResult : int {
    ProfileCommandDone = 0,
    ProfileCommandNoHeadset = 1,
    ProfileCommandCancelled = 2
};

// Results of reading the last or the default profile.
enum ProfileFileResult : int { ProfileFileRead = 0, ProfileFileMissing = 1 };

// Where sound profiles lie. `folder` is the panel's install folder name.
std::string PerUserProfileFolder(const std::string& folder);  // application data, then folder
std::string LastProfilePath(const std::string& folder);
std::string DefaultProfilePath(const std::string& folder);
std::string UserProfileFolder(const std::string& folder);  // the user's home, then folder
// A chosen profile name as it is saved: ".ini" added when it has none, made absolute.
std::string ProfileSavePath(const std::string& chosen);

inline constexpr const char* kProfileFilter = "INI (*.ini)|*.ini";

// The panel's sound profiles: the last state per user, the default profile,
// and the files the user saves and opens. Reading may throw EConvertError
// (see SoundProfileReader); the open command shows it and goes on.
class SoundProfiles {
public:
    // `config` and `view` must outlive this object.
    SoundProfiles(AudioState& state, SoundProfileView& view, const PanelConfiguration& config,
                  std::string programFolder);

    int WriteProfile(const std::string& path);
    int ReadProfile(const std::string& path);

    int SaveProfileAs();
    // The save command's work once the file is chosen: ".ini" added when the
    // name has none; the path written, which the next open starts from, or
    // nullopt when the file could not be written: the next open then starts
    // where it did before. The profile and the path kept of it change together.
    std::optional<std::string> SaveProfileTo(const std::string& chosen);
    int LoadProfile();

    int SaveLastProfile(const std::string& folder);
    // Told at each save of the last profile whether it was written: the
    // panel goes on either way, a command run without the panel reports it.
    std::function<void(bool written)> onLastProfileSaved;
    // Without a last profile the main form takes its settings from the headset.
    int LoadLastProfile(const std::string& folder);
    bool NoLastProfile() const { return m_bNoLastProfile; }

    int LoadDefaultProfile(const std::string& folder);
    int ReadDefaultSwitches(const std::string& folder);

private:
    std::string ProgramConfig() const;
    std::string LastSavedProfile() const;
    void ShowError(const std::string& message);

    AudioState& m_state;
    SoundProfileView& m_view;
    const PanelConfiguration& m_config;
    std::string m_strProgramFolder;
    bool m_bNoLastProfile = false;
};
