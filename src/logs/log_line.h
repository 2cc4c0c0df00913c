// What the log readers ask of a log line. Columns count from 0; keywords are
// found anywhere in the line, with case counting; a NUL byte is a character
// like any other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/transfer_summary.h"
#include "text/dos_text.h"

namespace xferview {

inline bool Holds(const LineView& line, std::string_view keyword) {
  return line.View().find(keyword) != std::string_view::npos;
}

// Column 0 as read: the line end of an empty line, or '\0' for no line.
inline char FirstChar(const LineView& line) { return line.length > 0 ? line.chars[0] : '\0'; }

// Logs PC and P mark remarks with "*" and indent the lines of a run: neither
// begins an event of its own.
inline bool BeginsWithStarOrSpace(const LineView& line) {
  const char first = FirstChar(line);
  return first == '*' || first == ' ';
}

inline bool IsEmptyLine(const LineView& line) { return line.length == 1 && line.chars[0] == '\n'; }

// The number from `column` on; 0 when the line ends before it.
std::int32_t NumberAt(const LineView& line, std::size_t column);

// Adds the number from `column` on to a message count, which stays at the
// 16-bit ends rather than overflow.
void AddNumberAt(std::int16_t& count, const LineView& line, std::size_t column);

// Adds `count` characters of the line from `column` on to `text`. Columns
// past the line's text (its line end excluded) are taken as spaces, so that
// a short line still gives a stamp of the usual width.
void AppendColumns(FixedText<23>& text, const LineView& line, std::size_t column, std::size_t count);

// The transfer stamp "<time> on <date>": five characters from
// `time_column`, then eight from `date_column` of the same line, such as
// "14:05 on 01-03-94". Replaces the stamp that was there.
void MakeStampFromColumns(TransferSummary& summary, const LineView& line, std::size_t time_column,
                          std::size_t date_column);

// The same with today's date pattern for the date, for logs whose date
// columns do not stand at a fixed place: "14:05 on 01/03/94".
void MakeStampWithPattern(TransferSummary& summary, const LineView& line, std::size_t time_column);

// Appends a line to the details text, unless an earlier line did not fit:
// the details text then keeps the lines up to it, with nothing cut.
void AppendDetails(TransferSummary& summary, std::string_view text);

}  // namespace xferview
