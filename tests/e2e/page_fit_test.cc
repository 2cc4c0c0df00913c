// The web page on a phone and on a desktop: headless Chromium lays out the
// page of a real run, with its chart, in windows of 320, 390 and 1280
// pixels across. Nothing scrolls sideways; the screen is shrunk as one
// picture (its 80 columns keep the shape they have at full size) and the
// chart with it, every bar inside the chart and the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "terminal_support.h"
#include "worked_logs.h"

namespace xferview_e2e {
namespace {

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct Layout {
  double inner_width = 0;
  double scroll_width = 0;
  Box cells;
  Box chart;
  std::vector<std::pair<std::string, Box>> bars;  // "imported 1994-01-03", its box
};

Box ReadBox(std::istream& words) {
  Box box;
  words >> box.left >> box.top >> box.right >> box.bottom;
  return box;
}

Layout ReadLayout(const std::string& output) {
  Layout layout;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string what;
    words >> what;
    if (what == "window") {
      words >> layout.inner_width >> layout.scroll_width;
    } else if (what == "cells") {
      layout.cells = ReadBox(words);
    } else if (what == "chart") {
      layout.chart = ReadBox(words);
    } else if (what == "bar") {
      std::string kind, day;
      words >> kind >> day;
      layout.bars.emplace_back(kind + " " + day, ReadBox(words));
    }
  }
  return layout;
}

// 29 days before Monday, January 3, 1994, whose exported counts stand above
// every imported count (the run's own 9 imported included): the chart's
// scale must be that of the exported bars.
std::string History() {
  std::string history = "day,network,log_type,imported,exported,last_transfer,runs\r\n";
  for (int day = 5; day <= 31; ++day) {
    if (day >= 15 && day <= 17) continue;  // no row
    history += "1993-12-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + ",MetroNet,PC," +
               std::to_string(day % 4) + "," + std::to_string(day + 14) + ",06:00,1\r\n";
  }
  return history + "1994-01-01,MetroNet,PC,2,45,06:00,1\r\n1994-01-02,MetroNet,PC,0,12,06:00,1\r\n";
}
constexpr int kBars = 2 * (30 - 3);
// The chart's height, of which the plot's (the scale's top to its 0) is
// 160 of 228.
constexpr double kPlotShare = 160.0 / 228.0;

// The screen's rows: the lines of the page's <pre>.
int RowsOf(const std::string& page) {
  const std::size_t begin = page.find("<pre");
  const std::size_t end = page.find("</pre>");
  if (begin == std::string::npos || end == std::string::npos) return 0;
  return static_cast<int>(
             std::count(page.begin() + static_cast<long>(begin), page.begin() + static_cast<long>(end), '\n')) +
         1;
}

TEST(PageFit, FitsEveryWidthWithTheScreenShrunkWholeAndEveryBarInsideTheChart) {
  if (RunCommand({"chromium", "--version"}).status != 0) {
    GTEST_SKIP() << "chromium is not installed (bash scripts/install-missing.sh browser)";
  }
  BoardFolder board;
  board.Write("BOARD.CFG", Configuration("PC", "1", "A", "MAIL.LOG"));
  board.Write("MAIL.LOG", xferview_data::kWorkedLogPC);  // 9 imported, 17 exported
  board.Write("HISTORY.CSV", History());
  const ProgramRun run = board.RunXferview({"/NI", "--history", "HISTORY.CSV", "--html", "page.html", "BOARD.CFG"});
  ASSERT_EQ(run.exit_status, 0) << run.console;
  const int rows = RowsOf(board.Read("page.html"));
  ASSERT_GT(rows, 0);

  for (const int width : {320, 390, 1280}) {
    SCOPED_TRACE(std::to_string(width) + " pixels across");
    const CommandResult measured = RunCommand(
        {"python3", XFERVIEW_SOURCE_DIR "/tests/browser/page_fit.py", board.PathOf("page.html"), std::to_string(width)},
        StandardError::kKept);
    ASSERT_EQ(measured.status, 0) << measured.output;
    const Layout layout = ReadLayout(measured.output);
    ASSERT_EQ(layout.inner_width, width) << measured.output;
    EXPECT_LE(layout.scroll_width, width) << "the page scrolls sideways";

    // The screen: inside the window, at most its full size of 8 by 16
    // pixels a cell, and of the shape of its 80 columns by its rows.
    const Box& cells = layout.cells;
    EXPECT_GE(cells.left, 0);
    EXPECT_LE(cells.right, width);
    EXPECT_LE(cells.right - cells.left, 80 * 8 + 0.01);
    EXPECT_GT(cells.right - cells.left, width < 640 ? 0.95 * width : 80 * 8 - 0.01) << "the screen is not shrunk whole";
    EXPECT_NEAR((cells.right - cells.left) / (cells.bottom - cells.top), 80.0 * 8 / (rows * 16), 0.02)
        << "the screen's cells lost their shape";

    // The chart: inside the window, and every bar inside the chart.
    const Box& chart = layout.chart;
    EXPECT_GE(chart.left, 0);
    EXPECT_LE(chart.right, width);
    EXPECT_GT(chart.bottom, chart.top);
    ASSERT_EQ(static_cast<int>(layout.bars.size()), kBars) << measured.output;
    for (const auto& [bar, box] : layout.bars) {
      EXPECT_GE(box.left, chart.left) << bar;
      EXPECT_LE(box.right, chart.right) << bar;
      EXPECT_GE(box.top, chart.top) << bar;
      EXPECT_LE(box.bottom, chart.bottom) << bar;
      EXPECT_LE(box.bottom - box.top, (chart.bottom - chart.top) * kPlotShare + 0.01) << bar << " above the scale";
    }
  }
}

}  // namespace
}  // namespace xferview_e2e
