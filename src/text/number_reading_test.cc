/*
 * Checks how text becomes a number and how numbers are fitted into 16 bits. One table runs each
 * text through both ReadNumber, which stops at the ends of 32 bits, and ReadNumber16, which wraps;
 * two smaller ones cover Low16Bits and AddToCount, which stops at the ends instead.
 */
#include "text/number_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace xferview {
namespace {

struct NumberCase {
  const char* comment;
  std::string text;
  // Held at the ends of the 32-bit range.
  std::int32_t number;    // ReadNumber
  // Wrapped, so its sign can differ from that of the text: 99999 - 2 * 65536 = -31073.
  std::int16_t number16;  // ReadNumber16
};

TEST(NumberReading, BlanksSignDigitsAndTheEndsOfTheirFields) {
  // ReadNumber16 must not go by way of ReadNumber: "2147483648" has 0 in its low 16 bits, but held
  // at 2147483647 first it would give -1. The lowest value is written -2147483647 - 1 because
  // 2147483648 does not fit in 32 signed bits.
  const NumberCase cases[] = {
      {"the empty text", "", 0, 0},
      {"no digit", "abc", 0, 0},
      {"digits", "42", 42, 42},
      {"up to the first other byte", "17 messages", 17, 17},
      {"blanks and tabs first", " \t 8", 8, 8},
      {"a line end is no blank", "\n8", 0, 0},
      {"a plus", "+8", 8, 8},
      {"a minus", "-8", -8, -8},
      {"a blank after the sign ends it", "- 8", 0, 0},
      {"a sign alone", "-", 0, 0},
      {"two signs", "--8", 0, 0},
      {"leading zeros", "007", 7, 7},
      {"the largest of 16 bits", "32767", 32767, 32767},
      {"one beyond turns negative in 16 bits", "32768", 32768, -32768},
      {"65535 is -1 in 16 bits", "65535", 65535, -1},
      {"65536 is 0 in 16 bits", "65536", 65536, 0},
      {"99999", "99999", 99999, -31073},
      {"the smallest of 16 bits", "-32768", -32768, -32768},
      {"one below turns positive", "-32769", -32769, 32767},
      {"-65535 is 1 in 16 bits", "-65535", -65535, 1},
      {"the largest of 32 bits", "2147483647", 2147483647, -1},
      {"beyond 32 bits stays at the top", "2147483648", 2147483647, 0},
      {"4294967295", "4294967295", 2147483647, -1},
      {"the smallest of 32 bits", "-2147483648", -2147483647 - 1, 0},
      {"below 32 bits stays at the bottom", "-2147483649", -2147483647 - 1, -1},
      {"-4294967297", "-4294967297", -2147483647 - 1, -1},
      {"thirty digits", "123456789012345678901234567890", 2147483647, 2770},
      {"thirty digits, negative", "-123456789012345678901234567890", -2147483647 - 1, -2770},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.comment);
    EXPECT_EQ(ReadNumber(c.text), c.number);
    EXPECT_EQ(ReadNumber16(c.text), c.number16);
  }
}

TEST(NumberReading, Low16BitsOfA32BitValue) {
  // The bits count, not the size: -65537 is FFFEFFFF in hex, and its low half FFFF reads as -1.
  const std::pair<std::int32_t, std::int16_t> cases[] = {
      {0, 0},   {32767, 32767}, {32768, -32768},  {65535, -1},          {65536, 0},
      {-1, -1}, {-65537, -1},   {2147483647, -1}, {-2147483647 - 1, 0},
  };
  for (const auto& [value, low] : cases) EXPECT_EQ(Low16Bits(value), low) << value;
}

struct CountCase {
  std::int16_t count;
  std::int32_t number;
  std::int16_t sum;
};

TEST(NumberReading, ACountStaysAtTheEndsOf16Bits) {
  // Both ends are met exactly and overrun: 32760 + 7 just fits, 32760 + 8 is held. The rows with
  // 32-bit extremes need the sum taken in 64 bits, as 1 + 2147483647 would overflow 32.
  const CountCase cases[] = {
      {0, 5, 5},
      {32760, 7, 32767},
      {32760, 8, 32767},       // would overflow: stays at the top
      {1, 2147483647, 32767},  // a number of the log's own at its top
      {-32760, -8, -32768},
      {-32768, -2147483647 - 1, -32768},
      {32767, -1, 32766},
  };
  for (const CountCase& c : cases) EXPECT_EQ(AddToCount(c.count, c.number), c.sum) << c.count << " + " << c.number;
}

}  // namespace
}  // namespace xferview
