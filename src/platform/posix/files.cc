#include "platform/posix/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/posix/interrupts.h"
#include "platform/posix/read_ahead.h"
#include "platform/sink_buffer.h"

namespace xferview {

namespace {

// A chain of symbolic links longer than this is a loop.
constexpr int kMaxLinkHops = 40;

// A file of this size or more (a board's log of years) is read ahead by
// threads of their own; a smaller one is read as it is asked for.
constexpr off_t kReadAheadFrom = 1024 * 1024;

class FdSource final : public ByteSource {
 public:
  FdSource(int fd, bool reads_ahead) : fd_(fd), reads_ahead_(reads_ahead) {}
  ~FdSource() override {
    read_ahead_.reset();  // the thread is gone before the file is closed
    close(fd_);
  }

  std::ptrdiff_t Read(char* buffer, std::size_t capacity) override {
    ThrowIfInterrupted();
    if (reads_ahead_) {
      // Started at the first read; a thread that cannot be started leaves
      // the file to be read here.
      reads_ahead_ = false;
      auto read_ahead = std::make_unique<ReadAhead>(fd_);
      if (read_ahead->Start()) read_ahead_ = std::move(read_ahead);
    }
    if (read_ahead_ != nullptr) return read_ahead_->Read(buffer, capacity);
    for (;;) {
      const ssize_t got = read(fd_, buffer, capacity);
      if (got >= 0) return got;
      if (errno != EINTR) return kReadFailed;
    }
  }

 private:
  int fd_;
  bool reads_ahead_;
  std::unique_ptr<ReadAhead> read_ahead_;
};

// The folder part of a path with its "/", or "" for a plain name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Makes a folder's entries durable: a renamed file is not on disk until its
// folder is. A file system that cannot sync folders (EINVAL) keeps them as
// well as it can.
bool SyncFolderOf(const std::string& file_path) {
  const std::string folder = FolderOf(file_path);
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0 || errno == EINVAL;
  return close(fd) == 0 && synced;
}

class FdSink final : public BufferedSink {
 public:
  // `temporary_path` is set for a replacement: the file being written,
  // renamed over `final_path` at Commit.
  FdSink(int fd, std::string final_path, std::string temporary_path)
      : fd_(fd), final_path_(std::move(final_path)), temporary_path_(std::move(temporary_path)) {}

  ~FdSink() override {
    if (fd_ >= 0) {
      if (!Replaces()) WriteBuffer();  // a replacement not finished is dropped whole
      close(fd_);
    }
    if (!temporary_path_.empty() && !committed_) unlink(temporary_path_.c_str());
  }

  bool Finish() override {
    if (fd_ < 0) return !failed_;
    ThrowIfInterrupted();
    WriteBuffer();
    // A replacement must be on disk before it is renamed in; a file system
    // whose files cannot be synced (EINVAL) is taken as it is.
    if (!failed_ && Replaces() && fsync(fd_) != 0 && errno != EINVAL) failed_ = true;
    if (close(fd_) != 0) failed_ = true;
    fd_ = -1;
    // A signal that came while the file was written stops the run before
    // the file is put to use (renamed in, or handed to a child program).
    ThrowIfInterrupted();
    return !failed_;
  }

  bool Commit() override {
    if (!Finish()) return false;
    if (!Replaces() || committed_) return true;
    if (rename(temporary_path_.c_str(), final_path_.c_str()) != 0) {
      failed_ = true;
      return false;  // the destructor removes the new file
    }
    committed_ = true;
    return true;
  }

  bool SyncFolder() override {
    if (!Commit()) return false;
    if (Replaces() && !SyncFolderOf(final_path_)) failed_ = true;
    return !failed_;
  }

 private:
  bool Replaces() const { return !temporary_path_.empty(); }

  std::ptrdiff_t WriteSome(const char* data, std::size_t size) override {
    for (;;) {
      const ssize_t put = write(fd_, data, size);
      if (put >= 0 || errno != EINTR) return put;
    }
  }

  int fd_;
  std::string final_path_;
  std::string temporary_path_;
  bool committed_ = false;
};

// The file at the end of a path's chain of symbolic links, which a
// replacement renews so that the links stay: a bulletin linked to where the
// board shows it is updated there. A link to nothing names the file to be
// made. Empty for a chain that loops.
std::string FinalTarget(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return {};
    const std::string link_text(target.data(), static_cast<std::size_t>(length));
    path = link_text.front() == '/' ? link_text : FolderOf(path) + link_text;
  }
  return {};
}

// The new file takes the old one's owner and group where the process may
// set them (root may; others only a group of their own), then its mode. A
// mode that cannot be set is a file that cannot be made.
bool TakeOldFilesKeeping(int fd, const std::string& path) {
  struct stat old {};
  if (stat(path.c_str(), &old) != 0) {
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask) == 0;
  }
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    [[maybe_unused]] const int group_only = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  return fchmod(fd, old.st_mode & 07777) == 0;
}

std::unique_ptr<ByteSink> OpenReplacement(const char* path) {
  const std::string target = FinalTarget(path);
  if (target.empty()) return nullptr;
  struct stat existing {};
  if (stat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) return nullptr;
  // Beside the old file, so that the rename stays on one file system.
  std::string temporary = target + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (!TakeOldFilesKeeping(fd, target)) {
    close(fd);
    unlink(temporary.c_str());
    return nullptr;
  }
  return std::make_unique<FdSink>(fd, target, std::move(temporary));
}

int NoFollowFlag(Links links) { return links == Links::kRefuse ? O_NOFOLLOW : 0; }

}  // namespace

std::unique_ptr<ByteSource> OpenPosixFileForReading(const char* path, Links links) {
  ThrowIfInterrupted();
  const int fd = open(path, O_RDONLY | O_CLOEXEC | NoFollowFlag(links));
  if (fd < 0) return nullptr;
  struct stat info {};
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(fd);
    return nullptr;
  }
  return std::make_unique<FdSource>(fd, S_ISREG(info.st_mode) && info.st_size >= kReadAheadFrom);
}

std::unique_ptr<ByteSink> OpenPosixFileForWriting(const char* path, WriteMode mode, Links links) {
  ThrowIfInterrupted();
  if (mode == WriteMode::kReplaceWhole) return OpenReplacement(path);
  const int flags =
      O_WRONLY | O_CREAT | O_CLOEXEC | NoFollowFlag(links) | (mode == WriteMode::kAppend ? O_APPEND : O_TRUNC);
  const int fd = open(path, flags, 0666);
  if (fd < 0) return nullptr;
  return std::make_unique<FdSink>(fd, path, std::string());
}

bool IsSamePosixFolder(const char* first, const char* second) {
  struct stat first_status {};
  struct stat second_status {};
  if (stat(first, &first_status) != 0 || stat(second, &second_status) != 0) return false;
  return S_ISDIR(first_status.st_mode) && S_ISDIR(second_status.st_mode) &&
         first_status.st_dev == second_status.st_dev && first_status.st_ino == second_status.st_ino;
}

}  // namespace xferview
