// Large logs of each type, as a board would have kept them for
// years: every day from January 1, 1990 to January 2, 1994 with its runs,
// then the runs of "today", Monday, January 3, 1994, near the end. xferview
// is run on them with the clock set to that day at 14:30.
//
// Numbers vary from run to run by a fixed sequence, so each call writes the
// same bytes. The type G log is read with the hub name NORTH.
#pragma once

#include <cstdint>
#include <string>

namespace xferview_perf {

// Whether `type` names a log type: T, PC, R, P, G, I, S, H or C, or IE, a log
// of type I with an empty line after every record.
bool IsLargeLogType(const char* type);

// Writes a log of `type` of about `size` bytes at `path`; false when the
// type is unknown or the file could not be written.
bool WriteLargeLog(const char* type, std::uint64_t size, const char* path);

// A log in the temporary folder, removed with this object.
struct LargeLogFile {
  LargeLogFile(const char* type, std::uint64_t size);
  ~LargeLogFile();
  LargeLogFile(const LargeLogFile&) = delete;
  LargeLogFile& operator=(const LargeLogFile&) = delete;

  std::string path;
  std::uint64_t bytes = 0;  // as written
};

// The perftests' log of `type`, of 256 MiB: written on the first call for
// the type, removed when the program ends.
const LargeLogFile& PerftestLog(const char* type);

}  // namespace xferview_perf
