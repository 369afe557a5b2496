#pragma once

#include <optional>
#include <string_view>

#include "platform/hid/ReportDescriptor.h"

namespace hid {

// The devices whose hidraw nodes the user at the seat may be given.
enum class SeatDevice { Keyboard, Headset };

// "keyboard" or "headset", as the udev rule names them.
std::optional<SeatDevice> seatDeviceNamed(std::string_view name);

// Whether a hidraw node of the device, with these top-level collections, may
// be opened by the user at the seat: it must carry a collection the programs
// use (the keyboard's event and command pages, the headset's vendor-defined
// register interface) and nothing that reports typing or pointing, since any
// reader of the node sees every such report, whichever window has the focus.
bool seatMayOpen(SeatDevice device, const ParsedDescriptor& descriptor);

}  // namespace hid
