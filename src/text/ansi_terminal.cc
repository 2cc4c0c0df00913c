#include "text/ansi_terminal.h"

#include <algorithm>

#include "text/decimal_digits.h"

namespace xferview {

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr int kTabWidth = 8;

// The bytes that move the cursor or do nothing; every other byte outside a
// sequence is a character.
bool IsLineControl(unsigned char byte) {
  return byte == '\0' || byte == '\a' || byte == '\b' || byte == '\t' || byte == '\n' || byte == '\r';
}

}  // namespace

void AnsiTerminal::Play(std::string_view bytes) {
  for (const char byte : bytes) TakeByte(static_cast<unsigned char>(byte));
}

TerminalCell AnsiTerminal::At(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= kColumns) return {};
  return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

bool AnsiTerminal::TakesAsCharacter(unsigned char byte) const {
  return state_ == State::kText && byte != kEscape && !IsLineControl(byte);
}

void AnsiTerminal::TakeByte(unsigned char byte) {
  switch (state_) {
    case State::kText:
      if (byte == kEscape) {
        state_ = State::kEscape;
      } else {
        TakeControl(byte);
      }
      return;
    case State::kEscape:
      state_ = State::kText;
      if (byte >= 0x20 && byte <= 0x2F) {
        state_ = State::kEscapeIntermediate;  // such as ESC(0, up to its final byte
      } else if (byte == '[') {
        StartSequence();
      } else if (byte == '7') {
        saved_row_ = row_;
        saved_column_ = column_;
      } else if (byte == '8') {
        MoveTo(saved_row_, saved_column_);
      }  // any other escape is dropped with its one byte
      return;
    case State::kEscapeIntermediate:
      if (byte < 0x20 || byte > 0x2F) state_ = byte == kEscape ? State::kEscape : State::kText;
      return;
    case State::kSequence: TakeSequenceByte(byte); return;
  }
}

// The line controls; every other byte is a character.
void AnsiTerminal::TakeControl(unsigned char byte) {
  if (!IsLineControl(byte)) {
    PutCharacter(byte);
    return;
  }
  switch (byte) {
    case '\0':
    case '\a': return;
    case '\b': column_ = std::max(0, column_ - 1); return;
    case '\t':
      // A wrap that is due stays due.
      if (column_ < kColumns) column_ = std::min(kColumns - 1, (column_ / kTabWidth + 1) * kTabWidth);
      return;
    case '\n': LineFeed(); return;
    case '\r': column_ = 0; return;
    default: return;
  }
}

void AnsiTerminal::StartSequence() {
  state_ = State::kSequence;
  parameters_.fill(-1);
  parameter_count_ = 0;
  sequence_ignored_ = false;
}

// Parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F, then one final
// byte 0x40-0x7E. Controls inside a sequence act as they stand, as on a
// VT100; ESC starts a new one.
void AnsiTerminal::TakeSequenceByte(unsigned char byte) {
  if (byte == kEscape) {
    state_ = State::kEscape;
  } else if (byte < 0x20) {
    TakeControl(byte);
  } else if (IsDecimalDigit(static_cast<char>(byte))) {
    const int index = std::max(parameter_count_, 1) - 1;
    parameter_count_ = index + 1;
    if (index < kMaxParameters) {
      parameters_[index] =
          AppendDigitSaturated(std::max(parameters_[index], 0), static_cast<char>(byte), kLargestParameter);
    }
  } else if (byte == ';') {
    parameter_count_ = std::max(parameter_count_, 1) + 1;
  } else if (byte < 0x40) {
    sequence_ignored_ = true;  // a private form (ESC[?25l) or an intermediate byte
  } else {
    state_ = State::kText;
    if (byte <= 0x7E && !sequence_ignored_) RunSequence(byte);
  }
}

int AnsiTerminal::Parameter(int index, int when_missing) const {
  if (index >= parameter_count_ || index >= kMaxParameters || parameters_[index] < 0) return when_missing;
  return parameters_[index];
}

void AnsiTerminal::RunSequence(unsigned char final_byte) {
  // A count of 0 moves as far as a count of 1.
  const int count = std::max(1, Parameter(0, 1));
  switch (final_byte) {
    case 'H':
    case 'f': MoveTo(std::max(1, Parameter(0, 1)) - 1, std::max(1, Parameter(1, 1)) - 1); return;
    case 'A': MoveTo(row_ - count, column_); return;
    case 'B': MoveTo(row_ + count, column_); return;
    case 'C': MoveTo(row_, std::min(column_, kColumns - 1) + count); return;
    case 'D': MoveTo(row_, std::min(column_, kColumns) - count); return;
    case 's':
      saved_row_ = row_;
      saved_column_ = column_;
      return;
    case 'u': MoveTo(saved_row_, saved_column_); return;
    case 'J':
      if (Parameter(0, 0) == 2) EraseScreen();
      return;
    case 'K': {
      const int column = std::min(column_, kColumns - 1);
      switch (Parameter(0, 0)) {
        case 0: Erase(row_, column, kColumns); return;
        case 1: Erase(row_, 0, column + 1); return;
        case 2: Erase(row_, 0, kColumns); return;
        default: return;
      }
    }
    case 'm': SetColours(); return;
    default: return;
  }
}

void AnsiTerminal::SetColours() {
  const int count = std::max(parameter_count_, 1);
  for (int i = 0; i < count && i < kMaxParameters; ++i) {
    const int p = Parameter(i, 0);
    if (p == 0) {
      colours_ = CellColours{};
    } else if (p == 1) {
      colours_.bold = true;
    } else if (p == 5) {
      colours_.blink = true;
    } else if (p == 22) {
      colours_.bold = false;
    } else if (p == 25) {
      colours_.blink = false;
    } else if (p >= 30 && p <= 37) {
      colours_.foreground = static_cast<AnsiColour>(p - 30);
    } else if (p == 39) {
      colours_.foreground = CellColours{}.foreground;
    } else if (p >= 40 && p <= 47) {
      colours_.background = static_cast<AnsiColour>(p - 40);
    } else if (p == 49) {
      colours_.background = CellColours{}.background;
    }  // others (underline, reverse, 256 colours) have no cell of their own here
  }
}

// Blanks columns [from, to) of a row in the background of the moment.
void AnsiTerminal::Erase(int row, int from_column, int to_column) {
  const TerminalCell blank{' ', CellColours{CellColours{}.foreground, colours_.background, false, false}};
  Row& cells = RowAt(row);
  std::fill(cells.begin() + from_column, cells.begin() + to_column, blank);
  if (colours_.background != AnsiColour::kBlack) MarkPainted(row);
}

// As on DOS, the cursor goes home too; a terminal of today leaves it where
// it stood.
void AnsiTerminal::EraseScreen() {
  painted_rows_ = 0;
  const int rows = std::max(static_cast<int>(rows_.size()), kScreenRows);
  for (int row = 0; row < rows; ++row) Erase(row, 0, kColumns);
  MoveTo(0, 0);
}

void AnsiTerminal::PutCharacter(unsigned char glyph) {
  if (column_ >= kColumns) {
    column_ = 0;
    LineFeed();
  }
  RowAt(row_)[static_cast<std::size_t>(column_)] = TerminalCell{glyph, colours_};
  MarkPainted(row_);
  ++column_;
}

void AnsiTerminal::LineFeed() {
  if (row_ + 1 < kMaxRows) {
    ++row_;
    return;
  }
  // At the last row the rows move up by one; a screen that holds no row
  // yet (the cursor sent there by a sequence) has none to move.
  if (rows_.empty()) return;
  rows_.erase(rows_.begin());
  rows_.emplace_back();
}

AnsiTerminal::Row& AnsiTerminal::RowAt(int row) {
  if (row >= static_cast<int>(rows_.size())) rows_.resize(static_cast<std::size_t>(row) + 1);
  return rows_[static_cast<std::size_t>(row)];
}

void AnsiTerminal::MarkPainted(int row) { painted_rows_ = std::max(painted_rows_, row + 1); }

void AnsiTerminal::MoveTo(int row, int column) {
  row_ = std::clamp(row, 0, kMaxRows - 1);
  column_ = std::clamp(column, 0, kColumns - 1);
}

}  // namespace xferview
