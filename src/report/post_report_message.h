// The report message: a private message to the sysop about the mail
// exchange, posted into a forum of the board through the board's UTI
// programs. UTIHIGH.EXE tells the forum's highest message number, and
// UTIIMPRT.EXE imports a message given as a text file.
#pragma once

#include "run/run_context.h"

namespace xferview {

// The files exchanged with the UTI programs, in the program directory.
inline constexpr const char* kMessageFileName = "MSG.TXT";
inline constexpr const char* kHighNumberFileName = "UTIHIGH.NUM";
// The UTI programs, found by these plain names in the current directory and
// then along the PATH.
inline constexpr const char* kUtiHighProgram = "UTIHIGH.EXE";
inline constexpr const char* kUtiImportProgram = "UTIIMPRT.EXE";

// Writes MSG.TXT, has UTIHIGH.EXE write UTIHIGH.NUM, completes MSG.TXT with
// the next message number and the body, has UTIIMPRT.EXE import it and
// deletes both files. Does nothing when import is not wanted.
//
// `subject` is cut to 25 characters; a type I run always uses
// "IMPORT REPORT". `details` is printed unchanged as the body's last line.
// Returns once the message has been imported; every failure (errors 10 to
// 14) ends the run through FailRun and leaves MSG.TXT behind for the
// sysop to look at. MSG.TXT that cannot be written or closed whole is
// error 11, and UTIIMPRT.EXE is then not run; an UTIHIGH.NUM of an earlier
// run is deleted before UTIHIGH.EXE runs (error 10 when it cannot be). Both
// files are never opened through a symbolic link. run.last_child_status
// holds the status of the last UTI program run.
void PostReportMessage(RunContext& run, const char* subject, const char* details);

}  // namespace xferview
