#include "run/configuration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "row_names.h"
#include "run/fake_run.h"
#include "run/run_order.h"

namespace xferview {
namespace {

constexpr char kPath[] = "B.CFG";

// The ten value lines of a board, without line ends.
std::vector<std::string> TenLines() {
  return {
      "reserved one",      "reserved two",     "PC", "3", "G", "Harbour Lights BBS", "MetroNet", "C:\\MAIL\\MAIL.LOG",
      "C:\\BBS\\NEWS.ASC", "C:\\BBS\\NEWS.ANS"};
}

// Value line `number` (from 1) replaced by `text`.
std::vector<std::string> TenLinesWith(int number, std::string text) {
  std::vector<std::string> lines = TenLines();
  lines[static_cast<std::size_t>(number - 1)] = std::move(text);
  return lines;
}

// The lines joined, each followed by `line_end`.
std::string FileOf(const std::vector<std::string>& lines, const std::string& line_end = "\r\n") {
  std::string file;
  for (const std::string& line : lines) file += line + line_end;
  return file;
}

// Reads `content` as the configuration file; the run must go on.
int Read(FakeRun& fake, const std::string& content) {
  fake.platform.files[kPath] = content;
  int taken = -1;
  EXPECT_EQ(ExitStatusOf([&] { taken = ReadConfiguration(fake.run, kPath); }), kRunWentOn);
  return taken;
}

// The settings that TenLines() gives.
void ExpectTenLines(const RunSettings& settings) {
  EXPECT_EQ(settings.log_type, LogType::kPC);
  EXPECT_EQ(settings.hub_name.view(), "");
  EXPECT_EQ(settings.screen_number, 3);
  EXPECT_EQ(settings.dialect_letter, 'G');
  EXPECT_EQ(settings.bbs_name.view(), "Harbour Lights BBS");
  EXPECT_EQ(settings.network_name.view(), "MetroNet");
  EXPECT_EQ(settings.log_path.view(), "C:\\MAIL\\MAIL.LOG");
  EXPECT_EQ(settings.ascii_news_path.view(), "C:\\BBS\\NEWS.ASC");
  EXPECT_EQ(settings.ansi_news_path.view(), "C:\\BBS\\NEWS.ANS");
}

TEST(Configuration, TenValueLinesFillTheSettings) {
  FakeRun fake;
  EXPECT_EQ(Read(fake, FileOf(TenLines())), 10);
  ExpectTenLines(fake.run.settings);
  EXPECT_EQ(fake.platform.console, "\n===>  Collecting configuration information from B.CFG\n");
  EXPECT_EQ(fake.platform.files.size(), 1u);  // nothing logged
}

TEST(Configuration, CommentLinesAreNotCounted) {
  std::vector<std::string> lines = TenLines();
  lines.insert(lines.begin(), "; the board's mail exchange");
  lines.insert(lines.begin() + 4, ";PC would be wrong here");
  lines.insert(lines.begin() + 8, ";");
  lines.push_back("; trailing comment");
  FakeRun fake;
  EXPECT_EQ(Read(fake, FileOf(lines)), 10);
  ExpectTenLines(fake.run.settings);
}

struct CountCase {
  const char* comment;
  std::string content;
  int taken;
};

const CountCase kCountCases[] = {
    {"an empty file", "", 0},
    {"comments alone", "; one\r\n;two\r\n", 0},
    {"blank lines are value lines", "\r\n\r\n\r\n", 3},
    {"a blank, then \";\", is a value line", " ; not a comment\r\n", 1},
    {"a tab, then \";\", is a value line", "\t;\r\n", 1},
    {"nine value lines", FileOf({"1", "2", "PC", "0", "A", "B", "N", "L", "S"}), 9},
    {"twelve value lines give ten", FileOf(TenLines()) + "eleven\r\ntwelve\r\n", 10},
    {"a last line without line end still counts", FileOf({"1", "2", "PC"}) + "4", 4},
    {"Ctrl-Z ends the file", FileOf({"1", "2", "PC"}) + "\x1a" + FileOf(TenLines()), 3},
    {"Ctrl-Z inside a line ends it there",
     "1\r\n2\r\nP\x1a"
     "C\r\n4\r\n",
     3},
    {"a lone CR does not end a line", "1\r2\r3\r\n", 1},
};

class CountTable : public testing::TestWithParam<CountCase> {};

TEST_P(CountTable, CountsTheValueLines) {
  SCOPED_TRACE(GetParam().comment);
  FakeRun fake;
  EXPECT_EQ(Read(fake, GetParam().content), GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(Configuration, CountTable, testing::ValuesIn(kCountCases),
                         xferview_data::NameOfRow<CountCase>);

TEST(Configuration, BlankLineSixGivesAnEmptyBbsName) {
  FakeRun fake;
  EXPECT_EQ(Read(fake, FileOf(TenLinesWith(6, ""))), 10);
  EXPECT_EQ(fake.run.settings.bbs_name.view(), "");
  EXPECT_EQ(fake.run.settings.network_name.view(), "MetroNet");
}

TEST(Configuration, LinesAfterTheTenthHaveNoEffect) {
  std::vector<std::string> lines = TenLines();
  lines.push_back("G OTHERHUB");
  lines.push_back("Another BBS");
  FakeRun fake;
  EXPECT_EQ(Read(fake, FileOf(lines)), 10);
  ExpectTenLines(fake.run.settings);
}

TEST(Configuration, NineValueLinesEndTheRunWithErrorSeven) {
  std::vector<std::string> lines = TenLines();
  lines.pop_back();
  FakeRun fake;
  fake.platform.files[kPath] = FileOf(lines);
  const char* argv[] = {"xferview", kPath};
  EXPECT_EQ(RunXferview(fake.platform, 2, argv), kExitFailure);
  const std::string& console = fake.platform.console;
  const std::string message =
      "\n  Incorrect number of fields in configuration file"
      "\n  There should be only 10 lines in configuration file"
      "\n  that DON'T start with a semicolon (;).";
  const std::string tail = "\n===>  Collecting configuration information from B.CFG\n" + message + "\n\n";
  ASSERT_GE(console.size(), tail.size());
  EXPECT_EQ(console.substr(console.size() - tail.size()), tail);
  EXPECT_EQ(fake.File("XFERVIEW.ERR"),
            "\r\nXFERVIEW Error occurred "
            "\r\n  Incorrect number of fields in configuration file"
            "\r\n  There should be only 10 lines in configuration file"
            "\r\n  that DON'T start with a semicolon (;).");
}

struct LogTypeCase {
  const char* line;
  LogType type;
  const char* hub;
};

const LogTypeCase kLogTypeCases[] = {
    {"PC", LogType::kPC, ""},                      // the letters
    {"pc", LogType::kPC, ""},                      // small letters alike
    {"Pc", LogType::kPC, ""},                      // mixed
    {"pC", LogType::kPC, ""},                      // mixed the other way
    {"PCBOARD", LogType::kPC, ""},                 // only two characters are looked at
    {"P C", LogType::kP, ""},                      // the second character is the blank
    {"PX", LogType::kP, ""},                       // any other second character
    {"POST", LogType::kP, ""},                     // a word that begins with P
    {"P", LogType::kP, ""},                        // P alone: its line end is second
    {"p", LogType::kP, ""},                        // small p
    {"T", LogType::kT, ""},                        // T
    {"t", LogType::kT, ""},                        // small t
    {"Tx", LogType::kT, ""},                       // anything behind T
    {" T", LogType::kPC, ""},                      // a leading blank matches no letter
    {"R", LogType::kR, ""},                        // R
    {"r", LogType::kR, ""},                        // small r
    {"I", LogType::kI, ""},                        // I
    {"i", LogType::kI, ""},                        // small i
    {"S", LogType::kS, ""},                        // S: SBBSecho
    {"sbbsecho", LogType::kS, ""},                 // small s, anything behind it
    {"H", LogType::kH, ""},                        // H: hpt
    {"h", LogType::kH, ""},                        // small h
    {"C", LogType::kC, ""},                        // C: CrashMail II
    {"crash", LogType::kC, ""},                    // small c, anything behind it
    {" S", LogType::kPC, ""},                      // a leading blank matches no letter
    {"X", LogType::kPC, ""},                       // an unknown letter keeps PC
    {"", LogType::kPC, ""},                        // a blank line keeps PC
    {"G HUBSTATIO", LogType::kG, "HUBSTATIO"},     // a hub name of nine characters
    {"g hub", LogType::kG, "hub"},                 // small g, the word as it stands
    {"G", LogType::kG, ""},                        // G alone: empty hub name
    {"G   ", LogType::kG, ""},                     // blanks behind G: still one word
    {"G ABCDEFGHIJKL", LogType::kG, "ABCDEFGHI"},  // a long word is cut to nine
    {"G\tHUB", LogType::kG, "HUB"},                // a tab splits the words
    {"G  HUB  extra", LogType::kG, "HUB"},         // the second word only
    {"GROUP HUB", LogType::kG, "HUB"},             // the first word may be longer
    {"  G HUB", LogType::kPC, ""},                 // a leading blank matches no letter
};

TEST(Configuration, LineThreeGivesTheLogTypeAndHubName) {
  for (const LogTypeCase& row : kLogTypeCases) {
    FakeRun fake;
    EXPECT_EQ(Read(fake, FileOf(TenLinesWith(3, row.line))), 10);
    EXPECT_EQ(fake.run.settings.log_type, row.type) << '"' << row.line << '"';
    EXPECT_EQ(fake.run.settings.hub_name.view(), row.hub) << '"' << row.line << '"';
    const bool letter_of_pc = row.line[0] == 'P' || row.line[0] == 'p';
    EXPECT_EQ(fake.platform.standard_error.empty(), row.type != LogType::kPC || letter_of_pc) << '"' << row.line << '"';
  }
}

// A letter that names no type is read as PC, as it always was, and named
// in a warning on standard error with the types there are.
TEST(Configuration, AnUnknownLogTypeIsPcWithAWarning) {
  const std::pair<const char*, const char*> cases[] = {
      {"X",
       "xferview: B.CFG: the log type letter \"X\" of value line 3 (\"X\") is none of T, PC, R, P, G, I, S, H, C; "
       "read as PC\n"},
      {"binkd",
       "xferview: B.CFG: the log type letter \"b\" of value line 3 (\"binkd\") is none of T, PC, R, P, G, I, "
       "S, H, C; read as PC\n"},
      {"",
       "xferview: B.CFG: the log type letter \"\" of value line 3 (\"\") is none of T, PC, R, P, G, I, S, H, C; "
       "read as PC\n"},
      {"\x1b[2J\x82",
       "xferview: B.CFG: the log type letter \"?\" of value line 3 (\"?[2J?\") is none of T, PC, R, P, "
       "G, I, S, H, C; read as PC\n"},
  };
  for (const auto& [line, warning] : cases) {
    FakeRun fake;
    EXPECT_EQ(Read(fake, FileOf(TenLinesWith(3, line))), 10);
    EXPECT_EQ(fake.run.settings.log_type, LogType::kPC);
    EXPECT_EQ(fake.platform.standard_error, warning);
  }
}

struct ScreenAndDialectCase {
  const char* line4;
  const char* line5;
  int screen_number;
  char dialect;
};

const ScreenAndDialectCase kScreenAndDialectCases[] = {
    {"7", "A", 7, 'A'},           // a number and ANSI
    {"  -2x", "G", -2, 'G'},      // blanks, sign, digits up to the x
    {"\t5", "g", 5, 'g'},         // a tab is skipped; the letter is kept exactly
    {"abc", "@", 0, '@'},         // no digits give 0; any letter is taken
    {"65539", "ANSI", 3, 'A'},    // the low 16 bits; only the first character
    {"4294967302", "A", 6, 'A'},  // the low 16 bits beyond 32 bits too
    {"99999999999", "A", -6145, 'A'},
    {"", "", 0, '\n'},    // blank lines: 0, and the line end as the letter
    {"4", " A", 4, ' '},  // the first character even when it is a blank
};

TEST(Configuration, LinesFourAndFiveGiveScreenAndDialect) {
  for (const ScreenAndDialectCase& row : kScreenAndDialectCases) {
    std::vector<std::string> lines = TenLines();
    lines[3] = row.line4;
    lines[4] = row.line5;
    FakeRun fake;
    EXPECT_EQ(Read(fake, FileOf(lines)), 10);
    EXPECT_EQ(fake.run.settings.screen_number, row.screen_number) << row.line4;
    EXPECT_EQ(fake.run.settings.dialect_letter, row.dialect) << row.line5;
  }
}

TEST(Configuration, BlankLineFiveAtTheEndOfAnLfFileGivesTheLineEnd) {
  FakeRun fake;
  EXPECT_EQ(Read(fake, FileOf(TenLinesWith(5, ""), "\n")), 10);
  EXPECT_EQ(fake.run.settings.dialect_letter, '\n');
}

TEST(Configuration, DisplayModeIgnoresLinesFourAndFive) {
  std::vector<std::string> lines = TenLines();
  lines[3] = "7";
  lines[4] = "G";
  FakeRun fake;
  fake.run.settings.display_mode = true;
  fake.run.settings.screen_number = 2;  // from the numeric switch
  EXPECT_EQ(Read(fake, FileOf(lines)), 10);
  EXPECT_EQ(fake.run.settings.screen_number, 2);
  EXPECT_EQ(fake.run.settings.dialect_letter, 'A');
  EXPECT_EQ(fake.run.settings.bbs_name.view(), "Harbour Lights BBS");  // the rest as usual
}

TEST(Configuration, DisplayModeGivesAnsiEvenWithoutALineFive) {
  FakeRun fake;
  fake.run.settings.display_mode = true;
  EXPECT_EQ(Read(fake, FileOf({"1", "2", "PC"})), 3);
  EXPECT_EQ(fake.run.settings.dialect_letter, 'A');
}

TEST(Configuration, TextsAreCutToTheirFields) {
  const std::string name30 = "The Harbour Lights Bulletin Bd";  // 30 characters
  ASSERT_EQ(name30.size(), 30u);
  const std::string path126(126, 'p');
  std::vector<std::string> lines = TenLines();
  lines[5] = name30;
  lines[6] = name30;
  lines[7] = path126;
  FakeRun fake;
  EXPECT_EQ(Read(fake, FileOf(lines)), 10);
  EXPECT_EQ(fake.run.settings.bbs_name.view(), "The Harbour Lights Bulle");
  EXPECT_EQ(fake.run.settings.network_name.view(), "The Harbour Lights Bulle");
  EXPECT_EQ(fake.run.settings.log_path.view(), path126);  // fits whole with its line end
}

TEST(Configuration, TextsKeepTheirBlanks) {
  std::vector<std::string> lines = TenLines();
  lines[5] = "  Harbour Lights  ";
  lines[6] = "\tMetroNet ";
  lines[9] = " NEWS.ANS ";
  FakeRun fake;
  EXPECT_EQ(Read(fake, FileOf(lines)), 10);
  EXPECT_EQ(fake.run.settings.bbs_name.view(), "  Harbour Lights  ");
  EXPECT_EQ(fake.run.settings.network_name.view(), "\tMetroNet ");
  EXPECT_EQ(fake.run.settings.ansi_news_path.view(), " NEWS.ANS ");
}

TEST(Configuration, LastLineWithoutLineEndIsTakenWhole) {
  std::string content = FileOf(TenLines());
  content.resize(content.size() - 2);  // no CR LF behind NEWS.ANS
  FakeRun fake;
  EXPECT_EQ(Read(fake, content), 10);
  EXPECT_EQ(fake.run.settings.ansi_news_path.view(), "C:\\BBS\\NEWS.ANS");
}

TEST(Configuration, LongLineIsTakenAsTwoValueLines) {
  // Line 6 has 130 characters: its first 127 are line 6, its last three
  // line 7, and every later line moves down by one; old line 10 is dropped.
  const std::string long_line = std::string(127, 'b') + "net";
  std::vector<std::string> lines = TenLinesWith(6, long_line);
  FakeRun fake;
  EXPECT_EQ(Read(fake, FileOf(lines)), 10);
  const RunSettings& settings = fake.run.settings;
  EXPECT_EQ(settings.bbs_name.view(), std::string(24, 'b'));
  EXPECT_EQ(settings.network_name.view(), "net");
  EXPECT_EQ(settings.log_path.view(), "MetroNet");
  EXPECT_EQ(settings.ascii_news_path.view(), "C:\\MAIL\\MAIL.LOG");
  EXPECT_EQ(settings.ansi_news_path.view(), "C:\\BBS\\NEWS.ASC");
}

TEST(Configuration, LongPathIsCutAt127AndItsRestIsTheNextLine) {
  const std::string path(127, 'p');
  std::vector<std::string> lines = TenLinesWith(8, path + "/MAIL.LOG");
  FakeRun fake;
  EXPECT_EQ(Read(fake, FileOf(lines)), 10);
  EXPECT_EQ(fake.run.settings.log_path.view(), path);
  EXPECT_EQ(fake.run.settings.ascii_news_path.view(), "/MAIL.LOG");
  EXPECT_EQ(fake.run.settings.ansi_news_path.view(), "C:\\BBS\\NEWS.ASC");
}

TEST(Configuration, PathOfExactly127CharactersIsOneValueLine) {
  // Its line end belongs to it: the lines after it keep their places.
  const std::string path(127, 'p');
  FakeRun fake;
  EXPECT_EQ(Read(fake, FileOf(TenLinesWith(8, path))), 10);
  EXPECT_EQ(fake.run.settings.log_path.view(), path);
  EXPECT_EQ(fake.run.settings.ascii_news_path.view(), "C:\\BBS\\NEWS.ASC");
  EXPECT_EQ(fake.run.settings.ansi_news_path.view(), "C:\\BBS\\NEWS.ANS");
}

TEST(Configuration, LoneLineFeedsAndMixedLineEndsReadAlike) {
  for (const std::string& content :
       {FileOf(TenLines(), "\n"),
        std::string("reserved one\nreserved two\r\nPC\n3\r\nG\nHarbour Lights BBS\r\nMetroNet\n"
                    "C:\\MAIL\\MAIL.LOG\r\nC:\\BBS\\NEWS.ASC\nC:\\BBS\\NEWS.ANS")}) {
    FakeRun fake;
    EXPECT_EQ(Read(fake, content), 10);
    ExpectTenLines(fake.run.settings);
  }
}

TEST(Configuration, LoneCarriageReturnStaysInTheText) {
  FakeRun fake;
  EXPECT_EQ(Read(fake, FileOf(TenLinesWith(6, "Harbour\rLights"))), 10);
  EXPECT_EQ(fake.run.settings.bbs_name.view(), "Harbour\rLights");
}

TEST(Configuration, CtrlZBehindTheTenthLineEndsTheFile) {
  FakeRun fake;
  EXPECT_EQ(Read(fake, FileOf(TenLines()) + "\x1aGARBAGE\r\n;\r\nmore\r\n"), 10);
  ExpectTenLines(fake.run.settings);
}

TEST(Configuration, NulBytesDoNotCutALine) {
  // A NUL byte is kept as a blank, so that the rest of the line survives.
  std::vector<std::string> lines = TenLines();
  lines[5] = std::string("Harbour\0Lights", 14);
  lines[7] = std::string("C:\\MAIL\\\0MAIL.LOG", 17);
  FakeRun fake;
  EXPECT_EQ(Read(fake, FileOf(lines)), 10);
  EXPECT_EQ(fake.run.settings.bbs_name.view(), "Harbour Lights");
  EXPECT_EQ(fake.run.settings.log_path.view(), "C:\\MAIL\\ MAIL.LOG");
  EXPECT_EQ(fake.run.settings.network_name.view(), "MetroNet");
}

TEST(Configuration, NulByteInColumnZeroIsAValueLine) {
  FakeRun fake;
  EXPECT_EQ(Read(fake, std::string("\0;x\r\n", 5) + FileOf(TenLines())), 10);
  // Every line moves down by one: "reserved two" is line 3, "PC" line 4.
  EXPECT_EQ(fake.run.settings.log_type, LogType::kR);
  EXPECT_EQ(fake.run.settings.screen_number, 0);
}

TEST(Configuration, BinaryGarbageIsReadWithoutHarm) {
  unsigned state = 12345;
  for (int size : {1, 100, 1000, 20000}) {
    std::string garbage;
    for (int i = 0; i < size; ++i) {
      state = state * 1103515245u + 12345u;
      garbage.push_back(static_cast<char>(state >> 16));
    }
    FakeRun fake;
    const int taken = Read(fake, garbage);
    EXPECT_GE(taken, 0);
    EXPECT_LE(taken, 10);
    EXPECT_LE(fake.run.settings.bbs_name.size(), 24u);
    EXPECT_LE(fake.run.settings.hub_name.size(), 9u);
  }
}

TEST(Configuration, MissingFileIsErrorTwoNamingThePath) {
  FakeRun fake;
  fake.run.settings.configuration_path.Assign(kPath);
  EXPECT_EQ(ExitStatusOf([&] { ReadConfiguration(fake.run, kPath); }), kExitFailure);
  EXPECT_EQ(fake.platform.console, "\n *************** Unable to open config file: B.CFG! *********\n\n\n");
  EXPECT_EQ(fake.File("XFERVIEW.ERR"),
            "\r\nXFERVIEW Error occurred \r\n *************** Unable to open config file: B.CFG! *********\r\n");
}

TEST(Configuration, NoPathIsErrorTwoWithAnEmptyName) {
  FakeRun fake;
  EXPECT_EQ(ExitStatusOf([&] { ReadConfiguration(fake.run, ""); }), kExitFailure);
  EXPECT_EQ(fake.platform.console, "\n *************** Unable to open config file: ! *********\n\n\n");
}

}  // namespace
}  // namespace xferview
