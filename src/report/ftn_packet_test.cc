#include "report/ftn_packet.h"

#include <gtest/gtest.h>

#include <string>

namespace xferview {
namespace {

// A netmail from the point 2:5020/1.3 to itself, on Monday, June 2, 2025
// at 14:05, four hours behind UTC.
PacketMessage PointNetmail() {
  PacketMessage message;
  message.from = {2, 5020, 1, 3};
  message.to = {2, 5020, 1, 3};
  message.from_name = "XFERVIEW";
  message.to_name = "Sysop";
  message.subject = "RELAY REPORT";
  message.written = {2025, 6, 2, 1, 14, 5};
  message.utc_offset_minutes = -240;
  message.serial = 0x683d9240;
  message.body = "Line one\n\nLine two\n";
  return message;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) bytes.push_back(static_cast<char>(value));
  return bytes;
}

// The fields of FSC-0048's packet header and of FTS-0001's packed message,
// in the order and at the offsets of their tables.
TEST(FtnPacket, PointNetmailHasEveryFieldOfTheTables) {
  const std::string header = Bytes({
      0x01, 0x00,                    // 0x00 origNode 1
      0x01, 0x00,                    // 0x02 destNode 1
      0xE9, 0x07,                    // 0x04 year 2025
      0x05, 0x00,                    // 0x06 month, 0 for January: June
      0x02, 0x00,                    // 0x08 day
      0x0E, 0x00,                    // 0x0A hour
      0x05, 0x00,                    // 0x0C minute
      0x00, 0x00,                    // 0x0E second
      0x00, 0x00,                    // 0x10 baud
      0x02, 0x00,                    // 0x12 packet type 2
      0xFF, 0xFF,                    // 0x14 origNet: -1 from a point
      0x9C, 0x13,                    // 0x16 destNet 5020
      0xFE, 0x03,                    // 0x18 product code (low), revision major
      0,    0,    0, 0, 0, 0, 0, 0,  // 0x1A password
      0x02, 0x00,                    // 0x22 QOrigZone
      0x02, 0x00,                    // 0x24 QDestZone
      0x9C, 0x13,                    // 0x26 AuxNet: the point's net
      0x00, 0x01,                    // 0x28 capability word, byte-swapped copy
      0x00, 0x05,                    // 0x2A product code (high), revision minor
      0x01, 0x00,                    // 0x2C capability word: type 2+
      0x02, 0x00,                    // 0x2E origZone
      0x02, 0x00,                    // 0x30 destZone
      0x03, 0x00,                    // 0x32 origPoint
      0x03, 0x00,                    // 0x34 destPoint
      0,    0,    0, 0,              // 0x36 product data
  });
  ASSERT_EQ(header.size(), 58u);
  const std::string message_header = Bytes({
      0x02, 0x00,  // message type 2
      0x01, 0x00,  // origNode
      0x01, 0x00,  // destNode
      0x9C, 0x13,  // origNet
      0x9C, 0x13,  // destNet
      0x01, 0x00,  // attribute: private
      0x00, 0x00,  // cost
  });
  const std::string texts =
      std::string("02 Jun 25  14:05:00") + '\0' + "Sysop" + '\0' + "XFERVIEW" + '\0' + "RELAY REPORT" + '\0';
  const std::string text =
      "\x01INTL 2:5020/1 2:5020/1\r"
      "\x01"
      "FMPT 3\r"
      "\x01TOPT 3\r"
      "\x01MSGID: 2:5020/1.3 683d9240\r"
      "\x01PID: XFERVIEW 3.5\r"
      "\x01"
      "CHRS: CP437 2\r"
      "\x01TZUTC: -0400\r"
      "Line one\r\rLine two\r";
  const std::string end = Bytes({0x00, 0x00, 0x00});  // the text's NUL, then the packet's end
  EXPECT_EQ(MakePacket(PointNetmail()), header + message_header + texts + text + end);
}

TEST(FtnPacket, EchomailOfANodeBeginsWithItsAreaAndEndsWithTearAndOriginLines) {
  PacketMessage message = PointNetmail();
  message.from = {21, 1, 101, 0};
  message.to = {21, 1, 101, 0};
  message.area_tag = "BOARD.JAM";
  message.utc_offset_minutes = 90;
  message.origin = "Harbour Lights BBS";
  message.body = "no line end";
  const std::string packet = MakePacket(message);
  EXPECT_EQ(packet.substr(0x14, 2), Bytes({0x01, 0x00}));     // origNet 1: a node
  EXPECT_EQ(packet.substr(0x26, 2), Bytes({0x00, 0x00}));     // no AuxNet
  EXPECT_EQ(packet.substr(58 + 10, 2), Bytes({0x00, 0x00}));  // no attribute
  EXPECT_EQ(MessageText(message),
            "AREA:BOARD.JAM\r"
            "\x01MSGID: 21:1/101 683d9240\r"
            "\x01PID: XFERVIEW 3.5\r"
            "\x01"
            "CHRS: CP437 2\r"
            "\x01TZUTC: 0130\r"
            "no line end\r"
            "--- XFERVIEW 3.5\r"
            " * Origin: Harbour Lights BBS (21:1/101)\r");
}

TEST(FtnPacket, TextsAreCutToTheirFields) {
  PacketMessage message = PointNetmail();
  message.area_tag = "BOARD";
  message.to_name = std::string(40, 't');
  message.from_name = std::string(36, 'f');
  message.subject = std::string(80, 's');
  message.origin = std::string(100, 'o');
  message.body = std::string("a\0b\n", 4);  // a NUL would end the text
  const std::string packet = MakePacket(message);
  const std::string texts = packet.substr(58 + 14);
  EXPECT_EQ(texts.rfind(std::string("02 Jun 25  14:05:00") + '\0' + std::string(35, 't') + '\0' + std::string(35, 'f') +
                            '\0' + std::string(71, 's') + '\0' + "AREA:BOARD\r",
                        0),
            0u);
  const std::string text = MessageText(message);
  EXPECT_NE(text.find("\rab\r--- XFERVIEW 3.5\r"), std::string::npos) << text;
  const std::string origin = " * Origin: " + std::string(79 - 11 - 13, 'o') + " (2:5020/1.3)\r";
  ASSERT_EQ(origin.size(), 80u);  // 79 columns and the CR
  EXPECT_EQ(text.substr(text.size() - origin.size()), origin);
}

}  // namespace
}  // namespace xferview
