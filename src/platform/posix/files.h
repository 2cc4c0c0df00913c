// Files of the POSIX platform.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace xferview {

std::unique_ptr<ByteSource> OpenPosixFileForReading(const char* path, Links links = Links::kFollow);
std::unique_ptr<ByteSink> OpenPosixFileForWriting(const char* path, WriteMode mode, Links links = Links::kFollow);

// Why the last open of this file that failed failed, as Platform says it.
std::string PosixOpenFailureReason();
// Notes the reason of an open that failed: the words of `error` (an errno
// value), or `words` when given.
void NotePosixOpenFailure(int error, const char* words = nullptr);

// The temporary files of replacements of `path` killed more than a day ago.
void RemoveStalePosixReplacements(const char* path);

// true when both paths name one existing folder: the same device and inode,
// so that "/usr/bin/", "/bin" (a link to it) and "/usr/lib/../bin" agree.
bool IsSamePosixFolder(const char* first, const char* second);

}  // namespace xferview
