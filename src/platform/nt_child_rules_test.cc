#include "platform/nt_child_rules.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace xferview {
namespace {

// Expected forms from the rules by which the C library of Windows splits a
// command line: 2n backslashes and a quote give n backslashes and end or
// begin a quoted part; 2n+1 backslashes and a quote give n backslashes and
// a quote; backslashes before anything else stand for themselves.
TEST(QuoteWindowsArgument, QuotesOnlyWhereTheSplitWouldChangeTheArgument) {
  const struct {
    const wchar_t* argument;
    const wchar_t* quoted;
  } cases[] = {
      {L"12", L"12"},
      {L"C:\\BBS\\MSG.TXT", L"C:\\BBS\\MSG.TXT"},  // backslashes alone stand
      {L"", L"\"\""},                              // an empty argument is kept
      {L"a b", L"\"a b\""},
      {L"a\tb", L"\"a\tb\""},
      {L"a\nb", L"\"a\nb\""},
      {L"a\vb", L"\"a\vb\""},
      {L"\"", L"\"\\\"\""},
      {L"a \"b", L"\"a \\\"b\""},
      {L"a\\\"b", L"\"a\\\\\\\"b\""},                // a\"b: the backslash doubled, the quote escaped
      {L"C:\\My Board\\", L"\"C:\\My Board\\\\\""},  // a backslash before the closing quote doubled
      {L"x \\\\", L"\"x \\\\\\\\\""},
      {L"a\\b c", L"\"a\\b c\""},  // a backslash before a letter stays single
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteWindowsArgument(c.argument), c.quoted);
}

TEST(WindowsCommandLine, JoinsTheQuotedArgumentsByOneBlank) {
  EXPECT_EQ(WindowsCommandLine({L"UTIHIGH.EXE", L"12", L"C:\\BBS\\UTIHIGH.NUM"}),
            L"UTIHIGH.EXE 12 C:\\BBS\\UTIHIGH.NUM");
  EXPECT_EQ(WindowsCommandLine({L"UTIIMPRT.EXE", L"1 \"2", L""}), L"UTIIMPRT.EXE \"1 \\\"2\" \"\"");
}

TEST(ChildStatusOfExitCode, TellsAnAbnormalEndFromAnExitCode) {
  const struct {
    std::uint32_t exit_code;
    int status;
  } cases[] = {
      {0, 0},
      {1, 1},
      {255, 255},
      {0xC000013A, kChildEndedByCtrlC},          // STATUS_CONTROL_C_EXIT
      {0xC0000005, kChildEndedByCriticalError},  // an access violation
      {0xC0000409, kChildEndedByCriticalError},  // a stack buffer overrun
      {0xFFFFFFFF, kChildEndedByCriticalError},
      {0x80000003, kChildEndedByCriticalError},  // a breakpoint
  };
  for (const auto& c : cases) EXPECT_EQ(ChildStatusOfExitCode(c.exit_code), c.status) << std::hex << c.exit_code;
}

}  // namespace
}  // namespace xferview
