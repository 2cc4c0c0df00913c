// The bulletin of --utf8: the ANSI rendering with each CP437 byte written
// as its character in UTF-8, for terminals and boards that expect UTF-8.
// Bytes below 0x80 (ESC and its sequences, CR LF) pass as they are, so its
// colours, cursor moves and ending are those of the ANSI news file.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace xferview {

// A sink that takes CP437 bytes and hands their UTF-8 form to `file`; its
// flush, finish, commit and failure are those of `file`.
std::unique_ptr<ByteSink> MakeUtf8Sink(std::unique_ptr<ByteSink> file);

}  // namespace xferview
