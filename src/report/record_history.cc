#include "report/record_history.h"

#include <memory>
#include <string>

#include "text/csv_records.h"
#include "report/unreadable_rows.h"
#include "text/utf8_text.h"
#include "logs/date_texts.h"
#include "logs/log_readers.h"
#include "run/error_report.h"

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

void Fail(RunContext& run) { FailRun(run, ErrorCode::kHistoryNotWritten); }

}  // namespace

HistoryRow RowOfRun(RunContext& run) {
  const RunSettings& settings = run.settings;
  const TransferSummary& summary = run.summary;
  HistoryRow row;
  row.day = Today(settings, run.platform);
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

std::vector<DayFigures> RecordHistory(RunContext& run) {
  const char* path = run.settings.history_path.c_str();
  HistoryRow today = RowOfRun(run);
  // A file that is there but cannot be read is never replaced: its rows
  // would be lost.
  std::unique_ptr<ByteSource> source = run.platform.OpenForReading(path);
  if (source == nullptr && !run.platform.IsMissing(path)) Fail(run);
  std::unique_ptr<ByteSink> sink = run.platform.OpenForWriting(path, WriteMode::kReplaceWhole);
  if (sink == nullptr) Fail(run);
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
    if (reader.failed()) Fail(run);
  }
  if (!placed) out.PutRow(today);
  if (!sink->Finish() || !sink->Commit() || !sink->SyncFolder()) Fail(run);
  TellUnreadableRows(run.console, path, unreadable);
  return std::move(out.days());
}

}  // namespace xferview
