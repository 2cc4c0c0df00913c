// Files of the Windows platform: the same promises as on POSIX. A
// replacement is written beside the old file, flushed to disk and moved over
// it with MOVEFILE_WRITE_THROUGH; the error log is opened for appending
// only; Links::kRefuse refuses a reparse point (a symbolic link or a
// junction) as the last part of the path.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace xferview {

std::unique_ptr<ByteSource> OpenWindowsFileForReading(const char* path, Links links);
std::unique_ptr<ByteSink> OpenWindowsFileForWriting(const char* path, WriteMode mode, Links links);
// true when no file is left at `path`: deleted, or never there.
bool DeleteWindowsFile(const char* path);
// true when nothing stands at `path`: the file, or a folder on its way, is not found.
bool IsWindowsPathMissing(const char* path);
// true when both paths name one existing folder, however they are written.
bool IsSameWindowsFolder(const char* first, const char* second);

}  // namespace xferview
