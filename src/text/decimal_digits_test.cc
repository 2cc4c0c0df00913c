/*
 * Checks the digit readers against tables of rows, whose comments go into the trace of a failure,
 * from single bytes through one digit appended to runs and whole texts. Both run readers get the
 * same text and start, so they must stop at the same byte though they cut a large number
 * differently. The whole-text readers share rows too, under a bound of 1000 and a limit of 4
 * digits.
 */
#include "text/decimal_digits.h"

#include <gtest/gtest.h>

#include <string>

namespace xferview {
namespace {

TEST(DecimalDigits, AreTheTenAsciiDigitsAlone) {
  // Bytes above 127 are negative where char is signed; DigitValue goes through unsigned char, so
  // they too come out above 9.
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(IsDecimalDigit(static_cast<char>(c)), c >= 0x30 && c <= 0x39) << c;
  }
}

struct AppendCase {
  const char* comment;
  int value;
  char digit;
  int most;
  int expected;
};

TEST(DecimalDigits, OneDigitMoreStopsAtTheBound) {
  // 1000 and '0' make 10000, cut to 9999; 9999 and '0' make 99990, cut again, so a number once at
  // its bound stays there as more digits come.
  const AppendCase cases[] = {
      {"below the bound", 12, '3', 9999, 123},   {"at the bound", 999, '9', 9999, 9999},
      {"one beyond", 1000, '0', 9999, 9999},     {"from the bound", 9999, '0', 9999, 9999},
      {"a bound below the digit", 0, '7', 5, 5}, {"a zero bound", 0, '0', 0, 0},
  };
  for (const AppendCase& c : cases) {
    SCOPED_TRACE(c.comment);
    EXPECT_EQ(AppendDigitSaturated(c.value, c.digit, c.most), c.expected);
  }
}

struct RunCase {
  const char* comment;
  std::string text;
  std::size_t from;
  std::uint64_t most;
  std::uint64_t saturated;
  // The number modulo 65536, whatever `most` is: 2147483648 is 32768 times 65536, so 0 is left.
  std::uint16_t low16;
  std::size_t after;  // where both readers stop
};

TEST(DecimalDigits, ARunOfDigitsUpToTheFirstOtherByte) {
  constexpr std::uint64_t k32 = 2147483647;
  const RunCase cases[] = {
      {"no digit reads as 0", "x12", 0, k32, 0, 0, 0},
      {"the empty text", "", 0, k32, 0, 0, 0},
      {"digits to the end", "1234", 0, k32, 1234, 1234, 4},
      {"up to a blank", "17 messages", 0, k32, 17, 17, 2},
      {"from a column", "at 0042:", 3, k32, 42, 42, 7},
      {"no sign is taken", "-5", 0, k32, 0, 0, 0},
      {"no blank is skipped", " 5", 0, k32, 0, 0, 0},
      {"a digit beyond the ASCII ones stops", "7\xD9", 0, k32, 7, 7, 1},
      {"the largest 32-bit number", "2147483647", 0, k32, 2147483647, 0xFFFF, 10},
      {"one beyond it", "2147483648", 0, k32, 2147483647, 0x0000, 10},
      {"one beyond, with one beyond as the bound", "2147483648", 0, k32 + 1, 2147483648, 0x0000, 10},
      {"far beyond", "99999999999999999999999", 0, k32, 2147483647, 0xFFFF, 23},
      {"thirty digits", "123456789012345678901234567890", 0, k32, 2147483647, 2770, 30},
      {"65535 is the largest 16 bits", "65535", 0, k32, 65535, 65535, 5},
      {"65536 keeps 0 of 16 bits", "65536", 0, k32, 65536, 0, 5},
      {"65537 keeps 1", "65537", 0, k32, 65537, 1, 5},
      {"4294967296 keeps 0", "4294967296", 0, k32, 2147483647, 0, 10},
      {"4294967297 keeps 1", "4294967297", 0, k32, 2147483647, 1, 10},
      {"leading zeros", "0000000000000000000000012", 0, 99, 12, 12, 25},
      {"a small bound", "100", 0, 99, 99, 100, 3},
      {"the largest bound", "99999999999999999999", 0, kLargestSaturation, kLargestSaturation, 0xFFFF, 20},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.comment);
    std::size_t at = c.from;
    EXPECT_EQ(ReadDigitsSaturated(c.text, at, c.most), c.saturated);
    EXPECT_EQ(at, c.after);
    // The first reader moved `at` past the run, so the second needs it put back.
    at = c.from;
    EXPECT_EQ(ReadDigitsLow16Bits(c.text, at), c.low16);
    EXPECT_EQ(at, c.after);
  }
}

struct WholeCase {
  const char* comment;
  std::string text;
  std::optional<std::uint64_t> saturated_at_1000;
  // The count of characters decides, not the value: 1001 has four and is read whole, while 00012
  // has five and is refused though it is only 12.
  std::optional<std::uint64_t> up_to_4_digits;
};

TEST(DecimalDigits, AWholeTextOfDigits) {
  const WholeCase cases[] = {
      {"the empty text is no number", "", std::nullopt, std::nullopt},
      {"one digit", "7", 7, 7},
      {"zero", "0", 0, 0},
      {"four digits", "1000", 1000, 1000},
      {"beyond the bound", "1001", 1000, 1001},
      {"five digits: the bound, or refused", "12345", 1000, std::nullopt},
      {"leading zeros count as digits", "00012", 12, std::nullopt},
      {"a blank before", " 12", std::nullopt, std::nullopt},
      {"a blank after", "12 ", std::nullopt, std::nullopt},
      {"a sign", "+12", std::nullopt, std::nullopt},
      {"a minus", "-12", std::nullopt, std::nullopt},
      {"a letter inside", "1a2", std::nullopt, std::nullopt},
      {"far beyond 64 bits", "184467440737095516160000", 1000, std::nullopt},
  };
  for (const WholeCase& c : cases) {
    SCOPED_TRACE(c.comment);
    EXPECT_EQ(ReadAllDigitsSaturated(c.text, 1000), c.saturated_at_1000);
    EXPECT_EQ(ReadAllDigitsUpTo(c.text, 4), c.up_to_4_digits);
  }
}

TEST(DecimalDigits, EighteenDigitsAreReadWhole) {
  EXPECT_EQ(ReadAllDigitsUpTo("999999999999999999", 18), 999999999999999999u);
  // Refused for its nineteen digits alone: the value, 10 to the 18th, is still below
  // kLargestSaturation, which is about 1.8 times that.
  EXPECT_EQ(ReadAllDigitsUpTo("1000000000000000000", 18), std::nullopt);
  EXPECT_EQ(ReadAllDigitsUpTo("123456789", 9), 123456789u);
  EXPECT_EQ(ReadAllDigitsUpTo("1234567890", 9), std::nullopt);
}

}  // namespace
}  // namespace xferview
