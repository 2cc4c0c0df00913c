// What the log readers ask of a log line. Columns count from 0; keywords are
// found anywhere in the line, with case counting; a NUL byte is a character
// like any other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "logs/transfer_summary.h"
#include "platform/dos_text.h"

namespace xferview {

inline bool Holds(const TextLine& line, std::string_view keyword) {
  return line.View().find(keyword) != std::string_view::npos;
}

// Column 0 as read: the line end of an empty line, or '\0' for no line.
inline char FirstChar(const TextLine& line) { return line.length > 0 ? line.chars[0] : '\0'; }

inline bool IsEmptyLine(const TextLine& line) { return line.length == 1 && line.chars[0] == '\n'; }

// The number from `column` on; 0 when the line ends before it.
std::int32_t NumberAt(const TextLine& line, std::size_t column);

// Adds `count` characters of the line from `column` on to `text`. Columns
// past the line's text (its line end excluded) are taken as spaces, so that
// a short line still gives a stamp of the usual width.
void AppendColumns(FixedText<23>& text, const TextLine& line, std::size_t column, std::size_t count);

// Appends a line to the details text, unless an earlier line did not fit:
// the details text then keeps the lines up to it, with nothing cut.
void AppendDetails(TransferSummary& summary, std::string_view text);

}  // namespace xferview
