/*
 * Sends CP437 text to a stdio stream as UTF-8, leaving write errors unchecked until Flush reads
 * the stream's lasting error flag.
 */
#include "platform/stdout_console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "text/cp437.h"

namespace xferview {

void StdoutConsole::Clear() { std::fputs("\x1b[0m\x1b[2J\x1b[H", stream_); }

void StdoutConsole::Write(std::string_view cp437) {
  for (const char c : cp437) {
    const Utf8Char utf8 = Cp437ToUtf8(static_cast<unsigned char>(c));
    std::fwrite(utf8.bytes, 1, utf8.length, stream_);
  }
}

bool StdoutConsole::Flush() {
  if (std::fflush(stream_) == 0 && !std::ferror(stream_)) return !lost_before_move_;
  if (!failure_told_) {
    failure_told_ = true;
    std::fprintf(stderr, "xferview: %s: %s\n", stream_ == stdout ? "standard output" : "standard error",
                 std::strerror(errno));
  }
  return false;
}

void StdoutConsole::MoveToStandardError() {
  // Flush looks only at the current stream, so a loss on the old one must be recorded before the
  // switch.
  if (!Flush()) lost_before_move_ = true;
  stream_ = stderr;
}

}  // namespace xferview
