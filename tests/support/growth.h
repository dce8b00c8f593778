#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace testing_support {

// What a soak measures after every game, and how much of it a game may leave behind. A leak of
// one small block or one object a game stands well above these; a cache that fills once does not.
enum class Measure { Bytes, Objects };
inline double AllowedGrowthPerGame(Measure measure) {
  return measure == Measure::Bytes ? 16 : 0.25;
}

// How much a reading grows per game, from every game given rather than from two of them: the
// median, over all pairs of games a quarter of the run apart, of the growth per game between
// them. A leak moves every pair alike; a one-time step, such as a cache filled late, moves only
// the pairs that straddle it, which are never more than a third.
inline double GrowthPerGame(const std::vector<double>& afterGame) {
  const size_t lag = std::max<size_t>(1, afterGame.size() / 4);
  if (afterGame.size() <= lag) return 0;
  std::vector<double> slopes;
  for (size_t i = 0; i + lag < afterGame.size(); ++i) {
    slopes.push_back((afterGame[i + lag] - afterGame[i]) / static_cast<double>(lag));
  }
  const auto middle = slopes.begin() + static_cast<std::ptrdiff_t>(slopes.size() / 2);
  std::nth_element(slopes.begin(), middle, slopes.end());
  return *middle;
}

// The readings of a run after its warm-up: the first fifth of the games fill the caches that a
// program fills once.
inline std::vector<double> AfterWarmUp(const std::vector<double>& afterGame) {
  return {afterGame.begin() + static_cast<std::ptrdiff_t>(afterGame.size() / 5), afterGame.end()};
}

// Empty when the readings stay flat; otherwise what a failure says.
inline std::string Leaks(const std::string& what, Measure measure,
                         const std::vector<double>& afterGame) {
  const double growth = GrowthPerGame(AfterWarmUp(afterGame));
  const double allowed = AllowedGrowthPerGame(measure);
  if (growth <= allowed) return {};
  std::string readings = "; after each game:";
  for (double reading : afterGame) {
    readings += ' ';
    readings += std::to_string(static_cast<long long>(reading));
  }
  char line[200];
  std::snprintf(line, sizeof line,
                "%s grow by %.2f a game over %zu games after the warm-up (at most %.2f)",
                what.c_str(), growth, afterGame.size() - afterGame.size() / 5, allowed);
  return std::string(line).append(readings);
}

}  // namespace testing_support
