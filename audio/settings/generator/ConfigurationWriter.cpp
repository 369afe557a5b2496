/*
 * Generates two text files in the program folder. The first is AudioConfig.cfg, an INI with CRLF
 * line ends built section by section by two lambdas that append to one string. The second is the
 * machine-wide registry text, listing a noise-cancellation level for each product id the headset
 * pattern covers. Each function returns WriteText's result.
 */
#include "ShippedFiles.h"

#include <cstdio>

namespace shipped {

namespace {

// The headsets the panel accepts: vendor 0C76, products 1600 to 16FF, as the
// identity pattern of the configuration says ("PID_16XX").
constexpr const char* kHeadsetPattern = "USB\\VID_0C76&PID_16XX&REV_0100&MI_00";
constexpr unsigned kVendorId = 0x0C76;
constexpr unsigned kFirstProductId = 0x1600;
constexpr unsigned kProductIds = 0x100;
// The noise-cancellation level a headset starts with, the middle of 0 to 30.
constexpr unsigned kShippedEncLevel = 15;

}  // namespace

bool WriteConfiguration(const QString& programFolder) {
    std::string ini;
    // Both lambdas append to ini in call order, so sections and keys appear exactly as called.
    auto section = [&](const char* name) { ini += std::string("[") + name + "]\r\n"; };
    auto key = [&](const char* name, const std::string& value) {
        ini += std::string(name) + "=" + value + "\r\n";
    };
    section("Language");
    key("LanguageFolderName", kLanguageFolder);
    section("Skin");
    key("SkinFolderName", kSkinFolder);
    key("RegionCut", "1");
    section("Install");
    key("InstallAppTitle", "SonvairApp");
    key("InstallIconFileName", "SonvairApp.png");
    key("InstallFolderName", "SonvairApp");
    key("APPFileName", "sonvair-app");
    section("TrayIconHint");
    key("HintName", "SonvairApp");
    section("Version");
    key("OldVersion", "0");
    key("DefaultIni", "0");
    key("Bee", "1");
    section("Mic");
    key("Monitor", "1");
    section("DefaultSet");
    key("V7ch1Scalar", "20");
    key("EncButtonMode", "0");
    key("EncGpio", "0");
    // Shipped as 0. The profile reader forces virtual 7.1 off only when the panel's
    // mutual-exclusion value is 1.
    key("3DV7ch1MutuallyExclusive", "0");
    section("GPIO");
    key("MODE", "0");
    key("ENABLE", "0,0,0,0,0,0,0,0,0,0");
    key("DIRECTION", "0,0,0,0,0,0,0,0,0,0");
    key("BUTTONMODE", "0");
    key("DIPSWMODE", "0");
    section("GPIOActive");
    // Pins 0 to 9, one per entry in the ten-item ENABLE and DIRECTION lists.
    for (int pin = 0; pin < 10; ++pin) {
        key(std::to_string(pin).c_str(), "1");
    }
    section("GPIOFunction");
    for (int pin = 0; pin < 10; ++pin) {
        key(std::to_string(pin).c_str(), "-");
    }
    section("Simple");
    key("Enable", "0");
    section("MultiLanguageFolderMap");
    key("English", "English");
    key("Chinese", "简体中文");
    section("Plugin");
    key("PluginFolderName", "Plugin");
    section("DebugLevel");
    key("Application", "0");
    key("Service", "0");
    section("USB_VID_PID");
    key("Headset", kHeadsetPattern);
    return WriteText(programFolder + "/AudioConfig.cfg", ini);
}

// The machine-wide registry layer: a noise-cancellation level for every
// headset the identity list accepts, so noise cancellation and the voice
// effect work from the first start. Installed under /etc/xdg/sonvair-app.
bool WriteMachineRegistry(const QString& programFolder) {
    std::string text =
        "; registry store 1\n"
        "; The headset panel's machine-wide values, read beneath each user's own store\n"
        "; ($XDG_CONFIG_HOME/sonvair-app/registry), where the panel writes a user's changes.\n"
        "; A headset listed under EncValueMap has noise cancellation, starting at the level\n"
        "; given (hexadecimal, 0 to 1e); a headset not listed shows a warning instead.\n"
        "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRX 16xx Software\\EncValueMap]\n";
    // The loop writes 256 lines, one per product id from 0x1600 to 0x16FF.
    for (unsigned productId = kFirstProductId; productId < kFirstProductId + kProductIds; ++productId) {
        char line[64];
        // The ids are four uppercase hex digits and the level eight lowercase ones, so 15 is
        // written as dword:0000000f. Each line is under 40 characters, inside the 64-byte buffer.
        std::snprintf(line, sizeof line, "\"VID_%04X&PID_%04X\"=dword:%08x\n", kVendorId, productId,
                      kShippedEncLevel);
        text += line;
    }
    return WriteText(programFolder + "/" + kMachineRegistryFile, text);
}

}  // namespace shipped
