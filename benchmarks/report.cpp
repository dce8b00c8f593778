// Reads the samples every measurement printed ("key value" lines) and prints the one table of
// ./bench in Markdown: median, spread and count of each figure, against its target.
//   bench_report < samples
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

struct Figure {
  const char* key;
  const char* label;
  const char* unit;
  double scale;  // from the sample's unit to the table's
  int decimals;
  const char* target;
  std::function<bool(double)> met;  // judged on the median; none where there is no target
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

int main() {
  std::map<std::string, std::vector<double>> samples;
  std::string key;
  for (double value; std::cin >> key >> value;) samples[key].push_back(value);

  auto within = [](double centre, double tolerance) {
    return [=](double v) { return std::abs(v - centre) <= tolerance; };
  };
  auto atMost = [](double limit) { return [=](double v) { return v <= limit; }; };
  const std::vector<Figure> figures = {
      {"game_error_ms", "Game length, Start to time-up, minus 30.000 s", "ms", 1, 2, "±5 ms",
       within(0, 5)},
      {"pop350_median_ms", "350 ms pop-up tick interval, median", "ms", 1, 2, "", {}},
      {"pop350_p99_ms", "350 ms pop-up tick interval, 99th percentile", "ms", 1, 2, "350 ±5 ms",
       within(350, 5)},
      {"pop200_median_ms", "200 ms pop-up tick interval, median", "ms", 1, 2, "", {}},
      {"pop200_p99_ms", "200 ms pop-up tick interval, 99th percentile", "ms", 1, 2, "200 ±5 ms",
       within(200, 5)},
      {"startup_ms_game", "Start-up to main window painted, game", "ms", 1, 1, "", {}},
      {"startup_ms_bare",
       "Start-up to first window painted, bare Qt, six windows",
       "ms",
       1,
       1,
       "",
       {}},
      {"startup_ratio", "Start-up, game / bare (run by run)", "×", 1, 3, "≤ 1.15", atMost(1.15)},
      {"peak_kib_game", "Peak memory (max RSS) to first paint, game", "MiB", 1 / 1024.0, 1, "", {}},
      {"peak_kib_bare",
       "Peak memory (max RSS) to first paint, bare Qt",
       "MiB",
       1 / 1024.0,
       1,
       "",
       {}},
      {"peak_ratio", "Peak memory, game / bare (run by run)", "×", 1, 3, "≤ 1.15", atMost(1.15)},
      {"cpu_idle_ms", "CPU time of the game sitting idle, per 10 s", "ms", 1, 0, "about 0 (≤ 10)",
       atMost(10)},
      {"cpu_play_ms", "CPU time of the game while a game plays, per 10 s", "ms", 1, 0, "", {}},
      {"simulated_game_us",
       "Whole 30 s game with random clicks, simulated time",
       "µs",
       1,
       1,
       "",
       {}},
      {"wine_game_error_ms", "Windows build under Wine: game length, minus 30.000 s", "ms", 1, 2,
       "±5 ms", within(0, 5)},
      {"wine_startup_ms",
       "Windows build under Wine: start-up to main window painted",
       "ms",
       1,
       1,
       "",
       {}},
      {"wine_cpu_idle_ms", "Windows build under Wine: CPU time sitting idle, per 10 s", "ms", 1, 0,
       "about 0 (≤ 10)", atMost(10)},
      {"wine_exe_kib", "Windows build: size of mokopon.exe, pictures included", "MiB", 1 / 1024.0,
       2, "≤ 2 MiB", atMost(2)},
      {"fuzz_execs", "StrToInt fuzzed against the model of integer text, inputs", "", 1, 0, "", {}},
      {"fuzz_mismatches", "StrToInt fuzzing: inputs where it and the model disagree", "", 1, 0, "0",
       within(0, 0)},
  };

  std::printf("| Figure | Median | Spread (min – max) | Runs | Target | Met |\n");
  std::printf("|---|---:|---:|---:|---|---|\n");
  for (const Figure& f : figures) {
    auto it = samples.find(f.key);
    if (it == samples.end()) {
      std::printf("| %s | not measured | | 0 | %s | %s |\n", f.label, f.target, f.met ? "no" : "");
      continue;
    }
    std::vector<double> v = it->second;
    for (double& x : v) x *= f.scale;
    const double median = Median(v);
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    const std::string unit = *f.unit ? std::string(" ") + f.unit : "";
    std::printf("| %s | %s%s | %s – %s | %zu | %s | %s |\n", f.label,
                Fixed(median, f.decimals).c_str(), unit.c_str(), Fixed(*lo, f.decimals).c_str(),
                Fixed(*hi, f.decimals).c_str(), v.size(), f.target,
                f.met ? (f.met(median) ? "yes" : "**no**") : "");
  }
  return 0;
}
