/*
 * Gives the tosser readers their common steps: finding a line stamped today, joining its pieces,
 * reading its numbers and entering them in the summary. A TossReading carries the current piece,
 * the joined line and both forms of today's date from one step to the next. Counts are read as
 * 32-bit numbers and narrowed only when they are added to a total.
 */
#include "logs/tosser_line.h"

#include <limits>

#include "logs/log_line.h"  // AppendDetails
#include "text/decimal_digits.h"
#include "text/number_reading.h"

namespace xferview {

namespace {

constexpr std::size_t kTimeWidth = 5;  // 14:05

}  // namespace

void WholeLine::Append(std::string_view piece) {
  const bool ends_line = !piece.empty() && piece.back() == '\n';
  const std::string_view text = ends_line ? piece.substr(0, piece.size() - 1) : piece;
  // Text past kMaxText is dropped, but the line end is still added after it. A piece with a line
  // end must therefore be the last one appended, or length_ could exceed kMaxText and this
  // subtraction would wrap around.
  const std::size_t room = kMaxText - length_;
  const std::size_t taken = text.size() < room ? text.size() : room;
  for (std::size_t at = 0; at < taken; ++at) chars_[length_++] = text[at];
  if (ends_line) chars_[length_++] = '\n';
}

void WholeLine::Read(DosTextReader& log, const LineView& first) {
  length_ = 0;
  Append(first.View());
  // A piece without its line end is a full one, with more to come, or the
  // last line of a file that ends without one.
  LineView piece = first;
  while (!piece.EndsWithNewline() && log.ReadLine(piece)) Append(piece.View());
}

std::string_view WholeLine::From(std::size_t column) const {
  return column < length_ ? View().substr(column) : std::string_view();
}

bool HoldsClockTime(std::string_view text, std::size_t column) {
  // Checked first, so that the loop can index all eight characters.
  if (text.size() < column + 8) return false;
  for (std::size_t at = 0; at < 8; ++at) {
    const char c = text[column + at];
    // Only the form is tested, not the range: 14:05:09 passes, and so does 99:99:99.
    if (at == 2 || at == 5 ? c != ':' : !IsDecimalDigit(c)) return false;
  }
  return true;
}

bool ReadCount(std::string_view text, std::size_t& at, std::int32_t& count) {
  while (at < text.size() && text[at] == ' ') ++at;
  if (at >= text.size() || !IsDecimalDigit(text[at])) return false;
  // A number too large for the type stops at 2147483647 instead of overflowing.
  count = static_cast<std::int32_t>(ReadDigitsSaturated(text, at, std::numeric_limits<std::int32_t>::max()));
  return true;
}

bool CountAfter(std::string_view text, std::string_view label, std::int32_t& count) {
  // Only the first place of the label is tried; if no number follows there, the result is false.
  const std::size_t found = text.find(label);
  if (found == std::string_view::npos) return false;
  std::size_t at = found + label.size();
  return ReadCount(text, at, count);
}

void AddCount(std::int16_t& total, std::int32_t count) { total = AddToCount(total, count); }

// `today` is a view into the summary's date pattern, so that pattern must stay unchanged while
// lines are read.
TossReading::TossReading(const ReadingState& state) : summary(state.summary), today(state.summary.date_pattern.view()) {
  MakeDatePattern(Today(state.settings, state.platform), month_first_date, '-');
}

bool TossReading::ReadStampedLine(DosTextReader& log, StampTest stamped_today) {
  while (log.ReadLineHolding(today, piece)) {
    // The search finds the date anywhere in a piece; this test decides whether it stands as the
    // line's stamp.
    if (!stamped_today(piece.View(), today)) continue;
    line.Read(log, piece);
    return true;
  }
  return false;
}

void AppendMarkedDetails(TransferSummary& summary, AreaMark mark, std::string_view line) {
  constexpr std::string_view kMarks[] = {"[in]    ", "[out]   ", "[dupe]  ", "[bad]   ", "[local] ", "[error] "};
  // Sized by the first mark, so all marks must keep the same width of 8; the extra character is
  // for the line end.
  FixedText<kMarks[0].size() + WholeLine::kMaxText + 1> marked;
  marked.Assign(kMarks[static_cast<int>(mark)]);
  marked.Append(line);
  AppendDetails(summary, marked.view());
}

void MakeTossStamp(TransferSummary& summary, std::string_view time, const DateText& month_first_date) {
  summary.transfer_stamp.Assign(time.substr(0, kTimeWidth));
  summary.transfer_stamp.Append(" on ");
  summary.transfer_stamp.Append(month_first_date.view());
}

void CountMoved(TossReading& r, std::int16_t& total, std::int32_t count, std::string_view time) {
  // A zero count leaves the stamp alone, so the last run that moved something gives it.
  if (count == 0) return;
  AddCount(total, count);
  r.summary.transfer_found = true;
  MakeTossStamp(r.summary, time, r.month_first_date);
}

}  // namespace xferview
