// The lock through which runs that share a program directory take turns,
// on POSIX.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/interrupts.h"
#include "platform/posix/placed_path.h"
#include "platform/system_parts.h"

namespace xferview {

namespace {

// How often a run that waits for the lock tries it again; a signal ends
// the wait at once.
constexpr int kLockRetryMilliseconds = 100;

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

std::unique_ptr<FileLock> TakeSystemLock(const char* path, const std::function<void()>& on_wait, int most_seconds,
                                         std::string& why) {
  ThrowIfInterrupted();
  // Read-only is enough for flock, so a lock file made by another user of
  // the board can be shared; O_NONBLOCK keeps a planted FIFO from hanging
  // the open.
  // The folders on the way under the link rule, as every file's.
  const PlacedPath at = PlacePath(path, LastPart::kAsItStands);
  if (!at.placed()) {
    why = at.why;
    return nullptr;
  }
  const int fd =
      openat(at.folder.fd(), at.name.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    return nullptr;
  }
  auto lock = std::make_unique<FlockedFile>(fd);
  const long long deadline = most_seconds == kWaitWithoutLimit ? -1 : SteadyMilliseconds() + most_seconds * 1000LL;
  bool told = false;
  for (;;) {
    if (flock(lock->fd(), LOCK_EX | LOCK_NB) == 0) return lock;
    if (errno != EWOULDBLOCK && errno != EINTR) {
      why = std::strerror(errno);
      return nullptr;
    }
    if (deadline >= 0 && SteadyMilliseconds() >= deadline) {
      why = LockHeldTooLong(most_seconds);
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
