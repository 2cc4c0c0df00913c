/*
 * Both readers here let ReadDigitsSaturated run from the front of the text and give no number
 * unless it stops exactly at the end.
 */
#include "text/decimal_digits.h"

namespace xferview {

namespace {

// Eighteen nines stay below kLargestSaturation, so no such number is cut.
constexpr std::size_t kMostDigitsUncut = 18;

}  // namespace

std::optional<std::uint64_t> ReadAllDigitsSaturated(std::string_view text, std::uint64_t most) {
  std::size_t at = 0;
  const std::uint64_t value = ReadDigitsSaturated(text, at, most);
  // An empty text leaves `at` equal to the size, so it needs the test for 0.
  if (at == 0 || at != text.size()) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> ReadAllDigitsUpTo(std::string_view text, std::size_t most_digits) {
  if (text.empty() || text.size() > most_digits || text.size() > kMostDigitsUncut) return std::nullopt;
  std::size_t at = 0;
  const std::uint64_t value = ReadDigitsSaturated(text, at, kLargestSaturation);
  if (at != text.size()) return std::nullopt;
  return value;
}

}  // namespace xferview
