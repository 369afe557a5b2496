#pragma once

// The one JSON reader and writer of both programs (command lines, their
// schemas' documents, exchanged files). Members keep the order they were added
// in, so a command's JSON and text forms list things alike.
#include <nlohmann/json.hpp>

namespace core {

using Json = nlohmann::ordered_json;

}  // namespace core
