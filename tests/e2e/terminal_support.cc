/*
 * Shows bytes as a terminal paints them, using a private tmux server whose socket lies in the
 * board folder. PaintInTerminal writes the text to a file and starts a Terminal whose shell prints
 * it and then signals a channel. Once WaitFor has seen that signal, Cells captures the pane and
 * ParseCapture turns the capture into a grid of cells. The test's side of this runs through
 * RunCommand, which quotes each argument for the shell. The socket name is fixed, so a board
 * folder serves one Terminal at a time.
 */
#include "terminal_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "text/cp437.h"

namespace xferview_e2e {

namespace {

// Applies the parameters of one SGR sequence to the attributes in force.
void ApplySgr(const std::string& parameters, Cell& attributes) {
  // A reference into the attributes, so the assignment of a fresh Cell for parameter 0 resets this
  // field too.
  Background& background = attributes.background;
  // The first 0 is there before any digit is read, so an empty list, as in ESC[m, means a reset.
  // "1;44" becomes 1 and 44.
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
    if (n == 0) attributes = Cell{};
    if (n == 1) attributes.bold = true;
    if (n == 22) attributes.bold = false;
    if (n == 5) attributes.blink = true;
    if (n == 25) attributes.blink = false;
    if (n >= 30 && n <= 37) attributes.foreground_colour = n - 30;
    if (n == 39) attributes.foreground_colour = 7;
    if (n >= 40 && n <= 47) attributes.background_colour = n - 40;
    if (n == 49) attributes.background_colour = 0;
    if ((n >= 90 && n <= 97) || (n >= 100 && n <= 107) || n == 38 || n == 48) {
      (n == 38 || (n >= 90 && n <= 97) ? attributes.foreground_colour : attributes.background_colour) = -1;
    }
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
      background = colour == 0   ? Background::kBlack
                   : colour == 4 ? Background::kBlue
                   : colour == 6 ? Background::kCyan
                                 : Background::kOther;
      // For 48;5;4 this steps over the 5 and the 4; read on their own, the 5 would switch blinking
      // on.
      i += 2;
    } else if ((n == 38 || n == 48) && i + 1 < numbers.size()) {
      i += numbers[i + 1] == 5 ? 2 : 4;  // a foreground colour, or a direct colour
    }
  }
}

// Parses the output of capture-pane -p -e -N: one line per row, SGR
// sequences where the attributes change (the attributes carry on from one
// line to the next), rows of cells never written left empty.
Screen ParseCapture(const std::string& capture, int columns, int rows) {
  // Every cell starts as a blank on black, so rows that the capture leaves empty or short still
  // have their full width.
  Screen screen(static_cast<std::size_t>(rows), std::vector<Cell>(static_cast<std::size_t>(columns)));
  Cell attributes;
  int row = 0;
  int column = 0;
  for (std::size_t i = 0; i < capture.size() && row < rows;) {
    const auto lead = static_cast<unsigned char>(capture[i]);
    if (lead == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7E)) ++end;
      // Sequences with another final byte than "m" are skipped. One cut off at the end of the
      // capture leaves i beyond the size, which ends the loop.
      if (end < capture.size() && capture[end] == 'm') ApplySgr(capture.substr(i + 2, end - i - 2), attributes);
      i = end + 1;
      continue;
    }
    if (lead == '\n') {
      ++row;
      column = 0;
      ++i;
      continue;
    }
    const char32_t c = DecodeUtf8(capture, i);
    // Characters beyond the width are dropped but still counted, so they never spill into the next
    // row.
    if (column < columns) {
      Cell cell = attributes;
      cell.character = c;
      screen[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = cell;
    }
    ++column;
  }
  return screen;
}

}  // namespace

// A single quote inside the word closes the quoting, adds an escaped quote and opens it again:
// it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

CommandResult RunCommand(const std::vector<std::string>& arguments, StandardError standard_error) {
  // With exec the program takes the place of the shell that popen starts, so pclose gives the
  // program's own status.
  std::string command = "unset TMUX; export LC_ALL=C.UTF-8; exec";
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  command += standard_error == StandardError::kKept ? " </dev/null 2>&1" : " </dev/null 2>/dev/null";
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  // Reads to the end of the output before pclose, so the program can't be stopped by a full or
  // closed pipe. Appending by count keeps zero bytes.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, got);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool TmuxIsInstalled() { return RunCommand({"tmux", "-V"}).status == 0; }

std::string Cp437FileToUtf8(const std::string& cp437) {
  std::u32string text;
  for (const char byte : cp437) {
    const auto b = static_cast<unsigned char>(byte);
    // Bytes below 0x80 pass unchanged, so escape sequences and line ends survive. Byte 0xCD takes
    // entry 0x4D of the table; the unsigned copy above keeps that index from going negative.
    text += b < 0x80 ? b : xferview::kCp437UpperHalf[b - 0x80];
  }
  return Utf8Of(text);
}

// Takes code points up to U+FFFF, in one to three bytes: U+2550 becomes E2 95 90.
std::string Utf8Of(const std::u32string& text) {
  std::string utf8;
  for (const char32_t c : text) {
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

// The lead byte tells how many bytes follow, and the mask keeps its payload bits: for E2 95 90 two
// follow, the mask is 0x0F, and 2, 0x95 and 0x2550 are the steps. `at` must lie inside the string.
char32_t DecodeUtf8(const std::string& utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at]);
  const std::size_t extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 3;
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (std::size_t k = 1; k <= extra && at + k < utf8.size(); ++k) {
    c = (c << 6) | (static_cast<unsigned char>(utf8[at + k]) & 0x3F);
  }
  // A sequence cut short can move `at` beyond the end, so callers must loop with < and not with
  // !=.
  at += extra + 1;
  return c;
}

std::u32string Utf32Of(const std::string& utf8) {
  std::u32string text;
  for (std::size_t i = 0; i < utf8.size();) text += DecodeUtf8(utf8, i);
  return text;
}

Terminal::Terminal(const BoardFolder& board, int columns, int rows, const std::string& shell)
    : socket_(board.PathOf("tmux.socket")), columns_(columns), rows_(rows) {
  // Written before the server starts, which reads it through -f. A status line would take one of
  // the rows from the pane.
  board.Write("tmux.conf", "set -g status off\n");
  // A server that starts on a loaded machine now and then exits before the
  // session is made; it is tried again.
  for (int attempt = 0; attempt < 3 && !started_; ++attempt) {
    if (attempt > 0) {
      // Clears away a server that the failed attempt may have left on the same socket.
      RunCommand(Command({"kill-server"}));
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    started_ = RunCommand(Command({"-f", board.PathOf("tmux.conf"), "new-session", "-d", "-x", std::to_string(columns),
                                   "-y", std::to_string(rows), shell}))
                   .status == 0;
  }
}

// Also runs when the start failed; the result is ignored. Ending the server closes the pane, so
// callers may end their shell command with a long sleep.
Terminal::~Terminal() { RunCommand(Command({"kill-server"})); }

// The socket option comes first because tmux takes its global options, the constructor's -f among
// them, before the name of the command.
std::vector<std::string> Terminal::Command(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), {"tmux", "-S", socket_});
  return arguments;
}

// The channel goes in unquoted, so it must be a plain word.
std::string Terminal::Signal(const BoardFolder& board, const std::string& channel) {
  return "tmux -S " + Quoted(board.PathOf("tmux.socket")) + " wait-for -S " + channel;
}

std::string Terminal::Text() const { return RunCommand(Command({"capture-pane", "-p"})).output; }

bool Terminal::WaitForText(const std::string& text) const {
  for (int attempt = 0; attempt < 200; ++attempt) {
    // Only the visible pane is searched, and a text that wraps at its edge is broken by a line end
    // and not found.
    if (Text().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

void Terminal::SendKeys(const std::string& keys) const { RunCommand(Command({"send-keys", keys})); }

// tmux remembers a signal that came before anyone waited, so the shell may be done first. The wait
// itself has no limit; timeout sets one and then exits with a status other than 0.
bool Terminal::WaitFor(const std::string& channel) const {
  std::vector<std::string> bounded = Command({"wait-for", channel});
  bounded.insert(bounded.begin(), {"timeout", "30"});
  return RunCommand(bounded).status == 0;
}

Screen Terminal::Cells() const {
  std::string capture;
  for (int attempt = 0; attempt < 40; ++attempt) {
    const std::string again = RunCommand(Command({"capture-pane", "-p", "-e", "-N"})).output;
    // The first capture has nothing to be compared with; without the check on attempt, an empty
    // one would match the empty string and end the loop. If no two agree, the last of the 40 is
    // used.
    if (attempt > 0 && again == capture) break;
    capture = again;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return ParseCapture(capture, columns_, rows_);
}

// The variables stand before the program and hold for it alone, so commands a caller appends keep
// the real clock. The address sanitizer would otherwise refuse to start behind a preloaded
// library. `arguments` is not quoted.
std::string XferviewAtTheTerminal(const BoardFolder& board, const std::string& arguments) {
  return "cd " + Quoted(board.path()) +
         "; LD_PRELOAD='" XFERVIEW_LIBFAKETIME
         "' FAKETIME='1994-01-03 14:30:00' FAKETIME_DONT_RESET=1 TZ=UTC "
         "ASAN_OPTIONS=verify_asan_link_order=0 '" XFERVIEW_BINARY "' " +
         arguments;
}

Screen ShowInTerminal(const BoardFolder& board, const std::string& cp437_news_file, int columns, int rows) {
  return PaintInTerminal(board, Cp437FileToUtf8(cp437_news_file), columns, rows);
}

Screen PaintInTerminal(const BoardFolder& board, const std::string& utf8_news_file, int columns, int rows) {
  board.Write("news.utf8", utf8_news_file);
  // The colours are reset before the clearing, since a terminal may clear with the background in
  // force. The signal follows cat, and the sleep keeps the pane open: when its shell ends, the
  // session and its cells are gone.
  const std::string shown = "printf '\\033[0m\\033[H\\033[2J'; cat " + Quoted(board.PathOf("news.utf8")) + "; " +
                            Terminal::Signal(board, "drawn") + "; sleep 60";
  const Terminal terminal(board, columns, rows, shown);
  EXPECT_TRUE(terminal.started()) << "tmux new-session";
  // A failed wait is reported but doesn't stop the function, which still returns a grid of full
  // size that callers can index.
  EXPECT_TRUE(terminal.WaitFor("drawn"));
  return terminal.Cells();
}

// The range must lie within the row, as nothing is checked here. Column 25 with length 23 reads
// the indexes 24 to 46.
std::string TextAt(const Screen& screen, int row, int column, std::size_t length) {
  std::string text;
  for (std::size_t k = 0; k < length; ++k) {
    const char32_t c = screen[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1) + k].character;
    text += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return text;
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

}  // namespace xferview_e2e
