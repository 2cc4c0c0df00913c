/*
 * Posts report messages on the fake platform and checks MSG.TXT, the programs started, the console
 * and the files left behind. Scripted functions play the two UTI programs and note what MSG.TXT
 * holds while they run, because a successful post deletes it before the test can look. The first
 * fixture calls PostReportMessage directly with a prepared RunContext. The second goes through
 * RunXferview, from the command line and BOARD.CFG to the import. A run ended by an error arrives
 * as a RunEnded exception, which Post turns into an exit status.
 */
#include "report/post_report_message.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "run/run_order.h"

namespace xferview {
namespace {

// Ends with its separator, because the directory and the file name are joined with nothing between
// them.
constexpr char kBoard[] = "/bbs/";
constexpr char kMessageFile[] = "/bbs/MSG.TXT";
constexpr char kHighNumberFile[] = "/bbs/UTIHIGH.NUM";
constexpr char kErrorLog[] = "/bbs/XFERVIEW.ERR";

// Lines 1 to 3 of a relay report, as they stand while UTIHIGH.EXE runs.
constexpr char kRelayAddress[] =
    "SYSOP\r\n"
    "XFERVIEW\r\n"
    "RELAY REPORT\r\n";

// The details text of the worked type PC log: the "sent to" line and the
// "File Received" line, each with its line end.
constexpr char kPcDetails[] =
    "  3 messages sent to 1:234/5\n"
    "  File Received: 0105ABCD.MO1\n";

// Lines 1 to 11 of a relay report numbered 813, made on 01-03-94 at 14:30.
const std::string kRelayHeader813 = std::string(kRelayAddress) +
                                    "813\r\n"
                                    "0\r\n"
                                    "01-03-94\r\n"
                                    "2:30pm\r\n"
                                    "PRIVATE\r\n"
                                    "N\r\n"
                                    "N\r\n"
                                    "TEXT:\r\n";

// MSG.TXT of the worked type PC log of Monday, January 3, 1994, posted at
// 14:30 into a forum whose highest message is 812.
const std::string kPcMessage = kRelayHeader813 +
                               "  XFERVIEW has found that:\r\n"
                               "      17     messages were exported and\r\n"
                               "      9      messages were imported\r\n"
                               "  to/from MetroNet today.\r\n"
                               "\r\n"
                               "  The following messages also appeared in MAIL.LOG:\r\n"
                               "  3 messages sent to 1:234/5\r\n"
                               "  File Received: 0105ABCD.MO1\r\n"
                               "\r\n";

// The blank before the last line end is part of the output. The console gets bare line feeds,
// while the files get CR LF.
constexpr char kProgressLines813[] =
    "===> Collecting high message number from forum number 12\n"
    "===> Importing message number 813 \n";

// A context filled with the worked type PC example, and two UTI programs that succeed. Tests
// change a setting or script a program anew before they call Post.
class PostReportMessageTest : public ::testing::Test {
 protected:
  // The clock is not set here, so the 2:30pm of the expected header comes from the fake platform's
  // own clock. The 14:20 of the transfer stamp is a different time, which only the error log
  // shows.
  PostReportMessageTest() {
    RunSettings& settings = run_->settings;
    settings.program_directory.Assign(kBoard);
    settings.forum_number.Assign("12");
    settings.network_name.Assign("MetroNet");
    settings.log_path.Assign("MAIL.LOG");
    TransferSummary& summary = run_->summary;
    summary.exported_count = 17;
    summary.imported_count = 9;
    summary.transfer_stamp.Assign("14:20 on 01-03-94");
    summary.details.Assign(kPcDetails);
    summary.date_pattern.Assign("01-03-94");
    ScriptHighNumber("812\r\n");
    ScriptImport(0);
  }

  // UTIHIGH.EXE writes `content` into the file it is given and ends with 0;
  // it notes what MSG.TXT held while it ran.
  void ScriptHighNumber(const std::string& content) {
    // Assigning replaces an earlier script, so a test can call this again. The content is captured
    // by value, since the script runs after this function has returned and a temporary argument is
    // gone by then.
    platform_.children[kUtiHighProgram] = [this, content](FakePlatform& platform,
                                                           const FakePlatform::ChildRun& child) {
      // MSG.TXT lies beside the file that UTIHIGH.EXE is to write.
      std::string message_file = child.arguments.at(2);
      // Swaps the last 11 characters, so /bbs/UTIHIGH.NUM becomes /bbs/MSG.TXT. This also works
      // for a DOS directory and for a bare file name.
      message_file.replace(message_file.size() - std::string_view("UTIHIGH.NUM").size(), std::string::npos, "MSG.TXT");
      // Shows only what has reached the file, so it depends on the flush before UTIHIGH.EXE is
      // started. The [] adds an empty entry when there is no such file: a missing MSG.TXT would
      // read as an empty one.
      message_seen_by_high_ = platform.files[message_file];
      platform.files[child.arguments.at(2)] = content;
      return 0;
    };
  }

  // UTIIMPRT.EXE notes what MSG.TXT held and whether any other file (such as
  // UTIHIGH.NUM) was still there, and ends with `status`.
  void ScriptImport(int status) {
    platform_.children[kUtiImportProgram] = [this, status](FakePlatform& platform,
                                                           const FakePlatform::ChildRun& child) {
      message_seen_by_import_ = platform.files[child.arguments.at(2)];
      // Counts the files instead of looking for UTIHIGH.NUM, so another stray file sets the flag
      // as well. It means something only in a test that started with no files.
      high_number_seen_by_import_ = platform.files.size() != 1;  // MSG.TXT alone
      return status;
    };
  }

  // The exit status when the run was ended, nothing when the call returned.
  std::optional<int> Post(const char* subject = "RELAY REPORT") {
    // ReportError does not return: the exception leaves PostReportMessage at the point of failure
    // and destroys its open streams on the way. What is in the fake files afterwards is therefore
    // what a failed run leaves behind.
    try {
      PostReportMessage(*run_, subject, run_->summary.details.c_str());
    } catch (const RunEnded& ended) {
      return ended.exit_status;
    }
    return std::nullopt;
  }

  // The names in order of starting. A program that could not be started is listed too, as the
  // attempt is recorded.
  std::vector<std::string> ProgramsRun() const {
    std::vector<std::string> programs;
    for (const FakePlatform::ChildRun& child : platform_.child_runs) programs.push_back(child.program);
    return programs;
  }

  // Declared before run_, which keeps a reference to it: members are built in this order and
  // destroyed in reverse.
  FakePlatform platform_;
  std::unique_ptr<RunContext> run_ = std::make_unique<RunContext>(platform_);
  std::string message_seen_by_high_;
  std::string message_seen_by_import_;
  bool high_number_seen_by_import_ = false;
};

// The whole path without a fault: address lines, high number 812, message 813, import, and both
// files deleted.
TEST_F(PostReportMessageTest, WorkedPcExampleIsPostedAndCleanedUp) {
  EXPECT_EQ(Post(), std::nullopt);
  EXPECT_EQ(platform_.console, kProgressLines813);
  // Three lines and no more: they had to be on disk by then, and the message number was not yet
  // known.
  EXPECT_EQ(message_seen_by_high_, kRelayAddress);
  EXPECT_EQ(message_seen_by_import_, kPcMessage);
  // UTIHIGH.NUM is deleted as soon as its number is read, before the import begins.
  EXPECT_FALSE(high_number_seen_by_import_);
  EXPECT_TRUE(platform_.files.empty());  // neither MSG.TXT nor UTIHIGH.NUM is left
  EXPECT_EQ(run_->last_child_status, 0);
  ASSERT_EQ(platform_.child_runs.size(), 2u);
  EXPECT_EQ(platform_.child_runs[0].program, "UTIHIGH.EXE");
  // The first argument is the program's own name, as in argv. The forum number and the full file
  // name follow as separate strings.
  EXPECT_EQ(platform_.child_runs[0].arguments, (std::vector<std::string>{"UTIHIGH.EXE", "12", "/bbs/UTIHIGH.NUM"}));
  EXPECT_EQ(platform_.child_runs[1].program, "UTIIMPRT.EXE");
  EXPECT_EQ(platform_.child_runs[1].arguments, (std::vector<std::string>{"UTIIMPRT.EXE", "12", "/bbs/MSG.TXT"}));
}

// Checks the argument lists for different directories and forum numbers. No shell stands between,
// so nothing in them is split, expanded or dropped.
TEST_F(PostReportMessageTest, ProgramsGetTheForumAndTheFullNames) {
  struct Case {
    const char* comment;
    const char* program_directory;
    const char* forum;
    const char* high_number_file;
    const char* message_file;
  };
  // An empty forum number must stay in the list as an empty argument; if it vanished, the file
  // name would move into its place. The empty directory gives bare file names.
  const Case cases[] = {
      {"without /F", "/bbs/", "0", "/bbs/UTIHIGH.NUM", "/bbs/MSG.TXT"},
      {"a DOS program directory", "D:\\BBS\\", "12", "D:\\BBS\\UTIHIGH.NUM", "D:\\BBS\\MSG.TXT"},
      {"started without a directory", "", "12", "UTIHIGH.NUM", "MSG.TXT"},
      {"/F alone", "/bbs/", "", "/bbs/UTIHIGH.NUM", "/bbs/MSG.TXT"},
      {"shell syntax is one argument", "/bbs/", "1;rm", "/bbs/UTIHIGH.NUM", "/bbs/MSG.TXT"},
      {"so is a command substitution", "/bbs/", "$(x)", "/bbs/UTIHIGH.NUM", "/bbs/MSG.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    // The fixture serves the whole table, so runs and files of the case before must go. The
    // console may pile up, as this test does not look at it.
    platform_.child_runs.clear();
    platform_.files.clear();
    run_->settings.program_directory.Assign(c.program_directory);
    run_->settings.forum_number.Assign(c.forum);
    EXPECT_EQ(Post(), std::nullopt);
    ASSERT_EQ(platform_.child_runs.size(), 2u);
    EXPECT_EQ(platform_.child_runs[0].arguments, (std::vector<std::string>{"UTIHIGH.EXE", c.forum, c.high_number_file}));
    EXPECT_EQ(platform_.child_runs[1].arguments, (std::vector<std::string>{"UTIIMPRT.EXE", c.forum, c.message_file}));
    EXPECT_TRUE(platform_.files.empty());
  }
}

TEST_F(PostReportMessageTest, MessageNumberIsTheHighNumberPlusOne) {
  struct Case {
    const char* comment;
    const char* high_number_file;
    const char* line_4;         // of MSG.TXT
    const char* progress_line;  // the second one
  };
  // Blanks and tabs before the number are skipped, a plus sign is accepted, and reading stops at
  // the first character that is no digit. Text without a number counts as 0 and so gives message
  // 1. 99999999999 is held at 2147483647, and that number is not raised further, since adding 1
  // would overflow.
  const Case cases[] = {
      {"the worked example", "812\r\n", "813\r\n", "===> Importing message number 813 \n"},
      {"leading blanks", "   812\r\n", "813\r\n", "===> Importing message number 813 \n"},
      {"blanks, tabs and words after", " \t812 highest\r\n", "813\r\n", "===> Importing message number 813 \n"},
      {"no line end", "812", "813\r\n", "===> Importing message number 813 \n"},
      {"Linux line end", "812\n", "813\r\n", "===> Importing message number 813 \n"},
      {"only the first line counts", "812\r\n900\r\n", "813\r\n", "===> Importing message number 813 \n"},
      {"an empty file", "", "1\r\n", "===> Importing message number 1 \n"},
      {"an empty forum", "0\r\n", "1\r\n", "===> Importing message number 1 \n"},
      {"no digits", "none\r\n", "1\r\n", "===> Importing message number 1 \n"},
      {"a plus sign", "+41\r\n", "42\r\n", "===> Importing message number 42 \n"},
      {"beyond 16 bits", "40000\r\n", "40001\r\n", "===> Importing message number 40001 \n"},
      {"beyond 16 bits unsigned", "70000\r\n", "70001\r\n", "===> Importing message number 70001 \n"},
      {"the highest 32-bit number stays", "2147483647\r\n", "2147483647\r\n",
       "===> Importing message number 2147483647 \n"},
      {"beyond 32 bits stays at the end", "99999999999\r\n", "2147483647\r\n",
       "===> Importing message number 2147483647 \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    // The fake console collects output over the cases, and the comparison below is with the whole
    // of it.
    platform_.console.clear();
    ScriptHighNumber(c.high_number_file);
    EXPECT_EQ(Post(), std::nullopt);
    // sizeof counts the closing zero of the array, hence - 1.
    EXPECT_EQ(message_seen_by_import_.substr(0, sizeof kRelayAddress - 1), kRelayAddress);
    const std::string after_address = message_seen_by_import_.substr(sizeof kRelayAddress - 1);
    EXPECT_EQ(after_address.substr(0, after_address.find("\r\n") + 2), c.line_4);
    EXPECT_EQ(platform_.console,
              std::string("===> Collecting high message number from forum number 12\n") + c.progress_line);
  }
}

// Compares the complete message for mail logs and publications logs. The log type picks the body
// and, for type I, the subject too.
TEST_F(PostReportMessageTest, BodyFollowsTheLogType) {
  struct Case {
    const char* comment;
    LogType log_type;
    std::int16_t exported;
    std::int16_t imported;
    const char* date_pattern;
    const char* details;
    const char* subject_line;  // line 3 of MSG.TXT
    const char* body;
  };
  // The counts are padded to 6 columns and followed by one blank: 5 is followed by six blanks,
  // 32767 by two. The details bring their own line end and the body adds another, which gives the
  // empty line at the end. Where a mail log has no details, the NONE FOUND line takes their place
  // and no empty line follows. A publications log prints even empty details, so only the line end
  // remains.
  const Case cases[] = {
      {"counts left-aligned in 6 columns", LogType::kPC, 5, 120, "01-03-94", kPcDetails, "RELAY REPORT\r\n",
       "  XFERVIEW has found that:\r\n"
       "      5      messages were exported and\r\n"
       "      120    messages were imported\r\n"
       "  to/from MetroNet today.\r\n"
       "\r\n"
       "  The following messages also appeared in MAIL.LOG:\r\n"
       "  3 messages sent to 1:234/5\r\n"
       "  File Received: 0105ABCD.MO1\r\n"
       "\r\n"},
      {"no details", LogType::kPC, 0, 0, "01-03-94", "", "RELAY REPORT\r\n",
       "  XFERVIEW has found that:\r\n"
       "      0      messages were exported and\r\n"
       "      0      messages were imported\r\n"
       "  to/from MetroNet today.\r\n"
       "\r\n"
       "  The following messages also appeared in MAIL.LOG:\r\n"
       "                 -- NONE FOUND --\r\n"},
      {"a count of six digits' width", LogType::kT, 32767, -1, "01-03-94", "", "RELAY REPORT\r\n",
       "  XFERVIEW has found that:\r\n"
       "      32767  messages were exported and\r\n"
       "      -1     messages were imported\r\n"
       "  to/from MetroNet today.\r\n"
       "\r\n"
       "  The following messages also appeared in MAIL.LOG:\r\n"
       "                 -- NONE FOUND --\r\n"},
      {"type G has the mail body too", LogType::kG, 2, 3, "01/03/94", "G line\n", "RELAY REPORT\r\n",
       "  XFERVIEW has found that:\r\n"
       "      2      messages were exported and\r\n"
       "      3      messages were imported\r\n"
       "  to/from MetroNet today.\r\n"
       "\r\n"
       "  The following messages also appeared in MAIL.LOG:\r\n"
       "G line\r\n"
       "\r\n"},
      {"type I: publications", LogType::kI, 0, 0, "01/03/94", "     =>City Council Minutes\n", "IMPORT REPORT\r\n",
       "  XFERVIEW has found that:\r\n"
       "      On 01/03/94, the following publications were\r\n"
       "      imported to PAGEHALL door by IMPORT.EXE:\r\n"
       "     =>City Council Minutes\r\n"
       "\r\n"},
      {"type I without a publication keeps the line end", LogType::kI, 0, 0, "01/03/94", "", "IMPORT REPORT\r\n",
       "  XFERVIEW has found that:\r\n"
       "      On 01/03/94, the following publications were\r\n"
       "      imported to PAGEHALL door by IMPORT.EXE:\r\n"
       "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    // The context is reused, so the fields that differ between the cases are set anew in each
    // round.
    run_->settings.log_type = c.log_type;
    run_->summary.exported_count = c.exported;
    run_->summary.imported_count = c.imported;
    run_->summary.date_pattern.Assign(c.date_pattern);
    run_->summary.details.Assign(c.details);
    EXPECT_EQ(Post(), std::nullopt);
    EXPECT_EQ(message_seen_by_high_, std::string("SYSOP\r\nXFERVIEW\r\n") + c.subject_line);
    // Without a chosen day the date pattern itself is the header's date, so a pattern with slashes
    // shows up there with slashes.
    EXPECT_EQ(message_seen_by_import_, std::string("SYSOP\r\nXFERVIEW\r\n") + c.subject_line + "813\r\n0\r\n" +
                                           c.date_pattern + "\r\n2:30pm\r\nPRIVATE\r\nN\r\nN\r\nTEXT:\r\n" + c.body);
  }
}

// The subject has 30 characters, so the last five, CTERS, are lost. The call still succeeds: a
// long subject is no error.
TEST_F(PostReportMessageTest, SubjectIsCutTo25Characters) {
  EXPECT_EQ(Post("A SUBJECT OF THIRTY CHARACTERS"), std::nullopt);
  EXPECT_EQ(message_seen_by_high_, "SYSOP\r\nXFERVIEW\r\nA SUBJECT OF THIRTY CHARA\r\n");
}

TEST_F(PostReportMessageTest, TimeOfDayIsReadWhenTheMessageIsMade) {
  // The hour after midnight is written as 12 with am, so 00:07 becomes 12:07am. Only the time
  // comes from the clock here; the date is still that of the pattern.
  platform_.clock.hour = 0;
  platform_.clock.minute = 7;
  EXPECT_EQ(Post(), std::nullopt);
  EXPECT_NE(message_seen_by_import_.find("\r\n01-03-94\r\n12:07am\r\nPRIVATE\r\n"), std::string::npos);
}

// With /D the day of the publications is the chosen one, and the report is
// posted at the clock's date, in the form of the date pattern.
TEST_F(PostReportMessageTest, ChosenDayIsPostedAtTheClocksDate) {
  // Wednesday, January 5, 1994, at 00:05, two days after the chosen Monday.
  platform_.clock = {1994, 1, 5, 3, 0, 5};
  run_->settings.chosen_day = CalendarDay{1994, 1, 3, 1};
  run_->settings.log_type = LogType::kI;
  // The third character, a slash, becomes the separator of the posting date as well: 01/05/94 and
  // not 01-05-94.
  run_->summary.date_pattern.Assign("01/03/94");
  run_->summary.details.Assign("     =>City Council Minutes\n");
  EXPECT_EQ(Post(), std::nullopt);
  // Two dates in one message: the header has the clock's day, the body the day of the
  // publications.
  EXPECT_EQ(message_seen_by_import_,
            "SYSOP\r\nXFERVIEW\r\nIMPORT REPORT\r\n813\r\n0\r\n01/05/94\r\n12:05am\r\nPRIVATE\r\nN\r\nN\r\nTEXT:\r\n"
            "  XFERVIEW has found that:\r\n"
            "      On 01/03/94, the following publications were\r\n"
            "      imported to PAGEHALL door by IMPORT.EXE:\r\n"
            "     =>City Council Minutes\r\n"
            "\r\n");
}

// The function returns before it opens a file, prints a line or starts a program, so all three
// must be untouched.
TEST_F(PostReportMessageTest, WithoutImportNothingIsWrittenOrRun) {
  run_->settings.import_wanted = false;
  EXPECT_EQ(Post(), std::nullopt);
  EXPECT_TRUE(platform_.files.empty());
  EXPECT_TRUE(platform_.child_runs.empty());
  EXPECT_EQ(platform_.console, "");
}

// Every failure ends the run with exit status 1, prints its message after
// the progress lines so far, logs it with the transfer stamp, and leaves
// exactly these files behind.
TEST_F(PostReportMessageTest, FailuresLeaveTheirFilesBehind) {
  // An optional without a value means that the program is not scripted at all, which the fake
  // treats as one that cannot be started. The last member has a default, so rows without a fault
  // can leave it out.
  struct Case {
    const char* comment;
    bool message_file_unwritable;
    std::optional<int> high_status;      // nothing: UTIHIGH.EXE is missing
    const char* high_number_written;     // nullptr: UTIHIGH.EXE writes no file
    std::optional<int> import_status;    // nothing: UTIIMPRT.EXE is missing
    std::vector<std::string> programs_run;
    const char* console;
    const char* piece;                   // in the console and in the error log
    std::map<std::string, std::string> files_left;  // besides XFERVIEW.ERR
    const char* fault = nullptr;         // a call of the fake platform that fails
  };
  // The files left show how far the run came. MSG.TXT with the address lines alone means it ended
  // before the number was known; the full message means it ended at closing or importing.
  // UTIHIGH.NUM stays when UTIHIGH.EXE fails or the file cannot be read, because it is deleted
  // only after its number was taken. The statuses 256 and 512 are reported with their numbers like
  // an ordinary one. The backslash after /bbs/ belongs to the error text and not to the path that
  // is opened.
  const Case cases[] = {
      {"MSG.TXT cannot be created", true, 0, "812\r\n", 0, {}, "",
       "\n  XFERVIEW unable to open /bbs/\\MSG.TXT", {}},
      {"UTIHIGH.EXE cannot be run", false, std::nullopt, nullptr, 0, {"UTIHIGH.EXE"},
       "===> Collecting high message number from forum number 12\n",
       "\n  UTI unable to open text file, check UTI for proper operation", {{kMessageFile, kRelayAddress}}},
      {"UTIHIGH.EXE fails, leaving its file", false, 7, "812\r\n", 0, {"UTIHIGH.EXE"},
       "===> Collecting high message number from forum number 12\n",
       "\n  An unknown UTIHIGH error #7 has occurred. ",
       {{kMessageFile, kRelayAddress}, {kHighNumberFile, "812\r\n"}}},
      {"UTIHIGH.EXE ended by Ctrl-C", false, 256, nullptr, 0, {"UTIHIGH.EXE"},
       "===> Collecting high message number from forum number 12\n",
       "\n  An unknown UTIHIGH error #256 has occurred. ", {{kMessageFile, kRelayAddress}}},
      {"UTIHIGH.EXE ended by another signal", false, 512, nullptr, 0, {"UTIHIGH.EXE"},
       "===> Collecting high message number from forum number 12\n",
       "\n  An unknown UTIHIGH error #512 has occurred. ", {{kMessageFile, kRelayAddress}}},
      {"UTIHIGH.NUM cannot be opened", false, 0, nullptr, 0, {"UTIHIGH.EXE"},
       "===> Collecting high message number from forum number 12\n",
       "\n  XFERVIEW unable to open /bbs/\\UTIHIGH.NUM", {{kMessageFile, kRelayAddress}}},
      {"UTIIMPRT.EXE cannot be run", false, 0, "812\r\n", std::nullopt, {"UTIHIGH.EXE", "UTIIMPRT.EXE"},
       kProgressLines813, "\n  UTI unable to open text file, check UTI for proper operation",
       {{kMessageFile, kPcMessage}}},
      {"UTIIMPRT.EXE ends with 3", false, 0, "812\r\n", 3, {"UTIHIGH.EXE", "UTIIMPRT.EXE"}, kProgressLines813,
       "\n  An unknown UTIIMPRT error #3 has occurred.", {{kMessageFile, kPcMessage}}},
      // What the operating system fails. UTIHIGH.EXE is never run on a
      // file it may not find whole, nor UTIIMPRT.EXE on a message with
      // lines missing.
      {"the address lines of MSG.TXT are lost", false, 0, "812\r\n", 0, {}, "",
       "\n  XFERVIEW unable to open /bbs/\\MSG.TXT", {{kMessageFile, ""}}, "write /bbs/MSG.TXT"},
      {"MSG.TXT cannot be closed", false, 0, "812\r\n", 0, {"UTIHIGH.EXE"},
       "===> Collecting high message number from forum number 12\n", "\n  XFERVIEW unable to open /bbs/\\MSG.TXT",
       {{kMessageFile, kPcMessage}}, "finish /bbs/MSG.TXT"},
      // The first line is longer than the fake's first read.
      {"the first line of UTIHIGH.NUM cannot be read", false, 0, "812 in forum 12\r\n", 0, {"UTIHIGH.EXE"},
       "===> Collecting high message number from forum number 12\n",
       "\n  XFERVIEW unable to open /bbs/\\UTIHIGH.NUM",
       {{kMessageFile, kRelayAddress}, {kHighNumberFile, "812 in forum 12\r\n"}}, "read /bbs/UTIHIGH.NUM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    platform_.files.clear();
    platform_.child_runs.clear();
    platform_.console.clear();
    // Also removes the scripts of the fixture's constructor. Otherwise a program meant to be
    // missing would still run.
    platform_.children.clear();
    platform_.faults.clear();
    // A fault is named by the operation and the path, here the opening of MSG.TXT.
    if (c.message_file_unwritable) platform_.faults.insert(std::string("open ") + kMessageFile);
    if (c.fault != nullptr) platform_.faults.insert(c.fault);
    if (c.high_status) {
      // Copied out of the case so that the script holds plain values. The text pointer may be
      // kept, as it points to a string literal.
      const int status = *c.high_status;
      const char* written = c.high_number_written;
      // ScriptHighNumber does not serve here: it ends with 0 and writes a file, while these cases
      // need other statuses and sometimes no file.
      platform_.children[kUtiHighProgram] = [status, written](FakePlatform& platform,
                                                              const FakePlatform::ChildRun& child) {
        if (written != nullptr) platform.files[child.arguments.at(2)] = written;
        return status;
      };
    }
    if (c.import_status) ScriptImport(*c.import_status);

    EXPECT_EQ(Post(), kExitFailure);
    // Shows that nothing is started after the failure, above all no import of an unfinished
    // message.
    EXPECT_EQ(ProgramsRun(), c.programs_run);
    // The progress lines come first, then the error text, which the console closes with two line
    // feeds. The entry in the error log has none at its end.
    EXPECT_EQ(platform_.console, std::string(c.console) + c.piece + "\n\n");
    std::string log_entry = std::string("\nXFERVIEW Error occurred 14:20 on 01-03-94") + c.piece;
    // Turns LF into CR LF, as the log file has it. After the insertion the LF stands one place
    // further on, so the search goes on at + 2; from + 1 it would find the same LF again and never
    // end.
    for (std::size_t at = 0; (at = log_entry.find('\n', at)) != std::string::npos; at += 2) log_entry.insert(at, "\r");
    std::map<std::string, std::string> expected_files = c.files_left;
    expected_files[kErrorLog] = log_entry;
    // Compares names and contents of the whole file set, so a file too many fails the case just as
    // a missing one does.
    EXPECT_EQ(platform_.files, expected_files);
  }
}

// A number that an earlier run left must never pass for this run's: the
// file is deleted before UTIHIGH.EXE runs, and one that cannot be deleted
// is error 10 before anything is run.
TEST_F(PostReportMessageTest, HighNumberOfAnEarlierRunIsNeverUsed) {
  // The deletable round must come first, because the fault set in the second round is not taken
  // back.
  for (const bool deletable : {true, false}) {
    SCOPED_TRACE(deletable ? "deletable" : "undeletable");
    platform_.files.clear();
    platform_.child_runs.clear();
    platform_.files[kHighNumberFile] = "500\r\n";
    if (!deletable) platform_.faults.insert(std::string("delete ") + kHighNumberFile);
    // Succeeds without writing a file. The 500 on disk is then the only number there is, and using
    // it would let the post go through.
    platform_.children[kUtiHighProgram] = [](FakePlatform&, const FakePlatform::ChildRun&) { return 0; };
    // Both rounds end with the same error at different points. When the old file could be deleted,
    // UTIHIGH.EXE runs and opening its missing result fails; when not, the run ends before
    // UTIHIGH.EXE.
    EXPECT_EQ(Post(), kExitFailure);
    EXPECT_EQ(ProgramsRun(), deletable ? std::vector<std::string>{"UTIHIGH.EXE"} : std::vector<std::string>{});
    EXPECT_NE(platform_.console.find("\n  XFERVIEW unable to open /bbs/\\UTIHIGH.NUM\n\n"), std::string::npos);
    EXPECT_EQ(platform_.files.count(kHighNumberFile), deletable ? 0u : 1u);
  }
}

TEST_F(PostReportMessageTest, FilesOfTheProgramDirectoryAreNeverOpenedThroughALink) {
  EXPECT_EQ(Post(), std::nullopt);
  // Compared as a set: both files must have been opened with links refused, and no other file in
  // that way.
  EXPECT_EQ(platform_.opened_refusing_links, (std::set<std::string>{kMessageFile, kHighNumberFile}));
}

// Run control posts the report after the log reader, outside display mode
// and unless /NI was given.
class ReportInTheRunTest : public ::testing::Test {
 protected:
  // The third line of BOARD.CFG gives the log type PC; MetroNet and MAIL.LOG are the network and
  // the log named in the report. The tests supply the log themselves, since its contents decide
  // what is found.
  ReportInTheRunTest() {
    platform_.files["BOARD.CFG"] =
        "reserved\r\nreserved\r\nPC\r\n1\r\nA\r\nHarbour Lights BBS\r\nMetroNet\r\nMAIL.LOG\r\nNEWS.ASC\r\nNEWS.ANS\r\n";
    platform_.children[kUtiHighProgram] = [](FakePlatform& platform, const FakePlatform::ChildRun& child) {
      platform.files[child.arguments.at(2)] = "812\r\n";
      return 0;
    };
    // Keeps a copy of the message, since MSG.TXT is deleted after a successful import.
    platform_.children[kUtiImportProgram] = [this](FakePlatform& platform, const FakePlatform::ChildRun& child) {
      imported_ = platform.files[child.arguments.at(2)];
      return 0;
    };
  }

  // Builds an argument list as main gets it: the program name in front and a null pointer at the
  // end, which the count leaves out. The directory /bbs/ of the expected file names comes from
  // that program name.
  int Run(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "/bbs/xferview");
    arguments.push_back(nullptr);
    return RunXferview(platform_, static_cast<int>(arguments.size()) - 1, arguments.data());
  }

  FakePlatform platform_;
  std::string imported_;
};

// A type PC log of Monday, January 3, 1994 with one export run.
constexpr char kExportLog[] =
    "01-03-94  09:15 Export to hub\r\n"
    "  4 messages sent to 1:234/5\r\n"
    "  Messages Exported ...... 4\r\n"
    "  EXPORT Facility Done\r\n";

// The counts and details now come from the log reader and are not set by hand. The export run in
// the log gives 4 exported and 0 imported, and its "sent to" line becomes the details.
TEST_F(ReportInTheRunTest, TodaysTransferIsReported) {
  platform_.files["MAIL.LOG"] = kExportLog;
  EXPECT_EQ(Run({"/F12", "/NS", "BOARD.CFG"}), kExitSuccess);
  EXPECT_EQ(imported_,
            kRelayHeader813 +
            "  XFERVIEW has found that:\r\n"
            "      4      messages were exported and\r\n"
            "      0      messages were imported\r\n"
            "  to/from MetroNet today.\r\n"
            "\r\n"
            "  The following messages also appeared in MAIL.LOG:\r\n"
            "  4 messages sent to 1:234/5\r\n"
            "\r\n");
  ASSERT_EQ(platform_.child_runs.size(), 2u);
  EXPECT_EQ(platform_.child_runs[1].arguments, (std::vector<std::string>{"UTIIMPRT.EXE", "12", "/bbs/MSG.TXT"}));
  EXPECT_EQ(platform_.files.count(kMessageFile), 0u);
  // Fixes the place of the report in the run: after the log has been collected and before the
  // closing line.
  EXPECT_NE(platform_.console.find(std::string("===> Collecting information from MAIL.LOG\n") + kProgressLines813 +
                                   "\n\n\n\n  XFERVIEW complete.\n"),
            std::string::npos);
}

// The midnight run: yesterday's transfer is found through /D-1, and the
// report carries the date and time of the clock.
TEST_F(ReportInTheRunTest, YesterdaysTransferIsReportedAtTheClocksTime) {
  // Tuesday, January 4, 1994, at 00:05. The log has entries of January 3 only, so without /d-1
  // there would be no transfer for the day.
  platform_.clock = {1994, 1, 4, 2, 0, 5};
  platform_.files["MAIL.LOG"] = kExportLog;
  EXPECT_EQ(Run({"/F12", "/NS", "/d-1", "BOARD.CFG"}), kExitSuccess);
  const std::string header =
      std::string(kRelayAddress) + "813\r\n0\r\n01-04-94\r\n12:05am\r\nPRIVATE\r\nN\r\nN\r\nTEXT:\r\n";
  // Only the head is compared in full; the date in it is the clock's January 4 and not the day of
  // the transfer.
  EXPECT_EQ(imported_.substr(0, header.size()), header);
  EXPECT_NE(imported_.find("      4      messages were exported and\r\n"), std::string::npos);
  EXPECT_FALSE(platform_.files.count(kErrorLog));  // the transfer was found
}

TEST_F(ReportInTheRunTest, ReportIsPostedWhenTodaysTransferIsMissing) {
  // The log's only entry is of January 2, the day before the clock's date, so no transfer of today
  // is found.
  platform_.files["MAIL.LOG"] = "01-02-94  14:05 Export to hub\r\n";
  // The missing transfer does not make the run fail, and the message still goes out with the NONE
  // FOUND line.
  EXPECT_EQ(Run({"/NS", "BOARD.CFG"}), kExitSuccess);
  EXPECT_NE(imported_.find("\r\n                 -- NONE FOUND --\r\n"), std::string::npos);
  ASSERT_EQ(platform_.child_runs.size(), 2u);
  // No /F was given, so the forum number is 0.
  EXPECT_EQ(platform_.child_runs[0].arguments, (std::vector<std::string>{"UTIHIGH.EXE", "0", "/bbs/UTIHIGH.NUM"}));
}

// The log holds a transfer of today, so there would be something to post. Only the switch keeps
// the UTI programs from being run.
TEST_F(ReportInTheRunTest, DisplayModeAndNoImportPostNothing) {
  struct Case {
    const char* comment;
    std::vector<const char*> arguments;
  };
  const Case cases[] = {
      {"/NI", {"/NI", "/NS", "BOARD.CFG"}},
      {"/ni in small letters", {"/ni", "/NS", "BOARD.CFG"}},
      {"display mode", {"/3", "/NS", "BOARD.CFG"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    // The file count at the end of the round allows two files, so an error log from the round
    // before must not stay.
    platform_.files.erase(kErrorLog);
    platform_.files["MAIL.LOG"] = kExportLog;
    platform_.child_runs.clear();
    EXPECT_EQ(Run(c.arguments), kExitSuccess);
    EXPECT_TRUE(platform_.child_runs.empty());
    EXPECT_EQ(platform_.files.count(kMessageFile), 0u);
    EXPECT_EQ(platform_.files.count(kHighNumberFile), 0u);
    EXPECT_EQ(platform_.files.size(), 2u);  // the configuration and the log alone
  }
}

}  // namespace
}  // namespace xferview
