/*
 * Checks the reading and writing of days with two tables: one of texts taken or refused, one of
 * days written and then read back. The rows run in a loop, each under a trace that names it in a
 * failure.
 */
#include "text/year_month_day.h"

#include <gtest/gtest.h>

#include <string>

namespace xferview {
namespace {

// One text and what reading it should give; where `read` is false the three numbers are fillers
// and are not compared.
struct DayCase {
  const char* comment;
  std::string text;
  bool read;
  int year, month, day;
};

// The refused rows fail at different checks: "1994-1-03" by its nine bytes, "1994/01/03" by its
// slashes, and "1994-+1-03", with its size and dashes right, only when its digits are read.
TEST(YearMonthDay, TenBytesOfDigitsAndDashes) {
  const DayCase cases[] = {
      {"a day", "1994-01-03", true, 1994, 1, 3},
      {"the last of the DOS clock", "2099-12-31", true, 2099, 12, 31},
      {"no day of the calendar, but numbers all the same", "1994-13-45", true, 1994, 13, 45},
      {"zeros", "0000-00-00", true, 0, 0, 0},
      {"nines", "9999-99-99", true, 9999, 99, 99},
      {"the empty text", "", false, 0, 0, 0},
      {"one digit of the month", "1994-1-03", false, 0, 0, 0},
      {"one digit too many", "1994-01-031", false, 0, 0, 0},
      {"slashes", "1994/01/03", false, 0, 0, 0},
      {"a blank in the day", "1994-01- 3", false, 0, 0, 0},
      {"a sign in the month", "1994-+1-03", false, 0, 0, 0},
      {"a minus in the month", "1994--1-03", false, 0, 0, 0},
      {"a blank before", " 1994-01-0", false, 0, 0, 0},
      {"a letter in the year", "19X4-01-03", false, 0, 0, 0},
      {"a line end after", "1994-01-03\n", false, 0, 0, 0},
      {"day first", "03-01-1994", false, 0, 0, 0},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.comment);
    const std::optional<YearMonthDay> read = ReadYearMonthDay(c.text);
    // A mismatch ends the whole test here, so the rows after it are not tried.
    ASSERT_EQ(read.has_value(), c.read);
    if (!read) continue;
    EXPECT_EQ(read->year, c.year);
    EXPECT_EQ(read->month, c.month);
    EXPECT_EQ(read->day, c.day);
  }
}

// Written with the year in four digits and month and day in two, as the
// history file and the JSON summary write days; read back unchanged.
TEST(YearMonthDayText, IsPaddedAndReadsBack) {
  const struct {
    YearMonthDay day;
    const char* text;
  } cases[] = {
      {{1994, 1, 3}, "1994-01-03"},
      {{2099, 12, 31}, "2099-12-31"},
      {{1980, 10, 9}, "1980-10-09"},
      {{994, 1, 1}, "0994-01-01"},
  };
  // The year 994 reads back only because it is padded to 0994, as the reader takes exactly ten
  // bytes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(YearMonthDayText(c.day), c.text);
    const std::optional<YearMonthDay> read = ReadYearMonthDay(YearMonthDayText(c.day));
    // Stops before the lines below would dereference an empty optional.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->year, c.day.year);
    EXPECT_EQ(read->month, c.day.month);
    EXPECT_EQ(read->day, c.day.day);
  }
}

}  // namespace
}  // namespace xferview
