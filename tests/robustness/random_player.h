#pragma once

#include <cstdint>

namespace robustness {

struct Outcome {
  int games = 0;      // played to time-up, on either level
  int hardGames = 0;  // of those, on the hard level
  int actions = 0;    // the player's, ticks not counted
  bool ended = false;
};

// Plays one run of the program, from start-up until it ends or has had enough: buttons, clicks
// anywhere with press and release apart, typing of any text, closing of windows, at random
// moments. The same seed plays the same run. A broken rule is thrown as RuleBroken, with the
// seed and the player's last actions in its text.
Outcome PlayRandomly(std::uint32_t seed);

}  // namespace robustness
