/*
 * Checks conversion between text and integers in both directions, then the swapping of the random
 * generator. Accepted and refused texts share one table because a conversion error is turned into
 * an empty optional, which compares like any other result. The random test installs a scripted
 * source for one block, and its seed count outlives that block to show which source was in use.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "vcl/sysutils.h"

namespace {

using vcl::EConvertError;
using vcl::IntToStr;
using vcl::StrToInt;

std::optional<long long> Convert(const std::string& text) {
  try {
    return StrToInt(text);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

// Reading a box accepts a sign and decimal digits within 32 bits, and nothing else.
TEST(IntegerText, ReadsOnlySignedDecimalWithin32Bits) {
  const struct {
    std::string text;
    std::optional<long long> value;
  } cases[] = {
      {"0", 0},
      {"30", 30},
      {"-4", -4},
      {"+7", 7},
      {"007", 7},
      {"-0", 0},
      {"2147483647", 2147483647LL},
      {"-2147483648", -2147483648LL},
      {"00000000000000000000042", 42},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"--5", std::nullopt},
      {"+-5", std::nullopt},
      {"1e3", std::nullopt},
      {"3.0", std::nullopt},
      {"$1F", std::nullopt},
      {"0x10", std::nullopt},
      {"１２", std::nullopt},  // full-width digits
      {"十", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Convert(c.text), c.value) << "text: '" << c.text << "'";
}

// The error names the offending text exactly as the player typed it.
TEST(IntegerText, ErrorMessageQuotesTheText) {
  const std::string texts[] = {"", "abc", "ハム", "2147483648"};
  for (const auto& text : texts) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + text + "' は整数ではありません");
    }
  }
}

// Writing gives plain decimal text, including values one step past 32 bits.
TEST(IntegerText, WritesPlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(30), "30");
  EXPECT_EQ(IntToStr(-4), "-4");
  // The sum is taken before IntToStr sees it, so StrToInt must return a type wider than 32 bits:
  // 2147483647 + 1 would overflow a 32-bit int.
  EXPECT_EQ(IntToStr(StrToInt("2147483647") + 1), "2147483648");
  EXPECT_EQ(IntToStr(StrToInt("-2147483648") - 5), "-2147483653");
}

class Counting final : public vcl::RandomSource {
 public:
  explicit Counting(int* seeds) : seeds_(seeds) {}
  void seed(std::uint32_t) override { ++*seeds_; }
  // The highest draw a range allows, so Random(2) gives 1 each time.
  int next(int range) override { return range - 1; }

 private:
  int* seeds_;
};

// Tests can script the draws, and the program's own generator comes back afterwards.
TEST(RandomDraw, ScriptedSourceReplacesTheGeneratorForItsScope) {
  int seeds = 0;
  {
    vcl::ScopedRandomSource scoped(std::make_unique<Counting>(&seeds));
    vcl::Randomize();
    EXPECT_EQ(vcl::Random(2), 1);
    EXPECT_EQ(seeds, 1);
  }
  // The scripted source would raise the count to 2 if it were still installed.
  vcl::Randomize();
  EXPECT_EQ(seeds, 1);
  bool seen[2] = {false, false};
  for (int i = 0; i < 200; ++i) {
    const int draw = vcl::Random(2);
    // Must stop the test on a bad draw, since the next line uses it as an index into two elements.
    ASSERT_TRUE(draw == 0 || draw == 1);
    seen[draw] = true;
  }
  // With even odds, 200 draws miss one of the two values with a chance of 2 to the power -199.
  EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
