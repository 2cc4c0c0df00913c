// The waits of the POSIX platform, which an interruption or the end of a
// child cuts short.
#pragma once

#include <signal.h>

#include "platform/interruptions.h"

namespace xferview {

enum class Wake { kInput, kSignal, kTimeout };

// Waits until `fd` (when not -1) can be read (written, for
// `for_writing`), a signal arrives (an interruption, or the end of a child
// while ChildEndWakes lives), or `milliseconds` pass (-1: no limit). A file
// at its end or hung up counts as ready.
Wake WaitForWake(int fd, int milliseconds, bool for_writing = false);

// Adds the signals that the run ignores, so that its writes fail instead
// (SIGPIPE, SIGXFSZ), to `signals`: a child program is started with them
// back at their default, as any program expects them.
void DefaultWriteFailureSignals(sigset_t& signals);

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

}  // namespace xferview
