// How a step below the run order fails: it returns a Failure, and never
// ends the run itself. The run order hands a failure to the error
// reporter, which shows it, logs it and ends the run.
#pragma once

#include "base/error_code.h"
#include "base/fixed_text.h"

namespace xferview {

struct [[nodiscard]] Failure {
  ErrorCode code = ErrorCode::kNone;
  // What the message of some codes names besides the settings: the status
  // that a UTI program ended with (13, 14), the name of that program (12
  // to 14), and the row and column of what refused a template (20).
  int child_status = 0;
  FixedText<120> reason;

  bool failed() const { return code != ErrorCode::kNone; }
};

inline Failure FailureOf(ErrorCode code) {
  Failure failure;
  failure.code = code;
  return failure;
}

}  // namespace xferview
