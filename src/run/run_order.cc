#include "run/run_order.h"

#include <memory>

#include "logs/log_readers.h"
#include "report/post_report_message.h"
#include "run/command_line.h"
#include "run/configuration.h"
#include "run/console_texts.h"
#include "run/error_report.h"
#include "screens/news_screens.h"

namespace xferview {

namespace {

constexpr int kLowestDosMajorVersion = 3;

void Run(RunContext& run, int argc, const char* const* argv) {
  RunSettings& settings = run.settings;
  run.platform.ClearConsole();
  run.summary.details.Clear();
  settings.forum_number.Assign("0");
  PrintBanner(run.console);
  // The program directory is not known yet: error 9 is logged in the
  // current directory.
  if (run.platform.GetDosVersion().major < kLowestDosMajorVersion) ReportError(run, ErrorCode::kDosTooOld);
  NoteProgramDirectory(settings, argc > 0 ? argv[0] : "");
  if (argc < 2 || argv[1][0] == '?') ReportError(run, ErrorCode::kUsage);
  ParseCommandLine(run, argc, argv);
  if (ReadConfiguration(run, settings.configuration_path.c_str()) != kConfigurationValueLines) {
    ReportError(run, ErrorCode::kConfigurationIncomplete);
  }
  if (ReadLog(run) != 0) ReportError(run, ErrorCode::kLogNotOpened);
  // The report message to the sysop: outside display mode, unless
  // /NI was given, whether or not today's transfer was found.
  if (!settings.display_mode && settings.import_wanted) {
    PostReportMessage(run, "RELAY REPORT", run.summary.details.c_str());
  }
  if (settings.screens_wanted && run.summary.transfer_found) WriteNewsScreens(run);
  XFERVIEW_PRINT(run.console, "\n\n\n\n  XFERVIEW complete.\n");
}

}  // namespace

int RunXferview(Platform& platform, int argc, const char* const* argv) {
  // Large records live on the heap once, not on the stack of each call.
  auto run = std::make_unique<RunContext>(platform);
  try {
    Run(*run, argc, argv);
  } catch (const RunEnded& ended) {
    return ended.exit_status;
  }
  return kExitSuccess;
}

}  // namespace xferview
