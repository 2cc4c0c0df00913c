// The numbers of the run's failures, as the error log and the console name
// them, and the name of that log.
#pragma once

#include <cstdint>

namespace xferview {

enum class ErrorCode : std::int16_t {
  kNone = 0,  // no failure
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
  kNothingToday = 15,  // a note: the run goes on
  kNoSuchDay = 16,
  kPageNotWritten = 17,     // --html
  kSummaryNotWritten = 18,  // --json
  kTemplateNotRead = 19,    // --template: the file
  kTemplateRefused = 20,    // --template: its fields or its size
  kHistoryNotWritten = 21,
  kHistoryNotRead = 22,
  kOptionRefused = 23,
  kMetricsNotWritten = 24,   // --metrics
  kUtf8NewsNotWritten = 25,  // --utf8
  kPacketNotPosted = 26,     // --packet
};

inline constexpr const char* kErrorLogName = "XFERVIEW.ERR";

}  // namespace xferview
