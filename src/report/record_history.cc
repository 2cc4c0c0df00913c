#include "report/record_history.h"

#include <cstdarg>
#include <memory>
#include <string>

#include "logs/date_texts.h"
#include "logs/log_readers.h"
#include "report/unreadable_rows.h"
#include "text/csv_records.h"
#include "text/formatted_text.h"
#include "text/utf8_text.h"

namespace xferview {

namespace {

// RFC 4180 ends each record with CR LF.
constexpr std::string_view kRecordEnd = "\r\n";

// The new file, and the chart's days of the run's network taken from the
// rows as they are written.
class HistoryWriter {
 public:
  HistoryWriter(ByteSink& sink, const HistoryRow& today) : sink_(sink), today_(today) {
    days_ = DaysUpTo(today.day, kChartDays);
  }

  void PutRecord(std::string_view text) {
    sink_.Write(text);
    sink_.Write(kRecordEnd);
  }
  void PutRow(const HistoryRow& row) {
    PutRecord(WriteHistoryRow(row));
    if (row.network == today_.network) TakeRowIntoDays(row, days_);
  }
  std::vector<DayFigures>& days() { return days_; }

 private:
  ByteSink& sink_;
  const HistoryRow& today_;
  std::vector<DayFigures> days_;
};

// Error 21 with its reason, which the message names below the file.
Failure NotWritten(const char* format, ...) __attribute__((format(printf, 1, 2)));
Failure NotWritten(const char* format, ...) {
  Failure failure = FailureOf(ErrorCode::kHistoryNotWritten);
  char reason[decltype(failure.reason)::kCapacity + 1];
  va_list arguments;
  va_start(arguments, format);
  failure.reason.Assign(FormatListInto(reason, format, arguments).kept);
  va_end(arguments);
  return failure;
}

// The last component of a path, which a reason names: the whole path
// stands in the message's first line.
std::string_view FileName(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

}  // namespace

HistoryRow RowOfRun(const RunSettings& settings, const TransferSummary& summary, Platform& platform) {
  HistoryRow row;
  row.day = Today(settings, platform);
  row.network = Cp437ToUtf8Text(settings.network_name.view());
  row.log_type = LettersOfLogType(settings.log_type);
  row.imported = summary.imported_count;
  row.exported = summary.exported_count;
  // The stamp begins with the time of the last transfer ("14:05 on
  // 01-03-94"); the publications' stamp is the date alone.
  const std::string_view time = summary.transfer_stamp.view().substr(0, sizeof("hh:mm") - 1);
  if (IsTimeOfDay(time)) row.last_transfer = time;
  row.runs = 1;
  return row;
}

Failure RecordHistory(Platform& platform, TextStream& console, const RunSettings& settings,
                      const TransferSummary& summary, std::vector<DayFigures>& days) {
  const char* path = settings.history_path.c_str();
  const std::string lock_path = std::string(path) + kHistoryLockSuffix;
  const std::string lock_name(FileName(lock_path));
  const std::unique_ptr<FileLock> lock = platform.TakeLock(
      lock_path.c_str(),
      [&console, &lock_path] {
        XFERVIEW_PRINT(console, "===> Waiting for another XFERVIEW run to update the history (lock file %s)\n",
                       lock_path.c_str());
      },
      kHistoryLockSeconds);
  if (lock == nullptr) {
    return NotWritten("Its lock file %s was not had: %s", lock_name.c_str(), platform.OpenFailureReason().c_str());
  }
  platform.RemoveStaleReplacements(path);
  HistoryRow today = RowOfRun(settings, summary, platform);
  // A file that is there but cannot be read is never replaced: its rows
  // would be lost.
  std::unique_ptr<ByteSource> source = platform.OpenForReading(path);
  if (source == nullptr && !platform.IsMissing(path)) {
    return NotWritten("It cannot be opened: %s", platform.OpenFailureReason().c_str());
  }
  std::unique_ptr<ByteSink> sink = platform.OpenForWriting(path, WriteMode::kReplaceWhole);
  if (sink == nullptr) return NotWritten("It cannot be replaced: %s", platform.OpenFailureReason().c_str());
  HistoryWriter out(*sink, today);
  out.PutRecord(kHistoryHeader);
  bool placed = false;
  std::vector<long> unreadable;
  if (source != nullptr) {
    HistoryReader reader(std::move(source));
    CsvRecord record;
    std::optional<HistoryRow> row;
    while (reader.Read(record, row)) {
      // Another program's CSV, or a list begun by hand: its rows are not
      // this history's to rewrite.
      if (!reader.headed()) {
        return NotWritten("Its first line is not the header %.*s", static_cast<int>(kHistoryHeader.size()),
                          kHistoryHeader.data());
      }
      if (!row) {
        unreadable.push_back(record.line);
        out.PutRecord(record.text);
        continue;
      }
      if (!placed && row->SameKey(today)) {
        today.runs = row->runs + 1;
        out.PutRow(today);
        placed = true;
        continue;
      }
      if (!placed && today.KeyBefore(*row)) {
        out.PutRow(today);
        placed = true;
      }
      out.PutRow(*row);
    }
    if (reader.too_long_line() != 0) {
      return NotWritten("Line %ld is longer than any row (%d bytes)", reader.too_long_line(),
                        static_cast<int>(kLongestHistoryLine));
    }
    if (reader.failed()) return NotWritten("It cannot be read");
  }
  if (!placed) out.PutRow(today);
  if (!sink->Finish() || !sink->Commit() || !sink->SyncFolder()) {
    const std::string why = sink->FailureReason();
    return why.empty() ? NotWritten("It cannot be written") : NotWritten("It cannot be written: %s", why.c_str());
  }
  TellUnreadableRows(console, path, unreadable);
  days = std::move(out.days());
  return Failure{};
}

}  // namespace xferview
