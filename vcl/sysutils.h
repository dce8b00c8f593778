#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace vcl {

class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decimal digits, no leading zeros or blanks, a minus sign for negatives.
std::string IntToStr(long long value);

// Accepts an optional sign and decimal digits whose value fits in 32 bits; anything else,
// empty text included, raises "'<text>' は整数ではありません". The result is wide so that a
// handler adding to or subtracting from it can never overflow.
long long StrToInt(const std::string& text);

// Where random draws come from. The game reseeds it at every start; tests script it.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void seed(std::uint32_t seed) = 0;
  // A value from 0 to range - 1, each equally likely.
  virtual int next(int range) = 0;
};

// Reseeds from the time of day at millisecond resolution.
void Randomize();
// A draw from 0 to range - 1.
int Random(int range);

// Replaces the program's generator until the returned object is destroyed.
class ScopedRandomSource {
 public:
  explicit ScopedRandomSource(std::unique_ptr<RandomSource> source);
  ~ScopedRandomSource();
  ScopedRandomSource(const ScopedRandomSource&) = delete;
  ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

 private:
  std::unique_ptr<RandomSource> previous_;
};

}  // namespace vcl
