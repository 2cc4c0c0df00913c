#include "text/csv_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace xferview {
namespace {

std::vector<CsvRecord> RecordsOf(const std::string& bytes, bool* failed = nullptr, bool faulty = false) {
  FakePlatform platform;
  platform.files["h.csv"] = bytes;
  if (faulty) platform.faults.insert("read h.csv");
  CsvReader reader(platform.OpenForReading("h.csv"));
  std::vector<CsvRecord> records;
  for (CsvRecord record; reader.ReadRecord(record);) records.push_back(record);
  if (failed != nullptr) *failed = reader.failed();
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
      {"a line end in quotes", "\"two\r\nlines\",x\r\n", {"two\r\nlines", "x"}, "\"two\r\nlines\",x", true},
      {"an empty quoted field", "\"\",x\r\n", {"", "x"}, "\"\",x", true},
      {"a lone CR is a character", "a\rb\r\n", {"a\rb"}, "a\rb", true},
      {"a quote inside a plain field", "a\"b,c\r\n", {"a\"b", "c"}, "a\"b,c", false},
      {"text after the closing quote", "\"a\"b,c\r\n", {"ab", "c"}, "\"a\"b,c", false},
      {"a quote never closed takes the rest", "\"a,b\r\nc\r\n", {"a,b\r\nc\r\n"}, "\"a,b\r\nc\r\n", false},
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

TEST(CsvReader, EmptyLinesHoldNoRecordAndLinesAreCountedAcrossQuotedLineEnds) {
  const std::vector<CsvRecord> records = RecordsOf("h\r\n\r\n\"x\r\ny\",1\r\n\nlast\r\n");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].line, 1);
  EXPECT_EQ(records[1].line, 3);
  EXPECT_EQ(records[2].line, 6);
  EXPECT_EQ(records[2].text, "last");
}

TEST(CsvReader, AReadErrorIsNoEnd) {
  bool failed = false;
  RecordsOf("a,b\r\nc,d\r\ne,f\r\n", &failed, true);
  EXPECT_TRUE(failed);
  RecordsOf("a,b\r\nc,d\r\n", &failed);
  EXPECT_FALSE(failed);
}

TEST(AppendCsvField, QuotesOnlyWhatMustBeQuoted) {
  const std::pair<const char*, const char*> cases[] = {
      {"MetroNet", "MetroNet"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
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
