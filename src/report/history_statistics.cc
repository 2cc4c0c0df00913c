/*
 * Reads a history file once and sorts its rows by network into single days, weeks and months that
 * end with today. GatherStatistics lays out a network's empty days and periods when its first row
 * appears, then adds that row and later ones wherever their day falls. Dates are compared and
 * shifted as day or month numbers and turned back into calendar days for the result. Rows may come
 * in any order, so a network's earliest day is certain only after the last row, and
 * CutBeforeFirstDay has to wait for the end of the reading loop.
 */
#include "report/history_statistics.h"

#include <map>
#include <vector>

#include "text/csv_records.h"

namespace xferview {

namespace {

constexpr int kDaysPerWeek = 7;
constexpr int kMonthsPerYear = 12;
constexpr int kMonday = 1;

// Numbering months in one run makes a step across a year plain subtraction: March 1994 is 1994 *
// 12 + 2 = 23930, and 11 less is 23919, April 1993.
long MonthNumber(const CalendarDay& day) { return static_cast<long>(day.year) * kMonthsPerYear + day.month - 1; }

CalendarDay FirstOfMonth(long month_number) {
  return MakeDay(static_cast<int>(month_number / kMonthsPerYear), static_cast<int>(month_number % kMonthsPerYear) + 1,
                 1);
}

// The week of `today` and those before it, Monday to Sunday.
std::vector<PeriodTotals> WeeksUpTo(const CalendarDay& today) {
  // Adding kDaysPerWeek keeps the left side of % from going negative at weekday 0, which gives 6
  // days back to Monday; a Wednesday, 3, gives 2.
  const long monday = DayNumber(today) - (today.weekday - kMonday + kDaysPerWeek) % kDaysPerWeek;
  std::vector<PeriodTotals> weeks(kStatisticsWeeks);
  for (int i = 0; i < kStatisticsWeeks; ++i) {
    const long first = monday - static_cast<long>(kStatisticsWeeks - 1 - i) * kDaysPerWeek;
    weeks[static_cast<std::size_t>(i)].first = DayOfNumber(first);
    weeks[static_cast<std::size_t>(i)].last = DayOfNumber(first + kDaysPerWeek - 1);
  }
  weeks.back().last = today;  // the days after today have no figures yet
  return weeks;
}

std::vector<PeriodTotals> MonthsUpTo(const CalendarDay& today) {
  const long this_month = MonthNumber(today);
  std::vector<PeriodTotals> months(kStatisticsMonths);
  for (int i = 0; i < kStatisticsMonths; ++i) {
    const long month = this_month - (kStatisticsMonths - 1 - i);
    months[static_cast<std::size_t>(i)].first = FirstOfMonth(month);
    // The day before the next month's first is this month's last, which needs no table of month
    // lengths or leap years.
    months[static_cast<std::size_t>(i)].last = DayOfNumber(DayNumber(FirstOfMonth(month + 1)) - 1);
  }
  months.back().last = today;
  return months;
}

void Add(PeriodTotals& totals, const HistoryRow& row) {
  totals.imported += row.imported;
  totals.exported += row.exported;
  ++totals.days;
}

// Adds the row to the period that holds its day, if any.
void AddToPeriods(std::vector<PeriodTotals>& periods, const HistoryRow& row) {
  const long day = DayNumber(row.day);
  for (PeriodTotals& period : periods) {
    if (day >= DayNumber(period.first) && day <= DayNumber(period.last)) {
      Add(period, row);
      // Periods do not overlap, so the first match is the only one.
      return;
    }
  }
}

// Leaves out what lies wholly before the network's first day.
void CutBeforeFirstDay(NetworkHistory& network) {
  // No row is older than first_day, so what is erased holds no figures and the sums stay right. A
  // week or month that first_day falls inside is kept, its own start unchanged.
  const long first = DayNumber(network.first_day);
  std::erase_if(network.days, [first](const DayFigures& day) { return DayNumber(day.day) < first; });
  const auto before = [first](const PeriodTotals& period) { return DayNumber(period.last) < first; };
  std::erase_if(network.weeks, before);
  std::erase_if(network.months, before);
  if (!network.days.empty()) network.days_total.first = network.days.front().day;
}

}  // namespace

Failure GatherStatistics(Platform& platform, const char* path, const CalendarDay& today, int day_count,
                         HistoryStatistics& statistics) {
  statistics = HistoryStatistics{};
  statistics.today = today;
  statistics.day_count = day_count;
  std::unique_ptr<ByteSource> source = platform.OpenForReading(path);
  if (source == nullptr) return FailureOf(ErrorCode::kHistoryNotRead);
  HistoryReader reader(std::move(source));
  std::map<std::string, NetworkHistory> networks;
  // Today is one of the days counted: 3 days up to March 2, 1994 begin on February 28.
  const long first_day = DayNumber(today) - day_count + 1;
  CsvRecord record;
  std::optional<HistoryRow> row;
  while (reader.Read(record, row)) {
    if (!row) {
      statistics.unreadable_lines.push_back(record.line);
      continue;
    }
    auto [entry, added] = networks.try_emplace(row->network);
    NetworkHistory& network = entry->second;
    if (added) {
      network.network = row->network;
      network.days = DaysUpTo(today, day_count);
      network.weeks = WeeksUpTo(today);
      network.months = MonthsUpTo(today);
      network.days_total.first = network.days.front().day;
      network.days_total.last = today;
      network.first_day = row->day;
    }
    if (DayNumber(row->day) < DayNumber(network.first_day)) network.first_day = row->day;
    TakeRowIntoDays(*row, network.days);
    const long day = DayNumber(row->day);
    if (day >= first_day && day <= DayNumber(today)) Add(network.days_total, *row);
    AddToPeriods(network.weeks, *row);
    AddToPeriods(network.months, *row);
  }
  // Read returns false both at the end of the file and on a failure; failed() tells them apart. On
  // this return statistics.networks is still empty.
  if (reader.failed()) return FailureOf(ErrorCode::kHistoryNotRead);
  for (auto& [name, network] : networks) {
    // A network whose rows all lie after today has no day to show yet.
    if (DayNumber(network.first_day) > DayNumber(today)) continue;
    CutBeforeFirstDay(network);
    statistics.networks.push_back(std::move(network));
  }
  return Failure{};
}

}  // namespace xferview
