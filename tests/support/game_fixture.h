#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>

#include "app/start.h"
#include "hard/clear.h"
#include "hard/kaeru.h"
#include "hard/kekka.h"
#include "normal/control.h"
#include "normal/display.h"
#include "normal/tool.h"
#include "tests/support/sim_platform.h"
#include "vcl/vcl.h"

namespace testing_support {

// Draws come from the test: a fixed answer, or a script that falls back to it when used up.
class ScriptedRandom final : public vcl::RandomSource {
 public:
  void seed(std::uint32_t) override { ++seeds; }
  int next(int range) override {
    ++draws;
    EXPECT_EQ(range, 2) << "every draw in the game is a coin toss";
    if (!script.empty()) {
      const int value = script.front();
      script.pop_front();
      return value % range;
    }
    return fallback % range;
  }

  std::deque<int> script;
  int fallback = 0;  // 0 shows every picture drawn for
  int draws = 0;
  int seeds = 0;
};

// The whole program in simulated time, from the moment its loop has shown the main window.
class GameTest : public ::testing::Test, protected SimulatedApplication {
 protected:
  GameTest() {
    auto random = std::make_unique<ScriptedRandom>();
    random_ = random.get();
    scopedRandom_ = std::make_unique<vcl::ScopedRandomSource>(std::move(random));
    StartGame(app);
    app.MainForm()->Show();  // as the program's loop shows it
  }

  vcl::Millis Now() const { return platform->clock_.now(); }
  void AdvanceBy(vcl::Millis span) { AdvanceTo(app, *platform, Now() + span); }
  void AdvanceBy(int ms) { AdvanceBy(vcl::Millis{ms}); }

  void Press(vcl::TButton& button) { app.PressButton(button); }
  // A press and release at the picture's centre, as a player's click.
  void Click(vcl::TImage& picture) {
    const auto& b = picture.bounds();
    app.MouseDown(picture.owner(), b.left + b.width / 2, b.top + b.height / 2);
    app.MouseUp(picture.owner(), b.left + b.width / 2, b.top + b.height / 2);
  }
  void ClickTimes(vcl::TImage& picture, int times) {
    for (int i = 0; i < times; ++i) Click(picture);
  }
  void Type(vcl::TEdit& edit, const std::string& text) { app.TypeText(edit, text); }

  const std::vector<SimPlatform::ErrorBox>& ErrorBoxes() const { return platform->errorBoxes; }

  ScriptedRandom* random_ = nullptr;

 private:
  std::unique_ptr<vcl::ScopedRandomSource> scopedRandom_;
};

// The score at time-up, and what the player typed over the score box after the last hit or
// pop-up (nothing when null).
struct Ending {
  int points;
  const char* typed;
};
inline void PrintTo(const Ending& e, std::ostream* out) {
  *out << e.points << " points";
  if (e.typed != nullptr) *out << ", box \"" << e.typed << "\"";
}

}  // namespace testing_support
