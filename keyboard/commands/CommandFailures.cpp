/*
 * Builds the failure replies the keyboard commands share, each pairing an exit code with what went
 * wrong and what the user can do about it. NoKeyboard first checks whether a keyboard with the
 * expected vendor and product ids is present but its hidraw node will not open for this user. It
 * reports that case separately from an absent keyboard, but both exit with the no-device code.
 */
#include "keyboard/commands/CommandFailures.h"

#include <unistd.h>

#include <cerrno>
#include <optional>

#include "keyboard/commands/KeyboardCommand.h"
#include "keyboard/link/KeyboardLink.h"
#include "platform/hid/Bus.h"
#include "platform/hid/InterfacePath.h"

namespace {

// A node of the keyboard's that the kernel has but this user may not open:
// without the udev rule, or away from the seat, the node stays root's.
std::optional<std::string> RefusedKeyboardNode() {
    // Only interfaces carrying the keyboard's own vendor and product ids are looked at, and the
    // first one whose node refuses this user is returned.
    for (const hid::DeviceInterface& interface : hid::enumerate()) {
        if (interface.vendorId != KeyboardLink::kVendorId ||
            interface.productId != KeyboardLink::kProductId) {
            continue;
        }
        const auto path = hid::InterfacePath::parse(interface.path);
        if (!path || !path->node.starts_with("hidraw")) {
            continue;  // an emulated keyboard has no node
        }
        const std::string node = "/dev/" + path->node;
        // Only EACCES counts. A node that is missing or fails for another reason is passed over,
        // so the caller falls back to the plain no-keyboard reply.
        if (::access(node.c_str(), R_OK | W_OK) != 0 && errno == EACCES) {
            return node;
        }
    }
    return std::nullopt;
}

}  // namespace

CommandReply NoKeyboard() {
    // The exit code is the same either way; only the message and the advice differ.
    if (const auto node = RefusedKeyboardNode()) {
        return Failure(
            kNoDevice,
            "the keyboard is plugged in, but " + *node + " is not open to this user (permission denied)",
            "install the package's udev rule (70-quelda.rules), then unplug the keyboard and plug it "
            "back in; the rule gives it to the user at the seat, so run from the desktop session "
            "(see 'man queldactl')");
    }
    return Failure(kNoDevice, "no keyboard found", "plug it in or check the udev rule (see 'man queldactl')");
}

// The caller's words fill the middle of the message, as in "the keyboard refused " followed by
// what.
CommandReply Refused(const std::string& what) {
    return Failure(kDeviceRefused, "the keyboard refused " + what,
                   "unplug it and plug it back in, then try again");
}

CommandReply Unsaved(const std::string& what) {
    return Failure(kCommandFailed, "the keyboard took the change, but " + what + " could not be written",
                   "free some space or check the rights of the configurator's config folder, then try again");
}

CommandReply RecordingMacro() {
    return Failure(kCommandFailed, "the configurator is recording a macro",
                   "end the recording in its window and try again");
}

CommandReply NotAMacroKeyFile(const std::string& path) {
    return Failure(kBadArgument, path + " is not a macro key file",
                   "give a .mkf file the configurator or 'queldactl macro export' wrote");
}
