// Files of the POSIX platform.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace xferview {

std::unique_ptr<ByteSource> OpenPosixFileForReading(const char* path, Links links = Links::kFollow);
std::unique_ptr<ByteSink> OpenPosixFileForWriting(const char* path, WriteMode mode, Links links = Links::kFollow);

}  // namespace xferview
