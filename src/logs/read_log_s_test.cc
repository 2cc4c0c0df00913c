// The type S reader over logs written in SBBSecho's line forms: the stamp
// "1994-01-03 14:05:09 ", the per-area lines, the sign-off of each run.
#include <gtest/gtest.h>

#include <string>

#include "logs/log_reader_test_support.h"
#include "logs/log_readers.h"

namespace xferview {
namespace {

// The sign-off of a run that ended well, with the given brackets.
std::string SignOff(const std::string& stamp, const std::string& brackets) {
  // The brackets must bring their own leading ", " because nothing is put between them and the
  // error level; an empty string gives a bare sign-off that names no count.
  return stamp + " SBBSecho (PID 4242) exiting with error level 0" + brackets + "\r\n";
}

// A run that tossed 12 echomails and 2 netmails and sent 3, as the log of a
// board shows it.
std::string TossRun(const std::string& day, const std::string& time) {
  // Both lines carry the same stamp. The sign-off alone yields the expected counts: 12 echomails
  // and 2 netmails make 14 imported, and 3 echomails with 0 packed netmails make 3 exported. The
  // "msgs total" line repeats the 12, so a reader that added it as well would arrive at 26.
  return day + " " + time + " Imported:    12 msgs total\r\n" +
         SignOff(day + " " + time,
                 ", Packets(1 imported, 1 sent), NetMail(2 imported, 0 exported, 0 packed), "
                 "EchoMail(12 imported, 3 exported)");
}

TEST(ReadLogS, ARunOfTodayGivesItsCountsAndStamp) {
  ReaderRun reader(ReadLogS, TossRun("1994-01-03", "04:15:02"));
  // The stamp is put together anew rather than copied: 04:15:02 loses its seconds, and the log's
  // 1994-01-03 is turned month-first.
  ExpectTransfer(reader.summary(), ExpectedTransfer::Found("04:15 on 01-03-94").Imported(14).Exported(3));
  // The lines are found by the year-first date of the log, yet the pattern left after the reading
  // is month-first, which is the form the report message needs.
  ExpectReadWithoutReport(reader, "===> Collecting information from MAIL.LOG\n", "01-03-94");
}

// The sums can be followed by hand. Two runs of 14 and 3, then a sign-off with 4 packed, give 28
// imported and 3 + 3 + 4 = 10 exported; the bare sign-off at 15:00 moves nothing, so the stamp
// stays at 14:20. Packed netmail of 1 and 3 gives 4, with the 2 exported left out. In the sign-off
// of every bracket, 123 + 1000 makes 1123 and 789 + 2000 makes 2789, while the bundle and packet
// numbers add nothing.
TEST(ReadLogS, LinesOfTheLog) {
  // An empty expectation {} means no transfer, no counts and no details. Details do not depend on
  // a transfer: the long per-area lines are expected in them although no sign-off follows. The 400
  // letters follow 49 characters of stamp and text, so the line has 449 characters and needs four
  // pieces of at most 127. For the upper limit, 30000 + 2768 would be 32768, one more than the
  // count can hold. The malformed brackets fail in two ways: one has a word for a number, the
  // other lacks its packed count, and even their readable numbers are not taken.
  const TransferCase cases[] = {
      {"nothing tossed: a run without a sign-off is no transfer",
       "1994-01-03 04:15:02 SBBSecho 3.20-Linux  Dec 24 2026 12:00:00 GCC 12.2.0 (PID 4242) invoked with "
       "options: -n\r\n"
       "1994-01-03 04:15:02 Configured: 1 archivers, 2 linked-nodes, 3 echolists\r\n",
       {}},
      {"a sign-off that moved no message is no transfer: packets of dupes, a lone sign-off at LogLevel Debug",
       SignOff("1994-01-03 04:15:03", ", Bundles(1 unpacked, 0 sent), Packets(1 imported, 0 sent)") +
           SignOff("1994-01-03 04:20:03", ""),
       {}},
      {"several runs a day add up; the last gives the stamp",
       TossRun("1994-01-03", "02:10:00") + TossRun("1994-01-03", "09:45:30") +
           SignOff("1994-01-03 14:20:09", ", NetMail(0 imported, 4 exported, 4 packed)") +
           SignOff("1994-01-03 15:00:00", ""),
       ExpectedTransfer::Found("14:20 on 01-03-94").Imported(28).Exported(10)},
      {"netmail sent is the packed count alone, never packed and exported",
       SignOff("1994-01-03 04:15:03", ", NetMail(0 imported, 0 exported, 1 packed)") +
           SignOff("1994-01-03 04:16:03", ", NetMail(0 imported, 2 exported, 3 packed)"),
       ExpectedTransfer::Found("04:16 on 01-03-94").Exported(4)},
      {"a run that failed after tossing keeps its counts; its sign-off goes to the details",
       "1994-01-03 04:15:03 SBBSecho (PID 4242) exiting with error level 1, EchoMail(5 imported, 0 exported)\r\n",
       ExpectedTransfer::Found("04:15 on 01-03-94")
           .Imported(5)
           .Details("[error] SBBSecho (PID 4242) exiting with error level 1, EchoMail(5 imported, 0 exported)\n")},
      {"a run refused by the mutex file counts nothing and leaves the stamp",
       TossRun("1994-01-03", "04:15:02") +
           "1994-01-03 05:00:00 Mutex file exists (/sbbs/data/sbbsecho.bsy): SBBSecho appears to be already "
           "running\r\n"
           "1994-01-03 05:00:00 SBBSecho (PID 77) exiting with error level 3\r\n",
       ExpectedTransfer::Found("04:15 on 01-03-94")
           .Imported(14)
           .Exported(3)
           .Details("[error] SBBSecho (PID 77) exiting with error level 3\n")},
      {"yesterday's runs before today's are not counted",
       TossRun("1994-01-02", "04:15:02") + TossRun("1994-01-02", "23:59:59") + TossRun("1994-01-03", "00:01:00"),
       ExpectedTransfer::Found("00:01 on 01-03-94").Imported(14).Exported(3)},
      {"only yesterday's runs: no transfer of today", TossRun("1994-01-02", "04:15:02"), {}},
      {"counts past 32767 stay at 32767",
       SignOff("1994-01-03 04:15:03", ", EchoMail(30000 imported, 99999 exported)") +
           SignOff("1994-01-03 04:16:03", ", NetMail(2768 imported, 0 exported, 0 packed)"),
       ExpectedTransfer::Found("04:16 on 01-03-94").Imported(32767).Exported(32767)},
      {"a count beyond every integer stays at 32767",
       SignOff("1994-01-03 04:15:03", ", EchoMail(99999999999999999999 imported, 1 exported)"),
       ExpectedTransfer::Found("04:15 on 01-03-94").Imported(32767).Exported(1)},
      {"the per-area lines of today go to the details without their stamp",
       "1994-01-02 23:00:00 Imported:     1 msgs local <- OLD.AREA\r\n"
       "1994-01-03 04:15:02 Imported:    10 msgs fidogen <- FIDO.GENERAL\r\n"
       "1994-01-03 04:15:02 Imported:     2 msgs testnet <- TESTNET.GENERAL\r\n"
       "1994-01-03 04:15:02 Imported:    12 msgs total\r\n"
       "1994-01-03 04:15:03 Exported:     3 msgs testnet -> TESTNET.GENERAL\r\n"
       "1994-01-03 04:15:03 Exported:     3 msgs total\r\n"
       "1994-01-03 04:15:03 Duplicate:    4 detected in TESTNET.GENERAL\r\n" +
           SignOff("1994-01-03 04:15:03", ", EchoMail(12 imported, 3 exported)"),
       ExpectedTransfer::Found("04:15 on 01-03-94")
           .Imported(12)
           .Exported(3)
           .Details("[in]    Imported:    10 msgs fidogen <- FIDO.GENERAL\n"
                    "[in]    Imported:     2 msgs testnet <- TESTNET.GENERAL\n"
                    "[out]   Exported:     3 msgs testnet -> TESTNET.GENERAL\n"
                    "[dupe]  Duplicate:    4 detected in TESTNET.GENERAL\n")},
      {"a per-area line longer than a piece is kept whole",
       "1994-01-03 04:15:02 Imported:     1 msgs long <- " + std::string(150, 'A') + "\r\n",
       ExpectedTransfer{}.Details("[in]    Imported:     1 msgs long <- " + std::string(150, 'A') + "\n")},
      {"a per-area line of four pieces is joined whole",
       "1994-01-03 04:15:02 Imported:     1 msgs long <- " + std::string(400, 'A') + "\r\n",
       ExpectedTransfer{}.Details("[in]    Imported:     1 msgs long <- " + std::string(400, 'A') + "\n")},
      {"a sign-off of every bracket runs past a piece of 127 characters",
       SignOff("1994-01-03 04:15:03",
               ", Bundles(10 unpacked, 20 sent), Packets(30 imported, 40 sent), "
               "NetMail(123 imported, 456 exported, 789 packed), EchoMail(1000 imported, 2000 exported)"),
       ExpectedTransfer::Found("04:15 on 01-03-94").Imported(1123).Exported(2789)},
      {"today's date elsewhere than the stamp is not today's line",
       "1994-01-02 04:15:03 SBBSecho (PID 1) exiting with error level 0, EchoMail(5 imported, 0 exported) "
       "1994-01-03\r\n"
       " 1994-01-03 04:15:03 SBBSecho (PID 1) exiting with error level 0, EchoMail(5 imported, 0 exported)\r\n",
       {}},
      {"a stamp without its time is no stamp",
       "1994-01-03 SBBSecho (PID 1) exiting with error level 0, EchoMail(5 imported, 0 exported)\r\n",
       {}},
      {"a bracket not of its form counts nothing",
       SignOff("1994-01-03 04:15:03", ", EchoMail(many imported, 3 exported), NetMail(2 imported, 1 exported)"),
       {}},
      {"an error level not written is no sign-off",
       "1994-01-03 04:15:03 SBBSecho (PID 1) exiting with error level , EchoMail(5 imported, 0 exported)\r\n",
       {}},
      {"a last line without its line end is read",
       "1994-01-03 04:15:03 SBBSecho (PID 1) exiting with error level 0, EchoMail(5 imported, 6 exported)",
       ExpectedTransfer::Found("04:15 on 01-03-94").Imported(5).Exported(6)},
      {"a log of another program", "01-03-94  14:05 Export to hub\r\n  Messages Exported ...... 17\r\n", {}},
      {"an empty log", "", {}},
  };
  // Each text is read as a whole log of its own, so the order of the cases does not matter and a
  // new one can be put anywhere in the table.
  ExpectEachCase(ReadLogS, cases);
}

// A log of another LogTimeFormat cannot be dated: that is told on standard
// error, and the log is read as one without today's mail.
TEST(ReadLogS, ALogOfAnotherTimeFormatIsToldAsUndated) {
  // Apart from its date this is a valid sign-off of the same day with 5 imported, so the form of
  // the date is the one reason why nothing is found.
  const std::string log =
      "01/03/94 04:15:03 SBBSecho (PID 1) exiting with error level 0, EchoMail(5 imported, 0 "
      "exported)\r\n";
  ReaderRun reader(ReadLogS, log);
  // The undated log still gets the ordinary not-found report on the console; the warning comes in
  // addition to it and does not replace it.
  ExpectNotFoundReport(reader, "===> Collecting information from MAIL.LOG\n", /*names_communication_error=*/true);
  // The whole text of standard error is compared, so the warning must come once for the log, not
  // once for each line that cannot be dated.
  EXPECT_EQ(reader.platform.standard_error,
            "xferview: warning: the lines of MAIL.LOG could not be dated (SBBSecho's LogTimeFormat must be "
            "%Y-%m-%d %H:%M:%S)\n");
  // Finding no mail of today is not enough for the warning. Yesterday's run has stamps of the
  // right form, and an empty log has no line that could be undated, so both must stay silent on
  // standard error.
  for (const std::string& dated : {TossRun("1994-01-02", "04:15:02"), std::string()}) {
    ReaderRun of_its_form(ReadLogS, dated);
    EXPECT_EQ(of_its_form.platform.standard_error, "");
  }
}

TEST(ReadLogS, NotFoundReportNamesTheLogAndWritesNothing) {
  // The log is in good form but one day old, so the run is complete and still must not count as
  // today's transfer.
  ReaderRun reader(ReadLogS, TossRun("1994-01-02", "04:15:02"));
  ExpectNotFoundReport(reader, "===> Collecting information from MAIL.LOG\n", /*names_communication_error=*/true);
  // The pattern is made month-first whether or not a transfer was found, since the report message
  // needs its date in both cases.
  EXPECT_EQ(reader.summary().date_pattern.view(), "01-03-94");
}

}  // namespace
}  // namespace xferview
