#include "screens/news_template.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "base/version.h"
#include "logs/date_texts.h"
#include "screens/screen_input.h"
#include "text/decimal_digits.h"
#include "text/formatted_text.h"
#include "text/terminal_stream.h"

namespace xferview {

namespace {

constexpr char kFieldMark = '@';
constexpr char kWidthMark = ':';
// A field's text as told in a refusal, at most.
constexpr std::size_t kToldFieldLength = 40;

struct NamedField {
  std::string_view name;
  TemplateFieldName field;
};

constexpr NamedField kFieldNames[] = {
    {"BBS", TemplateFieldName::kBbs},
    {"NETWORK", TemplateFieldName::kNetwork},
    {"IMPORTED", TemplateFieldName::kImported},
    {"EXPORTED", TemplateFieldName::kExported},
    {"STAMP", TemplateFieldName::kStamp},
    {"TIME", TemplateFieldName::kTime},
    {"DATE", TemplateFieldName::kDate},
    {"LONGDATE", TemplateFieldName::kLongDate},
    {"WEEKDAY", TemplateFieldName::kWeekday},
    {"VERSION", TemplateFieldName::kVersion},
    {"PUBLICATIONS", TemplateFieldName::kPublications},
    {"PUBCOUNT", TemplateFieldName::kPublicationCount},
};

// NAME, NAME:W, NAME:>W or NAME:^W, W from 1 to 80.
std::optional<TemplateField> FieldOfText(std::string_view text) {
  const std::size_t mark = text.find(kWidthMark);
  const std::string_view name = text.substr(0, mark);
  const auto named = std::find_if(std::begin(kFieldNames), std::end(kFieldNames),
                                  [name](const NamedField& known) { return known.name == name; });
  if (named == std::end(kFieldNames)) return std::nullopt;
  TemplateField field{named->field, FieldAlignment::kOwnWidth, 0};
  if (mark == std::string_view::npos) return field;
  std::string_view width = text.substr(mark + 1);
  field.alignment = FieldAlignment::kLeft;
  if (width.starts_with('>')) field.alignment = FieldAlignment::kRight;
  if (width.starts_with('^')) field.alignment = FieldAlignment::kCentre;
  if (field.alignment != FieldAlignment::kLeft) width.remove_prefix(1);
  const std::optional<std::uint64_t> digits = ReadAllDigitsUpTo(width, 2);
  if (!digits || *digits < 1 || *digits > kWidestTemplate) return std::nullopt;
  field.width = static_cast<int>(*digits);
  return field;
}

// A field's text as the sysop typed it, for a refusal.
std::string ToldField(std::string_view text) {
  return std::string(text.substr(0, kToldFieldLength)) + (text.size() > kToldFieldLength ? "..." : "");
}

void Tell(TemplateFault& fault, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Tell(TemplateFault& fault, const char* format, ...) {
  char text[TemplateFault::kCapacity + 1];
  va_list arguments;
  va_start(arguments, format);
  const FormattedText formatted = FormatListInto(text, format, arguments);
  va_end(arguments);
  fault.Assign(formatted.kept);
}

// Reads the template byte by byte through a terminal, which tells where
// each byte stands and whether it is a character.
class TemplateReader {
 public:
  TemplateReader(const AnsiFile& file, NewsTemplate& news_template, TemplateFault& fault)
      : file_(file), pieces_(news_template.pieces), fault_(fault) {}

  bool Read() {
    if (file_.sauce_columns > kWidestTemplate) {
      Tell(fault_, "its SAUCE record gives %d columns, and a screen has %d", file_.sauce_columns, kWidestTemplate);
      return false;
    }
    pieces_.assign(1, TemplatePiece{});
    const std::string_view screen = file_.screen;
    for (std::size_t at = 0; at < screen.size(); ++at) {
      const char byte = screen[at];
      const bool line_end = byte == '\n' || (byte == '\r' && at + 1 < screen.size() && screen[at + 1] == '\n');
      if (line_end && byte == '\r') continue;  // CR LF is one line end, as LF alone is
      if (!Take(byte, line_end)) return false;
    }
    if (in_field_) return TellNotClosed();
    return true;
  }

 private:
  bool Take(char byte, bool line_end) {
    const auto as_byte = static_cast<unsigned char>(byte);
    const bool character = !line_end && terminal_.TakesAsCharacter(as_byte);
    if (character && !TakeCharacterPlace()) return false;
    if (in_field_) {
      if (line_end) return TellNotClosed();
      if (!character) {
        field_inside_ += byte;
      } else if (byte != kFieldMark) {
        field_text_ += byte;
      } else if (!CloseField()) {
        return false;
      }
    } else if (character && byte == kFieldMark) {
      OpenField();
    } else {
      pieces_.back().art += byte;
    }
    Play(byte, line_end);
    return !too_tall_;
  }

  // A character after the 80th column of its line, in a template whose
  // SAUCE record does not tell that it is 80 columns wide and wraps there.
  bool TakeCharacterPlace() {
    const bool wraps = file_.sauce_columns > 0;
    if (terminal_.cursor_column() >= AnsiTerminal::kColumns && !wraps) {
      Tell(fault_, "row %d is wider than %d columns", terminal_.cursor_row() + 1, kWidestTemplate);
      return false;
    }
    const int row = terminal_.cursor_row() + (terminal_.cursor_column() >= AnsiTerminal::kColumns ? 1 : 0);
    if (row >= kTallestTemplate) return TellTooTall();
    return true;
  }

  void Play(char byte, bool line_end) {
    terminal_.Play(line_end ? std::string_view("\r\n") : std::string_view(&byte, 1));
    if (terminal_.cursor_row() > kTallestTemplate) TellTooTall();
  }

  bool TellTooTall() {
    Tell(fault_, "it is taller than %d rows", kTallestTemplate);
    too_tall_ = true;
    return false;
  }

  void OpenField() {
    in_field_ = true;
    field_text_.clear();
    field_inside_.clear();
    field_row_ = terminal_.cursor_row();
    field_column_ = std::min(terminal_.cursor_column(), AnsiTerminal::kColumns - 1);
    if (terminal_.cursor_column() >= AnsiTerminal::kColumns) {
      field_row_ += 1;  // the "@" wraps to the next row
      field_column_ = 0;
    }
  }

  bool CloseField() {
    in_field_ = false;
    if (field_text_.empty()) {  // "@@"
      pieces_.back().art += kFieldMark;
      pieces_.back().art += field_inside_;
      return true;
    }
    std::optional<TemplateField> field = FieldOfText(field_text_);
    if (!field) {
      Tell(fault_, "unknown field @%s@ at row %d, column %d", ToldField(field_text_).c_str(), field_row_ + 1,
           field_column_ + 1);
      return false;
    }
    field->row = field_row_;
    field->column = field_column_;
    pieces_.back().field = field;
    pieces_.back().inside_field = field_inside_;
    pieces_.emplace_back();
    return true;
  }

  bool TellNotClosed() {
    Tell(fault_, "field @%s is not closed on its line, at row %d, column %d", ToldField(field_text_).c_str(),
         field_row_ + 1, field_column_ + 1);
    return false;
  }

 public:
  bool too_tall() const { return too_tall_; }

 private:
  const AnsiFile& file_;
  std::vector<TemplatePiece>& pieces_;
  TemplateFault& fault_;
  AnsiTerminal terminal_;
  bool in_field_ = false;
  bool too_tall_ = false;
  std::string field_text_;
  std::string field_inside_;
  int field_row_ = 0;
  int field_column_ = 0;
};

// The longest value of each field, in characters, as the screen's input
// holds them.
int LongestValue(TemplateFieldName name) {
  constexpr auto kLongestCount = static_cast<int>(sizeof("-32768") - 1);  // 16 bits, signed
  switch (name) {
    case TemplateFieldName::kBbs: return decltype(ScreenInput::bbs_name)::kCapacity;
    case TemplateFieldName::kNetwork: return decltype(ScreenInput::network_name)::kCapacity;
    case TemplateFieldName::kImported: return kLongestCount;
    case TemplateFieldName::kExported: return kLongestCount;
    case TemplateFieldName::kStamp: return decltype(ScreenInput::transfer_stamp)::kCapacity;
    case TemplateFieldName::kTime: return TimeOfDayText::kCapacity;
    case TemplateFieldName::kDate: return sizeof("01-03-94") - 1;
    case TemplateFieldName::kLongDate: return LongDateText::kCapacity;
    case TemplateFieldName::kWeekday: return sizeof("Wednesday") - 1;
    case TemplateFieldName::kVersion: return static_cast<int>(std::string_view(kVersionText).size());
    case TemplateFieldName::kPublications: return decltype(ScreenInput::publications)::element_type::kCapacity;
    case TemplateFieldName::kPublicationCount: return sizeof("99") - 1;  // TransferSummary::kMaxPublications
  }
  return kWidestTemplate;
}

// The columns that a field's value takes at most.
int WidestValue(const TemplateField& field) {
  return field.alignment == FieldAlignment::kOwnWidth ? LongestValue(field.name) : field.width;
}

// The field as the sysop typed it: @BBS@, @BBS:11@, @BBS:>11@, @BBS:^11@.
std::string FieldText(const TemplateField& field) {
  const auto named = std::find_if(std::begin(kFieldNames), std::end(kFieldNames),
                                  [&field](const NamedField& known) { return known.field == field.name; });
  std::string text = "@" + std::string(named->name);
  if (field.alignment == FieldAlignment::kOwnWidth) return text + "@";
  text += ':';
  if (field.alignment == FieldAlignment::kRight) text += '>';
  if (field.alignment == FieldAlignment::kCentre) text += '^';
  return text + std::to_string(field.width) + "@";
}

// Plays the template filled with the longest value of every field as a
// terminal shows it, and refuses what the template itself would be refused
// for: a character past the 80th column where the template does not wrap,
// or below its tallest row. A shorter value only moves the art after it to
// the left, so what passes here fits with any value.
class FilledSizeCheck {
 public:
  FilledSizeCheck(const AnsiFile& file, TemplateFault& fault) : wraps_(file.sauce_columns > 0), fault_(fault) {}

  bool Check(const NewsTemplate& news_template) {
    for (const TemplatePiece& piece : news_template.pieces) {
      if (!Play(piece.art)) return false;
      if (!piece.field) continue;
      const TemplateField& field = *piece.field;
      const int start = terminal_.cursor_column() >= AnsiTerminal::kColumns ? 0 : terminal_.cursor_column();
      const int end = start + WidestValue(field);
      if (!wraps_ && end > AnsiTerminal::kColumns) {
        Tell(fault_, "field %s at row %d, column %d ends at column %d once filled, and a screen has %d",
             FieldText(field).c_str(), field.row + 1, field.column + 1, end, kWidestTemplate);
        return false;
      }
      if (!Play(std::string(static_cast<std::size_t>(WidestValue(field)), 'W')) || !Play(piece.inside_field)) {
        return false;
      }
    }
    return true;
  }

 private:
  bool Play(std::string_view bytes) {
    for (const char byte : bytes) {
      const bool character = byte != '\n' && terminal_.TakesAsCharacter(static_cast<unsigned char>(byte));
      const bool past_the_edge = terminal_.cursor_column() >= AnsiTerminal::kColumns;
      if (character && past_the_edge && !wraps_) {
        Tell(fault_, "row %d is wider than %d columns once its fields are filled", terminal_.cursor_row() + 1,
             kWidestTemplate);
        return false;
      }
      const int row = terminal_.cursor_row() + (character && past_the_edge ? 1 : 0);
      shown_.Write(std::string_view(&byte, 1));
      if ((character && row >= kTallestTemplate) || terminal_.cursor_row() > kTallestTemplate) {
        Tell(fault_, "it is taller than %d rows once its fields are filled", kTallestTemplate);
        return false;
      }
    }
    return true;
  }

  bool wraps_;
  TemplateFault& fault_;
  AnsiTerminal terminal_;
  TerminalStream shown_{terminal_};
};

// A value is text of one row: a control byte in it (a tab, an escape from a
// log line) would move the cursor or begin a sequence, and shows as a blank.
std::string OneRow(std::string_view value) {
  std::string row(value);
  for (char& c : row) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = ' ';
  }
  return row;
}

std::string Aligned(const TemplateField& field, std::string_view value) {
  std::string text = OneRow(value);
  if (field.alignment == FieldAlignment::kOwnWidth) return text;
  const auto width = static_cast<std::size_t>(field.width);
  if (text.size() >= width) return text.substr(0, width);
  const std::size_t blanks = width - text.size();
  switch (field.alignment) {
    case FieldAlignment::kRight: return std::string(blanks, ' ') + text;
    case FieldAlignment::kCentre: return std::string(blanks / 2, ' ') + text + std::string(blanks - blanks / 2, ' ');
    default: return text + std::string(blanks, ' ');
  }
}

// ESC[0;3x;4xm with bold and blink: the colours whatever was in force.
std::string SgrOf(const CellColours& colours) {
  char sgr[32];
  std::snprintf(sgr, sizeof sgr, "\x1b[0;%d;%d%s%sm", 30 + static_cast<int>(colours.foreground),
                40 + static_cast<int>(colours.background), colours.bold ? ";1" : "", colours.blink ? ";5" : "");
  return sgr;
}

// From the start of row `from` to the start of row `to`: up by a cursor
// sequence, down by line ends, which scroll where a terminal has no more
// rows, then right to `column`.
std::string MoveBetweenRows(int from, int to, int column) {
  std::string move = "\r";
  if (to < from) move += "\x1b[" + std::to_string(from - to) + "A";
  if (to > from) move += std::string(static_cast<std::size_t>(to - from), '\n');
  if (column > 0) move += "\x1b[" + std::to_string(column) + "C";
  return move;
}

// One publication below the first, and where it goes: below the first,
// where the filled art put it.
struct ListRow {
  const TemplateField* field;
  int row;
  int column;
  CellColours colours;
  std::string_view text;
};

}  // namespace

bool ParseNewsTemplate(const AnsiFile& file, NewsTemplate& news_template, TemplateFault& fault) {
  TemplateReader reader(file, news_template, fault);
  if (!reader.Read() || reader.too_tall()) return false;
  FilledSizeCheck filled(file, fault);
  return filled.Check(news_template);
}

std::string FillNewsTemplate(const NewsTemplate& news_template, const TemplateValues& values, AnsiTerminal& terminal) {
  std::string filled;
  TerminalStream shown(terminal);
  std::vector<ListRow> list_rows;
  const auto add = [&](const std::string& bytes) {
    filled += bytes;
    shown.Write(bytes);
  };
  for (const TemplatePiece& piece : news_template.pieces) {
    add(piece.art);
    if (!piece.field) continue;
    const TemplateField& field = *piece.field;
    std::string_view value = values.texts[static_cast<int>(field.name)];
    if (field.name == TemplateFieldName::kPublications) {
      value = values.publications.empty() ? std::string_view() : values.publications.front();
      const bool wrap_due = terminal.cursor_column() >= AnsiTerminal::kColumns;
      const int row = terminal.cursor_row() + (wrap_due ? 1 : 0);
      const int column = wrap_due ? 0 : terminal.cursor_column();
      for (std::size_t i = 1; i < values.publications.size(); ++i) {
        list_rows.push_back({&field, row + static_cast<int>(i), column, terminal.colours(), values.publications[i]});
      }
    }
    add(Aligned(field, value));
    add(piece.inside_field);
  }
  if (list_rows.empty()) return filled;
  // The rows of the list below the first are drawn over the finished art,
  // and the cursor and colours go back to where the art left them.
  const int end_row = terminal.cursor_row();
  const int end_column = std::min(terminal.cursor_column(), AnsiTerminal::kColumns - 1);
  const CellColours end_colours = terminal.colours();
  for (const ListRow& list_row : list_rows) {
    // Cut at the right edge, so that no row of the list wraps into the next.
    const auto room = static_cast<std::size_t>(AnsiTerminal::kColumns - list_row.column);
    add(MoveBetweenRows(terminal.cursor_row(), list_row.row, list_row.column) + SgrOf(list_row.colours) +
        Aligned(*list_row.field, list_row.text).substr(0, room));
  }
  add(MoveBetweenRows(terminal.cursor_row(), end_row, end_column) + SgrOf(end_colours));
  return filled;
}

}  // namespace xferview
