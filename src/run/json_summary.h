// The run's summary for scripts (--json FILE): one JSON object, UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "run/run_context.h"

namespace xferview {

// The JSON string of CP437 text: in quotes, converted to UTF-8, with '"',
// '\' and every control byte escaped.
void AppendJsonString(std::string& out, std::string_view cp437);

// The summary as its bytes: the version, the day, the log type, the names,
// the counts, the stamp, the details lines, the publications (type I) and
// the news files that this run wrote.
std::string MakeJsonSummary(const RunContext& run, bool news_files_written);

// Writes the summary to the file of --json, replaced whole, or to standard
// output for "-"; ends the run with error 18 when that fails.
void WriteJsonSummary(RunContext& run, bool news_files_written);

// Writes `json` as WriteJsonSummary writes the summary: to the file of
// --json or to standard output; error 18 when that fails.
void WriteJsonText(RunContext& run, const std::string& json);

}  // namespace xferview
