// The configurator's window, headless, on the emulated keyboard: every cycle
// changes a profile's lighting and key map, and the keyboard is pulled out at a
// random report of the Apply that sends them (or of the sync on its return),
// then plugged in again. After each arrival the keyboard must hold what the
// window's data says.
#include <array>
#include <chrono>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "keyboard/app/HeldProfiles.h"
#include "keyboard/link/ModelBinding.h"
#include "keyboard/mainwindow/CProfileBar.h"
#include "keyboard/mainwindow/CTarvikDlg.h"
#include "keyboard/resources/KeyboardResources.h"
#include "platform/core/ProgramFolder.h"
#include "platform/hid/sim/SimBus.h"
#include "platform/ui/headless/Driver.h"
#include "sim/keyboard/EmulatedKeyboard.h"
#include "soak/LoopWatchdog.h"
#include "soak/SoakRun.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr int kOnBoard = 3;
// Apply sends the lighting, the key map and the profile report; the sync on
// arrival reads the profile, three lightings and three key maps (select and read each).
constexpr int kApplyCalls = 3;
constexpr int kSyncCalls = 13;

class ConfiguratorSoak {
public:
    explicit ConfiguratorSoak(const SoakOptions& options) : random_(options.seed) {
        core::setProgramFolder(folder_.path());
        InitKeyboardResources();
        bus_.plug(keyboard_);
        window_ = std::make_unique<CTarvikDlg>(bus_);
        window_->Create(nullptr);
        // The disconnection notice is answered as a user would.
        driver_.onUnansweredModal([](ui::Window& dialog) { dialog.endModal(ui::IDOK); });
        driver_.runUntilIdle();
        model_ = std::make_unique<ModelBinding>(window_->Data().settings, window_->Data().profiles,
                                                window_->Data().library);
    }
    ~ConfiguratorSoak() {
        driver_.onUnansweredModal(nullptr);
        window_.reset();
        core::setProgramFolder({});
    }

    SoakResult run(const SoakOptions& options) {
        return runSoak("quelda-keyboard", options, driver_, [this] {
            Cycle();
            return window_->Link().connected ? HeldDifferences(*model_, keyboard_->firmware())
                                             : std::string("not connected after the arrival");
        });
    }

private:
    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    void Change(int profile) {
        model_->SetSetting(profile, 2, std::to_string(Pick(5)));
        model_->SetSetting(profile, 1 + 3 * Pick(2), std::to_string(Pick(8)));
        auto keyMap = model_->KeyMap(profile);
        keyMap[static_cast<std::size_t>(Pick(160))] = static_cast<std::uint8_t>(Pick(256));
        model_->SetKeyMap(profile, keyMap);
        window_->Pending().Mark(PendingWrites::kLighting, profile);
        window_->Pending().Mark(PendingWrites::kKeyMap, profile);
    }

    bool Plugged() { return !bus_.enumerate().empty(); }

    void Cycle() {
        Change(Pick(kOnBoard));
        keyboard_->unplugAfter(bus_, Pick(kApplyCalls + 1));
        window_->ProfileBar().Apply();
        driver_.runUntilIdle();
        keyboard_->unplugAfter(bus_, -1);
        if (Plugged()) {
            bus_.unplug(*keyboard_);
            driver_.runUntilIdle();
        }
        // One return in three is cut short during its sync, and the keyboard comes back once more.
        if (Pick(3) == 0) {
            keyboard_->unplugAfter(bus_, Pick(kSyncCalls));
        }
        bus_.plug(keyboard_);
        driver_.runUntilIdle();
        keyboard_->unplugAfter(bus_, -1);
        if (!Plugged()) {
            driver_.runUntilIdle();
            bus_.plug(keyboard_);
            driver_.runUntilIdle();
        }
        // The emulator's own record of the reports would grow with the run.
        keyboard_->log().clear();
    }

    TempFolder folder_;
    ui::headless::Driver driver_;
    hid::SimBus bus_;
    std::shared_ptr<sim::EmulatedKeyboard> keyboard_ = std::make_shared<sim::EmulatedKeyboard>();
    std::unique_ptr<CTarvikDlg> window_;
    std::unique_ptr<ModelBinding> model_;
    std::mt19937 random_;
};

}  // namespace

SoakResult soakConfigurator(const SoakOptions& options) {
    ConfiguratorSoak soak(options);
    return soak.run(options);
}
