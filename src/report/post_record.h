// The record of the packets that runs posted (--packet), beside the MSGID
// serial in the program directory: one line per post, CR LF ended,
//   "2d282be8 1994-01-03 14:30:05 netmail"
//   "2d282be9 1994-01-03 14:31:00 echomail HARBOUR.LOCAL"
// its serial, its local time and its kind, oldest first. A reader of a log
// that counts the board's own posts as imported (SBBSecho's) takes them out
// again by it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/calendar_day.h"
#include "base/posted_message.h"
#include "platform/platform.h"
#include "report/ftn_packet.h"

namespace xferview {

inline constexpr const char* kPostRecordFileName = "XFERVIEW.PST";

// What the record keeps: the posts of today and the two days before it,
// and of those the newest 64. A post that a tosser has not taken in three
// days is the sysop's to see to; the lines are a few kilobytes at most.
inline constexpr long kPostRecordDays = 3;
inline constexpr std::size_t kPostRecordLines = 64;

// Reads the record at `path` into `posts`, oldest first; a line that is not
// of the record's form is passed over. A missing record holds no post.
// False, with the reason in `why`, when the file stands there but cannot be
// read to its end.
bool ReadPostRecord(Platform& platform, const std::string& path, PostedMessages& posts, std::string& why);

// Marks each post whose packet, "<serial>.pkt", still lies in `folder`, the
// tosser's inbound of --packet: it was not tossed yet.
void MarkWaitingPosts(Platform& platform, const char* folder, PostedMessages& posts);

// The post of `message`, at the clock's time now to the second: the
// clock's minute and the seconds that the Unix time gives within it, never
// a second later than now.
PostedMessage PostOf(Platform& platform, const PacketMessage& message);

// Drops the posts of days before the last kPostRecordDays up to `today`,
// then the oldest of those past kPostRecordLines.
void KeepRecentPosts(PostedMessages& posts, const CalendarDay& today);

// Writes `bytes` as the whole file `path`: into a new file, synced, renamed
// in, its folder synced. False, with the path and the reason in `why`, when
// any of that failed; the old file is then as it was.
bool ReplaceWholeFile(Platform& platform, const std::string& path, std::string_view bytes, std::string& why);

// Adds `post` to the record at `path`, which keeps what KeepRecentPosts
// keeps of it, and replaces it whole. `earlier` takes the posts that it
// held before, for TakeBackPost. False, with the reason in `why`, when the
// record could not be read or written; it is as it was then.
bool RecordPost(Platform& platform, const std::string& path, const PostedMessage& post, PostedMessages& earlier,
                std::string& why);

// Puts the record back as it was before RecordPost, after its packet
// failed: a post whose packet never came would be taken for one that a
// tosser tossed. False, with the reason in `why`, when that failed.
bool TakeBackPost(Platform& platform, const std::string& path, const PostedMessages& earlier, std::string& why);

}  // namespace xferview
