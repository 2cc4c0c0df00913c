// The type S reader and the board's own posts: SBBSecho's log counts a
// packet of the local inbound as imported mail, and the reader takes the
// posts that the program directory records out of the run that tossed them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "logs/log_reader_test_support.h"
#include "logs/log_readers.h"
#include "text/dos_text.h"

namespace xferview {
namespace {

// The stamp must have the form of the log's own, "1994-01-03 04:00:00", because the reader
// compares the two as text. A waiting post is one that no run may take yet.
PostedMessage Netmail(const char* stamp, bool waiting = false) {
  PostedMessage post;
  // All posts made here share this serial, so the cases tell them apart only by kind, stamp and
  // area.
  post.serial = 0x2d282be8;
  post.stamp.Assign(stamp);
  post.waiting = waiting;
  return post;
}

// Builds on Netmail and changes the kind, so the post is matched against the "Imported:" line of
// its area and not against the NetMail bracket.
PostedMessage Echomail(const char* stamp, const char* tag) {
  PostedMessage post = Netmail(stamp);
  post.kind = PostKind::kEchomail;
  post.area_tag.Assign(tag);
  return post;
}

// `brackets` is empty or starts with ", ", as it directly follows the error level. The level is 0
// throughout, so no sign-off is expected in the details text.
std::string SignOff(const std::string& stamp, const std::string& brackets) {
  return stamp + " SBBSecho (PID 4242) exiting with error level 0" + brackets + "\r\n";
}

// A run with netmail alone needs no area line, since the reader takes netmail posts out of the
// sign-off's own bracket. The exported count stays 0 because the reader takes the packed count as
// netmail sent.
std::string NetmailRun(const std::string& stamp, int imported, int packed = 0) {
  return SignOff(
      stamp, ", NetMail(" + std::to_string(imported) + " imported, 0 exported, " + std::to_string(packed) + " packed)");
}

// The reader takes the tag from behind the last " <- " and needs " msgs " as well to accept the
// line as one area's.
std::string AreaLine(const std::string& stamp, int count, const std::string& tag) {
  char counted[8];
  // Five columns, right-aligned, is also the width the reader uses when it rewrites a count, so 3
  // lowered to 2 keeps the rest of the line in place.
  std::snprintf(counted, sizeof counted, "%5d", count);
  return stamp + " Imported: " + counted + " msgs local <- " + tag + "\r\n";
}

// One log read with the given posts on record. `what` names the case when an expectation fails.
struct PostCase {
  const char* what;
  std::vector<PostedMessage> posts;
  std::string log;
  ExpectedTransfer expected;
};

// Netmail posts come off the NetMail bracket of a sign-off; echomail posts come off their area's
// line first, and the sum of those taken then comes off the EchoMail bracket. With 3 messages for
// the post's area and 10 for another, the area line splits into 2 in and 1 local, and the
// sign-off's 13 becomes 12.
TEST(ReadLogS, TheBoardsOwnPostsAreNotImported) {
  // Order and time decide which run a post belongs to. With two netmail posts open, a run that
  // imported 1 uses up one post and counts 0, and the next run's 3 becomes 2. A post of yesterday
  // at 23:50 makes the reader start at that time: a run at 23:00 is passed over, while one at
  // 23:55 takes the post and leaves today's counts whole.
  const PostCase cases[] = {
      {"a netmail post is taken by the next run",
       {Netmail("1994-01-03 04:00:00")},
       NetmailRun("1994-01-03 04:15:03", 2),
       ExpectedTransfer::Found("04:15 on 01-03-94").Imported(1)},
      {"a post at the second of the sign-off is taken by it",
       {Netmail("1994-01-03 04:15:03")},
       NetmailRun("1994-01-03 04:15:03", 2),
       ExpectedTransfer::Found("04:15 on 01-03-94").Imported(1)},
      {"an echomail post: only its area's line is lowered, and the post is local mail",
       {Echomail("1994-01-03 04:00:00", "harbour.local")},
       AreaLine("1994-01-03 04:15:02", 3, "HARBOUR.LOCAL") + AreaLine("1994-01-03 04:15:02", 10, "FIDO.GENERAL") +
           "1994-01-03 04:15:02 Imported:    13 msgs total\r\n" +
           SignOff("1994-01-03 04:15:03", ", EchoMail(13 imported, 0 exported)"),
       ExpectedTransfer::Found("04:15 on 01-03-94")
           .Imported(12)
           .Details("[in]    Imported:     2 msgs local <- HARBOUR.LOCAL\n"
                    "[local] Imported:     1 msgs local <- HARBOUR.LOCAL\n"
                    "[in]    Imported:    10 msgs local <- FIDO.GENERAL\n")},
      {"a run that tossed the echomail post alone is no transfer",
       {Echomail("1994-01-03 04:00:00", "HARBOUR.LOCAL")},
       AreaLine("1994-01-03 04:15:02", 1, "HARBOUR.LOCAL") +
           SignOff("1994-01-03 04:15:03", ", Packets(1 imported, 0 sent), EchoMail(1 imported, 0 exported)"),
       ExpectedTransfer{}.Details("[local] Imported:     1 msgs local <- HARBOUR.LOCAL\n")},
      {"a post still waiting in the folder is taken by no run",
       {Netmail("1994-01-03 04:00:00", /*waiting=*/true)},
       NetmailRun("1994-01-03 04:15:03", 2),
       ExpectedTransfer::Found("04:15 on 01-03-94").Imported(2)},
      {"a run before the post is never lowered; the next run that imported netmail is",
       {Netmail("1994-01-03 04:20:00")},
       NetmailRun("1994-01-03 04:15:03", 1) + NetmailRun("1994-01-03 05:00:00", 1),
       ExpectedTransfer::Found("04:15 on 01-03-94").Imported(1)},
      {"two posts and a run that imported one netmail: the other is the next run's",
       {Netmail("1994-01-03 04:00:00"), Netmail("1994-01-03 04:05:00")},
       NetmailRun("1994-01-03 04:15:03", 1, 2) + NetmailRun("1994-01-03 06:00:00", 3),
       ExpectedTransfer::Found("06:00 on 01-03-94").Imported(2).Exported(2)},
      {"a post is taken once",
       {Netmail("1994-01-03 04:00:00")},
       NetmailRun("1994-01-03 04:15:03", 1, 1) + NetmailRun("1994-01-03 05:15:03", 1),
       ExpectedTransfer::Found("05:15 on 01-03-94").Imported(1).Exported(1)},
      {"a post of yesterday tossed today after midnight lowers today's count",
       {Netmail("1994-01-02 23:50:00")},
       NetmailRun("1994-01-02 23:00:00", 1) + NetmailRun("1994-01-03 00:05:00", 2),
       ExpectedTransfer::Found("00:05 on 01-03-94").Imported(1)},
      {"a post of yesterday that yesterday's run took leaves today's count",
       {Netmail("1994-01-02 23:50:00"), Echomail("1994-01-02 23:50:00", "HARBOUR.LOCAL")},
       AreaLine("1994-01-02 23:55:00", 1, "HARBOUR.LOCAL") +
           SignOff("1994-01-02 23:55:00",
                   ", NetMail(1 imported, 0 exported, 0 packed), EchoMail(1 imported, 0 exported)") +
           AreaLine("1994-01-03 00:05:00", 4, "HARBOUR.LOCAL") +
           SignOff("1994-01-03 00:05:00",
                   ", NetMail(2 imported, 0 exported, 0 packed), EchoMail(4 imported, 0 exported)"),
       ExpectedTransfer::Found("00:05 on 01-03-94")
           .Imported(6)
           .Details("[in]    Imported:     4 msgs local <- HARBOUR.LOCAL\n")},
      {"a run that imported nothing of the post's kind is not lowered",
       {Netmail("1994-01-03 04:00:00"), Echomail("1994-01-03 04:00:00", "HARBOUR.LOCAL")},
       AreaLine("1994-01-03 04:15:02", 5, "FIDO.GENERAL") +
           SignOff("1994-01-03 04:15:03",
                   ", NetMail(0 imported, 0 exported, 1 packed), EchoMail(5 imported, 0 exported)"),
       ExpectedTransfer::Found("04:15 on 01-03-94")
           .Imported(5)
           .Exported(1)
           .Details("[in]    Imported:     5 msgs local <- FIDO.GENERAL\n")},
      {"no post: the counts as the log gives them",
       {},
       NetmailRun("1994-01-03 04:15:03", 2),
       ExpectedTransfer::Found("04:15 on 01-03-94").Imported(2)},
  };
  // Each case is read with the search in the buffer allowed and with it switched off, and both
  // ways must give the same summary.
  for (const bool search_in_buffer : {true, false}) {
    AllowSearchInBuffer(search_in_buffer);
    for (const PostCase& c : cases) {
      SCOPED_TRACE(c.what);
      // A new platform for each case keeps the log of one case out of the next.
      FakePlatform platform;
      RunSettings settings;
      settings.log_path.Assign(kTestLogPath);
      // The log must lie under the same path as the settings name, or the reader would not find
      // it.
      platform.files[kTestLogPath] = c.log;
      ConsoleStream console(platform);
      // The posts are passed as a pointer to constant data, so the second round starts with the
      // same open posts as the first.
      const LogReading reading = ReadLogS(LogInput{platform, console, settings, &c.posts});
      // This holds for the case without a transfer too: a log that yields nothing to count is not
      // a failed reading.
      EXPECT_FALSE(reading.failure.failed());
      ExpectTransfer(reading.summary, c.expected);
    }
  }
  // The switch outlives the loop, whose last round leaves it off, so it is put back on for the
  // tests that run afterwards.
  AllowSearchInBuffer(true);
}

}  // namespace
}  // namespace xferview
