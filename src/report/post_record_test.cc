#include "report/post_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "report/post_packet.h"

namespace xferview {
namespace {

constexpr char kRecord[] = "/bbs/XFERVIEW.PST";
constexpr char kFolder[] = "/fido/in";

std::vector<std::string> Stamps(const PostedMessages& posts) {
  std::vector<std::string> stamps;
  for (const PostedMessage& post : posts) stamps.emplace_back(post.stamp.view());
  return stamps;
}

class PostRecordTest : public ::testing::Test {
 protected:
  PostRecordTest() {
    settings_.program_directory.Assign("/bbs/");
    settings_.packet_folder = kFolder;
    settings_.board_address = FtnAddress{21, 1, 101, 0};
    platform_.folders[kFolder] = kFolder;
    platform_.seconds = 7;
  }

  Failure Post(const char* area_tag = "") {
    settings_.area_tag.Assign(area_tag);
    PacketMessage message = BoardMessage(platform_, settings_, "RELAY REPORT", "Line\n", "Harbour Lights BBS");
    std::string name;
    return PostPacket(platform_, settings_, message, name);
  }

  PostedMessages ReadBack() {
    PostedMessages posts;
    std::string why;
    EXPECT_TRUE(ReadPostRecord(platform_, kRecord, posts, why)) << why;
    return posts;
  }

  FakePlatform platform_;
  RunSettings settings_;
};

// The fake's clock is 14:30 on January 3, 1994; its Unix time 0x2d282be8
// and the seconds given, the serial of each packet.
TEST_F(PostRecordTest, EachPostIsALineOfItsSerialTimeAndKind) {
  ASSERT_FALSE(Post().failed());
  ASSERT_FALSE(Post("HARBOUR.LOCAL").failed());
  EXPECT_EQ(platform_.files[kRecord],
            "2d282bef 1994-01-03 14:30:07 netmail\r\n"
            "2d282bf0 1994-01-03 14:30:07 echomail HARBOUR.LOCAL\r\n");
  const PostedMessages posts = ReadBack();
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].serial, 0x2d282befu);
  EXPECT_EQ(posts[0].kind, PostKind::kNetmail);
  EXPECT_EQ(posts[1].kind, PostKind::kEchomail);
  EXPECT_EQ(posts[1].area_tag.view(), "HARBOUR.LOCAL");
  EXPECT_EQ(Stamps(posts), (std::vector<std::string>{"1994-01-03 14:30:07", "1994-01-03 14:30:07"}));
  // On disk before the packet is renamed in.
  const std::vector<std::string>& calls = platform_.calls;
  const auto recorded = std::find(calls.begin(), calls.end(), std::string("sync-folder ") + kRecord);
  const auto renamed = std::find(calls.begin(), calls.end(), "commit /fido/in/2d282bef.pkt");
  ASSERT_NE(renamed, calls.end());
  EXPECT_LT(recorded, renamed);
}

// A stamp is never later than the post: seconds past the clock's minute,
// when the minute turned between the two readings, are its last second.
TEST_F(PostRecordTest, TheStampStaysWithinTheClocksMinute) {
  PacketMessage message;
  for (const auto& [seconds, stamp] : std::vector<std::pair<int, std::string>>{{0, "1994-01-03 14:30:00"},
                                                                               {59, "1994-01-03 14:30:59"},
                                                                               {75, "1994-01-03 14:30:59"},
                                                                               {-3, "1994-01-03 14:30:00"}}) {
    platform_.seconds = seconds;
    EXPECT_EQ(PostOf(platform_, message).stamp.view(), stamp);
  }
}

TEST_F(PostRecordTest, ALineNotOfTheRecordsFormIsPassedOver) {
  platform_.files[kRecord] =
      "2d282be8 1994-01-03 14:30:05 netmail\r\n"
      "garbled\r\n"
      "2d282bzz 1994-01-03 14:30:05 netmail\r\n"
      "2d282be8 1994-13-03 14:30:05 netmail\r\n"
      "2d282be8 1994-01-03 24:30:05 netmail\r\n"
      "2d282be8 1994-01-03 14:30:05 mail\r\n"
      "2d282be8 1994-01-03 14:30:05 echomail \r\n"
      "2d282be8 1994-01-03 14:30:05 echomail TWO TAGS\r\n"
      "2d282be8 1994-01-03 14:30:05 netmail " +
      std::string(200, 'x') + "\r\n" + std::string(130, '2') +
      " 1994-01-03 14:30:06 netmail\r\n"
      "2d282be9 1994-01-03 14:31:00 echomail HARBOUR.LOCAL\n"
      "2d282bea 1994-01-03 14:32:00 netmail";
  EXPECT_EQ(Stamps(ReadBack()),
            (std::vector<std::string>{"1994-01-03 14:30:05", "1994-01-03 14:31:00", "1994-01-03 14:32:00"}));
  // A post rewrites the record with the lines that it could read.
  ASSERT_FALSE(Post().failed());
  EXPECT_EQ(platform_.files[kRecord],
            "2d282be8 1994-01-03 14:30:05 netmail\r\n"
            "2d282be9 1994-01-03 14:31:00 echomail HARBOUR.LOCAL\r\n"
            "2d282bea 1994-01-03 14:32:00 netmail\r\n"
            "2d282bef 1994-01-03 14:30:07 netmail\r\n");
}

TEST_F(PostRecordTest, TheRecordKeepsThreeDaysAndSixtyFourLines) {
  std::string record = "00000001 1993-12-31 23:59:59 netmail\r\n";  // four days before the post
  for (int line = 0; line < 70; ++line) {
    char text[64];
    std::snprintf(text, sizeof text, "%08x 1994-01-01 %02d:%02d:00 netmail\r\n", 0x100 + line, line / 60, line % 60);
    record += text;
  }
  platform_.files[kRecord] = record;
  ASSERT_FALSE(Post().failed());
  const PostedMessages posts = ReadBack();
  ASSERT_EQ(posts.size(), 64u);
  // The newest 63 of January 1 (lines 7 to 69) and the post.
  EXPECT_EQ(posts.front().stamp.view(), "1994-01-01 00:07:00");
  EXPECT_EQ(posts[62].stamp.view(), "1994-01-01 01:09:00");
  EXPECT_EQ(posts.back().stamp.view(), "1994-01-03 14:30:07");
}

TEST_F(PostRecordTest, APacketStillInTheFolderWaits) {
  PostedMessages posts(2);
  posts[0].serial = 0x2d282be8;
  posts[1].serial = 0x2d282be9;
  platform_.files["/fido/in/2d282be9.pkt"] = "not yet tossed";
  MarkWaitingPosts(platform_, kFolder, posts);
  EXPECT_FALSE(posts[0].waiting);
  EXPECT_TRUE(posts[1].waiting);
  MarkWaitingPosts(platform_, "/fido/in/", posts);
  EXPECT_TRUE(posts[1].waiting);
}

// A post that cannot be recorded is not posted, and one whose packet then
// failed is taken off the record: error 26, no packet, the old record.
TEST_F(PostRecordTest, AFailedPostLeavesTheRecordAsItWas) {
  const std::string old_record = "2d282be0 1994-01-03 14:00:00 netmail\r\n";
  const std::string packet = "/fido/in/2d282bef.pkt";
  const std::vector<std::string> faults[] = {
      {std::string("open ") + kRecord},
      {std::string("read ") + kRecord},
      {std::string("commit ") + kRecord},
      {std::string("sync-folder ") + kRecord},
      {"commit " + packet},
      {"sync-folder " + packet},
      {"finish " + packet},
  };
  for (const std::vector<std::string>& fault : faults) {
    SCOPED_TRACE(fault[0]);
    platform_ = FakePlatform();
    platform_.folders[kFolder] = kFolder;
    platform_.seconds = 7;
    platform_.files[kRecord] = old_record;
    platform_.faults = {fault.begin(), fault.end()};
    const Failure failure = Post();
    EXPECT_EQ(failure.code, ErrorCode::kPacketNotPosted);
    EXPECT_EQ(platform_.files[kRecord], old_record);
    EXPECT_EQ(platform_.files.count(packet), 0u);
    for (const auto& [path, content] : platform_.files) EXPECT_NE(path.rfind("/fido/in/", 0), 0u) << path;
  }
}

// A record whose folder cannot be synced, written again as it was with the
// same fault, may still name the post after a crash: the reason says so.
// A packet whose folder cannot be synced and that cannot be taken back
// stays, and so does its post on the record.
TEST_F(PostRecordTest, WhatCannotBeTakenBackIsTold) {
  const std::string old_record = "2d282be0 1994-01-03 14:00:00 netmail\r\n";
  const std::string packet = "/fido/in/2d282bef.pkt";
  platform_.files[kRecord] = old_record;
  platform_.faults = {std::string("sync-folder ") + kRecord};
  Failure failure = Post();
  EXPECT_EQ(failure.code, ErrorCode::kPacketNotPosted);
  EXPECT_TRUE(failure.reason.view().ends_with("(it may still name the post)")) << failure.reason.view();
  EXPECT_EQ(platform_.files.count(packet), 0u);

  platform_ = FakePlatform();
  platform_.folders[kFolder] = kFolder;
  platform_.seconds = 7;
  platform_.files[kRecord] = old_record;
  platform_.faults = {"sync-folder " + packet, "undo " + packet};
  failure = Post();
  EXPECT_EQ(failure.code, ErrorCode::kPacketNotPosted);
  EXPECT_TRUE(failure.reason.view().ends_with("; 2d282bef.pkt stays in the folder")) << failure.reason.view();
  EXPECT_EQ(platform_.files.count(packet), 1u);
  EXPECT_EQ(platform_.files[kRecord], old_record + "2d282bef 1994-01-03 14:30:07 netmail\r\n");
}

}  // namespace
}  // namespace xferview
