/*
 * Compares the configurator's model with the emulated firmware, profile by profile for the three
 * on-board profiles, and names each part that differs.
 */
#include "keyboard/app/HeldProfiles.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "keyboard/link/LinkModel.h"

namespace {

constexpr int kOnBoard = 3;
constexpr int kSlots = 6;

std::uint8_t nibble(const std::string& text) {
    // An empty setting counts as 0, and only the low four bits are kept, so "18" (0x12) becomes 2.
    return static_cast<std::uint8_t>(std::stoi(text.empty() ? "0" : text) & 0x0F);
}

// The lighting bytes the window's data stands for, laid out as the keyboard keeps them.
std::array<std::uint8_t, 4> shownLighting(const LinkModel& model, int profile) {
    auto value = [&](int position) { return nibble(model.Setting(profile, position)); };
    // Each byte packs two settings, high nibble first: positions 2 and 1 form the first byte, then
    // 3 and 4, 5 and 6, 7 and 8; settings 5 at position 2 and 3 at position 1 give 0x53.
    return {static_cast<std::uint8_t>(value(2) << 4 | value(1)),
            static_cast<std::uint8_t>(value(3) << 4 | value(4)),
            static_cast<std::uint8_t>(value(5) << 4 | value(6)),
            static_cast<std::uint8_t>(value(7) << 4 | value(8))};
}

}  // namespace

std::string HeldDifferences(const LinkModel& model, const sim::KeyboardFirmware& firmware) {
    std::ostringstream out;
    for (int p = 0; p < kOnBoard; ++p) {
        const sim::FirmwareProfile& held = firmware.profiles[static_cast<std::size_t>(p)];
        if (shownLighting(model, p) != held.lighting) {
            out << "profile " << p << " lighting; ";
        }
        if (model.KeyMap(p) != held.keyMap) {
            out << "profile " << p << " key map; ";
        }
        for (int slot = 0; slot < kSlots; ++slot) {
            const auto function = model.GKeyFunction(p, slot);
            // G-key functions lie three bytes per slot in held.gKeys, so slot 2 is compared from
            // byte 6.
            if (!std::equal(function.begin(), function.end(), held.gKeys.begin() + 3 * slot)) {
                out << "profile " << p << " G" << slot + 1 << "; ";
            }
        }
    }
    return out.str();
}
