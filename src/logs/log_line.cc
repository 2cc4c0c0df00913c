#include "logs/log_line.h"

#include "run/number_reading.h"

namespace xferview {

std::int32_t NumberAt(const TextLine& line, std::size_t column) {
  if (column >= line.length) return 0;
  return ReadNumber(line.View().substr(column));
}

void AppendColumns(FixedText<23>& text, const TextLine& line, std::size_t column, std::size_t count) {
  const std::string_view content = line.Text();
  for (std::size_t at = column; at < column + count; ++at) {
    const char c = at < content.size() ? content[at] : ' ';
    text.Append(std::string_view(&c, 1));
  }
}

void AppendDetails(TransferSummary& summary, std::string_view text) {
  if (summary.details_full) return;
  if (!summary.details.AppendWhole(text)) summary.details_full = true;
}

}  // namespace xferview
