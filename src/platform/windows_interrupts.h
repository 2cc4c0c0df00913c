// Ctrl-C, Ctrl-Break and the closing of the console end a run in order
// rather than at once, as the signals do on POSIX: the console's handler
// only notes the event (as SIGINT, or SIGTERM for a console closed, a user
// logged off or the system shut down) and wakes whoever waits, and the
// platform throws Interrupted at its next call that may wait or fail.
#pragma once

#include "platform/windows_api.h"

namespace xferview {

// Installs the console's handler, once. Ctrl-C that was disabled for
// xferview when it started (a new process group) stays disabled.
void CatchInterruptions();

// Throws Interrupted for a noted event that was not thrown yet.
void ThrowIfInterrupted();
bool InterruptionPending();
// The noted signal not thrown yet, or 0; it then counts as told.
int TakeUnthrownInterruption();

enum class Wake { kReady, kSignal, kTimeout, kFailed };

// Waits until `handle` (when not null) is signalled, an interruption is
// noted, or `milliseconds` pass (-1: no limit).
Wake WaitForWake(HANDLE handle, long long milliseconds);

// Milliseconds of a steady clock, for time limits.
long long SteadyMilliseconds();

}  // namespace xferview
