// The log of the mail program of letter P: a run writes a line with the
// date (01-03-94) in columns 0 to 7 and the time in columns 10 to 14, then
// the lines of its steps (export, import, packing of channels) up to
// "POSTLINK Done.". Lines of a run that the reader does not know go to the
// details text, and each run closes with two summary lines of channel
// counts.
#include <cstdint>
#include <cstdio>
#include <limits>

#include "logs/log_line.h"
#include "logs/log_readers.h"
#include "logs/reader_frame.h"

namespace xferview {

namespace {

constexpr std::size_t kTimeColumn = 10;
constexpr std::size_t kDateColumn = 0;
// Count lines carry their number at the start, after any blanks.
constexpr std::size_t kCountColumn = 0;

enum class Effect { kIgnore, kAddExported, kAddImported, kEndSection, kCountPacked, kCountSkipped };

struct SectionRow {
  std::string_view keyword;
  std::string_view second_keyword;  // empty: the first alone decides
  Effect effect;
};

// The lines of a run, tested in this order; the first row that matches
// decides, and a line that matches none goes to the details text. A line
// that begins with "*" is ignored before any of these.
constexpr SectionRow kSectionRows[] = {
    {"exported in", {}, Effect::kAddExported},
    {"imported in", {}, Effect::kAddImported},
    {"packets for", {}, Effect::kIgnore},
    {"POSTLINK Run", {}, Effect::kIgnore},
    {"POSTLINK Done.", {}, Effect::kEndSection},
    {"EXPORT Run", {}, Effect::kIgnore},
    {"Export Done", {}, Effect::kIgnore},
    {"IMPORT Run", {}, Effect::kIgnore},
    {"IMPORT Done", {}, Effect::kIgnore},
    {"NETPACK Run", {}, Effect::kIgnore},
    {"NETPACK Done", {}, Effect::kIgnore},
    {"Channel ", " packed: ", Effect::kCountPacked},
    {"Skipping pack of channel", {}, Effect::kCountSkipped},
};

// Kept across the runs of the day: each run's summary lines show the totals
// so far. A count stays at the 32-bit end rather than overflow on a log of
// billions of channel lines.
struct ChannelCounts {
  std::int32_t packed = 0;
  std::int32_t skipped = 0;
};

void CountOneMore(std::int32_t& count) {
  if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}

const SectionRow* MatchingRow(const LineView& line) {
  for (const SectionRow& row : kSectionRows) {
    if (Holds(line, row.keyword) && (row.second_keyword.empty() || Holds(line, row.second_keyword))) return &row;
  }
  return nullptr;
}

// Applies the table to one line of a run; false when the line ends the run.
bool ApplySectionRows(const LineView& line, TransferSummary& summary, ChannelCounts& channels) {
  if (FirstChar(line) == '*') return true;
  const SectionRow* row = MatchingRow(line);
  if (row == nullptr) {
    AppendDetails(summary, line.View());
    return true;
  }
  switch (row->effect) {
    case Effect::kIgnore: break;
    case Effect::kAddExported: AddNumberAt(summary.exported_count, line, kCountColumn); break;
    case Effect::kAddImported: AddNumberAt(summary.imported_count, line, kCountColumn); break;
    case Effect::kEndSection: return false;
    case Effect::kCountPacked: CountOneMore(channels.packed); break;
    case Effect::kCountSkipped: CountOneMore(channels.skipped); break;
  }
  return true;
}

void AppendChannelSummary(TransferSummary& summary, const ChannelCounts& channels) {
  char text[sizeof("      Skipped packing -2147483648 channels.\n")];
  std::snprintf(text, sizeof text, "      Packed %ld channels.\n", static_cast<long>(channels.packed));
  AppendDetails(summary, text);
  std::snprintf(text, sizeof text, "      Skipped packing %ld channels.\n", static_cast<long>(channels.skipped));
  AppendDetails(summary, text);
}

void ApplyLineRules(DosTextReader& log, const ReadingState& state) {
  TransferSummary& summary = state.summary;
  ChannelCounts channels;
  LineView line;
  // Outside a run, lines without today's date are passed over unread.
  while (log.ReadLineHolding(summary.date_pattern.view(), line)) {
    if (BeginsWithStarOrSpace(line)) continue;
    summary.transfer_found = true;
    MakeStampFromColumns(summary, line, kTimeColumn, kDateColumn);
    // The date line opens the run and is not itself tested against the
    // table; inside the run lines of today are read like any other. A run
    // without its end line runs to the end of the file and is still summed up.
    while (log.ReadLine(line) && ApplySectionRows(line, summary, channels)) {
    }
    AppendChannelSummary(summary, channels);
  }
}

constexpr LogReader kReader{DatePatternForm::kMonthFirstDash, ProgressLines::kLogPath,
                            /*reports_communication_error=*/true, /*remakes_month_first=*/false, ApplyLineRules};

}  // namespace

LogReading ReadLogP(const LogInput& input) { return RunLogReader(input, kReader); }

}  // namespace xferview
