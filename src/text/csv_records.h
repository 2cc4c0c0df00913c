// Records of a CSV file (RFC 4180): fields split at commas, a field in
// double quotes may hold commas, line ends and doubled quotes. A record ends
// at CR LF or at a lone LF outside quotes.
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
  bool well_formed = true;          // false: a quote out of place, or one never closed
};

class CsvReader {
 public:
  explicit CsvReader(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}

  // Reads the next record, empty lines skipped; false at the end of the
  // file and after a read error, which failed() tells apart.
  bool ReadRecord(CsvRecord& record);
  bool failed() const { return failed_; }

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
  long line_ = 1;
};

// Adds `field` to `line`, in double quotes when it holds a comma, a quote,
// a CR or an LF (a quote then doubled).
void AppendCsvField(std::string& line, std::string_view field);

}  // namespace xferview
