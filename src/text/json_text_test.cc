/*
 * Runs tables of texts through AppendJsonUtf8 and compares the whole result, quotes included, with
 * the expected JSON. The first test passes its bytes as UTF-8 directly; the second turns CP437
 * bytes into UTF-8 beforehand.
 */
#include "text/json_text.h"

#include <gtest/gtest.h>

#include <string>

#include "text/utf8_text.h"

namespace xferview {
namespace {

struct JsonCase {
  const char* comment;
  // A std::string rather than a pointer, so that a text can hold a NUL: "a\0b" is built with its
  // length of 3, or it would end after the "a".
  std::string text;
  std::string json;
};

TEST(JsonText, EscapesOnlyWhatJsonRequires) {
  // Malformed input gives one U+FFFD for each byte refused: the three bytes ED A0 80 come out as
  // three.
  const JsonCase cases[] = {
      {"plain ASCII", "plain", "\"plain\""},
      {"the empty string", "", "\"\""},
      {"a quote and a backslash", "q\"b\\", "\"q\\\"b\\\\\""},
      {"the five controls with a short form", "\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
      {"NUL", std::string("a\0b", 3), "\"a\\u0000b\""},
      {"other controls, in small hex digits", "\x01\x1b\x1f", "\"\\u0001\\u001b\\u001f\""},
      {"a space and a slash pass", " /", "\" /\""},
      {"DEL passes", "\x7f", "\"\x7f\""},
      {"two bytes of UTF-8 pass", "Caf\xC3\xA9Net", "\"Caf\xC3\xA9Net\""},
      {"three bytes pass", "\xE2\x82\xAC", "\"\xE2\x82\xAC\""},
      {"four bytes pass, no surrogates", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
      {"U+2028 passes", "\xE2\x80\xA8", "\"\xE2\x80\xA8\""},
      {"U+FFFD itself passes", "\xEF\xBF\xBD", "\"\xEF\xBF\xBD\""},
      {"a byte of no character is U+FFFD", "a\xFFz", "\"a\xEF\xBF\xBDz\""},
      {"a character cut at the end", "\xC3", "\"\xEF\xBF\xBD\""},
      {"an overlong \"/\", byte by byte", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"a surrogate, byte by byte", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const JsonCase& c : cases) {
    SCOPED_TRACE(c.comment);
    // Text already there shows that the function appends: clearing or overwriting it would lose
    // the "x".
    std::string out = "x";
    AppendJsonUtf8(out, c.text);
    EXPECT_EQ(out, "x" + c.json);
  }
}

// The texts of a run are CP437: --json writes them as UTF-8 first, so that
// JSON's escapes meet the control bytes as they stand.
TEST(JsonText, Cp437TextsByWayOfUtf8) {
  const JsonCase cases[] = {
      {"a letter, a quote and a backslash", "Caf\x82 \"Bits\" \\ BBS", "\"Caf\xC3\xA9 \\\"Bits\\\" \\\\ BBS\""},
      {"control bytes are escaped, not drawn", "\x01\x07\t\x1b[0m\r", "\"\\u0001\\u0007\\t\\u001b[0m\\r\""},
      {"DEL stays DEL", "\x7f", "\"\x7f\""},
      {"box corner, sharp s, no-break space", "\xC9\xE1\xFF", "\"\xE2\x95\x94\xC3\x9F\xC2\xA0\""},
  };
  for (const JsonCase& c : cases) {
    SCOPED_TRACE(c.comment);
    std::string out;
    // Byte 0x82 becomes C3 A9 here; passed on unconverted, it would be no UTF-8 character and come
    // out as U+FFFD.
    AppendJsonUtf8(out, Cp437ToUtf8Text(c.text));
    EXPECT_EQ(out, c.json);
  }
}

}  // namespace
}  // namespace xferview
