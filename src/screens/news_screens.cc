#include "screens/news_screens.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "logs/date_texts.h"
#include "screens/bulletin_page.h"
#include "screens/renderers.h"
#include "screens/template_screen.h"
#include "screens/traffic_chart.h"
#include "screens/utf8_news_file.h"
#include "text/ansi_terminal.h"
#include "text/formatted_text.h"
#include "text/terminal_stream.h"
#include "text/utf8_text.h"

namespace xferview {

namespace {

constexpr int kStyleCount = 8;
constexpr int kStyleInPlaceOfExcluded = 8;
// The screens are drawn for the console of DOS.
constexpr TerminalSize kScreenSize{80, 25};

// A news file replaced whole when it is committed; nullptr when it cannot
// be opened. `sink` keeps its file for the record of the commit.
std::unique_ptr<DosFileStream> CreateNewsFile(Platform& platform, const char* path, ByteSink*& sink) {
  auto file = platform.OpenForWriting(path, WriteMode::kReplaceWhole);
  if (file == nullptr) return nullptr;
  sink = file.get();
  return std::make_unique<DosFileStream>(std::move(file));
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
ScreenEnd ShowScreenOfTheRun(NewsScreen& screen) {
  if (screen.news_template != nullptr) return RenderNewsTemplate(screen, *screen.news_template);
  if (screen.input.screen_number == 0) return ChooseDailyStyle(screen);
  return ShowStyle(screen, screen.input.screen_number);
}

class DiscardStream final : public TextStream {
 public:
  void Write(std::string_view) override {}
};

// One rendering written to several streams at once.
class SpreadStream final : public TextStream {
 public:
  void Add(TextStream& stream) { streams_.push_back(&stream); }
  bool empty() const { return streams_.empty(); }
  void Write(std::string_view cp437) override {
    for (TextStream* stream : streams_) stream->Write(cp437);
  }

 private:
  std::vector<TextStream*> streams_;
};

// The screen in its ANSI rendering for a board of another dialect.
void RenderInAnsi(const ScreenInput& input, const NewsTemplate* news_template, TextStream& ansi) {
  ScreenInput in_ansi = input;
  in_ansi.dialect_letter = 'A';
  DiscardStream ascii;
  NewsScreen screen{in_ansi, ascii, ansi, news_template};
  static_cast<void>(ShowScreenOfTheRun(screen));  // no pause outside display mode
}

// A line of the page's words, cut at 511 bytes; every argument is short,
// the publications are added one by one.
constexpr std::size_t kPageLineSize = 512;

// The publications, or the last transfer and both counts, in one sentence.
std::string SummaryForScreenReaders(const ScreenInput& input) {
  char line[kPageLineSize];
  if (input.log_type != LogType::kI) {
    return std::string(
        FormatInto(line, "%s, %s: the last transfer was at %s, with %d messages imported and %d messages exported.",
                   input.bbs_name.c_str(), input.network_name.c_str(), input.transfer_stamp.c_str(),
                   input.imported_count, input.exported_count)
            .kept);
  }
  std::string text(FormatInto(line, "%s, %s: publications updated on %s:", input.bbs_name.c_str(),
                              input.network_name.c_str(), input.date_pattern.c_str())
                       .kept);
  const std::size_t count = input.publications.size();
  for (std::size_t i = 0; i < count; ++i) {
    text += i == 0 ? " " : "; ";
    text += input.publications[i].view();
  }
  text += count == 0 ? " none." : ".";
  return text;
}

// The page of the screen that `terminal` holds.
void WritePage(const ScreenInput& input, const NewsFiles& files, const AnsiTerminal& terminal, ByteSink& page) {
  char line[kPageLineSize];
  const std::string title(FormatInto(line, "%s - %s", input.bbs_name.c_str(),
                                     input.log_type == LogType::kI ? "publications" : input.network_name.c_str())
                              .kept);
  const std::string summary = SummaryForScreenReaders(input);
  // With --history, the chart of the network's last days below the screen.
  const bool chart_wanted = files.chart_days != nullptr && !files.chart_days->empty();
  const std::string chart =
      chart_wanted ? TrafficChartHtml(Cp437ToUtf8Text(input.network_name.view()), *files.chart_days) : std::string();
  WriteBulletinPage(terminal, PageWords{title, summary}, page, chart);
}

// Display mode on a terminal smaller than the screens: one line, and then
// the screens as on any other.
void TellTerminalTooSmall(Platform& platform, TextStream& console) {
  const std::optional<TerminalSize> size = platform.GetTerminalSize();
  if (!size || (size->columns >= kScreenSize.columns && size->rows >= kScreenSize.rows)) return;
  XFERVIEW_PRINT(console, "===> The screens need a terminal of 80 by 25; this one is %d by %d.\n", size->columns,
                 size->rows);
}

}  // namespace

Failure FinishInterruptedNewsCommit(Platform& platform, const NewsFiles& files) {
  // The files in the order of WriteNewsFiles' record.
  if (platform.FinishInterruptedCommit({files.ascii_path, files.ansi_path})) return Failure{};
  return FailureOf(ErrorCode::kAsciiNewsNotCreated);
}

int StyleToShow(const ScreenInput& input, std::int16_t style) {
  int number = style;
  if (number > kStyleCount) number -= kStyleCount;
  if (number == input.excluded_screen && number != kStyleInPlaceOfExcluded) number = kStyleInPlaceOfExcluded;
  return number;
}

ScreenEnd ShowStyle(NewsScreen& screen, std::int16_t style) {
  if (screen.input.log_type == LogType::kI) return RenderPublicationsScreen(screen);
  const Renderer render = RendererOfStyle(StyleToShow(screen.input, style));
  return (render != nullptr ? render : RenderStyle1)(screen);
}

ScreenEnd ChooseDailyStyle(NewsScreen& screen) {
  LongDateText long_date;
  MakeLongDate(screen.input.today, long_date);
  if (screen.display == nullptr) return ShowStyle(screen, static_cast<std::int16_t>(StyleOfWeekday(long_date)));
  for (std::int16_t style = 1; style <= kStyleCount; ++style) {
    XFERVIEW_PRINT(screen.display->console, "\nThis is style %d\n", style);
    if (ShowStyle(screen, style) == ScreenEnd::kSysopLeft) return ScreenEnd::kSysopLeft;
    if (WaitForNextScreen(*screen.display) == ScreenEnd::kSysopLeft) return ScreenEnd::kSysopLeft;
  }
  return ScreenEnd::kShown;
}

ScreenEnd ShowNewsScreens(Platform& platform, TextStream& console, const ScreenInput& input,
                          const NewsTemplate* news_template) {
  const ScreenDisplay display{console, platform};
  NewsScreen screen{input, console, console, news_template, &display};
  TellTerminalTooSmall(platform, console);
  return ShowScreenOfTheRun(screen);
}

Failure WriteNewsFiles(Platform& platform, const ScreenInput& input, const NewsFiles& files,
                       const NewsTemplate* news_template) {
  // After error 5 the ASCII news file, never committed, keeps its old content.
  ByteSink* ascii_sink = nullptr;
  ByteSink* ansi_sink = nullptr;
  const std::unique_ptr<DosFileStream> ascii_file = CreateNewsFile(platform, files.ascii_path, ascii_sink);
  if (ascii_file == nullptr) return FailureOf(ErrorCode::kAsciiNewsNotCreated);
  const std::unique_ptr<DosFileStream> ansi_file = CreateNewsFile(platform, files.ansi_path, ansi_sink);
  if (ansi_file == nullptr) return FailureOf(ErrorCode::kAnsiNewsNotCreated);
  std::unique_ptr<DosFileStream> utf8_file;
  if (files.utf8_path != nullptr) {
    auto sink = platform.OpenForWriting(files.utf8_path, WriteMode::kReplaceWhole);
    if (sink == nullptr) return FailureOf(ErrorCode::kUtf8NewsNotWritten);
    utf8_file = std::make_unique<DosFileStream>(MakeUtf8Sink(std::move(sink)));
  }
  std::unique_ptr<ByteSink> page_file;
  if (files.page_path != nullptr) {
    page_file = platform.OpenForWriting(files.page_path, WriteMode::kReplaceWhole);
    if (page_file == nullptr) return FailureOf(ErrorCode::kPageNotWritten);
  }
  // The page and the UTF-8 bulletin take the screen in dialect "A": the
  // ANSI news file's own rendering when the board has that dialect, else
  // one more in it.
  AnsiTerminal page_terminal;
  TerminalStream page_stream(page_terminal);
  SpreadStream in_ansi;
  if (page_file != nullptr) in_ansi.Add(page_stream);
  if (utf8_file != nullptr) in_ansi.Add(*utf8_file);
  const bool board_in_ansi = DialectOf(input.dialect_letter) == OutputDialect::kAnsi;
  SpreadStream ansi;
  ansi.Add(*ansi_file);
  if (board_in_ansi) ansi.Add(in_ansi);
  NewsScreen screen{input, *ascii_file, ansi, news_template};
  static_cast<void>(ShowScreenOfTheRun(screen));  // no pause outside display mode
  if (!board_in_ansi && !in_ansi.empty()) RenderInAnsi(input, news_template, in_ansi);
  if (page_file != nullptr) WritePage(input, files, page_terminal, *page_file);
  // All files complete on disk before any is renamed in, and the news
  // files' renames straight after each other, those before taken back when
  // one fails: an interrupted or failed run leaves the old files, not a
  // new bulletin beside an old one.
  if (!ascii_file->Finish()) return FailureOf(ErrorCode::kAsciiNewsNotCreated);
  if (!ansi_file->Finish()) return FailureOf(ErrorCode::kAnsiNewsNotCreated);
  if (utf8_file != nullptr && !utf8_file->Finish()) return FailureOf(ErrorCode::kUtf8NewsNotWritten);
  if (page_file != nullptr && !page_file->Finish()) return FailureOf(ErrorCode::kPageNotWritten);
  // A run killed between the two renames leaves this record, from which
  // the next run completes the pair (FinishInterruptedNewsCommit, with the
  // files in this order); it goes when the pair is whole again.
  const std::unique_ptr<CommitRecord> record = platform.RecordCommit({ascii_sink, ansi_sink});
  if (record == nullptr) return FailureOf(ErrorCode::kAsciiNewsNotCreated);
  if (!ascii_file->Commit()) return FailureOf(ErrorCode::kAsciiNewsNotCreated);
  if (!ansi_file->Commit()) {
    // One that cannot be taken back leaves the new ASCII file: error 5
    // tells that the pair is not whole either way.
    static_cast<void>(ascii_file->UndoCommit());
    return FailureOf(ErrorCode::kAnsiNewsNotCreated);
  }
  if (utf8_file != nullptr && !utf8_file->Commit()) {
    static_cast<void>(ansi_file->UndoCommit());
    static_cast<void>(ascii_file->UndoCommit());
    return FailureOf(ErrorCode::kUtf8NewsNotWritten);
  }
  if (page_file != nullptr && !page_file->Commit()) return FailureOf(ErrorCode::kPageNotWritten);
  // Each in the folder where its rename happened, which links may have
  // led elsewhere than the configured paths.
  if (!ascii_file->SyncFolder()) return FailureOf(ErrorCode::kAsciiNewsNotCreated);
  if (!ansi_file->SyncFolder()) return FailureOf(ErrorCode::kAnsiNewsNotCreated);
  if (utf8_file != nullptr && !utf8_file->SyncFolder()) return FailureOf(ErrorCode::kUtf8NewsNotWritten);
  if (page_file != nullptr && !page_file->SyncFolder()) return FailureOf(ErrorCode::kPageNotWritten);
  return Failure{};
}

}  // namespace xferview
