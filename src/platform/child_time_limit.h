// The time limit of a child program, the same on every system.
#pragma once

namespace xferview {

// The variable that sets the time limit of a child program, in seconds.
inline constexpr const char* kChildTimeoutVariable = "XFERVIEW_CHILD_TIMEOUT";
inline constexpr long long kDefaultChildTimeoutSeconds = 600;

// The time limit in milliseconds from the value of kChildTimeoutVariable:
// unset or empty gives the default, "0" no limit (-1). Anything but plain
// decimal digits gives the default, and `valid` is false.
long long ChildTimeLimit(const char* value, bool& valid);

// The time limit from the environment of this run, in milliseconds (-1 for
// none); a value that is not a number is named on standard error.
long long TimeLimitOfThisRun();

}  // namespace xferview
