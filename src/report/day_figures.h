// The figures of one day of one network, as the tables and the chart show
// them: a day without a row in the history file is shown as a blank day.
#pragma once

#include <string>
#include <vector>

#include "report/history_row.h"

namespace xferview {

struct DayFigures {
  CalendarDay day{};
  bool recorded = false;  // false: the history file has no row of this day
  long imported = 0;
  long exported = 0;
  std::string last_transfer;
  long runs = 0;
};

// The `count` days that end with `last`, oldest first, none recorded yet.
std::vector<DayFigures> DaysUpTo(const CalendarDay& last, int count);

// Puts the figures of `row` into its day, when that is one of `days`
// (which DaysUpTo made).
void TakeRowIntoDays(const HistoryRow& row, std::vector<DayFigures>& days);

}  // namespace xferview
