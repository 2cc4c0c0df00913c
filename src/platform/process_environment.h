// The part of the platform that tells the run where and when it runs: the
// clock, the DOS version, the environment variables, and the interruptions
// that reached the process.
#pragma once

#include <cstdint>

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
  // Seconds since January 1, 1970, 00:00 UTC: the clock for what is
  // counted in real time (the age of a transfer, the metrics).
  virtual std::int64_t ReadUnixTime() = 0;
  // The Unix time of `local`, a minute of the clock's own time zone, as
  // that zone stood on that day (summer time or not); its weekday is not
  // read.
  virtual std::int64_t UnixTimeOfLocal(const ClockReading& local) = 0;
  virtual DosVersion GetDosVersion() = 0;

  // The value of the environment variable `name`, or nullptr when it is
  // not set. The text stays valid for the rest of the run.
  virtual const char* ReadEnvironment(const char* name) = 0;

  // The signal that reached the process and was not thrown as Interrupted,
  // or 0; a signal is told once.
  virtual int TakeInterruption() = 0;
};

}  // namespace xferview
