/*
 * Checks the wording of ListOfLines at one, two and three lines and on both sides of its limit of
 * ten.
 */
#include "report/unreadable_rows.h"

#include <gtest/gtest.h>

namespace xferview {
namespace {

TEST(ListOfLines, NamesThemAllUpToTenThenCountsTheRest) {
  // Ten lines are still named in full, with "and" before the last; twelve name ten and count the
  // other two.
  const std::pair<std::vector<long>, const char*> cases[] = {
      {{5}, "5"},
      {{5, 9}, "5 and 9"},
      {{5, 9, 12}, "5, 9 and 12"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "1, 2, 3, 4, 5, 6, 7, 8, 9 and 10"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 2 more"},
  };
  for (const auto& [lines, list] : cases) EXPECT_EQ(ListOfLines(lines), list);
}

}  // namespace
}  // namespace xferview
