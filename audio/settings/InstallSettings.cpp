/*
 * Fills an InstallSettings from the program copy of the configuration file by walking a table that
 * pairs each section and key with the string member it fills. Read opens the file once through a
 * ProfileReader and passes each member to ReadConfigString. ReadConfigString leaves the member
 * untouched when the key is missing or empty, so whatever the members held before Read acts as
 * their default.
 */
#include "audio/settings/InstallSettings.h"

#include "audio/settings/ProfileStrings.h"

namespace {

// One row of the table. The pointer to a data member lets a single loop fill any of the string
// fields through this->*setting.
struct InstallKey {
    const char* section;
    const char* key;
    std::string InstallSettings::*setting;
};

// Each row stands on its own and the order only sets the read order. A new setting needs one row
// here plus its member in InstallSettings.
constexpr InstallKey kInstallKeys[] = {
    {"Language", "LanguageFolderName", &InstallSettings::m_strLanguageFolderName},
    {"Skin", "SkinFolderName", &InstallSettings::m_strSkinFolderName},
    {"Install", "InstallAppTitle", &InstallSettings::m_strInstallAppTitle},
    {"Install", "InstallIconFileName", &InstallSettings::m_strInstallIconFileName},
    {"Install", "InstallFolderName", &InstallSettings::m_strInstallFolderName},
    {"Install", "ShortcutFolderName", &InstallSettings::m_strShortcutFolderName},
    {"Install", "AppShortcutName", &InstallSettings::m_strAppShortcutName},
    {"Install", "APPFileName", &InstallSettings::m_strAPPFileName},
    {"Install", "UserManualShortcutName", &InstallSettings::m_strUserManualShortcutName},
    {"Install", "EffectAPPFileName", &InstallSettings::m_strEffectAPPFileName},
    {"Install", "EffectAppShortcutName", &InstallSettings::m_strEffectAppShortcutName},
    {"Uninstall", "UninstallAppTitle", &InstallSettings::m_strUninstallAppTitle},
    {"Uninstall", "UninstallIconFileName", &InstallSettings::m_strUninstallIconFileName},
    {"Uninstall", "UninstallShortcutName", &InstallSettings::m_strUninstallShortcutName},
    {"Uninstall", "Publisher", &InstallSettings::m_strPublisher},
    {"Uninstall", "UninstallDisplayName", &InstallSettings::m_strUninstallDisplayName},
    {"Uninstall", "UninstallFileName", &InstallSettings::m_strUninstallFileName},
    {"Application", "DeviceActiveIconFileName", &InstallSettings::m_strDeviceActiveIconFileName},
    {"Application", "DeviceUnactiveIconFileName", &InstallSettings::m_strDeviceUnactiveIconFileName},
    {"Application", "TrayIconRestorOn", &InstallSettings::m_strTrayIconRestorOn},
    {"DebugLevel", "Application", &InstallSettings::m_strDebugLevelApplication},
    {"DebugLevel", "Service", &InstallSettings::m_strDebugLevelService},
    {"Plugin", "PluginFolderName", &InstallSettings::m_strPluginFolderName},
};

}  // namespace

void InstallSettings::Read(const std::string& configPath) {
    const profile::ProfileReader file(configPath);
    for (const InstallKey& entry : kInstallKeys) {
        // The return value is ignored on purpose: a missing or empty key simply keeps the member's
        // earlier value.
        ReadConfigString(file, entry.section, entry.key, this->*entry.setting);
    }
}
