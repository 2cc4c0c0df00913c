// The report message: a private message to the sysop about the mail
// exchange, posted into a forum of the board through the board's UTI
// programs. UTIHIGH.EXE tells the forum's highest message number, and
// UTIIMPRT.EXE imports a message given as a text file.
#pragma once

#include "base/failure.h"
#include "base/run_settings.h"
#include "base/transfer_summary.h"
#include "platform/platform.h"
#include "text/text_stream.h"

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
// deletes both files. Does nothing when import is not wanted. The body
// takes the counts and the date pattern of `summary`, the network and the
// log's name of `settings`; the progress lines go to `console`.
//
// `subject` is cut to 25 characters; a type I run always uses
// "IMPORT REPORT". `details` is printed unchanged as the body's last line.
// Gives Failure{} once the message has been imported. Every failure (errors
// 10 to 14) is returned, with nothing of it printed, and leaves MSG.TXT
// behind for the sysop to look at; a failure of a UTI program (12 to 14)
// carries the status that the program ended with, and its name as the
// reason. MSG.TXT that cannot be
// written or closed whole is error 11, and UTIIMPRT.EXE is then not run; an
// UTIHIGH.NUM of an earlier run is deleted before UTIHIGH.EXE runs (error
// 10 when it cannot be). Both files are never opened through a symbolic
// link. `silent_since` ("YYYY-MM-DD HH:MM"), when not empty, is the last
// transfer of a network silent for longer than --quiet-after, named in the
// body's first line.
Failure PostReportMessage(Platform& platform, TextStream& console, const RunSettings& settings,
                          const TransferSummary& summary, const char* subject, const char* details,
                          const char* silent_since = "");

}  // namespace xferview
