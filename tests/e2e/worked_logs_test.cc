// The worked log of each log type, read through the whole program on
// Monday, January 3, 1994 at 14:30: the report that the stand-in UTI
// programs store (counts, details text, date) and the bulletin (stamp,
// publications) show what the reader found.
#include "worked_logs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e_support.h"

namespace xferview_e2e {
namespace {

constexpr char kStandIns[] = XFERVIEW_BINARY_DIR "/uti";

// The head of the report up to its text marker; message 1 of an empty forum.
std::string ReportHead(const std::string& subject, const std::string& date) {
  return "SYSOP\r\nXFERVIEW\r\n" + subject + "\r\n1\r\n0\r\n" + date + "\r\n2:30pm\r\nPRIVATE\r\nN\r\nN\r\nTEXT:\r\n";
}

std::string RelayBody(const std::string& exported, const std::string& imported, const std::string& details) {
  return "  XFERVIEW has found that:\r\n"
         "      " +
         exported +
         " messages were exported and\r\n"
         "      " +
         imported +
         " messages were imported\r\n"
         "  to/from MetroNet today.\r\n\r\n"
         "  The following messages also appeared in MAIL.LOG:\r\n" +
         details + "\r\n";
}

struct WorkedCase {
  const char* log_type;  // configuration line 3
  const char* log;
  std::string report;
  std::string stamp_row;  // row 3 of the Banner in the ASCII news file
};

const WorkedCase kCases[] = {
    {"T", xferview_data::kWorkedLogT,
     // The date pattern is month-first again for the report.
     ReportHead("RELAY REPORT", "01-03-94") +
         RelayBody("12    ", "30    ", "EXPORT completed, 1 packet made\r\nIMPORT completed, 2 packets read\r\n"),
     "                             14:20 on 94-01-03\r\n"},
    {"R", xferview_data::kWorkedLogR,
     ReportHead("RELAY REPORT", "01/03/94") +
         RelayBody("25    ", "40    ",
                   "01/03/94 14:05:22 Export to hub     25\r\n01/03/94 14:06:40 Import from hub   40\r\n"
                   "01/03/94 14:07:02 Session closed\r\n"),
     "                             14:05 on 01/03/94\r\n"},
    {"P", xferview_data::kWorkedLogP,
     ReportHead("RELAY REPORT", "01-03-94") +
         RelayBody("17    ", "0     ",
                   "01-03-94  14:07  Connected to hub\r\n      Packed 1 channels.\r\n"
                   "      Skipped packing 1 channels.\r\n"),
     "                             14:05 on 01-03-94\r\n"},
    {"G NORTH", xferview_data::kWorkedLogG,
     ReportHead("RELAY REPORT", "01/03/94") + "  XFERVIEW has found that:\r\n"
                                              "      25     messages were exported and\r\n"
                                              "      12     messages were imported\r\n"
                                              "  to/from MetroNet today.\r\n\r\n"
                                              "  The following messages also appeared in MAIL.LOG:\r\n"
                                              "                 -- NONE FOUND --\r\n",
     "                             14:06 on 01/03/94\r\n"},
    {"I", xferview_data::kWorkedLogI,
     ReportHead("IMPORT REPORT", "01/03/94") + "  XFERVIEW has found that:\r\n"
                                               "      On 01/03/94, the following publications were\r\n"
                                               "      imported to PAGEHALL door by IMPORT.EXE:\r\n"
                                               "     =>City Council Minutes\r\n\r\n",
     ""},
    // Today's tossers: the date pattern is in the form of type PC for the
    // report, the per-area lines are its details, each marked with where
    // its mail went.
    {"S", xferview_data::kWorkedLogS,
     ReportHead("RELAY REPORT", "01-03-94") + RelayBody("3     ", "14    ",
                                                        "[in]    Imported:    12 msgs testnet <- TESTNET.GENERAL\r\n"
                                                        "[error] SBBSecho (PID 4303) exiting with error level 1\r\n"),
     "                             04:15 on 01-03-94\r\n"},
    {"H", xferview_data::kWorkedLogH,
     ReportHead("RELAY REPORT", "01-03-94") +
         RelayBody("3     ", "14    ", "[in]    echo area TESTNET.GENERAL - 12 msgs\r\n"),
     "                             04:15 on 01-03-94\r\n"},
    {"C", xferview_data::kWorkedLogC,
     ReportHead("RELAY REPORT", "01-03-94") +
         RelayBody("3     ", "12    ", "[in]    Area TESTNET.GENERAL -- 12 messages\r\n"),
     "                             04:15 on 01-03-94\r\n"},
};

// Runs the whole job, report included, on the stand-in UTI programs, whose
// message base is MSGBASE in the board folder.
ProgramRun RunWorked(const BoardFolder& board, const WorkedCase& c) {
  unsetenv("UTI_MESSAGE_BASE");
  board.Write("BOARD.CFG", Configuration(c.log_type, "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", c.log);
  RunOptions options;
  options.path_front = {kStandIns};
  return board.RunXferview({"BOARD.CFG"}, options);
}

TEST(WorkedLogs, EachLogTypeGivesTheReportAndStampItsReaderFound) {
  for (const WorkedCase& c : kCases) {
    SCOPED_TRACE(c.log_type);
    BoardFolder board;
    const ProgramRun run = RunWorked(board, c);
    ASSERT_EQ(run.exit_status, 0) << run.console;
    EXPECT_EQ(board.Read("MSGBASE/0/1.MSG"), c.report);
    EXPECT_FALSE(board.Exists("MSG.TXT"));
    EXPECT_FALSE(board.Exists("XFERVIEW.ERR"));
    if (!c.stamp_row.empty()) {
      const std::string ascii = board.Read("NEWS.ASC");
      EXPECT_NE(ascii.find("\r\n" + c.stamp_row), std::string::npos) << ascii;
    }
  }
}

// The publications screen lists both publications of today in the order of
// the log, each centred at 70 between the box's borders.
TEST(WorkedLogs, TypeIBulletinListsTodaysPublicationsInLogOrder) {
  BoardFolder board;
  const ProgramRun run = RunWorked(board, kCases[4]);
  ASSERT_EQ(run.exit_status, 0) << run.console;
  const std::string ascii = board.Read("NEWS.ASC");
  const std::string border = "\xBA";
  const std::string first =
      "    " + border + std::string(25, ' ') + "Weekly Market Letter" + std::string(25, ' ') + border + "\r\n";
  const std::string second =
      "    " + border + std::string(25, ' ') + "City Council Minutes" + std::string(25, ' ') + border + "\r\n";
  const std::size_t first_at = ascii.find(first);
  ASSERT_NE(first_at, std::string::npos) << ascii;
  EXPECT_EQ(ascii.find(second), first_at + first.size());
}

}  // namespace
}  // namespace xferview_e2e
