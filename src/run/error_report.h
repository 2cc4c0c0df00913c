// FailRun: the one place that turns a failure's number into its message
// on the console and its entry in the error log XFERVIEW.ERR.
#pragma once

#include "base/error_code.h"
#include "base/failure.h"
#include "run/run_context.h"

namespace xferview {

// The errors that end the run: prints the message of `code` on the
// console and, outside display mode, appends it to the error log in the
// program directory, then ends the run with exit status 1 by throwing
// RunEnded, which only the run order catches.
[[noreturn]] void FailRun(RunContext& run, ErrorCode code);
// The same for the failure that a step below the run order returned,
// with what its message names.
[[noreturn]] void FailRun(RunContext& run, const Failure& failure);
// Ends the run when `failure` failed; returns when the step did its work.
inline void FailRunOn(RunContext& run, const Failure& failure) {
  if (failure.failed()) FailRun(run, failure);
}

// The note of code 15, that today's transfer was not found: written to
// the error log alone (to the console where the error log cannot take it),
// and the run goes on.
void NoteNothingToday(RunContext& run);

// Tells that a signal (SIGINT, SIGTERM or SIGHUP) stopped the run, on the
// console and, outside display mode, as an entry of the error log with the
// usual header. Returns the exit status: 128 + the signal's number.
int ReportInterruption(RunContext& run, int signal_number);

}  // namespace xferview
