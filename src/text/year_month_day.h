// A day written YYYY-MM-DD, as the history file and the /D switch write it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xferview {

// The three numbers of a written day. Whether they name a day of the
// calendar is for the calendar to say.
struct YearMonthDay {
  int year;
  int month;
  int day;
};

// Exactly ten bytes: four digits, "-", two digits, "-", two digits. No
// sign, blank or other number of digits is taken.
std::optional<YearMonthDay> ReadYearMonthDay(std::string_view text);

// The day as YYYY-MM-DD: the year in four digits or more, month and day
// in two.
std::string YearMonthDayText(const YearMonthDay& day);

}  // namespace xferview
