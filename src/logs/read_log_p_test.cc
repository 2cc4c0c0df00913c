/*
 * Checks the sums, the stamp and the details text that ReadLogP gathers from logs held in strings.
 * The table cases share the day 01-03-94 and go through ExpectEachCase; one test sets its own
 * clock, because its result depends on the month. A case that opens a run expects the two channel
 * lines at the end of its details, even where the run has no end line.
 */
#include <gtest/gtest.h>

#include <string>

#include "logs/log_reader_test_support.h"
#include "logs/log_readers.h"
#include "worked_logs.h"

namespace xferview {
namespace {

// The two summary lines that close each run, with the totals so far.
std::string Summary(const std::string& packed, const std::string& skipped) {
  // Must match AppendChannelSummary to the letter, the six leading blanks included, since it is
  // compared as part of the whole details text.
  return "      Packed " + packed + " channels.\n      Skipped packing " + skipped + " channels.\n";
}

TEST(ReadLogP, WorkedExample) {
  ReaderRun reader(ReadLogP, xferview_data::kWorkedLogP);
  // The 14:07 line holds today's date but stands inside the run, so it goes to the details as an
  // unknown line. Had it opened a run, the stamp would read 14:07 and a second pair of channel
  // lines would follow.
  ExpectTransfer(reader.summary(), ExpectedTransfer::Found("14:05 on 01-03-94")
                                       .Exported(17)
                                       .Details("01-03-94  14:07  Connected to hub\n" + Summary("1", "1")));
  ExpectReadWithoutReport(reader, "===> Collecting information from MAIL.LOG\n", "01-03-94");
}

TEST(ReadLogP, EdgeCases) {
  // The two blanks after the date matter: they put the time in columns 10 to 14, where the stamp
  // is taken from.
  const std::string today = "01-03-94  14:05  Mail session begins\r\n";
  const std::string end = "POSTLINK Done.\r\n";
  // The common result of the cases with one run at 14:05; each adds the counts and details that
  // differ.
  const ExpectedTransfer found = ExpectedTransfer::Found("14:05 on 01-03-94");
  // The line "01-03-94  15:00  exported in 0 areas" adds 1: its number is read from column 0 and
  // ends at the first dash, so 01 is the count. In the case of the end keyword in an import line,
  // the import row stands above the end row in the table, so the run goes on and 6 + 2 gives 8.
  const TransferCase cases[] = {
      {"the channel counters are not reset between runs: the second summary shows both",
       today + "Channel 1 packed: 2\r\n" + end + "01-03-94  16:40  Mail session begins\r\n" +
           "Channel 2 packed: 2\r\nChannel 3 packed: 1\r\nSkipping pack of channel 4\r\n" + end,
       ExpectedTransfer::Found("16:40 on 01-03-94").Details(Summary("1", "0") + Summary("3", "1"))},
      {"the first matching row wins: an export count that also names a packed channel",
       today + "  4 exported in 1 area, Channel 9 packed: 4\r\n" + end, found.Exported(4).Details(Summary("0", "0"))},
      {"the first matching row wins: an import count that holds the end keyword does not end the run",
       today + "  6 imported in 2 areas (POSTLINK Done.)\r\n  2 imported in 1 area\r\n" + end,
       found.Imported(8).Details(Summary("0", "0"))},
      {"a line of today inside a run is read by the table: no new run, no new stamp",
       today + "01-03-94  15:00  exported in 0 areas\r\n" + end, found.Exported(1).Details(Summary("0", "0"))},
      {"the date line is not tested against the table", "01-03-94  14:05  5 exported in 2 areas\r\n" + end,
       found.Details(Summary("0", "0"))},
      {"a count line that begins with a letter adds 0", today + "none exported in 0 areas\r\n" + end,
       found.Details(Summary("0", "0"))},
      {"a line that begins with a blank is never a date line", " 01-03-94  14:05  Mail session begins\r\n" + end, {}},
      {"inside a run a line that begins with a blank is read like any other", today + "  hub answered\r\n" + end,
       found.Details("  hub answered\n" + Summary("0", "0"))},
      {"inside a run a line that begins with * is ignored, whatever it holds",
       today + "* 9 exported in 1 area\r\n" + end, found.Details(Summary("0", "0"))},
      {"the end keyword in small letters does not end the run, which runs to the end of the file",
       today + "postlink done.\r\n  3 imported in 1 area\r\n",
       found.Imported(3).Details("postlink done.\n" + Summary("0", "0"))},
      {"after the end line the search for today's runs goes on", today + end + "* remark\r\nnot a date line\r\n",
       found.Details(Summary("0", "0"))},
      {"a date line that is the last line still gets its summary lines", today, found.Details(Summary("0", "0"))},
      {"stamp columns past a short date line's text are blanks", "01-03-94  14\r\n",
       ExpectedTransfer::Found("14    on 01-03-94").Details(Summary("0", "0"))},
      {"today's date written with '/' is not today's run", "01/03/94  14:05  Mail session begins\r\n", {}},
      {"an empty log", "", {}},
  };
  ExpectEachCase(ReadLogP, cases);
}

// A count line that begins with the date adds the month's number.
TEST(ReadLogP, CountLineThatBeginsWithTheDateAddsTheMonth) {
  FakePlatform platform;
  // In November the month adds 11, which cannot be mistaken for the 12 messages that the count
  // line names.
  platform.clock = {1994, 11, 3, 4, 14, 30};
  RunSettings settings;
  settings.log_path.Assign(kTestLogPath);
  platform.files[kTestLogPath] =
      "11-03-94  14:05  Mail session begins\r\n"
      "11-03-94 12 messages exported in 1 area\r\n"
      "POSTLINK Done.\r\n";
  const LogReading reading = ReadOn(platform, settings, ReadLogP);
  EXPECT_FALSE(reading.failure.failed());
  // Reading stops at the dash after 11, so the 12 further along the line is not reached.
  EXPECT_EQ(reading.summary.exported_count, 11);
  EXPECT_EQ(reading.summary.transfer_stamp.view(), "14:05 on 11-03-94");
}

TEST(ReadLogP, NotFoundReportNamesTheLogAndWritesNothing) {
  ReaderRun reader(ReadLogP, "01-02-94  14:05  Mail session begins\r\nPOSTLINK Done.\r\n");
  ExpectNotFoundReport(reader, "===> Collecting information from MAIL.LOG\n",
                       /*names_communication_error=*/true);
  // The channel lines are appended only when a run of today has been opened, so here not even they
  // appear.
  EXPECT_EQ(reader.summary().details.view(), "");
}

}  // namespace
}  // namespace xferview
