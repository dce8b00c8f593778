// The soaks' judge: a steady leak fails however small it starts, a cache filled once does not.
#include "tests/support/growth.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::Leaks;
using testing_support::Measure;

// A heap that stands at 3.4 MB after each game, wobbling by a few bytes as heaps do.
std::vector<double> Heap(int games, double leakPerGame, int stepAt = -1, double step = 0) {
  std::vector<double> bytes;
  for (int game = 0; game < games; ++game) {
    const double wobble = (game * 7919 % 13) * 8.0 - 48;
    bytes.push_back(3'400'000 + wobble + leakPerGame * game +
                    (game >= stepAt && stepAt >= 0 ? step : 0));
  }
  return bytes;
}

TEST(SoakJudge, ASmallLeakEveryGameFails) {
  EXPECT_NE(Leaks("heap", Measure::Bytes, Heap(250, 64)), "");
  // One block of 640 bytes every tenth game is the same leak.
  std::vector<double> everyTenth = Heap(250, 0);
  for (int game = 0; game < 250; ++game) everyTenth[game] += 640.0 * (game / 10);
  EXPECT_NE(Leaks("heap", Measure::Bytes, everyTenth), "");
}

TEST(SoakJudge, AOneTimeStepAfterTheWarmUpPasses) {
  for (int stepAt : {60, 125, 180, 249}) {
    EXPECT_EQ(Leaks("heap", Measure::Bytes, Heap(250, 0, stepAt, 8192)), "")
        << "step at game " << stepAt;
  }
}

TEST(SoakJudge, CachesFilledDuringTheWarmUpPass) {
  std::vector<double> heap = Heap(250, 0);
  for (int game = 0; game < 40; ++game) heap[game] -= 32768.0 * (40 - game) / 40;
  EXPECT_EQ(Leaks("heap", Measure::Bytes, heap), "");
}

TEST(SoakJudge, ObjectsLeakedOnePerGameFail) {
  std::vector<double> objects(250, 40);
  EXPECT_EQ(Leaks("GDI objects", Measure::Objects, objects), "");
  for (int game = 0; game < 250; ++game) objects[game] += game;
  EXPECT_NE(Leaks("GDI objects", Measure::Objects, objects), "");
}

}  // namespace
