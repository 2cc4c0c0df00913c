// Days of the calendar, as far as the DOS clock dates them: 1980 to 2099.
#pragma once

#include "platform/platform.h"

namespace xferview {

inline constexpr int kFirstDosYear = 1980;
inline constexpr int kLastDosYear = 2099;

struct CalendarDay {
  int year;
  int month;    // 1 to 12
  int day;      // 1 to 31
  int weekday;  // 0 (Sunday) to 6 (Saturday)

  bool operator==(const CalendarDay&) const = default;
};

// The day of a clock reading, its weekday as the clock gives it.
CalendarDay DayOf(const ClockReading& clock);

// Whether the year, month and day name a real day of 1980 to 2099.
bool IsDosDay(int year, int month, int day);

// The day with that year, month and day, and its weekday; the caller makes
// sure with IsDosDay that it is a real day.
CalendarDay MakeDay(int year, int month, int day);

// Days since January 1, 1970 (day 0), and the day of such a number, so
// that days can be counted apart and weeks found.
long DayNumber(int year, int month, int day);
inline long DayNumber(const CalendarDay& day) { return DayNumber(day.year, day.month, day.day); }
CalendarDay DayOfNumber(long number);

// The day `count` days before `day`; false when that lies before
// January 1, 1980 or after December 31, 2099.
bool DayBefore(const CalendarDay& day, long count, CalendarDay& before);

}  // namespace xferview
