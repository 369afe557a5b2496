// The panel's form, headless, on the emulated headset: every cycle drags an
// equalizer slider, turns the surround layout on or off and lets it move, or
// works the lighting (a choice or a knob let go, which the effect thread
// follows; or a new start of the panel, whose palette goes out beside the
// window), and the headset is pulled out after a random number of its calls,
// then plugged in again. After each arrival the panel must be active and the
// headset must hold the equalizer, surround and lighting the panel shows.
#include <chrono>
#include <random>
#include <string>

#include "audio/app/HeldSettings.h"
#include "bench/support/HeadlessPanel.h"
#include "platform/forms/FormScenario.h"
#include "platform/forms/TTimer.h"
#include "soak/LoopWatchdog.h"
#include "soak/SoakRun.h"

namespace {

using namespace std::chrono_literals;

// Longer than the palette's hand-over and the effect thread's delay after it.
constexpr std::chrono::milliseconds kLightingSettles = LedHandOver::kLength + 2 * LedEffectThread::kDelay;

class PanelSoak {
public:
    explicit PanelSoak(const SoakOptions& options) : random_(options.seed) {
        panel_.driver.onUnansweredModal([](ui::Window& dialog) { dialog.endModal(ui::IDOK); });
        panel_.Open();
        panel_.driver.advance(kLightingSettles);
    }
    ~PanelSoak() { panel_.driver.onUnansweredModal(nullptr); }

    SoakResult run(const SoakOptions& options) {
        return runSoak("sonvair-app", options, panel_.driver, [this] { return Cycle(); });
    }

private:
    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    void ShowPage(int page) {
        panel_.form->ChangePage(page);
        panel_.driver.runUntilIdle();
    }

    void DragKnob(const std::string& name, int dx, int dy) {
        std::string error;
        const auto knob = forms::locateControl(name, error);
        if (!knob) {
            return;
        }
        auto& form = *panel_.form;
        auto& driver = panel_.driver;
        driver.mouseMove(form, knob->point);
        driver.mouseDown(form, knob->point);
        for (int step = 1; step <= 8; ++step) {
            driver.mouseMove(form, {knob->point.x + dx * step / 8, knob->point.y + dy * step / 8});
        }
        driver.mouseUp(form, {knob->point.x + dx, knob->point.y + dy});
    }

    void DragEqualizer() {
        static const char* const kKnobs[] = {"EQ60HzSliderImage", "EQ300HzSliderImage", "EQ12000HzSliderImage"};
        ShowPage(PageEQ);
        if (Pick(8) == 0) {
            std::string error;
            forms::clickControl(panel_.driver, "EQEQENImage", error);
        }
        DragKnob(kKnobs[Pick(3)], 0, Pick(81) - 40);
    }

    void MoveSurround() {
        ShowPage(PageVirtual7ch1);
        std::string error;
        forms::clickControl(panel_.driver, Pick(2) == 0 ? "VirtualEnableImage" : "VirtualClockwiseImage",
                            error);
        auto* timer = panel_.form->Find<forms::TTimer>("Timer");
        for (int tick = 0; tick < 5 && timer; ++tick) {
            timer->Fire();
            panel_.driver.runUntilIdle();
        }
    }

    // A choice of the page, or a knob of the running effect let go (the effect
    // thread sends the effect again); the threads' sends land as the clock moves.
    void WorkLighting() {
        static const char* const kChoices[] = {"ColorLEDOffCheckImage", "ColorSingleCheckImage",
                                               "ColorBreatheCheckImage", "ColorRainbowCheckImage",
                                               "ColorPulsatingCheckImage"};
        static const char* const kKnobs[] = {"ColorBreatheSliderImage", "ColorRainbowSliderImage",
                                             "ColorPulsatingSliderImage"};
        ShowPage(PageLED);
        const int effect = panel_.form->State().m_iLEDEffectMode;
        if (effect >= 1 && effect <= 3 && Pick(2) == 0) {
            DragKnob(kKnobs[effect - 1], Pick(81) - 40, 0);
        } else {
            std::string error;
            forms::clickControl(panel_.driver, kChoices[Pick(5)], error);
        }
        panel_.driver.advance(kLightingSettles);
    }

    // The panel closed and started again: its start-up palette goes out while
    // the headset is pulled at a random call of it or of the effect thread.
    void RestartDuringHandOver() {
        panel_.form.reset();
        panel_.driver.runUntilIdle();
        panel_.Open();
    }

    void Work(int unplugAfter) {
        auto& headset = *panel_.headset;
        const int moment = Pick(7);
        if (moment == 6) {
            RestartDuringHandOver();
            headset.unplugAfter(unplugAfter);
            panel_.driver.advance(kLightingSettles);
            return;
        }
        headset.unplugAfter(unplugAfter);
        if (moment < 2) {
            DragEqualizer();
        } else if (moment < 4) {
            MoveSurround();
        } else {
            WorkLighting();
        }
    }

    // Empty when the headset came back holding what the panel shows.
    std::string Cycle() {
        auto& headset = *panel_.headset;
        Work(Pick(14));
        panel_.driver.runUntilIdle();
        headset.unplugAfter(-1);
        if (headset.plugged()) {
            headset.unplug();
        }
        panel_.driver.runUntilIdle();
        headset.plugInto(panel_.machine);
        panel_.driver.advance(kLightingSettles);
        headset.log().clear();
        if (!panel_.form->Device().m_bDeviceActive) {
            return "the panel is not active after the arrival";
        }
        return HeldDifferences(*panel_.form, headset.chip());
    }

    HeadlessPanel panel_;
    std::mt19937 random_;
};

}  // namespace

SoakResult soakPanel(const SoakOptions& options) {
    PanelSoak soak(options);
    return soak.run(options);
}
