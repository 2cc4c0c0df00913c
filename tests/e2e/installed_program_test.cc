// Whole runs of an installed xferview: the program built with the bin folder
// of a scratch prefix as its install folder and placed there, started by its
// full path from a board's folder as a cron job starts it. While a test runs
// the install folder is read-only, as the system's program folders are to a
// board's user.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

constexpr char kInstallFolder[] = XFERVIEW_SCRATCH_BIN_FOLDER;
const std::string kInstalled = std::string(kInstallFolder) + "/xferview";
constexpr char kStandIns[] = XFERVIEW_BINARY_DIR "/uti";

// Stand-in UTI programs that note their arguments, one a line, in
// <name>.ARGS in the current directory. UTIHIGH.EXE writes the high number
// 812 into the file it is given; UTIIMPRT.EXE fails with exit code 3, so
// that MSG.TXT stays where xferview wrote it.
constexpr char kNotingHigh[] = "printf '%s\\n' \"$@\" > UTIHIGH.ARGS\nprintf '812\\r\\n' > \"$2\"\n";
constexpr char kFailingImport[] = "printf '%s\\n' \"$@\" > UTIIMPRT.ARGS\nexit 3\n";

// XFERVIEW.ERR after such a run: nothing of today (code 15), then error 14.
const std::string kErrorLog = ErrorLogEntry("",
                                            "\n==>  Screen display aborted due to following possible causes:"
                                            "\n==>      Communication Error reported in MAIL.LOG."
                                            "\n==>      Today's date not found in MAIL.LOG."
                                            "\n==>      /NS switch used on command line.") +
                              ErrorLogEntry("", "\n  An unknown UTIIMPRT error #3 has occurred.");

// Write permission taken from a folder for as long as this lives.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::string& path) : path_(path) { chmod(path_.c_str(), 0555); }
  ~ReadOnlyFolder() { chmod(path_.c_str(), 0755); }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  std::string path_;
};

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class InstalledRun : public ::testing::Test {
 protected:
  InstalledRun() {
    // The stand-ins keep their message base in the current directory.
    unsetenv("UTI_MESSAGE_BASE");
    board_.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    board_.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  }

  // A run on the day after the worked log's, so that nothing of today is
  // found (an entry in XFERVIEW.ERR), whose import fails (a second entry,
  // and MSG.TXT left in place).
  ProgramRun RunFailingImport(const std::string& program, std::vector<std::string> environment = {}) const {
    board_.MakeFolder("tools");
    board_.WriteProgram("tools/UTIHIGH.EXE", kNotingHigh);
    board_.WriteProgram("tools/UTIIMPRT.EXE", kFailingImport);
    RunOptions options;
    options.clock = "1994-01-04 14:30:00";
    options.path_front = {board_.PathOf("tools")};
    options.keep_path = false;
    options.program = program;
    options.environment = std::move(environment);
    return board_.RunXferview({"/F12", "BOARD.CFG"}, options);
  }

  // What a run that posts a failing import left in `folder`: both entries
  // of the error log, MSG.TXT and the lock file; UTIHIGH.NUM was read (the
  // message number is 813) and deleted.
  void ExpectFilesOfTheRunIn(const ProgramRun& run, const std::string& folder) const {
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.console.find("===> Importing message number 813 \n"), std::string::npos) << run.console;
    const std::string prefix = folder.empty() ? "" : folder + "/";
    EXPECT_EQ(board_.Read(prefix + "XFERVIEW.ERR"), kErrorLog);
    EXPECT_EQ(board_.Read(prefix + "MSG.TXT").rfind("SYSOP\r\nXFERVIEW\r\nRELAY REPORT\r\n813\r\n", 0), 0u);
    EXPECT_TRUE(board_.Exists(prefix + "XFERVIEW.LCK"));
    EXPECT_FALSE(board_.Exists(prefix + "UTIHIGH.NUM"));
  }

  BoardFolder board_;
};

TEST_F(InstalledRun, StartedByItsFullPathKeepsItsFilesInTheCurrentDirectory) {
  ReadOnlyFolder read_only(kInstallFolder);
  const std::vector<std::string> installed = NamesIn(kInstallFolder);
  const ProgramRun run = RunFailingImport(kInstalled);
  ExpectFilesOfTheRunIn(run, "");
  // The UTI programs were given the names in the current directory.
  EXPECT_EQ(board_.Read("UTIHIGH.ARGS"), "12\nUTIHIGH.NUM\n");
  EXPECT_EQ(board_.Read("UTIIMPRT.ARGS"), "12\nMSG.TXT\n");
  EXPECT_EQ(NamesIn(kInstallFolder), installed);  // nothing written into the install folder
}

TEST_F(InstalledRun, StartedByItsFullPathPostsTheReportThroughTheStandIns) {
  ReadOnlyFolder read_only(kInstallFolder);
  const std::vector<std::string> installed = NamesIn(kInstallFolder);
  RunOptions options;
  options.path_front = {kStandIns};
  options.program = kInstalled;
  const ProgramRun run = board_.RunXferview({"/F12", "BOARD.CFG"}, options);
  EXPECT_EQ(run.exit_status, 0) << run.console;
  EXPECT_NE(run.console.find(kClosingLine), std::string::npos) << run.console;
  EXPECT_EQ(board_.Names(),
            (std::vector<std::string>{"BOARD.CFG", "MAIL.LOG", "MSGBASE", "NEWS.ANS", "NEWS.ASC", "XFERVIEW.LCK"}));
  EXPECT_EQ(board_.Names("MSGBASE/12"), std::vector<std::string>{"1.MSG"});
  EXPECT_EQ(NamesIn(kInstallFolder), installed);  // nothing written into the install folder
}

// XFERVIEW_DIR names the folder of the files for the installed program and
// for a copy in the board's folder alike, whatever path started them.
TEST_F(InstalledRun, VariableNamesTheFolderOfTheFiles) {
  ReadOnlyFolder read_only(kInstallFolder);
  const std::vector<std::string> installed = NamesIn(kInstallFolder);
  // "": build/xferview started as <board>/xferview.
  for (const std::string& program : {kInstalled, std::string()}) {
    SCOPED_TRACE(program);
    BoardFolder files;
    const ProgramRun run = RunFailingImport(program, {"XFERVIEW_DIR=" + files.path()});
    EXPECT_EQ(files.Read("XFERVIEW.ERR"), kErrorLog);
    EXPECT_EQ(files.Read("MSG.TXT").rfind("SYSOP\r\nXFERVIEW\r\nRELAY REPORT\r\n813\r\n", 0), 0u);
    EXPECT_EQ(files.Names(), (std::vector<std::string>{"MSG.TXT", "XFERVIEW.ERR", "XFERVIEW.LCK"}));
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(board_.Read("UTIHIGH.ARGS"), "12\n" + files.PathOf("UTIHIGH.NUM") + "\n");
    EXPECT_EQ(board_.Read("UTIIMPRT.ARGS"), "12\n" + files.PathOf("MSG.TXT") + "\n");
    EXPECT_FALSE(board_.Exists("XFERVIEW.ERR"));
    EXPECT_FALSE(board_.Exists("MSG.TXT"));
  }
  EXPECT_EQ(NamesIn(kInstallFolder), installed);  // nothing written into the install folder
}

// The same program started from anywhere but its install folder keeps its
// files beside the path that started it, as a copy on the board always has:
// a copy in a folder of the board, or a link to the installed program there.
TEST_F(InstalledRun, CopyOrLinkInTheBoardsFolderKeepsItsFilesBesideItself) {
  board_.MakeFolder("bin");
  std::filesystem::copy_file(kInstalled, board_.PathOf("bin/xferview"));
  board_.MakeFolder("link");
  std::filesystem::create_symlink(kInstalled, board_.PathOf("link/xferview"));
  for (const char* folder : {"bin", "link"}) {
    SCOPED_TRACE(folder);
    const ProgramRun run = RunFailingImport(board_.PathOf(std::string(folder) + "/xferview"));
    ExpectFilesOfTheRunIn(run, folder);
    EXPECT_EQ(board_.Read("UTIHIGH.ARGS"), "12\n" + board_.PathOf(std::string(folder) + "/UTIHIGH.NUM") + "\n");
    EXPECT_FALSE(board_.Exists("XFERVIEW.ERR"));
  }
}

}  // namespace
}  // namespace xferview_e2e
