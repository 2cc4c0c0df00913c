#include "platform/stdout_console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "text/cp437.h"

namespace xferview {

void StdoutConsole::Clear() { std::fputs("\x1b[0m\x1b[2J\x1b[H", stdout); }

void StdoutConsole::Write(std::string_view cp437) {
  for (const char c : cp437) {
    const Utf8Char utf8 = Cp437ToUtf8(static_cast<unsigned char>(c));
    std::fwrite(utf8.bytes, 1, utf8.length, stdout);
  }
}

bool StdoutConsole::Flush() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  if (!failure_told_) {
    failure_told_ = true;
    std::fprintf(stderr, "xferview: standard output: %s\n", std::strerror(errno));
  }
  return false;
}

}  // namespace xferview
