/*
 * Drives ParseCommandLine and NoteProgramDirectory and checks what they leave behind. Parse puts
 * argument 0 in front of a row's arguments and gives back a status, so a parse that ends the run
 * can be examined like one that returns. Tables cover accepted switches, warnings, help, screen
 * numbers out of range and refused days, and single tests cover order and length limits. Besides
 * the settings, the tests look at the fake platform's console, standard error and files, since the
 * kind of error and the display mode decide what is written where. Each case starts from fresh
 * settings, so no test depends on another.
 */
#include "run/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "row_names.h"
#include "run/fake_run.h"

namespace xferview {
namespace {

// What the command line leaves in RunSettings; the defaults are those of a
// run without switches, and each setter names what a row changes.
struct Settled {
  bool display_mode = false;
  int screen_number = 0;
  int excluded_screen = 0;
  // Text and not a number, so that "/F" can leave it empty and "/F 12" can keep its blank.
  std::string forum_number = "0";
  bool import_wanted = true;
  bool screens_wanted = true;
  std::string configuration_path;
  // Empty unless a /D switch was taken; "/D-0" sets it even though the day is the clock's own.
  std::optional<CalendarDay> chosen_day;

  // The weekday is written out and not computed, so the row checks the calendar too. It counts
  // from Sunday as 0: January 2, 1994 is 0 and Saturday, January 1 is 6.
  Settled& Day(int year, int month, int day, int weekday) {
    chosen_day = CalendarDay{year, month, day, weekday};
    return *this;
  }
  // Sets two fields because a digit switch does both: it turns display mode on and stores the
  // number, even for "/0".
  Settled& Screen(int number) {
    display_mode = true;
    screen_number = number;
    return *this;
  }
  Settled& Excluded(int number) {
    excluded_screen = number;
    return *this;
  }
  Settled& Forum(std::string text) {
    forum_number = std::move(text);
    return *this;
  }
  Settled& NoImport() {
    import_wanted = false;
    return *this;
  }
  Settled& NoScreens() {
    screens_wanted = false;
    return *this;
  }
  Settled& Path(std::string path) {
    configuration_path = std::move(path);
    return *this;
  }
};

// A row and the complete settings expected after it. The setters of Settled return a reference to
// the temporary they are called on, and the row takes its copy while that temporary still exists.
struct SwitchCase {
  const char* comment;
  std::vector<const char*> arguments;  // arguments 1 on; argument 0 is added
  Settled settled;
};

// Parses `arguments` behind argument 0 and gives the exit status
// (kRunWentOn when the parse returned).
int Parse(FakeRun& fake, const std::vector<const char*>& arguments) {
  // Argument 0 comes first because ParseCommandLine starts at index 1; without it the first
  // argument of a row would be skipped.
  std::vector<const char*> argv{"xferview"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // ExitStatusOf lets the test go on after FailRun has ended the parse, so that settings, console
  // and files can still be looked at.
  return ExitStatusOf([&] { ParseCommandLine(fake.run, static_cast<int>(argv.size()), argv.data()); });
}

// Numbers keep their low 16 bits as a signed value: 65539 is 65536 + 3 and gives 3, and 99999 -
// 65536 = 34463, which as a signed number is -31073. That is not above 8, so "/99999" passes the
// screen test. "/D-5116" reaches January 1, 1980: 14 years of 365 days, 4 leap days and 2 days
// more. A second "/" anywhere turns an argument into a path, so "/D1994/01/01" is never tried as a
// day.
const SwitchCase kSwitchCases[] = {
    // The configuration path: every argument that is not a switch.
    {"one path", {"B.CFG"}, Settled().Path("B.CFG")},
    {"the last path wins", {"A.CFG", "B.CFG"}, Settled().Path("B.CFG")},
    {"only the first argument is tested for ?", {"CFG1", "?"}, Settled().Path("?")},
    {"a switch after the path", {"A.CFG", "/NS"}, Settled().NoScreens().Path("A.CFG")},
    {"no path: empty", {"/NS"}, Settled().NoScreens()},

    // X: the excluded screen is the number behind the two characters.
    {"/X3", {"/X3"}, Settled().Excluded(3)},
    {"small x", {"/x3"}, Settled().Excluded(3)},
    {"/X alone is 0", {"/X"}, Settled().Excluded(0)},
    {"a letter is no digit", {"/XA"}, Settled().Excluded(0)},
    {"minus sign", {"/X-2"}, Settled().Excluded(-2)},
    {"plus sign", {"/X+4"}, Settled().Excluded(4)},
    {"blanks before the number are skipped", {"/X 5"}, Settled().Excluded(5)},
    {"tabs before the number are skipped", {"/X\t6"}, Settled().Excluded(6)},
    {"digits up to the first other character", {"/X3x7"}, Settled().Excluded(3)},
    {"a later X overrides", {"/X3", "/X5"}, Settled().Excluded(5)},
    {"X keeps the low 16 bits", {"/X65539"}, Settled().Excluded(3)},
    {"X keeps the low 16 bits beyond 32 bits too", {"/X4294967299"}, Settled().Excluded(3)},
    {"X keeps the low 16 bits of a negative number beyond 32 bits", {"/X-4294967299"}, Settled().Excluded(-3)},

    // F: the forum number is the text behind the two characters, cut to 4.
    {"/F12", {"/F12"}, Settled().Forum("12")},
    {"small f", {"/f7"}, Settled().Forum("7")},
    {"cut to four characters", {"/FABCDEF"}, Settled().Forum("ABCD")},
    {"/F alone is empty", {"/F"}, Settled().Forum("")},
    {"text, not a number: the blank stays", {"/F 12"}, Settled().Forum(" 12")},
    {"a later F overrides", {"/F1", "/F22"}, Settled().Forum("22")},

    // N: the third character says which.
    {"/NS", {"/NS"}, Settled().NoScreens()},
    {"/ns", {"/ns"}, Settled().NoScreens()},
    {"/Ns", {"/Ns"}, Settled().NoScreens()},
    {"/nS", {"/nS"}, Settled().NoScreens()},
    {"/NSI clears only screens wanted", {"/NSI"}, Settled().NoScreens()},
    {"/NI", {"/NI"}, Settled().NoImport()},
    {"/ni", {"/ni"}, Settled().NoImport()},
    {"/Ni", {"/Ni"}, Settled().NoImport()},
    {"/nI", {"/nI"}, Settled().NoImport()},
    {"/NIS clears only import wanted", {"/NIS"}, Settled().NoImport()},
    {"both", {"/NI", "/NS"}, Settled().NoImport().NoScreens()},
    {"/N alone does nothing", {"/N"}, Settled()},
    {"/NX does nothing", {"/NX"}, Settled()},

    // A digit: display mode and the screen number.
    {"/0 shows all screens", {"/0"}, Settled().Screen(0)},
    {"/3", {"/3"}, Settled().Screen(3)},
    {"/8 is the highest", {"/8"}, Settled().Screen(8)},
    {"/5x gives 5", {"/5x"}, Settled().Screen(5)},
    {"a leading zero", {"/08"}, Settled().Screen(8)},
    {"a later number overrides", {"/3", "/5"}, Settled().Screen(5)},
    {"65536 keeps its low 16 bits, 0", {"/65536"}, Settled().Screen(0)},
    {"99999 keeps its low 16 bits, below 8", {"/99999"}, Settled().Screen(-31073)},
    {"a number beyond 32 bits keeps its low 16 bits", {"/4294967301"}, Settled().Screen(5)},
    {"with a path", {"/2", "X.CFG"}, Settled().Screen(2).Path("X.CFG")},

    // D: the day taken as today, its weekday counted from the calendar. The
    // fake clock stands at Monday, January 3, 1994.
    {"/D and a day", {"/D1994-01-01"}, Settled().Day(1994, 1, 1, 6)},
    {"small d", {"/d1994-01-01"}, Settled().Day(1994, 1, 1, 6)},
    {"the first day of 1980", {"/D1980-01-01"}, Settled().Day(1980, 1, 1, 2)},
    {"the last day of 2099", {"/D2099-12-31"}, Settled().Day(2099, 12, 31, 4)},
    {"a leap day", {"/D2000-02-29"}, Settled().Day(2000, 2, 29, 2)},
    {"another leap day", {"/D1996-02-29"}, Settled().Day(1996, 2, 29, 4)},
    {"/D-1 is yesterday", {"/D-1"}, Settled().Day(1994, 1, 2, 0)},
    {"/D-0 is the clock's day", {"/D-0"}, Settled().Day(1994, 1, 3, 1)},
    {"back into the year before", {"/D-3"}, Settled().Day(1993, 12, 31, 5)},
    {"back to the first day of 1980", {"/D-5116"}, Settled().Day(1980, 1, 1, 2)},
    {"leading zeros", {"/D-0003"}, Settled().Day(1993, 12, 31, 5)},
    {"a later D overrides", {"/D-1", "/D1994-01-01"}, Settled().Day(1994, 1, 1, 6)},
    {"with a path and a screen", {"/3", "/D-1", "X.CFG"}, Settled().Screen(3).Day(1994, 1, 2, 0).Path("X.CFG")},
    {"a day written with slashes is a path", {"/D1994/01/01"}, Settled().Path("/D1994/01/01")},

    // Ignored switches.
    {"/Z", {"/Z"}, Settled()},
    {"a lone /", {"/"}, Settled()},
    {"a sign is no digit", {"/-3"}, Settled()},
    {"a blank is no digit", {"/ 3"}, Settled()},

    // A second "/" makes a path.
    {"an absolute path", {"/home/bbs/mail.cfg"}, Settled().Path("/home/bbs/mail.cfg")},
    {"a path among switches",
     {"/NS", "/home/bbs/mail.cfg", "/X3"},
     Settled().Excluded(3).NoScreens().Path("/home/bbs/mail.cfg")},
    {"two slashes", {"//"}, Settled().Path("//")},
    {"a switch with a slash behind it is a path", {"/NS/"}, Settled().Path("/NS/")},
};

class SwitchTable : public testing::TestWithParam<SwitchCase> {};

// Every field is compared for each row, so a switch that also changes a setting it should leave
// alone is caught.
TEST_P(SwitchTable, SettlesTheSettings) {
  const SwitchCase& row = GetParam();
  SCOPED_TRACE(row.comment);
  FakeRun fake;
  // ASSERT, because the settings of a parse that ended early would only give misleading failures
  // below.
  ASSERT_EQ(Parse(fake, row.arguments), kRunWentOn);
  const RunSettings& settings = fake.run.settings;
  EXPECT_EQ(settings.display_mode, row.settled.display_mode);
  EXPECT_EQ(settings.screen_number, row.settled.screen_number);
  EXPECT_EQ(settings.excluded_screen, row.settled.excluded_screen);
  EXPECT_EQ(settings.forum_number.view(), row.settled.forum_number);
  EXPECT_EQ(settings.import_wanted, row.settled.import_wanted);
  EXPECT_EQ(settings.screens_wanted, row.settled.screens_wanted);
  EXPECT_EQ(settings.configuration_path.view(), row.settled.configuration_path);
  EXPECT_TRUE(settings.chosen_day == row.settled.chosen_day);
  // Holds for the ignored switches too, such as "/Z": their warning goes to standard error, which
  // this test doesn't look at.
  EXPECT_EQ(fake.platform.console, "");
  EXPECT_TRUE(fake.platform.files.empty());
}

INSTANTIATE_TEST_SUITE_P(CommandLine, SwitchTable, testing::ValuesIn(kSwitchCases),
                         xferview_data::NameOfRow<SwitchCase>);

// The arguments of a row, the exact text on standard error and the path that must still be taken.
// An empty `warnings` means that no argument was ignored.
struct WarningCase {
  const char* comment;
  std::vector<const char*> arguments;
  const char* warnings;  // standard error, a line each
  const char* configuration_path;
};

// The end of a warning line, joined to the shown argument by the test for long arguments; the
// table spells its lines out in full.
constexpr char kNoSwitch[] = ": no such switch (xferview --help lists them)\n";

// A mistyped switch is ignored as it always was, and named on standard
// error; a switch that sets something is never named.
const WarningCase kWarningCases[] = {
    {"switches that set something", {"/NI", "/ns", "/X3", "/F12", "/D-1", "/5x", "/NSI", "B.CFG"}, "", "B.CFG"},
    {"a path with slashes", {"/home/bbs/b.cfg"}, "", "/home/bbs/b.cfg"},
    {"a single dash is a path", {"-v"}, "", "-v"},
    {"/N1 for /NI", {"/N1", "B.CFG"}, "xferview: ignored /N1: no such switch (xferview --help lists them)\n", "B.CFG"},
    {"/Q", {"/Q", "B.CFG"}, "xferview: ignored /Q: no such switch (xferview --help lists them)\n", "B.CFG"},
    {"/N alone", {"/N"}, "xferview: ignored /N: no such switch (xferview --help lists them)\n", ""},
    {"a lone /", {"/"}, "xferview: ignored /: no such switch (xferview --help lists them)\n", ""},
    {"a sign is no digit", {"/-3"}, "xferview: ignored /-3: no such switch (xferview --help lists them)\n", ""},
    {"each a line, in order",
     {"/Q", "/N1"},
     "xferview: ignored /Q: no such switch (xferview --help lists them)\n"
     "xferview: ignored /N1: no such switch (xferview --help lists them)\n",
     ""},
    {"control characters are shown as ?",
     {"/Q\x1b[2J\x7f"},
     "xferview: ignored /Q?[2J?: no such switch (xferview --help lists them)\n",
     ""},
};

class WarningTable : public testing::TestWithParam<WarningCase> {};

// Standard error is compared as a whole, so an extra line, a missing one or a changed order fails.
// The run must go on, and a path behind an ignored switch must still be taken.
TEST_P(WarningTable, NamesEachIgnoredArgumentOnStandardError) {
  const WarningCase& row = GetParam();
  SCOPED_TRACE(row.comment);
  FakeRun fake;
  ASSERT_EQ(Parse(fake, row.arguments), kRunWentOn);
  EXPECT_EQ(fake.platform.standard_error, row.warnings);
  EXPECT_EQ(fake.run.settings.configuration_path.view(), row.configuration_path);
  EXPECT_EQ(fake.platform.console, "");
}

INSTANTIATE_TEST_SUITE_P(CommandLine, WarningTable, testing::ValuesIn(kWarningCases),
                         xferview_data::NameOfRow<WarningCase>);

// Parses the same useful arguments with and without two mistyped switches. "/N1" shares its first
// letter with "/NI" and "/NS", so this shows that a wrong third character clears neither setting.
TEST(CommandLine, IgnoredSwitchesChangeNoSetting) {
  FakeRun ignored;
  ASSERT_EQ(Parse(ignored, {"/N1", "/Q", "/NI", "B.CFG"}), kRunWentOn);
  FakeRun plain;
  ASSERT_EQ(Parse(plain, {"/NI", "B.CFG"}), kRunWentOn);
  EXPECT_EQ(ignored.run.settings.import_wanted, plain.run.settings.import_wanted);
  EXPECT_EQ(ignored.run.settings.screens_wanted, plain.run.settings.screens_wanted);
  EXPECT_EQ(ignored.run.settings.display_mode, plain.run.settings.display_mode);
  EXPECT_EQ(ignored.run.settings.forum_number.view(), plain.run.settings.forum_number.view());
}

TEST(CommandLine, WarningShowsAnArgumentUpTo127Characters) {
  FakeRun fake;
  // 202 characters in all. The limit counts the "/Q" as well, so the warning shows those two and
  // 125 of the "q".
  const std::string argument = "/Q" + std::string(200, 'q');
  ASSERT_EQ(Parse(fake, {argument.c_str()}), kRunWentOn);
  EXPECT_EQ(fake.platform.standard_error, "xferview: ignored " + argument.substr(0, 127) + kNoSwitch);
}

TEST(CommandLine, ConfigurationPathIsCutTo127Characters) {
  FakeRun fake;
  // A path longer than its field is cut to its first 127 characters without an error or a warning,
  // and the run goes on.
  const std::string path(200, 'c');
  ASSERT_EQ(Parse(fake, {path.c_str()}), kRunWentOn);
  EXPECT_EQ(fake.run.settings.configuration_path.view(), path.substr(0, 127));
}

// The usage text begins with this piece; the whole text is checked with
// error 1 itself.
constexpr char kUsageStart[] = "\n  ************* INCORRECT SYNTAX! ****************";

// Arguments that must end in the usage text. No settings are listed, as the outcome is the same
// for each row.
struct HelpCase {
  const char* comment;
  std::vector<const char*> arguments;
};

// Only the character behind the slash is tested, so "/Help" counts as "/H". In the last two rows
// the arguments before the help switch have already been taken when it ends the run.
const HelpCase kHelpCases[] = {
    {"/H", {"/H"}},
    {"/h", {"/h"}},
    {"/?", {"/?"}},
    {"/Help", {"/Help"}},
    {"/help", {"/help"}},
    {"after a path", {"B.CFG", "/H"}},
    {"after other switches", {"/NS", "/X2", "/H"}},
};

class HelpTable : public testing::TestWithParam<HelpCase> {};

// Help ends the run as a failure, with the usage text on the console. Display mode is off in these
// rows, so the error log is written, but it gets the header line without the usage text.
TEST_P(HelpTable, ReportsErrorOneAndLogsTheHeaderAlone) {
  SCOPED_TRACE(GetParam().comment);
  FakeRun fake;
  EXPECT_EQ(Parse(fake, GetParam().arguments), kExitFailure);
  EXPECT_EQ(fake.platform.console.rfind(kUsageStart, 0), 0u);
  EXPECT_EQ(fake.File("XFERVIEW.ERR"), "\r\nXFERVIEW Error occurred ");
}

INSTANTIATE_TEST_SUITE_P(CommandLine, HelpTable, testing::ValuesIn(kHelpCases), xferview_data::NameOfRow<HelpCase>);

// Arguments work strictly from left to right, and a digit switch turns display mode on, which
// keeps errors out of the log. With "/H" first the run ends before "/3" is seen and the log is
// written; with "/3" first the same error leaves no file.
TEST(CommandLine, HelpBeforeANumberIsLoggedButNotAfterIt) {
  FakeRun help_first;
  EXPECT_EQ(Parse(help_first, {"/H", "/3"}), kExitFailure);
  EXPECT_FALSE(help_first.run.settings.display_mode);  // /3 was never reached
  EXPECT_EQ(help_first.File("XFERVIEW.ERR"), "\r\nXFERVIEW Error occurred ");

  FakeRun number_first;
  EXPECT_EQ(Parse(number_first, {"/3", "/H"}), kExitFailure);
  EXPECT_EQ(number_first.platform.console.rfind(kUsageStart, 0), 0u);
  EXPECT_FALSE(number_first.HasFile("XFERVIEW.ERR"));
}

// The arguments and the number that the message must name, which can differ from the one typed.
struct NoSuchScreenCase {
  const char* comment;
  std::vector<const char*> arguments;
  const char* requested;  // as the message prints it
};

// The range test sees the number after it was cut to 16 bits: 65545 - 65536 = 9, so the message
// says 9. A valid screen given earlier doesn't help, since each number is tested as it is read.
const NoSuchScreenCase kNoSuchScreenCases[] = {
    {"one above the highest", {"/9", "X.CFG"}, "9"},       {"two digits", {"/12", "X.CFG"}, "12"},
    {"after other switches", {"/NI", "/X3", "/12"}, "12"}, {"the low 16 bits of 65545 are 9", {"/65545"}, "9"},
    {"the last of several numbers", {"/3", "/9"}, "9"},
};

class NoSuchScreenTable : public testing::TestWithParam<NoSuchScreenCase> {};

// The whole message is compared, with the requested number in its middle. The log stays unwritten
// because display mode is set before the number is tested.
TEST_P(NoSuchScreenTable, ReportsErrorSixOnTheConsoleOnly) {
  const NoSuchScreenCase& row = GetParam();
  SCOPED_TRACE(row.comment);
  FakeRun fake;
  EXPECT_EQ(Parse(fake, row.arguments), kExitFailure);
  EXPECT_TRUE(fake.run.settings.display_mode);  // turned on before the range test
  EXPECT_EQ(fake.platform.console, std::string("\n  There are only 8 different screens available in this version"
                                               "\n  and you have requested to see screen number: ") +
                                       row.requested +
                                       "\n"
                                       "\n  Ask your network hub or the XFERVIEW author for the most current version."
                                       "\n  This version of XFERVIEW is 3.5.\n"
                                       "\n\n");
  EXPECT_TRUE(fake.platform.files.empty());  // nothing logged
}

INSTANTIATE_TEST_SUITE_P(CommandLine, NoSuchScreenTable, testing::ValuesIn(kNoSuchScreenCases),
                         xferview_data::NameOfRow<NoSuchScreenCase>);

// "/NS" and the path stand behind the refused number, so both settings must still have their
// defaults.
TEST(CommandLine, ErrorSixStopsTheParse) {
  FakeRun fake;
  EXPECT_EQ(Parse(fake, {"/9", "/NS", "X.CFG"}), kExitFailure);
  EXPECT_TRUE(fake.run.settings.screens_wanted);
  EXPECT_TRUE(fake.run.settings.configuration_path.empty());
}

// Days that are no real day of 1980 to 2099, and forms that are neither
// /DYYYY-MM-DD nor /D-N. The fake clock stands at January 3, 1994.
const char* const kNoSuchDays[] = {
    "/D1994-02-30",
    "/Dabc",
    "/D",
    "/d",
    "/D1979-12-31",
    "/D2100-01-01",
    "/D1995-02-29",
    "/D1900-02-29",
    "/D1994-13-01",
    "/D1994-00-10",
    "/D1994-01-00",
    "/D1994-04-31",
    "/D1994-1-3",
    "/D94-01-03",
    "/D1994-01-03x",
    "/D 1994-01-03",
    "/D1994_01_03",
    "/D-",
    "/D-x",
    "/D-1x",
    "/D- 1",
    "/D+1",
    "/D--1",
    "/D1",
    "/D-5117",
    "/D-99999999999999999999",
};

// The parameter is the argument alone, as each row expects the same message with that argument in
// it.
class NoSuchDayTable : public testing::TestWithParam<const char*> {};

// The bad day stands between other arguments to show that the parse gets no further. The console
// and the log get the same message, but the console has "\n" line ends with a blank line behind
// it, and the log has CR LF and a header in front.
TEST_P(NoSuchDayTable, ReportsTheSwitchAndLogsIt) {
  const std::string argument = GetParam();
  const std::string message = "\n  XFERVIEW cannot take " + argument +
                              " as today's date."
                              "\n  Give /DYYYY-MM-DD, a day of 1980 to 2099, or /D-N for N days ago.";
  FakeRun fake;
  EXPECT_EQ(Parse(fake, {"/NS", argument.c_str(), "/NI", "X.CFG"}), kExitFailure);
  EXPECT_EQ(fake.platform.console, message + "\n\n");
  // Written with plain "\n" first; the loop below then turns it into the form of the file.
  std::string logged = "\nXFERVIEW Error occurred " + message;
  // Puts "\r" before each "\n". After the insertion the line feed stands at `at` + 1, so the step
  // of 2 goes past it; a smaller step would find the same one again without end. With "\nX" the
  // text becomes "\r\nX" and the search goes on at 2, the "X".
  for (std::size_t at = 0; (at = logged.find('\n', at)) != std::string::npos; at += 2) logged.insert(at, "\r");
  EXPECT_EQ(fake.File("XFERVIEW.ERR"), logged);
  EXPECT_EQ(fake.platform.files.size(), 1u);  // the error log alone
  // The parse stopped at the refused switch.
  EXPECT_TRUE(fake.run.settings.import_wanted);
  EXPECT_TRUE(fake.run.settings.configuration_path.empty());
  // The day is stored only after it was read successfully, so a refused switch leaves no half-read
  // date in the settings.
  EXPECT_FALSE(fake.run.settings.chosen_day.has_value());
}

// Named by position because the arguments hold "/", "-" and blanks, which GoogleTest doesn't take
// in a test name.
std::string SwitchName(const testing::TestParamInfo<const char*>& info) { return "Row" + std::to_string(info.index); }

INSTANTIATE_TEST_SUITE_P(CommandLine, NoSuchDayTable, testing::ValuesIn(kNoSuchDays), SwitchName);

// The same refusal as above, but "/3" has turned display mode on before it, so the message appears
// on the console and no log is written.
TEST(CommandLine, NoSuchDayAfterANumberIsNotLogged) {
  FakeRun fake;
  EXPECT_EQ(Parse(fake, {"/3", "/D1994-02-30"}), kExitFailure);
  EXPECT_NE(fake.platform.console.find("XFERVIEW cannot take /D1994-02-30 as today's date."), std::string::npos);
  EXPECT_TRUE(fake.platform.files.empty());
}

// Moves the fake clock, which shows that N days are counted back from its date. One day before
// March 1, 2000 is February 29, as 2000 is divisible by 400 and so a leap year.
TEST(CommandLine, DaysBackCountFromTheClock) {
  FakeRun fake;
  fake.platform.clock = {2000, 3, 1, 3, 0, 5};  // just past a leap day
  ASSERT_EQ(Parse(fake, {"/D-1"}), kRunWentOn);
  EXPECT_TRUE(fake.run.settings.chosen_day == (CalendarDay{2000, 2, 29, 2}));
}

// Argument 0 as a system might pass it and the directory that must come out, with its last
// separator kept.
struct ProgramDirectoryCase {
  const char* argument0;
  const char* directory;
};

// Both separators count on every platform and whichever stands last decides, so in
// "bin\\tools/xferview" the cut is behind the "/". Without a separator the result is empty, and a
// file name appended to it stays relative to the current directory.
const ProgramDirectoryCase kProgramDirectoryCases[] = {
    {"D:\\BBS\\XFERVIEW.EXE", "D:\\BBS\\"},   // a DOS path keeps its backslash
    {"/opt/bbs/xferview", "/opt/bbs/"},       // a POSIX path keeps its slash
    {"./xferview", "./"},                     // started from the current directory
    {"/xferview", "/"},                       // the root
    {"C:\\BBS/bin\\X.EXE", "C:\\BBS/bin\\"},  // the last of either separator
    {"bin\\tools/xferview", "bin\\tools/"},   // the other way round
    {"bbs/", "bbs/"},                         // nothing behind the separator
    {"xferview", ""},                         // no separator: the current directory
    {"", ""},                                 // no argument 0 at all
};

TEST(CommandLine, ProgramDirectoryIsArgumentZeroUpToItsLastSeparator) {
  // A loop and not a parameterized test, so argument 0 is added to the failure message to tell
  // which row it was.
  for (const ProgramDirectoryCase& row : kProgramDirectoryCases) {
    RunSettings settings;
    NoteProgramDirectory(settings, row.argument0);
    EXPECT_EQ(settings.program_directory.view(), row.directory) << row.argument0;
  }
}

// Argument 0 is taken into the 127 characters of the field first, and then
// cut after its last separator, so the directory always ends with one (or is
// empty) and file names appended to it land in a directory.
TEST(CommandLine, ProgramDirectoryIsCutTo127Characters) {
  RunSettings settings;
  // The only separator is character 151, behind the cut, so the first 127 characters hold none and
  // the directory is empty. Cutting after the separator first would leave 127 letters that end in
  // none.
  const std::string argument0 = std::string(150, 'd') + "/xferview";
  NoteProgramDirectory(settings, argument0.c_str());
  EXPECT_EQ(settings.program_directory.view(), "");
}

TEST(CommandLine, LongArgumentZeroEndsItsDirectoryAtTheLastSeparatorOfItsFirst127Characters) {
  RunSettings settings;
  // The cut leaves "/bbs/" and 122 of the "d". The separator before the program's name is lost, so
  // the one at character 5 becomes the last.
  const std::string argument0 = "/bbs/" + std::string(130, 'd') + "/xferview";
  NoteProgramDirectory(settings, argument0.c_str());
  EXPECT_EQ(settings.program_directory.view(), "/bbs/");
}

TEST(CommandLine, ArgumentZeroOf127CharactersKeepsItsLastSeparator) {
  RunSettings settings;
  // The edge of the limit: 126 letters and the separator fill the 127 characters exactly. With one
  // letter more the separator would be cut off and the directory would be empty.
  const std::string argument0 = std::string(126, 'd') + "/xferview";
  NoteProgramDirectory(settings, argument0.c_str());
  EXPECT_EQ(settings.program_directory.view(), std::string(126, 'd') + "/");
}

}  // namespace
}  // namespace xferview
