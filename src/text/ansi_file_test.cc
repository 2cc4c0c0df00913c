#include "text/ansi_file.h"

#include <gtest/gtest.h>

#include <string>

namespace xferview {
namespace {

constexpr char kScreen[] = "\x1b[0;1;33mHarbour\r\n\x1b[5C@BBS@\r\n";

// A SAUCE record as the editors write it: the id, 35 + 20 + 20 bytes of
// title, author and group, the date, the file size, then data type 1 and
// file type 1 (ANSI), the width, the other info fields, the comment count,
// the flags and 22 bytes of font name.
std::string SauceRecord(int columns, int comment_lines, unsigned char data_type = 1, unsigned char file_type = 1) {
  std::string record = "SAUCE00";
  record += std::string("Lighthouse") + std::string(25, ' ');
  record += std::string("Sysop") + std::string(15, ' ');
  record += std::string(20, ' ');
  record += "19940103";
  record += std::string("\x40\x00\x00\x00", 4);
  record += static_cast<char>(data_type);
  record += static_cast<char>(file_type);
  record += static_cast<char>(columns & 0xFF);
  record += static_cast<char>(columns >> 8);
  record += std::string("\x19\x00\x00\x00\x00\x00", 6);  // 25 rows
  record += static_cast<char>(comment_lines);
  record += '\x01';  // iCE colours
  record += std::string("IBM VGA") + std::string(15, '\0');
  EXPECT_EQ(record.size(), 128u);
  return record;
}

std::string CommentBlock(int lines) {
  std::string block = "COMNT";
  for (int i = 0; i < lines; ++i) block += std::string("A comment line of the sysop's, in 64 bytes").append(22, ' ');
  EXPECT_EQ(block.size(), 5u + 64u * static_cast<unsigned>(lines));
  return block;
}

struct SplitCase {
  const char* name;
  std::string file;
  std::string screen;
  int sauce_columns;
};

TEST(AnsiFile, TheScreenIsWhatStandsBeforeTheCtrlZAndTheSauceRecord) {
  const std::string screen = kScreen;
  const SplitCase cases[] = {
      {"no record, no Ctrl-Z", screen, screen, 0},
      {"a Ctrl-Z alone", screen + "\x1a", screen, 0},
      {"a Ctrl-Z and bytes after it", screen + "\x1a" + "left over", screen, 0},
      {"a record after a Ctrl-Z", screen + "\x1a" + SauceRecord(80, 0), screen, 80},
      {"a record without the Ctrl-Z", screen + SauceRecord(80, 0), screen, 80},
      {"two comment lines", screen + "\x1a" + CommentBlock(2) + SauceRecord(80, 2), screen, 80},
      {"comments without the Ctrl-Z", screen + CommentBlock(1) + SauceRecord(80, 1), screen, 80},
      // A count that does not match the block: the Ctrl-Z still ends it.
      {"comments miscounted", screen + "\x1a" + CommentBlock(1) + SauceRecord(80, 3), screen, 80},
      {"a wide screen", screen + "\x1a" + SauceRecord(132, 0), screen, 132},
      {"a width of 0", screen + "\x1a" + SauceRecord(0, 0), screen, 0},
      // A bitmap or an audio file gives no width in its first info field.
      {"no character screen", screen + "\x1a" + SauceRecord(640, 0, 2, 0), screen, 0},
      {"a binary text", screen + "\x1a" + SauceRecord(160, 0, 5, 40), screen, 0},
      // "SAUCE00" in the art, not 128 bytes from the end, is art.
      {"the id inside the art", "SAUCE00 is a name", "SAUCE00 is a name", 0},
      {"an empty file", "", "", 0},
      {"a record alone", SauceRecord(80, 0), "", 80},
  };
  for (const SplitCase& c : cases) {
    const AnsiFile split = SplitAnsiFile(c.file);
    EXPECT_EQ(std::string(split.screen), c.screen) << c.name;
    EXPECT_EQ(split.sauce_columns, c.sauce_columns) << c.name;
  }
}

}  // namespace
}  // namespace xferview
