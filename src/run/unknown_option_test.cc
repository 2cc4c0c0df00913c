// An argument that begins with "--" and names no option refuses the run
// with error 23, named as given and with the option it most likely meant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "row_names.h"
#include "run/command_line.h"
#include "run/fake_run.h"
#include "run/nearest_option.h"

namespace xferview {
namespace {

struct NearestCase {
  const char* comment;
  const char* given;
  const char* nearest;  // "" for none
};

// Two neighbouring letters swapped count as one slip. --tmeplat, a swap and a missing letter, is
// thus two away from --template, which is close enough for a long word; --jsn2 is also two away
// from --json, but that is too far for four letters. A beginning counts only when a single option
// has it: --temp gives --template, while --h begins --help, --history and --html and gives
// nothing.
const NearestCase kNearestCases[] = {
    {"two letters swapped", "--hlep", "--help"},
    {"a letter left out", "--dryrun", "--dry-run"},
    {"a letter added", "--jsonn", "--json"},
    {"a letter changed", "--dayz", "--days"},
    {"two letters away in a long word", "--tmeplat", "--template"},
    {"the value is not compared", "--hsitory=h.csv", "--history"},
    {"the other case", "--HELP", "--help"},
    {"the one option it begins", "--temp", "--template"},
    {"an option given a value it takes none of", "--version=3.5", "--version"},
    {"a beginning of three options", "--h", ""},
    {"too far", "--verbose", ""},
    {"two letters away in a short word", "--jsn2", ""},
    {"a lone --", "--", ""},
    {"an equals sign straight after the dashes", "--=x", ""},
};

class NearestOptions : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestOptions, AreSuggestedOnlyWhenClose) {
  EXPECT_EQ(NearestLongOption(GetParam().given), GetParam().nearest);
}

INSTANTIATE_TEST_SUITE_P(Table, NearestOptions, testing::ValuesIn(kNearestCases),
                         xferview_data::NameOfRow<NearestCase>);

// The error log ends its lines with CR LF where the console has a bare LF, so the expected log
// text can be made from the console's.
std::string DosLineEndsOf(const std::string& text) {
  std::string dos;
  for (const char c : text) dos += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return dos;
}

// The list is taken by value, so putting the program's name in front leaves the caller's table as
// it was.
int Parse(FakeRun& fake, std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "xferview");
  return ExitStatusOf([&] { ParseCommandLine(fake.run, static_cast<int>(arguments.size()), arguments.data()); });
}

// The name is told with its "=yes", though the value plays no part in the search, and an escape
// byte is shown as "?".
TEST(UnknownOptions, RefuseTheRunNamedAsGivenWithTheNearestOption) {
  const std::pair<std::vector<const char*>, std::string> cases[] = {
      {{"--hlep"},
       "\n  XFERVIEW has no option --hlep.\n  Did you mean --help? xferview --help lists every option.\n\n"},
      {{"B.CFG", "--verbose", "/NI"},
       "\n  XFERVIEW has no option --verbose.\n  xferview --help lists every option.\n\n"},
      {{"--dry-rn=yes"},
       "\n  XFERVIEW has no option --dry-rn=yes.\n  Did you mean --dry-run? xferview --help lists every option.\n\n"},
      {{"--\x1b[2J"}, "\n  XFERVIEW has no option --?[2J.\n  xferview --help lists every option.\n\n"},
  };
  for (const auto& [arguments, console] : cases) {
    FakeRun fake;
    EXPECT_EQ(Parse(fake, arguments), kExitFailure);
    EXPECT_EQ(fake.platform.console, console);
    // The entry keeps the console text's leading line end but drops its last two, so it stops
    // right after "option." with no line end.
    EXPECT_EQ(fake.File("XFERVIEW.ERR"),
              "\r\nXFERVIEW Error occurred " + DosLineEndsOf(console.substr(0, console.size() - 2)));
    EXPECT_EQ(fake.platform.standard_error, "");
  }
}

// Refused where it stands: what came before it is taken, nothing after it.
TEST(UnknownOptions, AreRefusedBeforeTheArgumentsAfterThem) {
  FakeRun fake;
  // /NI comes before the refused option and has turned the import off; /9 and B.CFG come after it
  // and leave no trace.
  EXPECT_EQ(Parse(fake, {"/NI", "--hlep", "/9", "B.CFG"}), kExitFailure);
  EXPECT_FALSE(fake.run.settings.import_wanted);
  EXPECT_FALSE(fake.run.settings.display_mode);
  EXPECT_TRUE(fake.run.settings.configuration_path.empty());
  // After a numeric switch the refusal is not logged, as every error.
  FakeRun shown;
  EXPECT_EQ(Parse(shown, {"/3", "--hlep"}), kExitFailure);
  EXPECT_FALSE(shown.HasFile("XFERVIEW.ERR"));
}

}  // namespace
}  // namespace xferview
