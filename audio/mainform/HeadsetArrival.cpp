// The main form following the headset: arrival, the poll while it is
// missing, and removal.
#include "audio/device/DeviceDiscovery.h"
#include "audio/device/DriverControls.h"
#include "audio/mainform/TAudioMainForm.h"
#include "platform/core/Clock.h"
#include "platform/core/DebugOutput.h"
#include "platform/forms/TTimer.h"

void TAudioMainForm::SetUpMicrophone(bool keepLevelMeter) {
    m_device.m_pCaptureEndpoint =
        FindCaptureEndpoint(m_device.m_identity.m_wVendorId, m_device.m_identity.m_wProductId);
    m_mic->DeviceActivated(m_device.m_pCaptureEndpoint);
    if (m_device.m_pCaptureEndpoint != nullptr || m_device.m_iOSKind != 6) {
        // The level meter runs only while the Mic page shows it.
        m_mic->StartMeter();
        m_mic->ReadControls();
        if (!keepLevelMeter || m_device.m_iCurrentPage != PageMic) {
            m_mic->StopMeter();
        }
        m_device.m_bMicReady = true;
    }
}

void TAudioMainForm::SwitchMicrophoneOff() {
    m_mic->SwitchOff();
}

void TAudioMainForm::DeviceArrival() {
    core::debugOutput("DeviceArrival1");
    core::systemClock().sleep(std::chrono::milliseconds(10));
    if (!m_device.m_bMicReady) {
        SetUpMicrophone(true);
    }
    SwitchMicrophoneOff();
    if (m_device.m_hDevice != nullptr) {
        core::debugOutput("m_hDevice != NULL");
        return;
    }
    if (!ActivateFound(ActivationMoment::Arrival, 5)) {
        return;
    }
    AfterActivation();
}

void TAudioMainForm::Timer1Timer(forms::TObject*) {
    if (!ActivateFound(ActivationMoment::Poll, 10)) {
        return;
    }
    SetUpMicrophone(true);
    SwitchMicrophoneOff();
    AfterActivation();
}

// Steps 1 to 3 of an activation: false when it ended there.
bool TAudioMainForm::ActivateFound(ActivationMoment moment, int noiseCancellationTries) {
    if (!MakeHeadsetActive(m_sdk, m_strProgramFolder, moment, m_device.m_identity)) {
        if (moment == ActivationMoment::Arrival) {
            core::debugOutput("bResult = 0");
        }
        return false;
    }
    if (OpenHidInterface(m_device.m_identity) == nullptr) {
        Timer1().SetEnabled(true);
        m_device.m_bDeviceActive = false;
        ShowDeviceState();
        return false;
    }
    if (!SendNoiseCancellationOff(m_sdk, noiseCancellationTries)) {
        return false;
    }
    if (DriverExtensionPresent(DriverPath())) {
        core::debugOutput("***** ZRX_Set_DEVICE_SYMBOLIC_NAME Success *****");
    }
    m_device.m_bDeviceActive = true;
    m_device.m_bSync = true;
    m_device.m_bNoDriver = false;
    // An active headset needs no poll: left running it would activate it again.
    Timer1().SetEnabled(false);
    ShowDeviceState();
    return true;
}

// Steps 4 to 6: the features the profile asks for, on the headset again. The
// lines, noise cancellation, voice effect, equalizer, 3D and surround parts
// come with their pages; what this window owns is done here.
void TAudioMainForm::AfterActivation() {
    m_device.m_bMicMonitor = false;
    m_device.m_pCaptureEndpoint.reset();
    m_device.m_pCaptureEndpoint =
        FindCaptureEndpoint(m_device.m_identity.m_wVendorId, m_device.m_identity.m_wProductId);
    m_mic->DeviceActivated(m_device.m_pCaptureEndpoint);
    m_gpio->FollowLedState();
    ReadNoiseAndVoice();
    StartButtonScan(true);
    if (m_state.m_iEQFromEEPROM != 0) {
        m_equalizer->ReadFromEeprom();
        m_equalizer->ReadFromEeprom();
    } else {
        m_equalizer->SendOnActivation();
    }
    if (m_state.m_i3DFromEEPROM != 0) {
        m_threeD->ReadFromHeadset(m_equalizer->EepromThreeDOn());
        m_threeD->ReadFromHeadset(m_equalizer->EepromThreeDOn());
    } else if (m_state.m_i3DEN != 0) {
        m_threeD->ApplyState(1);
    }
    if (m_config.m_mainWindow.m_i3DV7ch1MutuallyExclusive == 1 && m_state.m_i3DEN != 0) {
        m_state.m_i7ch1EN = 0;
    }
    m_surround->SendOnActivation();
    std::uint32_t ignored = 0;
    driverctl::Query(DriverPath(), 0, ignored);
    if (++m_device.m_iArrivalCount == 1) {
        m_led->ApplyOnActivation();
    }
    RefreshPage();
}

void TAudioMainForm::DeviceRemoval(const std::string& interfacePath) {
    DeviceIdentity removed{0, 0};
    ParseIds(interfacePath, removed.m_wVendorId, removed.m_wProductId);
    if (removed != m_device.m_identity) {
        return;
    }
    m_device.m_bDeviceActive = false;
    m_device.m_bSync = false;
    m_device.m_bNoDriver = false;
    m_device.m_bMicReady = false;
    m_device.m_bButtonScan = false;
    m_buttons->CancelPending();
    SwitchFeaturesOff();
    RefreshPage();
    m_device.m_hDevice.reset();
    m_device.m_identity.m_strHidPath.clear();
    m_device.m_pCaptureEndpoint.reset();
    m_led->HeadsetRemoved();
    m_device.m_iArrivalCount = 0;
}

// The pages show every feature off while no headset is active (see
// LookState); the sound state keeps the profile's values for the next arrival.
void TAudioMainForm::SwitchFeaturesOff() {
    m_mic->DeviceRemoved();
    m_effect->DeviceRemoved();
    m_surround->DeviceRemoved();
}
