#include "keyboard/commands/JsonLine.h"

#include "platform/core/JsonText.h"

// The headset's command line writes its JSON the same way, so names from
// files and the keyboard come out alike: bad bytes as U+FFFD, control
// characters escaped.
std::string JsonLine(const core::Json& value) {
    return core::jsonText(value) + "\n";
}
