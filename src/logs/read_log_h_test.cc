// The type H reader over logs written in hpt's line forms: a header with
// the date opens each run, "<key> <HH:MM:SS>  <text>" lines follow, an
// empty line ends it; tosses and scans log their Statistics.
#include <gtest/gtest.h>

#include <string>

#include "logs/log_reader_test_support.h"
#include "logs/log_readers.h"

namespace xferview {
namespace {

std::string Header(const std::string& date) { return "----------  " + date + ", hpt/lnx 1.9.0-cur 2021-02-21\r\n"; }

// A toss of `netmail` and `echomail` messages that sent `exported` on, with
// one line per area, at `time`.
std::string Toss(const std::string& time, int netmail, int echomail, int exported) {
  const std::string t = time + "  ";
  return "4 " + t + "Start tossing...\r\n" +
         "4 " + t + "Statistics:\r\n" +
         "4 " + t + "     arc:     1   netMail:    " + std::to_string(netmail) + "   echoMail:    " +
         std::to_string(echomail) + "         CC:     0\r\n" +
         "4 " + t + "   pkt's:     1      dupe:    0   passthru:     0   exported:     " + std::to_string(exported) +
         "\r\n" +
         "4 " + t + "    msgs:    " + std::to_string(netmail + echomail) +
         "       bad:    0      saved:    14      empty:     0\r\n" +
         "4 " + t + "Areas summary:\r\n" +
         "4 " + t + "echo area TESTNET.GENERAL - " + std::to_string(echomail) + " msgs\r\n" +
         "4 " + t + "netmail area NETMAIL - " + std::to_string(netmail) + " msgs\r\n" +
         "1 " + t + "End tossing\r\n";
}

std::string Scan(const std::string& time, int exported) {
  const std::string t = time + "  ";
  return "D " + t + "Statistics\r\n" + "D " + t + "    areas:    2   msgs:      " + std::to_string(exported) +
         "\r\n" + "D " + t + "    exported:    " + std::to_string(exported) + "\r\n";
}

std::string HptRun(const std::string& date, const std::string& lines) { return Header(date) + lines + "\r\n"; }

const char kToday[] = "Mon 03 Jan 1994";
const char kYesterday[] = "Sun 02 Jan 1994";

TEST(ReadLogH, ATossAndAScanOfToday) {
  ReaderRun reader(ReadLogH, HptRun(kToday, Toss("04:15:03", 2, 12, 0)) + HptRun(kToday, Scan("04:15:09", 3)));
  ExpectTransfer(reader.summary(), ExpectedTransfer::Found("04:15 on 01-03-94")
                                       .Imported(14)
                                       .Exported(3)
                                       .Details("echo area TESTNET.GENERAL - 12 msgs\nnetmail area NETMAIL - 2 msgs\n"));
  ExpectReadWithoutReport(reader, "===> Collecting information from MAIL.LOG\n", "01-03-94");
}

TEST(ReadLogH, LinesOfTheLog) {
  const std::string areas_of_14 = "echo area TESTNET.GENERAL - 12 msgs\nnetmail area NETMAIL - 2 msgs\n";
  const TransferCase cases[] = {
      {"nothing tossed: a run without Statistics is no transfer",
       HptRun(kToday, "1 04:15:02  Start tossing...\r\n1 04:15:02  End tossing\r\n"), {}},
      {"a toss of nothing still logs its Statistics",
       HptRun(kToday, "4 04:15:02  Statistics:\r\n4 04:15:02     arc:     0   netMail:    0   echoMail:    0\r\n"),
       ExpectedTransfer::Found("04:15 on 01-03-94")},
      {"several runs a day add up; the last gives the stamp",
       HptRun(kToday, Toss("02:10:00", 1, 1, 1)) + HptRun(kToday, Scan("09:45:30", 5)) +
           HptRun(kToday, Toss("14:20:09", 2, 12, 0)),
       ExpectedTransfer::Found("14:20 on 01-03-94")
           .Imported(16)
           .Exported(6)
           .Details("echo area TESTNET.GENERAL - 1 msgs\nnetmail area NETMAIL - 1 msgs\n" + areas_of_14)},
      {"yesterday's runs before today's are not counted",
       HptRun(kYesterday, Toss("04:15:03", 5, 5, 5)) + HptRun(kYesterday, Scan("23:59:00", 7)) +
           HptRun(kToday, Toss("00:10:00", 2, 12, 0)),
       ExpectedTransfer::Found("00:10 on 01-03-94").Imported(14).Details(areas_of_14)},
      {"only yesterday's runs: no transfer of today", HptRun(kYesterday, Toss("04:15:03", 5, 5, 5)), {}},
      {"a run of yesterday that runs past midnight is yesterday's",
       HptRun(kYesterday, Toss("23:59:59", 5, 5, 5) + Scan("00:00:10", 2)), {}},
      {"counts past 32767 stay at 32767",
       HptRun(kToday, Toss("04:15:03", 30000, 2000, 32767)) + HptRun(kToday, Toss("05:15:03", 767, 1, 1)) +
           HptRun(kToday, Scan("05:20:00", 100000)),
       ExpectedTransfer::Found("05:20 on 01-03-94")
           .Imported(32767)
           .Exported(32767)
           .Details("echo area TESTNET.GENERAL - 2000 msgs\nnetmail area NETMAIL - 30000 msgs\n"
                    "echo area TESTNET.GENERAL - 1 msgs\nnetmail area NETMAIL - 767 msgs\n")},
      {"a run without its empty line ends at the next header",
       Header(kToday) + Scan("04:15:09", 3) + Header(kYesterday) + Scan("04:16:09", 4) + Header(kToday) +
           Scan("04:17:09", 5),
       ExpectedTransfer::Found("04:17 on 01-03-94").Exported(8)},
      {"lines after a run's empty line belong to no run",
       HptRun(kToday, Scan("04:15:09", 3)) + Scan("04:16:09", 4),
       ExpectedTransfer::Found("04:15 on 01-03-94").Exported(3)},
      {"counts before a run's Statistics are not counted",
       HptRun(kToday, "4 04:15:02   pkt's:     1   exported:     9\r\n" + Scan("04:15:09", 3)),
       ExpectedTransfer::Found("04:15 on 01-03-94").Exported(3)},
      {"today's date in a line that is no header opens no run",
       HptRun(kYesterday, "2 04:15:02  Mon 03 Jan 1994\r\n" + Scan("04:15:09", 3)),
       {}},
      {"a header of another weekday is not today's", HptRun("Tue 03 Jan 1994", Scan("04:15:09", 3)), {}},
      {"a line not of the event form is passed over",
       HptRun(kToday, "4 04:15:09 Statistics\r\n4 4:15:09  Statistics\r\n 04:15:09  Statistics\r\n"), {}},
      {"a long area line is kept whole",
       HptRun(kToday, Scan("04:15:09", 0) + "4 04:15:09  echo area " + std::string(140, 'B') + " - 1 msgs\r\n"),
       ExpectedTransfer::Found("04:15 on 01-03-94").Details("echo area " + std::string(140, 'B') + " - 1 msgs\n")},
      {"a log of another program", "01-03-94  14:05 Export to hub\r\n  Messages Exported ...... 17\r\n", {}},
      {"an empty log", "", {}},
  };
  ExpectEachCase(ReadLogH, cases);
}

TEST(ReadLogH, NotFoundReportNamesTheLogAndWritesNothing) {
  ReaderRun reader(ReadLogH, HptRun(kYesterday, Toss("04:15:03", 2, 12, 0)));
  ExpectNotFoundReport(reader, "===> Collecting information from MAIL.LOG\n", /*names_communication_error=*/true);
  EXPECT_EQ(reader.summary().date_pattern.view(), "01-03-94");
}

}  // namespace
}  // namespace xferview
