// libFuzzer harness of the sysop's template (--template): any bytes as the
// file, its SAUCE record and Ctrl-Z split off as a run splits them. The
// first byte gives the number of publications (0 to 99) that an accepted
// template is filled with. A refusal must say why; an accepted template
// holds only known fields of widths 1 to 80, and filling it keeps the
// terminal's cursor on its screen and the painted rows within 900 and the
// publications' list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "screens/news_template.h"
#include "text/ansi_file.h"

namespace {

using namespace xferview;

// The longest text each field takes in a run, a publication of 60
// characters each.
TemplateValues LongestValues(int publications) {
  static const std::string kPublication(60, 'P');
  TemplateValues values;
  const auto set = [&values](TemplateFieldName name, const char* text) { values.texts[static_cast<int>(name)] = text; };
  set(TemplateFieldName::kBbs, "Harbour Lights BBS of 24");
  set(TemplateFieldName::kNetwork, "MetroNet of the Easterns");
  set(TemplateFieldName::kImported, "-32768");
  set(TemplateFieldName::kExported, "32767");
  set(TemplateFieldName::kStamp, "14:20 on 01-03-94");
  set(TemplateFieldName::kTime, "12:30pm");
  set(TemplateFieldName::kDate, "01-03-94");
  set(TemplateFieldName::kLongDate, "Wednesday, September 30, 1994");
  set(TemplateFieldName::kWeekday, "Wednesday");
  set(TemplateFieldName::kVersion, "3.5");
  set(TemplateFieldName::kPublicationCount, "99");
  for (int i = 0; i < publications; ++i) values.publications.push_back(kPublication);
  return values;
}

bool FieldInBounds(const TemplateField& field) {
  const int name = static_cast<int>(field.name);
  if (name < 0 || name >= kTemplateFieldNames) return false;
  if (field.alignment == FieldAlignment::kOwnWidth) return field.width == 0;
  return field.width >= 1 && field.width <= kWidestTemplate;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int publications = data[0] % 100;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const AnsiFile file = SplitAnsiFile(bytes);
  // The screen is the start of the file, before any Ctrl-Z.
  if (file.screen.data() != bytes.data() || file.screen.size() > bytes.size()) __builtin_trap();
  if (file.screen.find('\x1a') != std::string_view::npos) __builtin_trap();
  if (file.sauce_columns < 0 || file.sauce_columns > 0xFFFF) __builtin_trap();

  NewsTemplate news_template;
  TemplateFault fault;
  if (!ParseNewsTemplate(file, news_template, fault)) {
    if (fault.empty()) __builtin_trap();
    return 0;
  }
  if (!fault.empty() || news_template.pieces.empty()) __builtin_trap();
  if (file.sauce_columns > kWidestTemplate) __builtin_trap();
  for (const TemplatePiece& piece : news_template.pieces) {
    if (piece.field && !FieldInBounds(*piece.field)) __builtin_trap();
    if (!piece.field && !piece.inside_field.empty()) __builtin_trap();
  }
  // Only the last piece is art alone.
  for (std::size_t i = 0; i + 1 < news_template.pieces.size(); ++i) {
    if (!news_template.pieces[i].field) __builtin_trap();
  }

  AnsiTerminal terminal;
  static_cast<void>(FillNewsTemplate(news_template, LongestValues(publications), terminal));
  if (terminal.cursor_row() < 0 || terminal.cursor_row() >= AnsiTerminal::kMaxRows) __builtin_trap();
  if (terminal.cursor_column() < 0 || terminal.cursor_column() > AnsiTerminal::kColumns) __builtin_trap();
  if (terminal.painted_rows() > AnsiTerminal::kMaxRows) __builtin_trap();
  // Filled with the longest values, an accepted template still has at most
  // its 900 rows, and the list of publications below the first.
  if (terminal.painted_rows() > kTallestTemplate + (publications > 1 ? publications - 1 : 0)) __builtin_trap();
  return 0;
}
