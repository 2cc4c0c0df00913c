#!/usr/bin/env bash
# Names each test of the last ctest run that was skipped, with the reason
# it gave (GoogleTest's GTEST_SKIP message), so that the reason stands in
# ctest's own output, which names a skipped test without it. ctest runs
# this after the tests (CTEST_CUSTOM_POST_TEST of the build folder).
#
#   bash scripts/skip-reasons.sh BUILD_DIR
set -euo pipefail
log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Test: / { test = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", test); reason = "" }
  taking { reason = $0; taking = 0 }
  /: Skipped$/ { taking = 1 }
  /^Skip regular expression found in output/ {
    printf "Skipped %s: %s\n", test, (reason == "" ? "(no reason given)" : reason)
  }
' "$log"
