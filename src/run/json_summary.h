// The run's summary for scripts (--json FILE): one JSON object, UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "base/calendar_day.h"
#include "base/failure.h"
#include "base/run_settings.h"
#include "base/transfer_summary.h"
#include "platform/platform.h"

namespace xferview {

// The JSON string of CP437 text: in quotes, converted to UTF-8, with '"',
// '\' and every control byte escaped.
void AppendJsonString(std::string& out, std::string_view cp437);

// What the summary tells of how the run went besides the log's figures.
struct RunOutcome {
  // The error that ended the run, kNone for a run that completed (a run
  // without a transfer of today among them) or that the sysop left with Esc.
  ErrorCode error_code = ErrorCode::kNone;
  bool news_files_written = false;  // by this run, outside display mode
  // With --quiet-after, the last transfer of a network silent for longer,
  // "no_mail_since" (null when empty: the network is not silent).
  std::string no_mail_since;
};

// The summary as its bytes: the version, `day` (the run's today), the
// error code, the log type, the names, the counts, the stamp, the details
// lines, the publications (type I), the news files that this run wrote
// and, with --quiet-after, "no_mail_since".
std::string MakeJsonSummary(const RunSettings& settings, const TransferSummary& summary, const CalendarDay& day,
                            const RunOutcome& outcome);

// Writes the summary of the run's today to the file of --json, replaced
// whole, or to standard output for "-"; error 18 when that fails.
Failure WriteJsonSummary(Platform& platform, const RunSettings& settings, const TransferSummary& summary,
                         const RunOutcome& outcome);

// Writes `json` as WriteJsonSummary writes the summary: to the file of
// --json or to standard output; error 18 when that fails.
Failure WriteJsonText(Platform& platform, const RunSettings& settings, const std::string& json);

}  // namespace xferview
