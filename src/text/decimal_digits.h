// Decimal digits, '0' to '9' whatever the locale, and the one reader of the
// numbers they write. Each reader is named for what it does with a number
// too large for its field:
//   ...Saturated(most)    the number, or `most` when it is larger;
//   ...Low16Bits          the low 16 bits of the number, as a 16-bit field
//                         of the DOS program kept them;
//   ...UpTo(most_digits)  no number at all when it has more digits than
//                         that, leading zeros counted.
// No reader takes a sign or skips a blank: its caller says where the digits
// begin. The readers of a run of digits are inline, for the log readers call
// them on their lines.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace xferview {

// The value of a decimal digit; above 9 for every other byte.
constexpr unsigned DigitValue(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }

constexpr bool IsDecimalDigit(char c) { return DigitValue(c) <= 9; }

// The largest `most` of a saturating reader: ten times it and a digit more
// still fit in 64 bits.
inline constexpr std::uint64_t kLargestSaturation = (std::numeric_limits<std::uint64_t>::max() - 9) / 10;

// `value` (from 0 to `most`) with the decimal digit `digit` written on its
// right, or `most` when that is larger. `most` times ten plus nine must fit
// in Number, so that nothing overflows.
template <std::integral Number>
constexpr Number AppendDigitSaturated(Number value, char digit, Number most) {
  const auto next = static_cast<Number>(value * 10 + static_cast<Number>(DigitValue(digit)));
  return next < most ? next : most;
}

// The digits of `text` from `at` to the first other byte, and `at` moved
// past them; no digit reads as 0. The number, or `most` (at most
// kLargestSaturation) when it is larger.
inline std::uint64_t ReadDigitsSaturated(std::string_view text, std::size_t& at, std::uint64_t most) {
  std::uint64_t value = 0;
  for (; at < text.size() && IsDecimalDigit(text[at]); ++at) value = AppendDigitSaturated(value, text[at], most);
  return value;
}

// The digits of `text` from `at` to the first other byte, and `at` moved
// past them; no digit reads as 0. The low 16 bits of the number, however
// many digits it has.
inline std::uint16_t ReadDigitsLow16Bits(std::string_view text, std::size_t& at) {
  std::uint32_t low = 0;
  for (; at < text.size() && IsDecimalDigit(text[at]); ++at) {
    low = (low * 10u + DigitValue(text[at])) & 0xFFFFu;
  }
  return static_cast<std::uint16_t>(low);
}

// A whole text of digits, at least one and nothing else, or no number. The
// number, or `most` (at most kLargestSaturation) when it is larger.
std::optional<std::uint64_t> ReadAllDigitsSaturated(std::string_view text, std::uint64_t most);

// A whole text of digits, from one to `most_digits` (at most 18, which
// are never cut) and nothing else, or no number.
std::optional<std::uint64_t> ReadAllDigitsUpTo(std::string_view text, std::size_t most_digits);

}  // namespace xferview
