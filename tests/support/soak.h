#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/start.h"
#include "tests/support/driven_face.h"
#include "tests/support/growth.h"
#include "tests/support/soak_player.h"
#include "vcl/presenter.h"
#include "vcl/vcl.h"

namespace testing_support {

// One thing a soak reads after every game, and what it read, level by level.
struct SoakReading {
  const char* what;
  Measure measure;
  std::function<double()> read;
  std::vector<double> normal = {};
  std::vector<double> hard = {};
};

// Games of each level: MOKOPON_SOAK_GAMES, or 250.
inline int SoakGamesPerLevel() {
  const char* set = std::getenv("MOKOPON_SOAK_GAMES");
  return set != nullptr ? std::stoi(set) : 250;
}

// Plays the game on the real face on a clock the test moves, through the player's hands on it,
// takes every reading after each game, and fails where any of them grows from game to game.
inline void Soak(std::unique_ptr<vcl::Face> real, Hands& hands, std::vector<SoakReading>& readings,
                 int wakesPerIdle) {
  const int gamesPerLevel = SoakGamesPerLevel();
  vcl::TApplication app;
  auto driven = std::make_unique<DrivenFace>(std::move(real));
  DrivenFace& face = *driven;
  StartGameOn(app, std::move(driven));
  app.Run();  // builds and shows the windows; the loop is this test's

  for (SoakReading& r : readings) {
    r.normal.reserve(gamesPerLevel);  // grown while playing, they would count as the program's
    r.hard.reserve(gamesPerLevel);
  }
  SoakPlayer player(hands, gamesPerLevel, gamesPerLevel);
  player.Play(
      [&] {
        for (SoakReading& r : readings) {
          (player.normalPlayed < gamesPerLevel ? r.normal : r.hard).push_back(r.read());
        }
      },
      [&] { return face.StepToWake(); }, wakesPerIdle);

  ASSERT_EQ(player.played, 2 * gamesPerLevel) << "the player got stuck";
  EXPECT_TRUE(face.ended()) << "終了 on the clear window ends the program";
  EXPECT_GE(player.errorBoxes, player.played) << "each game's typing shows an error box";
  for (const SoakReading& r : readings) {
    for (const auto& [level, afterGame] :
         {std::pair{"normal", r.normal}, std::pair{"hard", r.hard}}) {
      std::printf("%s after each %s game: first %.0f, last %.0f, growth %.2f a game\n", r.what,
                  level, afterGame.front(), afterGame.back(),
                  GrowthPerGame(AfterWarmUp(afterGame)));
      EXPECT_EQ(Leaks(std::string(r.what) + " over the " + level + " level's games", r.measure,
                      afterGame),
                "");
    }
  }
}

}  // namespace testing_support
