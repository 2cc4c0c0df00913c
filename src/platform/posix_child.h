// Child programs of the POSIX platform: found in the current directory and
// then along PATH, started directly (never through a shell) in a process
// group of their own, and waited for within a time limit.
#pragma once

namespace xferview {

// The variable that sets the time limit of a child program, in seconds.
inline constexpr const char* kChildTimeoutVariable = "XFERVIEW_CHILD_TIMEOUT";
inline constexpr long long kDefaultChildTimeoutSeconds = 600;
// How long a child asked to end (SIGTERM) has before it is killed.
inline constexpr long long kChildEndGraceMilliseconds = 5000;

// Runs `program` with `arguments` (argument 0 first, ended by nullptr) and
// waits for it; the statuses of Platform::RunChild. Throws Interrupted, once
// the child and the rest of its process group are ended, when a signal
// interrupts the run.
int RunPosixChild(const char* program, const char* const* arguments);

// The time limit in milliseconds from the value of kChildTimeoutVariable:
// unset or empty gives the default, "0" no limit (-1). Anything but plain
// decimal digits gives the default, and `valid` is false.
long long ChildTimeLimit(const char* value, bool& valid);

}  // namespace xferview
