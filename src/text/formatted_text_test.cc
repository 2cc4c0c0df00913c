#include "text/formatted_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace xferview {
namespace {

FormattedText FormatThrough(std::span<char> buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
FormattedText FormatThrough(std::span<char> buffer, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const FormattedText formatted = FormatListInto(buffer, format, arguments);
  va_end(arguments);
  return formatted;
}

struct CutCase {
  const char* comment;
  std::size_t size;  // of the buffer
  const char* text;  // formatted with "%s"
  const char* kept;
  std::size_t length;
  bool cut;
};

TEST(FormattedText, CutWhereTheBufferEnds) {
  const CutCase cases[] = {
      {"room to spare", 8, "abc", "abc", 3, false},
      {"exactly the room, the NUL after it", 8, "abcdefg", "abcdefg", 7, false},
      {"one byte too many", 8, "abcdefgh", "abcdefg", 8, true},
      {"far too many", 8, "abcdefghijklmnop", "abcdefg", 16, true},
      {"a buffer of one byte holds the NUL alone", 1, "abc", "", 3, true},
      {"nothing to write", 8, "", "", 0, false},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.comment);
    std::string buffer(16, '#');
    const std::span<char> room(buffer.data(), c.size);
    for (const FormattedText& formatted : {FormatInto(room, "%s", c.text), FormatThrough(room, "%s", c.text)}) {
      EXPECT_EQ(formatted.kept, c.kept);
      EXPECT_EQ(formatted.kept.data(), buffer.data());
      EXPECT_EQ(buffer[formatted.kept.size()], '\0');
      EXPECT_EQ(formatted.length, c.length);
      EXPECT_EQ(formatted.cut(), c.cut);
      EXPECT_FALSE(formatted.failed);
    }
    EXPECT_EQ(buffer[c.size], '#') << "nothing is written past the buffer";
  }
}

TEST(FormattedText, NumbersAndTextsOfTheFormat) {
  char line[32];
  EXPECT_EQ(FormatInto(line, "%d messages were imported", 17).kept, "17 messages were imported");
  EXPECT_EQ(FormatInto(line, "%-5s|%3d|", "ab", -4).kept, "ab   | -4|");
  EXPECT_EQ(FormatInto(line, "%s transfer of %s and more", "MetroNet", "today").kept,
            "MetroNet transfer of today and ");  // 31 bytes and the NUL
}

TEST(FormattedText, AFormatTheLibraryRefusesLeavesNoText) {
  // A wide character that the "C" locale of the tests cannot write.
  char line[16];
  std::memset(line, '#', sizeof line);
  const FormattedText formatted = FormatInto(line, "ab%lsc", L"\u00e9");
  EXPECT_TRUE(formatted.failed);
  EXPECT_EQ(formatted.kept, "");
  EXPECT_EQ(formatted.length, 0u);
  EXPECT_EQ(line[0], '\0');
}

}  // namespace
}  // namespace xferview
