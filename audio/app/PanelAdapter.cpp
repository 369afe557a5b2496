/*
 * Connects the scenario runner to the headset panel. It keeps the debug output the panel writes,
 * produces named dump parts from the main form's state, the emulated headset, its log, the tray
 * menu, the simulated service and the driver's tray icons, and registers verbs. These verbs drive
 * the emulated headset, another maker's device, the capture endpoint, registry and config seeds,
 * broadcast messages, a later start and debug checks. Parts that read the form are produced only
 * while SetForm holds a form and the runner passes a main window. Verbs that change the headset or
 * send a message let the driver run until idle, so the panel's reaction is in before the next
 * line.
 */
#include "audio/app/PanelAdapter.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <tuple>

#include "audio/app/HeldSettings.h"
#include "audio/lighting/TLEDForm.h"
#include "audio/mainform/TAudioMainForm.h"
#include "audio/settings/PanelConfigFile.h"
#include "audio/settings/ProfileStrings.h"
#include "audio/settings/SoundProfileKeys.h"
#include "audio/startup/PanelInstance.h"
#include "platform/core/DebugOutput.h"
#include "platform/core/ProgramFolder.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TMenuItem.h"
#include "platform/forms/TPopupMenu.h"
#include "platform/registry/RegistryStore.h"
#include "platform/scenario/Runner.h"
#include "platform/service/SimulatedServiceManager.h"
#include "platform/ui/MessageBroadcast.h"
#include "platform/ui/headless/Driver.h"
#include "sim/headset/HeadsetVerbs.h"

namespace {

const char* Flag(bool on) {
    return on ? "1" : "0";
}

// Builds four lines. The ids print as four uppercase hex digits each, so vendor 0x1A2B with
// product 0x3C gives "1A2B:003C". hid is 1 when a device handle is held, and the interface prints
// "none" for an empty HID path.
std::string DeviceLines(const TAudioMainForm& form) {
    const HeadsetState& d = form.Device();
    char ids[32];
    std::snprintf(ids, sizeof(ids), "%04X:%04X", d.m_identity.m_wVendorId, d.m_identity.m_wProductId);
    std::ostringstream out;
    out << "device ids=" << ids << " active=" << Flag(d.m_bDeviceActive) << " sync=" << Flag(d.m_bSync)
        << " hid=" << Flag(d.m_hDevice != nullptr) << " poll=" << Flag(form.PollRunning())
        << " arrivals=" << d.m_iArrivalCount << " page=" << d.m_iCurrentPage << "\n";
    out << "device mic ready=" << Flag(d.m_bMicReady) << " mute=" << Flag(d.m_bMicMute)
        << " monitor=" << Flag(d.m_bMicMonitor) << " boost=" << Flag(d.m_bMicBoost)
        << " meter=" << Flag(d.m_bLevelMeterOpen) << "\n";
    // tray-only is 1 only when the application is minimised and the form itself is hidden.
    out << "device tray-only=" << Flag(forms::Application->Minimized() && !form.Visible()) << "\n";
    const std::string& path = d.m_identity.m_strHidPath;
    out << "device interface=" << (path.empty() ? "none" : path) << "\n";
    return out.str();
}

// Prints the first five report bytes as ten hex digits, so {0x01,0xA0,0,0,0x10} gives
// "01A0000010". The 16-byte buffer holds those ten characters and the terminator.
std::string HexBytes(const ButtonReport& bytes) {
    char text[16];
    std::snprintf(text, sizeof(text), "%.2X%.2X%.2X%.2X%.2X", bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]);
    return text;
}

// The headset's buttons and lines as the form keeps them.
std::string ButtonLines(const TAudioMainForm& form) {
    const GpioLines& gpio = form.Gpio();
    std::ostringstream out;
    out << "device gpio mode=" << Flag(gpio.GpioMode()) << " configured=" << Flag(gpio.Configured())
        << " switch-active=" << Flag(gpio.SwitchActive()) << " levels=";
    // The line levels are printed comma-separated in index order.
    for (std::size_t line = 0; line < gpio.Levels().size(); ++line) {
        out << (line > 0 ? "," : "") << gpio.Levels()[line];
    }
    out << "\n";
    const ButtonScan& scan = form.Scan();
    // last is "-" until the scan has a report, while changed is always printed.
    out << "device buttons scan=" << Flag(form.Device().m_bButtonScan)
        << " busy=" << Flag(form.Device().m_bButtonThreadBusy) << " pending=" << Flag(form.Buttons().ReplayPending())
        << " last=" << (scan.HasReport() ? HexBytes(scan.Last()) : "-") << " changed=" << HexBytes(scan.Changed())
        << "\n";
    return out.str();
}

std::string StateLines(const AudioState& s) {
    std::ostringstream out;
    out << "state preset=" << s.m_iCurrentPreset << " eq=" << s.m_iEQEN << " 3d=" << s.m_i3DEN
        << " fbm=" << s.m_iFBM << " effect=" << s.m_iCurrentEffect << " 7ch1=" << s.m_i7ch1EN
        << " enc=" << s.m_iENCEN << "/" << s.m_iENCValue << " vm=" << s.m_iVoiceMagicEN << "/"
        << s.m_iVoiceMagicMode << " led=" << s.m_iLEDON << "\n";
    // The gains are written in hex without a prefix, so 0x534 prints as "534". The stream goes
    // back to decimal before the newline.
    out << "state eq gains=" << std::hex;
    for (std::size_t band = 0; band < kEqBands; ++band) {
        out << (band > 0 ? "," : "") << s.m_eqRecord.m_wEQValue[band];
    }
    out << std::dec << "\n";
    return out.str();
}

// The 3D page and the surround page: link modes, motion, the test sound and
// where each speaker stands with its rotation state.
std::string SpatialLines(TAudioMainForm& form) {
    const AudioState& s = form.State();
    ThreeDPage& threeD = form.ThreeD();
    SurroundPage& surroundPage = form.Surround();
    // The motion is printed by using its integer value as an index into this table, so the table's
    // order must follow that value's order from 0 to 4.
    static const char* const kMotions[] = {"none", "cw", "ccw", "narrow", "enlarge"};
    std::ostringstream out;
    // The byte fields are cast to int so they print as numbers rather than characters.
    out << "state 3d on=" << s.m_i3DEN << " fbm=" << s.m_iFBM << " left=" << int(s.m_byLeftAlpha) << "/"
        << int(s.m_byLeftBeta) << " right=" << int(s.m_byRightAlpha) << "/" << int(s.m_byRightBeta)
        << " alpha-link=" << threeD.AlphaMode() << " beta-link=" << threeD.BetaMode() << "\n";
    out << "state surround on=" << s.m_i7ch1EN << " motion=" << kMotions[static_cast<int>(surroundPage.Motion())]
        << " bee=" << Flag(surroundPage.BeeRunning()) << "\n";
    char line[128];
    // Writes one line per speaker, named by kSpeakerKeys[n]. Each line gives the shown position
    // from Shown(), with the angle to four decimals and the distance to two taken from
    // Rotations().
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        const surround::Rotation& r = surroundPage.Rotations()[n];
        const SpeakerPosition& at = surroundPage.Shown()[n];
        std::snprintf(line, sizeof(line), "state speaker %s at=%d,%d angle=%.4f distance=%.2f\n", kSpeakerKeys[n],
                      at.m_iLeft, at.m_iTop, r.m_dAngle, r.m_dDistance);
        out << line;
    }
    return out.str();
}

std::string Hex6(int rgb) {
    char text[16];
    // Masks to 24 bits before printing, so -1 gives "0xFFFFFF" and 0x1336699 gives "0x336699".
    std::snprintf(text, sizeof(text), "0x%06X", static_cast<unsigned>(rgb) & 0xFFFFFFu);
    return text;
}

// The lighting page's part of the state and what the effect thread is doing.
std::string LightingLines(TAudioMainForm& form) {
    const AudioState& s = form.State();
    LedPage& led = form.Led();
    // The RGB mode, the palette-due flag and the LED group are taken inside Link().Guarded, which
    // hands its callback the state and the link settings. The other fields below are read from the
    // form's state directly.
    const auto guarded = led.Link().Guarded([](AudioState& state, LedLinkSettings& link) {
        return std::tuple{state.m_iRGBMode, state.m_bInitMultiColorLED, link.m_iLEDGroup};
    });
    std::ostringstream out;
    out << "led page-mode=" << s.m_iLEDPageMode << " on=" << s.m_iLEDON << " off=" << s.m_iLEDOff
        << " single=" << s.m_iLEDSingleColor << " effect=" << s.m_iLEDEffectMode << " rgb-mode="
        << std::get<0>(guarded) << " palette-due=" << Flag(std::get<1>(guarded)) << " group=" << std::get<2>(guarded)
        << " fast-right=" << s.m_iLEDFastRightSide << "\n";
    // Speeds, slider positions and knob percents are each listed in the order breathe, rainbow,
    // multi-breathe.
    out << "led speeds=" << s.m_iLEDBreatheSpeed << "," << s.m_iLEDRainbowSpeed << "," << s.m_iLEDMultiBreatheSpeed
        << " positions=" << s.m_iLEDBreatheSliderPos << "," << s.m_iLEDRainbowSliderPos << ","
        << s.m_iLEDMultiBreatheSliderPos << " percents=" << led.Knobs().Percent(LedEffect::breathe) << ","
        << led.Knobs().Percent(LedEffect::rainbow) << "," << led.Knobs().Percent(LedEffect::multiBreathe)
        << " selected=" << led.Swatches().SelectedTag() << " thread=" << Flag(led.Thread().Started())
        << " handle=" << Flag(led.Thread().HandleOpen()) << "\n";
    out << "led colours single=" << Hex6(s.m_iLEDSingleColorRGB) << " breathe=" << Hex6(s.m_iLEDBreatheColorRGB)
        << " palette=";
    for (std::size_t i = 0; i < kLedPaletteColors; ++i) {
        out << (i > 0 ? "," : "") << Hex6(s.m_iLEDColorRGB[i]);
    }
    out << "\n";
    return out.str();
}

// The lighting calls the headset got, each with its time and the time since the one before.
std::string LightingLogLines(const sim::HeadsetLog& log) {
    std::ostringstream out;
    std::optional<long long> previous;
    // Only SetFeature calls whose text starts with "master " or "slave " are listed. Every other
    // log entry is skipped and does not move the time base.
    for (const sim::HeadsetLogEntry& entry : log.entries()) {
        if (entry.event != sim::HeadsetEvent::SetFeature ||
            !(entry.what.starts_with("master ") || entry.what.starts_with("slave "))) {
            continue;
        }
        // The first listed call shows +0. Calls at 100 ms and 350 ms print "+0" and "+250". A "!"
        // before the text marks a call the headset did not accept.
        const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(entry.time).count();
        out << "lighting at=" << ms << " +" << (previous ? ms - *previous : 0) << " " << (entry.accepted ? "" : "!")
            << entry.what << "\n";
        previous = ms;
    }
    return out.str();
}

// The tray menu as it stands, sub-menu items as "Language/English".
void MenuLines(const forms::TMenuItem& item, const std::string& path, std::string& out) {
    // Walks the menu depth first, so each item's line comes before its sub-items, and the path
    // grows with "/" at each level.
    for (int i = 0; i < item.Count(); ++i) {
        const forms::TMenuItem& child = item.Items(i);
        const std::string name = path.empty() ? child.DisplayCaption() : path + "/" + child.DisplayCaption();
        out += "menu \"" + name + "\" visible=" + Flag(child.Visible()) + " checked=" + Flag(child.Checked()) + "\n";
        MenuLines(child, name, out);
    }
}

// Adds the prefix to every line and ends each with a newline, even when the text's last line had
// none. Empty text gives an empty result.
std::string Prefixed(const std::string& prefix, const std::string& text) {
    std::istringstream in(text);
    std::string result;
    for (std::string line; std::getline(in, line);) {
        result += prefix + line + "\n";
    }
    return result;
}

// Joins the words with single spaces, so {"press", "mute"} gives "press mute". This rebuilds the
// verb line that runHeadsetVerb parses.
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

// The Effect, Mic, ENC and VM effect pages, then what the simulated audio
// system and the registry store hold for them.
std::string SoundPageLines(TAudioMainForm& form, const audio::SimAudioSystem& system,
                           const audio::SimCaptureEndpoint& endpoint) {
    const HeadsetState& d = form.Device();
    const AudioState& s = form.State();
    // The loopback's running flag and its recorded and played byte counts come from the mic page's
    // monitor.
    const MicLoopback& loopback = form.Mic().Monitor().Loopback();
    std::ostringstream out;
    out << "effect current=" << s.m_iCurrentEffect << "\n";
    out << "mic gain=" << d.m_iMicGain << " boost=" << Flag(d.m_bMicBoost) << " mute=" << Flag(d.m_bMicMute)
        << " monitor=" << Flag(d.m_bMicMonitor) << " mode=" << form.Mic().Monitor().Mode()
        << " meter=" << Flag(form.Mic().MeterOpen()) << " bar=" << d.m_iMicLevel
        << " loopback=" << Flag(loopback.Running()) << " recorded=" << loopback.RecordedBytes()
        << " played=" << loopback.PlayedBytes() << "\n";
    out << "enc available=" << Flag(form.Enc().Available()) << " on=" << s.m_iENCEN
        << " level=" << s.m_iENCValue << "\n";
    out << "vm on=" << s.m_iVoiceMagicEN << " effect=" << s.m_iVoiceMagicMode << "\n";
    // The endpoint's state is read once, so its step, mute, automatic gain and listening flags all
    // come from the same snapshot.
    const audio::CaptureState c = endpoint.state();
    out << "audio endpoint step=" << c.currentStep << "/" << c.stepCount << " mute=" << Flag(c.mute)
        << " boost=" << Flag(c.automaticGain) << " listening=" << Flag(c.listening)
        << " recordings=" << system.openRecordings() << " played=" << system.playedBytes()
        << " source=" << endpoint.levelSourceName() << "\n";
    // Each line the registry store describes is printed with the prefix "registry ".
    out << Prefixed("registry ", form.Registry().Store().describe());
    return out.str();
}

// `registry "KEY\\NAME" VALUE`: a value under the panel's key, as another
// program or an earlier run left it.
bool SeedRegistry(scenario::Runner& runner, const scenario::Line& line) {
    // The path is split at its last backslash: "Audio\\Gain" adds "\\Audio" to the panel's base
    // key and names the value "Gain". A path without a backslash names a value under the base key
    // itself.
    const std::string& path = line.words[0];
    const std::size_t cut = path.rfind('\\');
    std::string key = "SOFTWARE\\ZRX 16xx Software";
    if (cut != std::string::npos) {
        key += "\\" + path.substr(0, cut);
    }
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    const std::string& value = line.words[1];
    // One to nine decimal digits are accepted. That rule keeps std::stoul from throwing on an
    // empty or non-numeric value and keeps the value below 10^9, which fits in 32 bits.
    if (value.empty() || value.size() > 9 ||
        !std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return runner.fail(line, "a decimal value expected");
    }
    // Each registry line opens the program store for the panel's user folder anew, so the value is
    // on disk before the panel reads it.
    registry::RegistryStore store(registry::programStorePath(kPanelUserFolder));
    if (!store.writeDword(registry::Hive::LocalMachine, key, name,
                          static_cast<std::uint32_t>(std::stoul(value)))) {
        return runner.fail(line, "the registry store cannot be written");
    }
    return true;
}

}  // namespace

// Every debug text is kept for ExpectDebug, and the vector grows for the adapter's whole life.
PanelAdapter::PanelAdapter(ui::headless::Driver& driver, sim::Machine& machine,
                           std::shared_ptr<sim::EmulatedHeadset> headset, service::SimulatedServiceManager& services)
    : m_driver(driver), m_machine(machine), m_headset(std::move(headset)), m_services(services) {
    core::setDebugSink([this](std::string_view text) {
        std::lock_guard lock(m_debugMutex);
        m_debug.emplace_back(text);
    });
}

// Clears the sink so the callback, which holds this, is not called after the adapter is gone.
PanelAdapter::~PanelAdapter() {
    core::setDebugSink({});
}

bool PanelAdapter::isMainWindow(ui::Window& window) {
    // Compares addresses after converting the form to ui::Window, so only the form set by SetForm
    // counts as the main window.
    return m_form != nullptr && &window == static_cast<ui::Window*>(m_form);
}

std::vector<scenario::DumpPart> PanelAdapter::dumpParts() const {
    return {{"device", true},    {"state", true},  {"pages", true},   {"led", true},   {"held", true},
            {"headset", false},  {"log", false},   {"lighting", false}, {"menu", true}, {"service", false},
            {"tray", false},     {"exit", false}};
}

std::string PanelAdapter::dump(const std::string& part, ui::Window* mainWindow) {
    // Without a main window from the runner, or before SetForm, the form parts produce nothing.
    TAudioMainForm* form = mainWindow != nullptr ? m_form : nullptr;
    std::string out;
    if (part == "device" && form != nullptr) {
        out += DeviceLines(*form);
        out += ButtonLines(*form);
        // The endpoint's mute may be unknown, and then the line prints "?".
        const auto mute = m_headset->captureEndpoint().mute();
        out += std::string("device endpoint mute=") + (mute ? Flag(*mute) : "?") + "\n";
    } else if (part == "state" && form != nullptr) {
        out += StateLines(form->State());
        out += SpatialLines(*form);
        if (const TLEDForm* lighting = form->LightingForm()) {
            out += lighting->Describe() + "\n";
        }
    } else if (part == "pages" && form != nullptr) {
        out += SoundPageLines(*form, m_machine.audio, m_headset->captureEndpoint());
    } else if (part == "led" && form != nullptr && !form->Unbound()) {
        out += LightingLines(*form);
    } else if (part == "held" && form != nullptr && m_headset->plugged()) {
        const std::string differs = HeldDifferences(*form, m_headset->chip());
        out += differs.empty() ? "held same=1\n" : "held same=0 differs=\"" + differs + "\"\n";
    } else if (part == "lighting") {
        out += LightingLogLines(m_headset->log());
    } else if (part == "headset") {
        out += Prefixed("headset ", m_headset->dump());
    } else if (part == "log") {
        // Every headset log line is printed with the prefix "log ", unfiltered, unlike the
        // lighting part.
        for (const std::string& line : m_headset->log().lines()) {
            out += "log " + line + "\n";
        }
    } else if (part == "menu" && form != nullptr) {
        // The menu part is empty when the form has no component named "PopupMenu".
        if (auto* popup = form->Find<forms::TPopupMenu>("PopupMenu")) {
            MenuLines(popup->Items(), "", out);
        }
    } else if (part == "service") {
        out += ServiceLine();
    } else if (part == "exit" && m_iExitCode) {
        out += "exit code=" + std::to_string(*m_iExitCode) + "\n";
    } else if (part == "tray") {
        // One line is written per tray icon the driver holds, with its id and its tip in quotes.
        for (const auto& icon : m_driver.trayIcons()) {
            out += "tray id=" + std::to_string(icon.data.id) + " tip=\"" + icon.data.tip + "\"\n";
        }
    }
    return out;
}

std::string PanelAdapter::ServiceLine() const {
    std::string line = "service AudioDeviceService controls=";
    const auto& controls = m_services.service("AudioDeviceService").controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        line += (i > 0 ? "," : "") + std::to_string(controls[i]);
    }
    return line + " panel=" + Flag(m_form != nullptr) + "\n";
}

void PanelAdapter::addVerbs(scenario::VerbTable& verbs) {
    using scenario::Line;
    using scenario::Phase;
    using scenario::Runner;
    // The handlers index line.words directly, relying on the word bounds given here. For example,
    // config takes exactly three words and reads words[0] to words[2].
    verbs.add({"headset", 1, 12, Phase::anytime, false, false,
               [this](Runner& runner, const Line& line) { return Headset(runner, line); }});
    verbs.add({"other-device", 1, 1, Phase::anytime, false, false,
               [this](Runner& runner, const Line& line) { return OtherDevice(runner, line); }});
    verbs.add({"mic-endpoint", 2, 2, Phase::anytime, false, false, [this](Runner& runner, const Line& line) {
                   if (line.words[0] == "refuse") {
                       // The next N mute calls fail, as a sound system may refuse them.
                       const int times = std::atoi(line.words[1].c_str());
                       m_headset->captureEndpoint().change([times](audio::CaptureState& s) { s.muteRefusals = times; });
                       return true;
                   }
                   if (line.words[0] != "mute" || (line.words[1] != "on" && line.words[1] != "off")) {
                       return runner.fail(line, "mute on, mute off or refuse N expected");
                   }
                   m_headset->captureEndpoint().setMute(line.words[1] == "on");
                   // Runs the driver until idle so the panel has handled the endpoint's mute
                   // change before the next line.
                   runner.driver().runUntilIdle();
                   return true;
               }});
    verbs.add({"registry", 2, 2, Phase::anytime, false, false, SeedRegistry});
    verbs.add({"message", 1, 1, Phase::window, false, false, [](Runner& runner, const Line& line) {
                   // As a plug-in sends it: to every program of ours on this machine.
                   ui::broadcastRegisteredMessage(line.words[0], std::chrono::milliseconds(100));
                   runner.driver().runUntilIdle();
                   return true;
               }});
    verbs.add({"second-start", 0, 0, Phase::window, false, false,
               [this](Runner& runner, const Line& line) { return SecondStart(runner, line); }});
    verbs.add({"config", 3, 3, Phase::anytime, false, false,
               [this](Runner& runner, const Line& line) { return Config(runner, line); }});
    verbs.add({"expect-debug", 1, 1, Phase::state, false, false,
               [this](Runner& runner, const Line& line) { return ExpectDebug(runner, line); }});
}

bool PanelAdapter::Headset(scenario::Runner& runner, const scenario::Line& line) {
    const std::string& verb = line.words[0];
    // "model PID" needs exactly two words. Every other headset line, including model with other
    // word counts, is rejoined and parsed by runHeadsetVerb.
    if (verb == "model" && line.words.size() == 2) {
        return ReplaceHeadset(runner, line);
    }
    // Decided from the chip's current scan flag: only press, release and line produce a report,
    // and only while the headset's button scan is on.
    const bool reports = (verb == "press" || verb == "release" || verb == "line") && m_headset->chip().buttonScan;
    const sim::VerbResult result = sim::runHeadsetVerb(*m_headset, m_machine, Joined(line.words));
    // The report reaches the panel through the SDK's scan thread: wait until it is in.
    if (result.done && reports && m_form != nullptr) {
        // Waits up to five seconds for the posted report. The driver then runs until idle whether
        // or not the verb succeeded.
        runner.driver().waitForPosted(std::chrono::seconds(5));
    }
    runner.driver().runUntilIdle();
    if (!result.done) {
        return runner.fail(line, result.text);
    }
    // A verb's text goes to standard output only on success. On failure the text becomes the
    // line's failure message.
    if (!result.text.empty()) {
        std::fputs(result.text.c_str(), stdout);
        std::fflush(stdout);
    }
    return true;
}

// Another headset of the family takes the place of the unplugged one: the
// product id changes, and with it the hardware id; the next lines are about it.
bool PanelAdapter::ReplaceHeadset(scenario::Runner& runner, const scenario::Line& line) {
    char* end = nullptr;
    const unsigned long productId = std::strtoul(line.words[1].c_str(), &end, 16);
    // The id is parsed as hexadecimal, so "0A44" gives 0x0A44. "12G" stops at G and is refused. An
    // empty word parses to 0 and is refused too, as is anything above 0xFFFF.
    if (*end != '\0' || productId == 0 || productId > 0xFFFF) {
        return runner.fail(line, "model PID expected, the product id in hexadecimal");
    }
    if (m_headset->plugged()) {
        return runner.fail(line, "the headset is plugged: unplug it first");
    }
    sim::HeadsetModel model = m_headset->model();
    char hardwareId[48];
    // The hardware id takes the model's vendor id and the new product id, each as four hex digits.
    // Product 0x1234 puts "PID_1234" into it.
    std::snprintf(hardwareId, sizeof hardwareId, "USB\\VID_%04X&PID_%04lX&REV_0100&MI_00", model.vendorId,
                  productId);
    model.productId = static_cast<std::uint16_t>(productId);
    model.hardwareId = hardwareId;
    // The new headset starts unplugged. Later headset lines and dump parts reach it through
    // m_headset, and a later plug line connects it.
    m_headset = std::make_shared<sim::EmulatedHeadset>(model);
    return true;
}

// A device of another maker, to show the panel tells its headset apart.
bool PanelAdapter::OtherDevice(scenario::Runner& runner, const scenario::Line& line) {
    // The other device is made on first use and kept, so an unplug and a later plug act on the
    // same device.
    if (m_other == nullptr) {
        sim::HeadsetModel model;
        model.vendorId = 0x046D;
        model.productId = 0x0A44;
        model.hardwareId = "USB\\VID_046D&PID_0A44&REV_0100&MI_00";
        model.captureName = "Other Headset";
        m_other = std::make_shared<sim::EmulatedHeadset>(model);
    }
    if (line.words[0] == "plug") {
        m_other->plugInto(m_machine);
    } else if (line.words[0] == "unplug") {
        m_other->unplug();
    } else {
        return runner.fail(line, "plug or unplug expected");
    }
    runner.driver().runUntilIdle();
    return true;
}

// As a second process would: no lock, a request to the front, no window.
bool PanelAdapter::SecondStart(scenario::Runner& runner, const scenario::Line& line) {
    // A non-null lock means this start became the only panel, which this line counts as a failure.
    // With null, the start found the running panel, and the line waits up to five seconds for its
    // posted request.
    if (ClaimPanelInstance() != nullptr) {
        return runner.fail(line, "the later start got the lock: no panel runs");
    }
    if (!runner.driver().waitForPosted(std::chrono::seconds(5))) {
        return runner.fail(line, "the running panel never heard the request");
    }
    return true;
}

// A key of the program copy of AudioConfig.cfg, written before the panel reads
// it; only in a program folder of the run's own, never the shipped one.
bool PanelAdapter::Config(scenario::Runner& runner, const scenario::Line& line) {
    // Refused when the program folder is the executable's own, so the shipped configuration is
    // never written.
    const std::string folder = PanelProgramFolder();
    if (folder == core::executableFolder()) {
        return runner.fail(line, "config needs a program folder of the run's own (--program-folder)");
    }
    // The words are the section, the key and the value, written into the program copy of the
    // configuration in that folder.
    WriteIniString(ProgramConfigPath(folder), line.words[0], line.words[1], line.words[2]);
    return true;
}

bool PanelAdapter::ExpectDebug(scenario::Runner& runner, const scenario::Line& line) {
    const std::string& text = line.words[0];
    // The lock is held because the sink may append from other threads during the search. Any
    // earlier debug text containing the words matches, even one an earlier expect-debug already
    // matched.
    std::lock_guard lock(m_debugMutex);
    if (std::none_of(m_debug.begin(), m_debug.end(),
                     [&](const std::string& d) { return d.find(text) != std::string::npos; })) {
        return runner.fail(line, "no debug output \"" + text + "\"");
    }
    return true;
}
