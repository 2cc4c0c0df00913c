// How a run ends: its exit statuses, and the exception that ends it at once.
#pragma once

namespace xferview {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
// A run stopped by a signal ends with this plus the signal's number.
inline constexpr int kExitInterruptedBase = 128;

// Thrown to end the run at once: after a reported error, or when the sysop
// presses Esc in display mode. Only the run order catches it.
struct RunEnded {
  int exit_status;
};

}  // namespace xferview
