// The worked logs of the readers, all of Monday, January 3, 1994, shared by the unit tests of the readers and the whole
// runs of the program. Line ends are CR LF, as a DOS program writes them; those of today's tossers LF, as they write
// them on Linux.
#pragma once

#include <string>

// The expected screens and logs below are laid out one source line per
// line of the file they stand for; the formatter keeps out of them.
// clang-format off

namespace xferview_data {

// Type PC: an export run of 17 messages at 14:05 and an import run of 9 at
// 14:20 on `day` (as the log writes it, 01-03-94), so the stamp is
// "14:20 on " and the day; the details text is the "sent to" and the
// "File Received" line.
inline std::string WorkedLogPCOf(const std::string& day) {
  return "* XMAIL started\r\n" +
         day + "  14:05 Export to hub\r\n"
               "  3 messages sent to 1:234/5\r\n"
               "  Messages Exported ...... 17\r\n"
               "  EXPORT Facility Done\r\n" +
         day + "  14:20 Import from hub\r\n"
               "  File Received: 0105ABCD.MO1\r\n"
               "  Messages Imported ...... 9\r\n"
               "  IMPORT Facility Done\r\n";
}
inline const std::string kWorkedLogPC = WorkedLogPCOf("01-03-94");

// Two runs, each under a header with the date (columns 16 to 23) and the
// time (columns 28 to 32).
inline constexpr char kWorkedLogT[] =
    "------------------------------------------------------------\r\n"
    "Mail run at:    94-01-03    14:05:09\r\n"
    "EXPORT started\r\n"
    "    12 messages exported\r\n"
    "EXPORT completed, 1 packet made\r\n"
    "------------------------------------------------------------\r\n"
    "Mail run at:    94-01-03    14:20:44\r\n"
    "IMPORT started\r\n"
    "  30 messages imported\r\n"
    "IMPORT completed, 2 packets read\r\n";

// The counts stand at column 36.
inline constexpr char kWorkedLogR[] =
    "12/31/93 22:10:05 Export to hub     8\r\n"
    "01/03/94 14:05:22 Export to hub     25\r\n"
    "01/03/94 14:06:40 Import from hub   40\r\n"
    "01/03/94 14:07:02 Session closed\r\n";

inline constexpr char kWorkedLogP[] =
    "* POSTLINK session log\r\n"
    "01-03-94  14:05  Mail session begins\r\n"
    "  EXPORT Run\r\n"
    "    17 messages exported in 3 areas\r\n"
    "  Export Done\r\n"
    "  NETPACK Run\r\n"
    "  Channel 12 packed: 5 messages\r\n"
    "  Skipping pack of channel 14\r\n"
    "  NETPACK Done\r\n"
    "01-03-94  14:07  Connected to hub\r\n"
    "POSTLINK Done.\r\n";

// Read with the hub name NORTH.
inline constexpr char kWorkedLogG[] =
    "    25 Exported to NORTH on 01/03/94 at 14:05:09\r\n"
    "    12 Imported from NORTH on 01/03/94 at 14:06:30\r\n"
    "     3 Exported to SOUTH on 01/03/94 at 15:00:00\r\n"
    "    40 Exported to NORTH on 01/02/94 at 20:00:00\r\n";

inline constexpr char kWorkedLogI[] =
    "01/03/94 imported by the reading door\r\n"
    " Weekly Market Letter\r\n"
    "\r\n"
    "01/02/94 imported by the reading door\r\n"
    " Monthly Review\r\n"
    "01/03/94 imported by the reading door\r\n"
    " City Council Minutes\r\n";

// Type S: yesterday's run, today's toss of 2 netmails and 12 echomails
// that sent 3 at 04:15, and a run that failed at 05:00; the details text
// is the one per-area line, and the sign-off of the failed run.
inline constexpr char kWorkedLogS[] =
    "1994-01-02 23:30:02 SBBSecho (PID 4101) exiting with error level 0, EchoMail(4 imported, 0 exported)\n"
    "1994-01-03 04:15:02 Imported:    12 msgs testnet <- TESTNET.GENERAL\n"
    "1994-01-03 04:15:02 Imported:    12 msgs total\n"
    "1994-01-03 04:15:03 SBBSecho (PID 4242) exiting with error level 0, Packets(1 imported, 1 sent), NetMail(2 "
    "imported, 0 exported, 0 packed), EchoMail(12 imported, 3 exported)\n"
    "1994-01-03 05:00:01 SBBSecho (PID 4303) exiting with error level 1\n";

// Type H: yesterday's toss, then today's toss of 2 netmails and 12
// echomails and a scan that exported 3, both at 04:15.
inline constexpr char kWorkedLogH[] =
    "----------  Sun 02 Jan 1994, hpt/lnx 1.9.0-cur 2021-02-21\n"
    "4 23:30:02  Statistics:\n"
    "4 23:30:02       arc:     0   netMail:    0   echoMail:     4         CC:     0\n"
    "\n"
    "----------  Mon 03 Jan 1994, hpt/lnx 1.9.0-cur 2021-02-21\n"
    "4 04:15:03  Statistics:\n"
    "4 04:15:03       arc:     1   netMail:    2   echoMail:    12         CC:     0\n"
    "4 04:15:03     pkt's:     1      dupe:    0   passthru:     0   exported:     0\n"
    "4 04:15:03  Areas summary:\n"
    "4 04:15:03  echo area TESTNET.GENERAL - 12 msgs\n"
    "\n"
    "----------  Mon 03 Jan 1994, hpt/lnx 1.9.0-cur 2021-02-21\n"
    "D 04:15:09  Statistics\n"
    "D 04:15:09      exported:    3\n"
    "\n";

// Type C: yesterday's toss, today's toss of 12 that wrote 1 for the hub,
// and a scan that exported 2.
inline constexpr char kWorkedLogC[] =
    "= 02-Jan-94 23:30:01 Imported -> Imported messages:      4      Routed netmails:      0\n"
    "= 03-Jan-94 04:15:01 Area TESTNET.GENERAL -- 12 messages\n"
    "= 03-Jan-94 04:15:01    Total ->     Read messages:     12     Written messages:      1\n"
    "= 03-Jan-94 04:15:01 Imported -> Imported messages:     12      Routed netmails:      0\n"
    "= 03-Jan-94 04:15:01      Bad ->      Bad messages:      0   Duplicate messages:      0\n"
    "= 03-Jan-94 04:15:09 2 messages exported\n";

}  // namespace xferview_data
// clang-format on
