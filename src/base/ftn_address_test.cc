/*
 * Reads valid addresses and writes them back, then goes through near misses that must give no
 * address at all.
 */
#include "base/ftn_address.h"

#include <gtest/gtest.h>

#include <optional>

namespace xferview {
namespace {

TEST(FtnAddress, ReadsZoneNetNodeAndPoint) {
  const std::optional<FtnAddress> node = ReadFtnAddress("2:5020/1");
  ASSERT_TRUE(node.has_value());
  EXPECT_EQ(node->zone, 2);
  EXPECT_EQ(node->net, 5020);
  EXPECT_EQ(node->node, 1);
  EXPECT_EQ(node->point, 0);
  EXPECT_EQ(FtnAddressText(*node), "2:5020/1");
  // The largest value that fits 16 bits, in each part at once.
  const std::optional<FtnAddress> point = ReadFtnAddress("65535:65535/65535.65535");
  ASSERT_TRUE(point.has_value());
  EXPECT_EQ(point->point, 65535);
  EXPECT_EQ(FtnAddressText(*point), "65535:65535/65535.65535");
  // Net and node may be 0, and a point of 0 is the node itself, so it is not written back.
  EXPECT_EQ(FtnAddressText(*ReadFtnAddress("1:0/0.0")), "1:0/0");
}

TEST(FtnAddress, RefusesAnythingElse) {
  // Each text breaks one rule or more, such as a missing part, a zone of 0, a value of 65536, a
  // stray blank or six digits.
  for (const char* text :
       {"", "2:5020", "5020/1", "0:5020/1", "2:5020/1.", "2:5020/1.2.3", "2:5020/65536", "2:5020/1@fidonet",
        " 2:5020/1", "2:5020/1 ", "+2:5020/1", "2::5020/1", "2:5020//1", "2:50a0/1", "2:5020/1/2", "000002:5020/1"}) {
    EXPECT_FALSE(ReadFtnAddress(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace xferview
