/*
 * Feeds logs held in strings to the type R reader and compares what it returns with the expected
 * stamp, counts and details text, taking 01/03/94 as today. CountLine builds a log line whose
 * count stands where the reader looks for it, and Kept turns that same line into the form the
 * details text holds, so input and expectation stay in step. The tests go from a plain day through
 * the edge cases to a log with nothing of today and one too long for the details text.
 */
#include <gtest/gtest.h>

#include <string>

#include "logs/log_reader_test_support.h"
#include "logs/log_readers.h"
#include "worked_logs.h"

namespace xferview {
namespace {

// `text` padded with blanks to column 35, then `count` from column 36 on.
std::string CountLine(const std::string& text, const std::string& count) {
  // Columns count from 0, so 36 characters stand before the count. `text` must not be longer than
  // 36: the subtraction is unsigned and would wrap round to a huge padding.
  return text + std::string(36 - text.size(), ' ') + count + "\r\n";
}

// The same line as the details text keeps it.
std::string Kept(const std::string& log_line) { return log_line.substr(0, log_line.size() - 2) + "\n"; }

TEST(ReadLogR, WorkedExample) {
  ReaderRun reader(ReadLogR, xferview_data::kWorkedLogR);
  // The stamp comes from the first line of today, not the last.
  ExpectTransfer(reader.summary(), ExpectedTransfer::Found("14:05 on 01/03/94")
                                       .Exported(25)
                                       .Imported(40)
                                       .Details("01/03/94 14:05:22 Export to hub     25\n"
                                                "01/03/94 14:06:40 Import from hub   40\n"
                                                "01/03/94 14:07:02 Session closed\n"));
  ExpectReadWithoutReport(reader, "===> Collecting information from MAIL.LOG\n", "01/03/94");
}

TEST(ReadLogR, EdgeCases) {
  // Holds no keyword, so a case can open today with it and leave both counts at 0.
  const std::string first = "01/03/94 14:05:22 Session opened\r\n";
  const ExpectedTransfer found = ExpectedTransfer::Found("14:05 on 01/03/94");
  // An expectation of {} means no transfer at all. In the short stamp case columns 9 to 13 give
  // "14" and three blanks, and the blank before "on" makes the fourth. In the sum case 30000 +
  // 5000 would be 35000, which is held at 32767.
  const TransferCase cases[] = {
      {"later lines of today do not change the stamp", first + "01/03/94 18:30:00 Session opened\r\n",
       found.Details("01/03/94 14:05:22 Session opened\n01/03/94 18:30:00 Session opened\n")},
      {"every line after the first of today is taken: other dates, empty lines, no date",
       first + "01/02/94 09:00:00 old\r\n\r\n* remark\r\n",
       found.Details("01/03/94 14:05:22 Session opened\n01/02/94 09:00:00 old\n\n* remark\n")},
      {"lines before the first of today are never taken, even when they name Export",
       CountLine("01/02/94 09:00:00 Export", "5") + first, found.Details("01/03/94 14:05:22 Session opened\n")},
      {"after the first line of today, a line naming both keywords counts as an export only",
       first + CountLine("01/03/94 14:06:00 Export Import", "7"),
       found.Exported(7).Details(Kept(first) + Kept(CountLine("01/03/94 14:06:00 Export Import", "7")))},
      {"the first line of today counts for both keywords", CountLine("01/03/94 14:05:22 Export Import", "7"),
       found.Exported(7).Imported(7).Details(Kept(CountLine("01/03/94 14:05:22 Export Import", "7")))},
      {"a keyword in capitals only is appended but not counted", first + CountLine("01/03/94 14:06:00 EXPORT", "9"),
       found.Details(Kept(first) + Kept(CountLine("01/03/94 14:06:00 EXPORT", "9")))},
      {"a counted line that ends before column 36 adds 0, not what an earlier line held there",
       CountLine("01/03/94 14:05:22 Import from hub", "40") + "01/03/94 14:06 Import\r\n",
       found.Imported(40).Details(Kept(CountLine("01/03/94 14:05:22 Import from hub", "40")) +
                                  "01/03/94 14:06 Import\n")},
      {"a sum beyond 32,767 stays there rather than turn negative",
       CountLine("01/03/94 14:05:22 Export", "30000") + CountLine("01/03/94 14:06:00 Export", "5000"),
       found.Exported(32767).Details(Kept(CountLine("01/03/94 14:05:22 Export", "30000")) +
                                     Kept(CountLine("01/03/94 14:06:00 Export", "5000")))},
      {"stamp columns past a short first line's text are blanks", "01/03/94 14\r\n",
       ExpectedTransfer::Found("14    on 01/03/94").Details("01/03/94 14\n")},
      {"today's date written with '-' is not today's line", "01-03-94 14:05:22 Export\r\n", {}},
      {"an empty log", "", {}},
  };
  ExpectEachCase(ReadLogR, cases);
}

TEST(ReadLogR, NotFoundReportHasNoCommunicationErrorLine) {
  // The line names Export but holds another date, so the search for today's first line fails and
  // the rules return before anything is counted.
  ReaderRun reader(ReadLogR, "12/31/93 22:10:05 Export\r\n");
  ExpectNotFoundReport(reader, "===> Collecting information from MAIL.LOG\n",
                       /*names_communication_error=*/false);
}

TEST(ReadLogR, DetailsKeepTheLinesThatFitAndCountsTakeThemAll) {
  // Lines of 38 characters with their line end: 63 of them fill 2,394 of
  // the 2,403 characters of the details text, and the 64th does not fit.
  const std::string line = CountLine("01/03/94 14:05:22 Export", "1");
  std::string log;
  // 80 lines are 17 more than the details text can keep, so the count and the text must part.
  for (int i = 0; i < 80; ++i) log += line;
  std::string details;
  // The expected text ends with the 63rd line whole: 9 characters are still free, but the 64th
  // line is left out rather than cut to fit.
  for (int i = 0; i < 63; ++i) details += Kept(line);
  ReaderRun reader(ReadLogR, log);
  // The count is added after the append whether or not the line was kept, so it reaches 80 and not
  // 63.
  EXPECT_EQ(reader.summary().exported_count, 80);
  EXPECT_EQ(reader.summary().details.view(), details);
}

}  // namespace
}  // namespace xferview
