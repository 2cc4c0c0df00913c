#include "run/day_switch.h"

#include "text/decimal_digits.h"
#include "text/year_month_day.h"

namespace xferview {

namespace {

// More days back than this lie before 1980 from any day up to 2099.
constexpr long kMostDaysBack = 1'000'000;

// All digits and at least one; a larger count than kMostDaysBack is read
// as one more, which lies before 1980 all the same.
bool ReadDaysBack(std::string_view digits, const CalendarDay& clock_day, CalendarDay& chosen) {
  const std::optional<std::uint64_t> count = ReadAllDigitsSaturated(digits, kMostDaysBack + 1);
  return count && DayBefore(clock_day, static_cast<long>(*count), chosen);
}

bool ReadDay(std::string_view text, CalendarDay& chosen) {
  const std::optional<YearMonthDay> written = ReadYearMonthDay(text);
  if (!written || !IsDosDay(written->year, written->month, written->day)) return false;
  chosen = MakeDay(written->year, written->month, written->day);
  return true;
}

}  // namespace

bool ReadDaySwitch(std::string_view text, const CalendarDay& clock_day, CalendarDay& chosen) {
  if (!text.empty() && text[0] == '-') return ReadDaysBack(text.substr(1), clock_day, chosen);
  return ReadDay(text, chosen);
}

}  // namespace xferview
