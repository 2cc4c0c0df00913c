// Numbers in switches, configuration lines, log lines and the high-number
// file: blanks and tabs are skipped, an optional "+" or "-" is taken, then
// decimal digits up to the first other character (text/decimal_digits.h
// reads them); no digits give 0.
#pragma once

#include <cstdint>
#include <string_view>

namespace xferview {

// The number at the start of `text`. Values beyond the 32-bit range, the
// widest field that takes a number, stay at its ends.
std::int32_t ReadNumber(std::string_view text);

// A 16-bit field keeps the low 16 bits of the value.
std::int16_t Low16Bits(std::int32_t value);

// The number at the start of `text` for a 16-bit field: the low 16 bits of
// the value as written, also when it lies beyond the 32-bit range.
std::int16_t ReadNumber16(std::string_view text);

// A message count plus a number read from a log. A sum beyond the 16-bit
// range stays at its end: a count never turns negative by overflowing.
std::int16_t AddToCount(std::int16_t count, std::int32_t number);

}  // namespace xferview
