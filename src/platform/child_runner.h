// The part of the platform that runs other programs: the board's UTI
// programs, to which the report is handed.
#pragma once

#include "platform/interrupted.h"

namespace xferview {

// Child statuses of RunChild besides the exit code (0 to 255), as DOS gave
// them: the kind of ending times 256 when the child did not end normally.
inline constexpr int kChildNotStarted = -1;             // not found, or could not be started
inline constexpr int kChildEndedByCtrlC = 256;          // ended by SIGINT
inline constexpr int kChildEndedByCriticalError = 512;  // ended by any other signal

class ChildRunner {
 public:
  virtual ~ChildRunner() = default;

  // Runs a program found by its plain name in the current directory, then in
  // each PATH directory in order, with `arguments` (argument 0 first, ended by
  // nullptr) and waits for it. Returns its exit code, kChildEndedByCtrlC,
  // kChildEndedByCriticalError or kChildNotStarted. A child still running
  // after the time limit (XFERVIEW_CHILD_TIMEOUT seconds, 600 when unset,
  // 0 for none) is ended and counts as kChildEndedByCriticalError.
  virtual int RunChild(const char* program, const char* const* arguments) = 0;
};

}  // namespace xferview
