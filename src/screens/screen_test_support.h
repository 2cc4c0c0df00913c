// Test support for the news screens: a stream that keeps each formatted write
// apart, the printed width of a write, and a screen input whose texts fill
// their fields (24-character names, a 17-character stamp).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logs/date_texts.h"
#include "platform/fake_platform.h"
#include "screens/news_screen.h"
#include "screens/renderers.h"
#include "screens/screen_pieces.h"
#include "text/text_stream.h"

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

// The input of a screen of Monday, January 3, 1994 at 2:30pm, whose names
// fill their 24 columns; in display mode, the console and the keys of the
// fake platform.
struct ScreenFixture {
  FakePlatform platform;
  ScreenInput input;
  RecordingStream ascii;
  RecordingStream ansi;
  bool display_mode = false;
  ConsoleStream console{platform};
  ScreenDisplay display{console, platform};

  explicit ScreenFixture(char dialect_letter = 'A') {
    input.dialect_letter = dialect_letter;
    input.bbs_name.Assign("The Harbour Lights BBS!!");      // 24 characters
    input.network_name.Assign("Metropolitan Relay Net 1");  // 24 characters
    input.transfer_stamp.Assign("14:20 on 01-03-94");
    input.imported_count = 9;
    input.exported_count = 17;
    input.date_pattern.Assign("01-03-94");
    SetClock(platform.clock);
  }
  NewsScreen Screen() { return NewsScreen{input, ascii, ansi, nullptr, display_mode ? &display : nullptr}; }
  // Renders one screen into the two recording streams; `ended` tells how.
  void Render(Renderer render) {
    NewsScreen screen = Screen();
    ended = render(screen);
  }
  ScreenEnd ended = ScreenEnd::kShown;
  void SetCounts(int imported, int exported) {
    input.imported_count = static_cast<std::int16_t>(imported);
    input.exported_count = static_cast<std::int16_t>(exported);
  }
  // The clock of the platform, and today and the time of day of the input
  // as the run reads them from it.
  void SetClock(const ClockReading& clock) {
    platform.clock = clock;
    input.today = DayOf(clock);
    MakeTimeOfDay(platform, input.time_of_day);
  }
  // The publications of a type I log, in the order of the log.
  void SetPublications(const std::vector<std::string>& names) {
    publications.clear();
    for (const std::string& name : names) publications.emplace_back(name);
    input.publications = publications;
  }
  std::vector<FixedText<60>> publications;
};

// Renders the screen and checks one row of its ASCII rendering (from 0).
inline void ExpectAsciiRow(ScreenFixture& fixture, Renderer render, std::size_t row, const std::string& expected,
                           const std::string& label) {
  fixture.Render(render);
  ASSERT_LT(row, fixture.ascii.writes.size()) << label;
  EXPECT_EQ(fixture.ascii.writes[row], expected) << label;
}

// Checks the printed width of every write against the cols column of its
// table, one entry per row, in the order of writing.
inline void ExpectRowWidths(const std::vector<std::string>& writes, const std::vector<int>& cols,
                            const std::string& label) {
  ASSERT_EQ(writes.size(), cols.size()) << label;
  for (std::size_t row = 0; row < writes.size(); ++row) {
    EXPECT_EQ(PrintedWidth(writes[row]), cols[row]) << label << ", row " << row + 1;
  }
}

// The two renderings of a screen, each written to its own news stream.
enum class Rendering { kAscii, kColour };

// The rows of one rendering, one write each. The "@NOMORE" that dialect "G"
// writes in front of the first colour row is no row of the tables and is
// left out here; tests of "@NOMORE" look at the ANSI news stream itself.
inline std::vector<std::string> RowsOf(const ScreenFixture& fixture, Rendering rendering) {
  if (rendering == Rendering::kAscii) return fixture.ascii.writes;
  std::vector<std::string> rows = fixture.ansi.writes;
  if (fixture.input.dialect_letter == 'G' && !rows.empty() && rows.front() == "@NOMORE") {
    rows.erase(rows.begin());
  }
  return rows;
}

inline const char* NameOf(Rendering rendering) { return rendering == Rendering::kAscii ? "ASCII" : "colour"; }
inline constexpr Rendering kAscii = Rendering::kAscii;
inline constexpr Rendering kColour = Rendering::kColour;

// The rows of one rendering of the fixture's screen for a dialect letter.
inline std::vector<std::string> RenderedRows(Renderer render, char dialect, Rendering rendering) {
  ScreenFixture fixture(dialect);
  fixture.Render(render);
  return RowsOf(fixture, rendering);
}

// One rendering of a table and the cols column of its rows.
struct WidthCase {
  char dialect;
  Rendering rendering;
  std::vector<int> cols;
};

// Checks the printed width of every row against the cols column.
inline void ExpectWidthsOfTables(Renderer render, const std::vector<WidthCase>& cases) {
  for (const WidthCase& c : cases) {
    ExpectRowWidths(RenderedRows(render, c.dialect, c.rendering), c.cols,
                    std::string("dialect ") + c.dialect + ", " + NameOf(c.rendering));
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
inline void ExpectRowsOfTables(Renderer render, const std::vector<RowCase>& cases) {
  for (const RowCase& c : cases) {
    const std::vector<std::string> rows = RenderedRows(render, c.dialect, c.rendering);
    ASSERT_GE(rows.size(), c.row) << "dialect " << c.dialect << ", " << NameOf(c.rendering);
    EXPECT_EQ(rows[c.row - 1], c.expected)
        << "dialect " << c.dialect << ", " << NameOf(c.rendering) << " row " << c.row;
  }
}

// The first bytes of the ANSI news stream for a dialect letter: "@NOMORE"
// on the first line or not, and the first colour sequence.
struct StartCase {
  char dialect;
  std::string start;
};

inline void ExpectColourStarts(Renderer render, const std::vector<StartCase>& cases) {
  for (const StartCase& c : cases) {
    ScreenFixture fixture(c.dialect);
    fixture.Render(render);
    EXPECT_EQ(fixture.ansi.All().substr(0, c.start.size()), c.start) << "dialect " << c.dialect;
  }
}

// "Last Successful %s" and the counts of the fixture, centred at 40 and as
// a "%-40s" field prints them.
inline const std::string kHeadingIn40 = "Last Successful Metropolitan Relay Net 1";
inline const std::string kImportedIn40 = Sp(8) + "9 messages were imported" + Sp(8);
inline const std::string kExportedIn40 = Sp(7) + "17 messages were exported" + Sp(8);

}  // namespace xferview::screen_test
