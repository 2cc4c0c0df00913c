#include "screens/news_screens.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "screens/traffic_chart.h"
#include "text/utf8_text.h"
#include "logs/date_texts.h"
#include "run/error_report.h"
#include "screens/bulletin_page.h"
#include "screens/renderers.h"
#include "screens/template_screen.h"
#include "text/ansi_terminal.h"
#include "text/formatted_text.h"
#include "text/terminal_stream.h"

namespace xferview {

namespace {

constexpr int kStyleCount = 8;
constexpr int kStyleInPlaceOfExcluded = 8;
// The screens are drawn for the console of DOS.
constexpr TerminalSize kScreenSize{80, 25};

std::unique_ptr<DosFileStream> CreateNewsFile(RunContext& run, const char* path, ErrorCode error) {
  auto sink = run.platform.OpenForWriting(path, WriteMode::kReplaceWhole);
  if (sink == nullptr) FailRun(run, error);
  return std::make_unique<DosFileStream>(std::move(sink));
}

// The weekday by the first letters of the long date: Wednesday gets style 4
// and Thursday style 3.
int StyleOfWeekday(const LongDateText& long_date) {
  const char first = long_date.c_str()[0];
  const char second = first == '\0' ? '\0' : long_date.c_str()[1];
  switch (first) {
    case 'M': return 1;
    case 'T': return second == 'u' ? 2 : 3;
    case 'W': return 4;
    case 'F': return 5;
    case 'S': return second == 'a' ? 6 : 7;
    default: return 1;
  }
}

// The screen of the run: the sysop's template, the weekday's style, or the
// one of the screen number.
void ShowScreenOfTheRun(NewsScreen& screen) {
  if (screen.news_template != nullptr) {
    RenderNewsTemplate(screen, *screen.news_template);
  } else if (screen.settings().screen_number == 0) {
    ChooseDailyStyle(screen);
  } else {
    ShowStyle(screen, screen.settings().screen_number);
  }
}

class DiscardStream final : public TextStream {
 public:
  void Write(std::string_view) override {}
};

// The run's screen in its ANSI rendering, whatever the board's dialect,
// played into a terminal cleared before it.
void PaintScreen(const RunContext& run, const NewsTemplate* news_template, AnsiTerminal& terminal) {
  auto page_run = std::make_unique<RunContext>(run);
  page_run->settings.dialect_letter = 'A';
  DiscardStream ascii;
  TerminalStream ansi(terminal);
  NewsScreen screen{*page_run, ascii, ansi, news_template};
  ShowScreenOfTheRun(screen);
}

// A line of the page's words, cut at 511 bytes; every argument is short,
// the publications are added one by one.
constexpr std::size_t kPageLineSize = 512;

// The publications, or the last transfer and both counts, in one sentence.
std::string SummaryForScreenReaders(const RunContext& run) {
  const RunSettings& settings = run.settings;
  const TransferSummary& summary = run.summary;
  char line[kPageLineSize];
  if (settings.log_type != LogType::kI) {
    return std::string(
        FormatInto(line, "%s, %s: the last transfer was at %s, with %d messages imported and %d messages exported.",
                   settings.bbs_name.c_str(), settings.network_name.c_str(), summary.transfer_stamp.c_str(),
                   summary.imported_count, summary.exported_count)
            .kept);
  }
  std::string text(FormatInto(line, "%s, %s: publications updated on %s:", settings.bbs_name.c_str(),
                              settings.network_name.c_str(), summary.date_pattern.c_str())
                       .kept);
  const int count = std::min<int>(summary.publication_count, TransferSummary::kMaxPublications);
  for (int i = 0; i < count; ++i) {
    text += i == 0 ? " " : "; ";
    text += summary.publications[i].view();
  }
  text += count == 0 ? " none." : ".";
  return text;
}

void WritePage(RunContext& run, const NewsTemplate* news_template, ByteSink& page) {
  AnsiTerminal terminal;
  PaintScreen(run, news_template, terminal);
  char line[kPageLineSize];
  const std::string title(FormatInto(line, "%s - %s", run.settings.bbs_name.c_str(),
                                     run.settings.log_type == LogType::kI ? "publications"
                                                                          : run.settings.network_name.c_str())
                              .kept);
  const std::string summary = SummaryForScreenReaders(run);
  // With --history, the chart of the network's last days below the screen.
  const std::string chart = run.recent_days.empty() ? std::string()
                                                    : TrafficChartHtml(Cp437ToUtf8Text(run.settings.network_name.view()),
                                                                       run.recent_days);
  WriteBulletinPage(terminal, PageWords{title, summary}, page, chart);
}

// Display mode on a terminal smaller than the screens: one line, and then
// the screens as on any other.
void TellTerminalTooSmall(RunContext& run) {
  const std::optional<TerminalSize> size = run.platform.GetTerminalSize();
  if (!size || (size->columns >= kScreenSize.columns && size->rows >= kScreenSize.rows)) return;
  XFERVIEW_PRINT(run.console, "===> The screens need a terminal of 80 by 25; this one is %d by %d.\n", size->columns,
                 size->rows);
}

}  // namespace

int StyleToShow(const RunSettings& settings, std::int16_t style) {
  int number = style;
  if (number > kStyleCount) number -= kStyleCount;
  if (number == settings.excluded_screen && number != kStyleInPlaceOfExcluded) number = kStyleInPlaceOfExcluded;
  return number;
}

void ShowStyle(NewsScreen& screen, std::int16_t style) {
  if (screen.settings().log_type == LogType::kI) {
    RenderPublicationsScreen(screen);
    return;
  }
  const Renderer render = RendererOfStyle(StyleToShow(screen.settings(), style));
  (render != nullptr ? render : RenderStyle1)(screen);
}

void ChooseDailyStyle(NewsScreen& screen) {
  LongDateText long_date;
  MakeLongDate(Today(screen.settings(), screen.run.platform), long_date);
  if (screen.settings().display_mode) {
    for (std::int16_t style = 1; style <= kStyleCount; ++style) {
      XFERVIEW_PRINT(screen.run.console, "\nThis is style %d\n", style);
      ShowStyle(screen, style);
      WaitForNextScreen(screen.run);
    }
    return;
  }
  ShowStyle(screen, static_cast<std::int16_t>(StyleOfWeekday(long_date)));
}

void WriteNewsScreens(RunContext& run, const NewsTemplate* news_template) {
  std::unique_ptr<DosFileStream> ascii_file;
  std::unique_ptr<DosFileStream> ansi_file;
  std::unique_ptr<ByteSink> page_file;
  const RunSettings& settings = run.settings;
  if (!settings.display_mode) {
    // After error 5 the ASCII news file, never committed, keeps its old content.
    ascii_file = CreateNewsFile(run, settings.ascii_news_path.c_str(), ErrorCode::kAsciiNewsNotCreated);
    ansi_file = CreateNewsFile(run, settings.ansi_news_path.c_str(), ErrorCode::kAnsiNewsNotCreated);
    if (settings.html_path != nullptr) {
      page_file = run.platform.OpenForWriting(settings.html_path, WriteMode::kReplaceWhole);
      if (page_file == nullptr) FailRun(run, ErrorCode::kPageNotWritten);
    }
  }
  TextStream& ascii = ascii_file ? static_cast<TextStream&>(*ascii_file) : run.console;
  TextStream& ansi = ansi_file ? static_cast<TextStream&>(*ansi_file) : run.console;
  NewsScreen screen{run, ascii, ansi, news_template};
  if (settings.display_mode) TellTerminalTooSmall(run);
  ShowScreenOfTheRun(screen);
  if (settings.display_mode) return;
  if (page_file != nullptr) WritePage(run, news_template, *page_file);
  // All files complete on disk before any is renamed in, and the news
  // files' renames straight after each other, the first taken back when
  // the second fails: an interrupted or failed run leaves the old pair,
  // not a new bulletin beside an old one.
  if (!ascii_file->Finish()) FailRun(run, ErrorCode::kAsciiNewsNotCreated);
  if (!ansi_file->Finish()) FailRun(run, ErrorCode::kAnsiNewsNotCreated);
  if (page_file != nullptr && !page_file->Finish()) FailRun(run, ErrorCode::kPageNotWritten);
  if (!ascii_file->Commit()) FailRun(run, ErrorCode::kAsciiNewsNotCreated);
  if (!ansi_file->Commit()) {
    // One that cannot be taken back leaves the new ASCII file: error 5
    // tells that the pair is not whole either way.
    static_cast<void>(ascii_file->UndoCommit());
    FailRun(run, ErrorCode::kAnsiNewsNotCreated);
  }
  if (page_file != nullptr && !page_file->Commit()) FailRun(run, ErrorCode::kPageNotWritten);
  // Each in the folder where its rename happened, which links may have
  // led elsewhere than the configured paths.
  if (!ascii_file->SyncFolder()) FailRun(run, ErrorCode::kAsciiNewsNotCreated);
  if (!ansi_file->SyncFolder()) FailRun(run, ErrorCode::kAnsiNewsNotCreated);
  if (page_file != nullptr && !page_file->SyncFolder()) FailRun(run, ErrorCode::kPageNotWritten);
}

}  // namespace xferview
