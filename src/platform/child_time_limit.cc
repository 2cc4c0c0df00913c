/*
 * Turns the text of an environment variable into a time limit in milliseconds. ChildTimeLimit
 * parses without printing; TimeLimitOfThisRun fetches the value and prints the warning.
 */
#include "platform/child_time_limit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace xferview {

namespace {

// Seconds beyond this are no limit worth telling apart from none.
constexpr long long kLongestTimeoutSeconds = 100LL * 365 * 24 * 3600;

}  // namespace

long long ChildTimeLimit(const char* value, bool& valid) {
  valid = true;
  if (value == nullptr || value[0] == '\0') return kDefaultChildTimeoutSeconds * 1000;
  long long seconds = 0;
  for (const char* c = value; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') {
      valid = false;
      return kDefaultChildTimeoutSeconds * 1000;
    }
    // Held at 3153600000 on each digit, so neither a long row of digits nor the later * 1000
    // overflows.
    seconds = std::min(seconds * 10 + (*c - '0'), kLongestTimeoutSeconds);
  }
  return seconds == 0 ? -1 : seconds * 1000;
}

long long TimeLimitOfThisRun() {
  bool valid = true;
  const char* value = std::getenv(kChildTimeoutVariable);
  const long long limit = ChildTimeLimit(value, valid);
  // An unset variable counts as valid, so `value` is not null in the message.
  if (!valid) {
    std::fprintf(stderr, "xferview: %s=%s is not a number of seconds; the limit is %lld seconds\n",
                 kChildTimeoutVariable, value, kDefaultChildTimeoutSeconds);
  }
  return limit;
}

}  // namespace xferview
