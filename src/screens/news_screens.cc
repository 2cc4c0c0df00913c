#include "screens/news_screens.h"

#include <memory>

#include "logs/date_texts.h"
#include "run/error_report.h"
#include "screens/renderers.h"

namespace xferview {

namespace {

constexpr int kStyleCount = 8;
constexpr int kStyleInPlaceOfExcluded = 8;
// The screens are drawn for the console of DOS.
constexpr TerminalSize kScreenSize{80, 25};

std::unique_ptr<DosFileStream> CreateNewsFile(RunContext& run, const char* path, ErrorCode error) {
  auto sink = run.platform.OpenForWriting(path, WriteMode::kReplaceWhole);
  if (sink == nullptr) ReportError(run, error);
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

void WriteNewsScreens(RunContext& run) {
  std::unique_ptr<DosFileStream> ascii_file;
  std::unique_ptr<DosFileStream> ansi_file;
  if (!run.settings.display_mode) {
    // After error 5 the ASCII news file, never committed, keeps its old content.
    ascii_file = CreateNewsFile(run, run.settings.ascii_news_path.c_str(), ErrorCode::kAsciiNewsNotCreated);
    ansi_file = CreateNewsFile(run, run.settings.ansi_news_path.c_str(), ErrorCode::kAnsiNewsNotCreated);
  }
  TextStream& ascii = ascii_file ? static_cast<TextStream&>(*ascii_file) : run.console;
  TextStream& ansi = ansi_file ? static_cast<TextStream&>(*ansi_file) : run.console;
  NewsScreen screen{run, ascii, ansi};
  if (run.settings.display_mode) TellTerminalTooSmall(run);
  if (run.settings.screen_number == 0) {
    ChooseDailyStyle(screen);
  } else {
    ShowStyle(screen, run.settings.screen_number);
  }
  if (run.settings.display_mode) return;
  // Both files complete on disk before either is renamed in, and the two
  // renames straight after each other, the first taken back when the
  // second fails: an interrupted or failed run leaves the old pair, not a
  // new bulletin beside an old one.
  if (!ascii_file->Finish()) ReportError(run, ErrorCode::kAsciiNewsNotCreated);
  if (!ansi_file->Finish()) ReportError(run, ErrorCode::kAnsiNewsNotCreated);
  if (!ascii_file->Commit()) ReportError(run, ErrorCode::kAsciiNewsNotCreated);
  if (!ansi_file->Commit()) {
    // One that cannot be taken back leaves the new ASCII file: error 5
    // tells that the pair is not whole either way.
    static_cast<void>(ascii_file->UndoCommit());
    ReportError(run, ErrorCode::kAnsiNewsNotCreated);
  }
  // Each in the folder where its rename happened, which links may have
  // led elsewhere than the configured paths.
  if (!ascii_file->SyncFolder()) ReportError(run, ErrorCode::kAsciiNewsNotCreated);
  if (!ansi_file->SyncFolder()) ReportError(run, ErrorCode::kAnsiNewsNotCreated);
}

}  // namespace xferview
