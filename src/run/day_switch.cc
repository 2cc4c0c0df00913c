#include "run/day_switch.h"

#include "text/decimal_digits.h"

namespace xferview {

namespace {

// More days back than this lie before 1980 from any day up to 2099.
constexpr long kMostDaysBack = 1'000'000;

// The number of `text`, all digits and at least one; false otherwise.
// Numbers beyond `most` are kept as most + 1.
bool ReadDigits(std::string_view text, long most, long& number) {
  const std::optional<std::uint64_t> digits = ReadAllDigitsSaturated(text, most + 1);
  if (!digits) return false;
  number = static_cast<long>(*digits);
  return true;
}

bool ReadDaysBack(std::string_view digits, const CalendarDay& clock_day, CalendarDay& chosen) {
  long count = 0;
  return ReadDigits(digits, kMostDaysBack, count) && DayBefore(clock_day, count, chosen);
}

// YYYY-MM-DD, four, two and two digits.
bool ReadYearMonthDay(std::string_view text, CalendarDay& chosen) {
  constexpr std::size_t kLength = sizeof("YYYY-MM-DD") - 1;
  if (text.size() != kLength || text[4] != '-' || text[7] != '-') return false;
  long year = 0;
  long month = 0;
  long day = 0;
  if (!ReadDigits(text.substr(0, 4), 9999, year) || !ReadDigits(text.substr(5, 2), 99, month) ||
      !ReadDigits(text.substr(8, 2), 99, day)) {
    return false;
  }
  const int y = static_cast<int>(year);
  const int m = static_cast<int>(month);
  const int d = static_cast<int>(day);
  if (!IsDosDay(y, m, d)) return false;
  chosen = MakeDay(y, m, d);
  return true;
}

}  // namespace

bool ReadDaySwitch(std::string_view text, const CalendarDay& clock_day, CalendarDay& chosen) {
  if (!text.empty() && text[0] == '-') return ReadDaysBack(text.substr(1), clock_day, chosen);
  return ReadYearMonthDay(text, chosen);
}

}  // namespace xferview
