#include "run/run_order.h"

#include <cstdint>
#include <memory>
#include <string>

#include "report/record_history.h"
#include "logs/log_readers.h"
#include "run/command_line.h"
#include "run/configuration.h"
#include "run/console_texts.h"
#include "run/error_report.h"
#include "run/information_requests.h"
#include "run/json_summary.h"
#include "run/long_options.h"
#include "run/program_directory.h"
#include "run/report_post.h"
#include "run/screen_input_of.h"
#include "run/statistics_request.h"
#include "screens/news_screens.h"
#include "screens/template_screen.h"

namespace xferview {

namespace {

constexpr int kLowestDosMajorVersion = 3;

// A step that runs out of memory fails as that step fails otherwise: its
// error is shown and logged, and the run ends with exit status 1.
template <typename Step>
void WithinMemory(RunContext& run, ErrorCode failed, Step step) {
  try {
    step();
  } catch (const std::bad_alloc&) {
    FailRun(run, failed);
  }
}

void Run(RunContext& run, int argc, const char* const* argv, const char* installed_folder) {
  RunSettings& settings = run.settings;
  // Answered as they stand, with exit status 0: no cleared console, no
  // banner, no error log.
  if (AnswerInformationRequest(run.console, argc, argv)) return;
  // Known before the first line, so that standard output is the JSON alone.
  TakeLongOptions(settings, argc, argv);
  if (JsonToStandardOutput(settings)) run.platform.MoveConsoleToStandardError();
  if (AsksForStatistics(argc, argv)) {
    // A packet of the tables keeps its serial in the program directory.
    if (settings.packet_folder != nullptr) ChooseProgramDirectory(run, argc > 0 ? argv[0] : "", installed_folder);
    AnswerStatisticsRequest(run, argc, argv);
    return;
  }
  run.platform.ClearConsole();
  run.summary.details.Clear();
  settings.forum_number.Assign("0");
  PrintBanner(run.console);
  // The program directory is not known yet: error 9 is logged in the
  // current directory.
  if (run.platform.GetDosVersion().major < kLowestDosMajorVersion) FailRun(run, ErrorCode::kDosTooOld);
  ChooseProgramDirectory(run, argc > 0 ? argv[0] : "", installed_folder);
  if (argc < 2 || argv[1][0] == '?') FailRun(run, ErrorCode::kUsage);
  ParseCommandLine(run, argc, argv);
  CheckPacketOptions(run, false);
  std::int16_t value_lines = 0;
  WithinMemory(run, ErrorCode::kConfigurationNotOpened,
               [&] { value_lines = ReadConfiguration(run, settings.configuration_path.c_str()); });
  if (value_lines != kConfigurationValueLines) FailRun(run, ErrorCode::kConfigurationIncomplete);
  // The sysop's own screen is refused before anything is written.
  std::unique_ptr<NewsTemplate> news_template;
  if (settings.template_path != nullptr) {
    WithinMemory(run, ErrorCode::kTemplateNotRead, [&] {
      news_template = std::make_unique<NewsTemplate>();
      FailRunOn(run, LoadNewsTemplate(run.platform, settings.template_path, *news_template));
    });
  }
  Failure log_failure;
  WithinMemory(run, ErrorCode::kLogNotOpened, [&] {
    const LogReading reading = ReadLog(LogInput{run.platform, run.console, settings});
    run.summary = reading.summary;
    log_failure = reading.failure;
    // Code 15 follows the reader's not-found report; its header carries
    // the stamp that the reader found.
    if (!log_failure.failed() && !run.summary.transfer_found && !settings.display_mode) NoteNothingToday(run);
  });
  FailRunOn(run, log_failure);
  // The report message to the sysop: outside display mode, unless
  // /NI was given, whether or not today's transfer was found.
  std::unique_ptr<FileLock> turn;
  if (!settings.display_mode && settings.import_wanted) {
    WithinMemory(run, ErrorCode::kMessageFileNotCreated, [&] {
      turn = TakeTurnInProgramDirectory(run, ErrorCode::kMessageFileNotCreated);
      // Holding the turn: what a killed run left beside the news files
      // goes, once it has lain there a day.
      run.platform.RemoveStaleReplacements(settings.ascii_news_path.c_str());
      run.platform.RemoveStaleReplacements(settings.ansi_news_path.c_str());
      if (settings.html_path != nullptr) run.platform.RemoveStaleReplacements(settings.html_path);
      if (settings.json_path != nullptr && !JsonToStandardOutput(settings)) {
        run.platform.RemoveStaleReplacements(settings.json_path);
      }
      PostReport(run);
    });
  }
  // Today's figures join the history before the screens are written, so
  // that the web page's chart shows them as the file holds them.
  if (!settings.display_mode && !settings.history_path.empty() && run.summary.transfer_found) {
    WithinMemory(run, ErrorCode::kHistoryNotWritten, [&] {
      if (turn == nullptr) turn = TakeTurnInProgramDirectory(run, ErrorCode::kHistoryNotWritten);
      run.platform.RemoveStaleReplacements(settings.history_path.c_str());
      FailRunOn(run, RecordHistory(run.platform, run.console, settings, run.summary, run.recent_days));
    });
  }
  const bool screens_written = settings.screens_wanted && run.summary.transfer_found;
  if (screens_written) {
    WithinMemory(run, ErrorCode::kAsciiNewsNotCreated, [&] {
      const ScreenInput input = ScreenInputOf(run);
      if (!settings.display_mode) {
        FailRunOn(run, WriteNewsFiles(run.platform, input, NewsFilesOf(run), news_template.get()));
      } else if (ShowNewsScreens(run.platform, run.console, input, news_template.get()) == ScreenEnd::kSysopLeft) {
        // Esc at a pause: the run ends at once, a success without its closing line.
        throw RunEnded{kExitSuccess};
      }
    });
  }
  if (settings.json_path != nullptr) {
    WithinMemory(run, ErrorCode::kSummaryNotWritten, [&] {
      FailRunOn(run, WriteJsonSummary(run.platform, settings, run.summary, screens_written && !settings.display_mode));
    });
  }
  XFERVIEW_PRINT(run.console, "\n\n\n\n  XFERVIEW complete.\n");
}  // the turn ends with the run

}  // namespace

int RunXferview(Platform& platform, int argc, const char* const* argv, const char* installed_folder) {
  // Large records live on the heap once, not on the stack of each call.
  auto run = std::make_unique<RunContext>(platform);
  int status = kExitSuccess;
  try {
    Run(*run, argc, argv, installed_folder);
  } catch (const RunEnded& ended) {
    status = ended.exit_status;
  } catch (const Interrupted& interrupted) {
    // Everything of the run has been undone on the way here: temporary
    // files removed, the terminal restored, a child ended.
    return ReportInterruption(*run, interrupted.signal);
  } catch (const std::bad_alloc&) {
    // Out of memory outside the steps that have an error of their own (or
    // in reporting one): told as plainly as memory allows.
    platform.WriteStandardError("xferview: out of memory\n");
    status = kExitFailure;
  }
  // An entry that never reached the error log fails the run.
  if (run->error_log_failed && status == kExitSuccess) status = kExitFailure;
  // A signal that came where nothing waited still stops the run's success.
  if (const int signal_number = platform.TakeInterruption(); signal_number != 0) {
    return ReportInterruption(*run, signal_number);
  }
  return status;
}

}  // namespace xferview
