// The text of the report, as the report message carries it after its head
// ("TEXT:"), whether it goes to the UTI programs or into a packet.
#pragma once

#include "base/run_settings.h"
#include "base/transfer_summary.h"
#include "text/text_stream.h"

namespace xferview {

// A mail log's body: the counts, then `details` (the log lines that the
// reader picked up) or a line saying there were none. A publications log's
// (type I): the date, then `details`, the publication line, even when empty.
// `silent_since` ("YYYY-MM-DD HH:MM"), when not empty, is the last transfer
// of a network silent for longer than --quiet-after, named in a first line.
void WriteReportBody(TextStream& message, const RunSettings& settings, const TransferSummary& summary,
                     const char* details, const char* silent_since = "");

// The subject of the report: `subject`, or "IMPORT REPORT" for type I.
const char* ReportSubject(const RunSettings& settings, const char* subject);

}  // namespace xferview
