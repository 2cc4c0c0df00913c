// ReportError: the one place that turns a failure's number into its message
// on the console and its entry in the error log XFERVIEW.ERR.
#pragma once

#include "base/error_code.h"
#include "run/run_context.h"

namespace xferview {

// Prints the message of `code` on the console and, outside display mode,
// appends it to the error log in the program directory. Ends the run with
// exit status 1 by throwing RunEnded, except for kNothingToday, which only
// writes its entry to the error log and returns.
void ReportError(RunContext& run, ErrorCode code);

// Tells that a signal (SIGINT, SIGTERM or SIGHUP) stopped the run, on the
// console and, outside display mode, as an entry of the error log with the
// usual header. Returns the exit status: 128 + the signal's number.
int ReportInterruption(RunContext& run, int signal_number);

}  // namespace xferview
