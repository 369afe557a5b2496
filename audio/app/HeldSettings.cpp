/*
 * Compares what the emulated headset chip holds with what the panel's form shows, in three checks:
 * equalizer, surround and lighting. Each check appends "what; " notes to one shared stream, and
 * HeldDifferences runs them in that order and returns the text, which is empty when nothing
 * differs. The equalizer and lighting checks stop early when the panel shows the feature off or
 * the page unused, so later fields are compared only when they would reach the chip.
 */
#include "audio/app/HeldSettings.h"

#include <sstream>

#include "audio/mainform/TAudioMainForm.h"

namespace {

// A band's gain as registers 288 + 2n (low byte) and 289 + 2n (high nibble) keep it.
std::uint16_t RegisterGain(const sim::HeadsetChip& chip, std::size_t band) {
    // Band 2 reads registers 292 and 293. With 0x34 and 0xA5 there, the gain is 0x34 | (0x05 << 8)
    // = 0x534, since only the low nibble of the high register counts, giving 0..0xFFF.
    const std::size_t low = 288 + 2 * band;
    return static_cast<std::uint16_t>(chip.registers[low] | (chip.registers[low + 1] & 0x0F) << 8);
}

// Colours are kept as 0x00BBGGRR.
sim::Rgb ChipColour(int colour) {
    // The low byte becomes the first component and the top byte is dropped: 0x00112233 gives 0x33,
    // 0x22, 0x11 in that order.
    return {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
            static_cast<std::uint8_t>(colour >> 16)};
}

void CompareEqualizer(TAudioMainForm& form, const sim::HeadsetChip& chip, std::ostream& out) {
    const AudioState& state = form.State();
    // A flat equalizer is held off whatever "EQ-EN" shows.
    const bool on = state.m_iEQEN != 0 && !form.Equalizer().Flat();
    if (chip.equalizerOn != on) {
        out << "equalizer " << (on ? "on" : "off") << " shown; ";
    }
    // Band gains are compared only while the equalizer counts as on, because an off equalizer's
    // gains do not reach the chip.
    if (!on) {
        return;
    }
    for (std::size_t band = 0; band < kEqBands; ++band) {
        if (RegisterGain(chip, band) != state.m_eqRecord.m_wEQValue[band]) {
            out << "equalizer band " << band << " gain; ";
        }
    }
}

void CompareSurround(TAudioMainForm& form, const sim::HeadsetChip& chip, std::ostream& out) {
    const bool on = form.State().m_i7ch1EN != 0;
    if (chip.surroundOn != on) {
        out << "surround " << (on ? "on" : "off") << " shown; ";
    }
    if (chip.surroundBlock != form.Surround().CurrentBlock()) {
        out << "surround block; ";
    }
    if (chip.surroundScalar != form.Configuration().m_mainWindow.m_fV7ch1Scalar) {
        out << "surround scalar; ";
    }
}

void CompareLighting(const AudioState& state, const sim::LightingState& light, std::ostream& out) {
    if (state.m_iLEDPageMode != 1) {
        return;  // the page is not in use: nothing of it reaches the chip
    }
    struct Shown {
        int mode;
        int speed;
    };
    Shown shown{0, 0};
    // The flags are tried in this order, so Off wins over single colour, and single colour wins
    // over any effect mode. A speed of -1 marks "no speed to compare".
    if (state.m_iLEDOff == 1) {
        shown = {1, -1};
    } else if (state.m_iLEDSingleColor == 1) {
        shown = {2, 0};
    } else if (state.m_iLEDEffectMode == 1) {
        shown = {4, state.m_iLEDBreatheSpeed};
    } else if (state.m_iLEDEffectMode == 2) {
        shown = {5, state.m_iLEDRainbowSpeed};
    } else if (state.m_iLEDEffectMode == 3) {
        shown = {6, state.m_iLEDMultiBreatheSpeed};
    } else {
        return;  // no choice shown
    }
    // When the modes differ, the speed and colours belong to different modes and are not compared,
    // so only one note is written.
    if (light.mode != shown.mode) {
        out << "lighting mode " << shown.mode << " shown, " << int(light.mode) << " held; ";
        return;
    }
    if (shown.speed >= 0 && light.speed != shown.speed) {
        out << "lighting speed; ";
    }
    // modeColour is indexed by the mode number itself, so mode 2 reads slot 2 and mode 4 reads
    // slot 4.
    if (shown.mode == 2 && light.modeColour[2] != ChipColour(state.m_iLEDSingleColorRGB)) {
        out << "lighting single colour; ";
    }
    if (shown.mode == 4 && light.modeColour[4] != ChipColour(state.m_iLEDBreatheColorRGB)) {
        out << "lighting breathe colour; ";
    }
    if (shown.mode == 6) {
        // The chip palette starts at slot 1, while the state's array starts at 0: slot 1 is
        // checked against m_iLEDColorRGB[0].
        for (std::size_t index = 1; index <= kLedPaletteColors; ++index) {
            if (light.palette[index] != ChipColour(state.m_iLEDColorRGB[index - 1])) {
                out << "lighting palette colour " << index << "; ";
            }
        }
    }
}

}  // namespace

std::string HeldDifferences(TAudioMainForm& form, const sim::HeadsetChip& chip) {
    std::ostringstream out;
    CompareEqualizer(form, chip, out);
    CompareSurround(form, chip, out);
    CompareLighting(form.State(), chip.master, out);
    return out.str();
}
