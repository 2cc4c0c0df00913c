/*
 * Lays out consecutive days and places history rows among them by day number.
 */
#include "report/day_figures.h"

namespace xferview {

std::vector<DayFigures> DaysUpTo(const CalendarDay& last, int count) {
  std::vector<DayFigures> days(static_cast<std::size_t>(count));
  // Both ends count: day number 100 and a count of 7 start at 94.
  const long first = DayNumber(last) - count + 1;
  for (int i = 0; i < count; ++i) days[static_cast<std::size_t>(i)].day = DayOfNumber(first + i);
  return days;
}

void TakeRowIntoDays(const HistoryRow& row, std::vector<DayFigures>& days) {
  if (days.empty()) return;
  // The distance is the index only while the days have no gaps; a later row of the same day
  // replaces the earlier.
  const long index = DayNumber(row.day) - DayNumber(days.front().day);
  if (index < 0 || index >= static_cast<long>(days.size())) return;
  DayFigures& figures = days[static_cast<std::size_t>(index)];
  figures.recorded = true;
  figures.imported = row.imported;
  figures.exported = row.exported;
  figures.last_transfer = row.last_transfer;
  figures.runs = row.runs;
}

}  // namespace xferview
