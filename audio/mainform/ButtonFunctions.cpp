/*
 * Turns headset button reports into clicks on the main window. In dispatch mode, ButtonFunctions
 * finds the single line that changed and checks it against the GPIO settings. It then shows that
 * line's panel function's page by clicking its tab and clicks the function's control. Otherwise
 * EncButton toggles noise cancellation. The surround function is handed to TMyThread and replayed
 * later, so m_bButtonThreadBusy stays set until ReplayPending or CancelPending clears it. Results
 * are 0 when something ran and -1 when nothing did, except EncButton, which returns the send
 * status.
 */
#include "audio/mainform/ButtonFunctions.h"

#include <bit>

#include "audio/device/audiosdk/AudioCommandPacket.h"
#include "audio/mainform/ClickControl.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TForm.h"

namespace {

// Panel function n: its page, the control a device button clicks there, and
// for ENC and VM the switch clicked once their tab has shown the page.
struct PanelFunction {
    int page;
    const char* control;
    const char* then;
};

constexpr int kFunctions = 9;
// Entry 0 is empty, so a function number indexes the table directly, from 1 to 9.
constexpr PanelFunction kPanelFunctions[kFunctions + 1] = {
    {0, nullptr, nullptr},
    {PageEQ, "EQEQENImage", nullptr},
    {PageEQ, "EQ3DENImage", nullptr},
    {PageEffect, "PageEffectImage", nullptr},
    {PageMic, "MicBoostImage", nullptr},
    {PageMic, "MicMuteImage", nullptr},
    {PageMic, "MicMonitorImage", nullptr},
    {PageVirtual7ch1, "VirtualEnableImage", nullptr},
    {PageENC, "PageENCImage", "ENCFunctionImage"},
    {PageVMEffect, "PageVMEffectImage", "VMFunctionImage"},
};

constexpr int kSurroundFunction = 7;

const char* PageTab(int page) {
    switch (page) {
        case PageEQ: return "PageEQImage";
        case PageEffect: return "PageEffectImage";
        case PageMic: return "PageMicImage";
        case PageVirtual7ch1: return "PageVirtual7p1Image";
        case PageENC: return "PageENCImage";
        case PageVMEffect: return "PageVMEffectImage";
        default: return nullptr;
    }
}

bool IsEncLine(int line) {
    return (line >= 0 && line <= 3) || line == 8 || line == 9;
}

}  // namespace

ButtonFunctions::ButtonFunctions(forms::TForm& form, const MainWindowSettings& settings, AudioState& state,
                                 HeadsetState& device, AudioSdk& sdk, GpioLines& lines,
                                 core::AutoResetEvent& buttonEvent)
    : m_form(form), m_settings(settings), m_state(state), m_device(device), m_sdk(sdk), m_lines(lines),
      m_buttonEvent(buttonEvent) {}

ButtonFunctions::~ButtonFunctions() = default;

void ButtonFunctions::StartThread() {
    // The thread is created once and kept across calls.
    if (m_thread == nullptr) {
        m_thread = std::make_unique<TMyThread>(m_form, m_buttonEvent);
    }
}

int ButtonFunctions::ChangedLine(const ButtonReport& changed) {
    const unsigned bits = (changed[2] | (changed[3] << 8)) & 0x3FFu;
    return std::popcount(bits) == 1 ? std::countr_zero(bits) : 0;
}

int ButtonFunctions::LineLevel(const ButtonReport& report, int line) {
    return (report[2 + line / 8] >> (line % 8)) & 1;
}

bool ButtonFunctions::DispatchMode() const {
    return m_settings.m_iGPIOButtonMode == 1 || m_settings.m_iGPIODipSwMode == 1;
}

int ButtonFunctions::Change(const ButtonReport& current, const ButtonReport& changed) {
    return DispatchMode() ? Dispatch(current, changed) : EncButton(current);
}

// Every action but the replayed surround click has run when this returns, so
// only that one leaves the button thread busy (until its click or a removal);
// a change that comes while it waits leaves the flag to it.
int ButtonFunctions::Dispatch(const ButtonReport& current, const ButtonReport& changed) {
    m_device.m_bButtonThreadBusy = true;
    const int line = ChangedLine(changed);
    const int function = m_settings.m_iGPIOFunction[line];
    // The level is compared even for a disabled line, so in GPIO mode 1 the switch follows every
    // change.
    const bool atActiveLevel = LineLevel(current, line) == m_settings.m_iGPIOActive[line];
    const bool active = m_settings.m_iGPIOEnable[line] == 1 && atActiveLevel;
    bool ran = false;
    if (m_settings.m_iGPIOMode == 1) {
        m_lines.SetSwitchActive(atActiveLevel);
    }
    // In GPIO mode 0 only an enabled line at its active level runs its function. In any other mode
    // every change runs it.
    if ((m_settings.m_iGPIOMode != 0 || active) && function >= 1 && function <= kFunctions) {
        ran = RunFunction(function);
    }
    if (!ReplayPending()) {
        m_device.m_bButtonThreadBusy = false;
    }
    return ran ? 0 : -1;
}

bool ButtonFunctions::RunFunction(int function) {
    const PanelFunction& f = kPanelFunctions[function];
    const bool switchRule = m_settings.m_iGPIOMode == 1 && !m_lines.SwitchActive();
    // When the switch is off in GPIO mode 1, functions 3 and 4 do nothing, and the page is not
    // shown either.
    if (switchRule && (function == 3 || function == 4)) {
        return false;
    }
    // The old page is read before ShowPage, because the tab click changes it.
    const bool pageWasShown = m_device.m_iCurrentPage == f.page;
    ShowPage(f.page);
    if (switchRule && (function == 1 || function == 2 || function == 5 || function == 6)) {
        ToggleShownState(function);
        return true;
    }
    if (function == kSurroundFunction) {
        // Without a started thread the surround click cannot be handed over and counts as not run.
        if (m_thread == nullptr) {
            return false;
        }
        m_thread->Hand(f.control);
        m_buttonEvent.set();
        // The application is restored only when the page had to be shown.
        if (!pageWasShown) {
            Restore();
        }
        return true;
    }
    ClickControl(m_form, f.control);
    // ENC and VM first show their page with the tab's image, then click their switch.
    if (f.then != nullptr) {
        ClickControl(m_form, f.then);
    }
    Restore();
    return true;
}

// The switch is off: the button's state and picture follow it, the headset is left as it is.
void ButtonFunctions::ToggleShownState(int function) {
    switch (function) {
        case 1: m_state.m_iEQEN = m_state.m_iEQEN != 0 ? 0 : 1; break;
        case 2: m_state.m_i3DEN = m_state.m_i3DEN != 0 ? 0 : 1; break;
        case 5: m_device.m_bMicMute = !m_device.m_bMicMute; break;
        case 6: m_device.m_bMicMonitor = !m_device.m_bMicMonitor; break;
        // Functions that have no shown state return without a redraw.
        default: return;
    }
    if (lookChanged) {
        lookChanged();
    }
}

void ButtonFunctions::ShowPage(int page) {
    if (m_device.m_iCurrentPage != page) {
        // No click when the page is already shown or has no tab.
        if (const char* tab = PageTab(page)) {
            ClickControl(m_form, tab);
        }
    }
}

void ButtonFunctions::Restore() {
    forms::Application->Restore();
}

int ButtonFunctions::EncButton(const ButtonReport& current) {
    // Nothing happens while button scanning is off.
    if (!m_device.m_bButtonScan) {
        return -1;
    }
    if (m_bFirstEncReport) {
        // The first report after start only sets the starting levels and toggles nothing.
        m_bFirstEncReport = false;
        return -1;
    }
    const int line = m_settings.m_iEncGpio;
    // Only a configured line that reads 0 toggles noise cancellation.
    if (!IsEncLine(line) || LineLevel(current, line) != 0) {
        return -1;
    }
    m_state.m_iENCEN = m_state.m_iENCEN != 0 ? 0 : 1;
    // The picture is refreshed only on the ENC page, but the state toggles on every page.
    if (m_device.m_iCurrentPage == PageENC && lookChanged) {
        lookChanged();
    }
    const auto value = static_cast<std::uint32_t>(m_state.m_iENCEN);
    std::int32_t status = AudioCommandPacket::WithValue(AudioCommandPacket::kNoiseCancellation, 0, value).Send(m_sdk);
    // A failed send is tried once more, and the second status is returned.
    if (status != 0) {
        status = AudioCommandPacket::WithValue(AudioCommandPacket::kNoiseCancellation, 0, value).Send(m_sdk);
    }
    return status;
}

void ButtonFunctions::ReplayPending(ui::WPARAM handOver) {
    // The busy flag clears only when the thread replayed the handed click.
    if (m_thread != nullptr && m_thread->ReplayPending(handOver)) {
        m_device.m_bButtonThreadBusy = false;
    }
}

void ButtonFunctions::CancelPending() {
    if (m_thread != nullptr) {
        m_thread->Cancel();
    }
    // The flag clears even with no thread, so a removal always frees the button thread.
    m_device.m_bButtonThreadBusy = false;
}
