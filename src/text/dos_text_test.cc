#include "text/dos_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "row_names.h"

namespace xferview {
namespace {

// How a source hands out its bytes: copied by Read, or lent in blocks.
enum class Handing { kCopied, kLent };
constexpr Handing kHandings[] = {Handing::kCopied, Handing::kLent};

std::string NameOf(Handing handing) { return handing == Handing::kLent ? "lent" : "copied"; }

// A file handed out in reads (or lent blocks) of at most `chunk` bytes, so
// that line ends, CR LF pairs and Ctrl-Z bytes fall on every side of a
// read's edge. With `good_bytes` less than the file, a read error follows
// those bytes, as on a disk that fails part way.
class ChunkSource final : public ByteSource {
 public:
  ChunkSource(std::string content, std::size_t chunk, std::size_t good_bytes = std::string::npos,
              Handing handing = Handing::kCopied)
      : content_(std::move(content)),
        chunk_(chunk),
        good_bytes_(std::min(good_bytes, content_.size())),
        handing_(handing) {}
  std::ptrdiff_t Read(char* buffer, std::size_t capacity) override {
    EXPECT_EQ(handing_, Handing::kCopied) << "a lending source is read from";
    if (offset_ == good_bytes_ && good_bytes_ < content_.size()) return kReadFailed;
    const std::size_t take = std::min({capacity, chunk_, good_bytes_ - offset_});
    std::memcpy(buffer, content_.data() + offset_, take);
    offset_ += take;
    return static_cast<std::ptrdiff_t>(take);
  }
  // Each block in memory of its own, and the one lent before spoilt and
  // freed, so that a reader that still used it would read other bytes (or
  // be caught by the address sanitizer).
  std::optional<LentBytes> Lend() override {
    if (handing_ == Handing::kCopied) return std::nullopt;
    std::fill(lent_.begin(), lent_.end(), '\x7f');
    lent_.clear();
    lent_.shrink_to_fit();
    if (offset_ == good_bytes_ && good_bytes_ < content_.size()) return LentBytes{nullptr, kReadFailed};
    const std::size_t take = std::min(chunk_, good_bytes_ - offset_);
    if (take == 0) return LentBytes{nullptr, 0};
    lent_.assign(LentBytes::kRoomBefore, '\x7f');
    lent_.insert(lent_.end(), content_.begin() + static_cast<std::ptrdiff_t>(offset_),
                 content_.begin() + static_cast<std::ptrdiff_t>(offset_ + take));
    offset_ += take;
    return LentBytes{lent_.data() + LentBytes::kRoomBefore, static_cast<std::ptrdiff_t>(take)};
  }

 private:
  std::string content_;
  std::size_t chunk_;
  std::size_t good_bytes_;
  Handing handing_;
  std::size_t offset_ = 0;
  std::vector<char> lent_;
};

std::vector<std::string> LinesOf(const std::string& content, std::size_t chunk) {
  DosTextReader reader(std::make_unique<ChunkSource>(content, chunk));
  std::vector<std::string> lines;
  TextLine line;
  while (reader.ReadLine(line)) {
    EXPECT_LE(line.Text().size(), TextLine::kMaxText);
    EXPECT_EQ(line.chars[line.length], '\0');
    lines.emplace_back(line.View());
  }
  EXPECT_FALSE(reader.ReadLine(line));  // the end stays the end
  return lines;
}

std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

struct TextCase {
  const char* comment;
  std::string content;
  std::vector<std::string> lines;  // as read, line ends as '\n'
};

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
    {"Ctrl-Z ends the file",
     "one\r\ntwo\x1a"
     "three\r\n",
     {"one\n", "two"}},
    {"Ctrl-Z at the start",
     "\x1a"
     "one\r\n",
     {}},
    {"Ctrl-Z behind a CR",
     "one\r\x1a"
     "two\n",
     {"one\r"}},
    {"Ctrl-Z between CR and LF", "one\r\x1a\n", {"one\r"}},
    {"NUL bytes are kept", std::string("a\0b\r\n\0\n", 7), {std::string("a\0b\n", 4), std::string("\0\n", 2)}},
    {"bytes above 127 pass unchanged", "\xC9\xCD\xBB\xFF\r\n", {"\xC9\xCD\xBB\xFF\n"}},
    // A piece holds at most 127 characters before its line end.
    {"126 characters and a line end fit in one piece", Repeat('a', 126) + "\r\n", {Repeat('a', 126) + "\n"}},
    {"127 characters keep their line end", Repeat('a', 127) + "\r\n", {Repeat('a', 127) + "\n"}},
    {"127 characters with a lone LF", Repeat('a', 127) + "\n", {Repeat('a', 127) + "\n"}},
    {"254 characters are two pieces, the second with the line end",
     Repeat('a', 254) + "\r\n",
     {Repeat('a', 127), Repeat('a', 127) + "\n"}},
    {"128 characters are 127 and 1", Repeat('a', 128) + "\n", {Repeat('a', 127), "a\n"}},
    {"130 characters are 127 and 3", Repeat('a', 127) + "bcd\r\n", {Repeat('a', 127), "bcd\n"}},
    {"300 characters are 127, 127 and 46",
     Repeat('a', 127) + Repeat('b', 127) + Repeat('c', 46) + "\n",
     {Repeat('a', 127), Repeat('b', 127), Repeat('c', 46) + "\n"}},
    {"254 characters without a line end", Repeat('a', 254), {Repeat('a', 127), Repeat('a', 127)}},
    {"a CR counts as one of the 127", Repeat('a', 126) + "\rb\n", {Repeat('a', 126) + "\r", "b\n"}},
    {"CR LF just behind the 126th character", Repeat('a', 126) + "\r\nb\n", {Repeat('a', 126) + "\n", "b\n"}},
};

class TextTable : public testing::TestWithParam<TextCase> {};

TEST_P(TextTable, ReadsTheLinesAsDosTextModeDoes) {
  SCOPED_TRACE(GetParam().comment);
  for (const std::size_t chunk :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{127}, std::size_t{128}, std::size_t{64 * 1024}}) {
    EXPECT_EQ(LinesOf(GetParam().content, chunk), GetParam().lines) << "reads of " << chunk;
  }
}

INSTANTIATE_TEST_SUITE_P(DosText, TextTable, testing::ValuesIn(kTextCases), xferview_data::NameOfRow<TextCase>);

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
  for (int i = 0; content.size() < 200 * 1024; ++i) {
    const std::string text = "line " + std::to_string(i) + Repeat('x', static_cast<std::size_t>(i % 90));
    content += text + "\r\n";
    expected.push_back(text + "\n");
  }
  EXPECT_EQ(LinesOf(content, 64 * 1024), expected);
  EXPECT_EQ(LinesOf(content, 65535), expected);
}

struct FailureCase {
  const char* comment;
  std::string content;
  std::size_t good_bytes;
  std::vector<std::string> lines;  // handed out before the error
};

const FailureCase kFailureCases[] = {
    {"the lines before the error are read, the cut line is dropped", "one\r\ntwo\r\nthree\r\n", 12, {"one\n", "two\n"}},
    {"an error before any byte gives no line", "one\r\n", 0, {}},
    {"a CR whose LF was not read is no line end yet", "one\r\ntwo\r\n", 9, {"one\n"}},
    {"an error right after a line end loses nothing", "one\r\ntwo\r\nthree", 10, {"one\n", "two\n"}},
    {"a full piece is handed out once the character after it is read",
     Repeat('a', 200) + "\n",
     128,
     {Repeat('a', 127)}},
    {"a full piece waits for the character after it", Repeat('a', 200) + "\n", 127, {}},
    {"a full piece before a CR waits for the byte after the CR", Repeat('a', 127) + "\rb\n", 128, {}},
    {"a Ctrl-Z read before the error ends the file without an error",
     "one\r\ntw\x1a"
     "o\r\n",
     9,
     {"one\n", "tw"}},
};

class FailureTable : public testing::TestWithParam<FailureCase> {};

TEST_P(FailureTable, ReadErrorEndsTheReadingWithoutHalfALine) {
  SCOPED_TRACE(GetParam().comment);
  const bool ctrl_z_first = GetParam().content.find(kCtrlZ) < GetParam().good_bytes;
  for (const Handing handing : kHandings) {
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{64 * 1024}}) {
      SCOPED_TRACE(NameOf(handing) + " in blocks of " + std::to_string(chunk));
      DosTextReader reader(std::make_unique<ChunkSource>(GetParam().content, chunk, GetParam().good_bytes, handing));
      std::vector<std::string> lines;
      TextLine line;
      while (reader.ReadLine(line)) lines.emplace_back(line.View());
      EXPECT_EQ(lines, GetParam().lines);
      EXPECT_EQ(line.length, 0u);
      EXPECT_EQ(reader.failed(), !ctrl_z_first);
      EXPECT_FALSE(reader.ReadLine(line));  // the error stays the end
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DosText, FailureTable, testing::ValuesIn(kFailureCases),
                         xferview_data::NameOfRow<FailureCase>);

TEST(DosText, EndOfFileIsNoReadError) {
  DosTextReader reader(std::make_unique<ChunkSource>("one\r\n", 7));
  TextLine line;
  while (reader.ReadLine(line)) {
  }
  EXPECT_FALSE(reader.failed());
}

// The reader as it was first written, byte by byte through one small
// buffer: the measure of what every faster way of reading must hand out.
class ByteByByteReader {
 public:
  explicit ByteByByteReader(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}

  bool ReadLine(TextLine& line) {
    line.length = 0;
    for (;;) {
      int c = unread_;
      if (c >= 0) {
        unread_ = -1;
      } else {
        c = NextChar();
      }
      if (c < 0) {
        if (failed_) line.length = 0;
        break;
      }
      if (line.length == TextLine::kMaxText && c != '\n') {
        unread_ = c;
        break;
      }
      line.chars[line.length++] = static_cast<char>(c);
      if (c == '\n') break;
    }
    line.chars[line.length] = '\0';
    return line.length > 0;
  }
  bool failed() const { return failed_; }

 private:
  int NextByte() {
    if (ended_) return -1;
    if (begin_ == end_) {
      begin_ = 0;
      const std::ptrdiff_t got = source_->Read(buffer_, sizeof buffer_);
      if (got <= 0) {
        ended_ = true;
        failed_ = got == kReadFailed;
        end_ = 0;
        return -1;
      }
      end_ = static_cast<std::size_t>(got);
    }
    const auto byte = static_cast<unsigned char>(buffer_[begin_++]);
    if (byte == static_cast<unsigned char>(kCtrlZ)) {
      ended_ = true;
      return -1;
    }
    return byte;
  }
  int NextChar() {
    int byte;
    if (pending_ >= 0) {
      byte = pending_;
      pending_ = -1;
    } else {
      byte = NextByte();
    }
    if (byte != kCarriageReturn) return byte;
    const int next = NextByte();
    if (next == '\n') return '\n';
    pending_ = next;
    return byte;
  }

  std::unique_ptr<ByteSource> source_;
  char buffer_[512];
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  bool failed_ = false;
  int pending_ = -1;
  int unread_ = -1;
};

// Texts made to trip a reader of blocks: runs of 126 to 255 characters,
// every kind of line end, CR LF pairs, NUL bytes and date texts anywhere.
std::string RandomText(std::mt19937& random, std::size_t size) {
  static const std::string kPieces[] = {"\r\n",
                                        "\n",
                                        "\r",
                                        "\r\r\n",
                                        "\n\r",
                                        "01-03-94",
                                        "01-03-9",
                                        "1-03-94",
                                        "a",
                                        "ab",
                                        std::string("\0", 1),
                                        " ",
                                        "*",
                                        "-",
                                        "1994-01-03",
                                        "Mon 03 Jan 1994",
                                        "Mon 03 Jan 199",
                                        "03-Jan-94",
                                        "03-Jan-9"};
  static const std::size_t kRunLengths[] = {0, 1, 5, 40, 126, 127, 128, 129, 253, 254, 255, 256};
  std::string text;
  while (text.size() < size) {
    if (random() % 20 == 0) {
      // Plain lines of 1 to 126 characters, for a while, with an empty
      // line or a date now and then, and dates that only look alike (the
      // same first and last characters).
      static const std::string kLineTexts[] = {"",
                                               "01-03-94",
                                               "x01-03-94",
                                               "01-02-94 a",
                                               "0-03-94",
                                               "b01-01-9",
                                               "1994-01-03 04:15:02 a",
                                               "----------  Mon 03 Jan 1994, hpt",
                                               "= 03-Jan-94 04:15:02 a",
                                               "Mon 03 Jan 1993",
                                               "03-Jan-95"};
      for (unsigned line = random() % 300; line > 0; --line) {
        const std::string line_text = random() % 8 == 0
                                          ? kLineTexts[random() % std::size(kLineTexts)]
                                          : std::string(1 + random() % 126, static_cast<char>('a' + random() % 3));
        text += line_text + (random() % 2 ? "\r\n" : "\n");
      }
    } else if (random() % 5 == 0) {
      text += std::string(kRunLengths[random() % std::size(kRunLengths)], static_cast<char>('a' + random() % 3));
    } else {
      text += kPieces[random() % std::size(kPieces)];
    }
  }
  return text;
}

// The same, ended early by a Ctrl-Z at a random place in one of four.
std::string RandomTextWithCtrlZ(std::mt19937& random, std::size_t size) {
  std::string text = RandomText(random, size);
  if (random() % 4 == 0) text.insert(random() % (text.size() + 1), 1, kCtrlZ);
  return text;
}

// What the new reader hands out under a random mix of plain reads, reads
// on to a text and tests of the lines read, set beside what the byte by
// byte reader and plain searches of its lines give. Returns false at the
// first difference, which it reports.
// The rules of two-line records, written out line by line: what the
// place of a reader must follow.
struct RecordRules {
  enum Due { kFirstLine, kFirstLineAfterEmpty, kSecondLine } due;
  void Take(bool empty) {
    if (due == kSecondLine) {
      due = kFirstLine;
    } else if (due == kFirstLine && empty) {
      due = kFirstLineAfterEmpty;
    } else {
      due = kSecondLine;  // a first line, which drops the line after it
    }
  }
};

// The places a reader of records can stand at.
const RecordPlace kRecordPlaces[] = {{false, false}, {true, false}, {false, true}};

// The dates of today as the readers seek them, today's tossers' among them
// (1994-01-03, hpt's run header, CrashMail's 03-Jan-94), and texts that try
// the edges of the search.
const std::string_view kSoughtTexts[] = {
    "01-03-94",        "a",        "ab", "", "\r", "b\n", "1-03-94 01-03-94 01-03-94 01-03-94", "1994-01-03",
    "Mon 03 Jan 1994", "03-Jan-94"};

void CompareWithByteByByte(const std::string& content, std::size_t chunk, std::size_t good_bytes, std::uint32_t seed,
                           Handing handing) {
  SCOPED_TRACE(NameOf(handing) + " in blocks of " + std::to_string(chunk) + ", " + std::to_string(good_bytes) +
               " good bytes, seed " + std::to_string(seed));
  std::mt19937 random(seed);
  DosTextReader reader(std::make_unique<ChunkSource>(content, chunk, good_bytes, handing));
  ByteByByteReader reference(std::make_unique<ChunkSource>(content, chunk, good_bytes));
  for (int step = 0;; ++step) {
    const std::string_view text = kSoughtTexts[random() % std::size(kSoughtTexts)];
    TextLine expected;
    LineView got;
    bool read = false;
    bool expected_read = reference.ReadLine(expected);
    switch (random() % 4) {
      case 0: read = reader.ReadLine(got); break;
      case 1: {
        // The lines passed over are whole pieces with their line ends, none
        // holding the text, and each moves the place as the rules of
        // records say.
        const RecordPlace start = kRecordPlaces[random() % std::size(kRecordPlaces)];
        RecordPlace place = start;
        RecordRules rules{start.second_line_due     ? RecordRules::kSecondLine
                          : start.empty_line_passed ? RecordRules::kFirstLineAfterEmpty
                                                    : RecordRules::kFirstLine};
        for (std::size_t passed = reader.PassOverRecordsWithout(text, place); passed > 0; --passed) {
          ASSERT_TRUE(expected_read) << "line " << step;
          ASSERT_TRUE(expected.EndsWithNewline()) << "line " << step;
          ASSERT_EQ(expected.View().find(text), std::string_view::npos) << "line " << step;
          rules.Take(expected.View() == "\n");
          expected_read = reference.ReadLine(expected);
          ++step;
        }
        ASSERT_EQ(place.second_line_due, rules.due == RecordRules::kSecondLine) << "line " << step;
        ASSERT_EQ(place.empty_line_passed, rules.due == RecordRules::kFirstLineAfterEmpty) << "line " << step;
        read = reader.ReadLine(got);
        break;
      }
      case 2: {
        TextLine copy;
        read = reader.ReadLine(copy);
        ASSERT_EQ(copy.chars[copy.length], '\0');
        ASSERT_EQ(copy.View(), expected.View()) << "line " << step;
        got = {};  // no view of it for LineHolds, which asks for one
        break;
      }
      default:
        read = reader.ReadLineHolding(text, got);
        while (expected_read && expected.View().find(text) == std::string_view::npos) {
          expected_read = reference.ReadLine(expected);
        }
        if (!expected_read) expected.length = 0;
    }
    ASSERT_EQ(read, expected_read) << "line " << step;
    if (!read) break;
    if (got.chars == nullptr) continue;
    ASSERT_EQ(got.View(), expected.View()) << "line " << step;
    for (const std::string_view other : kSoughtTexts) {
      ASSERT_EQ(reader.LineHolds(got, other), expected.View().find(other) != std::string_view::npos)
          << "line " << step << " sought " << other;
    }
  }
  EXPECT_EQ(reader.failed(), reference.failed());
}

// The same for a source that copies and one that lends.
void CompareWithByteByByte(const std::string& content, std::size_t chunk, std::size_t good_bytes, std::uint32_t seed) {
  for (const Handing handing : kHandings) CompareWithByteByByte(content, chunk, good_bytes, seed, handing);
}

// Runs a test once as the processor allows and once without the newer
// instructions, which the reader then does without.
class BothWaysOfReading : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { AllowNewerInstructions(GetParam()); }
  void TearDown() override { AllowNewerInstructions(true); }
};

INSTANTIATE_TEST_SUITE_P(DosText, BothWaysOfReading, testing::Bool(), [](const testing::TestParamInfo<bool>& way) {
  return way.param ? "NewerInstructions" : "OlderInstructions";
});

TEST_P(BothWaysOfReading, ReadsAsTheByteByByteReaderOnRandomTexts) {
  std::mt19937 random(20240101);
  for (int round = 0; round < 400; ++round) {
    const std::string content = RandomTextWithCtrlZ(random, random() % 700);
    const std::uint32_t seed = random();
    for (const std::size_t chunk :
         {std::size_t{1}, std::size_t{7}, std::size_t{127}, std::size_t{128}, std::size_t{128 * 1024}}) {
      CompareWithByteByByte(content, chunk, content.size(), seed);
      CompareWithByteByByte(content, chunk, random() % (content.size() + 1), seed);
    }
  }
}

TEST_P(BothWaysOfReading, ReadsAsTheByteByByteReaderAcrossBlocks) {
  // Files of several blocks of 128 KiB, so that lines, CR LF pairs and date
  // texts fall on the edges of full blocks.
  std::mt19937 random(19940103);
  for (int round = 0; round < 6; ++round) {
    const std::string content = RandomTextWithCtrlZ(random, 300 * 1024 + random() % 4096);
    for (const std::size_t chunk : {std::size_t{65535}, std::size_t{128 * 1024}, std::size_t{1} << 20}) {
      CompareWithByteByByte(content, chunk, content.size(), random());
      CompareWithByteByByte(content, chunk, content.size() - random() % 200000, random());
    }
  }
}

// A log of records: lines of 1 to 140 characters, CR LF or LF, with empty
// lines alone and in runs, lines of one character, lines of a CR, and dates
// and texts that only look like them, each at every place of a window.
std::string RandomRecords(std::mt19937& random, std::size_t size) {
  static const std::string kLines[] = {
      "", "", "", "x", "\r", "01/03/94 imported", "01/02/94 imported", " Name 01/03/94", "0/03/94", "01/03/9"};
  std::string text;
  while (text.size() < size) {
    const std::string line = random() % 3 == 0 ? kLines[random() % std::size(kLines)]
                                               : std::string(1 + random() % (random() % 8 == 0 ? 140 : 40), 'a');
    text += line + (random() % 2 ? "\r\n" : "\n");
  }
  return text;
}

// A log of records more like a real one: lines of 2 to 60 characters with
// no text that looks like a date, so that most windows are passed over by
// their count alone; empty lines, alone and in runs, lines of one
// character or a CR, and a date of today only now and then.
std::string PlainRecords(std::mt19937& random, std::size_t size) {
  static const std::string kRareLines[] = {"", "", "", "", "", "x", "\r"};
  std::string text;
  while (text.size() < size) {
    const std::string line = random() % 1000 == 0 ? "01/03/94 imported"
                             : random() % 6 == 0
                                 ? kRareLines[random() % std::size(kRareLines)]
                                 : std::string(2 + random() % 59, static_cast<char>('a' + random() % 3));
    text += line + (random() % 8 != 0 ? "\r\n" : "\n");
  }
  return text;
}

// Reads a whole log as a reader of records does: passes over what it can,
// then reads one line and takes it into its place. The lines passed over
// and read must be those of the byte by byte reader, and the place after
// each pass what the rules give line by line.
void CompareRecordPassWithRules(const std::string& content, std::size_t chunk, std::string_view text, Handing handing) {
  SCOPED_TRACE(NameOf(handing) + " in blocks of " + std::to_string(chunk) + ", " + std::to_string(content.size()) +
               " bytes");
  DosTextReader reader(std::make_unique<ChunkSource>(content, chunk, std::string::npos, handing));
  ByteByByteReader reference(std::make_unique<ChunkSource>(content, chunk));
  RecordPlace place;
  RecordRules rules{RecordRules::kFirstLine};
  TextLine expected;
  for (std::size_t line = 0;; ++line) {
    for (std::size_t passed = reader.PassOverRecordsWithout(text, place); passed > 0; --passed, ++line) {
      ASSERT_TRUE(reference.ReadLine(expected)) << "line " << line;
      ASSERT_TRUE(expected.EndsWithNewline()) << "line " << line;
      ASSERT_EQ(expected.View().find(text), std::string_view::npos) << "line " << line;
      rules.Take(expected.View() == "\n");
    }
    ASSERT_EQ(place.second_line_due, rules.due == RecordRules::kSecondLine) << "line " << line;
    ASSERT_EQ(place.empty_line_passed, rules.due == RecordRules::kFirstLineAfterEmpty) << "line " << line;
    LineView got;
    const bool read = reader.ReadLine(got);
    ASSERT_EQ(read, reference.ReadLine(expected)) << "line " << line;
    if (!read) break;
    ASSERT_EQ(got.View(), expected.View()) << "line " << line;
    place.PassOver(got.View() == "\n");
    rules.Take(expected.View() == "\n");
  }
}

void CompareRecordPassWithRules(const std::string& content, std::size_t chunk, std::string_view text) {
  for (const Handing handing : kHandings) CompareRecordPassWithRules(content, chunk, text, handing);
}

TEST_P(BothWaysOfReading, PassesOverRecordsAsTheRulesSayLineByLine) {
  std::mt19937 random(19940103);
  for (int round = 0; round < 300; ++round) {
    const std::string content = RandomRecords(random, random() % 2000);
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{128 * 1024}}) {
      CompareRecordPassWithRules(content, chunk, "01/03/94");
      CompareRecordPassWithRules(content, chunk, "a");
    }
  }
}

TEST_P(BothWaysOfReading, PassesOverRecordsAcrossBlocks) {
  std::mt19937 random(940103);
  for (int round = 0; round < 4; ++round) {
    for (const std::string& content :
         {RandomRecords(random, 300 * 1024 + random() % 4096), PlainRecords(random, 300 * 1024 + random() % 4096)}) {
      for (const std::size_t chunk : {std::size_t{65535}, std::size_t{128 * 1024}}) {
        CompareRecordPassWithRules(content, chunk, "01/03/94");
      }
    }
  }
}

TEST_P(BothWaysOfReading, PassOverRecordsEndsAtACtrlZ) {
  // A Ctrl-Z at any place of a window, in the first block or a later one,
  // in the middle of a line or right after a line end.
  std::mt19937 random(19940104);
  for (int round = 0; round < 60; ++round) {
    const std::size_t size = round % 4 == 0 ? 200 * 1024 : 1 + random() % 3000;
    std::string content = round % 2 == 0 ? PlainRecords(random, size) : RandomRecords(random, size);
    const std::size_t at = random() % content.size();
    content.insert(at + (round % 3 == 0 && content[at] != '\n' ? 0 : 1), 1, kCtrlZ);
    for (const std::size_t chunk : {std::size_t{7}, std::size_t{4096}, std::size_t{128 * 1024}}) {
      CompareRecordPassWithRules(content, chunk, "01/03/94");
    }
  }
}

TEST_P(BothWaysOfReading, FindTextFindsWhatAStringSearchFinds) {
  std::mt19937 random(3);
  const std::string_view texts[] = {"01-03-94",
                                    "ab",
                                    "a",
                                    std::string_view("0\0"
                                                     "1",
                                                     3),
                                    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                                    ""};
  for (int round = 0; round < 2000; ++round) {
    const std::string content = RandomTextWithCtrlZ(random, random() % 600);
    for (const std::string_view text : texts) {
      const std::size_t at = std::string_view(content).find(text);
      const char* found = FindText(content.data(), content.data() + content.size(), text);
      ASSERT_EQ(found == nullptr ? std::string_view::npos : static_cast<std::size_t>(found - content.data()), at)
          << "in " << content.size() << " bytes";
      // With a byte that stops the search where it comes first.
      for (const char byte : {kCtrlZ, '*', '\r'}) {
        if (text.find(byte) != std::string_view::npos) continue;
        const std::size_t first = std::min(at, std::string_view(content).find(byte));
        found = FindTextOrByte(content.data(), content.data() + content.size(), text, byte);
        ASSERT_EQ(found == nullptr ? std::string_view::npos : static_cast<std::size_t>(found - content.data()), first)
            << "in " << content.size() << " bytes, with byte " << static_cast<int>(byte);
      }
    }
  }
}

}  // namespace
}  // namespace xferview
