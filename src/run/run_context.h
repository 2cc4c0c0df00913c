// What one run carries from its start to its exit: the platform, the two
// run-wide records and the status of the last child program.
#pragma once

#include <string>
#include <vector>

#include "report/day_figures.h"
#include "logs/transfer_summary.h"
#include "platform/platform.h"
#include "text/text_stream.h"
#include "run/run_settings.h"

namespace xferview {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
// A run stopped by a signal ends with this plus the signal's number.
inline constexpr int kExitInterruptedBase = 128;

// Thrown to end the run at once: after a reported error, or when the sysop
// presses Esc in display mode. Only the run order catches it.
struct RunEnded {
  int exit_status;
};

struct RunContext {
  explicit RunContext(Platform& p) : platform(p), console(p) {}

  Platform& platform;
  ConsoleStream console;
  RunSettings settings;
  TransferSummary summary;
  int last_child_status = 0;
  // The lock file that could not be taken and why, which error 11 then
  // names in place of MSG.TXT.
  std::string lock_failure;
  // An entry of the error log was lost: a run that would succeed fails.
  bool error_log_failed = false;
  // The last days of the run's network as the history file holds them after
  // this run recorded its day; empty without --history.
  std::vector<DayFigures> recent_days;
  // Why the template of --template was refused (error 20), with its row
  // and column.
  FixedText<120> template_fault;
};

// The version text shown in the banner, on every screen and in error 6.
inline constexpr const char* kVersionText = "3.5";

}  // namespace xferview
