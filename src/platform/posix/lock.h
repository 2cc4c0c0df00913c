// The lock through which runs that share a program directory take turns.
#pragma once

#include <functional>
#include <memory>

#include "platform/platform.h"

namespace xferview {

// How often a run that waits for the lock tries it again; a signal ends
// the wait at once.
inline constexpr int kLockRetryMilliseconds = 100;

std::unique_ptr<FileLock> TakePosixLock(const char* path, const std::function<void()>& on_wait);

}  // namespace xferview
