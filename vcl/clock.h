#pragma once

#include <chrono>

namespace vcl {

// Milliseconds since an arbitrary epoch of the clock; timers only compare and add them.
using Millis = std::chrono::milliseconds;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Millis now() const = 0;
};

}  // namespace vcl
