// Judges a soak's readings for the tests that do not run in C++, with the same rule as the rest.
// Each line of the input is one reading, its fields split by tabs:
//   bytes|objects <TAB> what is read <TAB> the reading after each game, split by spaces
// Prints the growth of each; exits 1 when any of them grows.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/growth.h"

int main() {
  using testing_support::Measure;
  bool flat = true;
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream fields(line);
    std::string measure, what, readings;
    std::getline(fields, measure, '\t');
    std::getline(fields, what, '\t');
    std::getline(fields, readings);
    std::vector<double> afterGame;
    std::istringstream values(readings);
    for (double value; values >> value;) afterGame.push_back(value);
    if (measure != "bytes" && measure != "objects") {
      std::cerr << "soak_verdict: '" << measure << "' is neither bytes nor objects\n";
      return 2;
    }
    const Measure kind = measure == "bytes" ? Measure::Bytes : Measure::Objects;
    const std::string leak = testing_support::Leaks(what, kind, afterGame);
    std::cout << what << ": "
              << testing_support::GrowthPerGame(testing_support::AfterWarmUp(afterGame))
              << " a game over " << afterGame.size() << " games" << (leak.empty() ? "" : " — LEAK")
              << "\n";
    if (!leak.empty()) {
      std::cerr << leak << "\n";
      flat = false;
    }
  }
  return flat ? 0 : 1;
}
