// The main form's lighting: the lighting page, and the about and lighting
// forms the program builds after the window and the window opens.
#include "audio/lighting/TAboutForm.h"
#include "audio/lighting/TLEDForm.h"
#include "audio/mainform/TAudioMainForm.h"

// The lighting page; skins that do not use it open the separate lighting form from its tab.
void TAudioMainForm::PrepareLighting() {
    m_led = std::make_unique<LedPage>(*this, m_state, m_sdk);
    m_led->deviceActive = [this] { return m_device.m_bDeviceActive; };
    m_led->showPage = [this] {
        ChangePage(PageLED);
        return m_device.m_iCurrentPage == PageLED && m_device.m_bDeviceActive;
    };
    m_led->lookChanged = [this] { RefreshPage(); };
    m_led->openLightingForm = [this] { OpenLightingForm(); };
}

void TAudioMainForm::AttachForms(TAboutForm* about, TLEDForm* lighting) {
    m_pAboutForm = about;
    m_pLEDForm = lighting;
}

// Only with the headset there: the about form names what it is connected to.
void TAudioMainForm::OpenAbout() {
    if (!m_device.m_bDeviceActive || m_pAboutForm == nullptr) {
        return;
    }
    m_presentation->Language().ApplyAboutCaptions(*m_pAboutForm);
    m_presentation->Skin().ApplyAboutLogo(*m_pAboutForm);
    m_pAboutForm->ShowModal();
}

// From the lighting tab, as any page: without a headset only the warning.
void TAudioMainForm::OpenLightingForm() {
    if (!m_device.m_bDeviceActive) {
        ShowWarning();
        return;
    }
    if (m_pLEDForm != nullptr) {
        m_pLEDForm->ShowModal();
    }
}
