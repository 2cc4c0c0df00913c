// What each system's folder brings to the host's platform, declared once:
// posix/ and windows/ define these in whole files that the build chooses,
// and SystemPlatform serves the interface with them on either system. Each
// keeps the promises of the Platform call that it serves. Where a call
// gives nullptr, `why` takes the operating system's words for the failure
// ("Permission denied", "it is a symbolic link"); it is left as it was
// otherwise.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace xferview {

std::unique_ptr<ByteSource> OpenSystemFileForReading(const char* path, Links links, std::string& why);
std::unique_ptr<ByteSink> OpenSystemFileForWriting(const char* path, WriteMode mode, Links links, std::string& why);
// The temporary files of replacements of `path` left more than a day ago.
void RemoveStaleSystemReplacements(const char* path);
std::unique_ptr<CommitRecord> RecordSystemCommit(const std::vector<ByteSink*>& files, std::string& why);
bool FinishInterruptedSystemCommit(const std::vector<const char*>& paths, std::string& why);
// true when no file is left at `path`: deleted, or never there.
bool DeleteSystemFile(const char* path);
// true when nothing at all stands at `path`.
bool IsSystemPathMissing(const char* path);
// true when both paths name one existing folder, however they are written.
bool IsSameSystemFolder(const char* first, const char* second);
// Why a lock was not had in `seconds`: "another run held it for 30 seconds".
inline std::string LockHeldTooLong(int seconds) {
  return "another run held it for " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}
// Waits at most `most_seconds` (kWaitWithoutLimit: as long as it takes);
// `why` tells a lock not had, LockHeldTooLong when the time passed.
std::unique_ptr<FileLock> TakeSystemLock(const char* path, const std::function<void()>& on_wait, int most_seconds,
                                         std::string& why);

// Runs `program` with `arguments` (argument 0 first, ended by nullptr) and
// waits for it. Throws Interrupted, once the child and whatever it started
// are ended, when an interruption reaches the run.
int RunSystemChild(const char* program, const char* const* arguments);

// The local time of the system.
ClockReading ReadSystemClock();

}  // namespace xferview
