/*
 * Checks which folder a run takes as its program directory, and that the files of a whole run land
 * there. The first two tests call ChooseProgramDirectory on a FakeRun and compare the text noted
 * in the settings. The last one drives RunXferview on a FakePlatform and looks at the children's
 * arguments, the error log and the file names. Each case builds its own fake, so no variable or
 * file passes from one case to the next.
 */
#include "run/program_directory.h"

#include <gtest/gtest.h>

#include <string>

#include "run/fake_run.h"
#include "run/run_order.h"

namespace xferview {
namespace {

// The folder that the build of these cases installs xferview into.
constexpr char kInstalled[] = "/usr/local/bin";

// One call of ChooseProgramDirectory and the text it must leave in the settings. An empty
// `directory` means the current directory. In `variable`, nullptr and "" are different inputs that
// must lead to the same choice.
struct ChoiceCase {
  const char* comment;
  const char* variable;  // XFERVIEW_DIR; nullptr: not set
  const char* argument0;
  const char* installed_folder;
  const char* directory;  // the program directory noted
};

// Expected folders keep their closing separator because file names are joined straight onto them.
// "xferview" alone has no separator, so its folder is already empty before the install folder is
// considered.
const ChoiceCase kChoiceCases[] = {
    {"installed, started by its full path", nullptr, "/usr/local/bin/xferview", kInstalled, ""},
    {"installed, the path written another way", nullptr, "/usr/local/sbin/../bin/xferview", kInstalled, ""},
    {"installed, through a linked folder", nullptr, "/opt/tools/xferview", kInstalled, ""},
    {"installed, started through PATH", nullptr, "xferview", kInstalled, ""},
    {"a copy in the board's folder", nullptr, "/home/bbs/xferview", kInstalled, "/home/bbs/"},
    {"a copy started from the current directory", nullptr, "./xferview", kInstalled, "./"},
    {"a copy in another system folder", nullptr, "/usr/bin/xferview", kInstalled, "/usr/bin/"},
    {"a build that names no install folder", nullptr, "/usr/local/bin/xferview", "", "/usr/local/bin/"},
    {"an install folder that does not exist", nullptr, "/home/bbs/xferview", "/nowhere/bin", "/home/bbs/"},
    {"the variable names the folder", "/home/bbs", "/usr/local/bin/xferview", kInstalled, "/home/bbs/"},
    {"the variable wins over a copy's own folder", "/home/bbs/files/", "/home/bbs/xferview", kInstalled,
     "/home/bbs/files/"},
    {"the variable wins over PATH", "/home/bbs", "xferview", kInstalled, "/home/bbs/"},
    {"a folder of the variable that ends with a backslash", "D:\\BBS\\", "xferview", kInstalled, "D:\\BBS\\"},
    {"a folder of the variable relative to the current one", "board", "/usr/local/bin/xferview", kInstalled, "board/"},
    {"an empty variable counts as not set", "", "/home/bbs/xferview", kInstalled, "/home/bbs/"},
    {"an empty variable, installed", "", "/usr/local/bin/xferview", kInstalled, ""},
};

TEST(ProgramDirectory, ComesFromTheVariableTheInstallFolderOrArgumentZero) {
  for (const ChoiceCase& row : kChoiceCases) {
    SCOPED_TRACE(row.comment);
    FakeRun fake;
    // Maps each spelling of a folder to the folder it stands for: "/opt/tools/" and
    // "/usr/local/bin" share a value, so that row expects the current directory. The noted folder
    // ends with "/" and kInstalled does not, hence both spellings. "/nowhere/bin" has no entry,
    // and its row keeps argument 0's folder.
    fake.platform.folders = {
        {"/usr/local/bin", "/usr/local/bin"},
        {"/usr/local/bin/", "/usr/local/bin"},
        {"/usr/local/sbin/../bin/", "/usr/local/bin"},
        {"/opt/tools/", "/usr/local/bin"},
        {"/usr/bin/", "/usr/bin"},
        {"/home/bbs/", "/home/bbs"},
        {"./", "/home/bbs"},
    };
    // A variable that is not set gets no entry, while an empty one gets an entry holding "".
    if (row.variable != nullptr) fake.platform.environment[kProgramDirectoryVariable] = row.variable;
    ChooseProgramDirectory(fake.run, row.argument0, row.installed_folder);
    EXPECT_EQ(fake.run.settings.program_directory.view(), std::string_view(row.directory));
  }
}

// The variable is cut as argument 0 is: a name too long for the field (with
// its "/") ends at its last separator within the field, a folder above it.
TEST(ProgramDirectory, LongFolderOfTheVariableIsCutToAFolderAboveIt) {
  // The first name has 5 + 121 = 126 characters and just fits with its "/". One more makes 128,
  // and the last separator within the first 127 is the one after "/bbs". In the third row the
  // later separators lie beyond the field, and the last row has none at all, which leaves the
  // current directory.
  const struct {
    std::string variable;
    std::string directory;
  } cases[] = {
      {"/bbs/" + std::string(121, 'd'), "/bbs/" + std::string(121, 'd') + "/"},  // 127 with its "/"
      {"/bbs/" + std::string(122, 'd'), "/bbs/"},                                // 128 with its "/"
      {"/bbs/" + std::string(200, 'd') + "/files", "/bbs/"},
      {std::string(200, 'd'), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable.size());
    FakeRun fake;
    fake.platform.environment[kProgramDirectoryVariable] = c.variable;
    // The folder of argument 0 differs from every expected result, so falling back to it would
    // show, even where the variable is cut to nothing.
    ChooseProgramDirectory(fake.run, "/home/bbs/xferview", kInstalled);
    EXPECT_EQ(fake.run.settings.program_directory.view(), c.directory);
  }
}

// A whole run of an installed program: the error log and the files handed
// to the UTI programs lie in the current directory, or in the folder that
// XFERVIEW_DIR names.
TEST(ProgramDirectory, WholeRunKeepsItsFilesInTheFolderChosen) {
  const struct {
    const char* variable;
    const char* directory;
  } cases[] = {{nullptr, ""}, {"/home/bbs", "/home/bbs/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory);
    FakePlatform platform;
    platform.folders = {{"/usr/local/bin/", "/usr/local/bin"}, {"/usr/local/bin", "/usr/local/bin"}};
    if (c.variable != nullptr) platform.environment[kProgramDirectoryVariable] = c.variable;
    platform.files["BOARD.CFG"] =
        "reserved\r\nreserved\r\nPC\r\n1\r\nA\r\nHarbour Lights BBS\r\nMetroNet\r\nMAIL.LOG\r\nNEWS.ASC\r\nNEWS.ANS\r\n";
    platform.files["MAIL.LOG"] = "01-02-94  14:05 Export to hub\r\n";  // nothing of today: code 15 is logged
    // Stands in for the program that reports the high message number: it writes its answer to the
    // file named by its argument 2, which is the path checked below.
    platform.children["UTIHIGH.EXE"] = [](FakePlatform& fake, const FakePlatform::ChildRun& child) {
      fake.files[child.arguments.at(2)] = "812\r\n";
      return 0;
    };
    // A failing import keeps MSG.TXT on disk, where a successful one would have it deleted, and
    // adds a second message to the log.
    platform.children["UTIIMPRT.EXE"] = [](FakePlatform&, const FakePlatform::ChildRun&) { return 3; };
    const char* const argv[] = {"/usr/local/bin/xferview", "/F12", "BOARD.CFG"};
    EXPECT_EQ(RunXferview(platform, 3, argv, kInstalled), kExitFailure);  // error 14
    const std::string directory = c.directory;
    // Stops the case here if a child is missing, since the next lines index both runs.
    ASSERT_EQ(platform.child_runs.size(), 2u);
    EXPECT_EQ(platform.child_runs[0].arguments.at(2), directory + "UTIHIGH.NUM");
    EXPECT_EQ(platform.child_runs[1].arguments.at(2), directory + "MSG.TXT");
    EXPECT_EQ(platform.files.count(directory + "MSG.TXT"), 1u);  // left for the sysop after error 14
    const std::string log = platform.files[directory + "XFERVIEW.ERR"];
    EXPECT_NE(log.find("Today's date not found in MAIL.LOG."), std::string::npos) << log;
    EXPECT_NE(log.find("\r\n  An unknown UTIIMPRT error #3 has occurred."), std::string::npos) << log;
    // rfind with position 0 can match only at the start of the name, so this fails for a file
    // whose path begins with the install folder.
    for (const auto& file : platform.files) EXPECT_NE(file.first.rfind("/usr/local/bin", 0), 0u) << file.first;
  }
}

}  // namespace
}  // namespace xferview
