// quelda-hidraw-access DEVICE DESCRIPTOR-FILE
// Run by the udev rule for each hidraw node of the keyboard or the headset
// (DEVICE "keyboard" or "headset"), with the node's report descriptor from
// sysfs. Exits 0 when the node may go to the user at the seat, 1 when it stays
// root's, 2 when the arguments or the file are wrong (and the node stays root's).
// It links nothing but the descriptor parser: udev runs it at every plug.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "platform/hid/seat/SeatAccess.h"

int main(int argc, char** argv) {
    const auto device = argc == 3 ? hid::seatDeviceNamed(argv[1]) : std::nullopt;
    if (!device) {
        std::cerr << "usage: quelda-hidraw-access keyboard|headset REPORT-DESCRIPTOR-FILE\n";
        return 2;
    }
    std::ifstream file(argv[2], std::ios::binary);
    if (!file) {
        std::cerr << "quelda-hidraw-access: cannot open " << argv[2] << "\n";
        return 2;
    }
    const std::vector<std::uint8_t> descriptor{std::istreambuf_iterator<char>(file),
                                               std::istreambuf_iterator<char>()};
    return hid::seatMayOpen(*device, hid::parseReportDescriptor(descriptor)) ? 0 : 1;
}
