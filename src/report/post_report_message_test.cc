/*
 * Posts report messages through a fake platform and compares what is written, run, printed and
 * left behind with the expected text. Scripted handlers stand in for UTIHIGH.EXE and UTIIMPRT.EXE;
 * since a posted MSG.TXT is deleted, its text is seen through the copies that these handlers take
 * while they run. The fixture holds settings and counts of one worked example, and a test changes
 * just the part it is about before it posts. Tests with a table of cases post repeatedly on one
 * fixture, so whatever a post adds to the fake platform and a later check would count has to be
 * cleared between cases.
 */
#include "report/post_report_message.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace xferview {
namespace {

// The separator at the end is needed: the program directory and the file name are joined with
// nothing between them.
constexpr char kBoard[] = "/bbs/";
// The names as the post builds them from kBoard; they also serve as keys into the fake platform's
// files and as the path part of its faults.
constexpr char kMessageFile[] = "/bbs/MSG.TXT";
constexpr char kHighNumberFile[] = "/bbs/UTIHIGH.NUM";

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

// Console lines end with a plain \n, while the lines of MSG.TXT end with \r\n. The blank after 813
// belongs to the printed text.
constexpr char kProgressLines813[] =
    "===> Collecting high message number from forum number 12\n"
    "===> Importing message number 813 \n";

// Each test starts from a state in which a post succeeds: the forum's highest message is 812, so
// the message gets number 813, and both programs end with 0.
class PostReportMessageTest : public ::testing::Test {
 protected:
  PostReportMessageTest() {
    RunSettings& settings = settings_;
    settings.program_directory.Assign(kBoard);
    settings.forum_number.Assign("12");
    settings.network_name.Assign("MetroNet");
    settings.log_path.Assign("MAIL.LOG");
    TransferSummary& summary = summary_;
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
    // `content` is captured by copy because the handler runs during a later post, when the
    // caller's string may be gone. A second call replaces the handler, which lets a test script
    // another number for each case.
    platform_.children[kUtiHighProgram] = [this, content](FakePlatform& platform, const FakePlatform::ChildRun& child) {
      // MSG.TXT lies beside the file that UTIHIGH.EXE is to write.
      std::string message_file = child.arguments.at(2);
      // Cuts the 11 characters of UTIHIGH.NUM off the end and puts the other name there:
      // "/bbs/UTIHIGH.NUM" has 16 characters, the first 5 stay, and "/bbs/MSG.TXT" results.
      // Working from the argument keeps the handler right for whichever program directory a test
      // sets.
      message_file.replace(message_file.size() - std::string_view("UTIHIGH.NUM").size(), std::string::npos, "MSG.TXT");
      // Holds only what has been flushed by now, so a post that ran the program before flushing
      // the address lines would show up here.
      message_seen_by_high_ = platform.files[message_file];
      platform.files[child.arguments.at(2)] = content;
      return 0;
    };
  }

  // UTIIMPRT.EXE notes what MSG.TXT held and whether any other file (such as
  // UTIHIGH.NUM) was still there, and ends with `status`.
  void ScriptImport(int status) {
    // `status` is copied into the handler for the same reason as the content above; a status other
    // than 0 makes the post fail with error 14 and keep MSG.TXT.
    platform_.children[kUtiImportProgram] = [this, status](FakePlatform& platform,
                                                           const FakePlatform::ChildRun& child) {
      message_seen_by_import_ = platform.files[child.arguments.at(2)];
      // MSG.TXT is counted in any case, as the indexing above would add it if it were not there. A
      // size of 1 thus means that UTIHIGH.NUM was already deleted, and 2 that it was still there.
      high_number_seen_by_import_ = platform.files.size() != 1;  // MSG.TXT alone
      return status;
    };
  }

  // Leaves `silent_since` at its default, the empty string, so the body has no line about a silent
  // network. The details come from the summary at the time of the call, so a test may change them
  // up to then.
  Failure Post(const char* subject = "RELAY REPORT") {
    return PostReportMessage(platform_, console_, settings_, summary_, subject, summary_.details.c_str());
  }
  // The code of the failure, nothing when the message was posted.
  std::optional<ErrorCode> PostFails(const char* subject = "RELAY REPORT") {
    const Failure failure = Post(subject);
    if (!failure.failed()) return std::nullopt;
    return failure.code;
  }

  // In the order of the attempts. A program that could not be started is listed too, which is how
  // the failure cases tell "tried in vain" from "not tried".
  std::vector<std::string> ProgramsRun() const {
    std::vector<std::string> programs;
    for (const FakePlatform::ChildRun& child : platform_.child_runs) programs.push_back(child.program);
    return programs;
  }

  // Has to be declared before `console_`, which is built on it: members are initialized in the
  // order of their declaration.
  FakePlatform platform_;
  ConsoleStream console_{platform_};
  RunSettings settings_;
  TransferSummary summary_;
  // The two copies of MSG.TXT keep their text until the next run of the handler that fills them.
  // After a post that stops earlier they still show the message of the post before, so they are
  // only worth checking when the program has run.
  std::string message_seen_by_high_;
  std::string message_seen_by_import_;
  bool high_number_seen_by_import_ = false;
};

// The whole path of a successful post: address lines, UTIHIGH.EXE, number and body, UTIIMPRT.EXE,
// then the deletion of both files.
TEST_F(PostReportMessageTest, WorkedPcExampleIsPostedAndCleanedUp) {
  const Failure failure = Post();
  EXPECT_EQ(failure.code, ErrorCode::kNone);
  EXPECT_EQ(failure.child_status, 0);
  EXPECT_EQ(platform_.console, kProgressLines813);
  EXPECT_EQ(message_seen_by_high_, kRelayAddress);
  EXPECT_EQ(message_seen_by_import_, kPcMessage);
  EXPECT_FALSE(high_number_seen_by_import_);
  EXPECT_TRUE(platform_.files.empty());  // neither MSG.TXT nor UTIHIGH.NUM is left
  ASSERT_EQ(platform_.child_runs.size(), 2u);
  EXPECT_EQ(platform_.child_runs[0].program, "UTIHIGH.EXE");
  // The program's own name is argument 0 and the forum number argument 1, so the file is argument
  // 2, the one the handlers read.
  EXPECT_EQ(platform_.child_runs[0].arguments, (std::vector<std::string>{"UTIHIGH.EXE", "12", "/bbs/UTIHIGH.NUM"}));
  EXPECT_EQ(platform_.child_runs[1].program, "UTIIMPRT.EXE");
  EXPECT_EQ(platform_.child_runs[1].arguments, (std::vector<std::string>{"UTIIMPRT.EXE", "12", "/bbs/MSG.TXT"}));
}

// A network silent for longer than --quiet-after is named in the first
// line of the text, right after "TEXT:", of a mail report and of a report
// of publications; the rest of the message stays as it was.
TEST_F(PostReportMessageTest, ASilentLinkIsTheFirstLineOfTheText) {
  // Both kinds of body are tried. Each type is posted once without and once with a silent network,
  // and the two messages may differ in nothing but the added line.
  for (const LogType log_type : {LogType::kPC, LogType::kI}) {
    settings_.log_type = log_type;
    ASSERT_FALSE(Post().failed());
    // Copied before the second post, whose run of UTIIMPRT.EXE overwrites the member.
    const std::string without = message_seen_by_import_;
    ASSERT_FALSE(PostReportMessage(platform_, console_, settings_, summary_, "RELAY REPORT", summary_.details.c_str(),
                                   "1994-01-01 06:18")
                     .failed());
    std::string expected = without;
    const std::size_t text = expected.find("TEXT:\r\n");
    ASSERT_NE(text, std::string::npos);
    // sizeof counts the terminating zero of the literal: 8 - 1 = 7 characters are skipped, and the
    // new line lands right after the line end of "TEXT:".
    expected.insert(text + sizeof("TEXT:\r\n") - 1, "No mail from MetroNet since 1994-01-01 06:18\r\n");
    EXPECT_EQ(message_seen_by_import_, expected);
  }
}

// The forum number must arrive as one unchanged argument, even when it is empty or holds
// characters that a shell would act on. An empty program directory gives the bare file names.
TEST_F(PostReportMessageTest, ProgramsGetTheForumAndTheFullNames) {
  struct Case {
    const char* comment;
    const char* program_directory;
    const char* forum;
    const char* high_number_file;
    const char* message_file;
  };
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
    // The runs pile up over the posts, and the checks below look at entries 0 and 1, so each case
    // needs an empty list.
    platform_.child_runs.clear();
    platform_.files.clear();
    settings_.program_directory.Assign(c.program_directory);
    settings_.forum_number.Assign(c.forum);
    EXPECT_EQ(PostFails(), std::nullopt);
    ASSERT_EQ(platform_.child_runs.size(), 2u);
    EXPECT_EQ(platform_.child_runs[0].arguments,
              (std::vector<std::string>{"UTIHIGH.EXE", c.forum, c.high_number_file}));
    EXPECT_EQ(platform_.child_runs[1].arguments, (std::vector<std::string>{"UTIIMPRT.EXE", c.forum, c.message_file}));
    EXPECT_TRUE(platform_.files.empty());
  }
}

// Covers how the first line of UTIHIGH.NUM is read and how the next number is made from it. "812"
// gives 813, and an empty line or one without digits counts as 0 and gives 1. "99999999999" is
// read as 2147483647, which has no next number in 32 bits and is therefore kept instead of
// wrapping to a negative one.
TEST_F(PostReportMessageTest, MessageNumberIsTheHighNumberPlusOne) {
  struct Case {
    const char* comment;
    const char* high_number_file;
    const char* line_4;         // of MSG.TXT
    const char* progress_line;  // the second one
  };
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
    // The console text is compared as a whole, so the lines of the case before must go. The files
    // need no clearing, as a successful post deletes both.
    platform_.console.clear();
    ScriptHighNumber(c.high_number_file);
    EXPECT_EQ(PostFails(), std::nullopt);
    EXPECT_EQ(message_seen_by_import_.substr(0, sizeof kRelayAddress - 1), kRelayAddress);
    const std::string after_address = message_seen_by_import_.substr(sizeof kRelayAddress - 1);
    EXPECT_EQ(after_address.substr(0, after_address.find("\r\n") + 2), c.line_4);
    EXPECT_EQ(platform_.console,
              std::string("===> Collecting high message number from forum number 12\n") + c.progress_line);
  }
}

TEST_F(PostReportMessageTest, BodyFollowsTheLogType) {
  struct Case {
    const char* comment;
    LogType log_type;
    // Printed left-aligned in 6 columns with one blank after them: 5 is followed by 5 + 1 blanks,
    // 120 by 3 + 1, 32767 by 1 + 1, and -1 by 4 + 1.
    std::int16_t exported;
    std::int16_t imported;
    const char* date_pattern;
    const char* details;
    const char* subject_line;  // line 3 of MSG.TXT
    const char* body;
  };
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
    settings_.log_type = c.log_type;
    summary_.exported_count = c.exported;
    summary_.imported_count = c.imported;
    summary_.date_pattern.Assign(c.date_pattern);
    summary_.details.Assign(c.details);
    EXPECT_EQ(PostFails(), std::nullopt);
    EXPECT_EQ(message_seen_by_high_, std::string("SYSOP\r\nXFERVIEW\r\n") + c.subject_line);
    EXPECT_EQ(message_seen_by_import_, std::string("SYSOP\r\nXFERVIEW\r\n") + c.subject_line + "813\r\n0\r\n" +
                                           c.date_pattern + "\r\n2:30pm\r\nPRIVATE\r\nN\r\nN\r\nTEXT:\r\n" + c.body);
  }
}

TEST_F(PostReportMessageTest, SubjectIsCutTo25Characters) {
  EXPECT_EQ(PostFails("A SUBJECT OF THIRTY CHARACTERS"), std::nullopt);
  EXPECT_EQ(message_seen_by_high_, "SYSOP\r\nXFERVIEW\r\nA SUBJECT OF THIRTY CHARA\r\n");
}

// Midnight is hour 12 in the morning: 0:07 becomes 12:07am. The time comes from the clock and not
// from the transfer stamp of the summary, which says 14:20.
TEST_F(PostReportMessageTest, TimeOfDayIsReadWhenTheMessageIsMade) {
  platform_.clock.hour = 0;
  platform_.clock.minute = 7;
  EXPECT_EQ(PostFails(), std::nullopt);
  EXPECT_NE(message_seen_by_import_.find("\r\n01-03-94\r\n12:07am\r\nPRIVATE\r\n"), std::string::npos);
}

// With /D the day of the publications is the chosen one, and the report is
// posted at the clock's date, in the form of the date pattern.
TEST_F(PostReportMessageTest, ChosenDayIsPostedAtTheClocksDate) {
  // Wednesday, January 5, at 0:05, two days after the chosen Monday, so the two dates cannot be
  // mistaken for each other in the message.
  platform_.clock = {1994, 1, 5, 3, 0, 5};
  settings_.chosen_day = CalendarDay{1994, 1, 3, 1};
  settings_.log_type = LogType::kI;
  summary_.date_pattern.Assign("01/03/94");
  summary_.details.Assign("     =>City Council Minutes\n");
  EXPECT_EQ(PostFails(), std::nullopt);
  EXPECT_EQ(message_seen_by_import_,
            "SYSOP\r\nXFERVIEW\r\nIMPORT REPORT\r\n813\r\n0\r\n01/05/94\r\n12:05am\r\nPRIVATE\r\nN\r\nN\r\nTEXT:\r\n"
            "  XFERVIEW has found that:\r\n"
            "      On 01/03/94, the following publications were\r\n"
            "      imported to PAGEHALL door by IMPORT.EXE:\r\n"
            "     =>City Council Minutes\r\n"
            "\r\n");
}

// A post that is not wanted counts as a success, and it returns before it opens a file, prints a
// line or runs a program.
TEST_F(PostReportMessageTest, WithoutImportNothingIsWrittenOrRun) {
  settings_.import_wanted = false;
  EXPECT_EQ(PostFails(), std::nullopt);
  EXPECT_TRUE(platform_.files.empty());
  EXPECT_TRUE(platform_.child_runs.empty());
  EXPECT_EQ(platform_.console, "");
}

// Every failure is returned with its code and, for a UTI program, the
// status it ended with; nothing of it is printed after the progress lines
// so far (the run order shows and logs it: see
// run/report_in_the_run_test.cc), and exactly these files are left behind.
TEST_F(PostReportMessageTest, FailuresLeaveTheirFilesBehind) {
  struct Case {
    const char* comment;
    // Turned into a fault on opening MSG.TXT. This is the first thing that can go wrong, so
    // neither a progress line nor a program run comes before it.
    bool message_file_unwritable;
    std::optional<int> high_status;    // nothing: UTIHIGH.EXE is missing
    const char* high_number_written;   // nullptr: UTIHIGH.EXE writes no file
    std::optional<int> import_status;  // nothing: UTIIMPRT.EXE is missing
    std::vector<std::string> programs_run;
    const char* console;
    ErrorCode code;
    int child_status;  // what the message of 13 and 14 names
    std::map<std::string, std::string> files_left;
    // Written as the operation, a blank and the full name of the file, for example "write
    // /bbs/MSG.TXT".
    const char* fault = nullptr;  // a call of the fake platform that fails
  };
  // Printed after the address lines are flushed and before UTIHIGH.EXE is started. A failure from
  // there up to the closing of MSG.TXT shows this line alone.
  constexpr char kCollecting[] = "===> Collecting high message number from forum number 12\n";
  const Case cases[] = {
      {"MSG.TXT cannot be created", true, 0, "812\r\n", 0, {}, "", ErrorCode::kMessageFileNotCreated, 0, {}},
      {"UTIHIGH.EXE cannot be run",
       false,
       std::nullopt,
       nullptr,
       0,
       {"UTIHIGH.EXE"},
       kCollecting,
       ErrorCode::kUtiNotRun,
       kChildNotStarted,
       {{kMessageFile, kRelayAddress}}},
      {"UTIHIGH.EXE fails, leaving its file",
       false,
       7,
       "812\r\n",
       0,
       {"UTIHIGH.EXE"},
       kCollecting,
       ErrorCode::kUtiHighFailed,
       7,
       {{kMessageFile, kRelayAddress}, {kHighNumberFile, "812\r\n"}}},
      {"UTIHIGH.EXE ended by Ctrl-C",
       false,
       256,
       nullptr,
       0,
       {"UTIHIGH.EXE"},
       kCollecting,
       ErrorCode::kUtiHighFailed,
       256,
       {{kMessageFile, kRelayAddress}}},
      {"UTIHIGH.EXE ended by another signal",
       false,
       512,
       nullptr,
       0,
       {"UTIHIGH.EXE"},
       kCollecting,
       ErrorCode::kUtiHighFailed,
       512,
       {{kMessageFile, kRelayAddress}}},
      {"UTIHIGH.NUM cannot be opened",
       false,
       0,
       nullptr,
       0,
       {"UTIHIGH.EXE"},
       kCollecting,
       ErrorCode::kHighNumberNotOpened,
       0,
       {{kMessageFile, kRelayAddress}}},
      {"UTIIMPRT.EXE cannot be run",
       false,
       0,
       "812\r\n",
       std::nullopt,
       {"UTIHIGH.EXE", "UTIIMPRT.EXE"},
       kProgressLines813,
       ErrorCode::kUtiNotRun,
       kChildNotStarted,
       {{kMessageFile, kPcMessage}}},
      {"UTIIMPRT.EXE ends with 3",
       false,
       0,
       "812\r\n",
       3,
       {"UTIHIGH.EXE", "UTIIMPRT.EXE"},
       kProgressLines813,
       ErrorCode::kUtiImportFailed,
       3,
       {{kMessageFile, kPcMessage}}},
      // What the operating system fails. UTIHIGH.EXE is never run on a
      // file it may not find whole, nor UTIIMPRT.EXE on a message with
      // lines missing.
      {"the address lines of MSG.TXT are lost",
       false,
       0,
       "812\r\n",
       0,
       {},
       "",
       ErrorCode::kMessageFileNotCreated,
       0,
       {{kMessageFile, ""}},
       "write /bbs/MSG.TXT"},
      {"MSG.TXT cannot be closed",
       false,
       0,
       "812\r\n",
       0,
       {"UTIHIGH.EXE"},
       kCollecting,
       ErrorCode::kMessageFileNotCreated,
       0,
       {{kMessageFile, kPcMessage}},
       "finish /bbs/MSG.TXT"},
      // The first line is longer than the fake's first read.
      {"the first line of UTIHIGH.NUM cannot be read",
       false,
       0,
       "812 in forum 12\r\n",
       0,
       {"UTIHIGH.EXE"},
       kCollecting,
       ErrorCode::kHighNumberNotOpened,
       0,
       {{kMessageFile, kRelayAddress}, {kHighNumberFile, "812 in forum 12\r\n"}},
       "read /bbs/UTIHIGH.NUM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    platform_.files.clear();
    platform_.child_runs.clear();
    platform_.console.clear();
    // Removes the handlers set by the constructor as well. A program without a handler is one that
    // cannot be started, which is how the cases with an empty status get error 12.
    platform_.children.clear();
    // A fault stays in force until it is removed and would otherwise make the next cases fail too.
    platform_.faults.clear();
    if (c.message_file_unwritable) platform_.faults.insert(std::string("open ") + kMessageFile);
    if (c.fault != nullptr) platform_.faults.insert(c.fault);
    if (c.high_status) {
      // Copied into locals so that the handler can capture them by value; `written` points to a
      // string literal, which outlives the handler.
      const int status = *c.high_status;
      const char* written = c.high_number_written;
      platform_.children[kUtiHighProgram] = [status, written](FakePlatform& platform,
                                                              const FakePlatform::ChildRun& child) {
        // With no file written and a status of 0, the post goes on to open UTIHIGH.NUM, does not
        // find it and gives error 10.
        if (written != nullptr) platform.files[child.arguments.at(2)] = written;
        return status;
      };
    }
    if (c.import_status) ScriptImport(*c.import_status);

    const Failure failure = Post();
    EXPECT_EQ(failure.code, c.code);
    EXPECT_EQ(failure.child_status, c.child_status);
    EXPECT_EQ(ProgramsRun(), c.programs_run);
    EXPECT_EQ(platform_.console, c.console);
    // Compares names and contents together, so a file too many is noticed as well as one that is
    // cut short. When closing fails, MSG.TXT holds its full text here, and yet UTIIMPRT.EXE must
    // not have been run.
    EXPECT_EQ(platform_.files, c.files_left);
  }
}

// A number that an earlier run left must never pass for this run's: the
// file is deleted before UTIHIGH.EXE runs, and one that cannot be deleted
// is error 10 before anything is run.
TEST_F(PostReportMessageTest, HighNumberOfAnEarlierRunIsNeverUsed) {
  // Both rounds end with error 10, but at different points, and the list of programs tells them
  // apart. The fault of the second round is not removed again, so the deletable round has to come
  // first.
  for (const bool deletable : {true, false}) {
    SCOPED_TRACE(deletable ? "deletable" : "undeletable");
    platform_.files.clear();
    platform_.child_runs.clear();
    platform_.files[kHighNumberFile] = "500\r\n";
    if (!deletable) platform_.faults.insert(std::string("delete ") + kHighNumberFile);
    // Ends with 0 without writing a file. If the old file were still read, the post would succeed
    // with number 501 instead of failing.
    platform_.children[kUtiHighProgram] = [](FakePlatform&, const FakePlatform::ChildRun&) { return 0; };
    EXPECT_EQ(PostFails(), ErrorCode::kHighNumberNotOpened);
    EXPECT_EQ(ProgramsRun(), deletable ? std::vector<std::string>{"UTIHIGH.EXE"} : std::vector<std::string>{});
    EXPECT_EQ(platform_.files.count(kHighNumberFile), deletable ? 0u : 1u);
  }
}

// MSG.TXT is opened for writing and UTIHIGH.NUM for reading, and both must ask for links to be
// refused. The scripted programs put their text straight into the fake's files, so the names
// recorded come from the post itself.
TEST_F(PostReportMessageTest, FilesOfTheProgramDirectoryAreNeverOpenedThroughALink) {
  EXPECT_EQ(PostFails(), std::nullopt);
  EXPECT_EQ(platform_.opened_refusing_links, (std::set<std::string>{kMessageFile, kHighNumberFile}));
}

}  // namespace
}  // namespace xferview
