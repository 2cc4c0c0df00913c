/*
 * Takes numbers and fixed columns out of a log line and puts them into the run's summary. Both
 * stamp makers share StartStamp for the time and differ only in where the date comes from. Short
 * lines are tolerated: a missing number counts as 0 and missing columns become spaces.
 */
#include "logs/log_line.h"

#include "text/number_reading.h"

namespace xferview {

std::int32_t NumberAt(const LineView& line, std::size_t column) {
  // Needed before substr, which throws when the column lies beyond the text.
  if (column >= line.length) return 0;
  return ReadNumber(line.View().substr(column));
}

void AddNumberAt(std::int16_t& count, const LineView& line, std::size_t column) {
  count = AddToCount(count, NumberAt(line, column));
}

void AppendColumns(FixedText<23>& text, const LineView& line, std::size_t column, std::size_t count) {
  const std::string_view content = line.Text();
  for (std::size_t at = column; at < column + count; ++at) {
    const char c = at < content.size() ? content[at] : ' ';
    text.Append(std::string_view(&c, 1));
  }
}

namespace {

constexpr std::size_t kTimeWidth = 5;  // 14:05
constexpr std::size_t kDateWidth = 8;  // 01-03-94

void StartStamp(TransferSummary& summary, const LineView& line, std::size_t time_column) {
  // Appending adds to what is there, so the stamp of an earlier transfer has to go first.
  summary.transfer_stamp.Clear();
  AppendColumns(summary.transfer_stamp, line, time_column, kTimeWidth);
  summary.transfer_stamp.Append(" on ");
}

}  // namespace

void MakeStampFromColumns(TransferSummary& summary, const LineView& line, std::size_t time_column,
                          std::size_t date_column) {
  StartStamp(summary, line, time_column);
  AppendColumns(summary.transfer_stamp, line, date_column, kDateWidth);
}

void MakeStampWithPattern(TransferSummary& summary, const LineView& line, std::size_t time_column) {
  StartStamp(summary, line, time_column);
  summary.transfer_stamp.Append(summary.date_pattern.view());
}

void AppendDetails(TransferSummary& summary, std::string_view text) {
  // Once a line is refused, later ones are too, even if they would fit: with 3 characters free, a
  // line of 5 is refused, and a following one of 2 would leave a gap.
  if (summary.details_full) return;
  if (!summary.details.AppendWhole(text)) summary.details_full = true;
}

}  // namespace xferview
