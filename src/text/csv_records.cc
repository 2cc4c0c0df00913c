/*
 * Splits a byte source into one-line CSV records and writes single fields back in the same form.
 * ReadRecord is a small state machine that takes its bytes from NextByte and looks one byte ahead
 * with PeekByte, which refills the shared buffer when it runs empty.
 */
#include "text/csv_records.h"

namespace xferview {

namespace {

constexpr char kQuote = '"';
constexpr char kComma = ',';
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

}  // namespace

// Bytes come back as 0 to 255, so 0xFF is not taken for the -1 of the end. Once a read gives
// nothing or fails, at_end_ keeps the source from being read again.
int CsvReader::PeekByte() {
  if (start_ == end_ && !at_end_) {
    start_ = 0;
    end_ = 0;
    for (;;) {
      const std::ptrdiff_t got = source_->Read(buffer_.data(), buffer_.size());
      if (got > 0) {
        end_ = static_cast<std::size_t>(got);
        break;
      }
      at_end_ = true;
      if (got == kReadFailed) failed_ = true;
      break;
    }
  }
  return start_ == end_ ? -1 : static_cast<unsigned char>(buffer_[start_]);
}

int CsvReader::NextByte() {
  const int byte = PeekByte();
  if (byte >= 0) ++start_;
  return byte;
}

bool CsvReader::ReadRecord(CsvRecord& record) {
  if (too_long_line_ != 0) return false;
  for (;;) {
    record.text.clear();
    record.fields.assign(1, std::string());
    record.line = line_;
    record.well_formed = true;
    bool in_quotes = false;
    bool field_quoted = false;  // the field began with a quote
    for (;;) {
      const int byte = NextByte();
      if (byte < 0) {
        if (failed_) return false;
        break;
      }
      const char c = static_cast<char>(byte);
      // Tested before the quote state, so a line end closes the record even inside quotes. A CR
      // without an LF after it is an ordinary character.
      if (c == kLineFeed || (c == kCarriageReturn && PeekByte() == kLineFeed)) {
        if (c == kCarriageReturn) NextByte();
        ++line_;
        break;
      }
      if (record.text.size() >= longest_line_) {
        too_long_line_ = record.line;
        return false;
      }
      record.text.push_back(c);
      // Fetched anew for each byte, because adding a field may move the strings of the vector.
      std::string& field = record.fields.back();
      if (in_quotes) {
        if (c != kQuote) {
          field.push_back(c);
        } else if (PeekByte() == kQuote) {
          record.text.push_back(static_cast<char>(NextByte()));
          field.push_back(kQuote);
        } else {
          in_quotes = false;
        }
        continue;
      }
      if (c == kComma) {
        record.fields.emplace_back();
        field_quoted = false;
        continue;
      }
      // field_quoted stops a second opening: in ""x" the field is still empty after the closing
      // quote.
      if (c == kQuote && field.empty() && !field_quoted) {
        in_quotes = true;
        field_quoted = true;
        continue;
      }
      // A quote inside an unquoted field, or anything after a closing quote.
      if (c == kQuote || field_quoted) record.well_formed = false;
      field.push_back(c);
    }
    if (in_quotes) record.well_formed = false;  // its line ended first
    if (failed_) return false;
    if (!record.text.empty()) return true;
    if (at_end_ && start_ == end_) return false;
    // An empty line holds no record.
  }
}

// The comma between fields is left to the caller.
void AppendCsvField(std::string& line, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    line.append(field);
    return;
  }
  line.push_back(kQuote);
  for (const char c : field) {
    if (c == kQuote) line.push_back(kQuote);
    line.push_back(c);
  }
  line.push_back(kQuote);
}

}  // namespace xferview
