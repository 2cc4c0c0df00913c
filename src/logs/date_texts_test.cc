/*
 * Checks the date and time texts against tables of expected strings and against a fake clock that
 * the tests set by hand. The tables go through the forms row by row; the tests after them cover
 * the longest text, a clock that moves past midnight and a day chosen in the settings. Texts are
 * compared whole, so a change in padding, separator or letter case fails a row.
 */
#include "logs/date_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake_platform.h"

namespace xferview {
namespace {

// One clock reading and the texts expected from it. The weekday is given, not computed: the code
// under test prints whatever number it gets, so a new row needs the right one.
struct DateCase {
  ClockReading clock;  // year, month, day, weekday, hour, minute
  const char* dash_pattern;
  const char* slash_pattern;
  const char* year_first;
  const char* long_date;
  const char* time_of_day;
};

// Two-digit forms drop the century, so 2099 ends in 99 just as 1999 would; the long date beside
// them still shows the full year.
const DateCase kDateCases[] = {
    // The first minutes of 2000: two-digit year 00, hour 0 shown as 12am.
    {{2000, 1, 1, 6, 0, 7}, "01-01-00", "01/01/00", "00-01-01", "Saturday, January 1, 2000", "12:07am"},
    // The board's usual day; the day has no leading zero in the long date.
    {{1994, 1, 3, 1, 14, 5}, "01-03-94", "01/03/94", "94-01-03", "Monday, January 3, 1994", "2:05pm"},
    // Noon is pm, one minute before it am.
    {{1994, 1, 3, 1, 12, 0}, "01-03-94", "01/03/94", "94-01-03", "Monday, January 3, 1994", "12:00pm"},
    {{1994, 1, 3, 1, 11, 59}, "01-03-94", "01/03/94", "94-01-03", "Monday, January 3, 1994", "11:59am"},
    {{1994, 1, 3, 1, 13, 0}, "01-03-94", "01/03/94", "94-01-03", "Monday, January 3, 1994", "1:00pm"},
    {{1994, 1, 3, 1, 9, 30}, "01-03-94", "01/03/94", "94-01-03", "Monday, January 3, 1994", "9:30am"},
    {{1994, 1, 3, 1, 12, 10}, "01-03-94", "01/03/94", "94-01-03", "Monday, January 3, 1994", "12:10pm"},
    {{1994, 1, 3, 1, 23, 59}, "01-03-94", "01/03/94", "94-01-03", "Monday, January 3, 1994", "11:59pm"},
    // The longest long date: Wednesday and September, 29 characters.
    {{1993, 9, 29, 3, 0, 0}, "09-29-93", "09/29/93", "93-09-29", "Wednesday, September 29, 1993", "12:00am"},
    // Two-digit months and days, the ends of the DOS range.
    {{1980, 12, 31, 3, 10, 1}, "12-31-80", "12/31/80", "80-12-31", "Wednesday, December 31, 1980", "10:01am"},
    {{2099, 10, 9, 5, 22, 45}, "10-09-99", "10/09/99", "99-10-09", "Friday, October 9, 2099", "10:45pm"},
    // Every other weekday and month name.
    {{1994, 2, 6, 0, 1, 0}, "02-06-94", "02/06/94", "94-02-06", "Sunday, February 6, 1994", "1:00am"},
    {{1994, 3, 1, 2, 1, 0}, "03-01-94", "03/01/94", "94-03-01", "Tuesday, March 1, 1994", "1:00am"},
    {{1994, 4, 7, 4, 1, 0}, "04-07-94", "04/07/94", "94-04-07", "Thursday, April 7, 1994", "1:00am"},
    {{1994, 5, 6, 5, 1, 0}, "05-06-94", "05/06/94", "94-05-06", "Friday, May 6, 1994", "1:00am"},
    {{1994, 6, 4, 6, 1, 0}, "06-04-94", "06/04/94", "94-06-04", "Saturday, June 4, 1994", "1:00am"},
    {{1994, 7, 4, 1, 1, 0}, "07-04-94", "07/04/94", "94-07-04", "Monday, July 4, 1994", "1:00am"},
    {{1994, 8, 3, 3, 1, 0}, "08-03-94", "08/03/94", "94-08-03", "Wednesday, August 3, 1994", "1:00am"},
    {{1994, 11, 24, 4, 1, 0}, "11-24-94", "11/24/94", "94-11-24", "Thursday, November 24, 1994", "1:00am"},
};

TEST(DateTexts, MadeFromTheClock) {
  for (const DateCase& row : kDateCases) {
    // A fresh platform for each row, so no clock setting carries over from the row before.
    FakePlatform platform;
    platform.clock = row.clock;
    DateText dash, slash, year_first;
    LongDateText long_date;
    TimeOfDayText time_of_day;
    // Default settings hold no chosen day, so the day comes from the row's clock.
    const CalendarDay today = Today(RunSettings{}, platform);
    MakeDatePattern(today, dash, '-');
    // The same day once more with the other separator: only the character between the numbers may
    // differ.
    MakeDatePattern(today, slash, '/');
    MakeYearFirstDate(today, year_first);
    MakeLongDate(today, long_date);
    MakeTimeOfDay(platform, time_of_day);
    SCOPED_TRACE(row.long_date);
    EXPECT_EQ(dash.view(), row.dash_pattern);
    EXPECT_EQ(slash.view(), row.slash_pattern);
    EXPECT_EQ(year_first.view(), row.year_first);
    EXPECT_EQ(long_date.view(), row.long_date);
    EXPECT_EQ(time_of_day.view(), row.time_of_day);
  }
}

// The forms of today's tossers, with English abbreviations whatever the
// locale, written as `LC_ALL=C date '+%F'`, '+%a %d %b %Y' and '+%d-%b-%y'
// write them.
struct TosserDateCase {
  // Year, month, day and weekday, given directly: these forms are tested without a clock or
  // settings.
  CalendarDay day;
  const char* iso;
  const char* weekday_form;
  const char* day_month;
};

// The twelve rows use each month once and each weekday at least once, so a misplaced entry in
// either name table fails here. February 29, 2000 also shows year 00 in the two-digit form beside
// 2000 in the others.
const TosserDateCase kTosserDateCases[] = {
    {{1994, 1, 3, 1}, "1994-01-03", "Mon 03 Jan 1994", "03-Jan-94"},
    {{2000, 2, 29, 2}, "2000-02-29", "Tue 29 Feb 2000", "29-Feb-00"},
    {{2026, 12, 25, 5}, "2026-12-25", "Fri 25 Dec 2026", "25-Dec-26"},
    {{1993, 9, 29, 3}, "1993-09-29", "Wed 29 Sep 1993", "29-Sep-93"},
    {{2099, 6, 7, 0}, "2099-06-07", "Sun 07 Jun 2099", "07-Jun-99"},
    {{1980, 3, 1, 6}, "1980-03-01", "Sat 01 Mar 1980", "01-Mar-80"},
    {{1994, 4, 14, 4}, "1994-04-14", "Thu 14 Apr 1994", "14-Apr-94"},
    {{1994, 5, 10, 2}, "1994-05-10", "Tue 10 May 1994", "10-May-94"},
    {{1994, 7, 4, 1}, "1994-07-04", "Mon 04 Jul 1994", "04-Jul-94"},
    {{1994, 8, 3, 3}, "1994-08-03", "Wed 03 Aug 1994", "03-Aug-94"},
    {{1994, 10, 31, 1}, "1994-10-31", "Mon 31 Oct 1994", "31-Oct-94"},
    {{1994, 11, 24, 4}, "1994-11-24", "Thu 24 Nov 1994", "24-Nov-94"},
};

TEST(DateTexts, TodaysTossersForms) {
  for (const TosserDateCase& row : kTosserDateCases) {
    // Names the row by its ISO date in a failure message; no two rows share a date.
    SCOPED_TRACE(row.iso);
    DateText iso, weekday_form, day_month;
    MakeIsoDate(row.day, iso);
    MakeWeekdayDate(row.day, weekday_form);
    MakeDayMonthDate(row.day, day_month);
    EXPECT_EQ(iso.view(), row.iso);
    EXPECT_EQ(weekday_form.view(), row.weekday_form);
    EXPECT_EQ(day_month.view(), row.day_month);
  }
}

TEST(DateTexts, LongestLongDateFitsItsField) {
  FakePlatform platform;
  // Wednesday and September are the longest names: 9 + 2 + 9 + 1 + 2 + 2 + 4 characters,
  // separators included, make 29.
  platform.clock = {1993, 9, 29, 3, 0, 0};
  LongDateText long_date;
  MakeLongDate(Today(RunSettings{}, platform), long_date);
  EXPECT_EQ(long_date.size(), 29u);
  // Pins the capacity to the length just measured, so a change to the field's size is noticed
  // here, even one that leaves room for the text.
  EXPECT_EQ(LongDateText::kCapacity, 29u);
}

TEST(DateTexts, EachTextReadsTheClockAfresh) {
  FakePlatform platform;
  const RunSettings settings;
  DateText pattern;
  // The clock is not set yet, so this relies on the day a new FakePlatform starts with, January 3,
  // 1994.
  MakeDatePattern(Today(settings, platform), pattern, '-');
  EXPECT_EQ(pattern.view(), "01-03-94");
  platform.clock = {1994, 1, 4, 2, 0, 1};  // past midnight
  // Today is called again with the same settings; a remembered day would still give 01-03-94. The
  // text object is reused as well, so the new date must replace the old one, not follow it.
  MakeDatePattern(Today(settings, platform), pattern, '-');
  EXPECT_EQ(pattern.view(), "01-04-94");
  TimeOfDayText time_of_day;
  MakeTimeOfDay(platform, time_of_day);
  EXPECT_EQ(time_of_day.view(), "12:01am");
}

// The day of /D is today whatever the clock says; the time of day stays
// the clock's.
TEST(DateTexts, ChosenDayStandsForTheClocksDay) {
  FakePlatform platform;
  // One day after the chosen day, yet different in year, month, day and weekday, so a field taken
  // from the wrong source shows in the texts below.
  platform.clock = {2000, 1, 1, 6, 0, 7};
  RunSettings settings;
  settings.chosen_day = CalendarDay{1999, 12, 31, 5};
  const CalendarDay today = Today(settings, platform);
  DateText dash, year_first;
  LongDateText long_date;
  TimeOfDayText time_of_day;
  MakeDatePattern(today, dash, '-');
  MakeYearFirstDate(today, year_first);
  MakeLongDate(today, long_date);
  MakeTimeOfDay(platform, time_of_day);
  EXPECT_EQ(dash.view(), "12-31-99");
  EXPECT_EQ(year_first.view(), "99-12-31");
  EXPECT_EQ(long_date.view(), "Friday, December 31, 1999");
  // From the clock's 0:07; the chosen day has no time of its own.
  EXPECT_EQ(time_of_day.view(), "12:07am");
}

}  // namespace
}  // namespace xferview
