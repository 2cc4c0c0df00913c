// The stand-in UTI programs on their own: arguments, files, exit statuses
// and the layout of their message base.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace xferview_e2e {
namespace {

// Run changes to the board folder before it starts the program, so a relative path here would be
// looked up there.
const std::string kUtiHigh = XFERVIEW_BINARY_DIR "/uti/UTIHIGH.EXE";
const std::string kUtiImport = XFERVIEW_BINARY_DIR "/uti/UTIIMPRT.EXE";

// Exit statuses of the stand-ins.
constexpr int kSuccess = 0;
constexpr int kBadArguments = 1;
// The file named by the second argument can't be written by UTIHIGH or read by UTIIMPRT.
constexpr int kFileFailed = 2;
// A plain file stands where the message base or the forum's folder should be.
constexpr int kMessageBaseFailed = 3;

class UtiStandIns : public ::testing::Test {
 protected:
  // A value from the caller's environment would lead the programs to another message base than the
  // MSGBASE that the tests look at.
  UtiStandIns() { unsetenv("UTI_MESSAGE_BASE"); }

  // Runs `program` with `arguments` in the board folder and gives its exit
  // status; `message_base` is put in UTI_MESSAGE_BASE unless it is empty.
  int Run(const std::string& program, const std::vector<std::string>& arguments,
          const std::string& message_base = "") const {
    // These strings own the characters that argv points to, so the list must be complete before
    // argv is filled and must live until execv.
    std::vector<std::string> strings{program};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : strings) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      if (chdir(board_.path().c_str()) != 0) _exit(127);
      if (!message_base.empty()) setenv("UTI_MESSAGE_BASE", message_base.c_str(), 1);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so it is taken up again.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  BoardFolder board_;
};

TEST_F(UtiStandIns, BadArgumentsAreRefused) {
  struct Case {
    const char* comment;
    std::vector<std::string> arguments;
  };
  // No shell lies between Run and the program, so the empty forum and "1;rm" arrive as single
  // arguments just as written.
  const Case cases[] = {
      {"no argument", {}},
      {"the forum alone", {"12"}},
      {"one argument too many", {"12", "OUT.NUM", "more"}},
      {"an empty forum", {"", "OUT.NUM"}},
      {"a path out of the base", {"../x", "OUT.NUM"}},
      {"the folder above", {"..", "OUT.NUM"}},
      {"a path inside the base", {"1/2", "OUT.NUM"}},
      {"an absolute path", {"/tmp", "OUT.NUM"}},
      {"a DOS path", {"..\\x", "OUT.NUM"}},
      {"shell syntax", {"1;rm", "OUT.NUM"}},
      {"a sign", {"-1", "OUT.NUM"}},
      {"a blank", {" 1", "OUT.NUM"}},
      {"a letter after the digits", {"12a", "OUT.NUM"}},
      {"ten digits", {"1234567890", "OUT.NUM"}},
  };
  // The file exists, so an import is refused for its arguments and not for a missing message.
  board_.Write("IN.TXT", "a message\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    EXPECT_EQ(Run(kUtiHigh, c.arguments), kBadArguments);
    EXPECT_FALSE(board_.Exists("OUT.NUM"));
    std::vector<std::string> import_arguments = c.arguments;
    // UTIIMPRT reads its second argument where UTIHIGH writes it, so the name is exchanged: 12
    // OUT.NUM more becomes 12 IN.TXT more. Shorter lists stay as they are.
    if (import_arguments.size() >= 2) import_arguments[1] = "IN.TXT";
    EXPECT_EQ(Run(kUtiImport, import_arguments), kBadArguments);
    EXPECT_FALSE(board_.Exists("MSGBASE"));
  }
}

// A forum without a folder counts as empty and is no error.
TEST_F(UtiStandIns, HighNumberOfAnEmptyForumIsZero) {
  EXPECT_EQ(Run(kUtiHigh, {"12", "OUT.NUM"}), kSuccess);
  EXPECT_EQ(board_.Read("OUT.NUM"), "0\r\n");
  EXPECT_FALSE(board_.Exists("MSGBASE"));  // asking creates nothing
}

// The numbers are compared by value: as text, 99 would come after 812.
TEST_F(UtiStandIns, HighNumberIsTheLargestMessageFile) {
  board_.MakeFolder("MSGBASE/12");
  board_.Write("MSGBASE/12/9.MSG", "");
  board_.Write("MSGBASE/12/812.MSG", "");
  board_.Write("MSGBASE/12/99.MSG", "");
  board_.Write("MSGBASE/12/9999.msg", "");   // not a message: the name is ".MSG"
  board_.Write("MSGBASE/12/NOTES.MSG", "");  // not a message number
  board_.Write("MSGBASE/12/900.TXT", "");
  board_.MakeFolder("MSGBASE/13");
  board_.Write("MSGBASE/13/5000.MSG", "");  // another forum
  EXPECT_EQ(Run(kUtiHigh, {"12", board_.PathOf("OUT.NUM")}), kSuccess);
  EXPECT_EQ(board_.Read("OUT.NUM"), "812\r\n");
  EXPECT_EQ(Run(kUtiHigh, {"012", "OUT.NUM"}), kSuccess);  // leading zeros name the same forum
  EXPECT_EQ(board_.Read("OUT.NUM"), "812\r\n");
}

TEST_F(UtiStandIns, ImportStoresTheFileUnchangedAsTheNextMessage) {
  // The bytes CD and 1A show that the copy is binary. 1A ends a text file under DOS, so a copy
  // that stopped there would lose the tail.
  const std::string message = "SYSOP\r\nXFERVIEW\r\nRELAY REPORT\r\n\xCD\x1a tail";
  board_.Write("MSG.TXT", message);
  EXPECT_EQ(Run(kUtiImport, {"12", board_.PathOf("MSG.TXT")}), kSuccess);
  EXPECT_EQ(board_.Read("MSGBASE/12/1.MSG"), message);
  // The next number is the highest plus one, and 0012 must lead to the folder 12, so this message
  // becomes 2.
  EXPECT_EQ(Run(kUtiImport, {"0012", "MSG.TXT"}), kSuccess);
  EXPECT_EQ(board_.Read("MSGBASE/12/2.MSG"), message);
  EXPECT_EQ(board_.Read("MSG.TXT"), message);  // the file given is left as it was
  EXPECT_EQ(Run(kUtiHigh, {"12", "OUT.NUM"}), kSuccess);
  EXPECT_EQ(board_.Read("OUT.NUM"), "2\r\n");
}

// The folder "base" isn't made beforehand, so the import has to create it. Both programs need the
// same value, or UTIHIGH would look into another base.
TEST_F(UtiStandIns, MessageBaseFolderComesFromTheEnvironment) {
  board_.Write("MSG.TXT", "text\r\n");
  EXPECT_EQ(Run(kUtiImport, {"7", "MSG.TXT"}, board_.PathOf("base")), kSuccess);
  EXPECT_EQ(board_.Read("base/7/1.MSG"), "text\r\n");
  EXPECT_FALSE(board_.Exists("MSGBASE"));
  EXPECT_EQ(Run(kUtiHigh, {"7", "OUT.NUM"}, board_.PathOf("base")), kSuccess);
  EXPECT_EQ(board_.Read("OUT.NUM"), "1\r\n");
}

TEST_F(UtiStandIns, FilesThatCannotBeUsedAreReported) {
  struct Case {
    const char* comment;
    const std::string* program;
    std::vector<std::string> arguments;
    int exit_status;
  };
  board_.MakeFolder("FOLDER");
  board_.Write("NOT-A-FOLDER", "");
  const Case cases[] = {
      {"UTIHIGH: a file in a missing folder", &kUtiHigh, {"12", "MISSING/OUT.NUM"}, kFileFailed},
      {"UTIHIGH: a folder in place of the file", &kUtiHigh, {"12", "FOLDER"}, kFileFailed},
      {"UTIIMPRT: a missing message file", &kUtiImport, {"12", "MISSING.TXT"}, kFileFailed},
      {"UTIIMPRT: a folder in place of the file", &kUtiImport, {"12", "FOLDER"}, kFileFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    EXPECT_EQ(Run(*c.program, c.arguments), c.exit_status);
  }
  // None of the failures above may leave a message base behind. This must be checked before the
  // test makes MSGBASE itself.
  EXPECT_FALSE(board_.Exists("MSGBASE"));
  board_.Write("MSG.TXT", "text\r\n");
  EXPECT_EQ(Run(kUtiImport, {"12", "MSG.TXT"}, board_.PathOf("NOT-A-FOLDER")), kMessageBaseFailed);
  board_.MakeFolder("MSGBASE");
  // Now the base is a proper folder and only the forum's entry is wrong, which has to give the
  // same status from both programs.
  board_.Write("MSGBASE/12", "a file where the forum folder should be");
  EXPECT_EQ(Run(kUtiHigh, {"12", "OUT.NUM"}), kMessageBaseFailed);
  EXPECT_EQ(Run(kUtiImport, {"12", "MSG.TXT"}), kMessageBaseFailed);
  // UTIHIGH must not leave a number file when it can't read the forum.
  EXPECT_FALSE(board_.Exists("OUT.NUM"));
}

}  // namespace
}  // namespace xferview_e2e
