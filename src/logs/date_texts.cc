#include "logs/date_texts.h"

#include <cstdio>

namespace xferview {

namespace {

constexpr const char* kWeekdayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

// The last two digits of the year, always two of them: 94, 00.
int TwoDigitYear(const ClockReading& clock) { return clock.year % 100; }

const char* NameAt(const char* const* names, int count, int index) {
  return index >= 0 && index < count ? names[index] : "";
}

}  // namespace

void MakeDatePattern(Platform& platform, DateText& text, char separator) {
  const ClockReading clock = platform.ReadClock();
  char formatted[32];
  std::snprintf(formatted, sizeof formatted, "%02d%c%02d%c%02d", clock.month, separator, clock.day, separator,
                TwoDigitYear(clock));
  text.Assign(formatted);
}

void MakeYearFirstDate(Platform& platform, DateText& text) {
  const ClockReading clock = platform.ReadClock();
  char formatted[32];
  std::snprintf(formatted, sizeof formatted, "%02d-%02d-%02d", TwoDigitYear(clock), clock.month, clock.day);
  text.Assign(formatted);
}

void MakeLongDate(Platform& platform, LongDateText& text) {
  const ClockReading clock = platform.ReadClock();
  char formatted[64];
  std::snprintf(formatted, sizeof formatted, "%s, %s %d, %04d", NameAt(kWeekdayNames, 7, clock.weekday),
                NameAt(kMonthNames, 12, clock.month - 1), clock.day, clock.year);
  text.Assign(formatted);
}

void MakeTimeOfDay(Platform& platform, TimeOfDayText& text) {
  const ClockReading clock = platform.ReadClock();
  const char* half = clock.hour < 12 ? "am" : "pm";
  const int shown_hour = clock.hour == 0 ? 12 : clock.hour > 12 ? clock.hour - 12 : clock.hour;
  char formatted[32];
  std::snprintf(formatted, sizeof formatted, "%d:%02d%s", shown_hour, clock.minute, half);
  text.Assign(formatted);
}

}  // namespace xferview
