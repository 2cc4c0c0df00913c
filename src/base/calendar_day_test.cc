/*
 * Checks the day arithmetic against known dates, chosen where it could slip: leap days, month and
 * year ends, and both limits of the DOS range. Weekdays are compared as well as dates, since they
 * are computed from the day number and not copied from the input.
 */
#include "base/calendar_day.h"

#include <gtest/gtest.h>

namespace xferview {
namespace {

// Weekdays as the calendar gives them (0 is Sunday).
TEST(CalendarDay, MadeDaysKnowTheirWeekday) {
  // February 29 and March 1, 2000 stand on either side of an era's end, where the year formula is
  // most delicate.
  const CalendarDay cases[] = {
      {1980, 1, 1, 2}, {1980, 2, 29, 5}, {1994, 1, 3, 1}, {1994, 1, 8, 6},   {1999, 12, 31, 5},
      {2000, 1, 1, 6}, {2000, 2, 29, 2}, {2000, 3, 1, 3}, {2026, 12, 22, 2}, {2099, 12, 31, 4},
  };
  for (const CalendarDay& want : cases) {
    const CalendarDay got = MakeDay(want.year, want.month, want.day);
    EXPECT_EQ(got.weekday, want.weekday) << want.year << "-" << want.month << "-" << want.day;
  }
}

TEST(CalendarDay, DosDaysAreRealDaysOf1980To2099) {
  EXPECT_TRUE(IsDosDay(1980, 1, 1));
  EXPECT_TRUE(IsDosDay(2099, 12, 31));
  EXPECT_TRUE(IsDosDay(2000, 2, 29));  // a year divisible by 400 leaps
  EXPECT_TRUE(IsDosDay(1996, 2, 29));
  EXPECT_FALSE(IsDosDay(1995, 2, 29));
  EXPECT_FALSE(IsDosDay(1979, 12, 31));
  EXPECT_FALSE(IsDosDay(2100, 1, 1));
  EXPECT_FALSE(IsDosDay(1994, 4, 31));
  // Months 0 and 13 would index outside the table of month lengths, so they must be refused before
  // it is read.
  EXPECT_FALSE(IsDosDay(1994, 0, 1));
  EXPECT_FALSE(IsDosDay(1994, 13, 1));
  EXPECT_FALSE(IsDosDay(1994, 1, 0));
  EXPECT_FALSE(IsDosDay(1994, 1, 32));
}

TEST(CalendarDay, DaysBeforeCrossMonthsYearsAndLeapDays) {
  // 5116 is the whole way back to the first DOS day: 14 years of 365 days, 4 leap days and 2 days
  // of January.
  const struct {
    CalendarDay from;
    long count;
    CalendarDay want;
  } cases[] = {
      {{1994, 1, 3, 1}, 0, {1994, 1, 3, 1}},    {{1994, 1, 3, 1}, 1, {1994, 1, 2, 0}},
      {{1994, 1, 3, 1}, 3, {1993, 12, 31, 5}},  {{2000, 3, 1, 3}, 1, {2000, 2, 29, 2}},
      {{1994, 1, 3, 1}, 5116, {1980, 1, 1, 2}}, {{2026, 12, 22, 2}, 10000, {1999, 8, 6, 5}},
  };
  for (const auto& c : cases) {
    CalendarDay got{};
    ASSERT_TRUE(DayBefore(c.from, c.count, got)) << c.count;
    EXPECT_TRUE(got == c.want) << c.count << " days back: " << got.year << "-" << got.month << "-" << got.day
                               << ", weekday " << got.weekday;
  }
}

TEST(CalendarDay, NoDayBefore1980NorAfter2099) {
  CalendarDay got{};
  // One day more than the longest count accepted above, which lands on December 31, 1979.
  EXPECT_FALSE(DayBefore({1994, 1, 3, 1}, 5117, got));
  EXPECT_FALSE(DayBefore({1980, 1, 1, 2}, 1, got));
  EXPECT_FALSE(DayBefore({2100, 1, 1, 5}, 0, got));  // a clock past 2099
  // A start past the range is accepted when the count leads back into it, here to December 31,
  // 2099.
  EXPECT_TRUE(DayBefore({2100, 1, 1, 5}, 1, got));
  EXPECT_EQ(got.year, 2099);
}

}  // namespace
}  // namespace xferview
