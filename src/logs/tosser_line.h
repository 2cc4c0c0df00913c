// What the readers of today's tossers (SBBSecho, hpt, CrashMail II) ask of
// a log line. Their lines begin with a stamp of fixed width and may run
// past a piece of 127 characters (a sign-off of SBBSecho, a long area
// name), so a line of interest is taken whole again; their counts are
// unsigned decimal numbers, padded with blanks in front.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/transfer_summary.h"
#include "logs/date_texts.h"
#include "logs/reader_frame.h"
#include "text/dos_text.h"

namespace xferview {

// One line of the log, its pieces joined again: the first piece as read,
// then the pieces after it up to its line end. Text past kMaxText
// characters is passed over; the line end is kept.
class WholeLine {
 public:
  static constexpr std::size_t kMaxText = 4 * TextLine::kMaxText;

  // Takes `first`, the piece just read, and the rest of its line.
  void Read(DosTextReader& log, const LineView& first);

  // The line with its line end, as the log wrote it.
  std::string_view View() const { return {chars_, length_}; }
  // The line from `column` on, its line end included; empty when shorter.
  std::string_view From(std::size_t column) const;

 private:
  void Append(std::string_view piece);

  char chars_[kMaxText + 1];  // the text and its line end
  std::size_t length_ = 0;
};

inline bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Whether `text` holds a time of day "HH:MM:SS" at `column`.
bool HoldsClockTime(std::string_view text, std::size_t column);

// Reads a count at `at`, after any blanks: one decimal digit or more, which
// `at` is moved past. A count beyond the 32-bit range stays at its end;
// false when no digit stands there.
bool ReadCount(std::string_view text, std::size_t& at, std::int32_t& count);

// The count that follows the first `label` in `text`; false when the label
// is missing or no count follows it.
bool CountAfter(std::string_view text, std::string_view label, std::int32_t& count);

// Adds a count to a message count, which stays at 32767 rather than wrap.
void AddCount(std::int16_t& total, std::int32_t count);

// What a reader of a tosser's log holds while it reads.
struct TossReading {
  explicit TossReading(const ReadingState& state);

  // Reads on to the next line that `stamped_today` takes for one with a
  // stamp of today, passing over the lines without today's date unread,
  // and takes it whole; false at the end of the log.
  using StampTest = bool (*)(std::string_view line, std::string_view today);
  bool ReadStampedLine(DosTextReader& log, StampTest stamped_today);

  TransferSummary& summary;
  std::string_view today;     // the date pattern: today in the log's own form
  DateText month_first_date;  // today as type PC writes it, for the stamp
  LineView piece;             // the piece just read
  WholeLine line;             // its whole line, when taken
};

// What a line of the details text tells of its area: mail that came in from
// the network, went out to it, or neither (dupes, bad mail, the board's own
// posts tossed from a local folder, a run that failed), never counted.
enum class AreaMark { kIn, kOut, kDupe, kBad, kLocal, kFailed };

// Appends `line` (its line end kept) to the details text behind the mark
// "[in]    ", "[out]   ", "[dupe]  ", "[bad]   ", "[local] " or "[error] ":
// the whole line or, when it no longer fits, nothing.
void AppendMarkedDetails(TransferSummary& summary, AreaMark mark, std::string_view line);

// The transfer stamp "<time> on <date>" of a run of today: the first five
// characters of `time` (14:05 of 14:05:09) and the date as type PC writes
// it, 01-03-94.
void MakeTossStamp(TransferSummary& summary, std::string_view time, const DateText& month_first_date);

// A count of mail that moved at `time` added to `total`: a toss or scan of
// nothing counts nothing and leaves the stamp where it was.
void CountMoved(TossReading& r, std::int16_t& total, std::int32_t count, std::string_view time);

}  // namespace xferview
