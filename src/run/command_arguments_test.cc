/*
 * Runs ReadCommandArgument over whole argument lists and compares each result with a table. The
 * reader gets two options made for the test, one with a value and one without, so the rows don't
 * depend on the program's own options. The test loop hands the same index back on each call, and
 * the reader moves it past what it took. Kind, text, option name and value are then compared in
 * order.
 */
#include "run/command_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "row_names.h"

namespace xferview {
namespace {

// Fills the handler field of the test options. Nothing it could set is compared here, so it
// reports success and leaves the settings alone.
bool TakeNothing(RunSettings&, const char*) { return true; }

// Options of a test: one that takes a value, one that takes none.
constexpr LongOption kTestOptions[] = {
    {"--page", "FILE", TakeNothing},
    {"--quiet", "", TakeNothing},
};

using Kind = CommandArgument::Kind;

// One result in a form that compares by content: CommandArgument holds views and pointers, these
// are strings. A null option or value is stored as "", so a row can't tell a null value from an
// empty one.
struct Read {
  Kind kind;
  std::string text;
  std::string option;  // the row's name; empty for none
  std::string value;
};

// One argument list and the results it must give, in order. There can be fewer results than
// arguments, as an option and its separate value make one.
struct ArgumentCase {
  const char* comment;
  std::vector<const char*> arguments;  // arguments 1 on
  std::vector<Read> reads;
};

// Each expected read lists kind, text as given, option name and value. A missing value still names
// its option, while an unknown option names none, even "--quiet=yes", whose name part does exist.
// In the row with the empty next argument the reader moves on by one only, so "" is read again as
// a path of its own.
const ArgumentCase kArgumentCases[] = {
    {"a switch", {"/NI"}, {{Kind::kSwitch, "/NI", "", ""}}},
    {"a path with a second slash", {"/home/b.cfg"}, {{Kind::kPath, "/home/b.cfg", "", ""}}},
    {"a plain path", {"B.CFG"}, {{Kind::kPath, "B.CFG", "", ""}}},
    {"a single dash is a path", {"-page"}, {{Kind::kPath, "-page", "", ""}}},
    {"an option without a value",
     {"--quiet", "B.CFG"},
     {{Kind::kLongOption, "--quiet", "--quiet", ""}, {Kind::kPath, "B.CFG", "", ""}}},
    {"a value as the next argument",
     {"--page", "news.html", "B.CFG"},
     {{Kind::kLongOption, "--page", "--page", "news.html"}, {Kind::kPath, "B.CFG", "", ""}}},
    {"a value after =",
     {"--page=news.html", "B.CFG"},
     {{Kind::kLongOption, "--page=news.html", "--page", "news.html"}, {Kind::kPath, "B.CFG", "", ""}}},
    {"an empty value after = is none", {"--page="}, {{Kind::kMissingValue, "--page=", "--page", ""}}},
    {"an empty next argument is none, and stays",
     {"--page", "", "B.CFG"},
     {{Kind::kMissingValue, "--page", "--page", ""}, {Kind::kPath, "", "", ""}, {Kind::kPath, "B.CFG", "", ""}}},
    {"a value that looks like a switch or an option is the value",
     {"--page", "/NI", "--page", "--quiet"},
     {{Kind::kLongOption, "--page", "--page", "/NI"}, {Kind::kLongOption, "--page", "--page", "--quiet"}}},
    {"= splits at the first", {"--page=a=b"}, {{Kind::kLongOption, "--page=a=b", "--page", "a=b"}}},
    {"no value left",
     {"B.CFG", "--page"},
     {{Kind::kPath, "B.CFG", "", ""}, {Kind::kMissingValue, "--page", "--page", ""}}},
    {"a value to an option that takes none", {"--quiet=yes"}, {{Kind::kUnknownOption, "--quiet=yes", "", ""}}},
    {"an unknown option takes no value",
     {"--pages", "B.CFG"},
     {{Kind::kUnknownOption, "--pages", "", ""}, {Kind::kPath, "B.CFG", "", ""}}},
    {"names count case", {"--PAGE", "x"}, {{Kind::kUnknownOption, "--PAGE", "", ""}, {Kind::kPath, "x", "", ""}}},
    {"a lone --", {"--"}, {{Kind::kUnknownOption, "--", "", ""}}},
};

class ArgumentTable : public testing::TestWithParam<ArgumentCase> {};

TEST_P(ArgumentTable, ReadsEachArgumentWithItsValue) {
  const ArgumentCase& row = GetParam();
  SCOPED_TRACE(row.comment);
  // Argument 0 is the program's name, which is why reading starts at index 1.
  std::vector<const char*> argv{"xferview"};
  argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
  std::vector<Read> reads;
  // The loop has no step of its own because the reader advances `index`. For "--page",
  // "news.html", "B.CFG" there are 4 arguments with argument 0, and the index goes 1, 3, 4.
  for (int index = 1; index < static_cast<int>(argv.size());) {
    const CommandArgument argument =
        ReadCommandArgument(static_cast<int>(argv.size()), argv.data(), index, kTestOptions);
    reads.push_back({argument.kind, std::string(argument.text),
                     argument.option == nullptr ? "" : std::string(argument.option->name),
                     argument.value == nullptr ? "" : std::string(argument.value)});
  }
  // ASSERT, because the loop below uses the same index for both lists and would run past a shorter
  // `row.reads`.
  ASSERT_EQ(reads.size(), row.reads.size());
  for (std::size_t i = 0; i < reads.size(); ++i) {
    EXPECT_EQ(reads[i].kind, row.reads[i].kind) << i;
    EXPECT_EQ(reads[i].text, row.reads[i].text) << i;
    EXPECT_EQ(reads[i].option, row.reads[i].option) << i;
    EXPECT_EQ(reads[i].value, row.reads[i].value) << i;
  }
}

// Makes one test of each row; GoogleTest needs the names from the last argument to be unique and
// free of blanks and signs.
INSTANTIATE_TEST_SUITE_P(CommandArguments, ArgumentTable, testing::ValuesIn(kArgumentCases),
                         xferview_data::NameOfRow<ArgumentCase>);

}  // namespace
}  // namespace xferview
