#include "run/error_report.h"

#include <csignal>
#include <memory>
#include <string>

#include "run/console_texts.h"
#include "run/long_options.h"

namespace xferview {

namespace {

// The screens of this version, named by error 6.
constexpr int kScreenCount = 8;
constexpr int kValueLineCount = 10;

// Writes each piece to the console and to the error log, either of which
// may be missing.
class TeeStream final : public TextStream {
 public:
  TeeStream(TextStream* console, TextStream* log) : console_(console), log_(log) {}
  void Write(std::string_view cp437) override {
    if (console_ != nullptr) console_->Write(cp437);
    if (log_ != nullptr) log_->Write(cp437);
  }

 private:
  TextStream* console_;
  TextStream* log_;
};

void WritePieces(RunContext& run, ErrorCode code, TextStream& out) {
  const RunSettings& settings = run.settings;
  switch (code) {
    case ErrorCode::kNone: break;
    case ErrorCode::kUsage:
      PrintUsage(run.console);  // the console only: the entry is the header alone
      return;
    case ErrorCode::kConfigurationNotOpened:
      XFERVIEW_PRINT(out, "\n *************** Unable to open config file: %s! *********\n",
                     settings.configuration_path.c_str());
      return;
    case ErrorCode::kAsciiNewsNotCreated:
      XFERVIEW_PRINT(out, "\n *************** Unable to open ASCII news file: %s! *************\n",
                     settings.ascii_news_path.c_str());
      return;
    case ErrorCode::kAnsiNewsNotCreated:
      XFERVIEW_PRINT(out, "\n *************** Unable to open ANSI news %s! *************\n",
                     settings.ansi_news_path.c_str());
      return;
    case ErrorCode::kNoSuchScreen:
      XFERVIEW_PRINT(out, "\n  There are only %d different screens available in this version", kScreenCount);
      XFERVIEW_PRINT(out, "\n  and you have requested to see screen number: %d\n", settings.screen_number);
      XFERVIEW_PRINT(out, "\n  Ask your network hub or the XFERVIEW author for the most current version.");
      XFERVIEW_PRINT(out, "\n  This version of XFERVIEW is %s.\n", kVersionText);
      return;
    case ErrorCode::kConfigurationIncomplete:
      XFERVIEW_PRINT(out, "\n  Incorrect number of fields in configuration file");
      XFERVIEW_PRINT(out, "\n  There should be only %d lines in configuration file", kValueLineCount);
      XFERVIEW_PRINT(out, "\n  that DON'T start with a semicolon (;).");
      return;
    case ErrorCode::kLogNotOpened:
      XFERVIEW_PRINT(out, "\n  An error has occurred in processing the log file that");
      XFERVIEW_PRINT(out, "\n  you have specified in your configuration file.  Please ensure");
      XFERVIEW_PRINT(out, "\n  you have the correct path\\filename and that the file has");
      XFERVIEW_PRINT(out, "\n  been corrupted.");
      return;
    case ErrorCode::kDosTooOld:
      XFERVIEW_PRINT(out, "\n  XFERVIEW requires at least version 3.0 or higher of DOS");
      return;
    case ErrorCode::kHighNumberNotOpened:
      XFERVIEW_PRINT(out, "\n  XFERVIEW unable to open %s\\UTIHIGH.NUM", settings.program_directory.c_str());
      return;
    case ErrorCode::kMessageFileNotCreated:
      if (!run.lock_failure.empty()) {
        XFERVIEW_PRINT(out, "\n  XFERVIEW unable to lock %s", run.lock_failure.c_str());
        return;
      }
      XFERVIEW_PRINT(out, "\n  XFERVIEW unable to open %s\\MSG.TXT", settings.program_directory.c_str());
      return;
    case ErrorCode::kUtiNotRun:
      XFERVIEW_PRINT(out, "\n  UTI unable to open text file, check UTI for proper operation");
      return;
    case ErrorCode::kUtiHighFailed:
      XFERVIEW_PRINT(out, "\n  An unknown UTIHIGH error #%d has occurred. ", run.last_child_status);
      return;
    case ErrorCode::kUtiImportFailed:
      XFERVIEW_PRINT(out, "\n  An unknown UTIIMPRT error #%d has occurred.", run.last_child_status);
      return;
    case ErrorCode::kNothingToday:
      XFERVIEW_PRINT(out, "\n==>  Screen display aborted due to following possible causes:");
      XFERVIEW_PRINT(out, "\n==>      Communication Error reported in %s.", settings.log_path.c_str());
      XFERVIEW_PRINT(out, "\n==>      Today's date not found in %s.", settings.log_path.c_str());
      XFERVIEW_PRINT(out, "\n==>      /NS switch used on command line.");
      return;
    case ErrorCode::kNoSuchDay:
      XFERVIEW_PRINT(out, "\n  XFERVIEW cannot take %s as today's date.", settings.day_switch.c_str());
      XFERVIEW_PRINT(out, "\n  Give /DYYYY-MM-DD, a day of 1980 to 2099, or /D-N for N days ago.");
      return;
    case ErrorCode::kPageNotWritten:
      XFERVIEW_PRINT(out, "\n *************** Unable to write HTML page: %s! *************\n", settings.html_path);
      return;
    case ErrorCode::kSummaryNotWritten:
      XFERVIEW_PRINT(out, "\n *************** Unable to write JSON summary: %s! *************\n", settings.json_path);
      return;
    case ErrorCode::kTemplateNotRead:
      XFERVIEW_PRINT(out, "\n *************** Unable to read template file: %s! *************\n",
                     settings.template_path);
      return;
    case ErrorCode::kTemplateRefused:
      XFERVIEW_PRINT(out, "\n  XFERVIEW cannot use the template %s:", settings.template_path);
      XFERVIEW_PRINT(out, "\n  %s.", run.template_fault.c_str());
      return;
    case ErrorCode::kHistoryNotWritten:
      XFERVIEW_PRINT(out, "\n  XFERVIEW unable to update the history file %s", settings.history_path.c_str());
      if (!run.history_fault.empty()) XFERVIEW_PRINT(out, "\n  %s.", run.history_fault.c_str());
      if (!run.lock_failure.empty()) XFERVIEW_PRINT(out, "\n  XFERVIEW unable to lock %s", run.lock_failure.c_str());
      return;
    case ErrorCode::kHistoryNotRead:
      XFERVIEW_PRINT(out, "\n  XFERVIEW unable to read the history file %s", settings.stats_path.c_str());
      return;
    case ErrorCode::kOptionRefused:
      if (run.unknown_option) {
        XFERVIEW_PRINT(out, "\n  XFERVIEW has no option %s.", settings.refused_option.c_str());
        if (!run.nearest_option.empty()) {
          XFERVIEW_PRINT(out, "\n  Did you mean %.*s? xferview --help lists every option.",
                         static_cast<int>(run.nearest_option.size()), run.nearest_option.data());
        } else {
          XFERVIEW_PRINT(out, "\n  xferview --help lists every option.");
        }
        return;
      }
      XFERVIEW_PRINT(out, "\n  XFERVIEW cannot take the option %s.", settings.refused_option.c_str());
      if (settings.refused_option.view().starts_with("--quiet-after")) {
        XFERVIEW_PRINT(out, "\n  Give --quiet-after HOURS (1 to %d) together with --history FILE.", kMostQuietHours);
        return;
      }
      if (settings.refused_option.view().starts_with("--area")) {
        XFERVIEW_PRINT(out, "\n  Give --area TAG, %d characters at most, of letters, digits and signs.",
                       static_cast<int>(RunSettings::kAreaTagCapacity));
        return;
      }
      if (settings.refused_option.view().starts_with("--to")) {
        XFERVIEW_PRINT(out, "\n  Give --to NAME, a name without control characters.");
        return;
      }
      if (settings.refused_option.view().starts_with("--packet") ||
          settings.refused_option.view().starts_with("--address")) {
        XFERVIEW_PRINT(out, "\n  Give --packet DIR with --address Z:N/F or Z:N/F.P, the board's address.");
        return;
      }
      XFERVIEW_PRINT(out, "\n  Give --history FILE, --stats FILE or --days N (N from 1 to %d).",
                     kMostStatsDays);
      return;
    case ErrorCode::kPacketNotPosted:
      XFERVIEW_PRINT(out, "\n  XFERVIEW unable to post the report into the packet folder %s:", settings.packet_folder);
      XFERVIEW_PRINT(out, "\n  %s.", run.packet_fault.c_str());
      return;
    case ErrorCode::kMetricsNotWritten:
      XFERVIEW_PRINT(out, "\n *************** Unable to write metrics file: %s! *************\n",
                     settings.metrics_path);
      return;
    case ErrorCode::kUtf8NewsNotWritten:
      XFERVIEW_PRINT(out, "\n *************** Unable to write UTF-8 news file: %s! *************\n",
                     settings.utf8_path);
      return;
  }
  XFERVIEW_PRINT(out, "\n  An unknown error has occurred.  Error code is %d", static_cast<int>(code));
}

// One entry of the error log, opened with its header unless display mode
// is on. The error log is never reached through a symbolic link: a link
// planted in the program directory would have a root run append to the
// file it names.
class LogEntry {
 public:
  explicit LogEntry(RunContext& run)
      : run_(run), path_(std::string(run.settings.program_directory.view()) + kErrorLogName) {
    if (run.settings.display_mode) return;
    auto sink = run.platform.OpenForWriting(path_.c_str(), WriteMode::kAppend, Links::kRefuse);
    if (sink == nullptr) {
      failure_ = run.platform.OpenFailureReason();
      return;
    }
    log_ = std::make_unique<DosFileStream>(std::move(sink));
    XFERVIEW_PRINT(*log_, "\nXFERVIEW Error occurred %s", run.summary.transfer_stamp.c_str());
  }

  TextStream* stream() { return log_.get(); }
  // Outside display mode the entry could not even be begun.
  bool lost() const { return !failure_.empty(); }

  // Closes the error log, the entry whole in it or cut off again; false
  // when the entry is not in it (outside display mode).
  bool End() {
    if (log_ != nullptr && !log_->Finish()) failure_ = log_->FailureReason();
    log_.reset();
    return failure_.empty();
  }

  // An entry that could not be written is told on the console, in a line
  // of its own, and on standard error, and the run fails. `at_line_start`:
  // the console's last line has ended (the note of code 15 follows the
  // reader's not-found report); else the message of an error stands on its
  // last line, and the line end that ends every error follows.
  void TellLost(bool at_line_start) {
    if (at_line_start) {
      XFERVIEW_PRINT(run_.console, "  The error log %s was not written: %s.\n", path_.c_str(), failure_.c_str());
    } else {
      XFERVIEW_PRINT(run_.console, "\n  The error log %s was not written: %s.", path_.c_str(), failure_.c_str());
    }
    run_.platform.WriteStandardError("xferview: the error log " + path_ + " was not written: " + failure_ + "\n");
    run_.error_log_failed = true;
  }

 private:
  RunContext& run_;
  std::string path_;
  std::unique_ptr<DosFileStream> log_;
  std::string failure_;  // why the entry is not in the error log
};

// SIGHUP is 1 on every POSIX system; Windows, which has no hang-up signal,
// never reports it.
constexpr int kHangUpSignal = 1;

const char* SignalName(int signal_number) {
  switch (signal_number) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case kHangUpSignal: return "SIGHUP";
    default: return "a signal";
  }
}

// Writes the entry of `code` to the error log and, for the errors that end
// the run, to the console. Code 15 never reaches the console: the reader
// has shown its own not-found report there, whether or not the error log
// takes the note.
void WriteEntry(RunContext& run, ErrorCode code) {
  LogEntry entry(run);
  const bool note = code == ErrorCode::kNothingToday;
  TeeStream out(note ? nullptr : &run.console, entry.stream());
  WritePieces(run, code, out);
  if (!entry.End()) entry.TellLost(note);
}

// Error 12's own text names neither the program nor where it was looked
// for; standard error does, beside it.
void TellProgramNotRun(RunContext& run, const char* program) {
  const char* search = run.platform.ReadEnvironment("PATH");
  const std::string where =
      search == nullptr ? std::string("PATH is not set (the system's own search path)") : std::string("PATH=") + search;
  run.platform.WriteStandardError(std::string("xferview: ") + program +
                                  " was not found in the current directory or along PATH, or could not be started; " +
                                  where + "\n");
}

}  // namespace

void FailRun(RunContext& run, ErrorCode code) {
  run.ended_by = code;
  WriteEntry(run, code);
  XFERVIEW_PRINT(run.console, "\n\n");
  throw RunEnded{kExitFailure};
}

void FailRun(RunContext& run, const Failure& failure) {
  run.last_child_status = failure.child_status;
  if (failure.code == ErrorCode::kTemplateRefused) run.template_fault = failure.reason;
  if (failure.code == ErrorCode::kHistoryNotWritten) run.history_fault = failure.reason;
  if (failure.code == ErrorCode::kUtiNotRun) TellProgramNotRun(run, failure.reason.c_str());
  if (failure.code == ErrorCode::kPacketNotPosted) run.packet_fault = failure.reason;
  FailRun(run, failure.code);
}

void NoteNothingToday(RunContext& run) { WriteEntry(run, ErrorCode::kNothingToday); }

int ReportInterruption(RunContext& run, int signal_number) {
  LogEntry entry(run);
  TeeStream out(&run.console, entry.stream());
  XFERVIEW_PRINT(out, "\n  XFERVIEW was interrupted by signal %d (%s).", signal_number, SignalName(signal_number));
  if (!entry.End()) entry.TellLost(false);
  XFERVIEW_PRINT(run.console, "\n\n");
  return kExitInterruptedBase + signal_number;
}

}  // namespace xferview
