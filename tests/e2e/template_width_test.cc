// Whole runs with a template whose fields, once filled, would not fit the
// screen: a field counts its whole width, and one of its own width the
// longest value it may have, so that what is accepted never wraps a cell
// into the art below, whatever a run fills in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

constexpr char kOldAscii[] = "yesterday's bulletin\r\n";
constexpr char kOldAnsi[] = "\x1b[1myesterday's bulletin\r\n";
constexpr char kToldFirst[] = "\n  XFERVIEW cannot use the template MAIL.ANS:\n  ";

// The record that ANSI editors put after the art (SAUCE 00): a character
// screen (data type 1) of ANSI (file type 1), `columns` wide, which wraps
// there.
std::string SauceRecord(int columns) {
  std::string record = "SAUCE00";
  record.resize(94, ' ');
  record += '\x01';  // data type: characters
  record += '\x01';  // file type: ANSI
  record += static_cast<char>(columns & 0xff);
  record += static_cast<char>(columns >> 8);
  record.resize(128, '\0');
  return record;
}

ProgramRun RunWithTemplate(BoardFolder& board, const std::string& art) {
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);
  board.Write("MAIL.ANS", art);
  board.Write("NEWS.ASC", kOldAscii);
  board.Write("NEWS.ANS", kOldAnsi);
  return board.RunXferview({"/NI", "--template", "MAIL.ANS", "BOARD.CFG"});
}

TEST(TemplateWidth, FieldThatCouldPassTheEdgeIsError20WithItsRowAndColumn) {
  std::string tall_and_wrapping;
  for (int row = 0; row < 899; ++row) tall_and_wrapping += std::string(70, '=') + "@BBS@\r\n";
  const struct {
    const char* comment;
    std::string art;
    std::string told;
  } cases[] = {
      {"a width past column 80", "\x1b[0m\r\n\r\n" + std::string(70, '=') + "@BBS:11@\r\n",
       "field @BBS:11@ at row 3, column 71 ends at column 81 once filled, and a screen has 80."},
      {"a BBS name of 24 characters past column 80", std::string(60, '-') + "@BBS@\r\n",
       "field @BBS@ at row 1, column 61 ends at column 84 once filled, and a screen has 80."},
      {"art pushed past column 80", "@TIME@" + std::string(74, '*') + "\r\n",
       "row 1 is wider than 80 columns once its fields are filled."},
      {"a wrapping screen that its values make taller than 900 rows", tall_and_wrapping + "\x1a" + SauceRecord(80),
       "it is taller than 900 rows once its fields are filled."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    BoardFolder board;
    const ProgramRun run = RunWithTemplate(board, c.art);
    EXPECT_EQ(run.exit_status, 1);
    const std::string told = kToldFirst + c.told;
    EXPECT_NE(run.console.find(told + "\n\n"), std::string::npos) << run.console.substr(0, 2000);
    EXPECT_NE(board.Read("XFERVIEW.ERR").find(DosLineEnds(told)), std::string::npos);
    EXPECT_EQ(board.Read("NEWS.ASC"), kOldAscii);
    EXPECT_EQ(board.Read("NEWS.ANS"), kOldAnsi);
  }
}

// The same rows with room for the longest values are taken: the ASCII news
// file holds each value where the template put it.
TEST(TemplateWidth, FieldsWithRoomForTheLongestValueAreTaken) {
  BoardFolder board;
  const ProgramRun run =
      RunWithTemplate(board, "\r\n\r\n" + std::string(69, '=') + "@BBS:11@\r\n" + std::string(56, '-') + "@BBS@\r\n");
  ASSERT_EQ(run.exit_status, 0) << run.console;
  EXPECT_EQ(board.Read("NEWS.ASC"),
            "\r\n\r\n" + std::string(69, '=') + "Harbour Lig\r\n" + std::string(56, '-') + "Harbour Lights BBS\r\n");
}

}  // namespace
}  // namespace xferview_e2e
