// The panel's real window on a desktop (a virtual X server in the tests), on
// the emulated headset: each page as the screen shows it, saved as
// OUTPUT/desktop-<page>.png, and the EQ page with a slider held half-way
// through a drag as OUTPUT/desktop-eq-drag.png; the about form and the
// lighting form as desktop-about.png and desktop-led-form.png, and each shown
// modally three times, the second showing saved as
// desktop-about-second-showing.png and desktop-led-form-second-showing.png. Noise
// cancellation (level 18) and voice effect 2 are stored for the headset
// beforehand, so their pages show them in use; the Effect and Mic pages are
// shown in use too (desktop-effect-in-use.png: Bathroom;
// desktop-mic-in-use.png: boost on and the meter on a noisy microphone).
// The lighting page with each of its choices clicked as desktop-led-<choice>.png;
// the surround turning on its own timer (desktop-surround-mid-rotation.png) and
// with the "Bee" test running (desktop-surround-bee.png).
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "audio/lighting/TAboutForm.h"
#include "audio/lighting/TLEDForm.h"
#include "audio/mainform/TAudioMainForm.h"
#include "audio/settings/PanelConfigFile.h"
#include "platform/forms/FormScenario.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TRadioButton.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Session.h"
#include "sim/headset/EmulatedHeadset.h"
#include "sim/headset/Machine.h"

namespace {

// Lets the X server map, expose and paint the window.
void settle() {
    for (int i = 0; i < 20; ++i) {
        forms::Application->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// A left click on a named control, as the desktop would deliver it.
bool clickNamed(forms::TForm& form, const char* name) {
    std::string error;
    const auto target = forms::locateControl(name, error);
    if (!target) {
        std::fprintf(stderr, "panel_desktop_shots: %s\n", error.c_str());
        return false;
    }
    ui::SendMessage(&form, ui::WM_MOUSEMOVE, 0, ui::pointParam(target->point));
    ui::SendMessage(&form, ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, ui::pointParam(target->point));
    ui::SendMessage(&form, ui::WM_LBUTTONUP, 0, ui::pointParam(target->point));
    return true;
}

bool saveShot(const forms::TForm& form, const std::string& file) {
    settle();
    if (!ui::grabScreen(form.windowRect()).savePng(file)) {
        std::fprintf(stderr, "panel_desktop_shots: could not save %s\n", file.c_str());
        return false;
    }
    return true;
}

// A form shown modally three times, as its button shows it every time, each
// run ended by a message posted before it; `during(n)` runs in showing n. The
// second showing is saved as `file`. False unless all three came up.
bool showModallyThreeTimes(forms::TForm& side, const std::string& file, const std::function<void(int)>& during) {
    constexpr ui::UINT kEndShowing = ui::WM_APP + 0x46;
    int showing = 0;
    bool saved = true;
    side.SetMessageHandler(kEndShowing, [&](ui::WPARAM, ui::LPARAM) {
        ++showing;
        if (during) {
            during(showing);
        }
        if (showing == 2) {
            saved = saveShot(side, file);
        }
        side.Close();
        return ui::LRESULT{0};
    });
    for (int run = 1; run <= 3; ++run) {
        ui::PostMessage(&side, kEndShowing);
        side.ShowModal();
        if (showing != run) {
            std::fprintf(stderr, "panel_desktop_shots: showing %d of %s did not come up\n", run, side.Name().c_str());
            return false;
        }
    }
    return saved;
}

// Each side form shown over the window as its button shows it, dressed as the window dresses it.
bool shootSideForms(TAudioMainForm& form, const std::string& output) {
    auto about = forms::Application->CreateForm<TAboutForm>(PanelProgramFolder());
    auto lighting = forms::Application->CreateForm<TLEDForm>(PanelProgramFolder(), form.Sdk());
    form.Presentation().Language().ApplyAboutCaptions(*about);
    form.Presentation().Skin().ApplyAboutLogo(*about);
    about->Show();
    bool saved = saveShot(*about, output + "/desktop-about.png");
    about->Hide();
    lighting->Show();
    saved = saved && saveShot(*lighting, output + "/desktop-led-form.png");
    lighting->Close();
    // Both live on: shown again and again, the lighting form keeps the LED chosen in its first showing.
    saved = saved && showModallyThreeTimes(*about, output + "/desktop-about-second-showing.png", nullptr);
    return saved && showModallyThreeTimes(*lighting, output + "/desktop-led-form-second-showing.png", [&](int showing) {
               if (showing == 1) {
                   lighting->Find<forms::TRadioButton>("RadioButtonLED2")->Click();
               }
           });
}

// The surround page with its layout turning for real on the 20 ms timer, then the bee flying.
bool surroundShots(TAudioMainForm& form, const std::string& output) {
    form.ChangePage(PageVirtual7ch1);
    settle();
    if (!clickNamed(form, "VirtualEnableImage") || !clickNamed(form, "VirtualClockwiseImage")) {
        return false;
    }
    if (!saveShot(form, output + "/desktop-surround-mid-rotation.png") || !clickNamed(form, "VirtualClockwiseImage") ||
        !clickNamed(form, "BeeCheckBox")) {
        return false;
    }
    const bool saved = saveShot(form, output + "/desktop-surround-bee.png");
    return clickNamed(form, "BeeCheckBox") && saved;
}

void storeNoiseAndVoice() {
    registry::RegistryStore store(registry::programStorePath(kPanelUserFolder));
    const std::string key = "SOFTWARE\\ZRX 16xx Software";
    store.writeDword(registry::Hive::LocalMachine, key + "\\EncValueMap", "VID_0C76&PID_161F", 18);
    store.writeDword(registry::Hive::LocalMachine, key, "VoiceMagicEnable", 1);
    store.writeDword(registry::Hive::LocalMachine, key, "VoiceMagicLevel", 19);
}

bool savePagesInUse(TAudioMainForm& form, sim::EmulatedHeadset& headset, const std::string& output) {
    form.ChangePage(PageEffect);
    form.Effect().Select(3);
    if (!saveShot(form, output + "/desktop-effect-in-use.png")) {
        return false;
    }
    headset.captureEndpoint().setLevelSource(
        [](std::uint64_t index) { return static_cast<std::uint8_t>(128 + ((index * 7919) % 61) - 30); });
    form.ChangePage(PageMic);
    form.Mic().BoostClick();
    // saveShot's second of real time lets the meter's timer run
    return saveShot(form, output + "/desktop-mic-in-use.png");
}

bool lightingChoices(TAudioMainForm& form, const std::string& output) {
    const std::pair<const char*, const char*> choices[] = {{"ColorSingleCheckImage", "single"},
                                                           {"ColorBreatheCheckImage", "breathe"},
                                                           {"ColorRainbowCheckImage", "rainbow"},
                                                           {"ColorPulsatingCheckImage", "multibreathe"},
                                                           {"ColorLEDOffCheckImage", "off"}};
    if (!clickNamed(form, "PageLEDLabel")) {
        return false;
    }
    for (const auto& [image, name] : choices) {
        if (!clickNamed(form, image)) {
            return false;
        }
        if (!saveShot(form, output + "/desktop-led-" + name + ".png")) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: panel_desktop_shots OUTPUT-FOLDER\n");
        return 2;
    }
    const std::string output = argv[1];
    ui::Session session(ui::Backend::qt);
    sim::Machine machine;
    auto headset = std::make_shared<sim::EmulatedHeadset>();
    headset->plugInto(machine);
    storeNoiseAndVoice();
    auto form = forms::Application->CreateForm<TAudioMainForm>(PanelProgramFolder(),
                                                               std::vector<std::string>{"sonvair-app", "-servicestart"});
    form->Show();
    const std::pair<int, const char*> pages[] = {{PageEQ, "eq"},   {PageEffect, "effect"},
                                                 {PageMic, "mic"}, {PageVirtual7ch1, "virtual7p1"},
                                                 {PageENC, "enc"}, {PageVMEffect, "vmeffect"},
                                                 {PageLED, "led"}};
    for (const auto& [page, name] : pages) {
        form->ChangePage(page);
        if (!saveShot(*form, output + "/desktop-" + name + ".png")) {
            return 1;
        }
    }
    if (!savePagesInUse(*form, *headset, output) || !shootSideForms(*form, output)) {
        return 1;
    }
    // The window's own input: press on the 300 Hz knob and move up, as the desktop would report it.
    form->ChangePage(PageEQ);
    std::string error;
    const auto knob = forms::locateControl("EQ300HzSliderImage", error);
    if (!knob) {
        std::fprintf(stderr, "panel_desktop_shots: %s\n", error.c_str());
        return 1;
    }
    const ui::Point held{knob->point.x, knob->point.y - 70};
    ui::SendMessage(form.get(), ui::WM_MOUSEMOVE, 0, ui::pointParam(knob->point));
    ui::SendMessage(form.get(), ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, ui::pointParam(knob->point));
    ui::SendMessage(form.get(), ui::WM_MOUSEMOVE, ui::MK_LBUTTON, ui::pointParam(held));
    settle();
    const std::string file = output + "/desktop-eq-drag.png";
    const bool saved = ui::grabScreen(form->windowRect()).savePng(file);
    ui::SendMessage(form.get(), ui::WM_LBUTTONUP, 0, ui::pointParam(held));
    if (!saved) {
        std::fprintf(stderr, "panel_desktop_shots: could not save %s\n", file.c_str());
        return 1;
    }
    if (!lightingChoices(*form, output) || !surroundShots(*form, output)) {
        return 1;
    }
    form.reset();
    return 0;
}
