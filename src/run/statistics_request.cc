/*
 * Answers a run that only wants the figures of a history file. One function looks for the option
 * among the arguments; the other parses the command line in full, gathers the figures and sends
 * them to one of three places: a packet message, a JSON text or the console's tables.
 */
#include "run/statistics_request.h"

#include <memory>
#include <string>

#include "logs/date_texts.h"
#include "report/history_statistics.h"
#include "report/statistics_output.h"
#include "report/statistics_post.h"
#include "report/unreadable_rows.h"
#include "run/command_arguments.h"
#include "run/command_line.h"
#include "run/error_report.h"
#include "run/json_summary.h"
#include "run/long_options.h"
#include "run/program_directory.h"
#include "run/report_post.h"

namespace xferview {

bool AsksForStatistics(int argc, const char* const* argv) {
  // The loop has no step of its own: ReadCommandArgument moves index on.
  for (int index = 1; index < argc;) {
    const CommandArgument argument = ReadCommandArgument(argc, argv, index);
    if (argument.option != nullptr && argument.option->name == "--stats") return true;
  }
  return false;
}

void AnswerStatisticsRequest(RunContext& run, int argc, const char* const* argv) {
  RunSettings& settings = run.settings;
  // Set before parsing, so that an option refused there is already told as in display mode.
  settings.display_mode = true;
  ParseCommandLine(run, argc, argv);
  CheckPacketOptions(run, true);
  const bool json = settings.json_path != nullptr;
  HistoryStatistics statistics;
  // Needs the parsed settings: the path, the number of days and a day chosen by /D.
  FailRunOn(run, GatherStatistics(run.platform, settings.stats_path.c_str(), Today(settings, run.platform),
                                  settings.stats_days, statistics));
  // With --json - the console is standard error by now, and standard
  // output the object alone, which also names the rows that cannot be read.
  if (settings.packet_folder != nullptr) {
    // Posted, not printed: the tables go to the network's echo.
    const std::unique_ptr<FileLock> turn = TakeTurnInProgramDirectory(run, ErrorCode::kMessageFileNotCreated);
    // The lock is held until this branch ends, so the message is both built and posted under it.
    PacketMessage message = StatisticsPacketMessage(run.platform, settings, statistics);
    PostPacketOfRun(run, message, true);
  } else if (json) {
    FailRunOn(run, WriteJsonText(run.platform, settings, StatisticsJson(statistics, settings.stats_path.view())));
  } else {
    PrintStatisticsTables(run.console, statistics);
  }
  TellUnreadableRows(run.console, settings.stats_path.c_str(), statistics.unreadable_lines);
}

}  // namespace xferview
