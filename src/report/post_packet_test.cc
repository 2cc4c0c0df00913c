#include "report/post_packet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace xferview {
namespace {

constexpr char kSerialFile[] = "/bbs/XFERVIEW.MID";
constexpr char kFolder[] = "/fido/in";
// The fake's clock, 14:30 on January 3, 1994, as seconds since 1970: the
// least serial of a board without XFERVIEW.MID.
constexpr char kClockSerial[] = "2d282be8";

class PostPacketTest : public ::testing::Test {
 protected:
  PostPacketTest() {
    settings_.program_directory.Assign("/bbs/");
    settings_.packet_folder = kFolder;
    settings_.board_address = FtnAddress{21, 1, 101, 0};
    settings_.bbs_name.Assign("Harbour Lights BBS");
    platform_.folders[kFolder] = kFolder;
  }

  Failure Post() {
    message_ = BoardMessage(platform_, settings_, "RELAY REPORT", "Line\n", "Harbour Lights BBS");
    return PostPacket(platform_, settings_, message_, name_);
  }

  // The packets in the folder, and any file of another name there.
  std::vector<std::string> FolderFiles() const {
    std::vector<std::string> names;
    for (const auto& [path, content] : platform_.files) {
      if (path.rfind(std::string(kFolder) + "/", 0) == 0) names.push_back(path.substr(sizeof kFolder));
    }
    return names;
  }

  FakePlatform platform_;
  RunSettings settings_;
  PacketMessage message_;
  std::string name_;
};

TEST_F(PostPacketTest, TheFirstPacketIsNamedByTheClocksSerialAndRecordsIt) {
  ASSERT_FALSE(Post().failed());
  EXPECT_EQ(name_, std::string(kClockSerial) + ".pkt");
  EXPECT_EQ(message_.serial, 0x2d282be8u);
  EXPECT_EQ(FolderFiles(), std::vector<std::string>{name_});
  EXPECT_EQ(platform_.files[std::string(kFolder) + "/" + name_], MakePacket(message_));
  EXPECT_EQ(platform_.files[kSerialFile], std::string(kClockSerial) + "\r\n");
  // The serial is on disk before the packet is, and the packet's folder is
  // synced after its rename.
  const std::vector<std::string>& calls = platform_.calls;
  const auto serial = std::find(calls.begin(), calls.end(), std::string("sync-folder ") + kSerialFile);
  const auto packet = std::find(calls.begin(), calls.end(), "commit /fido/in/" + name_);
  const auto synced = std::find(calls.begin(), calls.end(), "sync-folder /fido/in/" + name_);
  ASSERT_NE(synced, calls.end());
  EXPECT_LT(serial, packet);
  EXPECT_LT(packet, synced);
  EXPECT_TRUE(platform_.opened_refusing_links.count(kSerialFile));
}

TEST_F(PostPacketTest, SerialsFollowTheLastOneAndSkipAPacketStillThere) {
  platform_.files[kSerialFile] = "FFFF0000\r\n";
  platform_.files["/fido/in/ffff0001.pkt"] = "not yet tossed";
  ASSERT_FALSE(Post().failed());
  EXPECT_EQ(name_, "ffff0002.pkt");
  EXPECT_EQ(platform_.files["/fido/in/ffff0001.pkt"], "not yet tossed");
  EXPECT_EQ(platform_.files[kSerialFile], "ffff0002\r\n");
  ASSERT_FALSE(Post().failed());
  EXPECT_EQ(name_, "ffff0003.pkt");
  // A serial before the clock's gives way to the clock's.
  platform_.files[kSerialFile] = "00000010\r\n";
  ASSERT_FALSE(Post().failed());
  EXPECT_EQ(name_, std::string(kClockSerial) + ".pkt");
}

// Another program (a second board's run, a mailer) puts a packet of the
// chosen name there after the look: it stays as it was, and the report
// takes the next serial, in its name and its MSGID, recorded before it.
TEST_F(PostPacketTest, APacketPutThereAfterTheLookStaysAndTheReportTakesTheNextName) {
  const std::string taken = std::string("/fido/in/") + kClockSerial + ".pkt";
  platform_.made_before_commit[taken] = "another board's packet";
  ASSERT_FALSE(Post().failed());
  EXPECT_EQ(platform_.files[taken], "another board's packet");
  EXPECT_EQ(name_, "2d282be9.pkt");
  EXPECT_EQ(message_.serial, 0x2d282be9u);
  EXPECT_EQ(FolderFiles(), (std::vector<std::string>{std::string(kClockSerial) + ".pkt", "2d282be9.pkt"}));
  EXPECT_EQ(platform_.files["/fido/in/2d282be9.pkt"], MakePacket(message_));
  EXPECT_EQ(platform_.files[kSerialFile], "2d282be9\r\n");
  // Each serial tried was on disk before its packet could be seen.
  const std::vector<std::string>& calls = platform_.calls;
  const std::string serial_synced = std::string("sync-folder ") + kSerialFile;
  const auto first_try = std::find(calls.begin(), calls.end(), "commit " + taken);
  const auto second_try = std::find(calls.begin(), calls.end(), "commit /fido/in/2d282be9.pkt");
  ASSERT_NE(second_try, calls.end());
  EXPECT_EQ(std::count(calls.begin(), first_try, serial_synced), 1);
  EXPECT_EQ(std::count(first_try, second_try, serial_synced), 1);
}

// A folder whose next 4096 names are all taken, by packets there at the
// look or put there before the commit, is error 26, and nothing of the
// report is left there.
TEST_F(PostPacketTest, AfterThousandsOfNamesTakenThePostFails) {
  for (std::uint32_t serial = 0x2d282be8; serial <= 0x2d283be7; ++serial) {
    char name[32];
    std::snprintf(name, sizeof name, "/fido/in/%08x.pkt", static_cast<unsigned>(serial));
    (serial < 0x2d283000 ? platform_.files : platform_.made_before_commit)[name] = "another packet";
  }
  const Failure failure = Post();
  EXPECT_EQ(failure.code, ErrorCode::kPacketNotPosted);
  EXPECT_EQ(failure.reason.view(), "the packet names 2d282be8.pkt to 2d283be7.pkt are all taken");
  EXPECT_EQ(FolderFiles().size(), 4096u);
  for (const auto& [path, content] : platform_.files) {
    if (path.rfind("/fido/in/", 0) == 0) {
      EXPECT_EQ(content, "another packet") << path;
    }
  }
  EXPECT_EQ(platform_.files[kSerialFile], "2d283be7\r\n");
  EXPECT_EQ(std::count(platform_.calls.begin(), platform_.calls.end(), "look /fido/in/2d283be8.pkt"), 0);
}

// Each failure is error 26 with its reason, and leaves no packet behind.
TEST_F(PostPacketTest, AFailedPostLeavesNoPacket) {
  struct Case {
    const char* fault;
    const char* reason;
  };
  const std::string packet = std::string("/fido/in/") + kClockSerial + ".pkt";
  const Case cases[] = {
      {"missing", "it is missing"},
      {"file", "it is not a folder"},
      {"write", "Input/output error"},
      {"finish", "Input/output error"},
      {"commit", ""},
      {"sync-folder", ""},
      {"serial", "/bbs/XFERVIEW.MID: Input/output error"},
      {"serial-read", "/bbs/XFERVIEW.MID: it cannot be read"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.fault);
    platform_ = FakePlatform();
    platform_.folders[kFolder] = kFolder;
    const std::string fault = row.fault;
    if (fault == "missing") platform_.folders.clear();
    if (fault == "file") {
      platform_.folders.clear();
      platform_.files[kFolder] = "";
    }
    if (fault == "serial") platform_.faults = {std::string("open ") + kSerialFile};
    if (fault == "serial-read") {
      platform_.files[kSerialFile] = "0000000012";
      platform_.faults = {std::string("read ") + kSerialFile};
    }
    if (fault == "write" || fault == "finish" || fault == "commit" || fault == "sync-folder") {
      platform_.faults = {fault + " " + packet};
    }
    const Failure failure = Post();
    EXPECT_EQ(failure.code, ErrorCode::kPacketNotPosted);
    EXPECT_EQ(failure.reason.view(), row.reason);
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace xferview
