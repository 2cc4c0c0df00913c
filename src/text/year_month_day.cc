/*
 * Turns the text of a day into three numbers and back. Neither way checks the calendar, so
 * 1994-13-45 passes both.
 */
#include "text/year_month_day.h"

#include <cstdio>

#include "text/decimal_digits.h"

namespace xferview {

namespace {

constexpr std::string_view kPicture = "YYYY-MM-DD";

}  // namespace

std::optional<YearMonthDay> ReadYearMonthDay(std::string_view text) {
  // The size is tested first, so the indexes and substr calls below stay inside the text.
  if (text.size() != kPicture.size() || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::optional<std::uint64_t> year = ReadAllDigitsUpTo(text.substr(0, 4), 4);
  const std::optional<std::uint64_t> month = ReadAllDigitsUpTo(text.substr(5, 2), 2);
  const std::optional<std::uint64_t> day = ReadAllDigitsUpTo(text.substr(8, 2), 2);
  if (!year || !month || !day) return std::nullopt;
  return YearMonthDay{static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day)};
}

std::string YearMonthDayText(const YearMonthDay& day) {
  // Room for three ints of 11 characters, two dashes and the closing NUL: 36 bytes.
  char text[sizeof "-2147483648-2147483648-2147483648"];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
  return text;
}

}  // namespace xferview
