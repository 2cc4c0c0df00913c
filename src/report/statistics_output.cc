/*
 * Renders a HistoryStatistics in two forms: fixed-width tables for the console and one line of
 * JSON. Both go through the networks in the order given, and for each through its days, weeks and
 * months. A day or period without a row shows dashes in the tables and null counts in the JSON, so
 * that it can be told from one with a count of 0. The Append helpers all add to the one string
 * that StatisticsJson returns.
 */
#include "report/statistics_output.h"

#include "text/json_text.h"
#include "text/utf8_text.h"

namespace xferview {

namespace {

// Indexed by CalendarDay::weekday, so 0 must be Sunday and 6 is the last valid value.
constexpr const char* kWeekdayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

const char* WeekdayName(const CalendarDay& day) { return kWeekdayNames[day.weekday]; }

// Months count from 1, the table from 0: month 1 gives January. The longest names, such as
// "September 1994", have 14 characters and just fill PrintPeriod's name column.
std::string MonthName(const CalendarDay& day) {
  return std::string(kMonthNames[day.month - 1]) + " " + std::to_string(day.year);
}

// The weekday, a space and the date take 14 columns, the same width as a period's name, so the
// count columns of all three tables line up.
void PrintDays(TextStream& out, const NetworkHistory& network) {
  XFERVIEW_PRINT(out, "\n  Day             Imported  Exported  Last    Runs\n");
  for (const DayFigures& day : network.days) {
    const std::string text = DayText(day.day);
    if (!day.recorded) {
      XFERVIEW_PRINT(out, "  %s %s %9s %9s  %-5s %5s\n", WeekdayName(day.day), text.c_str(), "-", "-", "-", "-");
      continue;
    }
    // A recorded day may lack a time, as after a publications run; then only Last is a dash and
    // the counts stand, even when 0.
    XFERVIEW_PRINT(out, "  %s %s %9ld %9ld  %-5s %5ld\n", WeekdayName(day.day), text.c_str(), day.imported,
                   day.exported, day.last_transfer.empty() ? "-" : day.last_transfer.c_str(), day.runs);
  }
  XFERVIEW_PRINT(out, "  Total          %9lld %9lld\n", network.days_total.imported, network.days_total.exported);
}

// Adds up the periods itself, where the days table prints the ready days_total. The sums are long
// long, which has at least 64 bits where long may have only 32.
void PrintPeriodTotal(TextStream& out, const std::vector<PeriodTotals>& periods) {
  long long imported = 0;
  long long exported = 0;
  int days = 0;
  for (const PeriodTotals& period : periods) {
    imported += period.imported;
    exported += period.exported;
    days += period.days;
  }
  XFERVIEW_PRINT(out, "  Total          %9lld %9lld %5d\n", imported, exported, days);
}

// A week or month shown by `name` (14 columns): its totals, or "-" for each
// when no day of it has a row, as a day without one.
void PrintPeriod(TextStream& out, const std::string& name, const PeriodTotals& period) {
  if (period.days == 0) {
    XFERVIEW_PRINT(out, "  %-14s %9s %9s %5s\n", name.c_str(), "-", "-", "-");
    return;
  }
  XFERVIEW_PRINT(out, "  %-14s %9lld %9lld %5d\n", name.c_str(), period.imported, period.exported, period.days);
}

void PrintWeeks(TextStream& out, const NetworkHistory& network) {
  XFERVIEW_PRINT(out, "\n  Week from       Imported  Exported  Days\n");
  for (const PeriodTotals& week : network.weeks) {
    PrintPeriod(out, std::string(WeekdayName(week.first)) + " " + DayText(week.first), week);
  }
  PrintPeriodTotal(out, network.weeks);
}

void PrintMonths(TextStream& out, const NetworkHistory& network) {
  XFERVIEW_PRINT(out, "\n  Month           Imported  Exported  Days\n");
  for (const PeriodTotals& month : network.months) PrintPeriod(out, MonthName(month.first), month);
  PrintPeriodTotal(out, network.months);
}

// The key goes in unescaped, so it must hold no quotes or backslashes. The key runs with the value
// 5 adds "runs":5 and no comma, which is left to the caller.
void AppendNumber(std::string& json, const char* key, long long value) {
  json += "\"";
  json += key;
  json += "\":" + std::to_string(value);
}

void AppendDayKey(std::string& json, const char* key, const CalendarDay& day) {
  json += "\"";
  json += key;
  json += "\":\"" + DayText(day) + "\"";
}

void AppendPeriod(std::string& json, const PeriodTotals& period) {
  json += "{";
  AppendDayKey(json, "first", period.first);
  json += ",";
  AppendDayKey(json, "last", period.last);
  json += ",";
  // The keys are the same as for a period with rows, so a reader finds them either way. This text
  // also closes the object, hence the early return.
  if (period.days == 0) {
    json += "\"imported\":null,\"exported\":null,\"days\":0}";
    return;
  }
  AppendNumber(json, "imported", period.imported);
  json += ",";
  AppendNumber(json, "exported", period.exported);
  json += ",";
  AppendNumber(json, "days", period.days);
  json += "}";
}

// Starts with a comma, so it must follow another member of the object. An empty list gives [].
void AppendPeriods(std::string& json, const char* key, const std::vector<PeriodTotals>& periods) {
  json += ",\"";
  json += key;
  json += "\":[";
  for (std::size_t i = 0; i < periods.size(); ++i) {
    if (i > 0) json += ",";
    AppendPeriod(json, periods[i]);
  }
  json += "]";
}

void AppendDay(std::string& json, const DayFigures& day) {
  json += "{";
  AppendDayKey(json, "day", day.day);
  if (!day.recorded) {
    json += ",\"imported\":null,\"exported\":null,\"last_transfer\":null,\"runs\":0}";
    return;
  }
  json += ",";
  AppendNumber(json, "imported", day.imported);
  json += ",";
  AppendNumber(json, "exported", day.exported);
  json += ",\"last_transfer\":";
  // Null here beside numeric counts means a recorded day without a time; a day without a row has
  // null counts too.
  if (day.last_transfer.empty()) {
    json += "null";
  } else {
    AppendJsonUtf8(json, day.last_transfer);
  }
  json += ",";
  AppendNumber(json, "runs", day.runs);
  json += "}";
}

void AppendNetwork(std::string& json, const NetworkHistory& network) {
  json += "{\"network\":";
  AppendJsonUtf8(json, network.network);
  json += ",";
  AppendDayKey(json, "first_day", network.first_day);
  json += ",\"days\":[";
  for (std::size_t i = 0; i < network.days.size(); ++i) {
    if (i > 0) json += ",";
    AppendDay(json, network.days[i]);
  }
  json += "],\"days_total\":";
  AppendPeriod(json, network.days_total);
  // No comma is added before these two calls, as AppendPeriods brings its own.
  AppendPeriods(json, "weeks", network.weeks);
  AppendPeriods(json, "months", network.months);
  json += "}";
}

}  // namespace

void PrintStatisticsTables(TextStream& console, const HistoryStatistics& statistics) {
  const std::string today = DayText(statistics.today);
  if (statistics.networks.empty()) {
    XFERVIEW_PRINT(console, "===> The history holds no day up to %s yet.\n", today.c_str());
    return;
  }
  for (const NetworkHistory& network : statistics.networks) {
    const std::string name = Utf8ToCp437Text(network.network);
    // With a day_count of 30 and 12 days held, the heading names the first day; with 30 held it
    // says "the last 30 days". The cast avoids comparing an unsigned size with a signed count.
    if (static_cast<int>(network.days.size()) < statistics.day_count) {
      // Fewer days than asked for: the history is younger.
      const std::string first = DayText(network.first_day);
      XFERVIEW_PRINT(console, "\n%s: its history from %s", name.c_str(), WeekdayName(network.first_day));
      XFERVIEW_PRINT(console, " %s to %s", first.c_str(), WeekdayName(statistics.today));
      XFERVIEW_PRINT(console, " %s\n", today.c_str());
    } else {
      XFERVIEW_PRINT(console, "\n%s: the last %d days to %s %s\n", name.c_str(), statistics.day_count,
                     WeekdayName(statistics.today), today.c_str());
    }
    PrintDays(console, network);
    PrintWeeks(console, network);
    PrintMonths(console, network);
  }
}

// An empty statistics gives an empty networks list here, where the tables print a message instead.
// The numbers of unreadable lines appear only in this form.
std::string StatisticsJson(const HistoryStatistics& statistics, std::string_view path) {
  std::string json = "{\"history\":";
  AppendJsonUtf8(json, path);
  json += ",";
  AppendDayKey(json, "today", statistics.today);
  json += ",";
  AppendNumber(json, "day_count", statistics.day_count);
  json += ",\"networks\":[";
  for (std::size_t i = 0; i < statistics.networks.size(); ++i) {
    if (i > 0) json += ",";
    AppendNetwork(json, statistics.networks[i]);
  }
  json += "],\"unreadable_lines\":[";
  for (std::size_t i = 0; i < statistics.unreadable_lines.size(); ++i) {
    if (i > 0) json += ",";
    json += std::to_string(statistics.unreadable_lines[i]);
  }
  json += "]}\n";
  return json;
}

}  // namespace xferview
