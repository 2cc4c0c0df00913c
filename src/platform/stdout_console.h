// Standard output as the console of a real platform: CP437 goes out as
// UTF-8 through the C library, and a failure to write is told once.
#pragma once

#include <cstdio>
#include <string_view>

namespace xferview {

class StdoutConsole {
 public:
  // Resets the colours, clears the screen and homes the cursor; only for a
  // real console, never a log behind a redirection.
  void Clear();
  void Write(std::string_view cp437);
  // Hands everything written on; false (told on standard error) when any
  // of it could not be written.
  bool Flush();
  // Standard error from now on, after what was written to standard output
  // has been handed on.
  void MoveToStandardError();
  bool on_standard_error() const { return stream_ == stderr; }

 private:
  std::FILE* stream_ = stdout;
  bool failure_told_ = false;
  bool lost_before_move_ = false;  // stays a failure once the console moved
};

}  // namespace xferview
