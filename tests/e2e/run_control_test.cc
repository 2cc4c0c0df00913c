// Whole runs of run control: banner, closing line, exit statuses, XFERVIEW.ERR.
#include <gtest/gtest.h>

#include "e2e_support.h"

namespace xferview_e2e {
namespace {

// The worked type PC log of Monday, January 3, 1994.
const char kPcLog[] =
    "* XMAIL started\r\n"
    "01-03-94  14:05 Export to hub\r\n"
    "  3 messages sent to 1:234/5\r\n"
    "  Messages Exported ...... 17\r\n"
    "  EXPORT Facility Done\r\n"
    "01-03-94  14:20 Import from hub\r\n"
    "  File Received: 0105ABCD.MO1\r\n"
    "  Messages Imported ...... 9\r\n"
    "  IMPORT Facility Done\r\n";

TEST(RunControl, WorkedPcExampleEndsWithClosingLineAndNoErrorLog) {
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", kPcLog);
  const ProgramRun run = board.RunXferview({"/NI", "/NS", "BOARD.CFG"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.console, std::string(kBanner) +
                             "\n===>  Collecting configuration information from BOARD.CFG\n"
                             "===> Collecting information from MAIL.LOG\n"
                             "\n\n\n\n  XFERVIEW complete.\n");
  EXPECT_FALSE(board.Exists("XFERVIEW.ERR"));
}

}  // namespace
}  // namespace xferview_e2e
