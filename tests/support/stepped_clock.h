#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "vcl/clock.h"

namespace testing_support {

// Time that a test moves from one wake-up to the next, delivering each with the clock at its due
// time, as the real loop would: a 30-second game costs what its events cost. A face arms its one
// wake-up on it; the simulated platform's wake-ups are its scheduler's due ticks.
class SteppedClock final : public vcl::Clock {
 public:
  vcl::Millis now() const override { return now_; }
  void set(vcl::Millis t) { now_ = t; }

  void Arm(vcl::Millis delay) { due_ = now_ + delay; }
  void Cancel() { due_.reset(); }

  // Moves to the armed wake-up, disarms it and calls `wake`; false when none is armed.
  template <typename Wake>
  bool StepToWake(Wake wake) {
    if (!due_) return false;
    Reach(*std::exchange(due_, std::nullopt));
    wake();
    return true;
  }
  // Delivers every armed wake-up due by `until` through `wake`, and leaves the clock at `until`.
  template <typename Wake>
  void RunUntil(vcl::Millis until, Wake wake) {
    StepThrough(
        until, [this] { return due_; },
        [&] {
          due_.reset();
          wake();
        });
  }
  // Steps to each wake-up that `next` names, while it is due by `until`, and calls `wake` there;
  // then leaves the clock at `until`.
  template <typename Next, typename Wake>
  void StepThrough(vcl::Millis until, Next next, Wake wake) {
    vcl::Millis lastDue{-1};
    int passesAtOneDue = 0;
    while (const std::optional<vcl::Millis> due = next()) {
      if (*due > until) break;
      // A wake-up that stays due after its pass would hold the loop forever: fail instead.
      passesAtOneDue = *due == lastDue ? passesAtOneDue + 1 : 0;
      lastDue = *due;
      if (passesAtOneDue == 1000) {
        ADD_FAILURE() << "a wake-up due at " << due->count() << " ms stays due after 1000 passes";
        break;
      }
      Reach(*due);
      wake();
    }
    Reach(until);
  }

 private:
  // A handler that kept the thread busy may have moved the clock past the time already.
  void Reach(vcl::Millis t) { now_ = std::max(now_, t); }

  vcl::Millis now_{0};
  std::optional<vcl::Millis> due_;
};

}  // namespace testing_support
