// The part of the platform that the sysop sees: the console, the keys
// pressed at it, and the standard streams behind it.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/byte_streams.h"
#include "platform/interrupted.h"

namespace xferview {

// The size of a terminal in character cells.
struct TerminalSize {
  int columns;
  int rows;
};

// A key read without echo. The end of input counts as Esc.
enum class Key { kEscape, kOther };

class Console {
 public:
  virtual ~Console() = default;

  // Blanks the console to light grey on black and homes the cursor.
  virtual void ClearConsole() = 0;
  // Writes CP437 bytes to standard output; '\n' is a line end.
  virtual void WriteConsole(std::string_view cp437) = 0;
  // Waits for one key, taken without echo.
  virtual Key ReadKey() = 0;
  // The size of the console when it is a terminal that tells its size;
  // std::nullopt when it is not a terminal (a file or a pipe).
  virtual std::optional<TerminalSize> GetTerminalSize() = 0;
  // From now on the console is standard error, so that standard output
  // carries only what OpenStandardOutput's sink writes. Called before the
  // console's first line.
  virtual void MoveConsoleToStandardError() = 0;
  // Standard output as a sink of bytes that pass unchanged (no line ends
  // added on any system); Finish and Commit flush it, SyncFolder does
  // nothing.
  virtual std::unique_ptr<ByteSink> OpenStandardOutput() = 0;

  // Writes a line of the run's own failures to standard error (UTF-8, as
  // it stands), for what the console and the error log cannot tell alone.
  virtual void WriteStandardError(std::string_view text) = 0;
};

}  // namespace xferview
