// What one run carries from its start to its exit: the platform, the two
// run-wide records and the status of the last child program.
#pragma once

#include <string>
#include <vector>

#include "report/day_figures.h"
#include "base/transfer_summary.h"
#include "platform/platform.h"
#include "text/text_stream.h"
#include "base/run_end.h"
#include "base/run_settings.h"
#include "base/version.h"

namespace xferview {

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
  // Why the packet of --packet was not posted (error 24).
  FixedText<120> packet_fault;
};

}  // namespace xferview
