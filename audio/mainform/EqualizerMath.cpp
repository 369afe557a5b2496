/*
 * Converts between slider knob positions and the headset's equalizer gain codes, and reads gains
 * and flags from EEPROM images. A knob position maps to a scale value b from 1536 at the travel's
 * top down to 512 at its bottom; values above kFlatGain are stretched to 3*b - 2049, and the
 * inverse (gain - 1023) / 3 + kFlatGain undoes it.
 */
#include "audio/mainform/EqualizerMath.h"

#include <algorithm>
#include <cstdio>

#include "audio/device/EqualizerImage.h"

namespace eqmath {

namespace {

constexpr int kScale = 1024;   // a travel spans 1024 steps of the slider scale
constexpr int kMiddle = 1536;  // the scale at the travel's top

int length(const SliderTravel& travel) {
    return std::max(travel.m_iLength, 0);
}

}  // namespace

int ClampTop(int top, const SliderTravel& travel) {
    return std::clamp(top, travel.m_iTop, travel.m_iTop + length(travel));
}

std::uint16_t GainAt(int top, const SliderTravel& travel) {
    // A travel of no length always reads flat.
    if (length(travel) == 0) {
        return kFlatGain;
    }
    // Travel top 100, length 200, knob at 150: v = 50 * 1024 / 200 = 256, so b = 1280.
    const int v = (ClampTop(top, travel) - travel.m_iTop) * kScale / length(travel);
    const int b = kMiddle - v;
    return static_cast<std::uint16_t>(b > kFlatGain ? 3 * b - 2049 : b);
}

int TopFor(std::uint16_t gain, const SliderTravel& travel) {
    const int d = gain <= kFlatGain ? gain : (gain - 1023) / 3 + kFlatGain;
    // Value 1280 on the same travel gives 300 - 768 * 200 / 1024 = 150, back to the knob at 150.
    const int top = travel.m_iTop + length(travel) - (d - 512) * length(travel) / kScale;
    return ClampTop(top, travel);
}

int StepsFromFlat(std::uint16_t gain) {
    const int d = gain <= kFlatGain ? gain : (gain - 1023) / 3 + kFlatGain;
    return std::clamp(d - kFlatGain, -kStepsFromFlat, kStepsFromFlat);
}

std::uint16_t GainAtSteps(int steps) {
    const int b = kFlatGain + std::clamp(steps, -kStepsFromFlat, kStepsFromFlat);
    return static_cast<std::uint16_t>(b > kFlatGain ? 3 * b - 2049 : b);
}

std::string GainLabel(std::uint16_t gain) {
    char text[8];
    std::snprintf(text, sizeof text, "%x", gain);
    return text;
}

bool IsFlat(const EqualizerRecord& record) {
    return std::all_of(record.m_wEQValue.begin(), record.m_wEQValue.end(),
                       [](std::uint16_t gain) { return gain == kFlatGain; });
}

std::uint16_t GainFromEeprom(std::uint16_t stored) {
    // The stored value is averaged with kFlatGain in int arithmetic, so the sum cannot wrap at 16
    // bits; odd sums round down.
    return static_cast<std::uint16_t>((stored + kFlatGain) / 2);
}

std::size_t EepromFlagOffset(std::uint8_t bankSelector) {
    // Each bank's image takes kEepromImageBytes bytes, and the flag sits at kEepromFlagByte within
    // its bank's image.
    return kEepromImageBytes * EqualizerBankOf(bankSelector) + kEepromFlagByte;
}

// Only the gain bytes were read: the rest of the image stays zero, so the
// unpacking never looks past what came from the headset.
std::array<std::uint16_t, kEqBands> UnpackGains(const std::array<std::uint8_t, 8>& bytes) {
    std::array<std::uint8_t, EqualizerImage::kSize> image{};
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return EqualizerImage::Unpack(image, 0)->m_wGain;
}

}  // namespace eqmath
