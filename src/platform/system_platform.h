// What the host's platforms of both systems share: the files, the lock and
// child programs are served by the system's parts (system_parts.h), with
// the console handed on where the order of the output asks for it; the
// environment, the interruptions, the DOS version and standard error are
// the same everywhere. A system's platform brings its console and keys.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_platform.h"

namespace xferview {

class SystemPlatform : public HostPlatform {
 public:
  std::unique_ptr<ByteSource> OpenForReading(const char* path, Links links) override;
  std::unique_ptr<ByteSink> OpenForWriting(const char* path, WriteMode mode, Links links) override;
  std::string OpenFailureReason() override { return open_failure_; }
  void RemoveStaleReplacements(const char* path) override;
  std::unique_ptr<CommitRecord> RecordCommit(const std::vector<ByteSink*>& files) override;
  bool FinishInterruptedCommit(const std::vector<const char*>& paths) override;
  bool DeleteFile(const char* path) override;
  bool IsMissing(const char* path) override;
  bool IsSameFolder(const char* first, const char* second) override;
  // Hands the console on after `on_wait`, so that the waiting line shows
  // while the run waits.
  std::unique_ptr<FileLock> TakeLock(const char* path, const std::function<void()>& on_wait, int most_seconds) override;

  // Hands the console on first, so that what xferview printed stands
  // before what the child prints.
  int RunChild(const char* program, const char* const* arguments) override;

  ClockReading ReadClock() override;
  std::int64_t ReadUnixTime() override;
  std::int64_t UnixTimeOfLocal(const ClockReading& local) override;
  DosVersion GetDosVersion() override;
  const char* ReadEnvironment(const char* name) override;
  int TakeInterruption() override;

  // Hands the console on first, so that the two stand in the order in
  // which the run told them.
  void WriteStandardError(std::string_view text) override;

 protected:
  // Catches the interruptions for the rest of the process, before the
  // system's platform sets up its console.
  SystemPlatform();

 private:
  // Why the last open or lock that gave nullptr failed.
  std::string open_failure_;
};

}  // namespace xferview
