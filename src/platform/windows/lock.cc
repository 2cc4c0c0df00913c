// The lock through which runs that share a program directory take turns,
// on Windows: a byte-range lock on the lock file, held by the open handle,
// so that it ends with the process however the process ends.
#include "platform/system_parts.h"
#include "platform/windows/api.h"
#include "platform/windows/files.h"
#include "platform/windows/interrupts.h"

namespace xferview {

namespace {

// How often a run that waits for the lock tries it again; an interruption
// ends the wait at once.
constexpr int kLockRetryMilliseconds = 100;

// The handle is not inheritable, so a child program never holds the lock.
class LockedFile final : public FileLock {
 public:
  explicit LockedFile(OwnedHandle file) : file_(std::move(file)) {}
  HANDLE get() const { return file_.get(); }

 private:
  OwnedHandle file_;
};

bool TryLock(HANDLE file) {
  // Only byte 0 is locked. A range may lie past the end of a file, so a newly created empty file
  // serves too.
  OVERLAPPED whole_file{};
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole_file) != 0;
}

}  // namespace

std::unique_ptr<FileLock> TakeSystemLock(const char* path, const std::function<void()>& on_wait, int most_seconds,
                                         std::string& why) {
  ThrowIfInterrupted();
  const std::wstring wide = WideText(path);
  if (wide.empty()) {
    why = WindowsErrorText(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  // Never through a reparse point (a link planted in the program directory).
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    why = "it is a symbolic link";
    return nullptr;
  }
  OwnedHandle file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.valid()) {
    why = WindowsErrorText(GetLastError());
    return nullptr;
  }
  auto lock = std::make_unique<LockedFile>(std::move(file));
  const long long deadline = most_seconds == kWaitWithoutLimit ? -1 : SteadyMilliseconds() + most_seconds * 1000LL;
  bool told = false;
  for (;;) {
    if (TryLock(lock->get())) return lock;
    if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) {
      why = WindowsErrorText(GetLastError());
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
    WaitForWake(nullptr, kLockRetryMilliseconds);
    ThrowIfInterrupted();
  }
}

}  // namespace xferview
