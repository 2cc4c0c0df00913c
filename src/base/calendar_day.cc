/*
 * Turns dates into a running day count and back, so that weekdays, steps across months and range
 * checks become integer arithmetic. DayNumber and DayOfNumber are inverses: MakeDay passes a date
 * through both to gain its weekday, and DayBefore subtracts in between. Neither conversion checks
 * its input.
 */
#include "base/calendar_day.h"

namespace xferview {

namespace {

constexpr int kDaysPerWeek = 7;
// January 1, 1970, day 0 of the count below, was a Thursday.
constexpr int kWeekdayOfDayZero = 4;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

// Counted in eras of 400 years of the Gregorian calendar, the year taken to
// begin in March so that the leap day comes last.
long DayNumber(int year, int month, int day) {
  const long y = month <= 2 ? year - 1 : year;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long year_of_era = y - era * 400;
  // March to July and August to December each have 153 days, which the fraction spreads over the
  // months: March 1 gives 0, January 1 gives 306.
  const long day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

CalendarDay DayOfNumber(long number) {
  const long z = number + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long day_of_era = z - era * 146097;
  // Takes out the leap days before dividing; on an era's last day, 146096, the final term keeps
  // the result at 399 instead of 400.
  const long year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const long shifted_month = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  const int year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
  // Adding 7 first keeps a negative number in range: -1 gives (-1 + 7 + 4) % 7 = 3, a Wednesday.
  const long weekday = (number % kDaysPerWeek + kDaysPerWeek + kWeekdayOfDayZero) % kDaysPerWeek;
  return {year, month, day, static_cast<int>(weekday)};
}

CalendarDay DayOf(const ClockReading& clock) { return {clock.year, clock.month, clock.day, clock.weekday}; }

bool IsDosDay(int year, int month, int day) {
  // The month is checked before DaysInMonth uses it as a table index.
  return year >= kFirstDosYear && year <= kLastDosYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

CalendarDay MakeDay(int year, int month, int day) { return DayOfNumber(DayNumber(year, month, day)); }

bool DayBefore(const CalendarDay& day, long count, CalendarDay& before) {
  const long number = DayNumber(day.year, day.month, day.day) - count;
  // The day reached is judged, not the one started from; on false `before` keeps its old value.
  if (number < DayNumber(kFirstDosYear, 1, 1) || number > DayNumber(kLastDosYear, 12, 31)) return false;
  before = DayOfNumber(number);
  return true;
}

}  // namespace xferview
