// The part of the platform that holds the run's files: opening them for
// reading and writing, removing and looking for them, comparing folders,
// and the lock through which runs take turns.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/byte_streams.h"
#include "platform/interrupted.h"

namespace xferview {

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

// TakeLock's wait for a run that never ends its own.
inline constexpr int kWaitWithoutLimit = -1;

// A lock that one run holds at a time, until it is destroyed.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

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

  // Takes the lock of the lock file `path`, created when missing and never
  // through a symbolic link. While another run holds it, calls `on_wait`
  // once and waits, at most `most_seconds` (kWaitWithoutLimit: as long as
  // it takes). nullptr when the lock file cannot be opened or locked, or
  // the time passed (OpenFailureReason says why: "another run held it for
  // 30 seconds").
  virtual std::unique_ptr<FileLock> TakeLock(const char* path, const std::function<void()>& on_wait,
                                             int most_seconds) = 0;
};

}  // namespace xferview
