/*
 * Puts argument lists through the long options at several depths: ReadCommandArgument sorts a
 * single argument, TakeLongOptions fills the settings without a word, and ParseCommandLine, on a
 * FakeRun, also refuses values with a message and an exit status. Two further questions,
 * AsksForStatistics and AsksForDryRun, are put to the bare arguments with no settings at all. Most
 * tests walk a table of argument lists, so a new case is usually one more row.
 */
#include "run/long_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "row_names.h"
#include "run/command_arguments.h"
#include "run/command_line.h"
#include "run/dry_run_platform.h"
#include "run/fake_run.h"
#include "run/statistics_request.h"

namespace xferview {
namespace {

using Kind = CommandArgument::Kind;

// `kind` is checked for the first argument alone, while `html` and `json` are what the settings
// hold after the whole list; nullptr means that the path stays unset.
struct OptionCase {
  const char* comment;
  std::vector<const char*> arguments;  // after argument 0
  Kind kind;                           // of the first of them
  const char* html;
  const char* json;
};

// A value begins after the first equals sign, so "--html=a=b.html" gives "a=b.html". A repeated
// option overwrites the earlier pointer: "--json a" and then "--json=b" leave "b". A first
// argument that is a path does not stop the options behind it from being taken.
const OptionCase kCases[] = {
    {"the value as the next argument", {"--html", "www/a.html"}, Kind::kLongOption, "www/a.html", nullptr},
    {"the value after an equals sign", {"--json=-"}, Kind::kLongOption, nullptr, "-"},
    {"an equals sign inside the value stays", {"--html=a=b.html"}, Kind::kLongOption, "a=b.html", nullptr},
    {"both, the last of one name wins", {"--json", "a", "--html=p", "--json=b"}, Kind::kLongOption, "p", "b"},
    {"no value at the end", {"--html"}, Kind::kMissingValue, nullptr, nullptr},
    {"an empty value", {"--json="}, Kind::kMissingValue, nullptr, nullptr},
    {"an empty next argument", {"--json", ""}, Kind::kMissingValue, nullptr, nullptr},
    {"a longer word is no option of the table", {"--htmlx", "a"}, Kind::kUnknownOption, nullptr, nullptr},
    {"a switch is none", {"/NI", "BOARD.CFG"}, Kind::kSwitch, nullptr, nullptr},
    {"a path is none", {"BOARD.CFG", "--html", "p"}, Kind::kPath, "p", nullptr},
    {"case counts", {"--HTML", "a"}, Kind::kUnknownOption, nullptr, nullptr},
    {"the questions set nothing", {"--help", "--version"}, Kind::kLongOption, nullptr, nullptr},
};

class LongOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(LongOptions, TakeTheirValues) {
  const OptionCase& row = GetParam();
  // The program's name fills place 0, as both functions start reading at argument 1.
  std::vector<const char*> argv = {"xferview"};
  argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
  int index = 1;
  // The call takes the index by reference and may move it on; TakeLongOptions below keeps its own
  // index, so the two checks do not affect each other.
  EXPECT_EQ(ReadCommandArgument(static_cast<int>(argv.size()), argv.data(), index).kind, row.kind);
  RunSettings all;
  TakeLongOptions(all, static_cast<int>(argv.size()), argv.data());
  // An unset path becomes "(none)" first, because a std::string cannot be made from a null pointer
  // and comparing the pointers would compare addresses.
  EXPECT_EQ(all.html_path == nullptr ? "(none)" : std::string(all.html_path),
            row.html == nullptr ? "(none)" : std::string(row.html));
  EXPECT_EQ(all.json_path == nullptr ? "(none)" : std::string(all.json_path),
            row.json == nullptr ? "(none)" : std::string(row.json));
}

INSTANTIATE_TEST_SUITE_P(Table, LongOptions, testing::ValuesIn(kCases), xferview_data::NameOfRow<OptionCase>);

// Starts with json_path unset, which has to be ruled out before the text is compared. The whole
// text must be "-": "-.json" is an ordinary file name.
TEST(LongOptions, OnlyADashAloneSendsTheSummaryToStandardOutput) {
  RunSettings settings;
  EXPECT_FALSE(JsonToStandardOutput(settings));
  settings.json_path = "-";
  EXPECT_TRUE(JsonToStandardOutput(settings));
  settings.json_path = "-.json";
  EXPECT_FALSE(JsonToStandardOutput(settings));
}

// Returns kRunWentOn when the parse came back, or else the exit status it ended the run with. The
// list is a copy, so the caller's stays without the program's name. Some settings, json_path among
// them, keep the pointer they were given, so the texts must outlive the checks made after this
// returns, though the vector need not.
int Parse(FakeRun& fake, std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "xferview");
  return ExitStatusOf([&] { ParseCommandLine(fake.run, static_cast<int>(arguments.size()), arguments.data()); });
}

TEST(LongOptionValues, EitherFormTakesItsValue) {
  // The same options in both forms and in different orders, with the configuration's path last or
  // first, must give the same settings.
  const std::vector<std::vector<const char*>> lines = {
      {"--history", "h.csv", "--stats", "s.csv", "--days", "7", "--json", "-", "B.CFG"},
      {"--history=h.csv", "--stats=s.csv", "--days=7", "--json=-", "B.CFG"},
      {"B.CFG", "--days=7", "--json", "-", "--history", "h.csv", "--stats=s.csv"},
  };
  for (const auto& line : lines) {
    FakeRun fake;
    ASSERT_EQ(Parse(fake, line), kRunWentOn) << fake.platform.console;
    const RunSettings& s = fake.run.settings;
    EXPECT_EQ(s.history_path.view(), "h.csv");
    EXPECT_EQ(s.stats_path.view(), "s.csv");
    EXPECT_EQ(s.stats_days, 7);
    EXPECT_STREQ(s.json_path, "-");
    EXPECT_EQ(s.configuration_path.view(), "B.CFG");
  }
}

TEST(LongOptionValues, AValueMayLookLikeAnythingAndTheSwitchesStayAsTheyWere) {
  FakeRun fake;
  // The first --history takes "/NS" as its value, "/NI" is then read as a switch, and the second
  // --history replaces "/NS" with "a=b".
  ASSERT_EQ(Parse(fake, {"--history", "/NS", "/NI", "--history=a=b", "B.CFG"}), kRunWentOn);
  EXPECT_EQ(fake.run.settings.history_path.view(), "a=b");
  EXPECT_FALSE(fake.run.settings.import_wanted);
  EXPECT_TRUE(fake.run.settings.screens_wanted);  // "/NS" was the value of the first --history
  // No --days was given, so this is the default.
  EXPECT_EQ(fake.run.settings.stats_days, 30);
}

TEST(LongOptionValues, RefusedValuesAreError23NamingTheOption) {
  // One character more than the field holds: such a path is refused, not cut short.
  const std::string long_path(RunSettings::kLongPathCapacity + 1, 'p');
  const std::string long_option = "--history=" + long_path;
  const std::string area_61(61, 'A');
  // Each row pairs the arguments with the option as the message must quote it, with a blank or an
  // equals sign as it was typed. The counts fail in different ways: 0 is below 1, 3661 and 8761
  // are one above their limits, "-1", "7x" and "2d" are not all digits, and "99999" has more than
  // the four digits that are read. The \t in "Sys\top" is a tab, which is a control character.
  // Some rows point into the strings above, which must therefore outlive the table.
  const std::pair<std::vector<const char*>, std::string> cases[] = {
      {{"--days", "0"}, "--days 0"},
      {{"--days=3661"}, "--days=3661"},
      {{"--days", "-1"}, "--days -1"},
      {{"--days", "7x"}, "--days 7x"},
      {{"--days", "99999"}, "--days 99999"},
      {{long_option.c_str()}, long_option},
      {{"--history", "h.csv", "--quiet-after", "0"}, "--quiet-after 0"},
      {{"--history", "h.csv", "--quiet-after=8761"}, "--quiet-after=8761"},
      {{"--history", "h.csv", "--quiet-after", "2d"}, "--quiet-after 2d"},
      // The history tells the last transfers of earlier days: without it,
      // refused as given, wherever it stands.
      {{"--quiet-after", "48", "B.CFG"}, "--quiet-after 48"},
      {{"B.CFG", "--quiet-after=48"}, "--quiet-after=48"},
      // The packet's options: an address of Z:N/F[.P], an area tag without
      // blanks or control characters, a name without control characters.
      {{"--address", "2:5020"}, "--address 2:5020"},
      {{"--address=2:5020/1@fidonet"}, "--address=2:5020/1@fidonet"},
      {{"--address", "0:5020/1"}, "--address 0:5020/1"},
      {{"--area", "MY AREA"}, "--area MY AREA"},
      {{"--area", area_61.c_str()}, "--area " + area_61},
      {{"--to", "Sys\top"}, "--to Sys\top"},
  };
  for (const auto& [arguments, named] : cases) {
    // Cut to 40 characters, as the row with the long path would otherwise fill the output.
    SCOPED_TRACE(named.substr(0, 40));
    FakeRun fake;
    EXPECT_EQ(Parse(fake, arguments), kExitFailure);
    // Only the start of the console is compared, so advice may follow the refusal.
    EXPECT_EQ(fake.platform.console.rfind("\n  XFERVIEW cannot take the option " + named + ".\n", 0), 0u)
        << fake.platform.console;
  }
  // An option without its value is the usage text, as for --html.
  for (const std::vector<const char*>& arguments :
       std::vector<std::vector<const char*>>{{"--history"}, {"B.CFG", "--stats"}, {"--history="}, {"--days", ""}}) {
    FakeRun fake;
    EXPECT_EQ(Parse(fake, arguments), kExitFailure);
    EXPECT_EQ(fake.platform.console.rfind("\n  ************* INCORRECT SYNTAX!", 0), 0u) << fake.platform.console;
  }
  // --history may come after --quiet-after, so whether the two stand together can be judged only
  // once all arguments are read.
  FakeRun quiet;
  EXPECT_EQ(Parse(quiet, {"--quiet-after", "48", "--history=h.csv"}), kRunWentOn);
  EXPECT_EQ(quiet.run.settings.quiet_after_hours, 48);
  FakeRun without_history;
  EXPECT_EQ(Parse(without_history, {"--quiet-after", "48"}), kExitFailure);
  EXPECT_NE(
      without_history.platform.console.find("\n  Give --quiet-after HOURS (1 to 8760) together with --history FILE."),
      std::string::npos)
      << without_history.platform.console;
  // The limits themselves are accepted: 3660 days here, and below a path of exactly the field's
  // capacity. With the refused 3661 and the path one character longer, both edges are held from
  // either side.
  FakeRun most;
  EXPECT_EQ(Parse(most, {"--days", "3660"}), kRunWentOn);
  EXPECT_EQ(most.run.settings.stats_days, 3660);
  FakeRun longest;
  const std::string path(RunSettings::kLongPathCapacity, 'p');
  EXPECT_EQ(Parse(longest, {"--history", path.c_str()}), kRunWentOn);
  EXPECT_EQ(longest.run.settings.history_path.view(), path);
}

TEST(LongOptionValues, StatisticsAndADryRunAreAskedForByTheOptionAloneNotByAValue) {
  struct Case {
    std::vector<const char*> arguments;
    bool statistics;
    bool dry_run;
  };
  // An option that stands where a value is due is not asked for: in the row of "--html", "--stats"
  // is the value of --html and "--dry-run" that of --json. "--statsx" is another name, and
  // "--dry-run=yes" gives a value to an option that takes none.
  const Case cases[] = {
      {{"--stats", "s.csv"}, true, false},
      {{"--stats=s.csv", "--dry-run"}, true, true},
      {{"B.CFG", "--days", "7", "--stats"}, true, false},  // no value: error 1 follows
      {{"--statsx", "--dry-run=yes"}, false, false},
      {{"--html", "--stats", "--json", "--dry-run"}, false, false},  // the files' names
      {{"B.CFG", "--dry-run"}, false, true},
  };
  // The row is copied, since the program's name is put in front of its arguments and the table is
  // const. Place 1 then holds the first argument given, which labels a failure.
  for (Case row : cases) {
    row.arguments.insert(row.arguments.begin(), "xferview");
    const int argc = static_cast<int>(row.arguments.size());
    EXPECT_EQ(AsksForStatistics(argc, row.arguments.data()), row.statistics) << row.arguments[1];
    EXPECT_EQ(AsksForDryRun(argc, row.arguments.data()), row.dry_run) << row.arguments[1];
  }
}

}  // namespace
}  // namespace xferview
