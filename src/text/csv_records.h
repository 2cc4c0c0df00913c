// Records of a CSV file (RFC 4180) of one line each: fields split at
// commas, a field in double quotes may hold commas and doubled quotes. A
// record ends at CR LF or at a lone LF, also where a quote is still open:
// no record that these files hold spans lines, so a quote never closed (a
// hand edit) leaves its own line unreadable and no other.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace xferview {

struct CsvRecord {
  std::string text;                 // the record as it stands, without its line end
  std::vector<std::string> fields;  // its fields, unquoted
  long line = 0;                    // the line of the file it begins on, from 1
  bool well_formed = true;          // false: a quote out of place, or one not closed on its line
};

class CsvReader {
 public:
  // A line of more than `longest_line` bytes (its line end not counted)
  // is no record of the file: the reading stops there.
  CsvReader(std::unique_ptr<ByteSource> source, std::size_t longest_line)
      : source_(std::move(source)), longest_line_(longest_line) {}

  // Reads the next record, empty lines skipped; false at the end of the
  // file, after a read error and at a line longer than the longest, which
  // failed() tells apart from the end and too_long_line() from each other.
  bool ReadRecord(CsvRecord& record);
  bool failed() const { return failed_ || too_long_line_ != 0; }
  // The line, from 1, that was longer than the longest; 0 while none was.
  long too_long_line() const { return too_long_line_; }

 private:
  // The next byte, or -1 at the end (or after a read error).
  int NextByte();
  int PeekByte();

  std::unique_ptr<ByteSource> source_;
  std::vector<char> buffer_ = std::vector<char>(64 * 1024);
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
  bool failed_ = false;
  std::size_t longest_line_;
  long too_long_line_ = 0;
  long line_ = 1;
};

// Adds `field` to `line`, in double quotes when it holds a comma, a quote,
// a CR or an LF (a quote then doubled). A field with a line end makes a
// record that CsvReader reads as two lines: the history's fields never
// hold one.
void AppendCsvField(std::string& line, std::string_view field);

}  // namespace xferview
