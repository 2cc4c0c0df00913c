// ReportError: the one place that turns a failure's number into its message
// on the console and its entry in the error log XFERVIEW.ERR.
#pragma once

#include <cstdint>

#include "run/run_context.h"

namespace xferview {

enum class ErrorCode : std::int16_t {
  kUsage = 1,
  kConfigurationNotOpened = 2,
  kAsciiNewsNotCreated = 4,
  kAnsiNewsNotCreated = 5,
  kNoSuchScreen = 6,
  kConfigurationIncomplete = 7,
  kLogNotOpened = 8,
  kDosTooOld = 9,
  kHighNumberNotOpened = 10,
  kMessageFileNotCreated = 11,
  kUtiNotRun = 12,
  kUtiHighFailed = 13,
  kUtiImportFailed = 14,
  kNothingToday = 15,  // the one code that returns
  kNoSuchDay = 16,
  kPageNotWritten = 17,     // --html
  kSummaryNotWritten = 18,  // --json
  kTemplateNotRead = 19,    // --template: the file
  kTemplateRefused = 20,    // --template: its fields or its size
  kHistoryNotWritten = 21,
  kHistoryNotRead = 22,
  kOptionRefused = 23,
};

inline constexpr const char* kErrorLogName = "XFERVIEW.ERR";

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
