// The day of the /D switch, taken as today instead of the clock's.
#pragma once

#include <string_view>

#include "base/calendar_day.h"

namespace xferview {

// Reads what follows "/D": "YYYY-MM-DD" names a day, "-N" is the day N
// days before `clock_day` ("-1" yesterday, "-0" the clock's own day). True
// with `chosen` filled when the text is one of these, whole, and names a
// real day of 1980 to 2099.
bool ReadDaySwitch(std::string_view text, const CalendarDay& clock_day, CalendarDay& chosen);

}  // namespace xferview
