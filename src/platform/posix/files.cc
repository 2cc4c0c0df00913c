// Files of the POSIX platform: the parts of system_parts.h that open,
// replace, delete and compare them, each path walked under the link rule
// (placed_path.h).
#include "platform/posix/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include "platform/posix/interrupts.h"
#include "platform/posix/placed_path.h"
#include "platform/posix/read_ahead.h"
#include "platform/sink_buffer.h"
#include "platform/system_parts.h"

namespace xferview {

namespace {

// A file of this size or more (a board's log of years) is read ahead by
// threads of their own; a smaller one is read as it is asked for.
constexpr off_t kReadAheadFrom = 1024 * 1024;

// A temporary file of a replacement untouched for longer than this is left
// from a run that was killed.
constexpr std::time_t kStaleAfterSeconds = 24 * 3600;
// mkostemp's part of a temporary file's name: ".XXXXXX" behind the name.
constexpr std::size_t kTemporarySuffix = 7;

constexpr char kIsLink[] = "it is a symbolic link";
constexpr char kNotRegular[] = "it is not a regular file";
constexpr char kIsFolder[] = "it is a folder";

// Notes why an open failed: the words of `error` (an errno value), or
// `words` when given.
void NoteOpenFailure(std::string& why, int error, const char* words = nullptr) {
  why = words != nullptr ? words : std::strerror(error);
}

std::nullptr_t FailWith(std::string& why, int error, const char* words = nullptr) {
  NoteOpenFailure(why, error, words);
  return nullptr;
}

// The open of a file that must be a regular file found a link (O_NOFOLLOW
// says ELOOP) or something else.
std::nullptr_t FailAsNotPlain(std::string& why, int error) {
  return FailWith(why, error, error == ELOOP ? kIsLink : nullptr);
}

class FdSource final : public ByteSource {
 public:
  // `waits`: a FIFO or a device, whose reads may wait for their bytes.
  FdSource(int fd, bool reads_ahead, bool waits) : fd_(fd), reads_ahead_(reads_ahead), waits_(waits) {}
  ~FdSource() override {
    read_ahead_.reset();  // the thread is gone before the file is closed
    close(fd_);
  }

  std::ptrdiff_t Read(char* buffer, std::size_t capacity) override {
    ThrowIfInterrupted();
    if (reads_ahead_) StartReadAhead();
    if (read_ahead_ != nullptr) return read_ahead_->Read(buffer, capacity);
    for (;;) {
      // The file is open without blocking: a FIFO or a device is waited
      // for where a signal ends the wait.
      if (waits_) {
        while (WaitForWake(fd_, -1) != Wake::kInput) ThrowIfInterrupted();
        ThrowIfInterrupted();
      }
      const ssize_t got = read(fd_, buffer, capacity);
      if (got >= 0) return got;
      if (errno != EINTR && errno != EAGAIN) return kReadFailed;
    }
  }

  // A file read ahead is lent from the read-ahead's windows or blocks; one read here is
  // copied.
  std::optional<LentBytes> Lend() override {
    ThrowIfInterrupted();
    if (reads_ahead_) StartReadAhead();
    if (read_ahead_ == nullptr) return std::nullopt;
    return read_ahead_->Lend();
  }

 private:
  // Started at the first read. Threads that cannot be started, or an
  // address space too small for their blocks, leave the file to be read
  // here.
  void StartReadAhead() {
    reads_ahead_ = false;
    try {
      auto read_ahead = std::make_unique<ReadAhead>(fd_);
      if (read_ahead->Start()) read_ahead_ = std::move(read_ahead);
    } catch (const std::bad_alloc&) {
    }
  }

  int fd_;
  bool reads_ahead_;
  bool waits_;
  std::unique_ptr<ReadAhead> read_ahead_;
};

class FdSink final : public BufferedSink {
 public:
  enum class Kind {
    kRegular,      // a file opened where it lies
    kStream,       // a character device or a FIFO: may wait for room
    kReplacement,  // the new file beside the old one, renamed over it at Commit
    kNewFile       // written beside, renamed in at Commit where the name is free
  };

  // A file opened where it lies, or a stream.
  FdSink(int fd, Kind kind, bool appends) : fd_(fd), kind_(kind), appends_(appends) {}
  // A replacement or a new file (`kind`): the new file `temporary_name`
  // beside `final_name` in `folder`.
  FdSink(int fd, Kind kind, FolderHandle folder, std::string final_name, std::string temporary_name)
      : fd_(fd),
        kind_(kind),
        appends_(false),
        folder_(std::move(folder)),
        final_name_(std::move(final_name)),
        temporary_name_(std::move(temporary_name)) {
    struct stat info {};
    if (fstat(fd_, &info) == 0) new_file_ = info.st_ino;
  }

  ~FdSink() override {
    if (fd_ >= 0) {
      if (!WritesBeside()) {
        WriteBuffer();  // a file written beside, not finished, is dropped whole
        CutBackAfterFailure();
      }
      close(fd_);
    }
    if (!WritesBeside()) return;
    // The new file never put to use, or the old one kept aside after a
    // commit.
    if (!committed_ || kept_aside_) unlinkat(folder_.fd(), temporary_name_.c_str(), 0);
    if (!backup_name_.empty()) unlinkat(folder_.fd(), backup_name_.c_str(), 0);
  }

  bool Finish() override {
    if (fd_ < 0) return !failed_;
    ThrowIfInterrupted();
    WriteBuffer();
    // A file written beside must be on disk before it is renamed in; a file
    // system whose files cannot be synced (EINVAL) is taken as it is.
    if (!failed_ && WritesBeside() && fsync(fd_) != 0 && errno != EINVAL) NoteFailure(errno);
    CutBackAfterFailure();
    if (close(fd_) != 0) NoteFailure(errno);
    fd_ = -1;
    // A signal that came while the file was written stops the run before
    // the file is put to use (renamed in, or handed to a child program).
    ThrowIfInterrupted();
    return !failed_;
  }

  bool Commit() override {
    if (!Finish()) return false;
    if (!WritesBeside() || committed_) return true;
    if (kind_ == Kind::kNewFile) return MoveInNew();
    // Swapped with the old file, which stays under the temporary name
    // until SyncFolder, so that UndoCommit can bring it back.
    if (ExchangeInFolder(folder_.fd(), temporary_name_, final_name_)) {
      kept_aside_ = true;
    } else if (errno == EINVAL || errno == ENOSYS) {
      // No swap on this file system: a second name keeps the old file.
      KeepSecondNameOfOldFile();
      if (!RenameIn()) return false;
    } else if (errno == ENOENT) {
      had_no_old_file_ = true;  // nothing to swap with: a new file
      if (!RenameIn()) return false;
    } else {
      NoteFailure(errno);
      return false;  // the destructor removes the new file
    }
    committed_ = true;
    return true;
  }

  bool UndoCommit() override {
    if (!WritesBeside() || !committed_) return true;
    bool undone = false;
    if (kept_aside_) {
      undone = ExchangeInFolder(folder_.fd(), temporary_name_, final_name_);
      kept_aside_ = !undone;
    } else if (!backup_name_.empty()) {
      undone = renameat(folder_.fd(), backup_name_.c_str(), folder_.fd(), final_name_.c_str()) == 0;
      if (undone) backup_name_.clear();
    } else if (had_no_old_file_) {
      undone = unlinkat(folder_.fd(), final_name_.c_str(), 0) == 0;
    }
    // Undone: the new file is back under the temporary name, or gone.
    if (undone) committed_ = false;
    return undone;
  }

  bool SyncFolder() override {
    if (!Commit()) return false;
    if (!WritesBeside()) return !failed_;
    if (kept_aside_) unlinkat(folder_.fd(), temporary_name_.c_str(), 0);
    kept_aside_ = false;
    if (!backup_name_.empty()) unlinkat(folder_.fd(), backup_name_.c_str(), 0);
    backup_name_.clear();
    // The folder of the file that was renamed, wherever links led to it.
    if (const int error = SyncFolderEntries(folder_.fd()); error != 0) NoteFailure(error);
    return !failed_;
  }

  std::string FailureReason() const override { return failure_ == 0 ? std::string() : std::strerror(failure_); }

  bool NameTaken() const override { return name_taken_; }

  // What a record of a commit of several files notes of this one; nothing
  // for a file that is not replaced.
  std::optional<ReplacementNames> Names() const {
    if (!Replaces()) return std::nullopt;
    return ReplacementNames{folder_.fd(), final_name_, temporary_name_, new_file_};
  }

 private:
  bool Replaces() const { return kind_ == Kind::kReplacement; }
  bool WritesBeside() const { return kind_ == Kind::kReplacement || kind_ == Kind::kNewFile; }

  // A new file goes in under its name only where none stands there; one
  // made there since the caller looked stays as it is.
  bool MoveInNew() {
    if (!MoveInWithoutReplacing(folder_.fd(), temporary_name_, final_name_)) {
      name_taken_ = errno == EEXIST;
      NoteFailure(errno);
      return false;  // the destructor removes the new file
    }
    had_no_old_file_ = true;
    committed_ = true;
    return true;
  }

  bool RenameIn() {
    if (renameat(folder_.fd(), temporary_name_.c_str(), folder_.fd(), final_name_.c_str()) == 0) return true;
    NoteFailure(errno);
    return false;
  }

  // A free name made a second name of the old file, for UndoCommit; none
  // when no name could be had.
  void KeepSecondNameOfOldFile() { static_cast<void>(LinkUnderTemporaryName(folder_.fd(), final_name_, backup_name_)); }

  void NoteFailure(int error) {
    if (failure_ == 0) failure_ = error;
    failed_ = true;
  }

  // An append that failed part way is cut back to where it began, so that
  // the file holds the whole of each write or none of it.
  void CutBackAfterFailure() {
    if (failed_ && appends_ && appended_from_ >= 0) {
      [[maybe_unused]] const int cut = ftruncate(fd_, appended_from_);
      appended_from_ = -1;
    }
  }

  std::ptrdiff_t WriteSome(const char* data, std::size_t size) override {
    for (;;) {
      const ssize_t put = kind_ == Kind::kStream ? WriteToStream(data, size) : write(fd_, data, size);
      if (put > 0) {
        // O_APPEND leaves the offset after the bytes just written.
        if (appends_ && appended_from_ < 0) appended_from_ = lseek(fd_, 0, SEEK_CUR) - put;
        return put;
      }
      if (put < 0 && errno == EINTR) continue;
      // A device or a FIFO that takes no more for now is waited for, until
      // an interruption, which the run then throws.
      if (put < 0 && errno == EAGAIN && !InterruptionPending()) {
        WaitForWake(fd_, -1, true);
        continue;
      }
      NoteFailure(put < 0 ? errno : EIO);
      return -1;
    }
  }

  // A FIFO whose reader has gone says EPIPE, never SIGPIPE, which would end
  // the run unannounced.
  ssize_t WriteToStream(const char* data, std::size_t size) {
    sigset_t pipe_signal;
    sigset_t before;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
    const ssize_t put = write(fd_, data, size);
    const int error = errno;
    if (put < 0 && error == EPIPE) {
      const timespec no_wait{};
      while (sigtimedwait(&pipe_signal, nullptr, &no_wait) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return put;
  }

  int fd_;
  Kind kind_;
  bool appends_;
  FolderHandle folder_;  // a replacement's folder, where its names are
  std::string final_name_;
  std::string temporary_name_;
  std::string backup_name_;  // a second name of the old file, where no swap was possible
  ino_t new_file_ = 0;
  off_t appended_from_ = -1;  // where this sink's appended bytes begin
  int failure_ = 0;           // the errno of the first failure
  bool committed_ = false;
  bool kept_aside_ = false;  // the temporary name holds the old file
  bool had_no_old_file_ = false;
  bool name_taken_ = false;  // a new file's name stood taken at its commit
};

// Walks `path` under the link rule; false, with the words in `why`, when
// the walk failed.
bool Placed(const char* path, LastPart last, PlacedPath& at, std::string& why) {
  at = PlacePath(path, last);
  if (at.placed()) return true;
  why = at.why;
  return false;
}

// The new file takes the old one's owner and group where the process may
// set them (root may; others only a group of their own), then its mode,
// set-group-ID and sticky bits included, which a change of owner clears. A
// mode that cannot be set is a file that cannot be made.
bool TakeOldFilesKeeping(int fd, const struct stat* old) {
  if (old == nullptr) {
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask) == 0;
  }
  if (fchown(fd, old->st_uid, old->st_gid) != 0) {
    [[maybe_unused]] const int group_only = fchown(fd, static_cast<uid_t>(-1), old->st_gid);
  }
  return fchmod(fd, old->st_mode & 07777) == 0;
}

// The new file of a replacement or a new file (`kind`) beside the name at
// `at`, so that its rename stays on one file system, keeping what `old`
// (the old file, or none) had.
std::unique_ptr<ByteSink> OpenBeside(FdSink::Kind kind, PlacedPath at, const struct stat* old, std::string& why) {
  std::string temporary;
  const int fd = CreateTemporaryFile(at.folder.fd(), at.name, temporary);
  if (fd < 0) return FailWith(why, errno);
  if (!TakeOldFilesKeeping(fd, old)) {
    const int error = errno;
    close(fd);
    unlinkat(at.folder.fd(), temporary.c_str(), 0);
    return FailWith(why, error);
  }
  return std::make_unique<FdSink>(fd, kind, std::move(at.folder), at.name, std::move(temporary));
}

// A character device or a FIFO at the end of a news path: written where it
// is, as DOS wrote a bulletin to NUL. A FIFO that no reader has open cannot
// be opened (ENXIO) rather than wait for one.
std::unique_ptr<ByteSink> OpenStream(const PlacedPath& at, std::string& why) {
  const int fd = openat(at.folder.fd(), at.name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return FailAsNotPlain(why, errno);
  struct stat info {};
  if (fstat(fd, &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
    close(fd);
    return FailWith(why, EINVAL, kNotRegular);
  }
  return std::make_unique<FdSink>(fd, FdSink::Kind::kStream, false);
}

// The file at the end of the path's links is replaced, so that the links
// stay: a bulletin linked to where the board shows it is updated there. A
// link to nothing names the file to be made.
std::unique_ptr<ByteSink> OpenReplacement(const char* path, std::string& why) {
  PlacedPath at;
  if (!Placed(path, LastPart::kFollowLinks, at, why)) return nullptr;
  struct stat existing {};
  const bool exists = fstatat(at.folder.fd(), at.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) return FailWith(why, errno);
  if (exists && (S_ISCHR(existing.st_mode) || S_ISFIFO(existing.st_mode))) return OpenStream(at, why);
  if (exists && !S_ISREG(existing.st_mode)) {
    return FailWith(why, EINVAL, S_ISDIR(existing.st_mode) ? kIsFolder : kNotRegular);
  }
  return OpenBeside(FdSink::Kind::kReplacement, std::move(at), exists ? &existing : nullptr, why);
}

// A new file, made beside its name and renamed in at Commit. What stands
// at the name is never opened nor followed: it is looked at only by the
// rename, which leaves it.
std::unique_ptr<ByteSink> OpenNewFile(const char* path, std::string& why) {
  PlacedPath at;
  if (!Placed(path, LastPart::kAsItStands, at, why)) return nullptr;
  return OpenBeside(FdSink::Kind::kNewFile, std::move(at), nullptr, why);
}

// A file that must be a regular file is looked at before it is opened, so
// that a FIFO or a device planted there is never opened (which may wait,
// or do what opening that device does).
bool RefusedBeforeOpening(const PlacedPath& at, Links links, std::string& why) {
  if (links != Links::kRefuse) return false;
  struct stat info {};
  if (fstatat(at.folder.fd(), at.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISREG(info.st_mode)) {
    return false;  // a missing file is the open's to tell
  }
  NoteOpenFailure(why, EINVAL, S_ISLNK(info.st_mode) ? kIsLink : kNotRegular);
  return true;
}

// A file that may not be a link is taken as it stands; the others at the
// end of their links.
LastPart LastPartFor(Links links) { return links == Links::kRefuse ? LastPart::kAsItStands : LastPart::kFollowLinks; }

bool IsTemporaryNameOf(const std::string& name, const std::string& base) {
  if (name.size() != base.size() + kTemporarySuffix || name.compare(0, base.size(), base) != 0 ||
      name[base.size()] != '.') {
    return false;
  }
  for (std::size_t at = base.size() + 1; at < name.size(); ++at) {
    const char c = name[at];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

std::optional<ReplacementNames> NamesOfReplacement(const ByteSink& sink) {
  const auto* file = dynamic_cast<const FdSink*>(&sink);
  return file == nullptr ? std::nullopt : file->Names();
}

bool IsTemporaryNameBeside(const std::string& name, const std::string& base) { return IsTemporaryNameOf(name, base); }

std::unique_ptr<ByteSource> OpenSystemFileForReading(const char* path, Links links, std::string& why) {
  ThrowIfInterrupted();
  PlacedPath at;
  if (!Placed(path, LastPartFor(links), at, why)) return nullptr;
  if (RefusedBeforeOpening(at, links, why)) return nullptr;
  // Never blocking: a FIFO is waited for in its reads, where a signal ends
  // the wait. The walk followed the links that may be followed; one put at
  // the end since is refused.
  const int fd = openat(at.folder.fd(), at.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return FailAsNotPlain(why, errno);
  struct stat info {};
  const bool known = fstat(fd, &info) == 0;
  const int error = errno;
  if (!known || S_ISDIR(info.st_mode) || (links == Links::kRefuse && !S_ISREG(info.st_mode))) {
    close(fd);
    return !known ? FailWith(why, error) : FailWith(why, EINVAL, S_ISDIR(info.st_mode) ? kIsFolder : kNotRegular);
  }
  const bool regular = S_ISREG(info.st_mode);
  return std::make_unique<FdSource>(fd, regular && info.st_size >= kReadAheadFrom, !regular);
}

std::unique_ptr<ByteSink> OpenSystemFileForWriting(const char* path, WriteMode mode, Links links, std::string& why) {
  ThrowIfInterrupted();
  if (mode == WriteMode::kReplaceWhole) return OpenReplacement(path, why);
  if (mode == WriteMode::kCreateNew) return OpenNewFile(path, why);
  PlacedPath at;
  if (!Placed(path, LastPartFor(links), at, why)) return nullptr;
  if (RefusedBeforeOpening(at, links, why)) return nullptr;
  const bool appends = mode == WriteMode::kAppend;
  const int flags =
      O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW | (appends ? O_APPEND : O_TRUNC);
  const int fd = openat(at.folder.fd(), at.name.c_str(), flags, 0666);
  if (fd < 0) return FailAsNotPlain(why, errno);
  struct stat info {};
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!regular && links == Links::kRefuse) {
    close(fd);
    return FailWith(why, EINVAL, kNotRegular);
  }
  return std::make_unique<FdSink>(fd, regular ? FdSink::Kind::kRegular : FdSink::Kind::kStream, appends);
}

void RemoveStaleSystemReplacements(const char* path) {
  const PlacedPath at = PlacePath(path, LastPart::kFollowLinks);
  if (!at.placed()) return;
  // A commit cut short keeps the only copy of an old file under a
  // temporary name until its record is finished.
  struct stat record {};
  if (fstatat(at.folder.fd(), (at.name + kCommitRecordSuffix).c_str(), &record, AT_SYMLINK_NOFOLLOW) == 0) return;
  const int folder = openat(at.folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  DIR* entries = fdopendir(folder);
  if (entries == nullptr) {
    close(folder);
    return;
  }
  const std::time_t stale_before = std::time(nullptr) - kStaleAfterSeconds;
  while (const dirent* entry = readdir(entries)) {
    const std::string name = entry->d_name;
    if (!IsTemporaryNameOf(name, at.name)) continue;
    struct stat info {};
    // Untouched for a day: neither written (mtime) nor renamed (ctime), so
    // never the file of a run going on now.
    if (fstatat(dirfd(entries), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_mtime >= stale_before || info.st_ctime >= stale_before) {
      continue;
    }
    unlinkat(dirfd(entries), name.c_str(), 0);
  }
  closedir(entries);
}

// The folders on the way are walked under the link rule; the file itself
// is removed as it stands, a link and not what it names.
bool DeleteSystemFile(const char* path) {
  const PlacedPath at = PlacePath(path, LastPart::kAsItStands);
  if (!at.placed()) return at.error == ENOENT;
  return unlinkat(at.folder.fd(), at.name.c_str(), 0) == 0 || errno == ENOENT;
}

bool IsSystemPathMissing(const char* path) {
  const PlacedPath at = PlacePath(path, LastPart::kAsItStands);
  if (!at.placed()) return at.error == ENOENT;
  struct stat status {};
  return fstatat(at.folder.fd(), at.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

// The same device and inode, so that "/usr/bin/", "/bin" (a link to it)
// and "/usr/lib/../bin" agree.
bool IsSameSystemFolder(const char* first, const char* second) {
  struct stat first_status {};
  struct stat second_status {};
  if (stat(first, &first_status) != 0 || stat(second, &second_status) != 0) return false;
  return S_ISDIR(first_status.st_mode) && S_ISDIR(second_status.st_mode) &&
         first_status.st_dev == second_status.st_dev && first_status.st_ino == second_status.st_ino;
}

}  // namespace xferview
