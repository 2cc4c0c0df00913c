/*
 * Serves the platform interface by passing file, lock, child and clock calls to the functions that
 * each system defines, and the rest to the C library. Opens, commit records, the finishing of
 * interrupted commits and locks share one string for the reason of a failure. No call here clears
 * it, so it has to be read right after the call that failed, before another one overwrites it.
 * Console output is flushed wherever something else is about to print or the run is about to wait.
 */
#include "platform/system_platform.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/interruptions.h"
#include "platform/system_parts.h"

namespace xferview {

SystemPlatform::SystemPlatform() { CatchInterruptions(); }

std::unique_ptr<ByteSource> SystemPlatform::OpenForReading(const char* path, Links links) {
  return OpenSystemFileForReading(path, links, open_failure_);
}

std::unique_ptr<ByteSink> SystemPlatform::OpenForWriting(const char* path, WriteMode mode, Links links) {
  return OpenSystemFileForWriting(path, mode, links, open_failure_);
}

void SystemPlatform::RemoveStaleReplacements(const char* path) { RemoveStaleSystemReplacements(path); }

std::unique_ptr<CommitRecord> SystemPlatform::RecordCommit(const std::vector<ByteSink*>& files) {
  return RecordSystemCommit(files, open_failure_);
}

bool SystemPlatform::FinishInterruptedCommit(const std::vector<const char*>& paths) {
  return FinishInterruptedSystemCommit(paths, open_failure_);
}

bool SystemPlatform::DeleteFile(const char* path) { return DeleteSystemFile(path); }

bool SystemPlatform::IsMissing(const char* path) { return IsSystemPathMissing(path); }

bool SystemPlatform::IsSameFolder(const char* first, const char* second) { return IsSameSystemFolder(first, second); }

std::unique_ptr<FileLock> SystemPlatform::TakeLock(const char* path, const std::function<void()>& on_wait,
                                                   int most_seconds) {
  return TakeSystemLock(
      path,
      [this, &on_wait] {
        // The flush has to follow the callback, or a line that it prints could stay buffered for
        // the whole wait.
        on_wait();
        FlushConsole();
      },
      most_seconds, open_failure_);
}

int SystemPlatform::RunChild(const char* program, const char* const* arguments) {
  FlushConsole();
  return RunSystemChild(program, arguments);
}

ClockReading SystemPlatform::ReadClock() { return ReadSystemClock(); }

// The C library of both systems knows the local zone and its summer time.
std::int64_t SystemPlatform::ReadUnixTime() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::int64_t SystemPlatform::UnixTimeOfLocal(const ClockReading& local) {
  std::tm time{};
  // The C library counts years from 1900 and months from 0: July 2024 goes in as 124 and 6.
  time.tm_year = local.year - 1900;
  time.tm_mon = local.month - 1;
  time.tm_mday = local.day;
  time.tm_hour = local.hour;
  time.tm_min = local.minute;
  time.tm_isdst = -1;  // as the zone had it that day
  // Seconds were left at 0, so the result is the start of the minute; a time that cannot be
  // represented gives -1.
  return static_cast<std::int64_t>(std::mktime(&time));
}

// There is no DOS under either system; the version reported passes the
// check for DOS 3.
DosVersion SystemPlatform::GetDosVersion() { return {6, 22}; }

// The text belongs to the C library and must not be freed; nullptr means the variable is not set.
const char* SystemPlatform::ReadEnvironment(const char* name) { return std::getenv(name); }

int SystemPlatform::TakeInterruption() { return TakeUnthrownInterruption(); }

void SystemPlatform::WriteStandardError(std::string_view text) {
  FlushConsole();
  // Written by its size, as a string_view need not end in a NUL.
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace xferview
