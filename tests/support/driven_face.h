#pragma once

#include "tests/support/forwarding_face.h"
#include "tests/support/stepped_clock.h"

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
    return clock_.StepToWake([this] { Report(vcl::input::Wake{}); });
  }
  // Delivers every wake-up due by `until`, calling `between` after each, and leaves the clock
  // at `until`.
  template <typename Between>
  void RunUntil(vcl::Millis until, Between between) {
    clock_.RunUntil(until, [&] {
      Report(vcl::input::Wake{});
      between();
    });
  }
  bool ended() const { return ended_; }

  const vcl::Clock& clock() const override { return clock_; }
  void ArmWake(vcl::Millis delay) override { clock_.Arm(delay); }
  void CancelWake() override { clock_.Cancel(); }
  // The test's loop is the loop.
  void RunLoop() override {}
  void End() override {
    ended_ = true;
    ForwardingFace::End();
  }

 private:
  SteppedClock clock_;
  bool ended_ = false;
};

}  // namespace testing_support
