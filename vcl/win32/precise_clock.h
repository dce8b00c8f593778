#pragma once

#include <windows.h>

#include "vcl/clock.h"

namespace vcl::win32 {

// The performance counter: monotonic and finer than a microsecond, so neither a change of the
// wall clock nor the 15.6 ms system tick can stretch or cut a game.
class PreciseClock final : public Clock {
 public:
  PreciseClock() {
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&epoch_);
  }
  Millis now() const override {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return Millis{(count.QuadPart - epoch_.QuadPart) * 1000 / frequency_.QuadPart};
  }

 private:
  LARGE_INTEGER frequency_;
  LARGE_INTEGER epoch_;
};

}  // namespace vcl::win32
