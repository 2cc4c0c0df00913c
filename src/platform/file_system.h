// The part of the platform that holds the run's files: opening them for
// reading and writing, removing and looking for them, comparing folders,
// and the lock through which runs take turns.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/byte_streams.h"
#include "platform/interrupted.h"

namespace xferview {

enum class WriteMode {
  kTruncate,  // created or truncated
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
  kReplaceWhole,
  // A new file, written beside under a temporary name and put in under its
  // own at Commit only where nothing stands there by then: a file that
  // another program made since the caller looked is never replaced, and
  // the Commit fails with ByteSink::NameTaken true. The name is taken as it
  // stands, never followed (a link there takes the name too); the folders
  // on the way are walked under the rule for links below.
  kCreateNew
};

// Every path is walked under one rule for links, its folders as much as its
// last part: a symbolic link is followed only when it belongs to the run's
// user or to root, so that a user who may write a folder of the board cannot
// put a link to root's folder in place of www/ and have a root run replace,
// read or clean up root's files through it. A path that meets another
// user's link cannot be opened ("the symbolic link www belongs to another
// user").

// Whether the path may name a symbolic link or a file that is not a
// regular file. Files that a run shares with other programs in its own
// directory never are: they are opened with kRefuse.
enum class Links { kFollow, kRefuse };

// The record on disk of a commit of several replaced files, kept from
// before the first rename until the commit ended, done or undone whole: a
// run killed between the renames leaves it, and the next run completes the
// commit from it (FinishInterruptedCommit). Destroying it removes it.
class CommitRecord {
 public:
  virtual ~CommitRecord() = default;
};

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
  virtual std::unique_ptr<ByteSink> OpenForWriting(const char* path, WriteMode mode, Links links = Links::kFollow) = 0;
  // The operating system's words for why the last OpenForReading,
  // OpenForWriting or TakeLock that gave nullptr failed: "Permission
  // denied", "it is a symbolic link", "it is not a regular file".
  virtual std::string OpenFailureReason() = 0;
  // Removes what replacing the file at `path` (as kReplaceWhole) left
  // beside its target when a run was killed: temporary files of the names
  // it gives them, untouched for more than a day. A file that cannot be
  // removed stays, for a later run, and so do all of them while a record of
  // a commit lies beside the file (one may hold the only copy of an old
  // file).
  virtual void RemoveStaleReplacements(const char* path) = 0;
  // Records, on disk, the commit of `files` (replacements of kReplaceWhole,
  // each Finished and none yet Committed), beside the first of them, so
  // that a run killed between their renames leaves no mixed set: the record
  // names each new file and where it lies. Waits while another run commits
  // the same files, and first completes a record that a killed run left
  // there. nullptr when the record cannot be made (OpenFailureReason says
  // why); a sink that is not a replacement is left out of it.
  virtual std::unique_ptr<CommitRecord> RecordCommit(const std::vector<ByteSink*>& files) = 0;
  // Completes the commit of the files at `paths` (as RecordCommit had
  // them, in its order) that a killed run left recorded beside the first:
  // the new files not yet renamed in are renamed in, the old files kept
  // aside are removed, the record goes. A commit that cannot be completed
  // (nothing renamed in yet, a new file gone) is undone instead: the old
  // files kept aside are put back, the new files go. true when there was
  // nothing to do, when another run is committing them now, and when it was
  // done; false when a rename or removal failed (OpenFailureReason says why).
  virtual bool FinishInterruptedCommit(const std::vector<const char*>& paths) = 0;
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
