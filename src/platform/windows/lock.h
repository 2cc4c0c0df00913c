// The lock through which runs that share a program directory take turns,
// on Windows: a byte-range lock on the lock file, held by the open handle,
// so that it ends with the process however the process ends.
#pragma once

#include <functional>
#include <memory>

#include "platform/platform.h"

namespace xferview {

// How often a run that waits for the lock tries it again; an interruption
// ends the wait at once.
inline constexpr int kWindowsLockRetryMilliseconds = 100;

std::unique_ptr<FileLock> TakeWindowsLock(const char* path, const std::function<void()>& on_wait);

}  // namespace xferview
