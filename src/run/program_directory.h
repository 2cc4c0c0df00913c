// Where a run keeps XFERVIEW.ERR, MSG.TXT, UTIHIGH.NUM and its lock file.
#pragma once

#include <memory>

#include "base/error_code.h"
#include "run/run_context.h"

namespace xferview {

// Names the program directory of any copy, an installed one above all.
inline constexpr const char* kProgramDirectoryVariable = "XFERVIEW_DIR";

// Notes the program directory of the run:
// - the folder that XFERVIEW_DIR names, when it is set and not empty, with
//   a "/" added unless it ends with a separator;
// - else the current directory (empty) when the folder of argument 0 is
//   `installed_folder`, the folder that the build installs xferview into,
//   so that an installed program never writes into the system's program
//   folder; an empty `installed_folder` names none;
// - else the folder of argument 0 (NoteProgramDirectory).
// Either text is cut to the field as argument 0 is: to the last separator of
// its first 127 characters.
void ChooseProgramDirectory(RunContext& run, const char* argument0, const char* installed_folder);

// Runs that share a program directory (the jobs of two networks, say) take
// turns from before the report to the end of the run, so that neither
// posts the other's MSG.TXT nor deletes it under the other. The lock file
// lies beside MSG.TXT; one that cannot be made is the error of the step
// that needed the turn first (11: MSG.TXT could not be made either). The
// history file, which runs of other program directories may share, has a
// lock of its own besides.
std::unique_ptr<FileLock> TakeTurnInProgramDirectory(RunContext& run, ErrorCode error);

}  // namespace xferview
