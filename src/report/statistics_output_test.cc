/*
 * Builds small histories as CSV text in a fake platform's file, has GatherStatistics read them up
 * to Monday, January 3, 1994, and compares the printed tables and the JSON with exact pieces of
 * text. The tables go through a TextStream that only collects bytes, while the JSON comes back as
 * a string. Because widths, blanks and key order are spelled out, a change of layout shows up
 * here. The same name is expected in two encodings, CP437 in the tables and UTF-8 in the JSON.
 */
#include "report/statistics_output.h"

#include <gtest/gtest.h>

#include "platform/fake_platform.h"

namespace xferview {
namespace {

// The statistics to Monday, January 3, 1994 of a history with `rows`.
HistoryStatistics Gathered(const std::string& rows, int days) {
  // The header line is put in front here, so `rows` holds data rows only, each with its own CR LF
  // at the end.
  FakePlatform platform;
  platform.files["h.csv"] = "day,network,log_type,imported,exported,last_transfer,runs\r\n" + rows;
  HistoryStatistics statistics;
  // EXPECT and not ASSERT, since ASSERT returns without a value and this function must return one.
  // After a failure the caller goes on with whatever `statistics` holds.
  EXPECT_EQ(GatherStatistics(platform, "h.csv", MakeDay(1994, 1, 3), days, statistics).code, ErrorCode::kNone);
  return statistics;
}

// January 2 has no row, which gives the blank day in the middle. The doubled quotes are CSV's way
// to write one quote inside a quoted field, and the empty field of January 1 is a day without a
// last transfer.
HistoryStatistics OneNetwork() {
  return Gathered(
      "1994-01-01,\"R\xC3\xA9seau \"\"Est\"\"\",PC,12,4,,1\r\n"
      "1994-01-03,\"R\xC3\xA9seau \"\"Est\"\"\",PC,31,12,06:18,2\r\n",
      3);
}

class Capture final : public TextStream {
 public:
  // Bytes are kept as they come, so expected table text must be written in CP437.
  void Write(std::string_view cp437) override { text.append(cp437); }
  std::string text;
};

TEST(PrintStatisticsTables, DaysBlankDaysAndTotalsInColumns) {
  Capture out;
  PrintStatisticsTables(out, OneNetwork());
  const std::string& t = out.text;
  // The name in CP437 (0x82 is é), as the console shows it.
  EXPECT_EQ(t.rfind("\nR\x82seau \"Est\": the last 3 days to Mon 1994-01-03\n\n", 0), 0u) << t;
  // January 1 has a row without a time, so only its Last column is "-"; January 2 has no row at
  // all, so each figure is "-". The totals are 12 + 31 = 43 and 4 + 12 = 16.
  EXPECT_NE(t.find("  Day             Imported  Exported  Last    Runs\n"
                   "  Sat 1994-01-01        12         4  -         1\n"
                   "  Sun 1994-01-02         -         -  -         -\n"
                   "  Mon 1994-01-03        31        12  06:18     2\n"
                   "  Total                 43        16\n"),
            std::string::npos)
      << t;
  // Weeks begin on Monday, so Saturday, January 1 falls into the week from December 27, 1993. The
  // last column counts days that have a row, not runs: January 3 had 2 runs and counts 1.
  EXPECT_NE(t.find("  Mon 1993-12-27        12         4     1\n"
                   "  Mon 1994-01-03        31        12     1\n"
                   "  Total                 43        16     2\n"),
            std::string::npos)
      << t;
  // December 1993 lies before the history's first day.
  EXPECT_NE(t.find("  Month           Imported  Exported  Days\n"
                   "  January 1994          43        16     2\n"
                   "  Total                 43        16     2\n"),
            std::string::npos)
      << t;
}

TEST(PrintStatisticsTables, AnEmptyHistorySaysSo) {
  FakePlatform platform;
  platform.files["h.csv"] = "day,network,log_type,imported,exported,last_transfer,runs\r\n";
  HistoryStatistics statistics;
  // A file with only its header is no error; the empty result is told by the printer in one line.
  ASSERT_EQ(GatherStatistics(platform, "h.csv", MakeDay(1994, 1, 3), 30, statistics).code, ErrorCode::kNone);
  Capture out;
  PrintStatisticsTables(out, statistics);
  EXPECT_EQ(out.text, "===> The history holds no day up to 1994-01-03 yet.\n");
}

TEST(StatisticsJson, TheNameInUtf8WithItsQuotesEscaped) {
  const std::string json = StatisticsJson(OneNetwork(), "h.csv");
  EXPECT_EQ(
      json.rfind(
          "{\"history\":\"h.csv\",\"today\":\"1994-01-03\",\"day_count\":3,\"networks\":[{\"network\":\"R\xC3\xA9seau "
          "\\\"Est\\\"\",\"first_day\":\"1994-01-01\",\"days\":[",
          0),
      0u)
      << json;
  // A day without a row has null figures, but its runs are the number 0, where the table shows
  // "-".
  EXPECT_NE(json.find("{\"day\":\"1994-01-02\",\"imported\":null,\"exported\":null,\"last_transfer\":null,\"runs\":0}"),
            std::string::npos);
  EXPECT_NE(
      json.find("{\"day\":\"1994-01-03\",\"imported\":31,\"exported\":12,\"last_transfer\":\"06:18\",\"runs\":2}"),
      std::string::npos);
  // The total spans three calendar days, yet "days" is 2, the days with a row.
  EXPECT_NE(json.find("\"days_total\":{\"first\":\"1994-01-01\",\"last\":\"1994-01-03\",\"imported\":43,"
                      "\"exported\":16,\"days\":2}"),
            std::string::npos);
  // The expected tail is 25 characters long, its line end included, so the count must change
  // together with the text.
  EXPECT_EQ(json.substr(json.size() - 25), "],\"unreadable_lines\":[]}\n");
  // No control byte but the line end at the close.
  for (const char c : json.substr(0, json.size() - 1)) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << json;
}

}  // namespace
}  // namespace xferview

namespace xferview {
namespace {

// Two days of history asked for five: the heading says where it begins,
// and a week or month without a row shows "-" as a day without one does.
TEST(PrintStatisticsTables, AYoungHistoryFromItsFirstDayWithBlankWeeks) {
  // Thirty days are asked for, but the first row is December 24, so the table starts there and
  // covers 11 days.
  const HistoryStatistics statistics = Gathered(
      "1993-12-24,Net,PC,12,4,,1\r\n"
      "1994-01-03,Net,PC,31,12,06:18,2\r\n",
      30);
  Capture out;
  PrintStatisticsTables(out, statistics);
  const std::string& t = out.text;
  // rfind with position 0 can match only at the very start, so this also proves that nothing is
  // printed before the heading.
  EXPECT_EQ(t.rfind("\nNet: its history from Fri 1993-12-24 to Mon 1994-01-03\n\n"
                    "  Day             Imported  Exported  Last    Runs\n"
                    "  Fri 1993-12-24        12         4  -         1\n"
                    "  Sat 1993-12-25         -         -  -         -\n",
                    0),
            0u)
      << t;
  // The first week starts on Monday, December 20, before the history's first day, as weeks are
  // shown whole. The week from December 27 to January 2 has no row and keeps its line.
  EXPECT_NE(t.find("  Week from       Imported  Exported  Days\n"
                   "  Mon 1993-12-20        12         4     1\n"
                   "  Mon 1993-12-27         -         -     -\n"
                   "  Mon 1994-01-03        31        12     1\n"
                   "  Total                 43        16     2\n"
                   "\n"
                   "  Month           Imported  Exported  Days\n"
                   "  December 1993         12         4     1\n"
                   "  January 1994          31        12     1\n"),
            std::string::npos)
      << t;
  const std::string json = StatisticsJson(statistics, "h.csv");
  // The blank week runs from Monday to Sunday across the turn of the year, with null sums and a
  // day count of 0.
  EXPECT_NE(json.find("{\"first\":\"1993-12-27\",\"last\":\"1994-01-02\",\"imported\":null,\"exported\":null,"
                      "\"days\":0}"),
            std::string::npos)
      << json;
}

}  // namespace
}  // namespace xferview
