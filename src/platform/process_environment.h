// The part of the platform that tells the run where and when it runs: the
// clock, the DOS version, the environment variables, and the interruptions
// that reached the process.
#pragma once

#include "platform/interrupted.h"

namespace xferview {

// The clock as DOS gives it: year 1980 to 2099, month 1 to 12, day 1 to 31,
// weekday 0 (Sunday) to 6 (Saturday), hour 0 to 23, minute 0 to 59.
struct ClockReading {
  int year;
  int month;
  int day;
  int weekday;
  int hour;
  int minute;
};

struct DosVersion {
  int major;
  int minor;
};

class ProcessEnvironment {
 public:
  virtual ~ProcessEnvironment() = default;

  virtual ClockReading ReadClock() = 0;
  // How far the local time of the clock is ahead of UTC, in minutes
  // (negative west of Greenwich).
  virtual int ReadUtcOffsetMinutes() = 0;
  virtual DosVersion GetDosVersion() = 0;

  // The value of the environment variable `name`, or nullptr when it is
  // not set. The text stays valid for the rest of the run.
  virtual const char* ReadEnvironment(const char* name) = 0;

  // The signal that reached the process and was not thrown as Interrupted,
  // or 0; a signal is told once.
  virtual int TakeInterruption() = 0;
};

}  // namespace xferview
