// The panel's form, headless, on the emulated headset: every cycle drags an
// equalizer slider or turns the surround layout on or off and lets it move,
// and the headset is pulled out after a random number of its calls, then
// plugged in again. After each arrival the panel must be active again and the
// headset's surround switch must be what the panel shows.
#include <chrono>
#include <random>
#include <string>

#include "bench/support/HeadlessPanel.h"
#include "platform/forms/FormScenario.h"
#include "platform/forms/TTimer.h"
#include "soak/LoopWatchdog.h"
#include "soak/SoakRun.h"

namespace {

using namespace std::chrono_literals;

class PanelSoak {
public:
    explicit PanelSoak(const SoakOptions& options) : random_(options.seed) {
        panel_.driver.onUnansweredModal([](ui::Window& dialog) { dialog.endModal(ui::IDOK); });
        panel_.Open();
    }
    ~PanelSoak() { panel_.driver.onUnansweredModal(nullptr); }

    SoakResult run(const SoakOptions& options) {
        return runSoak("sonvair-app", options, panel_.driver, [this] { return Cycle(); });
    }

private:
    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    void DragEqualizer() {
        panel_.form->ChangePage(PageEQ);
        panel_.driver.runUntilIdle();
        std::string error;
        const auto knob = forms::locateControl("EQ300HzSliderImage", error);
        if (!knob) {
            return;
        }
        auto& form = *panel_.form;
        panel_.driver.mouseMove(form, knob->point);
        panel_.driver.mouseDown(form, knob->point);
        for (int step = 0; step < 8; ++step) {
            panel_.driver.mouseMove(form, {knob->point.x, knob->point.y + Pick(21) - 10});
        }
        panel_.driver.mouseUp(form, knob->point);
    }

    void MoveSurround() {
        panel_.form->ChangePage(PageVirtual7ch1);
        panel_.driver.runUntilIdle();
        std::string error;
        forms::clickControl(panel_.driver, Pick(2) == 0 ? "VirtualEnableImage" : "VirtualClockwiseImage",
                            error);
        auto* timer = panel_.form->Find<forms::TTimer>("Timer");
        for (int tick = 0; tick < 5 && timer; ++tick) {
            timer->Fire();
            panel_.driver.runUntilIdle();
        }
    }

    // Empty when the headset came back holding what the panel shows.
    std::string Cycle() {
        auto& headset = *panel_.headset;
        headset.unplugAfter(Pick(12));
        if (Pick(2) == 0) {
            DragEqualizer();
        } else {
            MoveSurround();
        }
        panel_.driver.runUntilIdle();
        headset.unplugAfter(-1);
        if (headset.plugged()) {
            headset.unplug();
        }
        panel_.driver.runUntilIdle();
        headset.plugInto(panel_.machine);
        panel_.driver.runUntilIdle();
        headset.log().clear();
        if (!panel_.form->Device().m_bDeviceActive) {
            return "the panel is not active after the arrival";
        }
        const bool shownOn = panel_.form->State().m_i7ch1EN != 0;
        if (headset.chip().surroundOn != shownOn) {
            return std::string("surround shown ") + (shownOn ? "on" : "off") + ", the headset's differs";
        }
        return {};
    }

    HeadlessPanel panel_;
    std::mt19937 random_;
};

}  // namespace

SoakResult soakPanel(const SoakOptions& options) {
    PanelSoak soak(options);
    return soak.run(options);
}
