// The steps that every log reader shares, around the line rules of its own:
// make today's date pattern, print the progress lines, open the log, apply
// the line rules, print the not-found report when today's transfer is
// missing, and close the log.
#pragma once

#include "text/dos_text.h"
#include "run/run_context.h"

namespace xferview {

// How a log writes today's date.
enum class DatePatternForm {
  kYearFirst,          // 94-01-03
  kMonthFirstDash,     // 01-03-94
  kMonthFirstSlash,    // 01/03/94
  kIso,                // 1994-01-03
  kWeekday,            // Mon 03 Jan 1994
  kDayMonth,           // 03-Jan-94
};

// What the reader prints after "===> Collecting information from <log>".
enum class ProgressLines {
  kLogPath,              // nothing more
  kLogPathAndDate,       // " on <date pattern>" on the same line
  kLogPathAndHub,        // then "===> Looking for transfers with Hub <hub>"
  kLogPathAndPublications  // then "===> Looking for publications updated today."
};

struct LogReader {
  DatePatternForm date_form;
  ProgressLines progress;
  // Whether the not-found report names a communication error in the log.
  bool reports_communication_error;
  // Whether the date pattern is remade month-first ("-") after the log is
  // closed, for the report message.
  bool remakes_month_first;
  // Reads the log to its end and fills run.summary.
  void (*apply_line_rules)(DosTextReader& log, RunContext& run);
};

// Runs `reader` over the log of run.settings. Returns 0 when the log was
// read, whether or not today's transfer was found, and 1 when it could not
// be opened or a read failed before its end; run.summary then holds only
// the date pattern.
int RunLogReader(RunContext& run, const LogReader& reader);

}  // namespace xferview
