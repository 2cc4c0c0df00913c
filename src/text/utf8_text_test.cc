#include "text/utf8_text.h"

#include <gtest/gtest.h>

namespace xferview {
namespace {

TEST(Utf8Text, Cp437AndBack) {
  // ╔ is 0xC9, é 0x82, ß 0xE1, the non-breaking space 0xFF.
  const std::string cp437 = "Net \xC9\x82\xE1\xFF";
  const std::string utf8 = Cp437ToUtf8Text(cp437);
  EXPECT_EQ(utf8, "Net \xE2\x95\x94\xC3\xA9\xC3\x9F\xC2\xA0");
  EXPECT_EQ(Utf8ToCp437Text(utf8), cp437);
}

TEST(Utf8Text, WhatTheConsoleCannotShowIsAQuestionMark) {
  const std::pair<const char*, const char*> cases[] = {
      {"\xE2\x82\xAC", "?"},        // the euro sign, not in code page 437
      {"a\x1b[2Jb", "a?[2Jb"},      // ESC, which a terminal would act on
      {"\x7f", "?"},                // DEL
      {"\xC3", "?"},                // a cut character
      {"\xC0\xAF", "??"},           // an overlong form of "/"
      {"\xED\xA0\x80", "???"},      // a surrogate
      {"\xF0\x9F\x98\x80x", "?x"},  // beyond the Basic Multilingual Plane
  };
  for (const auto& [utf8, cp437] : cases) EXPECT_EQ(Utf8ToCp437Text(utf8), cp437) << utf8;
}

}  // namespace
}  // namespace xferview
