/*
 * Drives whole runs through RunXferview with --dry-run on a FakePlatform, then checks the console
 * text and that the fake's files are unchanged. Board supplies the configuration, the log, the
 * folders and scripted UTI programs, and Told searches everything the console received. One test
 * follows a run that succeeds with many outputs, the other a run that fails on a missing folder.
 */
#include "run/dry_run_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "run/run_order.h"

namespace xferview {
namespace {

// Ten value lines, the count that the configuration must have. The log and news names carry no
// folder, so the dry run looks for their folder as ".".
constexpr char kConfiguration[] =
    "reserved\r\nreserved\r\nPC\r\n1\r\nA\r\nHarbour Lights BBS\r\nMetroNet\r\nMAIL.LOG\r\nNEWS.ASC\r\nNEWS.ANS\r\n";
constexpr char kPcLog[] =
    "01-03-94  09:15 Export to hub\r\n"
    "  4 messages sent to 1:234/5\r\n"
    "  Messages Exported ...... 4\r\n"
    "  EXPORT Facility Done\r\n";

// A board whose every folder exists, and with the UTI programs of a board.
struct Board {
  Board() {
    platform.files["B.CFG"] = kConfiguration;
    platform.files["MAIL.LOG"] = kPcLog;
    platform.files["/bbs/UTIHIGH.NUM"] = "77\r\n";
    for (const char* folder : {".", "/bbs/", "www/"}) platform.folders[folder] = folder;
    platform.children["UTIHIGH.EXE"] = [](FakePlatform& p, const FakePlatform::ChildRun& child) {
      p.files[child.arguments.at(2)] = "812\r\n";
      return 0;
    };
    platform.children["UTIIMPRT.EXE"] = [](FakePlatform&, const FakePlatform::ChildRun&) { return 0; };
  }
  int Run(std::vector<const char*> arguments) {
    // This argv[0] makes "/bbs/" the program directory, where the tests expect UTIHIGH.NUM,
    // MSG.TXT and XFERVIEW.ERR.
    arguments.insert(arguments.begin(), "/bbs/xferview");
    return RunXferview(platform, static_cast<int>(arguments.size()), arguments.data());
  }
  bool Told(const std::string& text) const { return platform.console.find(text) != std::string::npos; }
  FakePlatform platform;
};

TEST(DryRun, TheWholeRunChangesNoFileRunsNoProgramAndTakesNoLock) {
  Board board;
  const auto before = board.platform.files;
  EXPECT_EQ(board.Run({"--dry-run", "/F12", "--html", "www/P.HTM", "--history", "H.CSV", "--json", "S.JSN", "B.CFG"}),
            0)
      << board.platform.console;
  EXPECT_EQ(board.platform.files, before);
  EXPECT_TRUE(board.platform.child_runs.empty());
  EXPECT_TRUE(board.platform.held_locks.empty());
  // Of the host's file calls only reads and looks: the writes never reach it.
  for (const std::string& call : board.platform.calls) {
    EXPECT_TRUE(call.rfind("open ", 0) == 0 || call.rfind("look ", 0) == 0) << call;
  }
  EXPECT_TRUE(board.Told("===> Dry run: nothing is written, and no UTI program is run\n"));
  EXPECT_TRUE(board.Told("===> Dry run: would delete /bbs/UTIHIGH.NUM\n"));
  EXPECT_TRUE(
      board.Told("===> Dry run: not run: UTIHIGH.EXE 12 /bbs/UTIHIGH.NUM; the forum's highest message "
                 "number is taken as 0\n"));
  EXPECT_TRUE(board.Told("===> Dry run: would write /bbs/MSG.TXT (")) << board.platform.console;
  EXPECT_TRUE(board.Told("), the report:\nSYSOP\nXFERVIEW\nRELAY REPORT\n1\n0\n01-03-94\n"));
  EXPECT_TRUE(board.Told("===> Importing message number 1 \n===> Dry run: not run: UTIIMPRT.EXE 12 /bbs/MSG.TXT\n"));
  for (const char* file : {"H.CSV", "NEWS.ASC", "NEWS.ANS", "www/P.HTM", "S.JSN"}) {
    EXPECT_TRUE(board.Told(std::string("===> Dry run: would write ") + file + " (")) << file;
  }
}

// A file whose folder is missing could not be made by the run either: the
// dry run fails where the run would, and its entry is told, not logged.
TEST(DryRun, AFileInAMissingFolderFailsAsTheRunWould) {
  Board board;
  board.platform.files.erase("/bbs/UTIHIGH.NUM");
  const auto before = board.platform.files;
  // "none/" is not among the board's folders, so OpenForWriting returns nullptr for the page and
  // the run ends with 1.
  EXPECT_EQ(board.Run({"--dry-run", "/NI", "--html", "none/P.HTM", "B.CFG"}), 1);
  // The message ends its own line; the empty line after it is the "\n" that DrySink writes before
  // it tells an append.
  EXPECT_TRUE(
      board.Told("\n *************** Unable to write HTML page: none/P.HTM! *************\n"
                 "\n===> Dry run: would append "))
      << board.platform.console;
  // Of the three line ends, the first closes the line from Tell and the other two are those
  // FailRun prints after the entry.
  EXPECT_TRUE(board.Told(" bytes to /bbs/XFERVIEW.ERR\n\n\n"));
  EXPECT_EQ(board.platform.files, before);
}

}  // namespace
}  // namespace xferview
