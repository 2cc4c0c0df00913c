// What the history file of --history tells of the run's network, with the
// run's own day taken in: its last transfer, which tells a link that has
// fallen silent, and its figures of the last 7 and 30 days.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/failure.h"
#include "base/run_settings.h"
#include "base/transfer_summary.h"
#include "platform/platform.h"
#include "report/history_row.h"

namespace xferview {

// A day recorded without a time (a log of publications) counts from its
// last minute: a link is never named silent before it certainly is.
inline constexpr int kLastMinuteOfDay = 23 * 60 + 59;

struct LastTransfer {
  CalendarDay day{};
  int minute_of_day = 0;  // 0 (00:00) to 1439 (23:59)
};

struct RecentFigures {
  long imported = 0;
  long exported = 0;
};

struct LinkHistory {
  std::optional<LastTransfer> last_transfer;  // none: no transfer recorded
  RecentFigures last_7_days;                  // today and the 6 days before it
  RecentFigures last_30_days;                 // today and the 29 days before it
};

// The last transfer of a history row.
LastTransfer LastTransferOf(const HistoryRow& row);

// Reads the history file of settings.history_path in one pass for the rows
// of the run's network; when the run found today's transfer, its figures
// stand in for the row of its day, as the record of the run makes them.
// A file that is missing has no rows. Error 21 when the file is there but
// cannot be read.
Failure ReadLinkHistory(Platform& platform, const RunSettings& settings, const TransferSummary& summary,
                        LinkHistory& history);

// The Unix time of a last transfer, in the clock's time zone.
std::int64_t UnixTimeOf(Platform& platform, const LastTransfer& transfer);

// "YYYY-MM-DD HH:MM".
std::string LastTransferText(const LastTransfer& transfer);

// The last transfer when it lies longer than `hours` before the clock's
// Unix time; none when it does not, or when none is recorded.
std::optional<LastTransfer> SilentSince(Platform& platform, const LinkHistory& history, int hours);

}  // namespace xferview
