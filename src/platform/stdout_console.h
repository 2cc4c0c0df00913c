// Standard output as the console of a real platform: CP437 goes out as
// UTF-8 through the C library, and a failure to write is told once.
#pragma once

#include <string_view>

namespace xferview {

// Writes `line` and a line end to standard error at once.
void WriteStandardError(std::string_view line);

class StdoutConsole {
 public:
  // Resets the colours, clears the screen and homes the cursor; only for a
  // real console, never a log behind a redirection.
  void Clear();
  void Write(std::string_view cp437);
  // Hands everything written on; false (told on standard error) when any
  // of it could not be written.
  bool Flush();

 private:
  bool failure_told_ = false;
};

}  // namespace xferview
