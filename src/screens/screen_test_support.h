// Test support for the news screens: a stream that keeps each formatted write
// apart, the printed width of a write, and a run whose texts fill their
// fields (24-character names, a 17-character stamp).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/fake_platform.h"
#include "platform/text_stream.h"
#include "screens/news_screen.h"

namespace xferview::screen_test {

// Keeps every formatted write as one entry, so that a rendering can be
// compared row by row with its table.
class RecordingStream final : public TextStream {
 public:
  void Write(std::string_view cp437) override { writes.emplace_back(cp437); }
  std::string All() const {
    std::string all;
    for (const std::string& write : writes) all += write;
    return all;
  }
  std::vector<std::string> writes;
};

// The columns a write takes on screen: escape sequences, @X colour codes and
// line ends take none; every other byte is one CP437 character.
inline int PrintedWidth(std::string_view write) {
  int width = 0;
  for (std::size_t i = 0; i < write.size(); ++i) {
    if (write[i] == '\x1b' && i + 1 < write.size() && write[i + 1] == '[') {
      i += 2;
      while (i < write.size() && !(write[i] >= 0x40 && write[i] <= 0x7E)) ++i;
      continue;
    }
    if (write[i] == '@' && i + 3 < write.size() && write[i + 1] == 'X') {
      i += 3;
      continue;
    }
    if (write[i] == '\n') continue;
    ++width;
  }
  return width;
}

// A run of Monday, January 3, 1994 whose names fill their 24 columns.
struct ScreenFixture {
  FakePlatform platform;
  RunContext run{platform};
  RecordingStream ascii;
  RecordingStream ansi;

  explicit ScreenFixture(char dialect_letter = 'A') {
    run.settings.dialect_letter = dialect_letter;
    run.settings.bbs_name.Assign("The Harbour Lights BBS!!");      // 24 characters
    run.settings.network_name.Assign("Metropolitan Relay Net 1");  // 24 characters
    run.summary.transfer_stamp.Assign("14:20 on 01-03-94");
    run.summary.imported_count = 9;
    run.summary.exported_count = 17;
    run.summary.date_pattern.Assign("01-03-94");
  }
  NewsScreen Screen() { return NewsScreen{run, ascii, ansi}; }
};

// The two renderings of a screen, each written to its own news stream.
enum class Rendering { kAscii, kColour };

// The rows of one rendering, one write each. The "@NOMORE" that dialect "G"
// writes in front of the first colour row is no row of the tables and is
// left out here; tests of "@NOMORE" look at the ANSI news stream itself.
inline std::vector<std::string> RowsOf(const ScreenFixture& fixture, Rendering rendering) {
  if (rendering == Rendering::kAscii) return fixture.ascii.writes;
  std::vector<std::string> rows = fixture.ansi.writes;
  if (fixture.run.settings.dialect_letter == 'G' && !rows.empty() && rows.front() == "@NOMORE") {
    rows.erase(rows.begin());
  }
  return rows;
}

inline const char* NameOf(Rendering rendering) { return rendering == Rendering::kAscii ? "ASCII" : "colour"; }
inline constexpr Rendering kAscii = Rendering::kAscii;
inline constexpr Rendering kColour = Rendering::kColour;

// The rows of one rendering of the fixture's screen for a dialect letter.
inline std::vector<std::string> RenderedRows(void (*render)(NewsScreen&), char dialect, Rendering rendering) {
  ScreenFixture fixture(dialect);
  NewsScreen screen = fixture.Screen();
  render(screen);
  return RowsOf(fixture, rendering);
}

// One rendering of a table and the cols column of its rows.
struct WidthCase {
  char dialect;
  Rendering rendering;
  std::vector<int> cols;
};

// Checks the printed width of every row against the cols column.
inline void ExpectWidthsOfTables(void (*render)(NewsScreen&), const std::vector<WidthCase>& cases) {
  for (const WidthCase& c : cases) {
    const std::vector<std::string> rows = RenderedRows(render, c.dialect, c.rendering);
    ASSERT_EQ(rows.size(), c.cols.size()) << "dialect " << c.dialect << ", " << NameOf(c.rendering);
    for (std::size_t row = 0; row < rows.size(); ++row) {
      EXPECT_EQ(PrintedWidth(rows[row]), c.cols[row])
          << "dialect " << c.dialect << ", " << NameOf(c.rendering) << " row " << row + 1;
    }
  }
}

// One row of a table, typed from its pieces; rows count from 1 as there.
struct RowCase {
  char dialect;
  Rendering rendering;
  std::size_t row;
  std::string expected;
};

// Compares each row byte for byte.
inline void ExpectRowsOfTables(void (*render)(NewsScreen&), const std::vector<RowCase>& cases) {
  for (const RowCase& c : cases) {
    const std::vector<std::string> rows = RenderedRows(render, c.dialect, c.rendering);
    ASSERT_GE(rows.size(), c.row) << "dialect " << c.dialect << ", " << NameOf(c.rendering);
    EXPECT_EQ(rows[c.row - 1], c.expected) << "dialect " << c.dialect << ", " << NameOf(c.rendering) << " row "
                                           << c.row;
  }
}

// The first bytes of the ANSI news stream for a dialect letter: "@NOMORE"
// on the first line or not, and the first colour sequence.
struct StartCase {
  char dialect;
  std::string start;
};

inline void ExpectColourStarts(void (*render)(NewsScreen&), const std::vector<StartCase>& cases) {
  for (const StartCase& c : cases) {
    ScreenFixture fixture(c.dialect);
    NewsScreen screen = fixture.Screen();
    render(screen);
    EXPECT_EQ(fixture.ansi.All().substr(0, c.start.size()), c.start) << "dialect " << c.dialect;
  }
}

// Pieces of an expected row, typed as the tables give them and turned into
// CP437 bytes: P("ESC[33;44;1m") + Rep("═", 78) + Sp(9) + P("%-56s")...
// In P, "ESC" stands for the escape character; characters are UTF-8.
inline std::string P(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    if (utf8.substr(i, 3) == "ESC") {
      out += '\x1b';
      i += 3;
      continue;
    }
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t code_point = lead;
    std::size_t extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : 2;
    if (extra > 0) code_point = lead & (extra == 1 ? 0x1F : 0x0F);
    for (std::size_t k = 1; k <= extra; ++k) {
      code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += extra + 1;
    if (code_point < 0x80) {
      out += static_cast<char>(code_point);
      continue;
    }
    char byte = '?';
    for (std::size_t k = 0; k < kCp437UpperHalf.size(); ++k) {
      if (kCp437UpperHalf[k] == code_point) byte = static_cast<char>(0x80 + k);
    }
    out += byte;
  }
  return out;
}
inline std::string Sp(int count) { return std::string(static_cast<std::size_t>(count), ' '); }
inline std::string Rep(std::string_view utf8_char, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += P(utf8_char);
  return out;
}

// "Last Successful %s" and the counts of the fixture, centred at 40 and as
// a "%-40s" field prints them.
inline const std::string kHeadingIn40 = "Last Successful Metropolitan Relay Net 1";
inline const std::string kImportedIn40 = Sp(8) + "9 messages were imported" + Sp(8);
inline const std::string kExportedIn40 = Sp(7) + "17 messages were exported" + Sp(8);

}  // namespace xferview::screen_test
