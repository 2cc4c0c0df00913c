// Keys at the display-mode prompts, as a sysop gives them: piped in (one
// byte a key, and the end of the input ends the run as Esc does) and typed
// at a real terminal, where Esc alone ends the run at once, an arrow or a
// function key goes on like any other key, and the terminal gets its modes
// back at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

const char kPrompt[] = "Press any key to see next screen or <ESC> to exit ....";
const char kHeader[] = "This is style ";
const char kClosingText[] = "XFERVIEW complete.";

// A board whose log holds today's transfer, so that the screens are shown.
struct Board {
  Board() {
    folder.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
    folder.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  }
  BoardFolder folder;
};

// Showing all eight styles: the header of style 1, its ASCII rendering, a
// prompt, its ANSI rendering, a prompt, the header of style 2 and so on; one
// style: its two renderings about one prompt, then the closing line.
TEST(DisplayKeys, PipedInputEndsTheRunAtEscOrItsEnd) {
  struct Case {
    const char* screen;
    std::string input;
    std::size_t prompts;
    std::size_t headers;
    bool closes;
  };
  const std::vector<Case> cases = {
      {"/0", "", 1, 1, false},       {"/0", "x", 2, 1, false},
      {"/0", "\x1b", 1, 1, false},   {"/0", std::string("x\0", 2), 3, 2, false},
      {"/0", "\x1b[A", 1, 1, false},  // piped, an ESC is Esc whatever follows
      {"/3", "", 1, 0, false},       {"/3", "\r", 1, 0, true},
      {"/3", "\x1b", 1, 0, false},
  };
  const Board board;
  for (const Case& c : cases) {
    RunOptions options;
    options.standard_input = c.input;
    const ProgramRun run = board.folder.RunXferview({c.screen, "BOARD.CFG"}, options);
    const std::string what = std::string(c.screen) + " with " + std::to_string(c.input.size()) + " bytes of input";
    EXPECT_EQ(run.exit_status, 0) << what;
    EXPECT_EQ(Occurrences(run.console, kPrompt), c.prompts) << what;
    EXPECT_EQ(Occurrences(run.console, kHeader), c.headers) << what;
    EXPECT_EQ(Occurrences(run.console, kClosingText), c.closes ? 1u : 0u) << what;
  }
  EXPECT_EQ(board.folder.Names(), (std::vector<std::string>{"BOARD.CFG", "MAIL.LOG"}));  // display mode writes no file
}

bool SameModes(const termios& a, const termios& b) {
  for (std::size_t i = 0; i < NCCS; ++i) {
    if (a.c_cc[i] != b.c_cc[i]) return false;
  }
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag;
}

// Each key is typed while the run waits for it; the last, Esc, ends the run
// at the fifth prompt, in the middle of style 3.
TEST(DisplayKeys, AtATerminalEscAloneEndsTheRunAndOtherKeysGoOn) {
  struct TypedKey {
    const char* name;
    std::string bytes;
  };
  const std::vector<TypedKey> keys = {
      {"Up", "\x1b[A"}, {"F1", "\x1bOP"}, {"F5", "\x1b[15~"}, {"x", "x"}, {"Esc", "\x1b"}};
  const Board board;
  RunOptions options;
  options.on_terminal = true;
  auto started = board.folder.StartXferview({"/0", "BOARD.CFG"}, options);
  int prompts = 0;
  std::string typed_before = "nothing";
  for (const TypedKey& key : keys) {
    ++prompts;
    ASSERT_TRUE(started->WaitForOutput(kPrompt, 10, prompts)) << "no prompt " << prompts << " after " << typed_before;
    ASSERT_TRUE(started->WaitForKeyReading(10)) << "the terminal is not read key by key at prompt " << prompts;
    started->Type(key.bytes);
    typed_before = key.name;
  }
  ASSERT_TRUE(started->WaitForEnd(10)) << "Esc did not end the run";
  const ProgramRun run = started->Finish();
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(Occurrences(run.console, kPrompt), 5u);
  EXPECT_NE(run.console.find("This is style 3"), std::string::npos);
  EXPECT_EQ(run.console.find("This is style 4"), std::string::npos);
  EXPECT_EQ(run.console.find(kClosingText), std::string::npos);
  EXPECT_EQ(run.console.find("^["), std::string::npos) << "a key was echoed";
  EXPECT_TRUE(SameModes(run.terminal_after, run.terminal_before))
      << "local modes " << std::hex << run.terminal_after.c_lflag << ", before " << run.terminal_before.c_lflag;
}

}  // namespace
}  // namespace xferview_e2e
