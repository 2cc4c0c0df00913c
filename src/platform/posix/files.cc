// Files of the POSIX platform: the parts of system_parts.h that open,
// replace, delete and compare them.
#include "platform/system_parts.h"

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
#include <vector>

#include "platform/posix/interrupts.h"
#include "platform/posix/read_ahead.h"
#include "platform/sink_buffer.h"

namespace xferview {

namespace {

// A chain of more symbolic links than this is a loop, as the kernel counts.
constexpr int kMaxLinkHops = 40;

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
constexpr char kTooManyLinks[] = "a chain of more than 40 symbolic links";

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

  // A file read ahead is lent from the threads' blocks; one read here is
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

// The folder part of a path with its "/", or "" for a plain name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Makes a folder's entries durable: a renamed file is not on disk until its
// folder is. A file system that cannot sync folders (EINVAL) keeps them as
// well as it can. Gives 0 or the errno of the failure.
int SyncFolderOf(const std::string& file_path) {
  const std::string folder = FolderOf(file_path);
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int synced = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  if (close(fd) != 0 && synced == 0) return errno;
  return synced;
}

// A name beside `path` that no file has, made as mkostemp makes one: the
// file is made, then removed, so that the name is free for link().
std::string FreeNameBeside(const std::string& path) {
  std::string name = path + ".XXXXXX";
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return {};
  close(fd);
  unlink(name.c_str());
  return name;
}

// Swaps the files at two paths in one step, where the file system can.
// false with errno EINVAL or ENOSYS where it cannot.
bool ExchangeFiles(const std::string& first, const std::string& second) {
#ifdef RENAME_EXCHANGE
  return renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0;
#else
  errno = ENOSYS;
  return false;
#endif
}

class FdSink final : public BufferedSink {
 public:
  enum class Kind {
    kRegular,     // a file opened where it lies
    kStream,      // a character device or a FIFO: may wait for room
    kReplacement  // the new file beside `final_path`, renamed over it at Commit
  };

  FdSink(int fd, Kind kind, bool appends, std::string final_path, std::string temporary_path = {})
      : fd_(fd),
        kind_(kind),
        appends_(appends),
        final_path_(std::move(final_path)),
        temporary_path_(std::move(temporary_path)) {}

  ~FdSink() override {
    if (fd_ >= 0) {
      if (!Replaces()) {
        WriteBuffer();  // a replacement not finished is dropped whole
        CutBackAfterFailure();
      }
      close(fd_);
    }
    if (!Replaces()) return;
    // The new file of a replacement never put to use, or the old one kept
    // aside after a commit.
    if (!committed_ || kept_aside_) unlink(temporary_path_.c_str());
    if (!backup_path_.empty()) unlink(backup_path_.c_str());
  }

  bool Finish() override {
    if (fd_ < 0) return !failed_;
    ThrowIfInterrupted();
    WriteBuffer();
    // A replacement must be on disk before it is renamed in; a file system
    // whose files cannot be synced (EINVAL) is taken as it is.
    if (!failed_ && Replaces() && fsync(fd_) != 0 && errno != EINVAL) NoteFailure(errno);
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
    if (!Replaces() || committed_) return true;
    // Swapped with the old file, which stays under the temporary name
    // until SyncFolder, so that UndoCommit can bring it back.
    if (ExchangeFiles(temporary_path_, final_path_)) {
      kept_aside_ = true;
    } else if (errno == EINVAL || errno == ENOSYS) {
      // No swap on this file system: a second name keeps the old file.
      backup_path_ = FreeNameBeside(final_path_);
      if (!backup_path_.empty() && link(final_path_.c_str(), backup_path_.c_str()) != 0) backup_path_.clear();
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
    if (!Replaces() || !committed_) return true;
    bool undone = false;
    if (kept_aside_) {
      undone = ExchangeFiles(temporary_path_, final_path_);
      kept_aside_ = !undone;
    } else if (!backup_path_.empty()) {
      undone = rename(backup_path_.c_str(), final_path_.c_str()) == 0;
      if (undone) backup_path_.clear();
    } else if (had_no_old_file_) {
      undone = unlink(final_path_.c_str()) == 0;
    }
    // Undone: the new file is back under the temporary name, or gone.
    if (undone) committed_ = false;
    return undone;
  }

  bool SyncFolder() override {
    if (!Commit()) return false;
    if (!Replaces()) return !failed_;
    if (kept_aside_) unlink(temporary_path_.c_str());
    kept_aside_ = false;
    if (!backup_path_.empty()) unlink(backup_path_.c_str());
    backup_path_.clear();
    // The folder of the file that was renamed, wherever links led to it.
    if (const int error = SyncFolderOf(final_path_); error != 0) NoteFailure(error);
    return !failed_;
  }

  std::string FailureReason() const override { return failure_ == 0 ? std::string() : std::strerror(failure_); }

 private:
  bool Replaces() const { return kind_ == Kind::kReplacement; }

  bool RenameIn() {
    if (rename(temporary_path_.c_str(), final_path_.c_str()) == 0) return true;
    NoteFailure(errno);
    return false;
  }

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
  std::string final_path_;
  std::string temporary_path_;
  std::string backup_path_;  // a second name of the old file, where no swap was possible
  off_t appended_from_ = -1;  // where this sink's appended bytes begin
  int failure_ = 0;           // the errno of the first failure
  bool committed_ = false;
  bool kept_aside_ = false;  // the temporary name holds the old file
  bool had_no_old_file_ = false;
};

// A link is followed only when it belongs to the run's user or to root: a
// link planted by another user in a folder that user can write would have a
// root run replace whatever file it names.
bool MayFollow(const struct stat& link) { return link.st_uid == geteuid() || link.st_uid == 0; }

// The file at the end of a path's chain of symbolic links, which a
// replacement renews so that the links stay: a bulletin linked to where the
// board shows it is updated there. A link to nothing names the file to be
// made. Empty, with the reason in `why`, for a chain that loops or holds a
// link that may not be followed.
std::string FinalTarget(std::string path, std::string& why) {
  for (int hop = 0;; ++hop) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    if (hop == kMaxLinkHops) {
      NoteOpenFailure(why, ELOOP, kTooManyLinks);
      return {};
    }
    if (!MayFollow(info)) {
      NoteOpenFailure(why, EPERM, ("the symbolic link " + path + " belongs to another user").c_str());
      return {};
    }
    std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
      NoteOpenFailure(why, length < 0 ? errno : EINVAL);
      return {};
    }
    const std::string link_text(target.data(), static_cast<std::size_t>(length));
    path = link_text.front() == '/' ? link_text : FolderOf(path) + link_text;
  }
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

// A character device or a FIFO at the end of a news path: written where it
// is, as DOS wrote a bulletin to NUL. A FIFO that no reader has open cannot
// be opened (ENXIO) rather than wait for one.
std::unique_ptr<ByteSink> OpenStream(const std::string& target, std::string& why) {
  const int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FailWith(why, errno);
  struct stat info {};
  if (fstat(fd, &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
    close(fd);
    return FailWith(why, EINVAL, kNotRegular);
  }
  return std::make_unique<FdSink>(fd, FdSink::Kind::kStream, false, target);
}

std::unique_ptr<ByteSink> OpenReplacement(const char* path, std::string& why) {
  const std::string target = FinalTarget(path, why);
  if (target.empty()) return nullptr;
  struct stat existing {};
  const bool exists = lstat(target.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) return FailWith(why, errno);
  if (exists && (S_ISCHR(existing.st_mode) || S_ISFIFO(existing.st_mode))) return OpenStream(target, why);
  if (exists && !S_ISREG(existing.st_mode)) {
    return FailWith(why, EINVAL, S_ISDIR(existing.st_mode) ? kIsFolder : kNotRegular);
  }
  // Beside the old file, so that the rename stays on one file system.
  std::string temporary = target + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return FailWith(why, errno);
  if (!TakeOldFilesKeeping(fd, exists ? &existing : nullptr)) {
    const int error = errno;
    close(fd);
    unlink(temporary.c_str());
    return FailWith(why, error);
  }
  return std::make_unique<FdSink>(fd, FdSink::Kind::kReplacement, false, target, std::move(temporary));
}

int NoFollowFlag(Links links) { return links == Links::kRefuse ? O_NOFOLLOW : 0; }

// A file that must be a regular file is looked at before it is opened, so
// that a FIFO or a device planted there is never opened (which may wait,
// or do what opening that device does).
bool RefusedBeforeOpening(const char* path, Links links, std::string& why) {
  if (links != Links::kRefuse) return false;
  struct stat info {};
  if (lstat(path, &info) != 0 || S_ISREG(info.st_mode)) return false;  // a missing file is the open's to tell
  NoteOpenFailure(why, EINVAL, S_ISLNK(info.st_mode) ? kIsLink : kNotRegular);
  return true;
}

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

std::unique_ptr<ByteSource> OpenSystemFileForReading(const char* path, Links links, std::string& why) {
  ThrowIfInterrupted();
  if (RefusedBeforeOpening(path, links, why)) return nullptr;
  // Never blocking: a FIFO is waited for in its reads, where a signal ends
  // the wait.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | NoFollowFlag(links));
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
  if (RefusedBeforeOpening(path, links, why)) return nullptr;
  const bool appends = mode == WriteMode::kAppend;
  const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | NoFollowFlag(links) |
                    (appends ? O_APPEND : O_TRUNC);
  const int fd = open(path, flags, 0666);
  if (fd < 0) return FailAsNotPlain(why, errno);
  struct stat info {};
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!regular && links == Links::kRefuse) {
    close(fd);
    return FailWith(why, EINVAL, kNotRegular);
  }
  return std::make_unique<FdSink>(fd, regular ? FdSink::Kind::kRegular : FdSink::Kind::kStream, appends, path);
}

void RemoveStaleSystemReplacements(const char* path) {
  std::string unasked;  // why the links cannot be followed, which nobody asks here
  const std::string target = FinalTarget(path, unasked);
  if (target.empty()) return;
  const std::string folder = FolderOf(target);
  const std::string base = target.substr(folder.size());
  DIR* entries = opendir(folder.empty() ? "." : folder.c_str());
  if (entries == nullptr) return;
  const std::time_t stale_before = std::time(nullptr) - kStaleAfterSeconds;
  while (const dirent* entry = readdir(entries)) {
    const std::string name = entry->d_name;
    if (!IsTemporaryNameOf(name, base)) continue;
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

bool DeleteSystemFile(const char* path) { return unlink(path) == 0 || errno == ENOENT; }

bool IsSystemPathMissing(const char* path) {
  struct stat status {};
  return lstat(path, &status) != 0 && errno == ENOENT;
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
