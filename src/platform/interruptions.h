// An interruption ends a run in order rather than at once: SIGINT, SIGTERM
// or SIGHUP on POSIX; on Windows Ctrl-C and Ctrl-Break (as SIGINT) and a
// console closed, a user logged off or the system shut down (as SIGTERM).
// The handler only notes it and wakes whoever waits, and the platform throws
// Interrupted at its next call that may wait or fail, so that the run
// unwinds (temporary files removed, the terminal restored, a child ended)
// and is logged before it exits with 128 + the signal's number. Each
// platform defines these in its own interrupts file.
#pragma once

namespace xferview {

// Installs the handlers, once. An interruption that was ignored when
// xferview started (nohup, a background job; on Windows Ctrl-C disabled for
// a new process group) stays ignored. On POSIX, SIGPIPE and SIGXFSZ are
// ignored from then on: a write to a reader that has gone, or past the
// file-size limit, fails (EPIPE, EFBIG) and is the error of its output.
void CatchInterruptions();

// Throws Interrupted for a noted interruption that was not thrown yet.
void ThrowIfInterrupted();
bool InterruptionPending();
// The noted signal not thrown yet, or 0; it then counts as told.
int TakeUnthrownInterruption();

// Milliseconds of a steady clock, for time limits.
long long SteadyMilliseconds();

}  // namespace xferview
