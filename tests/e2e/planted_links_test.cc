// Whole runs as root in a board folder that another user may write, who
// has put links to a folder of root's (or to a file only root may read) in
// place of the folders and files that the run writes, reads and cleans up.
// Only root can give a link to another user: elsewhere the tests are
// skipped, saying why, unless XFERVIEW_REQUIRE_PLANTED_LINKS is set (as in
// CI, which runs as root), and then they fail.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

// A user of the board who may write its folder, and plants the links.
constexpr uid_t kPlanter = 4321;
constexpr char kRootsOwn[] = "root's own\n";
constexpr char kWriteHigh812[] = "printf '812\\r\\n' > \"$2\"\n";
// The temporary file of a killed run, beside each of root's files.
constexpr char kStaleSuffix[] = ".AbC123";
constexpr long kThreeDays = 3 * 24 * 3600;

// Skips the test, saying why, where no link can be given to another user.
#define REQUIRE_ROOT()                                                             \
  do {                                                                             \
    if (geteuid() != 0) {                                                          \
      const char* why = "only root can plant a link of another user";              \
      if (std::getenv("XFERVIEW_REQUIRE_PLANTED_LINKS") != nullptr) FAIL() << why; \
      GTEST_SKIP() << why;                                                         \
    }                                                                              \
  } while (false)

// The bytes of each file of a folder, by name.
std::map<std::string, std::string> Contents(const BoardFolder& folder) {
  std::map<std::string, std::string> contents;
  for (const std::string& name : folder.Names()) contents[name] = folder.Read(name);
  return contents;
}

// A folder of root's: its files, and what a killed run left beside each,
// written three days ago.
void FillRootsFolder(const BoardFolder& roots) {
  chmod(roots.path().c_str(), 0700);
  const timeval long_ago[2] = {{time(nullptr) - kThreeDays, 0}, {time(nullptr) - kThreeDays, 0}};
  for (const char* name : {"P.HTM", "S.JSN", "H.CSV", "NEWS.ASC", "T.ANS"}) {
    roots.Write(name, kRootsOwn);
    chmod(roots.PathOf(name).c_str(), 0600);
    roots.Write(std::string(name) + kStaleSuffix, kRootsOwn);
    utimes(roots.PathOf(std::string(name) + kStaleSuffix).c_str(), long_ago);
  }
}

// A link at `name` in the board to `target`, given to `owner`.
void Plant(const BoardFolder& board, const std::string& name, const std::string& target, uid_t owner) {
  ASSERT_EQ(symlink(target.c_str(), board.PathOf(name).c_str()), 0) << name;
  ASSERT_EQ(lchown(board.PathOf(name).c_str(), owner, owner), 0) << name;
}

// A board of the worked log whose folder everyone may write, with
// stand-ins of the UTI programs, so that the run takes its turn and cleans
// up.
void MakeBoard(const BoardFolder& board, const std::string& ascii_path) {
  chmod(board.path().c_str(), 0777);
  board.Write("BOARD.CFG", "r\r\nr\r\nPC\r\n1\r\nA\r\nHarbour Lights BBS\r\nMetroNet\r\nMAIL.LOG\r\n" + ascii_path +
                               "\r\nNEWS.ANS\r\n");
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  board.MakeFolder("bin");
  board.WriteProgram("bin/UTIHIGH.EXE", kWriteHigh812);
  board.WriteProgram("bin/UTIIMPRT.EXE", "true\n");
}

// A run as root with a clock a day and an hour ahead (the files' own times
// as they are), so that what a killed run left three days ago is stale.
ProgramRun RunAsRoot(const BoardFolder& board, std::vector<std::string> arguments) {
  RunOptions options;
  options.clock = "+90000";
  options.environment = {"NO_FAKE_STAT=1"};
  options.path_front = {board.PathOf("bin")};
  arguments.insert(arguments.begin(), {"/F12", "/D1994-01-03"});
  arguments.push_back("BOARD.CFG");
  return board.RunXferview(arguments, options);
}

TEST(PlantedLinks, FolderLinksOfAnotherUserAreNeverFollowed) {
  REQUIRE_ROOT();
  struct Case {
    const char* comment;
    std::vector<std::string> arguments;
    std::string ascii_path;  // line 9 of the configuration
    const char* planted;     // the folder link put in the board folder
    std::string told;        // what the refusal shows
    const char* replaced;    // root's file that a link of root's has the run replace; nullptr: none
  };
  const Case cases[] = {
      {"the page",
       {"--html", "www/P.HTM"},
       "NEWS.ASC",
       "www",
       " *************** Unable to write HTML page: www/P.HTM! *************",
       "P.HTM"},
      {"the summary",
       {"--json", "www/S.JSN"},
       "NEWS.ASC",
       "www",
       " *************** Unable to write JSON summary: www/S.JSN! *************",
       "S.JSN"},
      {"the history",
       {"--history", "data/H.CSV"},
       "NEWS.ASC",
       "data",
       "  XFERVIEW unable to update the history file data/H.CSV",
       nullptr},
      {"the ASCII news file",
       {},
       "www/NEWS.ASC",
       "www",
       " *************** Unable to open ASCII news file: www/NEWS.ASC! *************",
       "NEWS.ASC"},
      {"the template",
       {"--template", "art/T.ANS"},
       "NEWS.ASC",
       "art",
       " *************** Unable to read template file: art/T.ANS! *************",
       nullptr},
  };
  for (const Case& c : cases) {
    for (const uid_t owner : {kPlanter, uid_t{0}}) {
      SCOPED_TRACE(std::string(c.comment) + (owner == 0 ? ", a link of root's" : ", a link of another user"));
      BoardFolder board;
      BoardFolder roots;
      MakeBoard(board, c.ascii_path);
      FillRootsFolder(roots);
      const auto before = Contents(roots);
      Plant(board, c.planted, roots.path(), owner);
      const ProgramRun run = RunAsRoot(board, c.arguments);
      if (owner == 0) {
        // Followed: the same run does replace and clean up root's files,
        // so that the refusal below is the link rule's.
        if (c.replaced != nullptr) {
          EXPECT_EQ(run.exit_status, 0) << run.console;
          EXPECT_NE(roots.Read(c.replaced), kRootsOwn);
          EXPECT_FALSE(roots.Exists(std::string(c.replaced) + kStaleSuffix));
        }
        continue;
      }
      EXPECT_EQ(run.exit_status, 1) << run.console;
      EXPECT_NE(run.console.find(c.told), std::string::npos) << run.console;
      EXPECT_NE(board.Read("XFERVIEW.ERR").find(c.told), std::string::npos) << board.Read("XFERVIEW.ERR");
      // Nothing of root's replaced, made, read into the bulletin or removed.
      EXPECT_EQ(Contents(roots), before);
      EXPECT_EQ(board.Read("NEWS.ANS").find("root's own"), std::string::npos);
    }
  }
}

// The sysop's template as another user's link to a file only root may
// read: refused with error 19, and its text is nowhere in the bulletin.
TEST(PlantedLinks, TemplateLinkOfAnotherUserIsNeverRead) {
  REQUIRE_ROOT();
  for (const uid_t owner : {kPlanter, uid_t{0}}) {
    SCOPED_TRACE(owner == 0 ? "a link of root's" : "a link of another user");
    BoardFolder board;
    BoardFolder roots;
    MakeBoard(board, "NEWS.ASC");
    FillRootsFolder(roots);
    Plant(board, "T.ANS", roots.PathOf("T.ANS"), owner);
    const ProgramRun run = RunAsRoot(board, {"--template", "T.ANS", "--html", "P.HTM"});
    if (owner == 0) {
      EXPECT_EQ(run.exit_status, 0) << run.console;
      EXPECT_NE(board.Read("NEWS.ASC").find("root's own"), std::string::npos) << "the template was not shown";
      continue;
    }
    const std::string told = " *************** Unable to read template file: T.ANS! *************";
    EXPECT_EQ(run.exit_status, 1) << run.console;
    EXPECT_NE(run.console.find(told), std::string::npos) << run.console;
    for (const char* written : {"NEWS.ASC", "NEWS.ANS", "P.HTM"}) EXPECT_FALSE(board.Exists(written)) << written;
  }
}

}  // namespace
}  // namespace xferview_e2e
