// The templates that come with xferview (demo/templates/), filled on every
// day of 2027 (157 of whose long dates are longer than 24 characters) with
// the longest values a run can give: names of 24 characters, counts of
// 32767, the time 12:59pm. No field may be cut, and no cell inside the
// art's frame may be left unpainted, a black hole in the box.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "screens/screen_test_support.h"
#include "screens/template_screen.h"

namespace xferview {
namespace {

using screen_test::ScreenFixture;

constexpr const char* kShippedTemplates[] = {"LEDGER.ANS", "LIGHTHOUSE.ANS", "TIDES.ANS"};
constexpr int kYear = 2027;

std::string ShippedTemplate(const std::string& name) {
  std::ifstream file(std::string(XFERVIEW_SOURCE_DIR) + "/demo/templates/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A day of kYear by the C library's calendar: the clock's reading at
// 12:59pm, and the texts the screens give that day, in English.
struct Day {
  ClockReading clock;
  std::string long_date;  // Friday, January 1, 2027
  std::string weekday;
  std::string date;  // 01-01-27
};

Day DayOfYear(int index) {
  std::tm tm{};
  tm.tm_year = kYear - 1900;
  tm.tm_mday = 1 + index;
  tm.tm_hour = 12;
  const std::time_t seconds = timegm(&tm);
  gmtime_r(&seconds, &tm);
  char weekday[16], month[16], date[48];
  std::strftime(weekday, sizeof weekday, "%A", &tm);
  std::strftime(month, sizeof month, "%B", &tm);
  std::snprintf(date, sizeof date, "%02d-%02d-%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100);
  return {ClockReading{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday, 12, 59},
          std::string(weekday) + ", " + month + " " + std::to_string(tm.tm_mday) + ", " + std::to_string(kYear),
          weekday, date};
}

bool IsCorner(unsigned char glyph, bool top_left) {
  static const std::set<unsigned char> kTopLeft = {0xDA, 0xC9, 0xD5, 0xD6};
  static const std::set<unsigned char> kBottomRight = {0xD9, 0xBC, 0xBE, 0xBD};
  return (top_left ? kTopLeft : kBottomRight).count(glyph) == 1;
}

// The art's frame: from its first top-left corner to its last bottom-right
// corner, as row and column of each, counted from 0; all -1 for art that
// draws no box.
struct Frame {
  int top = -1, left = -1, bottom = -1, right = -1;
};

Frame FrameOf(const AnsiTerminal& terminal) {
  Frame frame;
  for (int row = 0; row < terminal.painted_rows(); ++row) {
    for (int column = 0; column < AnsiTerminal::kColumns; ++column) {
      const unsigned char glyph = terminal.At(row, column).glyph;
      if (frame.top < 0 && IsCorner(glyph, true)) frame = {row, column, -1, -1};
      if (frame.top >= 0 && IsCorner(glyph, false)) {
        frame.bottom = row;
        frame.right = column;
      }
    }
  }
  return frame;
}

// The filled screen as a terminal shows it, and the cells that its
// characters paint; a cell that a cursor move skips is left unpainted.
struct Shown {
  AnsiTerminal terminal;
  std::set<std::pair<int, int>> painted;  // row, column
};

Shown ShownWithPaintedCells(const std::string& ansi) {
  Shown shown;
  for (const char c : ansi) {
    if (shown.terminal.TakesAsCharacter(static_cast<unsigned char>(c))) {
      const int column = shown.terminal.cursor_column();
      const int row = shown.terminal.cursor_row();
      shown.painted.insert(column == AnsiTerminal::kColumns ? std::pair{row + 1, 0} : std::pair{row, column});
    }
    shown.terminal.Play(c == '\n' ? std::string_view("\r\n") : std::string_view(&c, 1));
  }
  return shown;
}

TEST(ShippedTemplates, EveryDayOfAYearAndTheLongestValuesFillEveryFieldWholeInsideAPaintedFrame) {
  for (const char* name : kShippedTemplates) {
    SCOPED_TRACE(name);
    const std::string art = ShippedTemplate(name);
    ASSERT_FALSE(art.empty()) << "not found";
    int faults = 0;
    for (int index = 0; index < 365 && faults < 5; ++index) {
      const Day day = DayOfYear(index);
      ScreenFixture fixture('A');
      fixture.platform.files["T.ANS"] = art;
      fixture.SetClock(day.clock);
      fixture.SetCounts(32767, 32767);
      NewsTemplate news_template;
      ASSERT_FALSE(LoadNewsTemplate(fixture.platform, "T.ANS", news_template).failed());
      NewsScreen screen = fixture.Screen();
      ASSERT_EQ(RenderNewsTemplate(screen, news_template), ScreenEnd::kShown);

      const std::string shown = fixture.ascii.All();
      const std::string values[] = {std::string(fixture.input.bbs_name.view()),
                                    std::string(fixture.input.network_name.view()),
                                    "32767",
                                    "14:20 on 01-03-94",
                                    "12:59pm",
                                    day.long_date,
                                    day.weekday,
                                    day.date,
                                    "3.5"};
      const char* fields[] = {"BBS", "NETWORK", "IMPORTED", "STAMP", "TIME", "LONGDATE", "WEEKDAY", "DATE", "VERSION"};
      for (std::size_t i = 0; i < std::size(values); ++i) {
        if (art.find(std::string("@") + fields[i]) == std::string::npos) continue;
        if (shown.find(values[i]) == std::string::npos && ++faults <= 5) {
          ADD_FAILURE() << "@" << fields[i] << "@ cut on " << day.long_date << ": \"" << values[i] << "\" in\n"
                        << shown;
        }
      }

      const Shown shown_cells = ShownWithPaintedCells(fixture.ansi.All());
      const Frame frame = FrameOf(shown_cells.terminal);
      for (int row = frame.top; frame.bottom >= 0 && row <= frame.bottom; ++row) {
        for (int column = frame.left; column <= frame.right; ++column) {
          if (shown_cells.painted.count({row, column}) == 0 && ++faults <= 5) {
            ADD_FAILURE() << "row " << row + 1 << ", column " << column + 1 << " inside the frame is unpainted on "
                          << day.long_date;
          }
        }
      }
    }
    EXPECT_EQ(faults, 0);
  }
}

}  // namespace
}  // namespace xferview
