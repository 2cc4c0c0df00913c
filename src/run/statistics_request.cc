#include "run/statistics_request.h"

#include <string>

#include "history/history_statistics.h"
#include "history/statistics_output.h"
#include "history/unreadable_rows.h"
#include "logs/date_texts.h"
#include "run/command_line.h"
#include "run/error_report.h"
#include "run/long_options.h"

namespace xferview {

namespace {

constexpr std::string_view kStandardOutput = "-";

}  // namespace

bool AsksForStatistics(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (NamesLongOption(argv[i], "stats")) return true;
  }
  return false;
}

void AnswerStatisticsRequest(RunContext& run, int argc, const char* const* argv) {
  RunSettings& settings = run.settings;
  settings.display_mode = true;
  ParseCommandLine(run, argc, argv);
  const bool json = !settings.json_path.empty();
  // The JSON of the figures goes to standard output, for a script's pipe.
  if (json && settings.json_path.view() != kStandardOutput) {
    settings.refused_option.Assign("--json " + std::string(settings.json_path.view()));
    ReportError(run, ErrorCode::kOptionRefused);
  }
  HistoryStatistics statistics;
  if (!GatherStatistics(run.platform, settings.stats_path.c_str(), Today(settings, run.platform),
                        settings.stats_days, statistics)) {
    ReportError(run, ErrorCode::kHistoryNotRead);
  }
  if (json) {
    // Rows that cannot be read are named in the object itself, which is
    // all that standard output holds.
    const std::string object = StatisticsJson(statistics, settings.stats_path.view());
    XFERVIEW_PRINT(run.console, "%s", object.c_str());
    return;
  }
  PrintStatisticsTables(run.console, statistics);
  TellUnreadableRows(run.console, settings.stats_path.c_str(), statistics.unreadable_lines);
}

}  // namespace xferview
