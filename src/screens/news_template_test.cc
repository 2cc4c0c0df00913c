#include "screens/news_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xferview {
namespace {

constexpr CellColours kNormal{};

TemplateValues Values() {
  TemplateValues values;
  const auto set = [&values](TemplateFieldName name, const char* text) { values.texts[static_cast<int>(name)] = text; };
  set(TemplateFieldName::kBbs, "Harbour Lights BBS");
  set(TemplateFieldName::kNetwork, "MetroNet");
  set(TemplateFieldName::kImported, "31");
  set(TemplateFieldName::kExported, "12");
  set(TemplateFieldName::kStamp, "14:20 on 01-03-94");
  set(TemplateFieldName::kTime, "2:30pm");
  set(TemplateFieldName::kDate, "01-03-94");
  set(TemplateFieldName::kLongDate, "Monday, January 3, 1994");
  set(TemplateFieldName::kWeekday, "Monday");
  set(TemplateFieldName::kVersion, "3.5");
  set(TemplateFieldName::kPublicationCount, "0");
  return values;
}

// The filled template and the cells it painted.
struct Filled {
  bool parsed = false;
  TemplateFault fault;
  std::string ansi;
  AnsiTerminal terminal;

  // The characters of a row (from 0) without its trailing blanks.
  std::string RowText(int row) const {
    std::string text;
    for (int column = 0; column < AnsiTerminal::kColumns; ++column)
      text += static_cast<char>(terminal.At(row, column).glyph);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

Filled Fill(const std::string& screen, const TemplateValues& values = Values(), int sauce_columns = 0) {
  Filled filled;
  NewsTemplate news_template;
  filled.parsed = ParseNewsTemplate(AnsiFile{screen, sauce_columns}, news_template, filled.fault);
  if (filled.parsed) filled.ansi = FillNewsTemplate(news_template, values, filled.terminal);
  return filled;
}

struct AlignmentCase {
  const char* screen;
  const char* row;
};

TEST(NewsTemplate, FieldsInEveryAlignmentCutAndPadded) {
  const AlignmentCase cases[] = {
      {"|@BBS@|", "|Harbour Lights BBS|"},
      {"|@NETWORK:12@|", "|MetroNet    |"},
      {"|@NETWORK:>12@|", "|    MetroNet|"},
      {"|@NETWORK:^12@|", "|  MetroNet  |"},
      {"|@NETWORK:^11@|", "| MetroNet  |"},  // the odd blank after the text
      {"|@NETWORK:8@|@NETWORK:>8@|@NETWORK:^8@|", "|MetroNet|MetroNet|MetroNet|"},
      {"|@BBS:7@|", "|Harbour|"},
      {"|@BBS:>7@|", "|Harbour|"},
      {"|@BBS:^7@|", "|Harbour|"},
      {"|@IMPORTED:>5@|@EXPORTED:1@|", "|   31|1|"},
      {"@VERSION:80@", "3.5"},
      {"@STAMP@ @TIME@ @DATE@ @LONGDATE@ @PUBCOUNT@", "14:20 on 01-03-94 2:30pm 01-03-94 Monday, January 3, 1994 0"},
      {"@WEEKDAY@", "Monday"},
      // "@@" is one "@", beside a field too.
      {"mail@@harbour @@@NETWORK@@@", "mail@harbour @MetroNet@"},
  };
  for (const AlignmentCase& c : cases) {
    const Filled filled = Fill(c.screen);
    ASSERT_TRUE(filled.parsed) << c.screen << ": " << filled.fault.c_str();
    EXPECT_EQ(filled.RowText(0), c.row) << c.screen;
    EXPECT_EQ(filled.terminal.painted_rows(), 1) << c.screen;
  }
}

TEST(NewsTemplate, AFieldKeepsTheColoursInForceAtItsFirstMark) {
  // Red on blue from the field's "@"; a change of colour between its marks
  // takes effect after the value.
  const Filled filled = Fill("\x1b[31mA\x1b[44;1m@NET\x1b[32mWORK:10@B\x1b[0mC");
  ASSERT_TRUE(filled.parsed) << filled.fault.c_str();
  EXPECT_EQ(filled.RowText(0), "AMetroNet  BC");
  const CellColours red_on_blue{AnsiColour::kRed, AnsiColour::kBlue, true, false};
  EXPECT_EQ(filled.terminal.At(0, 0).colours, (CellColours{AnsiColour::kRed, AnsiColour::kBlack, false, false}));
  for (int column = 1; column <= 10; ++column) EXPECT_EQ(filled.terminal.At(0, column).colours, red_on_blue) << column;
  EXPECT_EQ(filled.terminal.At(0, 11).colours, (CellColours{AnsiColour::kGreen, AnsiColour::kBlue, true, false}));
  EXPECT_EQ(filled.terminal.At(0, 12).colours, kNormal);
}

TEST(NewsTemplate, FieldsNextToCursorMoves) {
  const AlignmentCase cases[] = {
      // Blanks saved as cursor moves before and after a field.
      {"\x1b[5C@NETWORK@\x1b[3C|", "     MetroNet   |"},
      {"\x1b[5C@NETWORK:>10@\x1b[3C|", "       MetroNet   |"},
      // Back to the field's start: the art writes over the value.
      {"\x1b[s@NETWORK:10@\x1b[u>", ">etroNet"},
      {"@BBS:^24@\x1b[24D[\x1b[22C]", "[  Harbour Lights BBS  ]"},
      {"\x1b[1;20H@VERSION@\x1b[1;1Hv", "v                  3.5"},
  };
  for (const AlignmentCase& c : cases) {
    const Filled filled = Fill(c.screen);
    ASSERT_TRUE(filled.parsed) << c.screen << ": " << filled.fault.c_str();
    EXPECT_EQ(filled.RowText(0), c.row) << c.screen;
  }
  // Placed by its row and column, a field fills in there.
  const Filled placed = Fill("\x1b[2J\x1b[3;10H@WEEKDAY:^10@|");
  EXPECT_EQ(placed.RowText(2), "           Monday  |");
}

TEST(NewsTemplate, TheArtIsWrittenAsDrawnWithEveryLineEndAsOne) {
  const Filled crlf = Fill("\x1b[0;36m\xc9\xcd\xbb\r\n\xba@IMPORTED:>3@\xba\r\n");
  const Filled lf = Fill("\x1b[0;36m\xc9\xcd\xbb\n\xba@IMPORTED:>3@\xba\n");
  EXPECT_EQ(crlf.ansi, "\x1b[0;36m\xc9\xcd\xbb\n\xba 31\xba\n");
  EXPECT_EQ(lf.ansi, crlf.ansi);
  // A CR alone returns on its row.
  EXPECT_EQ(Fill("xxxxxx\r@VERSION@").RowText(0), "3.5xxx");
}

TEST(NewsTemplate, PublicationsOneARowFromTheFieldsColumnDown) {
  TemplateValues values = Values();
  values.publications = {"Weekly Market Letter", "City Council Minutes", "Harbour Tide Tables"};
  // The list is drawn over the art below the field; the art around it
  // stays, and the cursor and colours are given back where the art ended.
  const Filled filled = Fill(
      "\xba\x1b[1;33;44m @PUBLICATIONS:22@\x1b[0m\xba\r\n"
      "\xba"
      "........................"
      "\xba\r\n"
      "\xba"
      "........................"
      "\xba\r\n"
      "\x1b[35mend",
      values);
  ASSERT_TRUE(filled.parsed) << filled.fault.c_str();
  EXPECT_EQ(filled.RowText(0), "\xba Weekly Market Letter  \xba");
  EXPECT_EQ(filled.RowText(1), "\xba.City Council Minutes  .\xba");
  EXPECT_EQ(filled.RowText(2), "\xba.Harbour Tide Tables   .\xba");
  EXPECT_EQ(filled.RowText(3), "end");
  const CellColours yellow_on_blue{AnsiColour::kYellow, AnsiColour::kBlue, true, false};
  for (int row = 1; row <= 2; ++row) {
    EXPECT_EQ(filled.terminal.At(row, 1).colours, kNormal) << row;
    EXPECT_EQ(filled.terminal.At(row, 2).colours, yellow_on_blue) << row;
    EXPECT_EQ(filled.terminal.At(row, 23).colours, yellow_on_blue) << row;
    EXPECT_EQ(filled.terminal.At(row, 24).colours, kNormal) << row;
  }
  AnsiTerminal after = filled.terminal;
  after.Play("!");
  EXPECT_EQ(after.At(3, 3).glyph, '!');
  EXPECT_EQ(after.At(3, 3).colours.foreground, AnsiColour::kMagenta);

  // Below the end of the art, and with no list at all.
  const Filled below = Fill("@PUBLICATIONS@\r\n", values);
  EXPECT_EQ(below.RowText(0), "Weekly Market Letter");
  EXPECT_EQ(below.RowText(2), "Harbour Tide Tables");
  EXPECT_EQ(Fill("[@PUBLICATIONS:3@]").RowText(0), "[   ]");
  // Each row of the list is cut to the field's width, as the first is.
  const Filled edge = Fill("\x1b[63C@PUBLICATIONS:14@", values);
  ASSERT_TRUE(edge.parsed) << edge.fault.c_str();
  EXPECT_EQ(edge.RowText(0), std::string(63, ' ') + "Weekly Market");  // and its blank
  EXPECT_EQ(edge.RowText(1), std::string(63, ' ') + "City Council M");
  EXPECT_EQ(edge.RowText(2), std::string(63, ' ') + "Harbour Tide T");
  EXPECT_EQ(edge.RowText(3), "");
}

TEST(NewsTemplate, AControlByteInAValueIsABlank) {
  TemplateValues values = Values();
  values.texts[static_cast<int>(TemplateFieldName::kBbs)] = "Tab\there\x1b[2J";
  EXPECT_EQ(Fill("@BBS@|", values).ansi, "Tab here [2J|");
}

struct RefusedCase {
  std::string screen;
  int sauce_columns;
  const char* fault;
};

TEST(NewsTemplate, RefusedTemplatesAreToldWithTheirRowAndColumn) {
  const RefusedCase cases[] = {
      {"\r\n\r\n\x1b[11C@BBX@", 0, "unknown field @BBX@ at row 3, column 12"},
      {"\x1b[3;12H@bbs@", 0, "unknown field @bbs@ at row 3, column 12"},
      {"@BBS:0@", 0, "unknown field @BBS:0@ at row 1, column 1"},
      {"@BBS:81@", 0, "unknown field @BBS:81@ at row 1, column 1"},
      {"@BBS:>@", 0, "unknown field @BBS:>@ at row 1, column 1"},
      {"@BBS:x2@", 0, "unknown field @BBS:x2@ at row 1, column 1"},
      {"@BBS;2@", 0, "unknown field @BBS;2@ at row 1, column 1"},
      {"@ BBS @", 0, "unknown field @ BBS @ at row 1, column 1"},
      {"  \x1b[31m@BBS:20\r\n@", 0, "field @BBS:20 is not closed on its line, at row 1, column 3"},
      {"line\nmail sysop@harbour\n", 0, "field @harbour is not closed on its line, at row 2, column 11"},
      {"@NETWORK", 0, "field @NETWORK is not closed on its line, at row 1, column 1"},
      {std::string(80, '=') + "@BBS@", 80 - 80, "row 1 is wider than 80 columns"},
      {"\r\n" + std::string(81, '='), 0, "row 2 is wider than 80 columns"},
      {"x", 132, "its SAUCE record gives 132 columns, and a screen has 80"},
      // A field counts its whole width, and one of its own width the
      // longest value it can have: the BBS name has 24 characters at most.
      {"\r\n\r\n" + std::string(70, '=') + "@BBS:11@", 0,
       "field @BBS:11@ at row 3, column 71 ends at column 81 once filled, and a screen has 80"},
      {std::string(57, '=') + "@BBS@", 0,
       "field @BBS@ at row 1, column 58 ends at column 81 once filled, and a screen has 80"},
      {"\x1b[2;62H@NETWORK:>20@", 0,
       "field @NETWORK:>20@ at row 2, column 62 ends at column 81 once filled, and a screen has 80"},
      {"\x1b[66C@PUBLICATIONS@", 0,
       "field @PUBLICATIONS@ at row 1, column 67 ends at column 126 once filled, and a screen has 80"},
      // The art after a value moves with it; past the edge it is refused.
      {"@BBS@" + std::string(57, '='), 0, "row 1 is wider than 80 columns once its fields are filled"},
      {"@TIME@" + std::string(74, '='), 0, "row 1 is wider than 80 columns once its fields are filled"},
  };
  for (const RefusedCase& c : cases) {
    const Filled filled = Fill(c.screen, Values(), c.sauce_columns);
    EXPECT_FALSE(filled.parsed) << c.screen;
    EXPECT_EQ(std::string(filled.fault.view()), c.fault) << c.screen;
  }
}

TEST(NewsTemplate, EightyColumnsARowAndNineHundredRowsAtMost) {
  const std::string full = std::string(80, '=');
  EXPECT_TRUE(Fill(full + "\r\n" + full).parsed);  // the line end after a full row is no wrap
  // A SAUCE record of 80 columns tells a screen that wraps at column 80.
  const Filled wrapped = Fill(full + "@BBS@", Values(), 80);
  ASSERT_TRUE(wrapped.parsed) << wrapped.fault.c_str();
  EXPECT_EQ(wrapped.RowText(1), "Harbour Lights BBS");

  std::string rows;
  for (int row = 0; row < kTallestTemplate; ++row) rows += "row\r\n";
  EXPECT_TRUE(Fill(rows).parsed);
  const Filled taller = Fill(rows + "row");
  EXPECT_FALSE(taller.parsed);
  EXPECT_EQ(std::string(taller.fault.view()), "it is taller than 900 rows");
  EXPECT_FALSE(Fill("\x1b[901;1Hx").parsed);

  // What fits only as long as the values are short is refused.
  EXPECT_TRUE(Fill(std::string(56, '=') + "@BBS@").parsed);
  EXPECT_TRUE(Fill(std::string(69, '=') + "@BBS:11@").parsed);
  // A template that wraps grows by the rows its values wrap into: filled,
  // it still has 900 rows at most.
  std::string wrapping;
  for (int row = 0; row < kTallestTemplate - 1; ++row) wrapping += std::string(70, '=') + "@BBS@\r\n";
  const Filled grown = Fill(wrapping, Values(), 80);
  EXPECT_FALSE(grown.parsed);
  EXPECT_EQ(std::string(grown.fault.view()), "it is taller than 900 rows once its fields are filled");
  EXPECT_TRUE(
      Fill(std::string(70, '=') + "@BBS@\r\n" + rows.substr(0, (kTallestTemplate - 2) * 5), Values(), 80).parsed);
}

}  // namespace
}  // namespace xferview
