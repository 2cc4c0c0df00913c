#include "run/long_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "row_names.h"
#include "run/command_arguments.h"

namespace xferview {
namespace {

using Kind = CommandArgument::Kind;

struct OptionCase {
  const char* comment;
  std::vector<const char*> arguments;  // after argument 0
  Kind kind;                           // of the first of them
  const char* html;
  const char* json;
};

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
  std::vector<const char*> argv = {"xferview"};
  argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
  int index = 1;
  EXPECT_EQ(ReadCommandArgument(static_cast<int>(argv.size()), argv.data(), index).kind, row.kind);
  RunSettings all;
  TakeLongOptions(all, static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(all.html_path == nullptr ? "(none)" : std::string(all.html_path),
            row.html == nullptr ? "(none)" : std::string(row.html));
  EXPECT_EQ(all.json_path == nullptr ? "(none)" : std::string(all.json_path),
            row.json == nullptr ? "(none)" : std::string(row.json));
}

INSTANTIATE_TEST_SUITE_P(Table, LongOptions, testing::ValuesIn(kCases), xferview_data::NameOfRow<OptionCase>);

TEST(LongOptions, OnlyADashAloneSendsTheSummaryToStandardOutput) {
  RunSettings settings;
  EXPECT_FALSE(JsonToStandardOutput(settings));
  settings.json_path = "-";
  EXPECT_TRUE(JsonToStandardOutput(settings));
  settings.json_path = "-.json";
  EXPECT_FALSE(JsonToStandardOutput(settings));
}

}  // namespace
}  // namespace xferview
