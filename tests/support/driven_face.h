#pragma once

#include <optional>
#include <utility>

#include "tests/support/forwarding_face.h"
#include "vcl/clock.h"

namespace testing_support {

// A real face on a clock the test moves. Everything is drawn by the face it wraps and the
// player's input comes from it; only the one wake-up is held here, and the test delivers it with
// the clock moved to its due time, so a 30-second game costs what its events and painting cost.
// Neither the presenter nor the game can tell.
class DrivenFace final : public ForwardingFace {
 public:
  using ForwardingFace::ForwardingFace;

  // Moves the clock to the armed wake-up and delivers it; false when none is armed.
  bool StepToWake() {
    if (!due_) return false;
    clock_.set(*std::exchange(due_, std::nullopt));
    Report(vcl::input::Wake{});
    return true;
  }
  // Delivers every wake-up due by `until`, calling `between` after each, and leaves the clock
  // at `until`.
  template <typename Between>
  void RunUntil(vcl::Millis until, Between between) {
    while (due_ && *due_ <= until) {
      StepToWake();
      between();
    }
    clock_.set(until);
  }
  bool ended() const { return ended_; }

  const vcl::Clock& clock() const override { return clock_; }
  void ArmWake(vcl::Millis delay) override { due_ = clock_.now() + delay; }
  void CancelWake() override { due_.reset(); }
  // The test's loop is the loop.
  void RunLoop() override {}
  void End() override {
    ended_ = true;
    ForwardingFace::End();
  }

 private:
  vcl::SimulatedClock clock_;
  std::optional<vcl::Millis> due_;
  bool ended_ = false;
};

}  // namespace testing_support
