// The log readers, one per LogType, all of one signature. Each prints its
// progress lines on input.console and, when today's transfer is not in the
// log, the not-found report; it returns what it found, whether or not
// today's transfer was in the log, or the failure kLogNotOpened.
#pragma once

#include <string>

#include "base/run_settings.h"
#include "logs/log_reading.h"

namespace xferview {

LogReading ReadLogT(const LogInput& input);
LogReading ReadLogPC(const LogInput& input);
LogReading ReadLogR(const LogInput& input);
LogReading ReadLogP(const LogInput& input);
LogReading ReadLogG(const LogInput& input);
LogReading ReadLogI(const LogInput& input);
// Today's tossers: SBBSecho, hpt and CrashMail II.
LogReading ReadLogS(const LogInput& input);
LogReading ReadLogH(const LogInput& input);
LogReading ReadLogC(const LogInput& input);

// Runs the reader of input.settings.log_type; a value that names no reader
// reads the log as type PC, like an unknown letter in the configuration.
LogReading ReadLog(const LogInput& input);

// The letters that name the type on configuration line 3: "T", "PC", ...;
// a value that names no reader is read as PC and named so.
const char* LettersOfLogType(LogType type);

// The letters of every type, as a warning lists them: "T, PC, R, ...".
std::string KnownLogTypeLetters();

}  // namespace xferview
