/*
 * Checks the type T reader by running it over short logs held in memory and comparing the summary,
 * the details text and the console output with what is expected. Most logs are built from a header
 * line with exact columns, followed by the lines of a run. The cases follow the reader's two
 * states: outside a run it looks for today's header, and inside a run it takes each line until the
 * end line. The last tests cover a log without today's date and a log that cannot be opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "logs/log_reader_test_support.h"
#include "logs/log_readers.h"
#include "worked_logs.h"

namespace xferview {
namespace {

// 16 characters of label and blanks, so that the date stands in columns 16
// to 23 and the time in columns 28 to 32.
std::string Header(const std::string& date, const std::string& time) {
  // The label has 12 characters and 4 blanks follow, which puts the date at 16; its 8 characters
  // and 4 more blanks put the time at 28. A date of another width would shift the time out of its
  // columns.
  return "Mail run at:    " + date + "    " + time + "\r\n";
}

TEST(ReadLogT, WorkedExample) {
  ReaderRun reader(ReadLogT, xferview_data::kWorkedLogT);
  // The stamp keeps the year-first date because it is copied from the header's columns. It is not
  // touched when the date pattern is remade after the reading.
  ExpectTransfer(reader.summary(), ExpectedTransfer::Found("14:20 on 94-01-03")
                                       .Exported(12)
                                       .Imported(30)
                                       .Details("EXPORT completed, 1 packet made\n"
                                                "IMPORT completed, 2 packets read\n"));
  // Month-first again for the report message.
  ExpectReadWithoutReport(reader, "===> Collecting information from MAIL.LOG on 94-01-03\n", "01-03-94");
}

TEST(ReadLogT, EdgeCases) {
  // The seconds fill columns 33 to 35, past the five columns of the time, so 14:05:09 gives the
  // stamp 14:05.
  const std::string today = Header("94-01-03", "14:05:09");
  const ExpectedTransfer found = ExpectedTransfer::Found("14:05 on 94-01-03");
  // Several results follow from the order of the reader's steps. A count is added before the end
  // keyword is tested, so "4 messages exported, EXPORT completed" gives 4 and closes the run. The
  // end line stays current, so one that also holds "IMPORT started" opens the import run. A number
  // is read from the line's start up to the first character that is no digit, so "14:06 2 messages
  // imported" adds 14. In the short header only "14" stands in the time columns, and three blanks
  // fill up the five.
  const TransferCase cases[] = {
      {"a rule line that holds today's date is never a header",
       "--- " + today + "EXPORT started\r\n5 messages exported\r\nEXPORT completed\r\n",
       {}},
      {"the follow line is never a header: two headers in a row give the first stamp, and open no run",
       today + Header("94-01-03", "14:20:44") + "EXPORT started\r\n5 messages exported\r\nEXPORT completed\r\n", found},
      {"lines inside a run are not tested for the date: the run is read to its end line",
       today + "EXPORT started\r\n" + Header("94-01-04", "00:01:00") + Header("94-01-03", "23:59:00") +
           "  7 messages exported\r\nEXPORT completed\r\n",
       found.Exported(7).Details("EXPORT completed\n")},
      {"counts outside their own run are not added",
       today + "EXPORT started\r\n  3 messages imported\r\nEXPORT completed\r\n  4 messages exported\r\n",
       found.Details("EXPORT completed\n")},
      {"a count line that also holds the end keyword is counted and ends the run",
       today + "EXPORT started\r\n  4 messages exported, EXPORT completed\r\n  9 messages exported\r\n",
       found.Exported(4).Details("  4 messages exported, EXPORT completed\n")},
      {"a count line that begins with a time adds the hour; one that begins with a letter adds 0",
       today + "IMPORT started\r\n14:06 2 messages imported\r\nnone messages imported\r\nIMPORT completed\r\n",
       found.Imported(14).Details("IMPORT completed\n")},
      {"a start keyword in small letters opens no run",
       today + "export started\r\n  5 messages exported\r\nEXPORT completed\r\n", found},
      {"an import run straight after an export run, without a header, is passed over",
       today + "EXPORT started\r\n  2 messages exported\r\nEXPORT completed\r\nIMPORT started\r\n"
               "  5 messages imported\r\nIMPORT completed\r\n",
       found.Exported(2).Details("EXPORT completed\n")},
      {"an export end line that names IMPORT started opens the import run",
       today + "EXPORT started\r\nEXPORT completed; IMPORT started\r\n  5 messages imported\r\n"
               "IMPORT completed\r\n",
       found.Imported(5).Details("EXPORT completed; IMPORT started\nIMPORT completed\n")},
      {"an import run may end with a >>> line",
       today + "IMPORT started\r\n  3 messages imported\r\n>>> hub hung up\r\n  8 messages imported\r\n",
       found.Imported(3).Details(">>> hub hung up\n")},
      {"a run without its end line runs to the end of the file: counted, nothing appended",
       today + "EXPORT started\r\n  6 messages exported\r\n", found.Exported(6)},
      {"a header that is the last line sets the flag and the stamp only", today, found},
      {"stamp columns past a short header's text are blanks", "Mail run at:    94-01-03    14\r\n",
       ExpectedTransfer::Found("14    on 94-01-03")},
      {"today's date written month-first is not today's header", Header("01-03-94", "14:05:09"), {}},
      {"an empty log", "", {}},
  };
  ExpectEachCase(ReadLogT, cases);
}

TEST(ReadLogT, NotFoundReportNamesTheLogAndWritesNothing) {
  ReaderRun reader(ReadLogT, Header("94-01-02", "14:05:09"));
  // The progress line shows the date year-first because it is printed before the log is opened,
  // while the pattern still has the form of the log.
  ExpectNotFoundReport(reader, "===> Collecting information from MAIL.LOG on 94-01-03\n",
                       /*names_communication_error=*/true);
  EXPECT_EQ(reader.summary().date_pattern.view(), "01-03-94");
}

TEST(ReadLogT, UnopenableLogIsErrorEightAfterTheProgressLine) {
  FakePlatform platform;
  RunSettings settings;
  settings.log_path.Assign("MISSING.LOG");
  // The fake platform has no file of this name, so the open fails and the line rules are not run.
  const LogReading reading = ReadOn(platform, settings, ReadLogT);
  EXPECT_EQ(reading.failure.code, ErrorCode::kLogNotOpened);
  // The console must hold the progress line and nothing else: a log that was not opened gives no
  // not-found report.
  EXPECT_EQ(platform.console, "===> Collecting information from MISSING.LOG on 94-01-03\n");
  // The summary holds the date pattern alone, and it is still year-first.
  EXPECT_FALSE(reading.summary.transfer_found);
  EXPECT_TRUE(reading.summary.transfer_stamp.empty());
  // The failure returns before the step that remakes the pattern month-first, unlike a reading
  // that finds nothing.
  EXPECT_EQ(reading.summary.date_pattern.view(), "94-01-03");
}

}  // namespace
}  // namespace xferview
