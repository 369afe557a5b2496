/*
 * Reads the main window's settings, and separately its skin switches, from the program
 * configuration file. Each reader opens the file once in a SettingsFile and cuts every value to 31
 * characters. Lenient values parse whatever text they find. Strict values and integer lists go
 * through ReadLocated with the file's path, section and key.
 */
#include "audio/settings/MainWindowSettings.h"

#include "audio/settings/EConvertError.h"
#include "audio/settings/ProfileStrings.h"
#include "platform/core/Unicode.h"
#include "platform/profile/ProfileReader.h"

namespace {

// The main window keeps each of these values in a 32-character buffer.
constexpr std::size_t kValueCharacters = 31;

// The file is read once for all its values; its path names it in errors.
struct SettingsFile {
    // This is a reference, so a SettingsFile must not outlive the path string passed in. That
    // holds because each one lives only inside a single Read call.
    const std::string& path;
    profile::ProfileReader reader;
};

std::string readValue(const SettingsFile& file, const std::string& section, const std::string& key) {
    std::string value;
    ReadIniString(file.reader, section, key, value);
    return std::string(core::cutToCharacters(value, kValueCharacters));
}

int readLenient(const SettingsFile& file, const std::string& section, const std::string& key) {
    return LenientInteger(readValue(file, section, key));
}

int readStrict(const SettingsFile& file, const std::string& section, const std::string& key) {
    const std::string value = readValue(file, section, key);
    return ReadLocated(file.path, section, key, [&] { return StrictInteger(value); });
}

std::array<int, kListItemLimit> readIntegerList(const SettingsFile& file, const std::string& section,
                                                const std::string& key) {
    const std::string value = readValue(file, section, key);
    return ReadLocated(file.path, section, key, [&] { return IntegerList(value); });
}

// "F" followed by the function number; anything else leaves the pin without one.
int gpioFunction(const std::string& value) {
    if (value.empty() || value.front() != 'F') {
        return -1;
    }
    return LenientInteger(std::string_view(value).substr(1));
}

}  // namespace

void MainWindowSettings::Read(const std::string& path) {
    const SettingsFile file{path, profile::ProfileReader(path)};
    m_strHintName = readValue(file, "TrayIconHint", "HintName");
    m_iOldVersion = readLenient(file, "Version", "OldVersion");
    m_iDefaultIni = readLenient(file, "Version", "DefaultIni");
    std::string monitor = readValue(file, "Mic", "Monitor");
    // An absent Monitor key means 1; any value present is parsed leniently.
    m_iMicMonitor = monitor.empty() ? 1 : LenientInteger(monitor);
    std::string scalar = readValue(file, "DefaultSet", "V7ch1Scalar");
    // The file stores tenths: V7ch1Scalar = 15 gives 1.5f, and an absent key gives 2.0f.
    m_fV7ch1Scalar = scalar.empty() ? 2.0f : static_cast<float>(LenientInteger(scalar)) * 0.1f;
    m_iEncButtonMode = readLenient(file, "DefaultSet", "EncButtonMode");
    m_iEncGpio = readLenient(file, "DefaultSet", "EncGpio");
    m_iGPIOMode = readStrict(file, "GPIO", "MODE");
    m_iGPIOEnable = readIntegerList(file, "GPIO", "ENABLE");
    m_iGPIODirection = readIntegerList(file, "GPIO", "DIRECTION");
    // Pins are read under key names "0", "1" and so on up to kGpioPins - 1, each one strictly.
    for (std::size_t pin = 0; pin < kGpioPins; ++pin) {
        m_iGPIOActive[pin] = readStrict(file, "GPIOActive", std::to_string(pin));
    }
    // These values skip ReadLocated and are parsed leniently through gpioFunction.
    for (std::size_t pin = 0; pin < kGpioPins; ++pin) {
        m_iGPIOFunction[pin] = gpioFunction(readValue(file, "GPIOFunction", std::to_string(pin)));
    }
    m_iGPIOButtonMode = readLenient(file, "GPIO", "BUTTONMODE");
    m_iGPIODipSwMode = readLenient(file, "GPIO", "DIPSWMODE");
    m_i3DV7ch1MutuallyExclusive = readLenient(file, "DefaultSet", "3DV7ch1MutuallyExclusive");
}

// Kept apart from Read so the caller decides when the skin switches are read. PanelConfiguration
// calls it right after Read, with the same path.
void MainWindowSettings::ReadSkinSwitches(const std::string& path) {
    const SettingsFile file{path, profile::ProfileReader(path)};
    m_iRegionCut = readStrict(file, "Skin", "RegionCut");
    m_iSimpleEnable = readStrict(file, "Simple", "Enable");
}
