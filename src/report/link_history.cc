/*
 * Condenses the history rows of one network into its latest transfer and two recent sums, and
 * judges from the former whether the link has gone silent. ReadLinkHistory feeds the run's own row
 * and then the matching file rows to a NetworkFigures, which updates the caller's LinkHistory in
 * place. SilentSince works on that result later, comparing it with the platform's clock through
 * UnixTimeOf.
 */
#include "report/link_history.h"

#include <cstdio>
#include <memory>

#include "logs/date_texts.h"
#include "report/history_row.h"
#include "report/record_history.h"

namespace xferview {

namespace {

constexpr int kMinutesPerHour = 60;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr long kShortSpan = 7;
constexpr long kLongSpan = 30;

bool Later(const LastTransfer& first, const LastTransfer& second) {
  const long first_day = DayNumber(first.day);
  const long second_day = DayNumber(second.day);
  return first_day != second_day ? first_day > second_day : first.minute_of_day > second.minute_of_day;
}

// Holds a reference to the caller's LinkHistory, which must outlive it and be reset beforehand,
// since Take only adds to the sums. Rows may be taken in any order.
class NetworkFigures {
 public:
  NetworkFigures(LinkHistory& history, const CalendarDay& today) : history_(history), today_(DayNumber(today)) {}

  void Take(const HistoryRow& row) {
    const LastTransfer transfer = LastTransferOf(row);
    if (!history_.last_transfer || Later(transfer, *history_.last_transfer)) history_.last_transfer = transfer;
    const long age = today_ - DayNumber(row.day);
    // A negative age would pass both tests below, so rows after today have to leave here.
    if (age < 0) return;
    // Today has age 0, so the short span takes ages 0 to 6. Seen from January 3, 1994, December 28
    // is 6 days old and counts in both sums, December 5 is 29 and counts only in the longer one.
    if (age < kShortSpan) Add(history_.last_7_days, row);
    if (age < kLongSpan) Add(history_.last_30_days, row);
  }

 private:
  static void Add(RecentFigures& figures, const HistoryRow& row) {
    figures.imported += row.imported;
    figures.exported += row.exported;
  }

  LinkHistory& history_;
  long today_;
};

}  // namespace

LastTransfer LastTransferOf(const HistoryRow& row) {
  LastTransfer transfer{row.day, kLastMinuteOfDay};
  if (!row.last_transfer.empty()) {
    // hh:mm, as ReadHistoryRow and RowOfRun make sure.
    const std::string& time = row.last_transfer;
    // Position 2 is the colon. "06:18" gives 6 * 60 + 18 = 378.
    transfer.minute_of_day =
        ((time[0] - '0') * 10 + (time[1] - '0')) * kMinutesPerHour + (time[3] - '0') * 10 + (time[4] - '0');
  }
  return transfer;
}

Failure ReadLinkHistory(Platform& platform, const RunSettings& settings, const TransferSummary& summary,
                        LinkHistory& history) {
  history = LinkHistory{};
  const char* path = settings.history_path.c_str();
  const HistoryRow today = RowOfRun(settings, summary, platform);
  NetworkFigures figures(history, today.day);
  // Taken before the file is opened, so that a missing file still leaves the run's own figures in
  // history.
  if (summary.transfer_found) figures.Take(today);
  std::unique_ptr<ByteSource> source = platform.OpenForReading(path);
  if (source == nullptr) {
    return platform.IsMissing(path) ? Failure{} : FailureOf(ErrorCode::kHistoryNotWritten);
  }
  HistoryReader reader(std::move(source));
  CsvRecord record;
  std::optional<HistoryRow> row;
  while (reader.Read(record, row)) {
    if (!row || row->network != today.network) continue;
    // The run's figures replace those of its day, as its record will.
    if (summary.transfer_found && row->SameKey(today)) continue;
    figures.Take(*row);
  }
  // By now history may hold the sums of the rows read before the failure, so a caller must look at
  // the result before using it.
  if (reader.failed()) return FailureOf(ErrorCode::kHistoryNotWritten);
  return Failure{};
}

std::int64_t UnixTimeOf(Platform& platform, const LastTransfer& transfer) {
  const ClockReading local{transfer.day.year,
                           transfer.day.month,
                           transfer.day.day,
                           transfer.day.weekday,
                           transfer.minute_of_day / kMinutesPerHour,
                           transfer.minute_of_day % kMinutesPerHour};
  return platform.UnixTimeOfLocal(local);
}

std::string LastTransferText(const LastTransfer& transfer) {
  char time[16];  // hh:mm, with room for any int
  std::snprintf(time, sizeof time, "%02d:%02d", transfer.minute_of_day / kMinutesPerHour,
                transfer.minute_of_day % kMinutesPerHour);
  return DayText(transfer.day) + " " + time;
}

std::optional<LastTransfer> SilentSince(Platform& platform, const LinkHistory& history, int hours) {
  if (!history.last_transfer) return std::nullopt;
  const std::int64_t age = platform.ReadUnixTime() - UnixTimeOf(platform, *history.last_transfer);
  // Exactly `hours` is not yet silent: for 48 the age must exceed 172800 seconds. kSecondsPerHour
  // is 64 bits wide, which keeps the product from overflowing an int.
  if (age <= hours * kSecondsPerHour) return std::nullopt;
  return history.last_transfer;
}

}  // namespace xferview
