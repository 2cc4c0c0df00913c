// Real terminals for the whole runs: a detached tmux of a given size, its
// cells read back with capture-pane -e, and what each cell shows.
#pragma once

#include <string>
#include <vector>

#include "e2e_support.h"

namespace xferview_e2e {

enum class Background { kBlack, kBlue, kCyan, kOther };

struct Cell {
  char32_t character = U' ';
  Background background = Background::kBlack;
  // The colours as ESC[30-37m and ESC[40-47m number them; -1 for one that
  // is none of the eight (a 256-colour or direct colour).
  int foreground_colour = 7;
  int background_colour = 0;
  bool bold = false;
  bool blink = false;
};
using Screen = std::vector<std::vector<Cell>>;  // [row - 1][column - 1]

struct CommandResult {
  int status = -1;  // exit code; 127 when the program could not be started
  std::string output;
};

// A word for the shell, quoted whole.
std::string Quoted(const std::string& word);

// Runs a program found along PATH, through popen, with a UTF-8 locale so
// that tmux speaks UTF-8 to us, and outside any tmux of the caller's. Its
// standard error is dropped, or with kKept kept in the output
// after what it wrote (for the browser scripts, which write there why
// Chromium failed).
enum class StandardError { kDropped, kKept };
CommandResult RunCommand(const std::vector<std::string>& arguments,
                         StandardError standard_error = StandardError::kDropped);

bool TmuxIsInstalled();

// The terminal speaks UTF-8; the news files are CP437.
std::string Cp437FileToUtf8(const std::string& cp437);
std::string Utf8Of(const std::u32string& text);
std::u32string Utf32Of(const std::string& utf8);
// The UTF-8 character at `at`, which moves past it.
char32_t DecodeUtf8(const std::string& utf8, std::size_t& at);

// A tmux server of its own in the board folder, with one pane of exactly
// `columns` by `rows` and no status line, running `shell`; killed at the end.
class Terminal {
 public:
  Terminal(const BoardFolder& board, int columns, int rows, const std::string& shell);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool started() const { return started_; }
  // The pane's text without attributes.
  std::string Text() const;
  // Waits until the pane shows `text`, at most about five seconds.
  bool WaitForText(const std::string& text) const;
  void SendKeys(const std::string& keys) const;
  // Waits until the shell has said `tmux wait-for -S <channel>`, at most
  // 30 seconds; false when it has not.
  bool WaitFor(const std::string& channel) const;
  // The cells, once two captures in a row agree: the server may still be
  // reading the pane's last bytes.
  Screen Cells() const;
  // How `shell` says that it is done: "tmux -S <socket> wait-for -S <channel>".
  static std::string Signal(const BoardFolder& board, const std::string& channel);

 private:
  std::vector<std::string> Command(std::vector<std::string> arguments) const;

  std::string socket_;
  int columns_;
  int rows_;
  bool started_ = false;
};

// A shell command that runs xferview with `arguments` (shell words) in the
// board folder, at the terminal, with the clock fixed at Monday, January 3,
// 1994, 14:30.
std::string XferviewAtTheTerminal(const BoardFolder& board, const std::string& arguments);

// Shows the news file in a fresh terminal of `columns` by `rows`, after
// resetting the colours, clearing it and homing the cursor, and reads the
// cells back.
Screen ShowInTerminal(const BoardFolder& board, const std::string& cp437_news_file, int columns, int rows);
// The same for a news file in UTF-8, shown as it stands.
Screen PaintInTerminal(const BoardFolder& board, const std::string& utf8_news_file, int columns, int rows);

// The text of a row from a column on (1-based), as the terminal shows it;
// characters beyond ASCII show as "?".
std::string TextAt(const Screen& screen, int row, int column, std::size_t length);

const char* NameOf(Background background);

}  // namespace xferview_e2e
