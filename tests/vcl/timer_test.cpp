#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/sim_platform.h"
#include "vcl/sysutils.h"
#include "vcl/vcl.h"

namespace {

using testing_support::PlainForm;
using testing_support::SimulatedApplication;
using vcl::Millis;

class TimerTest : public ::testing::Test, protected SimulatedApplication {
 protected:
  TimerTest() { app.CreateForm(form_); }

  // A timer that writes its name into the log at every tick.
  vcl::TTimer& AddTimer(const std::string& name, int intervalMs) {
    auto& timer = form_->Add<vcl::TTimer>(name, app.scheduler(), Millis{intervalMs});
    timer.OnTimer = [this, name](vcl::TObject*) { log_.push_back(name + "@" + Now()); };
    return timer;
  }
  std::string Now() const { return std::to_string(platform->clock_.now().count()); }
  void AdvanceTo(int ms) { testing_support::AdvanceTo(app, *platform, Millis{ms}); }

  PlainForm* form_ = nullptr;
  std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

// The first tick comes one full interval after the start: just before, nothing.
TEST_F(TimerTest, FirstTickOneIntervalAfterStart) {
  auto& timer = AddTimer("T", 1000);
  AdvanceTo(250);
  timer.start();
  AdvanceTo(1249);
  EXPECT_EQ(log_, Log{});
  AdvanceTo(1250);
  EXPECT_EQ(log_, Log{"T@1250"});
  AdvanceTo(3250);
  EXPECT_EQ(log_, (Log{"T@1250", "T@2250", "T@3250"}));
}

// Timers are designed stopped and never tick until started.
TEST_F(TimerTest, DesignedStopped) {
  auto& timer = AddTimer("T", 100);
  AdvanceTo(10000);
  EXPECT_FALSE(timer.enabled());
  EXPECT_EQ(log_, Log{});
  EXPECT_FALSE(app.scheduler().nextDue().has_value());
}

// Starting a running timer keeps its phase; stopping and starting begins a new one.
TEST_F(TimerTest, StartWhileRunningKeepsPhase) {
  auto& timer = AddTimer("T", 1000);
  timer.start();
  AdvanceTo(600);
  timer.start();
  AdvanceTo(1000);
  EXPECT_EQ(log_, Log{"T@1000"});
  AdvanceTo(1500);
  timer.stop();
  timer.stop();
  timer.start();
  AdvanceTo(2499);
  EXPECT_EQ(log_, Log{"T@1000"});
  AdvanceTo(2500);
  EXPECT_EQ(log_, (Log{"T@1000", "T@2500"}));
}

// Ticks missed while a handler kept the thread busy merge into one, and the phase is kept.
TEST_F(TimerTest, MissedTicksMergeAndKeepPhase) {
  auto& busy = AddTimer("B", 5000);
  busy.OnTimer = [this](vcl::TObject*) { platform->clock_.set(Millis{10500}); };
  auto& timer = AddTimer("T", 1000);
  timer.start();
  AdvanceTo(3000);
  busy.start();  // due at 8000 and busy until 10500, over the ticks due at 8000 to 10000
  AdvanceTo(10500);
  EXPECT_EQ(log_,
            (Log{"T@1000", "T@2000", "T@3000", "T@4000", "T@5000", "T@6000", "T@7000", "T@10500"}));
  AdvanceTo(10999);
  EXPECT_EQ(log_.size(), 8u);
  AdvanceTo(11000);
  EXPECT_EQ(log_.back(), "T@11000");
}

// A handler busy past its own next tick gives the loop back before that tick runs, so a slow
// timer can never keep input waiting.
TEST_F(TimerTest, AtMostOneTickPerTimerPerPass) {
  auto& timer = AddTimer("T", 1000);
  int ticks = 0;
  timer.OnTimer = [&](vcl::TObject*) {
    log_.push_back("T@" + Now());
    if (++ticks < 5) platform->clock_.set(platform->clock_.now() + Millis{1500});
  };
  timer.start();
  platform->clock_.set(Millis{1000});
  app.RunDueTimers();
  EXPECT_EQ(log_, Log{"T@1000"});
  app.RunDueTimers();
  EXPECT_EQ(log_, (Log{"T@1000", "T@2500"})) << "the merged tick, in the next pass";
}

// Ticks due at one instant run most recently started first, and a tick stopped by an earlier
// one in the same instant does not run.
TEST_F(TimerTest, OrderOfTicksDueTogether) {
  auto& countdown = AddTimer("countdown", 1000);
  auto& display = AddTimer("display", 1000);
  auto& fast = AddTimer("fast", 500);
  countdown.start();
  display.start();
  fast.start();
  AdvanceTo(1000);
  EXPECT_EQ(log_, (Log{"fast@500", "fast@1000", "display@1000", "countdown@1000"}));

  log_.clear();
  display.OnTimer = [&](vcl::TObject*) {
    log_.push_back("display stops countdown");
    countdown.stop();
  };
  AdvanceTo(2000);
  EXPECT_EQ(log_, (Log{"fast@1500", "fast@2000", "display stops countdown"}));
}

// A handler that fails shows the error box at every tick, and the timer keeps running.
TEST_F(TimerTest, FailingHandlerReportsAtEveryTick) {
  auto& timer = AddTimer("T", 1000);
  int reached = 0;
  timer.OnTimer = [&](vcl::TObject*) {
    ++reached;
    vcl::StrToInt("x");
    ++reached;
  };
  timer.start();
  AdvanceTo(3000);
  EXPECT_EQ(reached, 3);
  ASSERT_EQ(platform->errorBoxes.size(), 3u);
  EXPECT_EQ(platform->errorBoxes[2].caption, "モコポン");
  EXPECT_EQ(platform->errorBoxes[2].text, "'x' は整数ではありません.");
  EXPECT_TRUE(timer.enabled());
}

}  // namespace
