// Today's date and time in the forms that logs, screens and the report use.
#pragma once

#include "base/calendar_day.h"
#include "base/fixed_text.h"
#include "base/run_settings.h"
#include "platform/platform.h"

namespace xferview {

// Room for the longest form of today a log writes, hpt's Mon 03 Jan 1994;
// the report and the screens see only the eight characters of 01-03-94.
using DateText = FixedText<15>;
using LongDateText = FixedText<29>;
using TimeOfDayText = FixedText<7>;

// The day taken as today: the day of the /D switch, or else the clock's,
// read afresh at each call.
CalendarDay Today(const RunSettings& settings, Platform& platform);

// Month, day and two-digit year joined by `separator`: 01-03-94, 01/03/94.
void MakeDatePattern(const CalendarDay& day, DateText& text, char separator);
// Two-digit year, month and day joined by "-": 94-01-03.
void MakeYearFirstDate(const CalendarDay& day, DateText& text);
// Year, month and day joined by "-": 1994-01-03 (SBBSecho's stamp).
void MakeIsoDate(const CalendarDay& day, DateText& text);
// Weekday, day, month and year as abbreviated in English: Mon 03 Jan 1994
// (the run header of hpt).
void MakeWeekdayDate(const CalendarDay& day, DateText& text);
// Day, month and two-digit year joined by "-": 03-Jan-94 (CrashMail II).
void MakeDayMonthDate(const CalendarDay& day, DateText& text);
// Monday, January 3, 1994 (at most 29 characters).
void MakeLongDate(const CalendarDay& day, LongDateText& text);
// 2:05pm, 12:07am (at most 7 characters), from the clock afresh: a /D
// switch never changes the time of day.
void MakeTimeOfDay(Platform& platform, TimeOfDayText& text);

}  // namespace xferview
