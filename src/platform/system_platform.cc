#include "platform/system_platform.h"

#include <cstdio>
#include <cstdlib>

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

bool SystemPlatform::DeleteFile(const char* path) { return DeleteSystemFile(path); }

bool SystemPlatform::IsMissing(const char* path) { return IsSystemPathMissing(path); }

bool SystemPlatform::IsSameFolder(const char* first, const char* second) { return IsSameSystemFolder(first, second); }

std::unique_ptr<FileLock> SystemPlatform::TakeLock(const char* path, const std::function<void()>& on_wait) {
  return TakeSystemLock(
      path,
      [this, &on_wait] {
        on_wait();
        FlushConsole();
      },
      open_failure_);
}

int SystemPlatform::RunChild(const char* program, const char* const* arguments) {
  FlushConsole();
  return RunSystemChild(program, arguments);
}

ClockReading SystemPlatform::ReadClock() { return ReadSystemClock(); }

int SystemPlatform::ReadUtcOffsetMinutes() { return ReadSystemUtcOffsetMinutes(); }

// There is no DOS under either system; the version reported passes the
// check for DOS 3.
DosVersion SystemPlatform::GetDosVersion() { return {6, 22}; }

const char* SystemPlatform::ReadEnvironment(const char* name) { return std::getenv(name); }

int SystemPlatform::TakeInterruption() { return TakeUnthrownInterruption(); }

void SystemPlatform::WriteStandardError(std::string_view text) {
  FlushConsole();
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace xferview
