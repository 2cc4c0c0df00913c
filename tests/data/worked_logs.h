// The worked logs of the six readers, all of Monday, January 3, 1994, shared by the unit tests of the readers and the whole
// runs of the program. Line ends are CR LF, as a DOS program writes them.
#pragma once

#include <string>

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

}  // namespace xferview_data
