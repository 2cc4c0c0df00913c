/*
 * Writes a day or the time of day in the forms that logs, screens and the report use. Callers
 * usually get the day from Today and hand it to one of the Make functions, which replace the text
 * they are given. Most format into a local buffer larger than the target field, and Assign then
 * cuts to the field's capacity. Only Today and MakeTimeOfDay touch the clock.
 */
#include "logs/date_texts.h"

#include <cstdio>

#include "text/year_month_day.h"

namespace xferview {

namespace {

// Sunday comes first to match weekday 0; months count from 1, so callers pass the month less one.
constexpr const char* kWeekdayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

// The last two digits of the year, always two of them: 94, 00.
int TwoDigitYear(const CalendarDay& day) { return day.year % 100; }

// An index outside the table gives an empty name instead of a read past its end.
const char* NameAt(const char* const* names, int count, int index) {
  return index >= 0 && index < count ? names[index] : "";
}

}  // namespace

CalendarDay Today(const RunSettings& settings, Platform& platform) {
  // With a chosen day the clock is not read at all.
  return settings.chosen_day ? *settings.chosen_day : DayOf(platform.ReadClock());
}

void MakeDatePattern(const CalendarDay& day, DateText& text, char separator) {
  char formatted[32];
  std::snprintf(formatted, sizeof formatted, "%02d%c%02d%c%02d", day.month, separator, day.day, separator,
                TwoDigitYear(day));
  text.Assign(formatted);
}

void MakeYearFirstDate(const CalendarDay& day, DateText& text) {
  char formatted[32];
  std::snprintf(formatted, sizeof formatted, "%02d-%02d-%02d", TwoDigitYear(day), day.month, day.day);
  text.Assign(formatted);
}

void MakeIsoDate(const CalendarDay& day, DateText& text) {
  text.Assign(YearMonthDayText({day.year, day.month, day.day}));
}

// The abbreviations are the first three letters of the English names.
void MakeWeekdayDate(const CalendarDay& day, DateText& text) {
  char formatted[48];
  // The result takes exactly the 15 characters that DateText holds, so a longer form would lose
  // its end.
  std::snprintf(formatted, sizeof formatted, "%.3s %02d %.3s %04d", NameAt(kWeekdayNames, 7, day.weekday), day.day,
                NameAt(kMonthNames, 12, day.month - 1), day.year);
  text.Assign(formatted);
}

void MakeDayMonthDate(const CalendarDay& day, DateText& text) {
  char formatted[32];
  std::snprintf(formatted, sizeof formatted, "%02d-%.3s-%02d", day.day, NameAt(kMonthNames, 12, day.month - 1),
                TwoDigitYear(day));
  text.Assign(formatted);
}

void MakeLongDate(const CalendarDay& day, LongDateText& text) {
  char formatted[64];
  // The longest case, such as Wednesday, September 30, 2099, fills the 29 characters of
  // LongDateText.
  std::snprintf(formatted, sizeof formatted, "%s, %s %d, %04d", NameAt(kWeekdayNames, 7, day.weekday),
                NameAt(kMonthNames, 12, day.month - 1), day.day, day.year);
  text.Assign(formatted);
}

void MakeTimeOfDay(Platform& platform, TimeOfDayText& text) {
  // Hour and minute come from a single reading, so they cannot fall on two sides of a full hour.
  const ClockReading clock = platform.ReadClock();
  const char* half = clock.hour < 12 ? "am" : "pm";
  // Hour 0 is shown as 12am and hour 12 as 12pm; 14 becomes 2.
  const int shown_hour = clock.hour == 0 ? 12 : clock.hour > 12 ? clock.hour - 12 : clock.hour;
  char formatted[32];
  std::snprintf(formatted, sizeof formatted, "%d:%02d%s", shown_hour, clock.minute, half);
  text.Assign(formatted);
}

}  // namespace xferview
