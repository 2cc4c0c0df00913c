// Test support for the news screens: a stream that keeps each formatted write
// apart, the printed width of a write, and a run whose texts fill their
// fields (24-character names, a 17-character stamp).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fake_platform.h"
#include "platform/text_stream.h"
#include "screens/news_screen.h"
#include "screens/screen_pieces.h"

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
  // Renders one screen into the two recording streams.
  void Render(void (*render)(NewsScreen&)) {
    NewsScreen screen = Screen();
    render(screen);
  }
  void SetCounts(int imported, int exported) {
    run.summary.imported_count = static_cast<std::int16_t>(imported);
    run.summary.exported_count = static_cast<std::int16_t>(exported);
  }
};

// Renders the screen and checks one row of its ASCII rendering (from 0).
inline void ExpectAsciiRow(ScreenFixture& fixture, void (*render)(NewsScreen&), std::size_t row,
                           const std::string& expected, const std::string& label) {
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

}  // namespace xferview::screen_test
