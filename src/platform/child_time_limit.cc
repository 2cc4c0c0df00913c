/*
 * Turns a number of seconds from an environment variable into milliseconds: the parsing step only
 * flags bad text, and the step that reads the environment prints the warning.
 */
#include "platform/child_time_limit.h"

#include <cstdio>
#include <cstdlib>

#include "text/decimal_digits.h"

namespace xferview {

namespace {

// Seconds beyond this are no limit worth telling apart from none.
constexpr long long kLongestTimeoutSeconds = 100LL * 365 * 24 * 3600;

}  // namespace

long long ChildTimeLimit(const char* value, bool& valid) {
  valid = true;
  if (value == nullptr || value[0] == '\0') return kDefaultChildTimeoutSeconds * 1000;
  const std::optional<std::uint64_t> seconds = ReadAllDigitsSaturated(value, kLongestTimeoutSeconds);
  if (!seconds) {
    valid = false;
    return kDefaultChildTimeoutSeconds * 1000;
  }
  // "90" gives 90000, while zero seconds becomes -1, the mark for no limit.
  return *seconds == 0 ? -1 : static_cast<long long>(*seconds) * 1000;
}

long long TimeLimitOfThisRun() {
  bool valid = true;
  const char* value = std::getenv(kChildTimeoutVariable);
  const long long limit = ChildTimeLimit(value, valid);
  if (!valid) {
    // `value` cannot be null here, as a null one takes the default and leaves `valid` true.
    std::fprintf(stderr, "xferview: %s=%s is not a number of seconds; the limit is %lld seconds\n",
                 kChildTimeoutVariable, value, kDefaultChildTimeoutSeconds);
  }
  return limit;
}

}  // namespace xferview
