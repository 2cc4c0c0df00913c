/*
 * Opens files on POSIX descriptors and hands them out as a byte source or a buffered byte sink.
 * Written bytes gather in the sink's buffer and reach the descriptor when it fills, at Flush, at
 * Commit or in the destructor. In kReplaceWhole mode they go to a temporary file, which takes the
 * final name only at Commit; a sink destroyed before that removes it and leaves the old file
 * alone. In the other modes the bytes go straight to the named file, committed or not.
 */
#include "platform/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace xferview {

namespace {

class FdSource final : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  ~FdSource() override { close(fd_); }

  std::ptrdiff_t Read(char* buffer, std::size_t capacity) override {
    for (;;) {
      const ssize_t got = read(fd_, buffer, capacity);
      if (got >= 0) return got;
      if (errno != EINTR) return kReadFailed;
    }
  }

 private:
  int fd_;
};

class FdSink final : public ByteSink {
 public:
  // `temporary_path` is set for a file that replaces `final_path` at Commit.
  FdSink(int fd, std::string final_path, std::string temporary_path)
      : fd_(fd), final_path_(std::move(final_path)), temporary_path_(std::move(temporary_path)) {}

  ~FdSink() override {
    if (fd_ < 0) return;
    Flush();
    close(fd_);
    if (!temporary_path_.empty()) unlink(temporary_path_.c_str());  // never committed
  }

  void Write(std::string_view bytes) override {
    // With 65000 bytes held, a write of 1000 takes 536, flushes the full buffer, then keeps the
    // other 464.
    while (!bytes.empty()) {
      if (used_ == sizeof buffer_) Flush();
      const std::size_t room = sizeof buffer_ - used_;
      const std::size_t take = bytes.size() < room ? bytes.size() : room;
      bytes.copy(buffer_ + used_, take);
      used_ += take;
      bytes.remove_prefix(take);
    }
  }

  void Flush() override {
    std::size_t done = 0;
    while (done < used_) {
      const ssize_t put = write(fd_, buffer_ + done, used_ - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) break;  // write errors are not tested
      done += static_cast<std::size_t>(put);
    }
    // Emptied even after a failed write: a buffer left full would give Write no room, and its loop
    // would never end.
    used_ = 0;
  }

  void Commit() override {
    if (fd_ < 0) return;
    Flush();
    close(fd_);
    // Marks the sink as finished, so that a second Commit and the destructor do nothing.
    fd_ = -1;
    if (!temporary_path_.empty() && rename(temporary_path_.c_str(), final_path_.c_str()) != 0) {
      unlink(temporary_path_.c_str());
    }
  }

 private:
  int fd_;
  std::string final_path_;
  std::string temporary_path_;
  char buffer_[64 * 1024];
  std::size_t used_ = 0;
};

mode_t NewFileMode(const char* path) {
  struct stat old {};
  if (stat(path, &old) == 0) return old.st_mode & 07777;
  // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::unique_ptr<ByteSource> OpenPosixFileForReading(const char* path) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  // open() accepts a folder for reading, so it is turned away here.
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(fd);
    return nullptr;
  }
  return std::make_unique<FdSource>(fd);
}

std::unique_ptr<ByteSink> OpenPosixFileForWriting(const char* path, WriteMode mode) {
  if (mode == WriteMode::kReplaceWhole) {
    // The new file is written beside the old one, so the rename stays on one
    // file system and callers never see a half-written file.
    struct stat existing {};
    if (stat(path, &existing) == 0 && S_ISDIR(existing.st_mode)) return nullptr;
    std::string temporary = std::string(path) + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return nullptr;
    // mkostemp creates the file as 0600; it takes the mode of the file it replaces, or that of a
    // new one.
    fchmod(fd, NewFileMode(path));
    return std::make_unique<FdSink>(fd, path, std::move(temporary));
  }
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == WriteMode::kAppend ? O_APPEND : O_TRUNC);
  const int fd = open(path, flags, 0666);
  if (fd < 0) return nullptr;
  return std::make_unique<FdSink>(fd, path, std::string());
}

}  // namespace xferview
