#include <gtest/gtest.h>

#include "platform/child_time_limit.h"

namespace xferview {
namespace {

TEST(ChildTimeLimit, ComesFromTheVariableInSeconds) {
  const struct {
    const char* value;  // nullptr: unset
    long long milliseconds;
    bool valid;
  } cases[] = {
      {nullptr, 600000, true},
      {"", 600000, true},
      {"30", 30000, true},
      {"0", -1, true},  // no limit
      {"007", 7000, true},
      // Anything else is named, and the usual limit holds.
      {"-5", 600000, false},
      {"10s", 600000, false},
      {" 10", 600000, false},
      {"ten", 600000, false},
      // A hundred years and more are as good as a hundred years.
      {"99999999999999999999999", 100LL * 365 * 24 * 3600 * 1000, true},
  };
  for (const auto& c : cases) {
    bool valid = !c.valid;
    EXPECT_EQ(ChildTimeLimit(c.value, valid), c.milliseconds) << (c.value ? c.value : "unset");
    EXPECT_EQ(valid, c.valid) << (c.value ? c.value : "unset");
  }
}

}  // namespace
}  // namespace xferview
