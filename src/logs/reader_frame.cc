/*
 * Runs one log reader from start to end, with the reader's table entry choosing the date form, the
 * progress lines and the line rules. Today's pattern is made first, because both the progress
 * lines and the search for today's lines use it. The rules then fill the summary, and the result
 * is a reading with either a failure or what was found. A failure returns early, without the
 * not-found report and without the remade pattern.
 */
#include "logs/reader_frame.h"

#include "logs/date_texts.h"

namespace xferview {

namespace {

void MakeTodaysPattern(const LogInput& input, DatePatternForm form, DateText& pattern) {
  const CalendarDay today = Today(input.settings, input.platform);
  // There is no default: each form returns from its own case, and a new form needs a case here or
  // the pattern stays as it was.
  switch (form) {
    case DatePatternForm::kYearFirst: MakeYearFirstDate(today, pattern); return;
    case DatePatternForm::kMonthFirstDash: MakeDatePattern(today, pattern, '-'); return;
    case DatePatternForm::kMonthFirstSlash: MakeDatePattern(today, pattern, '/'); return;
    case DatePatternForm::kIso: MakeIsoDate(today, pattern); return;
    case DatePatternForm::kWeekday: MakeWeekdayDate(today, pattern); return;
    case DatePatternForm::kDayMonth: MakeDayMonthDate(today, pattern); return;
  }
}

void PrintProgressLines(const LogInput& input, ProgressLines progress, const DateText& pattern) {
  const char* log_path = input.settings.log_path.c_str();
  // This form returns early because its date stands on the same line as the path; the others share
  // the plain line and may add a second one.
  if (progress == ProgressLines::kLogPathAndDate) {
    XFERVIEW_PRINT(input.console, "===> Collecting information from %s on %s\n", log_path, pattern.c_str());
    return;
  }
  XFERVIEW_PRINT(input.console, "===> Collecting information from %s\n", log_path);
  if (progress == ProgressLines::kLogPathAndHub) {
    XFERVIEW_PRINT(input.console, "===> Looking for transfers with Hub %s\n", input.settings.hub_name.c_str());
  } else if (progress == ProgressLines::kLogPathAndPublications) {
    XFERVIEW_PRINT(input.console, "===> Looking for publications updated today.\n");
  }
}

void PrintNotFoundReport(const LogInput& input, bool reports_communication_error) {
  const char* log_path = input.settings.log_path.c_str();
  // Each line begins with its line break and only the last one also ends with one, so the optional
  // line can be left out without a gap.
  XFERVIEW_PRINT(input.console, "\n==>  Screen display aborted due to following possible causes:");
  if (reports_communication_error) {
    XFERVIEW_PRINT(input.console, "\n==>      Communication Error reported in %s.", log_path);
  }
  XFERVIEW_PRINT(input.console, "\n==>      /NS switch used on command line.");
  XFERVIEW_PRINT(input.console, "\n==>      Today's date not found in %s.\n", log_path);
}

void ForgetWhatWasRead(TransferSummary& summary) {
  // The pattern is copied first because it lives in the summary that the next line resets.
  const DateText pattern = summary.date_pattern;
  summary = TransferSummary{};
  summary.date_pattern = pattern;
}

}  // namespace

LogReading RunLogReader(const LogInput& input, const LogReader& reader) {
  LogReading reading;
  TransferSummary& summary = reading.summary;
  MakeTodaysPattern(input, reader.date_form, summary.date_pattern);
  // Printed before the open, so that they also stand before error 8.
  PrintProgressLines(input, reader.progress, summary.date_pattern);
  auto source = input.platform.OpenForReading(input.settings.log_path.c_str());
  // No DosTextReader exists yet, so there is nothing to close on this way out.
  if (source == nullptr) {
    reading.failure = FailureOf(ErrorCode::kLogNotOpened);
    return reading;
  }
  {
    DosTextReader log(std::move(source));
    reader.apply_line_rules(log, ReadingState{summary, input.settings, input.platform, input.posted});
    // The line rules return nothing, so the log itself must be asked whether they stopped at its
    // end or at a failed read. This comes before the not-found report, which would otherwise be
    // printed for a log read only in part.
    if (log.failed()) {
      // Nothing found in half a log is reported or shown: the run ends with
      // error 8, and its entry carries no stamp of a transfer.
      ForgetWhatWasRead(summary);
      reading.failure = FailureOf(ErrorCode::kLogNotOpened);
      return reading;
    }
    if (!summary.transfer_found) PrintNotFoundReport(input, reader.reports_communication_error);
  }  // the log is closed here
  if (reader.remakes_month_first) MakeDatePattern(Today(input.settings, input.platform), summary.date_pattern, '-');
  return reading;
}

}  // namespace xferview
