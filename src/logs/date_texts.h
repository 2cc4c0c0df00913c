// Today's date and time in the forms that logs, screens and the report use.
// Each reads the clock afresh.
#pragma once

#include "platform/platform.h"
#include "run/fixed_text.h"

namespace xferview {

using DateText = FixedText<9>;
using LongDateText = FixedText<29>;
using TimeOfDayText = FixedText<7>;

// Month, day and two-digit year joined by `separator`: 01-03-94, 01/03/94.
void MakeDatePattern(Platform& platform, DateText& text, char separator);
// Two-digit year, month and day joined by "-": 94-01-03.
void MakeYearFirstDate(Platform& platform, DateText& text);
// Monday, January 3, 1994 (at most 29 characters).
void MakeLongDate(Platform& platform, LongDateText& text);
// 2:05pm, 12:07am (at most 7 characters).
void MakeTimeOfDay(Platform& platform, TimeOfDayText& text);

}  // namespace xferview
