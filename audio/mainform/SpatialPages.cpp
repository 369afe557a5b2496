// The main form's part of the 3D and virtual 7.1 pages: creating them and
// wiring them to each other, to the EQ page and to the skin.
#include "audio/mainform/TAudioMainForm.h"
#include "audio/settings/PanelConfigFile.h"

// The 3D effect and the virtual 7.1 surround, which may exclude each other.
void TAudioMainForm::PrepareSpatialPages() {
    const MainWindowSettings& settings = m_config.m_mainWindow;
    const bool exclusive = settings.m_i3DV7ch1MutuallyExclusive == 1;
    m_threeD = std::make_unique<ThreeDPage>(*this, m_state, m_device, m_sdk, exclusive);
    m_threeD->lookChanged = [this] { RefreshPage(); };
    m_threeD->TakeDefaults();
    m_threeD->HookSliders(*m_sliderHook);
    m_equalizer->apply3DState = [this] { m_threeD->ApplyState(m_state.m_i3DEN); };
    m_surround = std::make_unique<SurroundPage>(
        *this, m_state, m_device, m_sdk,
        SurroundSettings{settings.m_i3DV7ch1MutuallyExclusive, settings.m_fV7ch1Scalar, settings.m_iDefaultIni,
                         DefaultProfilePath(m_config.m_install.m_strInstallFolderName), settings.m_iOldVersion,
                         m_strProgramFolder, ConfigPath()});
    m_surround->circle = [this] {
        const SkinSettings& skin = m_presentation->Skin().Settings();
        return surround::Circle{skin.m_iVirtualCenterX, skin.m_iVirtualCenterY, skin.m_iVirtualRadius};
    };
    m_surround->lookChanged = [this] { RefreshPage(); };
    m_threeD->excludeSurround = [this] { m_surround->SwitchOffFor3D(); };
    m_surround->exclude3D = [this] { m_threeD->SwitchOffForSurround(); };
    m_presentation->onSkinChanged = [this](const SkinSettings& skin) {
        m_surround->SkinChanged(skin.m_iPreviousVirtualRadius);
    };
    m_surround->ComputeGeometry();
}

// The profile may have switched the surround on before the headset's read-back
// turned 3D on: with the two effects exclusive, 3D keeps the upper hand.
void TAudioMainForm::KeepSurroundOutOf3D() {
    if (m_config.m_mainWindow.m_i3DV7ch1MutuallyExclusive == 1 && m_state.m_i3DEN != 0 && m_state.m_i7ch1EN != 0) {
        m_surround->SwitchOffFor3D();
        RefreshPage();
    }
}
