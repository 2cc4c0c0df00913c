// The type H reader over logs written in hpt's line forms: a header with
// the date opens each run, "<key> <HH:MM:SS>  <text>" lines follow, an
// empty line ends it; tosses and scans log their Statistics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logs/log_reader_test_support.h"
#include "logs/log_readers.h"

// The expected screens and logs below are laid out one source line per
// line of the file they stand for; the formatter keeps out of them.
// clang-format off

namespace xferview {
namespace {

// Ten dashes are the least that IsRunHeader accepts. The date may follow one blank or two, since
// IsRunHeaderOfDay skips the blanks before it compares.
std::string Header(const std::string& date) { return "----------  " + date + ", hpt/lnx 1.9.0-cur 2021-02-21\r\n"; }

// A toss of `netmail` and `echomail` messages that sent `exported` on, with
// one line per area, at `time`.
std::string Toss(const std::string& time, int netmail, int echomail, int exported) {
  // The two blanks after the time belong to the undated form: key, blank, eight places of time and
  // two blanks put the text at column 12. With one blank ReadEventLine would refuse the line.
  const std::string t = time + "  ";
  // The count lines share key 4 with "Statistics:", which is what ties them to the block. The
  // fixed "saved:    14" does not affect the result, as a toss block is read for netMail, echoMail
  // and exported. With no "pkt: " line both packet flags stay false, so the toss counts as mail
  // from the network.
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
  // Same column rule as in Toss: the text must start at column 12.
  const std::string t = time + "  ";
  // "Statistics" without a colon marks a block that is not a toss's. Its "areas: ... msgs:" line
  // repeats the number but holds none of the labels that are counted, so `exported` is added once,
  // from the last line.
  return "D " + t + "Statistics\r\n" + "D " + t + "    areas:    2   msgs:      " + std::to_string(exported) +
         "\r\n" + "D " + t + "    exported:    " + std::to_string(exported) + "\r\n";
}

// What "hpt scan pack" logs when it scanned `echomail` out of one area and
// packed `netmail`: the pack's Areas summary lists the scan's area again.
std::string ScanPack(const std::string& time, int echomail, int netmail) {
  const std::string t = time + "  ";
  // Kept in a variable because the same line must appear in both summaries; the second copy is the
  // one the reader has to drop.
  const std::string echo_line = "E " + t + "echo area TESTNET.GENERAL - " + std::to_string(echomail) + " msgs\r\n";
  // "Start packing..." has to stand between the two scans: it sets the flag that makes the reader
  // skip echo area lines with key E from there on. The netmail line is still kept. The second
  // "Statistics" also closes the first summary, and its count adds to the first: 3 and 1 give 4
  // exported.
  return "1 " + t + "Start scanning...\r\n" + Scan(time, echomail) + "E " + t + "Areas summary:\r\n" + echo_line +
         "1 " + t + "Start packing...\r\n" + Scan(time, netmail) + "E " + t + "Areas summary:\r\n" + "E " + t +
         "netmail area NETMAIL - " + std::to_string(netmail) + " msgs\r\n" + echo_line;
}

// A toss that read one packet from each of `folders`.
std::string TossFrom(const std::string& time, const std::vector<std::string>& folders, int netmail, int echomail,
                     int exported) {
  std::string packets;
  // Key 7, "pkt: " at the start and " [" after the name are what the reader needs to take a line
  // for a packet. The folder is what stands between "pkt: " and the last slash before the " [".
  for (const std::string& folder : folders) packets += "7 " + time + "  pkt: " + folder + "/6b3856e6.tos [21:1/100]\r\n";
  std::string toss = Toss(time, netmail, echomail, exported);
  // The packet lines go in after the first line end, so right behind "Start tossing...". That line
  // clears both packet flags, so packets placed before it would be forgotten by the time the
  // counts are read.
  return toss.insert(toss.find('\n') + 1, packets);
}

// The closing "\r\n" is the empty line that resets the reader's run state. `lines` must therefore
// end with its own line end, or this one would just finish its last line.
std::string HptRun(const std::string& date, const std::string& lines) { return Header(date) + lines + "\r\n"; }

// The weekday is part of the comparison, so the text must match the whole header date, not just
// day, month and year.
const char kToday[] = "Mon 03 Jan 1994";
const char kYesterday[] = "Sun 02 Jan 1994";

TEST(ReadLogH, ATossAndAScanOfToday) {
  // The toss gives 2 + 12 = 14 imported and the scan 3 exported. Each sits in a run of its own, so
  // the second header has to make the run today's again after the empty line cleared it.
  ReaderRun reader(ReadLogH, HptRun(kToday, Toss("04:15:03", 2, 12, 0)) + HptRun(kToday, Scan("04:15:09", 3)));
  // The details come from the toss alone: Scan writes no Areas summary.
  ExpectTransfer(reader.summary(), ExpectedTransfer::Found("04:15 on 01-03-94")
                                       .Imported(14)
                                       .Exported(3)
                                       .Details("[in]    echo area TESTNET.GENERAL - 12 msgs\n"
                                                "[in]    netmail area NETMAIL - 2 msgs\n"));
  // One progress line, without a hub, because this reader uses kLogPath. The date pattern is
  // expected month first, although the headers are matched in their weekday form.
  ExpectReadWithoutReport(reader, "===> Collecting information from MAIL.LOG\n", "01-03-94");
}

TEST(ReadLogH, LinesOfTheLog) {
  const std::string areas_of_14 = "[in]    echo area TESTNET.GENERAL - 12 msgs\n[in]    netmail area NETMAIL - 2 msgs\n";
  // An empty toss logs its blocks with key 1 instead of 4. The reader compares each line's key
  // with the key of the block's opening line, so both work alike. "End tossing" also has key 1
  // here and reaches the area rules, where it matches no area prefix and is dropped. Zero counts
  // must leave flag and stamp alone.
  const std::string empty_toss =
      "1 04:15:02  Start tossing...\r\n1 04:15:02  Statistics:\r\n"
      "1 04:15:02       arc:     0   netMail:    0   echoMail:     0         CC:     0\r\n"
      "1 04:15:02     pkt's:     0      dupe:    0   passthru:     0   exported:     0\r\n"
      "1 04:15:02  Areas summary:\r\n1 04:15:02  End tossing\r\n";
  // Undated lines take their day from the header, so the scan at 00:00:10 in yesterday's run is
  // not counted. Sums run over the whole log: 1 + 1 + 2 + 12 = 16 imported and 1 + 5 = 6 exported.
  // At the limit, 30000 + 2000 + 767 reaches 32767 and one more leaves it there, while the area
  // lines keep their text as logged. Without an empty line a header still ends the run before it:
  // 3 and 5 count, yesterday's 4 between them does not.
  const TransferCase cases[] = {
      {"nothing tossed: a run without Statistics is no transfer",
       HptRun(kToday, "1 04:15:02  Start tossing...\r\n1 04:15:02  End tossing\r\n"), {}},
      {"an empty toss and an empty scan are no transfer", HptRun(kToday, empty_toss) + HptRun(kToday, Scan("05:00:00", 0)),
       {}},
      {"runs that moved nothing leave the stamp at the last that did",
       HptRun(kToday, Scan("03:00:00", 2)) + HptRun(kToday, empty_toss) + HptRun(kToday, Scan("05:00:00", 0)),
       ExpectedTransfer::Found("03:00 on 01-03-94").Exported(2)},
      {"hpt scan pack lists each area once, as gone out",
       HptRun(kToday, ScanPack("04:15:09", 3, 1)),
       ExpectedTransfer::Found("04:15 on 01-03-94")
           .Exported(4)
           .Details("[out]   echo area TESTNET.GENERAL - 3 msgs\n[out]   netmail area NETMAIL - 1 msgs\n")},
      {"dupe and bad areas are kept, marked, and not counted",
       HptRun(kToday, "4 04:15:02  Statistics:\r\n"
                      "4 04:15:02       arc:     0   netMail:    0   echoMail:     1         CC:     0\r\n"
                      "4 04:15:02     pkt's:     3      dupe:    2   passthru:     0   exported:     0\r\n"
                      "4 04:15:02      msgs:     4       bad:    1      saved:     1      empty:     0\r\n"
                      "4 04:15:02  Areas summary:\r\n"
                      "4 04:15:02  dupe area DUPE - 2 msgs\r\n"
                      "4 04:15:02  bad area BAD - 1 msgs\r\n"
                      "4 04:15:02  echo area TESTNET.GENERAL - 1 msgs\r\n"),
       ExpectedTransfer::Found("04:15 on 01-03-94")
           .Imported(1)
           .Details("[dupe]  dupe area DUPE - 2 msgs\n[bad]   bad area BAD - 1 msgs\n"
                    "[in]    echo area TESTNET.GENERAL - 1 msgs\n")},
      {"a retoss of the bad area imports what it saved",
       HptRun(kToday, "4 04:15:02  Scanning area: BAD\r\nD 04:15:02  Statistics\r\n"
                      "D 04:15:02      scanned:     3   saved:       2   CC:  0\r\n"
                      "D 04:15:02      exported:    1   passthru:    0\r\n"),
       ExpectedTransfer::Found("04:15 on 01-03-94").Imported(2).Exported(1)},
      {"several runs a day add up; the last gives the stamp",
       HptRun(kToday, Toss("02:10:00", 1, 1, 1)) + HptRun(kToday, Scan("09:45:30", 5)) +
           HptRun(kToday, Toss("14:20:09", 2, 12, 0)),
       ExpectedTransfer::Found("14:20 on 01-03-94")
           .Imported(16)
           .Exported(6)
           .Details("[in]    echo area TESTNET.GENERAL - 1 msgs\n[in]    netmail area NETMAIL - 1 msgs\n" +
                    areas_of_14)},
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
           .Details("[in]    echo area TESTNET.GENERAL - 2000 msgs\n[in]    netmail area NETMAIL - 30000 msgs\n"
                    "[in]    echo area TESTNET.GENERAL - 1 msgs\n[in]    netmail area NETMAIL - 767 msgs\n")},
      {"a run without its empty line ends at the next header",
       Header(kToday) + Scan("04:15:09", 3) + Header(kYesterday) + Scan("04:16:09", 4) + Header(kToday) +
           Scan("04:17:09", 5),
       ExpectedTransfer::Found("04:17 on 01-03-94").Exported(8)},
      {"a run of today without its empty line, then another run of today: both count",
       Header(kToday) + Toss("04:15:03", 2, 12, 0) + HptRun(kToday, Toss("04:25:03", 1, 1, 0)),
       ExpectedTransfer::Found("04:25 on 01-03-94")
           .Imported(16)
           .Details(areas_of_14 + "[in]    echo area TESTNET.GENERAL - 1 msgs\n[in]    netmail area NETMAIL - 1 msgs\n")},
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
       HptRun(kToday, "4 04:15:09  Areas summary:\r\n4 04:15:09  echo area " + std::string(140, 'B') + " - 1 msgs\r\n"),
       ExpectedTransfer{}.Details("[in]    echo area " + std::string(140, 'B') + " - 1 msgs\n")},
      {"an area line of four pieces is joined whole",
       HptRun(kToday, "4 04:15:09  Areas summary:\r\n4 04:15:09  echo area " + std::string(400, 'B') + " - 1 msgs\r\n"),
       ExpectedTransfer{}.Details("[in]    echo area " + std::string(400, 'B') + " - 1 msgs\n")},
      {"a log of another program", "01-03-94  14:05 Export to hub\r\n  Messages Exported ...... 17\r\n", {}},
      {"an empty log", "", {}},
  };
  // Area lines add details without marking a transfer, which is why the long area lines expect
  // details but no stamp. The "exported:     9" ahead of "Statistics" is passed over because no
  // block is open then and the block key '\0' matches no line's key.
  ExpectEachCase(ReadLogH, cases);
}

// The board's own posts, tossed from the local inbound that line 3 names
// after the H, are not mail from the network; what the toss sent on went out.
TEST(ReadLogH, ATossOfTheLocalInboundImportsNothing) {
  const auto toss_from = [](const std::string& time, const std::vector<std::string>& folders) {
    // Three echo messages come in and three go on, so a local toss shows up as exported 3 with
    // nothing imported, and is still a transfer with a stamp.
    return HptRun(kToday, TossFrom(time, folders, 0, 3, 3));
  };
  // The area lines are the same for both origins; the mark alone tells them apart. An area with 0
  // msgs is listed too.
  const std::string local_areas = "[local] echo area TESTNET.GENERAL - 3 msgs\n[local] netmail area NETMAIL - 0 msgs\n";
  const std::string network_areas = "[in]    echo area TESTNET.GENERAL - 3 msgs\n[in]    netmail area NETMAIL - 0 msgs\n";
  // Has a local inbound of its own, since the setting differs from case to case. "localinb/" loses
  // its slash and matches the tail of "/fido/localinb", where a slash stands before it. In
  // "/fido/notlocalinb" a "t" stands there, so that packet is the network's. One network packet is
  // enough to make the whole toss an import. In the last case both tosses share a run, so it is
  // the second "Start tossing..." that clears the flags.
  struct Case {
    const char* name;
    std::string local_inbound;
    std::string log;
    ExpectedTransfer expected;
  } cases[] = {
      {"the local inbound alone", "/fido/localinb", toss_from("04:15:03", {"/fido/localinb"}),
       ExpectedTransfer::Found("04:15 on 01-03-94").Exported(3).Details(local_areas)},
      {"named by its last folder, or with a slash at its end", "localinb/",
       toss_from("04:15:03", {"/fido/localinb"}),
       ExpectedTransfer::Found("04:15 on 01-03-94").Exported(3).Details(local_areas)},
      {"a folder that only ends in the same letters is another", "localinb",
       toss_from("04:15:03", {"/fido/notlocalinb"}),
       ExpectedTransfer::Found("04:15 on 01-03-94").Imported(3).Exported(3).Details(network_areas)},
      {"with the network's inbound in the same toss, the toss came in", "/fido/localinb",
       toss_from("04:15:03", {"/fido/localinb", "/fido/protinbound"}),
       ExpectedTransfer::Found("04:15 on 01-03-94").Imported(3).Exported(3).Details(network_areas)},
      {"no local inbound named: every packet is the network's", "",
       toss_from("04:15:03", {"/fido/localinb"}),
       ExpectedTransfer::Found("04:15 on 01-03-94").Imported(3).Exported(3).Details(network_areas)},
      {"the next toss of the run starts afresh", "/fido/localinb",
       HptRun(kToday, TossFrom("04:15:03", {"/fido/localinb"}, 0, 3, 3) + TossFrom("04:16:00", {"/fido/inbound"}, 1, 0, 0)),
       ExpectedTransfer::Found("04:16 on 01-03-94")
           .Imported(1)
           .Exported(3)
           .Details(local_areas + "[in]    echo area TESTNET.GENERAL - 0 msgs\n[in]    netmail area NETMAIL - 1 msgs\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Platform and settings are made anew for each case, so no log or folder name carries over to
    // the next.
    FakePlatform platform;
    RunSettings settings;
    settings.log_path.Assign(kTestLogPath);
    settings.local_inbound.Assign(c.local_inbound);
    // The log must be stored under the same path that the settings name, or the reader would not
    // find it.
    platform.files[kTestLogPath] = c.log;
    ExpectTransfer(ReadOn(platform, settings, ReadLogH).summary, c.expected);
  }
}

// With LogDateFormat "%Y-%m-%d %H:%M:%S" each line's own date decides its day.
TEST(ReadLogH, DatedLinesAreOfTheirOwnDay) {
  const auto dated = [](const std::string& lines) {
    // The header is yesterday's on purpose: lines that count below it do so by their own date.
    // Outside a run of today the reader asks just for lines holding the year, and each dated line
    // has "1994" in it.
    return "--------------------- Sun 02 Jan 1994, hpt/lnx 1.9 2024-03-02\r\n" + lines + "\r\n";
  };
  // Key, blank, ten places of date, blank, eight of time and one blank put the text at column 22.
  // The counts give 1 + 2 = 3 imported; there is no netmail area line, so the details hold the
  // echo area alone.
  const std::string toss_of_today =
      "4 1994-01-03 00:00:02 Statistics:\r\n"
      "4 1994-01-03 00:00:02      arc:     0   netMail:    1   echoMail:     2         CC:     0\r\n"
      "4 1994-01-03 00:00:02    pkt's:     1      dupe:    0   passthru:     0   exported:     0\r\n"
      "4 1994-01-03 00:00:02 Areas summary:\r\n"
      "4 1994-01-03 00:00:02 echo area TESTNET.GENERAL - 2 msgs\r\n";
  // A line's own date outweighs the header in both directions: under today's header, the exported
  // 4 dated yesterday is read but not counted. In the last case "1994-1-03" has a dash where a
  // digit must be, so the second "Statistics:" line opens the block. Then netMail 1 counts, and
  // the 5 is dropped because "0:00:02" lacks a digit of the hour.
  const TransferCase cases[] = {
      {"a run begun yesterday whose toss ends after midnight is today's",
       dated("1 1994-01-02 23:59:59 Start tossing...\r\n" + toss_of_today),
       ExpectedTransfer::Found("00:00 on 01-03-94").Imported(3).Details("[in]    echo area TESTNET.GENERAL - 2 msgs\n")},
      {"lines dated yesterday under a header of today are yesterday's",
       "--------------------- Mon 03 Jan 1994, hpt/lnx 1.9\r\n"
       "D 1994-01-02 23:59:59 Statistics\r\nD 1994-01-02 23:59:59     exported:    4\r\n\r\n",
       {}},
      {"a dated log after an undated one", HptRun(kYesterday, Scan("23:50:00", 5)) + dated(toss_of_today),
       ExpectedTransfer::Found("00:00 on 01-03-94").Imported(3).Details("[in]    echo area TESTNET.GENERAL - 2 msgs\n")},
      {"a date not of the form is no event line",
       dated("4 1994-1-03 00:00:02 Statistics:\r\n4 1994-01-03 00:00:02 Statistics:\r\n"
             "4 1994-01-03 00:00:02      arc:     0   netMail:    1\r\n"
             "4 1994-01-03 0:00:02      arc:     0   netMail:    5\r\n"),
       ExpectedTransfer::Found("00:00 on 01-03-94").Imported(1)},
  };
  ExpectEachCase(ReadLogH, cases);
}

TEST(ReadLogH, NotFoundReportNamesTheLogAndWritesNothing) {
  // The toss is complete and has counts, so the header's date is the one thing that keeps it from
  // being found.
  ReaderRun reader(ReadLogH, HptRun(kYesterday, Toss("04:15:03", 2, 12, 0)));
  ExpectNotFoundReport(reader, "===> Collecting information from MAIL.LOG\n", /*names_communication_error=*/true);
  // The pattern is in its month-first form even when no transfer was found.
  EXPECT_EQ(reader.summary().date_pattern.view(), "01-03-94");
}

}  // namespace
}  // namespace xferview
// clang-format on
