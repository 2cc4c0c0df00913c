#include "platform/posix/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/files.h"
#include "platform/posix/interrupts.h"

namespace xferview {

namespace {

// flock: held by the open file, so it ends with the process however the
// process ends, and is never handed to a child program (close-on-exec).
class FlockedFile final : public FileLock {
 public:
  explicit FlockedFile(int fd) : fd_(fd) {}
  ~FlockedFile() override { close(fd_); }
  FlockedFile(const FlockedFile&) = delete;
  FlockedFile& operator=(const FlockedFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<FileLock> TakePosixLock(const char* path, const std::function<void()>& on_wait) {
  ThrowIfInterrupted();
  // Read-only is enough for flock, so a lock file made by another user of
  // the board can be shared; O_NONBLOCK keeps a planted FIFO from hanging
  // the open.
  const int fd = open(path, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    NotePosixOpenFailure(errno, errno == ELOOP ? "it is a symbolic link" : nullptr);
    return nullptr;
  }
  auto lock = std::make_unique<FlockedFile>(fd);
  bool told = false;
  for (;;) {
    if (flock(lock->fd(), LOCK_EX | LOCK_NB) == 0) return lock;
    if (errno != EWOULDBLOCK && errno != EINTR) {
      NotePosixOpenFailure(errno);
      return nullptr;
    }
    if (!told) {
      on_wait();
      told = true;
    }
    WaitForWake(-1, kLockRetryMilliseconds);
    ThrowIfInterrupted();
  }
}

}  // namespace xferview
