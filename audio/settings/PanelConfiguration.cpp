/*
 * Reads the panel's configuration in two steps, both from the program copy of the configuration
 * file.
 */
#include "audio/settings/PanelConfiguration.h"

#include "audio/settings/PanelConfigFile.h"
#include "audio/settings/UserChoices.h"

void PanelConfiguration::Read(const std::string& programFolder) {
    ReadStartUpSettings(programFolder);
    ReadMainWindowSettings(programFolder);
}

void PanelConfiguration::ReadStartUpSettings(const std::string& programFolder) {
    m_install.Read(ProgramConfigPath(programFolder));
    // This step needs the install folder name that m_install.Read has just filled, so the order
    // must stay as it is.
    LoadUserChoices(m_install.m_strInstallFolderName, m_strLanguage, m_strSkin);
}

void PanelConfiguration::ReadMainWindowSettings(const std::string& programFolder) {
    std::string path = ProgramConfigPath(programFolder);
    m_mainWindow.Read(path);
    m_mainWindow.ReadSkinSwitches(path);
    m_iHeadsetIdsResult = ReadUsbVidPidValues(path, m_headsetIds);
}
