// The six log readers, one per LogType. Each returns 0 when the log was read
// (whether or not today's transfer was in it) and 1 when the log could not be
// opened, and fills run.summary.
#pragma once

#include "run/run_context.h"

namespace xferview {

int ReadLogPC(RunContext& run);

// Runs the reader of run.settings.log_type.
int ReadLog(RunContext& run);

}  // namespace xferview
