/*
 * Keeps a small text record of posts, one line each, which is read whole, changed in memory and
 * written back whole. ReadPostRecord turns lines into PostedMessages and PostLine turns them back,
 * so the two must agree on every column. PostPacket builds an entry with PostOf, hands it to
 * RecordPost before it commits the packet, and calls TakeBackPost with the same `earlier` list
 * when the commit fails. Since a write holds just what the read understood, a line passed over on
 * reading is gone after the next post.
 */
#include "report/post_record.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "text/decimal_digits.h"
#include "text/dos_text.h"
#include "text/formatted_text.h"
#include "text/year_month_day.h"

namespace xferview {

namespace {

constexpr std::size_t kSerialDigits = 8;
constexpr std::string_view kNetmailWord = "netmail";
constexpr std::string_view kEchomailWord = "echomail ";
// "YYYY-MM-DD HH:MM:SS": the date, a blank, the time.
constexpr std::size_t kDateSize = 10;

// Lower-case letters alone are taken, so a line whose serial has an upper-case one is passed over.
std::optional<unsigned> HexDigitValue(char c) {
  if (IsDecimalDigit(c)) return DigitValue(c);
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return std::nullopt;
}

// "14:30:05", each part of two digits and within its range.
bool IsTimeOfDay(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  // The highest hour, minute and second. Part n starts at n * 3, past its colon: "24:30:05" fails
  // at part 0, as 24 is over 23.
  constexpr int kMost[] = {23, 59, 59};
  for (int part = 0; part < 3; ++part) {
    const char tens = text[part * 3];
    const char ones = text[part * 3 + 1];
    if (!IsDecimalDigit(tens) || !IsDecimalDigit(ones)) return false;
    if (static_cast<int>(DigitValue(tens) * 10 + DigitValue(ones)) > kMost[part]) return false;
  }
  return true;
}

// One line of the record without its line end; nothing when it is not of
// the record's form.
std::optional<PostedMessage> ReadPostLine(std::string_view line) {
  // The CR is optional: a line ended by LF alone is read too.
  if (!line.empty() && line.back() == kCarriageReturn) line.remove_suffix(1);
  constexpr std::size_t kStampAt = kSerialDigits + 1;
  // The serial is at 0 to 7, a blank at 8, the 19 characters of the stamp from 9, a blank at 28,
  // and the kind from 29.
  constexpr std::size_t kKindAt = kStampAt + PostedMessage::kStampSize + 1;
  // The length is tested first, so the fixed columns below can be indexed; `<=` asks for at least
  // one character of the kind.
  if (line.size() <= kKindAt || line[kSerialDigits] != ' ' || line[kKindAt - 1] != ' ') return std::nullopt;
  PostedMessage post;
  for (std::size_t at = 0; at < kSerialDigits; ++at) {
    const std::optional<unsigned> value = HexDigitValue(line[at]);
    if (!value) return std::nullopt;
    post.serial = (post.serial << 4) | *value;
  }
  const std::string_view stamp = line.substr(kStampAt, PostedMessage::kStampSize);
  const std::optional<YearMonthDay> day = ReadYearMonthDay(stamp.substr(0, kDateSize));
  if (!day || !IsDosDay(day->year, day->month, day->day) || stamp[kDateSize] != ' ' ||
      !IsTimeOfDay(stamp.substr(kDateSize + 1))) {
    return std::nullopt;
  }
  post.stamp.Assign(stamp);
  const std::string_view kind = line.substr(kKindAt);
  // "netmail" must be the whole rest of the line, while "echomail " needs a valid tag after its
  // blank: "echomail TWO TAGS" is refused.
  if (kind == kNetmailWord) {
    post.kind = PostKind::kNetmail;
  } else if (kind.starts_with(kEchomailWord) && IsAreaTag(kind.substr(kEchomailWord.size()))) {
    post.kind = PostKind::kEchomail;
    post.area_tag.Assign(kind.substr(kEchomailWord.size()));
  } else {
    return std::nullopt;
  }
  return post;
}

std::string PostLine(const PostedMessage& post) {
  std::string line = SerialText(post.serial);
  line += ' ';
  line += post.stamp.view();
  line += ' ';
  if (post.kind == PostKind::kNetmail) {
    line += kNetmailWord;
  } else {
    line += kEchomailWord;
    line += post.area_tag.view();
  }
  line += "\r\n";
  return line;
}

// An empty list is written as a file of no bytes; the file is not removed.
bool WritePostRecord(Platform& platform, const std::string& path, const PostedMessages& posts, std::string& why) {
  std::string bytes;
  for (const PostedMessage& post : posts) bytes += PostLine(post);
  return ReplaceWholeFile(platform, path, bytes, why);
}

}  // namespace

bool ReadPostRecord(Platform& platform, const std::string& path, PostedMessages& posts, std::string& why) {
  // Cleared first, as PostPacket passes the same list again for each serial that it tries.
  posts.clear();
  if (platform.IsMissing(path.c_str())) return true;
  std::unique_ptr<ByteSource> source = platform.OpenForReading(path.c_str(), Links::kRefuse);
  if (source == nullptr) {
    why = path + ": " + platform.OpenFailureReason();
    return false;
  }
  DosTextReader record(std::move(source));
  LineView piece;
  // A line longer than a piece is of no post: its first piece is too long
  // for a post's line, and the pieces after it are passed over.
  bool first_piece = true;
  while (record.ReadLine(piece)) {
    if (first_piece) {
      if (std::optional<PostedMessage> post = ReadPostLine(piece.Text())) posts.push_back(*post);
    }
    first_piece = piece.EndsWithNewline();
  }
  // The loop ends alike at the end of the file and at a failed read. The posts read so far are
  // dropped, so that no caller writes a cut-off list back as the whole record.
  if (record.failed()) {
    why = path + ": it cannot be read";
    posts.clear();
    return false;
  }
  return true;
}

void MarkWaitingPosts(Platform& platform, const char* folder, PostedMessages& posts) {
  // The path comes from PacketPathIn, as in PostPacket, so both look for the same name.
  for (PostedMessage& post : posts) post.waiting = !platform.IsMissing(PacketPathIn(folder, post.serial).c_str());
}

PostedMessage PostOf(Platform& platform, const PacketMessage& message) {
  const ClockReading now = platform.ReadClock();
  constexpr std::int64_t kLastSecond = 59;
  // The clock is read before the Unix time, so the minute may turn in between: 14:30 and then
  // 14:31:01 give 61, which is held at 59.
  const std::int64_t seconds =
      std::clamp<std::int64_t>(platform.ReadUnixTime() - platform.UnixTimeOfLocal(now), 0, kLastSecond);
  PostedMessage post;
  post.serial = message.serial;
  char stamp[PostedMessage::kStampSize + 1];
  post.stamp.Assign(FormatInto(stamp, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                               now.minute, static_cast<int>(seconds))
                        .kept);
  post.kind = message.area_tag.empty() ? PostKind::kNetmail : PostKind::kEchomail;
  post.area_tag.Assign(message.area_tag);
  return post;
}

void KeepRecentPosts(PostedMessages& posts, const CalendarDay& today) {
  // Today counts as one of the days: for January 3 the first day kept is January 1. A post dated
  // after `today` stays.
  const long first_kept = DayNumber(today) - (kPostRecordDays - 1);
  std::erase_if(posts, [first_kept](const PostedMessage& post) {
    const std::optional<YearMonthDay> day = ReadYearMonthDay(post.stamp.view().substr(0, kDateSize));
    return !day || DayNumber(day->year, day->month, day->day) < first_kept;
  });
  if (posts.size() > kPostRecordLines) {
    // The list is oldest first, so the surplus goes from the front: of 71 posts the first 7 are
    // erased.
    posts.erase(posts.begin(), posts.end() - static_cast<std::ptrdiff_t>(kPostRecordLines));
  }
}

bool ReplaceWholeFile(Platform& platform, const std::string& path, std::string_view bytes, std::string& why) {
  std::unique_ptr<ByteSink> sink = platform.OpenForWriting(path.c_str(), WriteMode::kReplaceWhole, Links::kRefuse);
  if (sink == nullptr) {
    why = path + ": " + platform.OpenFailureReason();
    return false;
  }
  // No result is looked at here; a failed write shows when Commit fails.
  sink->Write(bytes);
  if (!sink->Commit()) {
    why = path + ": " + sink->FailureReason();
    return false;
  }
  if (!sink->SyncFolder()) {
    // A new file that may not survive a crash is taken back; an old one's
    // copy is gone by then, and the caller writes it again.
    why = path + ": " + sink->FailureReason();
    // The call fails whether or not the undo works, so its result is not used.
    static_cast<void>(sink->UndoCommit());
    return false;
  }
  return true;
}

bool RecordPost(Platform& platform, const std::string& path, const PostedMessage& post, PostedMessages& earlier,
                std::string& why) {
  // `earlier` is filled before anything is pruned, so taking the post back also restores the posts
  // that KeepRecentPosts drops below.
  if (!ReadPostRecord(platform, path, earlier, why)) return false;
  PostedMessages posts = earlier;
  posts.push_back(post);
  const std::optional<YearMonthDay> day = ReadYearMonthDay(post.stamp.view().substr(0, kDateSize));
  // The new post's own date serves as today. MakeDay is reached only with a date that passed the
  // check; otherwise nothing is pruned.
  if (day && IsDosDay(day->year, day->month, day->day)) {
    KeepRecentPosts(posts, MakeDay(day->year, day->month, day->day));
  }
  if (WritePostRecord(platform, path, posts, why)) return true;
  // A record renamed in whose folder then failed to sync may hold the post
  // all the same: it is written again as it was, and the reason says when
  // that fails too.
  std::string again;
  if (!WritePostRecord(platform, path, earlier, again)) why += "; " + again + " (it may still name the post)";
  return false;
}

// Replaces the whole record, so anything written to it since RecordPost filled `earlier` would be
// lost.
bool TakeBackPost(Platform& platform, const std::string& path, const PostedMessages& earlier, std::string& why) {
  return WritePostRecord(platform, path, earlier, why);
}

}  // namespace xferview
