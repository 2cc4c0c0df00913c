/*
 * Feeds CsvReader from a file of a FakePlatform and checks the records, their line numbers and the
 * way the reading ended. AppendCsvField is checked both against the expected text and by reading
 * its output back. RecordsOf does the reading for all the tests, with a small line limit so that
 * the limit can be reached with short strings.
 */
#include "text/csv_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace xferview {
namespace {

// Counts the raw bytes of a line, quotes included: 0123456789abcdef just fits, and one more
// character is too many.
constexpr std::size_t kLongestLine = 16;

// Reads until ReadRecord gives false and only then asks the reader why it stopped. The optional
// outputs are written on each call when given, so a variable used twice holds the result of the
// later call. `faulty` registers a read fault for the file.
std::vector<CsvRecord> RecordsOf(const std::string& bytes, bool* failed = nullptr, bool faulty = false,
                                 long* too_long_line = nullptr) {
  FakePlatform platform;
  platform.files["h.csv"] = bytes;
  if (faulty) platform.faults.insert("read h.csv");
  CsvReader reader(platform.OpenForReading("h.csv"), kLongestLine);
  std::vector<CsvRecord> records;
  // Each record is copied out, since ReadRecord clears and refills the same object.
  for (CsvRecord record; reader.ReadRecord(record);) records.push_back(record);
  if (failed != nullptr) *failed = reader.failed();
  if (too_long_line != nullptr) *too_long_line = reader.too_long_line();
  return records;
}

struct RecordCase {
  const char* comment;
  std::string bytes;
  std::vector<std::string> fields;  // of the one record
  std::string text;                 // the record as it stands
  bool well_formed;
};

TEST(CsvReader, FieldsOfOneRecord) {
  const RecordCase cases[] = {
      {"plain fields", "a,b,c\r\n", {"a", "b", "c"}, "a,b,c", true},
      {"a lone LF ends a record too", "a,b\n", {"a", "b"}, "a,b", true},
      {"no line end at the end of the file", "a,b", {"a", "b"}, "a,b", true},
      {"empty fields", ",,\r\n", {"", "", ""}, ",,", true},
      {"a comma in quotes", "\"a,b\",c\r\n", {"a,b", "c"}, "\"a,b\",c", true},
      {"a doubled quote", "\"say \"\"hi\"\"\"\r\n", {"say \"hi\""}, "\"say \"\"hi\"\"\"", true},
      {"an empty quoted field", "\"\",x\r\n", {"", "x"}, "\"\",x", true},
      {"a lone CR is a character", "a\rb\r\n", {"a\rb"}, "a\rb", true},
      {"a quote inside a plain field", "a\"b,c\r\n", {"a\"b", "c"}, "a\"b,c", false},
      {"text after the closing quote", "\"a\"b,c\r\n", {"ab", "c"}, "\"a\"b,c", false},
      {"a quote not closed on its line", "a,\"b,c\r\n", {"a", "b,c"}, "a,\"b,c", false},
      {"a line of the longest length", "0123456789abcdef\r\n", {"0123456789abcdef"}, "0123456789abcdef", true},
      {"UTF-8 passes", "Réseau,ß\r\n", {"Réseau", "ß"}, "Réseau,ß", true},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.comment);
    const std::vector<CsvRecord> records = RecordsOf(c.bytes);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].fields, c.fields);
    EXPECT_EQ(records[0].text, c.text);
    EXPECT_EQ(records[0].well_formed, c.well_formed);
  }
}

TEST(CsvReader, EmptyLinesHoldNoRecordAndAQuoteNeverSpansLines) {
  const std::vector<CsvRecord> records = RecordsOf("h\r\n\r\n\"x\r\ny\",1\r\n\nlast\r\n");
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].line, 1);
  EXPECT_EQ(records[1].line, 3);
  EXPECT_EQ(records[1].text, "\"x");
  EXPECT_FALSE(records[1].well_formed);
  EXPECT_EQ(records[2].line, 4);
  EXPECT_EQ(records[2].text, "y\",1");
  EXPECT_FALSE(records[2].well_formed);
  EXPECT_EQ(records[3].line, 6);
  EXPECT_EQ(records[3].text, "last");
  EXPECT_TRUE(records[3].well_formed);
}

// A line longer than the longest ends the reading at once, wherever its
// bytes would have gone: plain, in quotes, in doubled quotes.
TEST(CsvReader, LineLongerThanTheLongestEndsTheReading) {
  // The second case has only 16 characters between its quotes, but 18 bytes with them. The last is
  // built with a count, so its NUL bytes are part of the line, and it is longer than the reader's
  // 64 KiB buffer.
  const std::pair<const char*, std::string> cases[] = {
      {"plain", "0123456789abcdefg"},
      {"in quotes", "\"0123456789abcdef\""},
      {"doubled quotes", std::string("\"") + std::string(20, '"')},
      {"no line end ever", std::string(100000, '\0')},
  };
  for (const auto& [comment, line] : cases) {
    SCOPED_TRACE(comment);
    bool failed = false;
    long too_long = 0;
    // The long line is the third of the file, after a record and an empty line. The good record
    // behind it must not be returned.
    const std::vector<CsvRecord> records = RecordsOf("a,b\r\n\r\n" + line + "\r\nc,d\r\n", &failed, false, &too_long);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "a,b");
    EXPECT_TRUE(failed);
    EXPECT_EQ(too_long, 3);
  }
}

// The second call reads the same kind of file without the fault: an ordinary end must leave both
// signs of failure clear.
TEST(CsvReader, AReadErrorIsNoEnd) {
  bool failed = false;
  RecordsOf("a,b\r\nc,d\r\ne,f\r\n", &failed, true);
  EXPECT_TRUE(failed);
  long too_long = 0;
  RecordsOf("a,b\r\nc,d\r\n", &failed, false, &too_long);
  EXPECT_FALSE(failed);
  EXPECT_EQ(too_long, 0);
}

// The ",x" added before reading back gives the empty field a line that is not empty, since an
// empty line would be skipped. The CR in quotes survives because no LF follows it.
TEST(AppendCsvField, QuotesOnlyWhatMustBeQuoted) {
  const std::pair<const char*, const char*> cases[] = {
      {"MetroNet", "MetroNet"}, {"", ""}, {"a,b", "\"a,b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"cr\r", "\"cr\r\""},
  };
  for (const auto& [field, written] : cases) {
    std::string line;
    AppendCsvField(line, field);
    EXPECT_EQ(line, written);
    // And it reads back as it was.
    const std::vector<CsvRecord> records = RecordsOf(line + ",x\r\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].fields[0], field);
  }
}

}  // namespace
}  // namespace xferview
