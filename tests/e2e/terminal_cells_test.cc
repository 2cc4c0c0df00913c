// The painted ANSI news files as a real terminal shows them. The Plaque and
// the publications screen place the cursor or rely on the wrap at column 80
// instead of writing line by line, so their pictures are only seen in the
// cells of a terminal: the news file is shown in a detached tmux of exactly
// 80 columns, read back with capture-pane -e, and the background of every
// cell is compared with the panel, shadow and field that the screen paints.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "e2e_support.h"
#include "late_screens_support.h"
#include "platform/cp437.h"

namespace xferview_e2e {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 40;

enum class Background { kBlack, kBlue, kCyan, kOther };

struct Cell {
  char32_t character = U' ';
  Background background = Background::kBlack;
};
using Screen = std::vector<std::vector<Cell>>;  // [row - 1][column - 1]

struct CommandResult {
  int status = -1;  // exit code; 127 when the program could not be started
  std::string output;
};

// A word for the shell, quoted whole.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a program found along PATH, through popen, with a UTF-8 locale so
// that tmux speaks UTF-8 to us, and outside any tmux of the caller's.
CommandResult RunCommand(const std::vector<std::string>& arguments) {
  std::string command = "unset TMUX; export LC_ALL=C.UTF-8; exec";
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  command += " </dev/null 2>/dev/null";
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, got);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool TmuxIsInstalled() { return RunCommand({"tmux", "-V"}).status == 0; }

// The terminal speaks UTF-8; the news file is CP437.
std::string Cp437FileToUtf8(const std::string& cp437) {
  std::string utf8;
  for (const char byte : cp437) {
    const auto b = static_cast<unsigned char>(byte);
    const char32_t c = b < 0x80 ? b : xferview::kCp437UpperHalf[b - 0x80];
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

// Applies the parameters of one SGR sequence to the background in force.
void ApplySgr(const std::string& parameters, Background& background) {
  std::vector<int> numbers{0};
  for (const char c : parameters) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      numbers.back() = numbers.back() * 10 + (c - '0');
    }
  }
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int n = numbers[i];
    if (n == 0 || n == 49 || n == 40) {
      background = Background::kBlack;
    } else if (n == 44) {
      background = Background::kBlue;
    } else if (n == 46) {
      background = Background::kCyan;
    } else if ((n > 40 && n < 48) || (n >= 100 && n <= 107)) {
      background = Background::kOther;
    } else if (n == 48 && i + 2 < numbers.size() && numbers[i + 1] == 5) {
      const int colour = numbers[i + 2];
      background = colour == 0 ? Background::kBlack
                   : colour == 4 ? Background::kBlue
                   : colour == 6 ? Background::kCyan
                                 : Background::kOther;
      i += 2;
    } else if ((n == 38 || n == 48) && i + 1 < numbers.size()) {
      i += numbers[i + 1] == 5 ? 2 : 4;  // a foreground colour, or a direct colour
    }
  }
}

// Parses the output of capture-pane -p -e -N: one line per row, SGR
// sequences where the attributes change (the attributes carry on from one
// line to the next), rows of cells never written left empty.
Screen ParseCapture(const std::string& capture) {
  Screen screen(kRows, std::vector<Cell>(kColumns));
  Background background = Background::kBlack;
  int row = 0;
  int column = 0;
  for (std::size_t i = 0; i < capture.size() && row < kRows;) {
    const auto lead = static_cast<unsigned char>(capture[i]);
    if (lead == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7E)) ++end;
      if (end < capture.size() && capture[end] == 'm') ApplySgr(capture.substr(i + 2, end - i - 2), background);
      i = end + 1;
      continue;
    }
    if (lead == '\n') {
      ++row;
      column = 0;
      ++i;
      continue;
    }
    const std::size_t extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 3;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra && i + k < capture.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(capture[i + k]) & 0x3F);
    }
    i += extra + 1;
    if (column < kColumns) screen[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = {c, background};
    ++column;
  }
  return screen;
}

// Shows the news file in a fresh tmux server of its own, 80 columns by 40
// rows with no status line, after resetting the colours and homing the
// cursor, and reads the cells back.
Screen ShowInTerminal(const BoardFolder& board, const std::string& cp437_news_file) {
  board.Write("news.utf8", Cp437FileToUtf8(cp437_news_file));
  board.Write("tmux.conf", "set -g status off\n");
  const std::string socket = board.PathOf("tmux.socket");
  const std::string shown = "printf '\\033[0m\\033[H\\033[2J'; cat '" + board.PathOf("news.utf8") +
                            "'; tmux wait-for -S drawn; sleep 60";
  const CommandResult started = RunCommand({"tmux", "-S", socket, "-f", board.PathOf("tmux.conf"), "new-session",
                                            "-d", "-x", std::to_string(kColumns), "-y", std::to_string(kRows), shown});
  EXPECT_EQ(started.status, 0) << "tmux new-session";
  RunCommand({"tmux", "-S", socket, "wait-for", "drawn"});
  // The server may still be reading the pane's last bytes: read until two
  // captures agree.
  std::string capture;
  for (int attempt = 0; attempt < 40; ++attempt) {
    const std::string again = RunCommand({"tmux", "-S", socket, "capture-pane", "-p", "-e", "-N"}).output;
    if (attempt > 0 && again == capture) break;
    capture = again;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  RunCommand({"tmux", "-S", socket, "kill-server"});
  return ParseCapture(capture);
}

const char* NameOf(Background background) {
  switch (background) {
    case Background::kBlack: return "black";
    case Background::kBlue: return "blue";
    case Background::kCyan: return "cyan";
    case Background::kOther: return "another colour";
  }
  return "?";
}

// Compares every cell's background with `expected(row, column)`, 1-based.
template <class Expected>
void ExpectBackgrounds(const Screen& screen, Expected expected) {
  int wrong = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Background got = screen[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)].background;
      const Background want = expected(row, column);
      if (got != want && ++wrong <= 20) {
        ADD_FAILURE() << "row " << row << ", column " << column << ": " << NameOf(got) << ", not " << NameOf(want);
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "cells of the wrong background";
}

// The text of a row from a column on, as the terminal shows it.
std::string TextAt(const Screen& screen, int row, int column, std::size_t length) {
  std::string text;
  for (std::size_t k = 0; k < length; ++k) {
    const char32_t c = screen[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1) + k].character;
    text += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return text;
}

TEST(TerminalCells, PlaqueIsABluePanelWithAShadowOnACyanField) {
  if (!TmuxIsInstalled()) GTEST_SKIP() << "tmux is not installed";
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "6", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::WorkedLogPCOf("01-03-94"));
  ASSERT_EQ(board.RunXferview({"/NI", "BOARD.CFG"}).exit_status, 0);
  const Screen screen = ShowInTerminal(board, board.Read("NEWS.ANS"));

  ExpectBackgrounds(screen, [](int row, int column) {
    if (row >= 19) return Background::kBlack;
    if (row >= 3 && row <= 15 && column >= 8 && column <= 68) return Background::kBlue;
    if (row >= 4 && row <= 15 && (column == 69 || column == 70)) return Background::kBlack;
    if (row == 16 && column >= 10 && column <= 70) return Background::kBlack;
    return Background::kCyan;
  });
  // The centred texts on the panel: the name slot from column 25, "Our"
  // after 29 blue cells, the stamp after 22.
  EXPECT_EQ(TextAt(screen, 5, 25, 23), "     Harbour Lights BBS");
  EXPECT_EQ(TextAt(screen, 9, 37, 3), "Our");
  EXPECT_EQ(TextAt(screen, 12, 30, 17), "14:20 on 01-03-94");
}

TEST(TerminalCells, PublicationsScreenIsABluePanelWithAShadowOnACyanField) {
  if (!TmuxIsInstalled()) GTEST_SKIP() << "tmux is not installed";
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("I", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG",
              "01/03/94 imported\r\n Weekly Market Letter\r\n"
              "01/03/94 imported\r\n City Council Minutes\r\n"
              "01/03/94 imported\r\n Harbour Tide Tables\r\n");
  const ProgramRun run = board.RunXferview({"/NI", "BOARD.CFG"});
  ASSERT_EQ(run.exit_status, 0);
  const Screen screen = ShowInTerminal(board, board.Read("NEWS.ANS"));

  constexpr int kPublications = 3;
  ExpectBackgrounds(screen, [](int row, int column) {
    constexpr int last_panel_row = kPublications + 8;
    if (row > kPublications + 11) return Background::kBlack;
    if (row >= 3 && row <= last_panel_row) {
      if (column >= 5 && column <= 73) return Background::kBlue;
      if (row > 3 && (column == 74 || column == 75)) return Background::kBlack;  // no shadow beside the first row
      return Background::kCyan;
    }
    if (row == last_panel_row + 1 && column >= 7 && column <= 75) return Background::kBlack;
    return Background::kCyan;
  });
  // One row per publication, in the order of the log, centred at 69 on the
  // panel: 24 blue cells before a 20-character name, 25 before a 19.
  EXPECT_EQ(TextAt(screen, 7, 29, 20), "Weekly Market Letter");
  EXPECT_EQ(TextAt(screen, 8, 29, 20), "City Council Minutes");
  EXPECT_EQ(TextAt(screen, 9, 30, 19), "Harbour Tide Tables");
  EXPECT_EQ(TextAt(screen, 11, 60, 13), "Xferview v3.5");
}

// Ctrl-C at a display-mode prompt, typed at a real terminal: the run ends
// with 130, and the terminal echoes and reads whole lines again.
TEST(TerminalCells, CtrlCAtAPromptGivesTheTerminalBack) {
  if (!TmuxIsInstalled()) GTEST_SKIP() << "tmux is not installed";
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::WorkedLogPCOf("01-03-94"));
  board.Write("tmux.conf", "set -g status off\n");
  const std::string socket = board.PathOf("tmux.socket");
  const std::string shell = "cd '" + board.path() + "'; LD_PRELOAD='" XFERVIEW_LIBFAKETIME
                            "' FAKETIME='1994-01-03 14:30:00' FAKETIME_DONT_RESET=1 TZ=UTC "
                            "ASAN_OPTIONS=verify_asan_link_order=0 '" XFERVIEW_BINARY
                            "' /1 BOARD.CFG; echo $? > STATUS.tmp; stty -a > STTY; mv STATUS.tmp STATUS; sleep 60";
  ASSERT_EQ(RunCommand({"tmux", "-S", socket, "-f", board.PathOf("tmux.conf"), "new-session", "-d", "-x", "80", "-y",
                        "40", shell})
                .status,
            0);
  bool prompted = false;
  for (int attempt = 0; attempt < 200 && !prompted; ++attempt) {
    prompted = RunCommand({"tmux", "-S", socket, "capture-pane", "-p"}).output.find("Press any key") !=
               std::string::npos;
    if (!prompted) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_TRUE(prompted);
  RunCommand({"tmux", "-S", socket, "send-keys", "C-c"});
  for (int attempt = 0; attempt < 200 && !board.Exists("STATUS"); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  const std::string shown = RunCommand({"tmux", "-S", socket, "capture-pane", "-p"}).output;
  RunCommand({"tmux", "-S", socket, "kill-server"});
  EXPECT_NE(shown.find("XFERVIEW was interrupted by signal 2 (SIGINT)."), std::string::npos) << shown;
  EXPECT_EQ(board.Read("STATUS"), "130\n");
  const std::string settings = board.Read("STTY");
  EXPECT_NE(settings.find(" icanon"), std::string::npos) << settings;
  EXPECT_NE(settings.find(" echo "), std::string::npos) << settings;
  EXPECT_FALSE(board.Exists("XFERVIEW.ERR"));  // display mode logs nothing
}

}  // namespace
}  // namespace xferview_e2e
