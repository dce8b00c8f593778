#pragma once

#include <chrono>

#include "vcl/clock.h"

namespace vcl::qt {

// The real clock: monotonic, so a change of the wall clock cannot stretch or cut a game.
class SteadyClock final : public Clock {
 public:
  Millis now() const override {
    return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - epoch_);
  }

 private:
  std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
};

}  // namespace vcl::qt
