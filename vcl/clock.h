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

// Time that moves only when told to, so a 30-second game can run in microseconds.
class SimulatedClock final : public Clock {
 public:
  Millis now() const override { return now_; }
  void set(Millis t) { now_ = t; }

 private:
  Millis now_{0};
};

}  // namespace vcl
