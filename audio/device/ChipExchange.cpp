/*
 * Opens the headset's HID interface for ChipExchange::Run and sends its end-of-exchange report.
 * Switch3DProcessing is built on Run as a read-modify-write of the processing register followed by
 * the two tune registers.
 */
#include "audio/device/ChipExchange.h"

#include "audio/device/ChipRegisters.h"
#include "audio/device/DeviceDiscovery.h"

std::unique_ptr<hid::Device> ChipExchange::Open(DeviceIdentity& identity) {
    return OpenHidInterface(identity);
}

bool ChipExchange::End(hid::Device& device) {
    return chip::EndExchange(device) == 0;
}

int Switch3DProcessing(DeviceIdentity& identity, bool on) {
    return ChipExchange::Run(identity, 8, [on](hid::Device& device) {
        std::uint8_t processing = 0;
        if (chip::ReadRegister(device, chip::kProcessing, processing) != 0) {
            return 2;
        }
        // Only bit 7 changes; the other bits read are written back.
        processing = static_cast<std::uint8_t>(on ? processing | 0x80 : processing & ~0x80);
        if (chip::WriteRegister(device, chip::kProcessing, processing) != 0) {
            return 3;
        }
        if (!on) {
            return 0;
        }
        // Codes 4 and 5 belong to the first tune register, 6 and 7 to the second.
        int step = 4;
        for (std::uint16_t reg : {chip::kThreeDTune1, chip::kThreeDTune2}) {
            std::uint8_t tune = 0;
            if (chip::ReadRegister(device, reg, tune) != 0) {
                return step;
            }
            if (chip::WriteRegister(device, reg, chip::RaiseTuneNibbles(tune)) != 0) {
                return step + 1;
            }
            step += 2;
        }
        return 0;
    });
}
