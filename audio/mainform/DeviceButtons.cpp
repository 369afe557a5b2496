// The main form's part in the headset's buttons and lines: it builds the
// pieces and routes their messages; what they do is theirs.
#include "audio/mainform/TAudioMainForm.h"
#include "platform/core/DebugOutput.h"

void TAudioMainForm::PrepareButtons() {
    const MainWindowSettings& settings = m_config.m_mainWindow;
    m_gpio = std::make_unique<GpioLines>(m_sdk, settings, m_state, m_device);
    m_gpio->showPage = [this](int page) { ChangePage(page); };
    m_gpio->lookChanged = [this] { RefreshPage(); };
    m_buttons = std::make_unique<ButtonFunctions>(*this, settings, m_state, m_device, m_sdk, *m_gpio, m_buttonEvent);
    m_buttons->lookChanged = [this] { RefreshPage(); };
    m_scan = std::make_unique<ButtonScan>(*this, m_sdk, m_device, settings.m_iEncGpio);
    m_scan->onChange = [this](const ButtonReport& current, const ButtonReport& changed) {
        return m_buttons->Change(current, changed);
    };
    SetMessageHandler(kButtonReport, [this](ui::WPARAM report, ui::LPARAM) {
        m_scan->Receive(report);
        return ui::LRESULT{0};
    });
    SetMessageHandler(kReplayPendingClick, [this](ui::WPARAM handOver, ui::LPARAM) {
        m_buttons->ReplayPending(handOver);
        return ui::LRESULT{0};
    });
}

// In GPIO mode the lines are read again first (not at creation: they were
// read with the profile); in ENC button mode the ENC line becomes an input.
void TAudioMainForm::StartButtonScan(bool atActivation) {
    const MainWindowSettings& settings = m_config.m_mainWindow;
    if (m_gpio->GpioMode()) {
        if (atActivation) {
            m_gpio->ReadGPIOAndSetUI();
        }
        m_scan->Start();
    } else if (settings.m_iEncButtonMode == 1) {
        if (atActivation) {
            core::debugOutput("[DeviceArrival1][ScanENCGPIO]");
            m_sdk.fnDLLQ9_SetGpioModeEx_ById(settings.m_iEncGpio, 0, 0);
        }
        m_scan->Start();
    }
}
