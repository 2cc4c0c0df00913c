/*
 * Runs DosTextReader over contents held in memory and compares the lines it gives with the
 * expected ones. ChunkSource hands the bytes out in reads of a chosen size, and LinesOf drains one
 * reader into a vector of strings. The table test repeats each row at six read sizes, since the
 * lines must not depend on where a read happens to end. Two further tests look at a line with and
 * without its line end, and at a content larger than the reader's buffer.
 */
#include "platform/dos_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace xferview {
namespace {

// A file handed out in reads of at most `chunk` bytes, so that line ends,
// CR LF pairs and Ctrl-Z bytes fall on every side of a read's edge.
class ChunkSource final : public ByteSource {
 public:
  ChunkSource(std::string content, std::size_t chunk) : content_(std::move(content)), chunk_(chunk) {}
  // Five bytes with a chunk of 2 come as 2, 2 and 1, then 0, which is the end of the file. offset_
  // never passes the size of the content, so the unsigned subtraction cannot wrap.
  std::ptrdiff_t Read(char* buffer, std::size_t capacity) override {
    const std::size_t take = std::min({capacity, chunk_, content_.size() - offset_});
    std::memcpy(buffer, content_.data() + offset_, take);
    offset_ += take;
    return static_cast<std::ptrdiff_t>(take);
  }

 private:
  std::string content_;
  std::size_t chunk_;
  std::size_t offset_ = 0;
};

std::vector<std::string> LinesOf(const std::string& content, std::size_t chunk) {
  DosTextReader reader(std::make_unique<ChunkSource>(content, chunk));
  std::vector<std::string> lines;
  // One TextLine serves the whole file and each ReadLine overwrites it, so the loop has to copy
  // the text into a string before it reads on.
  TextLine line;
  while (reader.ReadLine(line)) {
    EXPECT_LE(line.Text().size(), TextLine::kMaxText);
    // The NUL is looked for at `length` and not by a string function, because the text may hold
    // NUL bytes of its own.
    EXPECT_EQ(line.chars[line.length], '\0');
    lines.emplace_back(line.View());
  }
  // Behind a Ctrl-Z the source may still have bytes to give, so the reader must remember the end
  // and not ask the source again.
  EXPECT_FALSE(reader.ReadLine(line));  // the end stays the end
  return lines;
}

std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

struct TextCase {
  const char* comment;
  std::string content;
  std::vector<std::string> lines;  // as read, line ends as '\n'
};

// Strings with a NUL inside are built with an explicit length, as the constructor from a plain
// literal would stop at the first NUL: the seven bytes read there become lines of 4 and 2 bytes.
const TextCase kTextCases[] = {
    {"an empty file has no line", "", {}},
    {"CR LF is one line end", "one\r\ntwo\r\n", {"one\n", "two\n"}},
    {"a lone LF ends a line too", "one\ntwo\n", {"one\n", "two\n"}},
    {"mixed line ends", "one\r\ntwo\nthree\r\n", {"one\n", "two\n", "three\n"}},
    {"a lone CR is an ordinary character", "one\rtwo\r\n", {"one\rtwo\n"}},
    {"CR CR LF keeps the first CR", "one\r\r\n", {"one\r\n"}},
    {"a CR at the end of the file is kept", "one\r", {"one\r"}},
    {"LF CR: the CR begins the next line", "one\n\rtwo\n", {"one\n", "\rtwo\n"}},
    {"empty lines hold only their line end", "\r\n\n\r\n", {"\n", "\n", "\n"}},
    {"the last line without a line end", "one\r\ntwo", {"one\n", "two"}},
    {"Ctrl-Z ends the file", "one\r\ntwo\x1a" "three\r\n", {"one\n", "two"}},
    {"Ctrl-Z at the start", "\x1a" "one\r\n", {}},
    {"Ctrl-Z behind a CR", "one\r\x1a" "two\n", {"one\r"}},
    {"Ctrl-Z between CR and LF", "one\r\x1a\n", {"one\r"}},
    {"NUL bytes are kept", std::string("a\0b\r\n\0\n", 7), {std::string("a\0b\n", 4), std::string("\0\n", 2)}},
    {"bytes above 127 pass unchanged", "\xC9\xCD\xBB\xFF\r\n", {"\xC9\xCD\xBB\xFF\n"}},
    // A piece holds at most 127 characters before its line end.
    {"126 characters and a line end fit in one piece", Repeat('a', 126) + "\r\n", {Repeat('a', 126) + "\n"}},
    {"127 characters keep their line end", Repeat('a', 127) + "\r\n", {Repeat('a', 127) + "\n"}},
    {"127 characters with a lone LF", Repeat('a', 127) + "\n", {Repeat('a', 127) + "\n"}},
    {"254 characters are two pieces, the second with the line end", Repeat('a', 254) + "\r\n",
     {Repeat('a', 127), Repeat('a', 127) + "\n"}},
    {"128 characters are 127 and 1", Repeat('a', 128) + "\n", {Repeat('a', 127), "a\n"}},
    {"130 characters are 127 and 3", Repeat('a', 127) + "bcd\r\n", {Repeat('a', 127), "bcd\n"}},
    {"300 characters are 127, 127 and 46", Repeat('a', 127) + Repeat('b', 127) + Repeat('c', 46) + "\n",
     {Repeat('a', 127), Repeat('b', 127), Repeat('c', 46) + "\n"}},
    {"254 characters without a line end", Repeat('a', 254), {Repeat('a', 127), Repeat('a', 127)}},
    {"a CR counts as one of the 127", Repeat('a', 126) + "\rb\n", {Repeat('a', 126) + "\r", "b\n"}},
    {"CR LF just behind the 126th character", Repeat('a', 126) + "\r\nb\n", {Repeat('a', 126) + "\n", "b\n"}},
};

class TextTable : public testing::TestWithParam<TextCase> {};

TEST_P(TextTable, ReadsTheLinesAsDosTextModeDoes) {
  SCOPED_TRACE(GetParam().comment);
  // With 127 characters and CR LF, reads of 127 end just before the CR and reads of 128 fall
  // between CR and LF. Reads of 1 part every pair, and 64 KiB takes any row of the table whole.
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{127},
                                  std::size_t{128}, std::size_t{64 * 1024}}) {
    EXPECT_EQ(LinesOf(GetParam().content, chunk), GetParam().lines) << "reads of " << chunk;
  }
}

INSTANTIATE_TEST_SUITE_P(DosText, TextTable, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& row) {
                           // Test names may not hold blanks or punctuation, so a row is named by
                           // its index and its comment is shown by SCOPED_TRACE instead. A row
                           // inserted in the middle renames those behind it.
                           return "Row" + std::to_string(row.index);
                         });

TEST(DosText, LineTellsItsTextWithoutTheLineEnd) {
  DosTextReader reader(std::make_unique<ChunkSource>("one\r\ntwo", 64));
  TextLine line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_TRUE(line.EndsWithNewline());
  EXPECT_EQ(line.Text(), "one");
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_FALSE(line.EndsWithNewline());
  EXPECT_EQ(line.Text(), "two");
}

TEST(DosText, LargeFileCrossesTheReadBuffer) {
  // More than one buffer of 64 KiB, with a CR LF pair on its edge.
  std::string content;
  std::vector<std::string> expected;
  // The varying tail moves the line ends to ever different offsets. The longest text has 5 + 4 +
  // 89 = 98 characters, below the limit of 127, so each text comes back as one line.
  for (int i = 0; content.size() < 200 * 1024; ++i) {
    const std::string text = "line " + std::to_string(i) + Repeat('x', static_cast<std::size_t>(i % 90));
    content += text + "\r\n";
    expected.push_back(text + "\n");
  }
  EXPECT_EQ(LinesOf(content, 64 * 1024), expected);
  // Reads one byte short of the buffer end at other offsets than full ones, so the same content is
  // cut in different places.
  EXPECT_EQ(LinesOf(content, 65535), expected);
}

}  // namespace
}  // namespace xferview
