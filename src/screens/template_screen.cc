#include "screens/template_screen.h"

#include <algorithm>
#include <type_traits>

#include "logs/date_texts.h"
#include "run/error_report.h"
#include "text/painted_text.h"

namespace xferview {

namespace {

static_assert(std::is_same_v<TemplateFault, decltype(RunContext::template_fault)>);

// A screen with colour codes on every cell of its 900 rows stays well
// below this; a larger file is no screen.
constexpr std::size_t kLargestTemplateFile = 4 << 20;
constexpr std::size_t kReadPiece = 64 << 10;

// The whole file; false when it cannot be opened or read.
bool ReadWhole(RunContext& run, const char* path, std::string& bytes, bool& too_large) {
  const std::unique_ptr<ByteSource> source = run.platform.OpenForReading(path);
  if (source == nullptr) return false;
  for (;;) {
    const std::size_t had = bytes.size();
    bytes.resize(had + kReadPiece);
    const std::ptrdiff_t got = source->Read(bytes.data() + had, kReadPiece);
    if (got == kReadFailed) return false;
    bytes.resize(had + static_cast<std::size_t>(got));
    if (got == 0) return true;
    if (bytes.size() > kLargestTemplateFile) {
      too_large = true;
      return true;
    }
  }
}

std::string Number(int number) { return std::to_string(number); }

// The texts of the fields, from the settings, the summary and the clock.
TemplateValues ValuesOfTheRun(RunContext& run) {
  const RunSettings& settings = run.settings;
  const TransferSummary& summary = run.summary;
  const CalendarDay today = Today(settings, run.platform);
  LongDateText long_date;
  MakeLongDate(today, long_date);
  TimeOfDayText time_of_day;
  MakeTimeOfDay(run.platform, time_of_day);
  // The date as the screens show it: in the transfer stamp, and on the
  // publications screen of a type I log.
  DateText date;
  MakeDatePattern(today, date, settings.log_type == LogType::kI ? '/' : '-');
  const std::string_view long_date_text = long_date.view();

  TemplateValues values;
  const auto set = [&values](TemplateFieldName name, std::string_view text) {
    values.texts[static_cast<int>(name)] = std::string(text);
  };
  set(TemplateFieldName::kBbs, settings.bbs_name.view());
  set(TemplateFieldName::kNetwork, settings.network_name.view());
  set(TemplateFieldName::kImported, Number(summary.imported_count));
  set(TemplateFieldName::kExported, Number(summary.exported_count));
  set(TemplateFieldName::kStamp, summary.transfer_stamp.view());
  set(TemplateFieldName::kTime, time_of_day.view());
  set(TemplateFieldName::kDate, date.view());
  set(TemplateFieldName::kLongDate, long_date_text);
  set(TemplateFieldName::kWeekday, long_date_text.substr(0, long_date_text.find(',')));
  set(TemplateFieldName::kVersion, kVersionText);
  // Logs of other types list no publications: the list is empty, the count 0.
  const bool publications = settings.log_type == LogType::kI;
  const int count = publications ? std::clamp<int>(summary.publication_count, 0, TransferSummary::kMaxPublications) : 0;
  set(TemplateFieldName::kPublicationCount, Number(count));
  for (int i = 0; i < count; ++i) values.publications.push_back(summary.publications[i].view());
  return values;
}

}  // namespace

std::unique_ptr<NewsTemplate> LoadNewsTemplate(RunContext& run) {
  std::string bytes;
  bool too_large = false;
  if (!ReadWhole(run, run.settings.template_path, bytes, too_large)) FailRun(run, ErrorCode::kTemplateNotRead);
  auto news_template = std::make_unique<NewsTemplate>();
  if (too_large) {
    run.template_fault.Assign("it is larger than any screen of 80 columns by 900 rows");
    FailRun(run, ErrorCode::kTemplateRefused);
  }
  if (!ParseNewsTemplate(SplitAnsiFile(bytes), *news_template, run.template_fault)) {
    FailRun(run, ErrorCode::kTemplateRefused);
  }
  return news_template;
}

void RenderNewsTemplate(NewsScreen& screen, const NewsTemplate& news_template) {
  AnsiTerminal terminal;
  const std::string drawn = FillNewsTemplate(news_template, ValuesOfTheRun(screen.run), terminal);
  WritePaintedCharacters(terminal, screen.ascii);
  PauseInDisplayMode(screen);
  const OutputDialect dialect = DialectOf(screen.settings().dialect_letter);
  if (dialect == OutputDialect::kAnsi) {
    screen.ansi.Write(drawn);
    return;
  }
  if (dialect == OutputDialect::kAtCodesWithNoMore) WriteNoMore(screen);
  WritePaintedAtCodes(terminal, screen.ansi);
}

}  // namespace xferview
