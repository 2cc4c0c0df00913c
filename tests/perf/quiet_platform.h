// The host's own platform with a silent console, no keys and a clock fixed
// on the large logs' day (Monday, January 3, 1994 at 14:30), for timing the
// log readers without a terminal.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_platform.h"
#include "platform/platform.h"

namespace xferview_perf {

// Stands in for the console and the clock while passing everything else to a real host platform,
// so that a timed run does its true file work but draws nothing and waits for no key. Console
// calls and the clock reading are answered here with constants; files, commits, locks, child
// processes and standard error go through one host object that this class owns. A subclass can
// override a single call, such as opening for reading, and fall back on this one for the rest.
class QuietPlatform : public xferview::Platform {
 public:
  void ClearConsole() override {}
  void WriteConsole(std::string_view) override {}
  // Answers at once, so a prompt can't block the run; a caller that loops until some other key
  // comes would never end.
  xferview::Key ReadKey() override { return xferview::Key::kEscape; }
  std::optional<xferview::TerminalSize> GetTerminalSize() override { return std::nullopt; }
  void MoveConsoleToStandardError() override { host_->MoveConsoleToStandardError(); }
  std::unique_ptr<xferview::ByteSink> OpenStandardOutput() override { return host_->OpenStandardOutput(); }
  // Year, month, day, weekday (1 for Monday), hour and minute. It never advances, while
  // ReadUnixTime below still gives the host's real time, so the two don't agree.
  xferview::ClockReading ReadClock() override { return {1994, 1, 3, 1, 14, 30}; }
  std::int64_t ReadUnixTime() override { return host_->ReadUnixTime(); }
  std::int64_t UnixTimeOfLocal(const xferview::ClockReading& local) override { return host_->UnixTimeOfLocal(local); }
  xferview::DosVersion GetDosVersion() override { return host_->GetDosVersion(); }
  std::unique_ptr<xferview::ByteSource> OpenForReading(const char* path, xferview::Links links) override {
    return host_->OpenForReading(path, links);
  }
  // The host's own sink is returned unwrapped, so RecordCommit can hand the same objects back to
  // the host that made them.
  std::unique_ptr<xferview::ByteSink> OpenForWriting(const char* path, xferview::WriteMode mode,
                                                     xferview::Links links) override {
    return host_->OpenForWriting(path, mode, links);
  }
  // Has to ask the same host object that tried the open.
  std::string OpenFailureReason() override { return host_->OpenFailureReason(); }
  void RemoveStaleReplacements(const char* path) override { host_->RemoveStaleReplacements(path); }
  std::unique_ptr<xferview::CommitRecord> RecordCommit(const std::vector<xferview::ByteSink*>& files) override {
    return host_->RecordCommit(files);
  }
  bool FinishInterruptedCommit(const std::vector<const char*>& paths) override {
    return host_->FinishInterruptedCommit(paths);
  }
  bool DeleteFile(const char* path) override { return host_->DeleteFile(path); }
  bool IsMissing(const char* path) override { return host_->IsMissing(path); }
  bool IsSameFolder(const char* first, const char* second) override { return host_->IsSameFolder(first, second); }
  const char* ReadEnvironment(const char* name) override { return host_->ReadEnvironment(name); }
  std::unique_ptr<xferview::FileLock> TakeLock(const char* path, const std::function<void()>& on_wait,
                                               int most_seconds) override {
    return host_->TakeLock(path, on_wait, most_seconds);
  }
  int TakeInterruption() override { return host_->TakeInterruption(); }
  void WriteStandardError(std::string_view text) override { host_->WriteStandardError(text); }
  int RunChild(const char* program, const char* const* arguments) override {
    return host_->RunChild(program, arguments);
  }

 private:
  // Made with the object and used unchecked by each forwarding call; being a unique_ptr, it also
  // makes the class non-copyable.
  std::unique_ptr<xferview::HostPlatform> host_ = xferview::MakeHostPlatform();
};

}  // namespace xferview_perf
