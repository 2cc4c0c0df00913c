#include "report/report_body.h"

namespace xferview {

namespace {

void WriteTransferBody(TextStream& message, const RunSettings& settings, const TransferSummary& summary,
                       const char* details) {
  XFERVIEW_PRINT(message, "  XFERVIEW has found that:\n");
  // The width of 6 keeps the words of both count lines aligned for counts up to 999999.
  XFERVIEW_PRINT(message, "      %-6d messages were exported and\n", summary.exported_count);
  XFERVIEW_PRINT(message, "      %-6d messages were imported\n", summary.imported_count);
  XFERVIEW_PRINT(message, "  to/from %s today.\n\n  The following messages also appeared in %s:\n",
                 settings.network_name.c_str(), settings.log_path.c_str());
  if (details[0] != '\0') {
    XFERVIEW_PRINT(message, "%s\n", details);
  } else {
    XFERVIEW_PRINT(message, "                 -- NONE FOUND --\n");
  }
}

void WritePublicationsBody(TextStream& message, const TransferSummary& summary, const char* details) {
  XFERVIEW_PRINT(message, "  XFERVIEW has found that:\n");
  XFERVIEW_PRINT(message, "      On %s, the following publications were\n", summary.date_pattern.c_str());
  XFERVIEW_PRINT(message, "      imported to PAGEHALL door by IMPORT.EXE:\n");
  XFERVIEW_PRINT(message, "%s\n", details);
}

}  // namespace

void WriteReportBody(TextStream& message, const RunSettings& settings, const TransferSummary& summary,
                     const char* details, const char* silent_since) {
  if (details == nullptr) details = "";
  // Null is tested before the first character is read; null and empty both leave the line out.
  if (silent_since != nullptr && silent_since[0] != '\0') {
    XFERVIEW_PRINT(message, "No mail from %s since %s\n", settings.network_name.c_str(), silent_since);
  }
  if (settings.log_type == LogType::kI) {
    WritePublicationsBody(message, summary, details);
  } else {
    WriteTransferBody(message, settings, summary, details);
  }
}

// Unless the type is I, the caller's own pointer comes back, so the result lives only as long as
// the caller's text.
const char* ReportSubject(const RunSettings& settings, const char* subject) {
  return settings.log_type == LogType::kI ? "IMPORT REPORT" : subject;
}

}  // namespace xferview
