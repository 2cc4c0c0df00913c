// The log readers, one per LogType. Each returns 0 when the log was read
// (whether or not today's transfer was in it) and 1 when the log could not be
// opened, and fills run.summary.
#pragma once

#include "run/run_context.h"

namespace xferview {

int ReadLogT(RunContext& run);
int ReadLogPC(RunContext& run);
int ReadLogR(RunContext& run);
int ReadLogP(RunContext& run);
int ReadLogG(RunContext& run);
int ReadLogI(RunContext& run);
// Today's tossers: SBBSecho, hpt and CrashMail II.
int ReadLogS(RunContext& run);
int ReadLogH(RunContext& run);
int ReadLogC(RunContext& run);

// Runs the reader of run.settings.log_type; a value that names no reader
// reads the log as type PC, like an unknown letter in the configuration.
int ReadLog(RunContext& run);

// The letters that name the type on configuration line 3: "T", "PC", ...;
// a value that names no reader is read as PC and named so.
const char* LettersOfLogType(LogType type);

}  // namespace xferview
