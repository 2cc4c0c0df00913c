/*
 * Checks reading, writing and ordering of history rows. The texts pass through a real CsvReader
 * over a fake file, so quoting and line ends are handled as for a history file, and then through
 * ReadHistoryRow.
 */
#include "report/history_row.h"

#include <gtest/gtest.h>

#include "platform/fake_platform.h"

namespace xferview {
namespace {

// Expects `text` to be a single line, as only the first record is read; the line end is added
// here.
CsvRecord RecordOf(const std::string& text) {
  FakePlatform platform;
  platform.files["h.csv"] = text + "\r\n";
  CsvReader reader(platform.OpenForReading("h.csv"), kLongestHistoryLine);
  CsvRecord record;
  EXPECT_TRUE(reader.ReadRecord(record));
  return record;
}

TEST(HistoryRow, ARowReadsAndWritesBackAsItWas) {
  // The rows sit at the limits: the first and last day allowed, an empty network and time, a name
  // with a comma and quotes, a negative count and the last minute of a day.
  const char* rows[] = {
      "1994-01-03,MetroNet,PC,31,12,06:18,2",
      "1980-01-01,,I,0,0,,1",
      "2099-12-31,\"Net, \"\"East\"\"\",T,-5,32767,23:59,999",
  };
  for (const char* text : rows) {
    const std::optional<HistoryRow> row = ReadHistoryRow(RecordOf(text));
    // ASSERT rather than EXPECT, because the next line dereferences the row.
    ASSERT_TRUE(row.has_value()) << text;
    EXPECT_EQ(WriteHistoryRow(*row), text);
  }
  const std::optional<HistoryRow> row = ReadHistoryRow(RecordOf("1994-01-03,MetroNet,PC,31,12,06:18,2"));
  EXPECT_EQ(row->day, MakeDay(1994, 1, 3));
  // January 3, 1994 was a Monday, which is weekday 1.
  EXPECT_EQ(row->day.weekday, 1);
  EXPECT_EQ(row->imported, 31);
  EXPECT_EQ(row->exported, 12);
  EXPECT_EQ(row->runs, 2);
}

TEST(HistoryRow, WhatCannotBeReadAsARow) {
  // Apart from the header, each text is the good row of the test above with one thing changed, so
  // a refusal points to that one check.
  const std::pair<const char*, const char*> cases[] = {
      {"six fields", "1994-01-03,MetroNet,PC,31,12,06:18"},
      {"eight fields", "1994-01-03,MetroNet,PC,31,12,06:18,2,x"},
      {"no such day", "1994-02-30,MetroNet,PC,31,12,06:18,2"},
      {"a day before 1980", "1979-12-31,MetroNet,PC,31,12,06:18,2"},
      {"a day in another form", "01-03-94,MetroNet,PC,31,12,06:18,2"},
      {"no log type", "1994-01-03,MetroNet,,31,12,06:18,2"},
      {"a count that is no number", "1994-01-03,MetroNet,PC,3x,12,06:18,2"},
      {"an empty count", "1994-01-03,MetroNet,PC,,12,06:18,2"},
      {"a count of ten digits", "1994-01-03,MetroNet,PC,1234567890,12,06:18,2"},
      {"a time past 23:59", "1994-01-03,MetroNet,PC,31,12,24:00,2"},
      {"a time without its colon", "1994-01-03,MetroNet,PC,31,12,0618,2"},
      {"no run", "1994-01-03,MetroNet,PC,31,12,06:18,0"},
      {"a quote out of place", "1994-01-03,Metro\"Net,PC,31,12,06:18,2"},
      {"the header", "day,network,log_type,imported,exported,last_transfer,runs"},
  };
  for (const auto& [comment, text] : cases) {
    EXPECT_FALSE(ReadHistoryRow(RecordOf(text)).has_value()) << comment;
  }
}

TEST(HistoryRow, OrderOfDayThenNetwork) {
  HistoryRow a;
  a.day = MakeDay(1994, 1, 3);
  a.network = "Zeta";
  HistoryRow b = a;
  b.day = MakeDay(1994, 1, 4);
  // b has the later day but the earlier name, so the order comes out right only if the day is
  // compared first. c shares its day with a, which leaves the decision to the name.
  b.network = "Alpha";
  HistoryRow c = a;
  c.network = "Alpha";
  EXPECT_TRUE(a.KeyBefore(b));
  EXPECT_FALSE(b.KeyBefore(a));
  EXPECT_TRUE(c.KeyBefore(a));
  // A row is not before itself; equal keys must give false for the order to be strict.
  EXPECT_FALSE(a.KeyBefore(a));
  EXPECT_TRUE(a.SameKey(a));
  EXPECT_FALSE(a.SameKey(c));
}

}  // namespace
}  // namespace xferview
