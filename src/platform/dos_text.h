// DOS text files, as DOS text mode reads and writes them.
//
// Reading: CR LF is one line end, a lone LF ends a line too, a lone CR is an
// ordinary character, a Ctrl-Z byte ends the file. A line is read up to and
// including its line end with at most 127 characters before it; a longer
// line is read in pieces of 127, each handed out as a line of its own, the
// last piece with the line end. NUL bytes are kept.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/platform.h"

namespace xferview {

inline constexpr char kCtrlZ = 26;
inline constexpr char kCarriageReturn = 13;

// One line as read, its line end ('\n') included when it had one.
struct TextLine {
  static constexpr std::size_t kMaxText = 127;  // characters before the line end
  char chars[kMaxText + 2];                      // the text, '\n' and a NUL
  std::size_t length = 0;

  std::string_view View() const { return {chars, length}; }
  bool EndsWithNewline() const { return length > 0 && chars[length - 1] == '\n'; }
  // The line without its line end.
  std::string_view Text() const { return {chars, EndsWithNewline() ? length - 1 : length}; }
};

class DosTextReader {
 public:
  explicit DosTextReader(std::unique_ptr<ByteSource> source);

  // Reads the next line; false at the end of the file, and after a read
  // error, which failed() then tells apart from the end.
  bool ReadLine(TextLine& line);
  bool failed() const { return failed_; }

 private:
  // The next byte in text mode, or -1 at the end of the file. CR LF comes
  // back as '\n'.
  int NextChar();
  int NextByte();
  // Takes the bytes that need no translation straight from the buffer, up
  // to a CR, LF or Ctrl-Z or a full piece: the fast path of long logs.
  void CopyPlainBytes(TextLine& line);

  std::unique_ptr<ByteSource> source_;
  char buffer_[64 * 1024];
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  bool failed_ = false;
  int pending_ = -1;  // a byte read ahead after a CR
  int unread_ = -1;   // a character read ahead after a full piece
};

}  // namespace xferview
