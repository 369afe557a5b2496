#include "platform/core/CommandSignals.h"

#include <cstdlib>

namespace core {

CommandSignals::CommandSignals()
    : signals_([this](int signal) {
          held_ = signal;
          if (!carryingOut_) {
              std::_Exit(128 + signal);
          }
      }) {}

int CommandSignals::carryOut(const std::function<int()>& work) {
    carryingOut_ = true;
    // A signal that came just before is not lost.
    if (held_ != 0) {
        return 128 + held_;
    }
    const int code = work();
    return held_ != 0 ? 128 + held_ : code;
}

}  // namespace core
