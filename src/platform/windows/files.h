// Files of the Windows platform: the same promises as on POSIX. A
// replacement is written beside the old file, flushed to disk and moved over
// it with MOVEFILE_WRITE_THROUGH, the old file kept under a second name
// (a hard link) until the folder is synced, so that the move can be taken
// back; a device (NUL, CON, a port) or a pipe is written as a stream. The
// error log is opened for appending only, which cannot cut back a write
// that failed part way. Links::kRefuse refuses a reparse point (a symbolic
// link or a junction) as the last part of the path. Links are followed
// whoever made them: Windows lets only trusted users make them.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/windows/api.h"

namespace xferview {

std::unique_ptr<ByteSource> OpenWindowsFileForReading(const char* path, Links links);
std::unique_ptr<ByteSink> OpenWindowsFileForWriting(const char* path, WriteMode mode, Links links);
// Why the last open that failed failed, as Platform says it; NoteWindows-
// OpenFailure notes it: the system's words for `error`, or `words`.
std::string WindowsOpenFailureReason();
void NoteWindowsOpenFailure(DWORD error, const char* words = nullptr);
// The temporary files of replacements of `path` left more than a day ago.
void RemoveStaleWindowsReplacements(const char* path);
// true when no file is left at `path`: deleted, or never there.
bool DeleteWindowsFile(const char* path);
// true when nothing stands at `path`: the file, or a folder on its way, is not found.
bool IsWindowsPathMissing(const char* path);
// true when both paths name one existing folder, however they are written.
bool IsSameWindowsFolder(const char* first, const char* second);

}  // namespace xferview
