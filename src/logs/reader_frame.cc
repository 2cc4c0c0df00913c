#include "logs/reader_frame.h"

#include "logs/date_texts.h"
#include "run/error_report.h"

namespace xferview {

namespace {

void MakeTodaysPattern(RunContext& run, DatePatternForm form) {
  DateText& pattern = run.summary.date_pattern;
  const CalendarDay today = Today(run.settings, run.platform);
  switch (form) {
    case DatePatternForm::kYearFirst: MakeYearFirstDate(today, pattern); return;
    case DatePatternForm::kMonthFirstDash: MakeDatePattern(today, pattern, '-'); return;
    case DatePatternForm::kMonthFirstSlash: MakeDatePattern(today, pattern, '/'); return;
    case DatePatternForm::kIso: MakeIsoDate(today, pattern); return;
    case DatePatternForm::kWeekday: MakeWeekdayDate(today, pattern); return;
    case DatePatternForm::kDayMonth: MakeDayMonthDate(today, pattern); return;
  }
}

void PrintProgressLines(RunContext& run, ProgressLines progress) {
  const char* log_path = run.settings.log_path.c_str();
  if (progress == ProgressLines::kLogPathAndDate) {
    XFERVIEW_PRINT(run.console, "===> Collecting information from %s on %s\n", log_path,
                   run.summary.date_pattern.c_str());
    return;
  }
  XFERVIEW_PRINT(run.console, "===> Collecting information from %s\n", log_path);
  if (progress == ProgressLines::kLogPathAndHub) {
    XFERVIEW_PRINT(run.console, "===> Looking for transfers with Hub %s\n", run.settings.hub_name.c_str());
  } else if (progress == ProgressLines::kLogPathAndPublications) {
    XFERVIEW_PRINT(run.console, "===> Looking for publications updated today.\n");
  }
}

void PrintNotFoundReport(RunContext& run, bool reports_communication_error) {
  const char* log_path = run.settings.log_path.c_str();
  XFERVIEW_PRINT(run.console, "\n==>  Screen display aborted due to following possible causes:");
  if (reports_communication_error) {
    XFERVIEW_PRINT(run.console, "\n==>      Communication Error reported in %s.", log_path);
  }
  XFERVIEW_PRINT(run.console, "\n==>      /NS switch used on command line.");
  XFERVIEW_PRINT(run.console, "\n==>      Today's date not found in %s.\n", log_path);
}

void ForgetWhatWasRead(TransferSummary& summary) {
  const DateText pattern = summary.date_pattern;
  summary = TransferSummary{};
  summary.date_pattern = pattern;
}

}  // namespace

int RunLogReader(RunContext& run, const LogReader& reader) {
  MakeTodaysPattern(run, reader.date_form);
  // Printed before the open, so that they also stand before error 8.
  PrintProgressLines(run, reader.progress);
  auto source = run.platform.OpenForReading(run.settings.log_path.c_str());
  if (source == nullptr) return 1;
  run.summary.transfer_found = false;
  {
    DosTextReader log(std::move(source));
    reader.apply_line_rules(log, run);
    if (log.failed()) {
      // Nothing found in half a log is reported or shown: the run ends with
      // error 8, and its entry carries no stamp of a transfer.
      ForgetWhatWasRead(run.summary);
      return 1;
    }
    if (!run.summary.transfer_found) {
      PrintNotFoundReport(run, reader.reports_communication_error);
      if (!run.settings.display_mode) NoteNothingToday(run);
    }
  }  // the log is closed here
  if (reader.remakes_month_first) MakeDatePattern(Today(run.settings, run.platform), run.summary.date_pattern, '-');
  return 0;
}

}  // namespace xferview
