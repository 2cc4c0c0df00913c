#include "run/run_order.h"

#include <cstdint>
#include <memory>
#include <string>

#include "logs/log_readers.h"
#include "report/link_history.h"
#include "report/metrics_text.h"
#include "report/record_history.h"
#include "run/command_line.h"
#include "run/configuration.h"
#include "run/console_texts.h"
#include "run/dry_run_platform.h"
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
#include "text/utf8_text.h"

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

// A network that has had no mail for longer than --quiet-after is named
// on standard error (UTF-8, control characters as "?"); the run goes on.
void WarnSilentLink(RunContext& run, const LastTransfer& since) {
  std::string network = Cp437ToUtf8Text(run.settings.network_name.view());
  for (char& c : network) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  run.platform.WriteStandardError("xferview: No mail from " + network + " since " + LastTransferText(since) +
                                  " (--quiet-after " + std::to_string(run.settings.quiet_after_hours) + ")\n");
}

// What the history tells of the network's earlier days, read before the
// report, which names a silent link at its top.
void LookAtHistory(RunContext& run) {
  const RunSettings& settings = run.settings;
  const bool wanted = settings.quiet_after_hours > 0 || settings.metrics_path != nullptr;
  if (settings.display_mode || settings.history_path.empty() || !wanted) return;
  WithinMemory(run, ErrorCode::kHistoryNotWritten, [&] {
    LinkHistory history;
    FailRunOn(run, ReadLinkHistory(run.platform, settings, run.summary, history));
    run.link_history = history;
  });
  if (settings.quiet_after_hours == 0) return;
  run.silent_since = SilentSince(run.platform, *run.link_history, settings.quiet_after_hours);
  if (run.silent_since) WarnSilentLink(run, *run.silent_since);
}

// The run's figures as the metrics give them, at its end.
RunMetrics MetricsOf(RunContext& run, bool succeeded) {
  const RunSettings& settings = run.settings;
  RunMetrics metrics;
  const HistoryRow today = RowOfRun(settings, run.summary, run.platform);
  metrics.network = today.network;
  metrics.log_type = today.log_type;
  metrics.imported = run.summary.imported_count;
  metrics.exported = run.summary.exported_count;
  if (run.summary.transfer_found && !today.last_transfer.empty()) {
    metrics.last_transfer_time = UnixTimeOf(run.platform, LastTransferOf(today));
  }
  metrics.run_end_time = run.platform.ReadUnixTime();
  metrics.succeeded = succeeded;
  if (run.link_history) metrics.history = &*run.link_history;
  if (run.link_history && settings.quiet_after_hours > 0) metrics.silent = run.silent_since.has_value();
  return metrics;
}

// Writes the metrics of --metrics, outside display mode: error 24 when
// that fails.
void WriteRunMetrics(RunContext& run, bool succeeded) {
  if (!run.metrics_wanted || run.settings.display_mode || run.metrics_written) return;
  run.metrics_written = true;
  WithinMemory(run, ErrorCode::kMetricsNotWritten, [&] {
    FailRunOn(run,
              WriteMetricsFile(run.platform, run.settings.metrics_path, MakeMetricsText(MetricsOf(run, succeeded))));
  });
}

// A run that failed says so in its metrics as well, after its error; gives
// the run's exit status.
int WriteFailedRunMetrics(RunContext& run, int status) {
  try {
    WriteRunMetrics(run, false);
  } catch (const RunEnded& ended) {
    return ended.exit_status;
  }
  return status;
}

// The steps after the log reader: the report, the history and the news
// screens. The turn of the program directory is taken on the way and held
// by the caller to the end of the run.
void PostReportAndWriteFiles(RunContext& run, const NewsTemplate* news_template, std::unique_ptr<FileLock>& turn,
                             RunOutcome& outcome) {
  const RunSettings& settings = run.settings;
  // The report message to the sysop: outside display mode, unless
  // /NI was given, whether or not today's transfer was found.
  if (!settings.display_mode && settings.import_wanted) {
    WithinMemory(run, ErrorCode::kMessageFileNotCreated, [&] {
      turn = TakeTurnInProgramDirectory(run, ErrorCode::kMessageFileNotCreated);
      // Holding the turn: what a killed run left beside the news files
      // goes, once it has lain there a day.
      run.platform.RemoveStaleReplacements(settings.ascii_news_path.c_str());
      run.platform.RemoveStaleReplacements(settings.ansi_news_path.c_str());
      for (const char* path : {settings.html_path, settings.utf8_path, settings.metrics_path}) {
        if (path != nullptr) run.platform.RemoveStaleReplacements(path);
      }
      if (settings.json_path != nullptr && !JsonToStandardOutput(settings)) {
        run.platform.RemoveStaleReplacements(settings.json_path);
      }
      const std::string silent_since = run.silent_since ? LastTransferText(*run.silent_since) : std::string();
      PostReport(run, silent_since.c_str());
    });
  }
  // Today's figures join the history before the screens are written, so
  // that the web page's chart shows them as the file holds them.
  if (!settings.display_mode && !settings.history_path.empty() && run.summary.transfer_found) {
    WithinMemory(run, ErrorCode::kHistoryNotWritten, [&] {
      if (turn == nullptr) turn = TakeTurnInProgramDirectory(run, ErrorCode::kHistoryNotWritten);
      FailRunOn(run, RecordHistory(run.platform, run.console, settings, run.summary, run.recent_days));
    });
  }
  if (settings.screens_wanted && run.summary.transfer_found) {
    WithinMemory(run, ErrorCode::kAsciiNewsNotCreated, [&] {
      const ScreenInput input = ScreenInputOf(run);
      if (!settings.display_mode) {
        FailRunOn(run, WriteNewsFiles(run.platform, input, NewsFilesOf(run), news_template));
        outcome.news_files_written = true;
      } else if (ShowNewsScreens(run.platform, run.console, input, news_template) == ScreenEnd::kSysopLeft) {
        // Esc at a pause: the run ends at once, a success without its closing line.
        throw RunEnded{kExitSuccess};
      }
    });
  }
}

// The summary of --json, when it was asked for; error 18 when it cannot be
// written.
void WriteSummary(RunContext& run, const RunOutcome& outcome) {
  if (run.settings.json_path == nullptr) return;
  WithinMemory(run, ErrorCode::kSummaryNotWritten,
               [&] { FailRunOn(run, WriteJsonSummary(run.platform, run.settings, run.summary, outcome)); });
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
  run.metrics_wanted = settings.metrics_path != nullptr;
  run.platform.ClearConsole();
  run.summary.details.Clear();
  settings.forum_number.Assign("0");
  PrintBanner(run.console);
  if (settings.dry_run) XFERVIEW_PRINT(run.console, "===> Dry run: nothing is written, and no UTI program is run\n");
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
  // The news files are known now: a pair that a killed run left half
  // renamed is made whole before anything else, so that callers see it
  // mixed no longer than until this run. Display mode writes nothing.
  if (!settings.display_mode) FailRunOn(run, FinishInterruptedNewsCommit(run.platform, NewsFilesOf(run)));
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
    const PostedMessages posted = RecordedPosts(run);
    const LogReading reading = ReadLog(LogInput{run.platform, run.console, settings, &posted});
    run.summary = reading.summary;
    log_failure = reading.failure;
    // Code 15 follows the reader's not-found report; its header carries
    // the stamp that the reader found.
    if (!log_failure.failed() && !run.summary.transfer_found && !settings.display_mode) NoteNothingToday(run);
  });
  FailRunOn(run, log_failure);
  LookAtHistory(run);
  // Past the log reader the summary is written however the run ends: with
  // the error that ended it, or after Esc in display mode.
  std::unique_ptr<FileLock> turn;
  RunOutcome outcome;
  if (run.silent_since) outcome.no_mail_since = LastTransferText(*run.silent_since);
  try {
    PostReportAndWriteFiles(run, news_template.get(), turn, outcome);
  } catch (const RunEnded&) {
    outcome.error_code = run.ended_by;
    // A summary that fails as well ends the run with error 18 in its place.
    if (run.ended_by != ErrorCode::kSummaryNotWritten) WriteSummary(run, outcome);
    throw;
  }
  WriteSummary(run, outcome);
  // After the news files and the summary, the last file of the run.
  WriteRunMetrics(run, !run.error_log_failed);
  XFERVIEW_PRINT(run.console, "\n\n\n\n  XFERVIEW complete.\n");
}  // the turn ends with the run

}  // namespace

int RunXferview(Platform& platform, int argc, const char* const* argv, const char* installed_folder) {
  // A dry run's writes, removals, locks and child programs are only told.
  DryRunPlatform dry_run(platform);
  // Large records live on the heap once, not on the stack of each call.
  auto run = std::make_unique<RunContext>(AsksForDryRun(argc, argv) ? dry_run : platform);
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
  try {
    if (status != kExitSuccess) status = WriteFailedRunMetrics(*run, status);
  } catch (const Interrupted& interrupted) {
    return ReportInterruption(*run, interrupted.signal);
  }
  // A signal that came where nothing waited still stops the run's success.
  if (const int signal_number = platform.TakeInterruption(); signal_number != 0) {
    return ReportInterruption(*run, signal_number);
  }
  return status;
}

}  // namespace xferview
