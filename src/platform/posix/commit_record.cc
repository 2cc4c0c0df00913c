// The record of a commit of several files on POSIX: a small file beside the
// first of them that names, for each file in turn, the inode of its new
// file and the temporary name it was written under. Which name holds that
// inode tells, after a kill, whether the file was renamed in. The record is
// written under a name of its own, synced, locked (flock) and only then
// linked into place, so that a record that can be seen is whole and its
// lock tells a run that is committing from one that was killed.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix/files.h"
#include "platform/posix/interrupts.h"
#include "platform/posix/placed_path.h"
#include "platform/system_parts.h"

namespace xferview {

namespace {

// How often a run that waits for another's commit looks again; a signal
// ends the wait at once.
constexpr int kRetryMilliseconds = 100;
// A record names a few files; anything larger is no record of ours.
constexpr std::size_t kLargestRecord = 64 * 1024;

// Where a file of the commit lies: the folder of its walk and its name.
struct FileAt {
  int folder;  // -1: the path could not be walked
  std::string name;
};

// What the record says of one file.
struct Entry {
  ino_t new_file;
  std::string temporary_name;
};

// An open file descriptor, closed when it goes.
class OpenFd {
 public:
  explicit OpenFd(int fd) : fd_(fd) {}
  ~OpenFd() {
    if (fd_ >= 0) close(fd_);
  }
  OpenFd(const OpenFd&) = delete;
  OpenFd& operator=(const OpenFd&) = delete;
  int get() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// For each file "<inode>" NUL "<temporary name>" NUL.
std::string RecordBytes(const std::vector<ReplacementNames>& files) {
  std::string bytes;
  for (const ReplacementNames& file : files) {
    bytes += std::to_string(file.new_file);
    bytes += '\0';
    bytes += file.temporary_name;
    bytes += '\0';
  }
  return bytes;
}

// The entries of a record; false for bytes that are no record.
bool ParseRecord(const std::string& bytes, std::vector<Entry>& entries) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t inode_end = bytes.find('\0', at);
    if (inode_end == std::string::npos || inode_end == at) return false;
    ino_t inode = 0;
    for (std::size_t digit = at; digit < inode_end; ++digit) {
      if (bytes[digit] < '0' || bytes[digit] > '9') return false;
      inode = inode * 10 + static_cast<ino_t>(bytes[digit] - '0');
    }
    const std::size_t name_end = bytes.find('\0', inode_end + 1);
    if (name_end == std::string::npos) return false;
    entries.push_back(Entry{inode, bytes.substr(inode_end + 1, name_end - inode_end - 1)});
    at = name_end + 1;
  }
  return true;
}

// The inode of the file of that name, as it stands; 0 when there is none.
ino_t InodeAt(int folder, const std::string& name) {
  struct stat info {};
  if (folder < 0 || fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) {
    return 0;
  }
  return info.st_ino;
}

// Completes the commit of `files` as `entries` recorded it, when one of
// them was renamed in and the new files of the others wait under their
// temporary names: those are renamed in too, and the old files kept aside
// under the temporary names go. Otherwise (nothing renamed in, a new file
// gone, the paths changed) it is undone: the old files kept aside are put
// back and the new files go. Gives 0 or the errno of a call that failed.
int Recover(const std::vector<FileAt>& files, const std::vector<Entry>& entries) {
  const std::size_t count = std::min(files.size(), entries.size());
  std::vector<bool> renamed_in(count, false);
  std::vector<bool> waiting(count, false);
  bool any_renamed_in = false;
  bool all_there = count == entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    // An entry of another name is not this file's: the paths changed.
    if (files[i].folder >= 0 && IsTemporaryNameBeside(entries[i].temporary_name, files[i].name)) {
      renamed_in[i] = InodeAt(files[i].folder, files[i].name) == entries[i].new_file;
      waiting[i] = InodeAt(files[i].folder, entries[i].temporary_name) == entries[i].new_file;
    }
    any_renamed_in = any_renamed_in || renamed_in[i];
    all_there = all_there && (renamed_in[i] || waiting[i]);
  }
  const bool completes = any_renamed_in && all_there;
  for (std::size_t i = 0; i < count; ++i) {
    const int folder = files[i].folder;
    const char* temporary = entries[i].temporary_name.c_str();
    const char* name = files[i].name.c_str();
    bool done = true;
    if (waiting[i]) {
      // Synced before the first rename of the commit: whole on disk.
      done = completes ? renameat(folder, temporary, folder, name) == 0 : unlinkat(folder, temporary, 0) == 0;
    } else if (renamed_in[i] && InodeAt(folder, entries[i].temporary_name) != 0) {
      // The old file, swapped aside by the rename: dropped, or put back.
      done = completes ? unlinkat(folder, temporary, 0) == 0 : renameat(folder, temporary, folder, name) == 0;
    }
    if (!done) return errno;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!waiting[i] && !renamed_in[i]) continue;
    if (const int error = SyncFolderEntries(files[i].folder); error != 0) return error;
  }
  return 0;
}

// The whole of a record, or false when it cannot be read.
// 0, or the error: the read's, or EFBIG for a file larger than a record.
int ReadRecord(int fd, std::string& bytes) {
  char piece[4096];
  for (;;) {
    const ssize_t got = read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    bytes.append(piece, static_cast<std::size_t>(got));
    if (bytes.size() > kLargestRecord) return EFBIG;
  }
}

// The name in the folder still names the open file: not removed or put in
// its place by another run since it was opened.
bool StillThere(int folder, const std::string& name, int fd) {
  struct stat by_name {};
  struct stat open_file {};
  return fstatat(folder, name.c_str(), &by_name, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &open_file) == 0 &&
         by_name.st_dev == open_file.st_dev && by_name.st_ino == open_file.st_ino;
}

// Finishes the record of that name in `folder` that a killed run left, for
// `files`. With `wait`, a run that commits now is waited for (and then
// there is nothing left to do); without, it is left to its commit. Gives 0
// or the errno of a failure.
int FinishLeftRecord(int folder, const std::string& record_name, const std::vector<FileAt>& files, bool wait) {
  for (;;) {
    OpenFd record(openat(folder, record_name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (record.get() < 0) return errno == ENOENT ? 0 : errno;
    struct stat info {};
    if (fstat(record.get(), &info) != 0) return errno;
    if (!S_ISREG(info.st_mode)) return EINVAL;
    while (flock(record.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) return errno;
      if (!wait) return 0;
      WaitForWake(-1, kRetryMilliseconds);
      ThrowIfInterrupted();
    }
    if (!StillThere(folder, record_name, record.get())) {
      if (!wait) return 0;
      continue;  // that run finished it; a new record may stand there now
    }
    std::string bytes;
    if (const int error = ReadRecord(record.get(), bytes); error != 0) return error;
    std::vector<Entry> entries;
    if (ParseRecord(bytes, entries)) {
      if (const int error = Recover(files, entries); error != 0) return error;
    }
    if (unlinkat(folder, record_name.c_str(), 0) != 0 && errno != ENOENT) return errno;
    return SyncFolderEntries(folder);
  }
}

class PosixCommitRecord final : public CommitRecord {
 public:
  // `folder` is the record's own copy; `fd` holds the record's lock.
  PosixCommitRecord(int folder, std::string name, int fd) : folder_(folder), name_(std::move(name)), fd_(fd) {}
  ~PosixCommitRecord() override {
    if (fd_ >= 0 && StillThere(folder_, name_, fd_)) unlinkat(folder_, name_.c_str(), 0);
    if (fd_ >= 0) close(fd_);  // the lock goes with it
    if (folder_ >= 0) close(folder_);
  }
  PosixCommitRecord(const PosixCommitRecord&) = delete;
  PosixCommitRecord& operator=(const PosixCommitRecord&) = delete;

 private:
  int folder_;
  std::string name_;
  int fd_;
};

std::nullptr_t FailWith(std::string& why, int error) {
  why = std::strerror(error);
  return nullptr;
}

}  // namespace

std::unique_ptr<CommitRecord> RecordSystemCommit(const std::vector<ByteSink*>& sinks, std::string& why) {
  ThrowIfInterrupted();
  std::vector<ReplacementNames> names;
  std::vector<FileAt> files;
  for (ByteSink* sink : sinks) {
    if (auto replacement = NamesOfReplacement(*sink)) {
      files.push_back(FileAt{replacement->folder, replacement->final_name});
      names.push_back(std::move(*replacement));
    }
  }
  // Streams (a device, a FIFO) have nothing to record.
  if (names.empty()) return std::make_unique<PosixCommitRecord>(-1, std::string(), -1);
  const int folder = names.front().folder;
  const std::string record_name = names.front().final_name + kCommitRecordSuffix;
  const std::string bytes = RecordBytes(names);
  for (;;) {
    if (const int error = FinishLeftRecord(folder, record_name, files, true); error != 0) return FailWith(why, error);
    std::string written_as;
    OpenFd record(CreateTemporaryFile(folder, record_name, written_as));
    if (record.get() < 0) return FailWith(why, errno);
    // Others' runs of the board read it to finish it, and lock it.
    errno = 0;
    const bool made = fchmod(record.get(), 0644) == 0 &&
                      write(record.get(), bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                      fsync(record.get()) == 0 && flock(record.get(), LOCK_EX | LOCK_NB) == 0;
    // A short write sets no errno: the disk is full.
    const int error = errno != 0 ? errno : ENOSPC;
    const bool linked = made && linkat(folder, written_as.c_str(), folder, record_name.c_str(), 0) == 0;
    const int link_error = errno;
    unlinkat(folder, written_as.c_str(), 0);
    if (!made) return FailWith(why, error);
    if (!linked && link_error == EEXIST) continue;  // another run's, made since the look
    if (!linked) return FailWith(why, link_error);
    const int copy = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return FailWith(why, errno);
    auto kept = std::make_unique<PosixCommitRecord>(copy, record_name, record.Release());
    // On disk before the first rename, or a crash could lose it.
    if (const int sync_error = SyncFolderEntries(folder); sync_error != 0) return FailWith(why, sync_error);
    return kept;
  }
}

bool FinishInterruptedSystemCommit(const std::vector<const char*>& paths, std::string& why) {
  ThrowIfInterrupted();
  if (paths.empty()) return true;
  std::vector<PlacedPath> placed;
  std::vector<FileAt> files;
  for (const char* path : paths) {
    placed.push_back(PlacePath(path, LastPart::kFollowLinks));
    files.push_back(FileAt{placed.back().placed() ? placed.back().folder.fd() : -1, placed.back().name});
  }
  // A first file that cannot be reached is the writing's to tell.
  if (!placed.front().placed()) return true;
  const int error = FinishLeftRecord(files.front().folder, files.front().name + kCommitRecordSuffix, files, false);
  if (error == 0) return true;
  why = std::strerror(error);
  return false;
}

}  // namespace xferview
