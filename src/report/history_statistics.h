// The figures of a history file as --stats shows them: for each network
// its last days, one by one, and the totals of its last weeks and months.
#pragma once

#include <string>
#include <vector>

#include "base/failure.h"
#include "platform/platform.h"
#include "report/day_figures.h"

namespace xferview {

inline constexpr int kStatisticsWeeks = 12;
inline constexpr int kStatisticsMonths = 12;

// The totals of the days from `first` to `last`; `days` counts those with a row.
struct PeriodTotals {
  CalendarDay first{};
  CalendarDay last{};
  long long imported = 0;
  long long exported = 0;
  int days = 0;
};

// Days, weeks and months before the network's first row are not its
// history: they are left out, not shown as days without figures.
struct NetworkHistory {
  std::string network;               // UTF-8
  CalendarDay first_day{};           // of its first row
  std::vector<DayFigures> days;      // the last days, oldest first, from its first day on
  std::vector<PeriodTotals> weeks;   // weeks of Monday to Sunday, the one of today last
  std::vector<PeriodTotals> months;  // months of the calendar, today's last
  PeriodTotals days_total;           // the days above, added up
};

struct HistoryStatistics {
  CalendarDay today{};
  int day_count = 0;
  std::vector<NetworkHistory> networks;  // every network of the file, in order of name
  std::vector<long> unreadable_lines;    // where rows that cannot be read begin
};

// Reads the history file at `path` in one pass: the `day_count` days up to
// `today` and the weeks and months up to today's, of every network that
// has a row up to today, each from the first day of its history on. Error
// 22 when the file cannot be opened or read.
Failure GatherStatistics(Platform& platform, const char* path, const CalendarDay& today, int day_count,
                         HistoryStatistics& statistics);

}  // namespace xferview
