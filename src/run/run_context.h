// What one run carries from its start to its exit: the platform, the two
// run-wide records and the status of the last child program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error_code.h"
#include "base/run_end.h"
#include "base/run_settings.h"
#include "base/transfer_summary.h"
#include "base/version.h"
#include "platform/platform.h"
#include "report/day_figures.h"
#include "report/link_history.h"
#include "text/text_stream.h"

namespace xferview {

struct RunContext {
  explicit RunContext(Platform& p) : platform(p), console(p) {}

  Platform& platform;
  ConsoleStream console;
  RunSettings settings;
  TransferSummary summary;
  int last_child_status = 0;
  // The error that ended the run, once FailRun has told it.
  ErrorCode ended_by = ErrorCode::kNone;
  // The lock file that could not be taken and why, which error 11 then
  // names in place of MSG.TXT.
  std::string lock_failure;
  // An entry of the error log was lost: a run that would succeed fails.
  bool error_log_failed = false;
  // The last days of the run's network as the history file holds them after
  // this run recorded its day; empty without --history.
  std::vector<DayFigures> recent_days;
  // The run got past the questions answered before it (--help, --stats):
  // --metrics is written at its end, whatever the end.
  bool metrics_wanted = false;
  bool metrics_written = false;  // or tried: written once at most
  // What the history file told of the run's network, when it was read for
  // --quiet-after or --metrics.
  std::optional<LinkHistory> link_history;
  // The last transfer of a network silent for longer than --quiet-after.
  std::optional<LastTransfer> silent_since;
  // Error 23 refuses an argument that names no long option, not a value:
  // the option that it most likely meant, or empty.
  bool unknown_option = false;
  std::string_view nearest_option;
  // Why the template of --template was refused (error 20), with its row
  // and column.
  FixedText<120> template_fault;
  // Why the history file could not be updated (error 21).
  FixedText<120> history_fault;
  // Why the packet of --packet was not posted (error 26).
  FixedText<120> packet_fault;
};

}  // namespace xferview
