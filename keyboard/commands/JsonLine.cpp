#include "keyboard/commands/JsonLine.h"

std::string JsonLine(const core::Json& value) {
    return value.dump(-1, ' ', false, core::Json::error_handler_t::replace) + "\n";
}
