#include "screens/template_screen.h"

#include <memory>
#include <string>
#include <type_traits>

#include "base/version.h"
#include "logs/date_texts.h"
#include "text/painted_text.h"

namespace xferview {

namespace {

static_assert(std::is_same_v<TemplateFault, decltype(Failure::reason)>);

// A screen with colour codes on every cell of its 900 rows stays well
// below this; a larger file is no screen.
constexpr std::size_t kLargestTemplateFile = 4 << 20;
constexpr std::size_t kReadPiece = 64 << 10;

// The whole file; false when it cannot be opened or read.
bool ReadWhole(Platform& platform, const char* path, std::string& bytes, bool& too_large) {
  const std::unique_ptr<ByteSource> source = platform.OpenForReading(path);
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

// The texts of the fields, from the screen's input.
TemplateValues ValuesOf(const ScreenInput& input) {
  LongDateText long_date;
  MakeLongDate(input.today, long_date);
  // The date as the screens show it: in the transfer stamp, and on the
  // publications screen of a type I log.
  DateText date;
  MakeDatePattern(input.today, date, input.log_type == LogType::kI ? '/' : '-');
  const std::string_view long_date_text = long_date.view();

  TemplateValues values;
  const auto set = [&values](TemplateFieldName name, std::string_view text) {
    values.texts[static_cast<int>(name)] = std::string(text);
  };
  set(TemplateFieldName::kBbs, input.bbs_name.view());
  set(TemplateFieldName::kNetwork, input.network_name.view());
  set(TemplateFieldName::kImported, Number(input.imported_count));
  set(TemplateFieldName::kExported, Number(input.exported_count));
  set(TemplateFieldName::kStamp, input.transfer_stamp.view());
  set(TemplateFieldName::kTime, input.time_of_day.view());
  set(TemplateFieldName::kDate, date.view());
  set(TemplateFieldName::kLongDate, long_date_text);
  set(TemplateFieldName::kWeekday, long_date_text.substr(0, long_date_text.find(',')));
  set(TemplateFieldName::kVersion, kVersionText);
  // Logs of other types list no publications: the list is empty, the count 0.
  if (input.log_type == LogType::kI) {
    for (const FixedText<60>& publication : input.publications) values.publications.push_back(publication.view());
  }
  set(TemplateFieldName::kPublicationCount, Number(static_cast<int>(values.publications.size())));
  return values;
}

}  // namespace

Failure LoadNewsTemplate(Platform& platform, const char* path, NewsTemplate& news_template) {
  std::string bytes;
  bool too_large = false;
  if (!ReadWhole(platform, path, bytes, too_large)) return FailureOf(ErrorCode::kTemplateNotRead);
  Failure refused = FailureOf(ErrorCode::kTemplateRefused);
  if (too_large) {
    refused.reason.Assign("it is larger than any screen of 80 columns by 900 rows");
    return refused;
  }
  if (!ParseNewsTemplate(SplitAnsiFile(bytes), news_template, refused.reason)) return refused;
  return Failure{};
}

ScreenEnd RenderNewsTemplate(NewsScreen& screen, const NewsTemplate& news_template) {
  AnsiTerminal terminal;
  const std::string drawn = FillNewsTemplate(news_template, ValuesOf(screen.input), terminal);
  WritePaintedCharacters(terminal, screen.ascii);
  if (PauseInDisplayMode(screen) == ScreenEnd::kSysopLeft) return ScreenEnd::kSysopLeft;
  const OutputDialect dialect = DialectOf(screen.input.dialect_letter);
  if (dialect == OutputDialect::kAnsi) {
    screen.ansi.Write(drawn);
    return ScreenEnd::kShown;
  }
  if (dialect == OutputDialect::kAtCodesWithNoMore) WriteNoMore(screen);
  WritePaintedAtCodes(terminal, screen.ansi);
  return ScreenEnd::kShown;
}

}  // namespace xferview
