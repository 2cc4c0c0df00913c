/*
 * Captures what PrintHelp writes, splits it into lines and holds them against the option table and
 * the limits of a plain terminal. Both tests start from HelpLines, so they judge the text as
 * printed, not as the source spells it.
 */
#include "run/help_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/long_options.h"

namespace xferview {
namespace {

// The help text as it reaches the console, split into its lines.
std::vector<std::string> HelpLines() {
  class Collected final : public TextStream {
   public:
    void Write(std::string_view cp437) override { text.append(cp437); }
    std::string text;
  } collected;
  PrintHelp(collected);
  // The loop below drops whatever follows the last line end, so the text has to end with one.
  EXPECT_EQ(collected.text.back(), '\n');
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = collected.text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(collected.text.substr(start, end - start));
  }
  return lines;
}

TEST(HelpText, NamesEveryLongOptionWithItsValue) {
  const std::vector<std::string> lines = HelpLines();
  for (const LongOption& option : LongOptions()) {
    std::string entry = "  " + std::string(option.name);
    if (option.TakesValue()) entry += " " + std::string(option.value_name);
    bool found = false;
    // The space after the entry keeps a longer word, such as --helper, from passing for --help.
    for (const std::string& line : lines) found = found || line.rfind(entry + " ", 0) == 0;
    EXPECT_TRUE(found) << entry;
  }
}

TEST(HelpText, FitsAnyTerminalInPlainAscii) {
  for (const std::string& line : HelpLines()) {
    EXPECT_LE(line.size(), 79u) << line;
    for (const char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
  }
}

}  // namespace
}  // namespace xferview
