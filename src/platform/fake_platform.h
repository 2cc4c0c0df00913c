// A platform for tests: files in memory, a fixed clock, scripted keys and
// recorded child runs with scripted statuses. The console is kept as the
// CP437 bytes written to it. Every call that can fail on a real system can
// be made to fail here, and a signal can be made to arrive at any of them.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace xferview {

class FakePlatform final : public Platform {
 public:
  struct ChildRun {
    std::string program;
    std::vector<std::string> arguments;  // argument 0 first
  };
  // What a scripted child does: may change the files, returns its status.
  using ChildScript = std::function<int(FakePlatform&, const ChildRun&)>;

  // Monday, January 3, 1994 at 14:30 unless a test says otherwise.
  ClockReading clock{1994, 1, 3, 1, 14, 30};
  int seconds = 0;  // of the clock's minute, as ReadUnixTime tells it
  DosVersion dos_version{6, 22};
  std::string console;  // everything written to the console
  int console_clears = 0;
  std::deque<Key> keys;  // keys still to be pressed; none left reads as Esc
  int keys_read = 0;
  std::optional<TerminalSize> terminal_size;  // none: the console is not a terminal
  std::map<std::string, std::string> files;   // path to content; "-" is standard output
  // Files are read 7 bytes at a time; lent in blocks of this size instead
  // when it is not 0.
  std::size_t lent_block_size = 0;
  // How much of `console` had been written when it moved to standard error.
  std::optional<std::size_t> console_moved_at;
  std::vector<ChildRun> child_runs;
  std::map<std::string, ChildScript> children;  // by program name; missing: not found

  // Fault switches, each "<call> <path>": that call fails as the operating
  // system would fail it. "open" (either way), "read" (after the first
  // bytes), "write" (every byte lost), "finish" (the sync or the close),
  // "commit" (the rename; of a new file, as one that fails for another
  // reason than a name taken), "undo" (putting the old file back),
  // "sync-folder", "lock", "delete", "record" (the record of a commit,
  // named by its first file), "finish-commit" (finishing one left by a
  // killed run, named by its first path).
  std::set<std::string> faults;
  // Files that another program makes just before the commit of a new file
  // (WriteMode::kCreateNew) at the same path, each once: path to content.
  std::map<std::string, std::string> made_before_commit;
  // A signal that arrives at one call: "<call> <path>" as above, "run
  // <program>" or "key"; the call then throws Interrupted.
  int interrupt_signal = 0;
  std::string interrupt_at;
  // A signal that arrived where nothing threw; TakeInterruption tells it.
  int pending_signal = 0;
  // Another run holds the lock of this path until this run waits for it.
  std::set<std::string> busy_locks;
  std::set<std::string> held_locks;             // the locks this run holds now
  std::vector<std::string> calls;               // "<call> <path>" of every file call, in order
  std::set<std::string> opened_refusing_links;  // paths opened with Links::kRefuse
  // The folders that exist: each path, as a run may write it, to the folder
  // it names. Paths that are missing here name no folder.
  std::map<std::string, std::string> folders;
  std::map<std::string, std::string> environment;  // variables that are set
  std::string standard_error;                      // everything written to standard error
  // What OpenFailureReason and a failed sink's FailureReason say.
  std::string failure_reason = "Input/output error";

  bool Faulty(const std::string& call, const std::string& path) const { return faults.count(call + " " + path) != 0; }
  // Throws Interrupted when the signal is set to arrive at this call.
  void ArriveAt(const std::string& call);

  void ClearConsole() override { ++console_clears; }
  void WriteConsole(std::string_view cp437) override { console.append(cp437); }
  Key ReadKey() override;
  std::optional<TerminalSize> GetTerminalSize() override { return terminal_size; }
  void MoveConsoleToStandardError() override { console_moved_at = console.size(); }
  // Faults and signals name it "-".
  std::unique_ptr<ByteSink> OpenStandardOutput() override;
  ClockReading ReadClock() override { return clock; }
  // The fake's zone is UTC: the clock's reading is its Unix time, to the
  // minute, plus `seconds`.
  std::int64_t ReadUnixTime() override { return UnixTimeOfLocal(clock) + seconds; }
  std::int64_t UnixTimeOfLocal(const ClockReading& local) override;
  DosVersion GetDosVersion() override { return dos_version; }
  std::unique_ptr<ByteSource> OpenForReading(const char* path, Links links = Links::kFollow) override;
  std::unique_ptr<ByteSink> OpenForWriting(const char* path, WriteMode mode, Links links = Links::kFollow) override;
  std::string OpenFailureReason() override { return failure_reason; }
  // Noted in `calls` as "remove-stale <path>".
  void RemoveStaleReplacements(const char* path) override;
  // Noted as "record-commit <first path>", and "end-record <first path>"
  // when the record goes.
  std::unique_ptr<CommitRecord> RecordCommit(const std::vector<ByteSink*>& files) override;
  // Noted as "finish-commit <first path>".
  bool FinishInterruptedCommit(const std::vector<const char*>& paths) override;
  bool DeleteFile(const char* path) override;
  // A path is missing when it is neither a file nor a folder here, nor
  // made to fail with "open".
  bool IsMissing(const char* path) override;
  bool IsSameFolder(const char* first, const char* second) override;
  const char* ReadEnvironment(const char* name) override;
  std::unique_ptr<FileLock> TakeLock(const char* path, const std::function<void()>& on_wait, int most_seconds) override;
  int TakeInterruption() override;
  void WriteStandardError(std::string_view text) override { standard_error.append(text); }
  int RunChild(const char* program, const char* const* arguments) override;
};

}  // namespace xferview
