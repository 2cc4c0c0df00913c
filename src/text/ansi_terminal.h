// A small terminal of 80 columns into which ANSI text is played: the cells
// that a screen paints, with their CP437 glyphs and colours, for writers
// that draw those cells elsewhere (a web page, a picture).
//
// It acts on what ANSI screens of BBSes use: the line controls (CR, LF,
// backspace, tab), the cursor sequences (ESC[row;colH and ESC[row;colf,
// ESC[nA/B/C/D, ESC[s and ESC[u, ESC 7 and ESC 8), ESC[2J and ESC[K in
// their forms, and the colours of ESC[...m (0, 1, 5, 22, 25, 30-37, 39,
// 40-47, 49). Any other sequence is read and dropped; every other byte,
// 0x01-0x1F and 0x7F included, is a character. A line is wrapped as
// today's terminals wrap it: a character written in column 80 leaves the
// cursor there, and the next character goes to the start of the next row.
// There is no bottom row to scroll at before kMaxRows: the rows a screen
// paints are all kept, however many.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace xferview {

// The eight colours, in the order of their parameters 30-37 and 40-47.
enum class AnsiColour : std::uint8_t { kBlack, kRed, kGreen, kYellow, kBlue, kMagenta, kCyan, kWhite };

struct CellColours {
  AnsiColour foreground = AnsiColour::kWhite;
  AnsiColour background = AnsiColour::kBlack;
  bool bold = false;  // the bright form of the foreground
  bool blink = false;

  friend bool operator==(const CellColours&, const CellColours&) = default;
};

struct TerminalCell {
  unsigned char glyph = ' ';  // a CP437 byte
  CellColours colours;

  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

class AnsiTerminal {
 public:
  static constexpr int kColumns = 80;
  // The rows that ESC[2J blanks at least: the screen of a DOS caller.
  static constexpr int kScreenRows = 25;
  // A guard against runaway input: at the last row a line feed scrolls.
  static constexpr int kMaxRows = 1000;

  // Bytes as a terminal gets them: '\r' returns, '\n' only moves down. A
  // sequence may be cut across calls.
  void Play(std::string_view bytes);

  // Rows from the top to the last one into which a character was written
  // (or blanks in a colour other than black) since the last ESC[2J; 0 for
  // a screen never painted.
  int painted_rows() const { return painted_rows_; }
  // The cell at a row and column counted from 0; a blank in light grey on
  // black where nothing was painted.
  TerminalCell At(int row, int column) const;
  // Counted from 0; the column is kColumns after a character was written
  // in the last column, until the next character wraps.
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  // The colours that the next character is written in.
  const CellColours& colours() const { return colours_; }
  // Whether Play would write `byte` as a character where it stands: not a
  // line control, nor part of a sequence.
  bool TakesAsCharacter(unsigned char byte) const;

 private:
  using Row = std::array<TerminalCell, kColumns>;
  enum class State : std::uint8_t { kText, kEscape, kEscapeIntermediate, kSequence };
  static constexpr int kMaxParameters = 16;
  static constexpr int kLargestParameter = 9999;

  void TakeByte(unsigned char byte);
  void TakeControl(unsigned char byte);
  void StartSequence();
  void TakeSequenceByte(unsigned char byte);
  void RunSequence(unsigned char final_byte);
  void SetColours();
  void Erase(int row, int from_column, int to_column);
  void EraseScreen();
  void PutCharacter(unsigned char glyph);
  void LineFeed();
  Row& RowAt(int row);
  void MarkPainted(int row);
  int Parameter(int index, int when_missing) const;
  void MoveTo(int row, int column);

  std::vector<Row> rows_;
  int painted_rows_ = 0;
  int row_ = 0;
  int column_ = 0;
  int saved_row_ = 0;
  int saved_column_ = 0;
  CellColours colours_;

  State state_ = State::kText;
  std::array<int, kMaxParameters> parameters_{};
  int parameter_count_ = 0;        // of parameters_, each -1 when left empty
  bool sequence_ignored_ = false;  // a private or intermediate byte was seen
};

}  // namespace xferview
