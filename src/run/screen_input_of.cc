/*
 * Gathers what a run's screens draw from, the settings, the log summary and the clock, into one
 * value, and names the files they are written to. The run itself is left unchanged.
 */
#include "run/screen_input_of.h"

#include <algorithm>

#include "logs/date_texts.h"

namespace xferview {

ScreenInput ScreenInputOf(const RunContext& run) {
  const RunSettings& settings = run.settings;
  const TransferSummary& summary = run.summary;
  ScreenInput input;
  input.bbs_name = settings.bbs_name;
  input.network_name = settings.network_name;
  input.dialect_letter = settings.dialect_letter;
  input.log_type = settings.log_type;
  input.screen_number = settings.screen_number;
  input.excluded_screen = settings.excluded_screen;
  input.imported_count = summary.imported_count;
  input.exported_count = summary.exported_count;
  input.transfer_stamp = summary.transfer_stamp;
  input.date_pattern = summary.date_pattern;
  // The reader never lists more than the list holds; a count beyond it
  // would read past the last row.
  const int count = std::clamp<int>(summary.publication_count, 0, TransferSummary::kMaxPublications);
  // The span views the rows inside the run's summary, so the input must not outlive the run. A
  // count of 100 gives 99 rows, and -1 gives none.
  input.publications = std::span<const FixedText<60>>(summary.publications, static_cast<std::size_t>(count));
  input.today = Today(settings, run.platform);
  MakeTimeOfDay(run.platform, input.time_of_day);
  return input;
}

NewsFiles NewsFilesOf(const RunContext& run) {
  // The page path is passed on as it stands, null when no page was asked for.
  return NewsFiles{run.settings.ascii_news_path.c_str(), run.settings.ansi_news_path.c_str(), run.settings.html_path,
                   &run.recent_days, run.settings.utf8_path};
}

}  // namespace xferview
