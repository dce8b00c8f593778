#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace robustness {

// Which texts the game reads as integers, worked out the plain way: an optional sign, at least
// one decimal digit and nothing else, and a value that fits in 32 bits.
inline std::optional<long long> IntegerValue(std::string_view text) {
  const bool signed_ = !text.empty() && (text.front() == '+' || text.front() == '-');
  std::string_view digits = text.substr(signed_ ? 1 : 0);
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.size() > 10) return std::nullopt;
  const long long magnitude = digits.empty() ? 0 : std::stoll(std::string(digits));
  const long long value = text.front() == '-' ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return value;
}

// The message of the conversion error for a text that is not an integer.
inline std::string ConversionMessage(const std::string& text) {
  return "'" + text + "' は整数ではありません";
}

}  // namespace robustness
