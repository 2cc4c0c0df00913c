// The sysop's own screen: an ANSI screen drawn in an ANSI editor, with
// fields that each run fills. A field is @NAME@, or @NAME:W@ (the value cut
// or padded with blanks to W columns, left-aligned), @NAME:>W@ (right) or
// @NAME:^W@ (centred); it is written in the colours in force at its first
// "@", and "@@" is one "@". The value takes the place of the field's text,
// so the art after it on its row moves by the difference; a width keeps it
// where it is whatever the value. PUBLICATIONS lists one publication a row,
// from the column of the first down, over the cells the art has there.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"
#include "text/ansi_file.h"
#include "text/ansi_terminal.h"

namespace xferview {

enum class TemplateFieldName {
  kBbs,
  kNetwork,
  kImported,
  kExported,
  kStamp,
  kTime,
  kDate,
  kLongDate,
  kWeekday,
  kVersion,
  kPublications,
  kPublicationCount,
};
inline constexpr int kTemplateFieldNames = 12;

enum class FieldAlignment { kOwnWidth, kLeft, kRight, kCentre };

struct TemplateField {
  TemplateFieldName name;
  FieldAlignment alignment;
  int width;  // 0 with kOwnWidth
  // Where its first "@" stands in the template, counted from 0.
  int row = 0;
  int column = 0;
};

// Art bytes (every line end as '\n'), then perhaps a field, then the
// sequences that stood between the field's "@"s, played after its value.
struct TemplatePiece {
  std::string art;
  std::optional<TemplateField> field;
  std::string inside_field;
};

struct NewsTemplate {
  std::vector<TemplatePiece> pieces;
};

// Rows of a template at most: with the longest list of publications
// below its last row, the filled screen still fits the terminal model.
inline constexpr int kTallestTemplate = 900;
inline constexpr int kWidestTemplate = AnsiTerminal::kColumns;

// Why a template was refused, with the row and column, counted from 1.
using TemplateFault = FixedText<120>;

// Reads the screen of `file` into `news_template`; false with `fault` told
// for an unknown field, a field not closed on its line, a row wider than
// 80 columns or a template taller than kTallestTemplate, and equally when
// the template, filled with the longest value of every field (a field
// counts its whole width), would have such a row or height: what is
// accepted fits the screen whatever a run fills in.
bool ParseNewsTemplate(const AnsiFile& file, NewsTemplate& news_template, TemplateFault& fault);

// The texts of the fields of one run, CP437.
struct TemplateValues {
  std::string texts[kTemplateFieldNames];
  std::vector<std::string_view> publications;  // PUBLICATIONS, one a row
};

// The template with its fields filled, as ANSI (every line end '\n'), and
// the cells it paints, played into `terminal` as a DOS text file is shown.
std::string FillNewsTemplate(const NewsTemplate& news_template, const TemplateValues& values, AnsiTerminal& terminal);

}  // namespace xferview
