// Reads the samples every measurement printed ("key value" lines) and prints the one table of
// ./bench in Markdown: median, spread and count of each figure, against its target. A row whose
// samples are absent is left out, so each platform's measurements bring their own rows.
//   bench_report < samples
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// How a figure is printed: the sample times scale, rounded to decimals, then the name. With
// kMiBFromKiB a sample of 1536 becomes "1.5 MiB".
struct Unit {
  const char* name;  // as printed after a value; empty for a plain count
  double scale;      // from the sample's unit to the printed one
  // Applies to the median and the spread; the target's text picks its own number of decimals.
  int decimals;
};

const Unit kMs{"ms", 1, 1};
const Unit kFineMs{"ms", 1, 2};
const Unit kWholeMs{"ms", 1, 0};  // CPU time comes in whole clock ticks
const Unit kMiBFromKiB{"MiB", 1 / 1024.0, 1};
const Unit kMicroseconds{"µs", 1, 1};
const Unit kRatio{"×", 1, 3};
const Unit kSlowdown{"×", 1, 1};
const Unit kCount{"", 1, 0};
// A sample of 12500000 prints as "12.5 M".
const Unit kMillions{"M", 1e-6, 1};
const Unit kKiBFromBytes{"KiB", 1 / 1024.0, 1};
const Unit kScore{"", 1, 2};  // Lighthouse's, 0 to 1

// Judged on the median, in the printed unit.
struct Target {
  // Decides how value is read: as an upper limit, a lower limit or the centre of a range.
  enum class Kind { None, AtMost, AtLeast, Within } kind = Kind::None;
  double value = 0;
  // Used by Within alone: the distance allowed on either side of value, both ends included.
  double tolerance = 0;
};

// For figures that are reported without being judged: their last two columns stay blank and they
// cannot appear among the missed.
const Target kNone{};
Target AtMost(double limit) {
  return {Target::Kind::AtMost, limit, 0};
}
Target AtLeast(double limit) {
  return {Target::Kind::AtLeast, limit, 0};
}
Target Within(double centre, double tolerance) {
  return {Target::Kind::Within, centre, tolerance};
}

// One line of the table. The rows are printed in the order of kRows, whatever the order of the
// samples.
struct Row {
  // Must equal the key the measurement prints, letter for letter; otherwise the row finds no
  // samples and is dropped silently.
  const char* key;
  const char* label;
  // A reference, not a copy, so the unit has to outlive the row; the constants above do.
  const Unit& unit;
  // Given after scaling: AtMost(2) on a row in kMiBFromKiB means 2 MiB, not 2 KiB.
  Target target;
};

// clang-format off
const Row kRows[] = {
    {"game_error_ms", "Game length, Start to time-up, minus 30.000 s", kFineMs, Within(0, 5)},
    {"pop350_median_ms", "350 ms pop-up tick interval, median", kFineMs, kNone},
    {"pop350_p99_ms", "350 ms pop-up tick interval, 99th percentile", kFineMs, Within(350, 5)},
    {"pop200_median_ms", "200 ms pop-up tick interval, median", kFineMs, kNone},
    {"pop200_p99_ms", "200 ms pop-up tick interval, 99th percentile", kFineMs, Within(200, 5)},
    {"startup_ms_game", "Start-up to main window painted, game", kMs, kNone},
    {"startup_ms_widgets", "Start-up, plain Qt with the game's widgets, no layer", kMs, kNone},
    {"startup_ms_empty", "Start-up, plain Qt with six empty windows", kMs, kNone},
    {"startup_ratio_widgets", "Start-up, game / the same widgets without the layer", kRatio, AtMost(1.10)},
    {"startup_ratio_empty", "Start-up, game / six empty windows", kRatio, kNone},
    {"peak_kib_game", "Peak memory (max RSS) to first paint, game", kMiBFromKiB, kNone},
    {"peak_kib_widgets", "Peak memory, plain Qt with the game's widgets, no layer", kMiBFromKiB, kNone},
    {"peak_kib_empty", "Peak memory, plain Qt with six empty windows", kMiBFromKiB, kNone},
    {"peak_ratio_widgets", "Peak memory, game / the same widgets without the layer", kRatio, AtMost(1.10)},
    {"peak_ratio_empty", "Peak memory, game / six empty windows", kRatio, kNone},
    {"instructions_game", "Instructions to first paint (callgrind), game", kMillions, kNone},
    {"instructions_widgets", "Instructions, plain Qt with the game's widgets, no layer", kMillions, kNone},
    {"instructions_empty", "Instructions, plain Qt with six empty windows", kMillions, kNone},
    {"instructions_ratio_widgets", "Instructions, game / the same widgets without the layer", kRatio, kNone},
    {"instructions_ratio_empty", "Instructions, game / six empty windows", kRatio, kNone},
    {"cpu_idle_ms", "CPU time of the game sitting idle, per 10 s", kWholeMs, AtMost(10)},
    {"cpu_play_ms", "CPU time of the game while a game plays, per 10 s", kWholeMs, kNone},
    {"simulated_game_us", "Whole 30 s game with random clicks, simulated time", kMicroseconds, kNone},
    {"wine_game_error_ms", "Windows build under Wine: game length, minus 30.000 s", kFineMs, Within(0, 5)},
    {"wine_startup_ms", "Windows build under Wine: start-up to main window painted", kMs, kNone},
    {"wine_cpu_idle_ms", "Windows build under Wine: CPU time sitting idle, per 10 s", kWholeMs, AtMost(10)},
    {"wine_exe_kib", "Windows build: size of mokopon.exe, pictures included", kMiBFromKiB, AtMost(2)},
    {"fuzz_inputs", "StrToInt fuzzing: inputs run, to the time limit or the first finding", kCount, kNone},
    {"fuzz_disagreements", "StrToInt fuzzing: stopped on a disagreement with the model", kCount, AtMost(0)},
    {"fuzz_sanitizer_reports", "StrToInt fuzzing: stopped on a sanitizer report", kCount, AtMost(0)},
    {"fuzz_timeouts", "StrToInt fuzzing: stopped on an input that timed out", kCount, AtMost(0)},
    {"fuzz_out_of_memory", "StrToInt fuzzing: stopped on running out of memory", kCount, AtMost(0)},
    {"fuzz_other_crashes", "StrToInt fuzzing: stopped on any other crash", kCount, AtMost(0)},
    {"web_game_error_ms", "Web page in Chromium: game length, Start to time-up, minus 30.000 s", kFineMs, Within(0, 5)},
    {"web_first_paint_ms", "Web page: navigation to first window painted, from 127.0.0.1", kMs, AtMost(150)},
    {"web_first_paint_fresh_ms", "Web page: the same, in a fresh browser profile", kMs, kNone},
    {"web_offline_first_paint_ms", "Web page: repeat visit, network off, to first window painted", kMs, AtMost(100)},
    {"web_bytes_total", "Web page: transferred in all, the service worker's copy included", kKiBFromBytes, AtMost(1024)},
    {"web_bytes_wasm", "Web page: WebAssembly", kKiBFromBytes, kNone},
    {"web_bytes_script", "Web page: JavaScript (the service worker)", kKiBFromBytes, kNone},
    {"web_bytes_fonts", "Web page: fonts", kKiBFromBytes, kNone},
    {"web_bytes_pictures", "Web page: pictures", kKiBFromBytes, kNone},
    {"web_bytes_page", "Web page: HTML, CSS, manifest and icons", kKiBFromBytes, kNone},
    {"web_idle_task_ms", "Web page: main-thread time sitting idle, per 10 s", kMs, AtMost(10)},
    {"web_play_task_ms", "Web page: main-thread time while a game plays, per 10 s", kMs, kNone},
    {"web_chromium_first_window_ms", "Web page, each engine alike: navigation to first window painted, Chromium", kMs, kNone},
    {"web_firefox_first_window_ms", "Web page, each engine alike: navigation to first window painted, Firefox ESR", kMs, kNone},
    {"web_webkit_first_window_ms", "Web page, each engine alike: navigation to first window painted, WebKitGTK", kMs, kNone},
    {"web_chromium_game_error_ms", "Web page, each engine alike: Start to time-up window shown, minus 30.000 s, Chromium", kFineMs, kNone},
    {"web_firefox_game_error_ms", "Web page, each engine alike: Start to time-up window shown, minus 30.000 s, Firefox ESR", kFineMs, kNone},
    {"web_webkit_game_error_ms", "Web page, each engine alike: Start to time-up window shown, minus 30.000 s, WebKitGTK", kFineMs, kNone},
    {"web_lighthouse_mid_performance", "Web page, Lighthouse, mid-tier phone on slow 4G: performance", kScore, AtLeast(0.98)},
    {"web_lighthouse_mid_fcp_ms", "Web page, Lighthouse, mid-tier phone: first contentful paint", kWholeMs, kNone},
    {"web_lighthouse_mid_lcp_ms", "Web page, Lighthouse, mid-tier phone: largest contentful paint", kWholeMs, AtMost(1500)},
    {"web_lighthouse_mid_tbt_ms", "Web page, Lighthouse, mid-tier phone: total blocking time", kWholeMs, AtMost(50)},
    {"web_lighthouse_mid_longest_task_ms", "Web page, Lighthouse, mid-tier phone: longest task (0: none of 50 ms)", kWholeMs, kNone},
    {"web_lighthouse_mid_slowdown", "Web page, Lighthouse, mid-tier phone: CPU slowdown, benchmark index / 1000", kSlowdown, kNone},
    {"web_lighthouse_low_performance", "Web page, Lighthouse, low-tier phone on slow 4G: performance", kScore, AtLeast(0.95)},
    {"web_lighthouse_low_fcp_ms", "Web page, Lighthouse, low-tier phone: first contentful paint", kWholeMs, kNone},
    {"web_lighthouse_low_lcp_ms", "Web page, Lighthouse, low-tier phone: largest contentful paint", kWholeMs, AtMost(1500)},
    {"web_lighthouse_low_tbt_ms", "Web page, Lighthouse, low-tier phone: total blocking time", kWholeMs, AtMost(150)},
    {"web_lighthouse_low_longest_task_ms", "Web page, Lighthouse, low-tier phone: longest task (0: none of 50 ms)", kWholeMs, kNone},
    {"web_lighthouse_low_slowdown", "Web page, Lighthouse, low-tier phone: CPU slowdown, benchmark index / 264", kSlowdown, kNone},
    {"web_lighthouse_low_real_tbt_ms", "Web page, Lighthouse, low-tier phone, Chromium's own slowing: total blocking time", kWholeMs, AtMost(150)},
    {"web_lighthouse_low_real_longest_task_ms", "Web page, Lighthouse, low-tier phone, Chromium's own slowing: longest task after the first paint", kWholeMs, kNone},
    {"web_lighthouse_one_line_tbt_ms", "Web page, Lighthouse, low-tier phone: total blocking time of a page of one line of text", kWholeMs, kNone},
    {"web_lighthouse_accessibility", "Web page, Lighthouse: accessibility", kScore, kNone},
    {"web_lighthouse_accessibility_findings", "Web page, Lighthouse: accessibility findings besides colour contrast", kCount, AtMost(0)},
    {"web_lighthouse_best_practices", "Web page, Lighthouse: best practices", kScore, AtLeast(1)},
    {"web_lighthouse_seo", "Web page, Lighthouse: SEO", kScore, AtLeast(1)},
    {"web_lighthouse_benchmark_index", "Web page, Lighthouse: this machine's benchmark index", kCount, kNone},
};
// clang-format on

double Median(std::vector<double> v) {
  // Sorts its own copy, so the caller's samples keep their order. The list must not be empty, or
  // the indexing below would run outside it.
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  // An odd count has a middle value: 3, 1, 2 gives 2. An even count takes the mean of the two
  // middle ones: 1, 2, 3, 10 gives 2.5.
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Fixed(double value, int decimals) {
  char text[64];
  // The precision comes in through the asterisk: 12.34 with one decimal gives "12.3". A text
  // longer than the buffer would be cut, not overflow it.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string WithUnit(const std::string& number, const Unit& unit) {
  // An empty name adds no trailing space: 5 prints as "5" for kCount and as "5 ms" for kWholeMs.
  return *unit.name ? number + " " + unit.name : number;
}

std::string TargetText(const Target& t, const Unit& unit) {
  // Whole limits are shown bare and others with two decimals: 150 gives "≤ 150 ms", 1.10 gives "≤
  // 1.10 ×".
  const int decimals = t.value == std::floor(t.value) ? 0 : 2;
  switch (t.kind) {
    case Target::Kind::None:
      return "";
    case Target::Kind::AtMost:
      return "≤ " + WithUnit(Fixed(t.value, decimals), unit);
    case Target::Kind::AtLeast:
      return "≥ " + WithUnit(Fixed(t.value, decimals), unit);
    case Target::Kind::Within:
      // Within(350, 5) reads "350 ±5 ms". Both numbers are rounded to whole ones here, while Met()
      // compares the exact values, so a fractional tolerance would need more decimals.
      return WithUnit(Fixed(t.value, 0) + " ±" + Fixed(t.tolerance, 0), unit);
  }
  // Reached just for a kind outside the enumeration; a new kind needs a case both here and in
  // Met().
  return "";
}

bool Met(const Target& t, double median) {
  switch (t.kind) {
    case Target::Kind::None:
      return true;
    case Target::Kind::AtMost:
      return median <= t.value;
    case Target::Kind::AtLeast:
      return median >= t.value;
    case Target::Kind::Within:
      // For Within(350, 5), medians of 345 and 355 both pass and 355.01 does not.
      return std::abs(median - t.value) <= t.tolerance;
  }
  return true;
}

}  // namespace

int main() {
  std::map<std::string, std::vector<double>> samples;
  std::string key;
  // A key that comes again adds to its list, which is how several runs become one row. Reading
  // ends at the end of input or at the first value that is not a number.
  for (double value; std::cin >> key >> value;) samples[key].push_back(value);

  std::printf("| Figure | Median | Spread (min – max) | Runs | Target | Met |\n");
  std::printf("|---|---:|---:|---:|---|---|\n");
  std::vector<const char*> missed;
  for (const Row& row : kRows) {
    auto it = samples.find(row.key);
    // Also guarantees Median() and minmax_element() below at least one sample.
    if (it == samples.end()) continue;
    std::vector<double> v = it->second;
    // Scaled before anything is computed, so that median, spread and target share the printed
    // unit.
    for (double& x : v) x *= row.unit.scale;
    const double median = Median(v);
    // These are iterators into v, so v must stay unchanged until the row has been printed.
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    const int d = row.unit.decimals;
    const char* met = "";
    if (row.target.kind != Target::Kind::None) {
      met = Met(row.target, median) ? "yes" : "**no**";
      // Keeps the pointer alone, which is enough because the labels are string literals.
      if (!Met(row.target, median)) missed.push_back(row.label);
    }
    // The temporary strings behind the c_str() calls live until this whole statement ends, so they
    // must be built inside the call.
    std::printf("| %s | %s | %s – %s | %zu | %s | %s |\n", row.label,
                WithUnit(Fixed(median, d), row.unit).c_str(), Fixed(*lo, d).c_str(),
                Fixed(*hi, d).c_str(), v.size(), TargetText(row.target, row.unit).c_str(), met);
  }
  if (!missed.empty()) {
    std::printf("\nMissed in this run:\n\n");
    for (const char* label : missed) std::printf("- %s\n", label);
  }
  // A missed target does not change the exit status; it shows in the table and in the list after
  // it.
  return 0;
}
