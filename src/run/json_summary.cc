/*
 * Builds the JSON summary of a run and writes it to a file or to standard output. MakeJsonSummary
 * puts the object together as text, member by member, and touches no file; WriteJsonSummary gives
 * it today's date and hands the result to WriteJsonText, which also takes JSON made elsewhere.
 * Texts in code page 437 pass through AppendJsonString, which converts them to UTF-8 first.
 */
#include "run/json_summary.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/version.h"
#include "logs/date_texts.h"
#include "logs/log_readers.h"
#include "run/long_options.h"
#include "text/json_text.h"
#include "text/utf8_text.h"
#include "text/year_month_day.h"

namespace xferview {

namespace {

// `json_value` must be finished JSON, quotes included, because it is copied as it is; so is the
// name. Exactly one call, the final one, may pass `last`, since a comma before the closing brace
// is not valid JSON.
void AppendMember(std::string& out, std::string_view name, std::string_view json_value, bool last = false) {
  out += "  \"";
  out += name;
  out += "\": ";
  out += json_value;
  out += last ? "\n" : ",\n";
}

std::string JsonString(std::string_view cp437) {
  std::string out;
  AppendJsonString(out, cp437);
  return out;
}

// One string a line, the lines of the details text without their line ends.
template <typename Texts>
std::string JsonArray(const Texts& texts) {
  if (texts.empty()) return "[]";
  std::string out = "[";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    out += i == 0 ? "\n    " : ",\n    ";
    AppendJsonString(out, texts[i]);
  }
  return out + "\n  ]";
}

// A line end closes a line and does not open another: "a\nb\n" gives "a" and "b", while "a\n\nb"
// keeps the empty line between them. The views point into `text`, which must outlive them.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    // Without this break, npos + 1 would wrap to 0, nothing would be removed, and the loop would
    // never end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view cp437) { AppendJsonUtf8(out, Cp437ToUtf8Text(cp437)); }

std::string MakeJsonSummary(const RunSettings& settings, const TransferSummary& summary, const CalendarDay& day,
                            const RunOutcome& outcome) {
  // The day as ISO 8601 gives it, whatever the log's own form.
  const std::string day_text = JsonString(YearMonthDayText({day.year, day.month, day.day}));

  std::string out = "{\n";
  AppendMember(out, "program", "\"xferview\"");
  AppendMember(out, "version", JsonString(kVersionText));
  AppendMember(out, "day", day_text);
  AppendMember(out, "error_code", std::to_string(static_cast<int>(outcome.error_code)));
  AppendMember(out, "log_type", JsonString(LettersOfLogType(settings.log_type)));
  AppendMember(out, "bbs", JsonString(settings.bbs_name.view()));
  AppendMember(out, "network", JsonString(settings.network_name.view()));
  AppendMember(out, "transfer_found", summary.transfer_found ? "true" : "false");
  AppendMember(out, "imported", std::to_string(summary.imported_count));
  AppendMember(out, "exported", std::to_string(summary.exported_count));
  AppendMember(out, "stamp", JsonString(summary.transfer_stamp.view()));
  AppendMember(out, "details", JsonArray(LinesOf(summary.details.view())));
  if (settings.log_type == LogType::kI) {
    std::vector<std::string_view> publications;
    // Keeps the index inside the array whatever the count says; a negative count gives an empty
    // list.
    const int count = std::clamp<int>(summary.publication_count, 0, TransferSummary::kMaxPublications);
    for (int i = 0; i < count; ++i) publications.push_back(summary.publications[i].view());
    AppendMember(out, "publications", JsonArray(publications));
  }
  std::vector<std::string_view> news_files;
  if (outcome.news_files_written) {
    news_files.push_back(settings.ascii_news_path.view());
    news_files.push_back(settings.ansi_news_path.view());
    if (settings.utf8_path != nullptr) news_files.push_back(settings.utf8_path);
  }
  // Without a limit the member is absent; with one it is null when there is no date to give, and
  // otherwise the date.
  if (settings.quiet_after_hours > 0) {
    AppendMember(out, "no_mail_since", outcome.no_mail_since.empty() ? "null" : JsonString(outcome.no_mail_since));
  }
  // Stands last because it is written in every case; the optional members come before it, so the
  // commas stay right.
  AppendMember(out, "news_files", JsonArray(news_files), /*last=*/true);
  return out + "}\n";
}

Failure WriteJsonSummary(Platform& platform, const RunSettings& settings, const TransferSummary& summary,
                         const RunOutcome& outcome) {
  return WriteJsonText(platform, settings, MakeJsonSummary(settings, summary, Today(settings, platform), outcome));
}

Failure WriteJsonText(Platform& platform, const RunSettings& settings, const std::string& json) {
  std::unique_ptr<ByteSink> out = JsonToStandardOutput(settings)
                                      ? platform.OpenStandardOutput()
                                      : platform.OpenForWriting(settings.json_path, WriteMode::kReplaceWhole);
  if (out == nullptr) return FailureOf(ErrorCode::kSummaryNotWritten);
  out->Write(json);
  // The order counts: a step that fails keeps the later ones from running, so output that did not
  // finish is never committed.
  if (!out->Finish() || !out->Commit() || !out->SyncFolder()) return FailureOf(ErrorCode::kSummaryNotWritten);
  return Failure{};
}

}  // namespace xferview
