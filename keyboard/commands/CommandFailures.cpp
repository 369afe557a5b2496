#include "keyboard/commands/CommandFailures.h"

#include "keyboard/commands/KeyboardCommand.h"

CommandReply NoKeyboard() {
    return Failure(kNoDevice, "no keyboard found", "plug it in or check the udev rule (see 'man queldactl')");
}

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
