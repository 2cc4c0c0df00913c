// Logs and news-file helpers for the end-to-end runs of the later screens
// (styles 5 to 8 and the publications screen).
#pragma once

#include <initializer_list>
#include <string>

namespace xferview_e2e {

// The worked type PC log of a day given as MM-DD-YY: 17 messages exported
// at 14:05 and 9 imported at 14:20, so the stamp is "14:20 on " and the day.
inline std::string PcLogOf(const std::string& day) {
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

// The worked type I log of January 3, 1994: two publications of today
// (Weekly Market Letter, then City Council Minutes) around an empty line and
// a record of January 2, which is dropped with its name line.
inline const char kWorkedTypeILog[] =
    "01/03/94 10:15 imported\r\n"
    " Weekly Market Letter\r\n"
    "\r\n"
    "01/02/94 09:00 imported\r\n"
    " Monthly Review\r\n"
    "01/03/94 11:40 imported\r\n"
    " City Council Minutes\r\n";

// The reader of type I logs says this when it starts; a build without it
// reads such a log as it reads a type PC log.
inline const char kTypeIReaderProgress[] = "===> Looking for publications updated today.\n";

// The rows of a news file joined as DOS text: each line end becomes CR LF.
inline std::string Dos(std::initializer_list<std::string> rows) {
  std::string file;
  for (const std::string& row : rows) {
    for (const char c : row) {
      if (c == '\n') file += '\r';
      file += c;
    }
  }
  return file;
}

}  // namespace xferview_e2e
