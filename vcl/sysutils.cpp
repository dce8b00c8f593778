/*
 * Converts between integers and text and supplies the program's random numbers. The draws go
 * through one replaceable source, a Mersenne Twister at first: Randomize() reseeds whichever
 * source is current, Random() draws from it, and a ScopedRandomSource swaps in another and puts
 * the old one back.
 */
#include "vcl/sysutils.h"

#include <chrono>
#include <limits>
#include <random>
#include <utility>

namespace vcl {

std::string IntToStr(long long value) {
  return std::to_string(value);
}

long long StrToInt(const std::string& text) {
  auto fail = [&text]() -> long long {
    throw EConvertError("'" + text + "' は整数ではありません");
  };
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return fail();
  // Accumulate as a negative number so that the 32-bit minimum fits on the way.
  constexpr long long kMin = std::numeric_limits<std::int32_t>::min();
  constexpr long long kMax = std::numeric_limits<std::int32_t>::max();
  long long value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return fail();
    value = value * 10 - (c - '0');
    // Checked after every digit, so the value never grows past about ten times the limit and
    // cannot overflow however long the text is.
    if (value < kMin) return fail();
  }
  if (!negative) {
    // "2147483648" passes the loop as -2147483648 and is refused only here, while "-2147483648" is
    // accepted.
    value = -value;
    if (value > kMax) return fail();
  }
  return value;
}

namespace {

class MersenneTwister final : public RandomSource {
 public:
  void seed(std::uint32_t seed) override { engine_.seed(seed); }
  // Both bounds are inclusive, hence the minus one; range must be at least 1.
  int next(int range) override { return std::uniform_int_distribution<int>(0, range - 1)(engine_); }

 private:
  std::mt19937 engine_{0};
};

std::unique_ptr<RandomSource>& CurrentSource() {
  static std::unique_ptr<RandomSource> source = std::make_unique<MersenneTwister>();
  return source;
}

}  // namespace

void Randomize() {
  using namespace std::chrono;
  const auto sinceEpoch = system_clock::now().time_since_epoch();
  const auto msOfDay = duration_cast<milliseconds>(sinceEpoch % days{1}).count();
  CurrentSource()->seed(static_cast<std::uint32_t>(msOfDay));
}

int Random(int range) {
  return CurrentSource()->next(range);
}

ScopedRandomSource::ScopedRandomSource(std::unique_ptr<RandomSource> source)
    : previous_(std::exchange(CurrentSource(), std::move(source))) {}

ScopedRandomSource::~ScopedRandomSource() {
  // Nested replacements must end in reverse order, or an older source returns too early.
  CurrentSource() = std::move(previous_);
}

}  // namespace vcl
