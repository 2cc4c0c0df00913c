// The steps that every log reader shares, around the line rules of its own:
// make today's date pattern, print the progress lines, open the log, apply
// the line rules, print the not-found report when today's transfer is
// missing, and close the log.
#pragma once

#include "base/run_settings.h"
#include "base/transfer_summary.h"
#include "logs/log_reading.h"
#include "platform/platform.h"
#include "text/dos_text.h"

namespace xferview {

// How a log writes today's date.
enum class DatePatternForm {
  kYearFirst,        // 94-01-03
  kMonthFirstDash,   // 01-03-94
  kMonthFirstSlash,  // 01/03/94
  kIso,              // 1994-01-03
  kWeekday,          // Mon 03 Jan 1994
  kDayMonth,         // 03-Jan-94
};

// What the reader prints after "===> Collecting information from <log>".
enum class ProgressLines {
  kLogPath,                // nothing more
  kLogPathAndDate,         // " on <date pattern>" on the same line
  kLogPathAndHub,          // then "===> Looking for transfers with Hub <hub>"
  kLogPathAndPublications  // then "===> Looking for publications updated today."
};

// What the line rules of a reader work with while the log is read.
struct ReadingState {
  // Filled by the line rules; its date_pattern holds today as the log
  // writes it, and transfer_found is false when they begin.
  TransferSummary& summary;
  const RunSettings& settings;             // the hub of type G; the day of /D
  Platform& platform;                      // the clock, which the tossers read for their stamps
  const PostedMessages* posted = nullptr;  // the board's own posts, as LogInput gives them
};

struct LogReader {
  DatePatternForm date_form;
  ProgressLines progress;
  // Whether the not-found report names a communication error in the log.
  bool reports_communication_error;
  // Whether the date pattern is remade month-first ("-") after the log is
  // closed, for the report message.
  bool remakes_month_first;
  // Reads the log to its end and fills state.summary.
  void (*apply_line_rules)(DosTextReader& log, const ReadingState& state);
};

// Runs `reader` over the log of input.settings and returns what it found,
// whether or not today's transfer was in the log. The failure is
// kLogNotOpened when the log could not be opened or a read failed before
// its end; the summary then holds only the date pattern.
LogReading RunLogReader(const LogInput& input, const LogReader& reader);

}  // namespace xferview
