// Everything xferview takes from the operating system, behind one small
// interface: the console, the keyboard, the clock, the DOS version, files,
// folders, the environment and child programs. PosixPlatform is the real
// one; FakePlatform serves the tests.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// The size of a terminal in character cells.
struct TerminalSize {
  int columns;
  int rows;
};

// A key read without echo. The end of input counts as Esc.
enum class Key { kEscape, kOther };

// What ByteSource::Read gives when the operating system reported an error.
inline constexpr std::ptrdiff_t kReadFailed = -1;

// Bytes that a source lends where it read them, rather than copying them
// out: see ByteSource::Lend.
struct LentBytes {
  // What may be written before the bytes: room for the start of a line
  // that the block before cut off.
  static constexpr std::size_t kRoomBefore = 4096;

  char* bytes;
  std::ptrdiff_t size;  // as Read says: bytes lent, 0 at the end, or kReadFailed
};

// Bytes of a file opened for reading.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills up to `capacity` bytes and says how many: 0 at the end of the
  // file, kReadFailed after a read error, which is never taken as the end.
  virtual std::ptrdiff_t Read(char* buffer, std::size_t capacity) = 0;
  // The next bytes of the file in the source's own memory, which saves
  // copying them: they and the room before them may be written, and are
  // the caller's until the next call. A source that reads into blocks of
  // its own lends from its first call to its end and is not Read from;
  // one that does not gives std::nullopt, and is Read from instead.
  virtual std::optional<LentBytes> Lend() { return std::nullopt; }
};

// Bytes of a file opened for writing. The sink keeps the first failure the
// operating system reports; the bytes after it are dropped, and Flush,
// Finish and Commit say false from then on.
class ByteSink {
 public:
  // A replacement destroyed before a successful Commit is removed, and the
  // old file stays as it was.
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Hands the buffered bytes to the file; false once any byte was lost.
  virtual bool Flush() = 0;
  // Flushes and closes the file, a replacement synced to disk first; false
  // when the file is not complete on disk.
  virtual bool Finish() = 0;
  // For a replacement, after Finish: puts the new file in the old one's
  // place, the old file kept aside until SyncFolder so that UndoCommit can
  // bring it back; false when that failed, and the new file is then
  // removed. For the other modes the same as Finish.
  virtual bool Commit() = 0;
  // After a Commit that succeeded, when a later step failed: puts the old
  // file back (removes the new one where there was none); false when that
  // failed. A file written as a stream (a device) cannot be taken back;
  // nothing is done and the answer is true.
  virtual bool UndoCommit() = 0;
  // After Commit: drops the old file kept aside and syncs the folder in
  // which the rename happened, without which it may not survive a crash;
  // false when that failed.
  virtual bool SyncFolder() = 0;
  // The operating system's words for the first failure ("No space left on
  // device"), or "" while there was none.
  virtual std::string FailureReason() const = 0;
};

enum class WriteMode {
  kTruncate,     // created or truncated
  // Created when missing, never truncated; bytes of a write that failed
  // part way are cut off again, so that the file ends where it ended.
  kAppend,
  // Written beside the old file and renamed over it at Commit, with the old
  // file's mode, set-group-ID and sticky bits included (and owner and
  // group, where the process may set them). A symbolic link has its target
  // replaced and stays; it is followed only when it belongs to the run's
  // user or to root, as the kernel's rule for links in shared folders has
  // it, and a chain of up to 40 links is followed. A character device or a
  // FIFO (one that a reader has open) is written as a stream and never
  // replaced; a folder or any other kind of file cannot be opened.
  kReplaceWhole
};

// Whether the path may name a symbolic link or a file that is not a
// regular file. Files that a run shares with other programs in its own
// directory never are: they are opened with kRefuse.
enum class Links { kFollow, kRefuse };

// A lock that one run holds at a time, until it is destroyed.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// Thrown by the platform when SIGINT, SIGTERM or SIGHUP has reached the
// process: at its next call that may wait or fail (opening, reading,
// writing to a FIFO or a device, syncing, waiting for a child or a key),
// never between the renames of Commit and UndoCommit. Thrown once; TakeInterruption reports a signal not thrown yet.
struct Interrupted {
  int signal;
};

// Child statuses of RunChild besides the exit code (0 to 255), as DOS gave
// them: the kind of ending times 256 when the child did not end normally.
inline constexpr int kChildNotStarted = -1;             // not found, or could not be started
inline constexpr int kChildEndedByCtrlC = 256;          // ended by SIGINT
inline constexpr int kChildEndedByCriticalError = 512;  // ended by any other signal

class Platform {
 public:
  virtual ~Platform() = default;

  // Blanks the console to light grey on black and homes the cursor.
  virtual void ClearConsole() = 0;
  // Writes CP437 bytes to standard output; '\n' is a line end.
  virtual void WriteConsole(std::string_view cp437) = 0;
  // Waits for one key, taken without echo.
  virtual Key ReadKey() = 0;
  // The size of the console when it is a terminal that tells its size;
  // std::nullopt when it is not a terminal (a file or a pipe).
  virtual std::optional<TerminalSize> GetTerminalSize() = 0;
  // From now on the console is standard error, so that standard output
  // carries only what OpenStandardOutput's sink writes. Called before the
  // console's first line.
  virtual void MoveConsoleToStandardError() = 0;
  // Standard output as a sink of bytes that pass unchanged (no line ends
  // added on any system); Finish and Commit flush it, SyncFolder does
  // nothing.
  virtual std::unique_ptr<ByteSink> OpenStandardOutput() = 0;

  virtual ClockReading ReadClock() = 0;
  virtual DosVersion GetDosVersion() = 0;

  // nullptr when the file cannot be opened (a folder cannot). Neither the
  // open nor a read outlasts an interruption, however long a FIFO or a
  // device makes them wait.
  virtual std::unique_ptr<ByteSource> OpenForReading(const char* path, Links links = Links::kFollow) = 0;
  // nullptr when the file cannot be created.
  virtual std::unique_ptr<ByteSink> OpenForWriting(const char* path, WriteMode mode,
                                                   Links links = Links::kFollow) = 0;
  // The operating system's words for why the last OpenForReading,
  // OpenForWriting or TakeLock that gave nullptr failed: "Permission
  // denied", "it is a symbolic link", "it is not a regular file".
  virtual std::string OpenFailureReason() = 0;
  // Removes what replacing the file at `path` (as kReplaceWhole) left
  // beside its target when a run was killed: temporary files of the names
  // it gives them, untouched for more than a day. A file that cannot be
  // removed stays, for a later run.
  virtual void RemoveStaleReplacements(const char* path) = 0;
  // true when no file is left at `path`: deleted, or never there.
  virtual bool DeleteFile(const char* path) = 0;
  // true when nothing at all stands at `path` (no file, folder or link),
  // which tells a file never made from one that cannot be read.
  virtual bool IsMissing(const char* path) = 0;
  // true when both paths name one existing folder, however they are written
  // (a trailing separator, "..", a symbolic link on the way); false when
  // either names no folder.
  virtual bool IsSameFolder(const char* first, const char* second) = 0;

  // The value of the environment variable `name`, or nullptr when it is
  // not set. The text stays valid for the rest of the run.
  virtual const char* ReadEnvironment(const char* name) = 0;

  // Takes the lock of the lock file `path`, created when missing and never
  // through a symbolic link. While another run holds it, calls `on_wait`
  // once and waits. nullptr when the lock file cannot be opened or locked
  // (OpenFailureReason says why).
  virtual std::unique_ptr<FileLock> TakeLock(const char* path, const std::function<void()>& on_wait) = 0;

  // The signal that reached the process and was not thrown as Interrupted,
  // or 0; a signal is told once.
  virtual int TakeInterruption() = 0;

  // Writes a line of the run's own failures to standard error (UTF-8, as
  // it stands), for what the console and the error log cannot tell alone.
  virtual void WriteStandardError(std::string_view text) = 0;

  // Runs a program found by its plain name in the current directory, then in
  // each PATH directory in order, with `arguments` (argument 0 first, ended by
  // nullptr) and waits for it. Returns its exit code, kChildEndedByCtrlC,
  // kChildEndedByCriticalError or kChildNotStarted. A child still running
  // after the time limit (XFERVIEW_CHILD_TIMEOUT seconds, 600 when unset,
  // 0 for none) is ended and counts as kChildEndedByCriticalError.
  virtual int RunChild(const char* program, const char* const* arguments) = 0;
};

}  // namespace xferview
