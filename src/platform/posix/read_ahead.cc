#include "platform/posix/read_ahead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/platform.h"

namespace xferview {

bool ReadAhead::Start() {
  struct stat info {};
  if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  size_ = info.st_size;
  return posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL) == 0;
}

void ReadAhead::ReadBlock() {
  got_ = 0;
  offset_ = 0;
  const std::size_t wanted = static_cast<std::size_t>(std::min<off_t>(kBlockSize, size_ - next_));
  while (got_ < wanted) {
    const ssize_t got = pread(fd_, bytes_ + got_, wanted - got_, next_);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // The bytes before the end or the error are handed out first.
      last_ = got < 0 ? kReadFailed : 0;
      return;
    }
    got_ += static_cast<std::size_t>(got);
    next_ += got;
  }
  if (got_ < kBlockSize) last_ = 0;  // the size at the start is reached
}

std::ptrdiff_t ReadAhead::Read(char* buffer, std::size_t capacity) {
  if (offset_ == got_) {
    if (last_ <= 0) return last_;
    ReadBlock();
    // A block with no bytes is the end or the error itself.
    if (got_ == 0) return last_;
  }
  const std::size_t given = std::min(capacity, got_ - offset_);
  std::memcpy(buffer, bytes_ + offset_, given);
  offset_ += given;
  return static_cast<std::ptrdiff_t>(given);
}

LentBytes ReadAhead::Lend() {
  if (last_ <= 0) return {nullptr, last_};
  ReadBlock();
  offset_ = got_;
  if (got_ == 0) return {nullptr, last_};
  return {bytes_, static_cast<std::ptrdiff_t>(got_)};
}

}  // namespace xferview
