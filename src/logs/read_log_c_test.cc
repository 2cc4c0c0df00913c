// The type C reader over logs in the forms that CrashMail II writes: the
// flag, the day and the time in front of every line, three lines of totals
// after each toss, one line after each scan.
#include <gtest/gtest.h>

#include <string>

#include "logs/log_reader_test_support.h"
#include "logs/log_readers.h"

// The expected screens and logs below are laid out one source line per
// line of the file they stand for; the formatter keeps out of them.
// clang-format off

namespace xferview {
namespace {

// A count right-aligned in six columns, as the totals write it.
std::string Six(int count) {
  const std::string digits = std::to_string(count);
  // 8 gets five blanks and 30000 gets one. The test of the size comes before the subtraction
  // because that is unsigned: seven digits would otherwise ask for a huge run of blanks instead of
  // none.
  return std::string(digits.size() < 6 ? 6 - digits.size() : 0, ' ') + digits;
}

// A toss at `stamp` ("03-Jan-94 04:15:02") that read its messages into one
// area, imported `imported` and wrote `written` for other nodes; from the
// network's inbound, or from a local folder (TOSSDIR local NOSECURITY).
std::string Toss(const std::string& stamp, int imported, int written, bool local = false) {
  // The order of the lines matters to the reader: the start line clears its local mark, and the
  // line about security checks sets it again before the area line and the totals come. The packet
  // line holds 03-Jan-94 whatever `stamp` is, so a toss of yesterday also carries today's date,
  // but past the column where the reader looks for it. Messages read are the sum of the other two
  // counts, 8 and 1 giving 9. The area line is written even for 0 messages and says "1 messages"
  // for one.
  return "- " + stamp + " CrashMail II 1.7 started successfully!\r\n" +
         (local ? "= " + stamp + " Packets will be tossed without security checks\r\n" +
                      "^ " + stamp + " Tossing files in local...\r\n"
                : "^ " + stamp + " Tossing files in inbound...\r\n") +
         "^ " + stamp + " Tossing 2de14f01.pkt (0K) from 21:1/100.0 (03-Jan-94 04:15:00) / pw, 4d\r\n" +
         "= " + stamp + " Area TESTNET.GENERAL -- " + std::to_string(imported) + " messages\r\n" +
         "= " + stamp + "    Total ->     Read messages: " + Six(imported + written) + "     Written messages: " +
         Six(written) + "\r\n" +
         "= " + stamp + " Imported -> Imported messages: " + Six(imported) + "      Routed netmails:      0\r\n" +
         "= " + stamp + "      Bad ->      Bad messages:      0   Duplicate messages:      0\r\n" +
         "- " + stamp + " CrashMail end\r\n";
}

// Spares the cases a bare true as last argument. The reader's local mark outlasts this run's end
// line, so a case that goes on with a network toss relies on the start line of that toss to clear
// it.
std::string LocalToss(const std::string& stamp, int imported, int written) {
  return Toss(stamp, imported, written, /*local=*/true);
}

// `result` is the whole text after the stamp, so a case can also pass a wording that the reader
// must refuse. No start line is written, hence a scan placed after a local toss would still be
// read under the local mark; that changes nothing for its export line, which is counted either
// way.
std::string Scan(const std::string& stamp, const std::string& result) {
  return "^ " + stamp + " Scanning all areas for messages to export\r\n" +
         "= " + stamp + " " + result + "\r\n" + "- " + stamp + " CrashMail end\r\n";
}

TEST(ReadLogC, ATossAndAScanOfToday) {
  // The 4 exported are the 1 message that the toss wrote for other nodes and the 3 of the scan,
  // for both lines add to the same count. Both runs fall in the minute 04:15, so the stamp here
  // does not tell which of them set it; the table of cases below does.
  ReaderRun reader(ReadLogC, Toss("03-Jan-94 04:15:02", 8, 1) + Scan("03-Jan-94 04:15:09", "3 messages exported"));
  ExpectTransfer(reader.summary(), ExpectedTransfer::Found("04:15 on 01-03-94")
                                       .Imported(8)
                                       .Exported(4)
                                       .Details("[in]    Area TESTNET.GENERAL -- 8 messages\n"));
  // The log is searched for 03-Jan-94, but after a reading that did not fail the pattern is remade
  // with the month first, which gives 01-03-94.
  ExpectReadWithoutReport(reader, "===> Collecting information from MAIL.LOG\n", "01-03-94");
}

// A row holds its name, the log and the expected outcome; an outcome of {} means no transfer, no
// counts and no details. Details do not depend on a transfer: area lines are kept even where no
// total moved a message, so some rows expect details alone. Rows that mix days or runs use
// different counts, so that a wrong sum shows which run was counted by mistake.
TEST(ReadLogC, LinesOfTheLog) {
  // In the row of three tosses the imports are 3 + 1 = 4, the local 2 being left out, while the 2
  // exported come from the local toss alone. The three export forms add 0 + 1 + 12 = 13. For the
  // upper limit, 30000 + 2768 is 32768, the smallest sum that passes 32767, and 30000 + 40000
  // passes it by far. In the row about the stamp, a second blank after the flag moves the date one
  // column to the right, and an hour of one digit moves the blank before the text, so neither line
  // fits the fixed columns.
  const TransferCase cases[] = {
      {"an empty toss, its totals all 0, and an empty scan are no transfer",
       "= 03-Jan-94 04:15:02    Total ->     Read messages:      0     Written messages:      0\r\n"
       "= 03-Jan-94 04:15:02 Imported -> Imported messages:      0      Routed netmails:      0\r\n"
       "= 03-Jan-94 04:15:02      Bad ->      Bad messages:      0   Duplicate messages:      0\r\n" +
           Scan("03-Jan-94 04:15:03", "No messages exported"),
       {}},
      {"runs that moved nothing leave the stamp at the last that did",
       Toss("03-Jan-94 02:10:00", 3, 0) + Toss("03-Jan-94 09:45:30", 0, 0) +
           Scan("03-Jan-94 14:20:09", "No messages exported"),
       ExpectedTransfer::Found("02:10 on 01-03-94")
           .Imported(3)
           .Details("[in]    Area TESTNET.GENERAL -- 3 messages\n[in]    Area TESTNET.GENERAL -- 0 messages\n")},
      {"a local toss is the board's own mail: what it wrote went out, nothing came in",
       Toss("03-Jan-94 02:10:00", 3, 0) + LocalToss("03-Jan-94 03:00:00", 2, 2) + Toss("03-Jan-94 04:00:00", 1, 0),
       ExpectedTransfer::Found("04:00 on 01-03-94")
           .Imported(4)
           .Exported(2)
           .Details("[in]    Area TESTNET.GENERAL -- 3 messages\n[local] Area TESTNET.GENERAL -- 2 messages\n"
                    "[in]    Area TESTNET.GENERAL -- 1 messages\n")},
      {"a local toss that wrote nothing is no transfer", LocalToss("03-Jan-94 03:00:00", 2, 0),
       ExpectedTransfer{}.Details("[local] Area TESTNET.GENERAL -- 2 messages\n")},
      {"a start and an end without totals are no run",
       "- 03-Jan-94 04:15:02 CrashMail II 1.7 started successfully!\r\n- 03-Jan-94 04:15:02 CrashMail end\r\n", {}},
      {"the three forms of an export line",
       Scan("03-Jan-94 01:00:00", "No messages exported") + Scan("03-Jan-94 02:00:00", "1 message exported") +
           Scan("03-Jan-94 03:00:00", "12 messages exported"),
       ExpectedTransfer::Found("03:00 on 01-03-94").Exported(13)},
      {"an export line of another wording counts nothing",
       Scan("03-Jan-94 01:00:00", "2 message exported") + Scan("03-Jan-94 01:00:00", "1 messages exported") +
           Scan("03-Jan-94 01:00:00", "3 messages exported today"),
       {}},
      {"several runs a day add up; the last gives the stamp",
       Toss("03-Jan-94 02:10:00", 3, 0) + Toss("03-Jan-94 09:45:30", 5, 2) +
           Scan("03-Jan-94 14:20:09", "No messages exported"),
       ExpectedTransfer::Found("09:45 on 01-03-94")
           .Imported(8)
           .Exported(2)
           .Details("[in]    Area TESTNET.GENERAL -- 3 messages\n[in]    Area TESTNET.GENERAL -- 5 messages\n")},
      {"yesterday's runs before today's are not counted",
       Toss("02-Jan-94 04:15:02", 7, 7) + Scan("02-Jan-94 23:59:59", "9 messages exported") +
           Toss("03-Jan-94 00:05:00", 1, 0),
       ExpectedTransfer::Found("00:05 on 01-03-94").Imported(1).Details("[in]    Area TESTNET.GENERAL -- 1 messages\n")},
      {"only yesterday's runs: no transfer of today", Toss("02-Jan-94 04:15:02", 7, 7), {}},
      {"the same day of another month or year is not today",
       Toss("03-Feb-94 04:15:02", 7, 7) + Toss("03-Jan-95 04:15:02", 7, 7), {}},
      {"counts past 32767 stay at 32767",
       Toss("03-Jan-94 04:15:02", 30000, 30000) + Toss("03-Jan-94 05:15:02", 2768, 0) +
           Scan("03-Jan-94 05:20:00", "40000 messages exported"),
       ExpectedTransfer::Found("05:20 on 01-03-94")
           .Imported(32767)
           .Exported(32767)
           .Details("[in]    Area TESTNET.GENERAL -- 30000 messages\n[in]    Area TESTNET.GENERAL -- 2768 messages\n")},
      {"per-area lines, a duplicate among them; errors are not",
       "= 03-Jan-94 04:15:02 Area NETMAIL -- 3 messages\r\n"
       "= 03-Jan-94 04:15:02 Area TESTNET.GENERAL -- 0 messages (1 dupes)\r\n"
       "! 03-Jan-94 04:15:02 Duplicate message in TESTNET.GENERAL\r\n"
       "! 03-Jan-94 04:15:02 Unknown area OTHER.AREA\r\n"
       "= 03-Jan-94 04:15:02 Area OTHER -- many messages\r\n"
       "= 02-Jan-94 04:15:02 Area NETMAIL -- 9 messages\r\n",
       ExpectedTransfer{}.Details("[in]    Area NETMAIL -- 3 messages\n"
                                  "[in]    Area TESTNET.GENERAL -- 0 messages (1 dupes)\n")},
      {"today's date elsewhere than the stamp is not today's line",
       "= 02-Jan-94 04:15:02 Imported -> Imported messages:      8 03-Jan-94\r\n"
       "=  03-Jan-94 04:15:02 Imported -> Imported messages:      8\r\n"
       "= 03-Jan-94 4:15:02 Imported -> Imported messages:      8\r\n",
       {}},
      {"a total line without its count counts no run",
       "= 03-Jan-94 04:15:02 Imported -> Imported messages:\r\n", {}},
      {"a long area line is kept whole",
       "= 03-Jan-94 04:15:02 Area " + std::string(130, 'C') + " -- 1 messages\r\n",
       ExpectedTransfer{}.Details("[in]    Area " + std::string(130, 'C') + " -- 1 messages\n")},
      {"an area line of four pieces is joined whole",
       "= 03-Jan-94 04:15:02 Area " + std::string(400, 'C') + " -- 1 messages\r\n",
       ExpectedTransfer{}.Details("[in]    Area " + std::string(400, 'C') + " -- 1 messages\n")},
      {"a last line without its line end is read",
       "= 03-Jan-94 04:15:02 Imported -> Imported messages:      8      Routed netmails:      0",
       ExpectedTransfer::Found("04:15 on 01-03-94").Imported(8)},
      {"a log of another program", "01-03-94  14:05 Export to hub\r\n  Messages Exported ...... 17\r\n", {}},
      {"an empty log", "", {}},
  };
  ExpectEachCase(ReadLogC, cases);
}

TEST(ReadLogC, NotFoundReportNamesTheLogAndWritesNothing) {
  // The toss did import 8 messages, so it is its day alone that keeps it from being a transfer,
  // not a lack of totals.
  ReaderRun reader(ReadLogC, Toss("02-Jan-94 04:15:02", 8, 0));
  // The communication error is named because the reader's own table entry asks for it. The pattern
  // checked next shows that a log without today's transfer still gets the month-first form; only a
  // failed reading keeps 03-Jan-94.
  ExpectNotFoundReport(reader, "===> Collecting information from MAIL.LOG\n", /*names_communication_error=*/true);
  EXPECT_EQ(reader.summary().date_pattern.view(), "01-03-94");
}

}  // namespace
}  // namespace xferview
// clang-format on
