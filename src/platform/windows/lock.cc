/*
 * Opens or creates the lock file, then tries its lock without blocking until it is taken, an error
 * comes or an interruption throws. The lock returned owns the open handle, so its holder keeps it
 * for as long as the turn lasts. A failure gives null, with its reason noted through
 * NoteWindowsOpenFailure.
 */
#include "platform/windows/lock.h"

#include "platform/windows/api.h"
#include "platform/windows/files.h"
#include "platform/windows/interrupts.h"

namespace xferview {

namespace {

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

std::unique_ptr<FileLock> TakeWindowsLock(const char* path, const std::function<void()>& on_wait) {
  ThrowIfInterrupted();
  const std::wstring wide = WideText(path);
  if (wide.empty()) {
    NoteWindowsOpenFailure(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  // Never through a reparse point (a link planted in the program directory).
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    NoteWindowsOpenFailure(ERROR_CANT_ACCESS_FILE, "it is a symbolic link");
    return nullptr;
  }
  // Full sharing lets every run open the file, so that they compete for the byte and not for the
  // open.
  OwnedHandle file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.valid()) {
    NoteWindowsOpenFailure(GetLastError());
    return nullptr;
  }
  auto lock = std::make_unique<LockedFile>(std::move(file));
  bool told = false;
  for (;;) {
    if (TryLock(lock->get())) return lock;
    // These errors mean that another handle holds the byte; others would not pass by waiting.
    if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) {
      NoteWindowsOpenFailure(GetLastError());
      return nullptr;
    }
    if (!told) {
      on_wait();
      told = true;
    }
    WaitForWake(nullptr, kWindowsLockRetryMilliseconds);
    ThrowIfInterrupted();
  }
}

}  // namespace xferview
