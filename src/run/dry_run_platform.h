// --dry-run: the platform of a run that writes nothing. It passes the
// console, the reads, the clock and the environment to the host's platform,
// and takes every write, removal, lock and child program on itself: each is
// told on the console instead (the file and its size; the report's text in
// full), and none reaches the disk.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace xferview {

// Whether any argument is --dry-run (not the value of another option).
bool AsksForDryRun(int argc, const char* const* argv);

class DryRunPlatform final : public Platform {
 public:
  explicit DryRunPlatform(Platform& host) : host_(host) {}

  // The console and the standard streams are the host's.
  void ClearConsole() override { host_.ClearConsole(); }
  void WriteConsole(std::string_view cp437) override { host_.WriteConsole(cp437); }
  Key ReadKey() override { return host_.ReadKey(); }
  std::optional<TerminalSize> GetTerminalSize() override { return host_.GetTerminalSize(); }
  void MoveConsoleToStandardError() override { host_.MoveConsoleToStandardError(); }
  std::unique_ptr<ByteSink> OpenStandardOutput() override { return host_.OpenStandardOutput(); }
  void WriteStandardError(std::string_view text) override { host_.WriteStandardError(text); }

  // A file that the dry run removed is missing from then on; one that a
  // UTI program would have written (UTIHIGH.NUM) holds what it stands in.
  std::unique_ptr<ByteSource> OpenForReading(const char* path, Links links = Links::kFollow) override;
  // A sink that counts the bytes and, once the file would be complete (at
  // Commit for a replacement, at Finish otherwise), tells its path and
  // size. nullptr when the file's folder does not exist, as a real run
  // could not make it either.
  std::unique_ptr<ByteSink> OpenForWriting(const char* path, WriteMode mode, Links links = Links::kFollow) override;
  std::string OpenFailureReason() override;
  // Nothing is removed: the clean-up is a write like any other.
  void RemoveStaleReplacements(const char*) override {}
  // Tells the removal of a file that is there; removes nothing.
  bool DeleteFile(const char* path) override;
  bool IsMissing(const char* path) override;
  bool IsSameFolder(const char* first, const char* second) override { return host_.IsSameFolder(first, second); }
  // No lock file is made, and no other run is waited for.
  std::unique_ptr<FileLock> TakeLock(const char* path, const std::function<void()>& on_wait, int most_seconds) override;
  // The counting sinks rename nothing, so there is no commit to record;
  // a commit that a killed run left is left for the next real run.
  std::unique_ptr<CommitRecord> RecordCommit(const std::vector<ByteSink*>& files) override;
  bool FinishInterruptedCommit(const std::vector<const char*>&) override { return true; }

  // Tells the program and its arguments, and runs nothing. UTIHIGH.EXE is
  // stood in for by a forum without messages: its file holds 0.
  int RunChild(const char* program, const char* const* arguments) override;

  ClockReading ReadClock() override { return host_.ReadClock(); }
  std::int64_t ReadUnixTime() override { return host_.ReadUnixTime(); }
  std::int64_t UnixTimeOfLocal(const ClockReading& local) override { return host_.UnixTimeOfLocal(local); }
  DosVersion GetDosVersion() override { return host_.GetDosVersion(); }
  const char* ReadEnvironment(const char* name) override { return host_.ReadEnvironment(name); }
  int TakeInterruption() override { return host_.TakeInterruption(); }

  // One line "===> Dry run: ..." on the console.
  void Tell(const std::string& what);

 private:
  Platform& host_;
  std::set<std::string> deleted_;
  std::string stand_in_path_;  // the file of UTIHIGH.EXE that this run stands in for, or empty
  std::string own_failure_;    // why this platform refused the last open, or empty
};

}  // namespace xferview
