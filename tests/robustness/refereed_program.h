#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/robustness/snapshot.h"
#include "tests/support/sim_platform.h"
#include "vcl/vcl.h"

namespace robustness {

// A rule of the game that the program broke; never an std::exception, so that no handler's
// error handling can swallow it.
struct RuleBroken {
  std::string what;
};

// The whole program in simulated time, with a referee: every action of the player and every
// pass of due ticks is handled as the real loop would, then checked against the game's rules.
class RefereedProgram {
 public:
  // The game's draws come from `drawSeed`, so that a run can be replayed.
  explicit RefereedProgram(std::uint32_t drawSeed);
  ~RefereedProgram();
  RefereedProgram(const RefereedProgram&) = delete;
  RefereedProgram& operator=(const RefereedProgram&) = delete;

  const vcl::TApplication& app() const { return sim_.app; }
  vcl::Millis now() const { return sim_.platform->clock_.now(); }
  bool ended() const { return sim_.app.Terminated(); }
  // Games played to time-up, on either level.
  int games() const { return games_; }
  int hardGames() const { return hardGames_; }

  void Advance(vcl::Millis span);
  void Press(vcl::TButton& button);
  void MouseDown(vcl::TForm& form, int x, int y);
  void MouseUp(vcl::TForm& form, int x, int y);
  void Type(vcl::TEdit& edit, const std::string& text);
  void Close(vcl::TForm& form);

 private:
  // A play window and what the referee knows of its current game.
  struct Level {
    vcl::TForm* window;
    vcl::TButton* start;
    vcl::TTimer* countdown;
    vcl::TTimer* retry;
    std::vector<vcl::TTimer*> gameTimers;
    vcl::TSpinEdit* seconds;
    vcl::TSpinEdit* score;
    vcl::TSpinEdit* retryCount;
    vcl::TEdit* scoreBox;
    vcl::TEdit* timeBox;
    int starts = 0;
    std::optional<vcl::Millis> lastStart{};
    // When the countdown last started from stopped: a restart keeps its phase.
    vcl::Millis phase{0};
    std::optional<vcl::Millis> retryArmed{};
  };
  struct LevelBefore {
    bool playing;
    int score;
    int starts;
    std::optional<vcl::Millis> lastStart;
    std::optional<vcl::Millis> retryArmed;
  };
  // What a button does to the windows, from the navigation table.
  struct Move {
    std::vector<vcl::TForm*> show{};
    std::vector<vcl::TForm*> hide{};
    bool ends = false;
    Level* starts = nullptr;
    Level* arms = nullptr;
  };
  struct Read {
    const vcl::TEdit* box;
    std::string text;
  };
  struct Click {
    vcl::TImage* picture;
    bool visible;
  };
  struct Press_ {
    vcl::TForm* form;
    int x, y;
    const vcl::TImage* picture;  // an enabled picture, topmost under the press
  };

  void Tick(vcl::Millis due);
  void Begin();
  void CheckAfterEveryEvent();
  void CheckTimeUp(Level& level, const LevelBefore& before, std::vector<vcl::TForm*>& shown);
  void CheckStart(const Level& level) const;
  // Countdown ticks since the level's last Start.
  int TicksSinceStart(const Level& level) const;
  void CheckRetryArmed(const Level& level) const;
  void CheckClick(const Click& click);
  // Nothing differs from before_ but what is allowed; error boxes are checked on their own.
  void CheckOnly(const std::vector<std::string>& allowed);
  // One list for each way the two levels' Starts may have run since the tick began: the
  // referee asks at every tick, and the names never change.
  const std::vector<std::string>& ATickMayChange();
  std::vector<std::string> ATickMayChange(bool normalStarted, bool hardStarted) const;
  std::string Name(const vcl::TComponent& component, const char* field) const;
  Level& LevelOf(const vcl::TForm& form);
  [[noreturn]] void Broken(const std::string& what) const;

  std::unique_ptr<vcl::ScopedRandomSource> draws_;
  testing_support::SimulatedApplication sim_;
  vcl::TApplication& app_ = sim_.app;
  testing_support::SimPlatform* platform_ = sim_.platform;
  Level normal_{};
  Level hard_{};
  std::unique_ptr<SnapshotTaker> snapshots_;
  Snapshot before_, after_;
  std::map<const vcl::TButton*, Move> moves_;
  std::vector<Read> reads_;
  std::vector<Click> clicks_;
  std::size_t boxesBefore_ = 0;
  LevelBefore normalBefore_{}, hardBefore_{};
  std::optional<Press_> press_;
  int games_ = 0;
  int hardGames_ = 0;
  std::array<std::vector<std::string>, 4> tickMayChange_;
};

}  // namespace robustness
