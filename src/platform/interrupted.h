// What every part of the platform throws when an interruption reached the
// process (see interruptions.h for how one is caught).
#pragma once

namespace xferview {

// Thrown by the platform when SIGINT, SIGTERM or SIGHUP has reached the
// process: at its next call that may wait or fail (opening, reading,
// writing to a FIFO or a device, syncing, waiting for a child or a key),
// never between the renames of Commit and UndoCommit. Thrown once; TakeInterruption reports a signal not thrown yet.
struct Interrupted {
  int signal;
};

}  // namespace xferview
