// SIGINT, SIGTERM and SIGHUP end a run in order rather than at once: the
// handler only notes the signal and wakes whoever waits, and the platform
// throws Interrupted at its next call that may wait or fail, so that the run
// unwinds (temporary files removed, the terminal restored, a child ended)
// and is logged before it exits with 128 + the signal's number.
#pragma once

namespace xferview {

// Installs the handlers, once. A signal that was ignored when xferview
// started (nohup, a background job) stays ignored.
void CatchInterruptions();

// Throws Interrupted for a noted signal that was not thrown yet.
void ThrowIfInterrupted();
bool InterruptionPending();
// The noted signal not thrown yet, or 0; it then counts as told.
int TakeUnthrownInterruption();

enum class Wake { kInput, kSignal, kTimeout };

// Waits until `fd` (when not -1) can be read, a signal arrives (an
// interruption, or the end of a child while ChildEndWakes lives), or
// `milliseconds` pass (-1: no limit).
Wake WaitForWake(int fd, int milliseconds);

// While it lives, the end of a child program wakes WaitForWake. It also
// keeps SIGCHLD from being ignored, which would have the kernel reap the
// child before its status is collected.
class ChildEndWakes {
 public:
  ChildEndWakes();
  ~ChildEndWakes();
  ChildEndWakes(const ChildEndWakes&) = delete;
  ChildEndWakes& operator=(const ChildEndWakes&) = delete;
};

// Milliseconds of a steady clock, for time limits.
long long SteadyMilliseconds();

}  // namespace xferview
