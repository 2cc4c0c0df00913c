#include "report/record_history.h"

#include <memory>
#include <string>

#include "logs/date_texts.h"
#include "logs/log_readers.h"
#include "report/unreadable_rows.h"
#include "text/csv_records.h"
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

Failure NotWritten() { return FailureOf(ErrorCode::kHistoryNotWritten); }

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
  HistoryRow today = RowOfRun(settings, summary, platform);
  // A file that is there but cannot be read is never replaced: its rows
  // would be lost.
  std::unique_ptr<ByteSource> source = platform.OpenForReading(path);
  if (source == nullptr && !platform.IsMissing(path)) return NotWritten();
  std::unique_ptr<ByteSink> sink = platform.OpenForWriting(path, WriteMode::kReplaceWhole);
  if (sink == nullptr) return NotWritten();
  HistoryWriter out(*sink, today);
  out.PutRecord(kHistoryHeader);
  bool placed = false;
  std::vector<long> unreadable;
  if (source != nullptr) {
    HistoryReader reader(std::move(source));
    CsvRecord record;
    std::optional<HistoryRow> row;
    while (reader.Read(record, row)) {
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
    if (reader.failed()) return NotWritten();
  }
  if (!placed) out.PutRow(today);
  if (!sink->Finish() || !sink->Commit() || !sink->SyncFolder()) return NotWritten();
  TellUnreadableRows(console, path, unreadable);
  days = std::move(out.days());
  return Failure{};
}

}  // namespace xferview
