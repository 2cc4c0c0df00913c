// Files of the POSIX platform.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace xferview {

std::unique_ptr<ByteSource> OpenPosixFileForReading(const char* path, Links links = Links::kFollow);
std::unique_ptr<ByteSink> OpenPosixFileForWriting(const char* path, WriteMode mode, Links links = Links::kFollow);

// true when both paths name one existing folder: the same device and inode,
// so that "/usr/bin/", "/bin" (a link to it) and "/usr/lib/../bin" agree.
bool IsSamePosixFolder(const char* first, const char* second);

}  // namespace xferview
