#include "run/long_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "row_names.h"

namespace xferview {
namespace {

struct OptionCase {
  const char* comment;
  std::vector<const char*> arguments;  // after argument 0
  LongOptionUse use;                   // of the first of them
  const char* html;
  const char* json;
};

const OptionCase kCases[] = {
    {"the value as the next argument", {"--html", "www/a.html"}, LongOptionUse::kTakenWithNext, "www/a.html", nullptr},
    {"the value after an equals sign", {"--json=-"}, LongOptionUse::kTaken, nullptr, "-"},
    {"an equals sign inside the value stays", {"--html=a=b.html"}, LongOptionUse::kTaken, "a=b.html", nullptr},
    {"both, the last of one name wins", {"--json", "a", "--html=p", "--json=b"}, LongOptionUse::kTakenWithNext, "p",
     "b"},
    {"no value at the end", {"--html"}, LongOptionUse::kValueMissing, nullptr, nullptr},
    {"an empty value", {"--json="}, LongOptionUse::kValueMissing, nullptr, nullptr},
    {"an empty next argument", {"--json", ""}, LongOptionUse::kValueMissing, nullptr, nullptr},
    {"a longer word is no option of the table", {"--htmlx", "a"}, LongOptionUse::kNone, nullptr, nullptr},
    {"a switch and a path are none", {"/NI", "BOARD.CFG"}, LongOptionUse::kNone, nullptr, nullptr},
    {"case counts", {"--HTML", "a"}, LongOptionUse::kNone, nullptr, nullptr},
};

class LongOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(LongOptions, TakeTheirValues) {
  const OptionCase& row = GetParam();
  std::vector<const char*> argv = {"xferview"};
  argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
  RunSettings first;
  EXPECT_EQ(TakeLongOption(first, argv[1], argv.size() > 2 ? argv[2] : nullptr), row.use);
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
