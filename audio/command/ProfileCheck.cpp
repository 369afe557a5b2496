/*
 * Checks a sound profile before the panel is touched. ProfileProblem first makes sure the whole
 * file can be read, then runs the panel's own SoundProfileReader into a scratch AudioState through
 * a TrialView whose callbacks do nothing, so only parse errors (EConvertError) come out.
 * ProfileSaveProblem looks only at the permissions of the target's folder.
 */
#include "audio/command/ProfileCheck.h"

#include <unistd.h>

#include "audio/settings/AudioState.h"
#include "audio/settings/EConvertError.h"
#include "audio/settings/SoundProfileReader.h"
#include "audio/settings/SoundProfileView.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Path.h"

namespace {

// The reader's screen and headset for a trial read: none.
class TrialView final : public SoundProfileView {
public:
    // With no headset and no dialog owner, the trial read cannot reach the device or put up a
    // dialog.
    bool CanOpenHeadset() override { return false; }
    ui::Window* DialogOwner() override { return nullptr; }
    void EqPresetRead(int) override {}
    void EqPresetSelected() override {}
    void EqSwitchRead() override {}
    void D3SwitchRead() override {}
    void EffectRead() override {}
    void SurroundRead() override {}
    void LedButtonRead() override {}
    void LedSettingsRead() override {}
    void ApplyLedState() override {}
    void RefreshNoiseAndVoice() override {}
    void RedrawPage() override {}
};

}  // namespace

std::optional<std::string> ProfileProblem(const std::string& path) {
    // An unreadable file gets its own message before any parsing.
    if (!core::readWholeFile(path)) {
        return "cannot read the profile '" + path + "'";
    }
    AudioState scratch;
    TrialView view;
    try {
        // Only EConvertError is turned into a message; any other exception leaves the function.
        SoundProfileReader(scratch, view, 0).ReadProfile(path);
    } catch (const EConvertError& error) {
        return "the profile '" + path + "' does not parse: " + error.what();
    }
    return std::nullopt;
}

std::optional<std::string> ProfileSaveProblem(const std::string& path) {
    std::string folder = core::parentFolder(path);
    if (folder.empty()) {
        // A bare file name has no parent, so its folder is the current one.
        folder = ".";
    }
    // Creating a file needs both write and search permission on the folder. The existing file, if
    // any, and free space are not checked here.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "cannot write a profile in '" + folder + "'";
    }
    return std::nullopt;
}
