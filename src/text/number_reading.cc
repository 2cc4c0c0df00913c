#include "text/number_reading.h"

#include <limits>

#include "text/decimal_digits.h"

namespace xferview {

namespace {

// Skips the blanks and tabs and takes the sign; `at` is then on the first
// digit, if any.
bool SkipToDigits(std::string_view text, std::size_t& at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  return negative;
}

}  // namespace

std::int32_t ReadNumber(std::string_view text) {
  std::size_t at = 0;
  const bool negative = SkipToDigits(text, at);
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
  // One beyond the limit stands for every larger number: "-2147483648"
  // still reads as itself.
  const auto value = static_cast<std::int64_t>(ReadDigitsSaturated(text, at, kLimit + 1));
  if (negative) return value > kLimit ? std::numeric_limits<std::int32_t>::min() : static_cast<std::int32_t>(-value);
  return value > kLimit ? static_cast<std::int32_t>(kLimit) : static_cast<std::int32_t>(value);
}

std::int16_t Low16Bits(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

std::int16_t ReadNumber16(std::string_view text) {
  std::size_t at = 0;
  const bool negative = SkipToDigits(text, at);
  // Only the low 16 bits of the value matter, so they are all that is kept.
  const auto value = static_cast<std::int32_t>(ReadDigitsLow16Bits(text, at));
  return Low16Bits(negative ? -value : value);
}

std::int16_t AddToCount(std::int16_t count, std::int32_t number) {
  const std::int64_t sum = std::int64_t{count} + number;
  if (sum > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  if (sum < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(sum);
}

}  // namespace xferview
