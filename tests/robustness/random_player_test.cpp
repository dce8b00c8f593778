#include "tests/robustness/random_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/robustness/refereed_program.h"

namespace {

using robustness::Outcome;
using robustness::PlayRandomly;
using robustness::RuleBroken;

int GamesWanted() {
  const char* games = std::getenv("MOKOPON_RANDOM_GAMES");
  return games != nullptr ? std::stoi(games) : 3000;
}

// One of MOKOPON_RANDOM_SHARDS runs side by side, each taking every n-th seed: "2/3" is the
// second of three.
struct Shard {
  int index = 1;
  int of = 1;
};
Shard ThisShard() {
  Shard shard;
  if (const char* set = std::getenv("MOKOPON_RANDOM_SHARD")) {
    std::sscanf(set, "%d/%d", &shard.index, &shard.of);
  }
  return shard;
}

// Runs with seeds 1, 2, ... until enough games have been played to time-up. Set
// MOKOPON_RANDOM_GAMES for more, or MOKOPON_RANDOM_SEED to replay the one run that failed.
TEST(RandomPlayer, NoRunBreaksARule) {
  const Shard shard = ThisShard();
  int firstSeed = shard.index;
  int wanted = GamesWanted() / shard.of;
  if (const char* seed = std::getenv("MOKOPON_RANDOM_SEED")) {
    firstSeed = std::stoi(seed);
    wanted = 0;
  }
  const auto began = std::chrono::steady_clock::now();
  int runs = 0, games = 0, hardGames = 0, ended = 0;
  for (int seed = firstSeed; runs == 0 || games < wanted; seed += shard.of) {
    try {
      const Outcome outcome = PlayRandomly(static_cast<std::uint32_t>(seed));
      ++runs;
      games += outcome.games;
      hardGames += outcome.hardGames;
      ended += outcome.ended ? 1 : 0;
    } catch (const RuleBroken& broken) {
      FAIL() << broken.what;
    }
  }
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("%d runs, %d games (%d on the hard level), %d runs ended by the player, %.1f s\n",
              runs, games, hardGames, ended, seconds);
  if (wanted > 0) {
    // A player that never gets past the first window tests little.
    EXPECT_GT(hardGames, wanted / 50) << "too few runs reach the hard level";
  }
}

}  // namespace
