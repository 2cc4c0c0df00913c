// Passing over the two-line records of a log by the count of their lines,
// 64 bytes at a time, without handing out each line.
#pragma once

#include <cstddef>
#include <string_view>

namespace xferview {

// Where a reader of two-line records stands between two lines: a first
// line that does not hold the text sought drops the line after it; one
// empty line where a first line is due is passed over, and a second one is
// taken as a first line.
struct RecordPlace {
  bool second_line_due = false;    // the next line is the second of a record
  bool empty_line_passed = false;  // one empty line stood where a first line is due

  // Takes one more line that is not a first line holding the text.
  void PassOver(bool empty) {
    if (second_line_due) {
      second_line_due = false;
    } else if (empty && !empty_line_passed) {
      empty_line_passed = true;
    } else {
      second_line_due = true;
      empty_line_passed = false;
    }
  }
};

// Passes over the lines from `begin` (a line's start) that are no first
// line holding `text`, no line longer than a piece, not cut off by `end`
// and before any Ctrl-Z, updating `place` and adding their number to
// `lines`; gives where it stopped, a line's start, perhaps `begin` itself.
// `text` holds no CR or LF, and up to text.size() - 1 bytes past a window
// are read, all before `end`.
const char* PassOverRecordLines(const char* begin, const char* end, std::string_view text, RecordPlace& place,
                                std::size_t& lines);

}  // namespace xferview
