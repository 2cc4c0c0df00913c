// Child programs of the POSIX platform: found in the current directory and
// then along PATH, started directly (never through a shell) in a process
// group of their own, and waited for within a time limit.
#pragma once

#include "platform/child_time_limit.h"

namespace xferview {

// How long a child asked to end (SIGTERM) has before it is killed.
inline constexpr long long kChildEndGraceMilliseconds = 5000;

// Runs `program` with `arguments` (argument 0 first, ended by nullptr) and
// waits for it; the statuses of Platform::RunChild. Throws Interrupted, once
// the child and the rest of its process group are ended, when a signal
// interrupts the run.
int RunPosixChild(const char* program, const char* const* arguments);

}  // namespace xferview
