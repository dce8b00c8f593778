#pragma once

#include <emscripten/emscripten.h>

#include <cmath>

#include "vcl/clock.h"

namespace vcl::web {

// The page's monotonic clock, performance.now(): a change of the wall clock cannot stretch or
// cut a game.
class PerformanceClock final : public Clock {
 public:
  Millis now() const override {
    return Millis{static_cast<Millis::rep>(std::floor(emscripten_get_now()))};
  }
};

}  // namespace vcl::web
