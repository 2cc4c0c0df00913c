// The log of hpt, the tosser of letter H (hpt.log): each run opens with a
// header that carries the date of its start,
//   ----------  Mon 03 Jan 1994, hpt/lnx 1.9.0
// then one line per event, "<key> <HH:MM:SS>  <text>", and ends with an
// empty line. With LogDateFormat "%Y-%m-%d %H:%M:%S" every event line carries
// its own day, "<key> 1994-01-03 14:05:09 <text>", and the header's dashes
// grow to the stamp's width. A toss logs its counts in a "Statistics:"
// block (key 4, or 1 when it found nothing), a scan or pack in a
// "Statistics" block (key D), each followed by an Areas summary, one line
// per area (key 4 or 1 for a toss, E for a scan or pack).
#include "logs/log_line.h"
#include "logs/log_readers.h"
#include "logs/reader_frame.h"
#include "logs/tosser_line.h"
#include "text/decimal_digits.h"

namespace xferview {

namespace {

constexpr std::string_view kHeaderStart = "----------";

// "4 04:15:03  ": the key, a blank, the time, two blanks.
constexpr std::size_t kTimeColumn = 2;
constexpr std::size_t kTextColumn = 12;
// "4 1994-01-03 04:15:03 ": the key, a blank, the date, a blank, the time, a blank.
constexpr std::size_t kDateColumn = 2;
constexpr std::size_t kDateWidth = 10;
constexpr std::size_t kDatedTimeColumn = 13;
constexpr std::size_t kDatedTextColumn = 22;

bool HoldsIsoDate(std::string_view text, std::size_t column) {
  if (text.size() < column + kDateWidth) return false;
  for (std::size_t at = 0; at < kDateWidth; ++at) {
    const char c = text[column + at];
    if (at == 4 || at == 7 ? c != '-' : !IsDecimalDigit(c)) return false;
  }
  return true;
}

bool IsRunHeader(std::string_view line) { return StartsWith(line, kHeaderStart); }

// The header's date stands after its dashes and one blank.
bool IsRunHeaderOfDay(std::string_view line, std::string_view date) {
  const std::size_t dashes_end = line.find_first_not_of('-');
  if (dashes_end == std::string_view::npos || line[dashes_end] != ' ') return false;
  std::size_t at = dashes_end;
  while (at < line.size() && line[at] == ' ') ++at;
  return line.substr(at, date.size()) == date;
}

struct EventLine {
  char key = '\0';
  std::string_view date;  // empty in the default form, which leaves the day to the header
  std::string_view time;
  std::string_view text;  // its line end kept
};

bool ReadEventLine(std::string_view line, EventLine& event) {
  if (line.size() <= kTextColumn || line[0] == ' ' || line[1] != ' ') return false;
  event.key = line[0];
  if (HoldsClockTime(line, kTimeColumn) && line.substr(kTextColumn - 2, 2) == "  ") {
    event.date = {};
    event.time = line.substr(kTimeColumn);
    event.text = line.substr(kTextColumn);
    return true;
  }
  if (line.size() > kDatedTextColumn && HoldsIsoDate(line, kDateColumn) && line[kDatedTimeColumn - 1] == ' ' &&
      HoldsClockTime(line, kDatedTimeColumn) && line[kDatedTextColumn - 1] == ' ') {
    event.date = line.substr(kDateColumn, kDateWidth);
    event.time = line.substr(kDatedTimeColumn);
    event.text = line.substr(kDatedTextColumn);
    return true;
  }
  return false;
}

// What one run has shown so far.
struct HptRun {
  bool of_today = false;         // its header carries today's date
  char statistics_key = '\0';    // the key of the Statistics block being read; '\0' outside one
  bool toss_statistics = false;  // that block is a toss's (netMail, echoMail)
  bool in_areas_summary = false;
  char summary_key = '\0';
  bool packing = false;          // after "Start packing...", whose summary repeats the scan's echo areas
  bool local_packets = false;    // the toss read packets of the local inbound
  bool network_packets = false;  // and of the network's inbound folders
};

class HptReading {
 public:
  explicit HptReading(const ReadingState& state) : r_(state), local_inbound_(state.settings.local_inbound.view()) {
    MakeIsoDate(Today(state.settings, state.platform), iso_today_);
    while (!local_inbound_.empty() && local_inbound_.back() == '/') local_inbound_.remove_suffix(1);
  }

  void Read(DosTextReader& log) {
    // Only a run of today reads each line: elsewhere the lines that can be
    // today's are headers and dated lines, which all hold today's year.
    const std::string_view year = iso_today_.view().substr(0, 4);
    for (;;) {
      const bool read = run_.of_today ? log.ReadLine(r_.piece) : log.ReadLineHolding(year, r_.piece);
      if (!read) return;
      if (IsEmptyLine(r_.piece)) {
        run_ = HptRun{};
        continue;
      }
      r_.line.Read(log, r_.piece);
      const std::string_view line = r_.line.View();
      if (IsRunHeader(line)) {
        run_ = HptRun{};
        run_.of_today = IsRunHeaderOfDay(line, r_.today);
        continue;
      }
      EventLine event;
      if (ReadEventLine(line, event)) ApplyEvent(event);
    }
  }

 private:
  bool IsToday(const EventLine& event) const {
    return event.date.empty() ? run_.of_today : event.date == iso_today_.view();
  }

  // "pkt: localinb/0a0b0c11.tos [21:1/101]": the folder before the packet's name.
  bool IsLocalPacket(std::string_view text) const {
    if (local_inbound_.empty()) return false;
    const std::size_t name_end = text.find(" [");
    const std::size_t folder_end = text.substr(0, name_end).rfind('/');
    if (folder_end == std::string_view::npos) return false;
    const std::string_view folder = text.substr(5, folder_end - 5);
    if (folder == local_inbound_) return true;
    return folder.size() > local_inbound_.size() &&
           folder.substr(folder.size() - local_inbound_.size()) == local_inbound_ &&
           folder[folder.size() - local_inbound_.size() - 1] == '/';
  }

  // A toss of the local inbound alone tossed the board's own posts.
  bool TossedLocalMailOnly() const { return run_.local_packets && !run_.network_packets; }

  void ApplyEvent(const EventLine& event) {
    const std::string_view text = event.text;
    // What the run is doing, from its lines of any day.
    if (StartsWith(text, "Start tossing...")) {
      run_.local_packets = false;
      run_.network_packets = false;
    } else if (StartsWith(text, "Start packing...")) {
      run_.packing = true;
    } else if (event.key == '7' && StartsWith(text, "pkt: ") && Contains(text, " [")) {
      (IsLocalPacket(text) ? run_.local_packets : run_.network_packets) = true;
    }
    if (StartsWith(text, "Statistics")) {
      run_.statistics_key = event.key;
      run_.toss_statistics = StartsWith(text, "Statistics:");
      run_.in_areas_summary = false;
      return;
    }
    if (StartsWith(text, "Areas summary:")) {
      run_.statistics_key = '\0';
      run_.in_areas_summary = true;
      run_.summary_key = event.key;
      return;
    }
    if (!IsToday(event)) return;
    if (run_.statistics_key == event.key) {
      ApplyCounts(event);
    } else if (run_.in_areas_summary && run_.summary_key == event.key) {
      ApplyAreaLine(event);
    }
  }

  void ApplyCounts(const EventLine& event) {
    const std::string_view text = event.text;
    std::int32_t count = 0;
    if (run_.toss_statistics) {
      if (!TossedLocalMailOnly()) {
        if (CountAfter(text, "netMail:", count)) CountMoved(r_, r_.summary.imported_count, count, event.time);
        if (CountAfter(text, "echoMail:", count)) CountMoved(r_, r_.summary.imported_count, count, event.time);
      }
    } else if (CountAfter(text, "scanned:", count) && CountAfter(text, "saved:", count)) {
      // A retoss of the bad area (hpt toss -b): what it saved is in the
      // board's areas now.
      CountMoved(r_, r_.summary.imported_count, count, event.time);
    }
    if (CountAfter(text, "exported:", count)) CountMoved(r_, r_.summary.exported_count, count, event.time);
  }

  void ApplyAreaLine(const EventLine& event) {
    const std::string_view text = event.text;
    const bool scanned_out = event.key == 'E';
    if (StartsWith(text, "dupe area ")) {
      AppendMarkedDetails(r_.summary, AreaMark::kDupe, text);
    } else if (StartsWith(text, "bad area ")) {
      AppendMarkedDetails(r_.summary, AreaMark::kBad, text);
    } else if (StartsWith(text, "echo area ") || StartsWith(text, "local area ")) {
      // The pack step of "hpt scan pack" lists the scan's echo areas again.
      if (scanned_out && run_.packing) return;
      AppendMarkedDetails(r_.summary, scanned_out ? AreaMark::kOut : TossMark(), text);
    } else if (StartsWith(text, "netmail area ")) {
      AppendMarkedDetails(r_.summary, scanned_out ? AreaMark::kOut : TossMark(), text);
    }
  }

  AreaMark TossMark() const { return TossedLocalMailOnly() ? AreaMark::kLocal : AreaMark::kIn; }

  TossReading r_;
  std::string_view local_inbound_;
  DateText iso_today_;
  HptRun run_;
};

void ApplyLineRules(DosTextReader& log, const ReadingState& state) { HptReading(state).Read(log); }

constexpr LogReader kReader{DatePatternForm::kWeekday, ProgressLines::kLogPath,
                            /*reports_communication_error=*/true, /*remakes_month_first=*/true, ApplyLineRules};

}  // namespace

LogReading ReadLogH(const LogInput& input) { return RunLogReader(input, kReader); }

}  // namespace xferview
