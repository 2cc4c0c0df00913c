/*
 * Feeds the type G log reader logs held as strings and compares the transfer flag, the stamp, the
 * two counts and the report with what is expected. One test reads a worked log in full with its
 * progress lines, a table varies the form of the line, and the last test reads a log that has no
 * transfer with the hub. The logs carry the date 01/03/94, which must be the test's today for a
 * line to be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "logs/log_reader_test_support.h"
#include "logs/log_readers.h"
#include "worked_logs.h"

namespace xferview {
namespace {

// The progress lines name the hub besides the log because this reader uses kLogPathAndHub.
TEST(ReadLogG, WorkedExample) {
  ReaderRun reader(ReadLogG, xferview_data::kWorkedLogG, "NORTH");
  ExpectTransfer(reader.summary(), ExpectedTransfer::Found("14:06 on 01/03/94").Exported(25).Imported(12));
  ExpectReadWithoutReport(reader,
                          "===> Collecting information from MAIL.LOG\n"
                          "===> Looking for transfers with Hub NORTH\n",
                          "01/03/94");
}

// An `expected` left as {} stands for no transfer found.
struct Case {
  const char* what;
  std::string hub;
  std::string log;
  ExpectedTransfer expected;
};

TEST(ReadLogG, EdgeCases) {
  // "14:05:09" and its line end make nine places, so length - 9 lands on the "1". "01/03/94" with
  // its line end is exactly nine long and gives column 0; without it, eight is too short and falls
  // back to column 0 too.
  const Case cases[] = {
      {"a transfer line naming neither keyword sets the flag and the stamp and counts nothing", "NORTH",
       "    25 Polled NORTH on 01/03/94 at 14:05:09\r\n", ExpectedTransfer::Found("14:05 on 01/03/94")},
      {"a transfer line naming both keywords adds its number to both counts", "NORTH",
       "    25 Exported and Imported with NORTH on 01/03/94 at 14:05:09\r\n",
       ExpectedTransfer::Found("14:05 on 01/03/94").Exported(25).Imported(25)},
      {"the stamp follows the last transfer line, whatever its time", "NORTH",
       "    25 Exported to NORTH on 01/03/94 at 14:05:09\r\n"
       "     2 Imported from NORTH on 01/03/94 at 09:15:00\r\n",
       ExpectedTransfer::Found("09:15 on 01/03/94").Exported(25).Imported(2)},
      {"the hub name matches inside a longer name", "NORTH", "     7 Exported to NORTHEAST on 01/03/94 at 14:05:09\r\n",
       ExpectedTransfer::Found("14:05 on 01/03/94").Exported(7)},
      {"a keyword in small letters is not counted", "NORTH", "     7 exported to NORTH on 01/03/94 at 14:05:09\r\n",
       ExpectedTransfer::Found("14:05 on 01/03/94")},
      {"a hub name in other letters is not found", "NORTH", "     7 Exported to North on 01/03/94 at 14:05:09\r\n", {}},
      {"an empty hub name is found in every line of today", "", "     7 Exported to SOUTH on 01/03/94 at 14:05:09\r\n",
       ExpectedTransfer::Found("14:05 on 01/03/94").Exported(7)},
      {"today's date written with '-' is not today's",
       "NORTH",
       "     7 Exported to NORTH on 01-03-94 at 14:05:09\r\n",
       {}},
      {"a last line without its line end gives the stamp one place further left", "NORTH",
       "    25 Exported to NORTH on 01/03/94 at 14:05:09", ExpectedTransfer::Found(" 14:0 on 01/03/94").Exported(25)},
      {"a line too short for the time gives its first five columns", "", "01/03/94",
       ExpectedTransfer::Found("01/03 on 01/03/94")},
      {"the shortest line that holds the time place: nine characters with the line end", "", "01/03/94\r\n",
       ExpectedTransfer::Found("01/03 on 01/03/94")},
      {"an empty log", "NORTH", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReaderRun reader(ReadLogG, c.log, c.hub);
    // Holds for the {} cases as well: finding no transfer is not a failed reading.
    EXPECT_FALSE(reader.reading.failure.failed());
    ExpectTransfer(reader.summary(), c.expected);
  }
}

TEST(ReadLogG, NotFoundReportNamesTheLogAndWritesNothing) {
  // Today's date gets this line past the first filter; the hub test then skips it before the flag
  // is set.
  ReaderRun reader(ReadLogG, "     3 Exported to SOUTH on 01/03/94 at 15:00:00\r\n", "NORTH");
  ExpectNotFoundReport(reader,
                       "===> Collecting information from MAIL.LOG\n"
                       "===> Looking for transfers with Hub NORTH\n",
                       /*names_communication_error=*/true);
}

}  // namespace
}  // namespace xferview
