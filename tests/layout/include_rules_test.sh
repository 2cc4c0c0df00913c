#!/usr/bin/env bash
# The include check, under the table of src/README.md: it passes a small
# tree that includes all that the table allows, and fails when each of its
# rules is broken once there, naming every broken line and no other.
set -euo pipefail
here="$(dirname "$0")"
check="$here/../../scripts/check-includes.sh"

tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
src="$tree/src"
mkdir -p "$src"/{run,screens,report,logs,base,text,platform/posix,platform/windows,extra}
cp "$here/../../src/README.md" "$src/README.md"
# FILE LINE...: one include a line.
write() {
  local file="$1"
  shift
  printf '%s\n' "$@" >"$src/$file"
}

# Allowed: each folder what its row names, and its own headers.
write run/fine.cc '#include "run/run_order.h"' '#include "screens/screen.h"' '#include "report/report.h"' \
  '#include "logs/log.h"' '#include "base/base.h"' '#include "text/text.h"' '#include "platform/platform.h"' \
  '#include <csignal>'
write run/main.cc '#include "platform/host_platform.h"' '#include "run/run_order.h"'
write screens/fine.cc '#include "report/report.h"' '#include "logs/log.h"' '#include "base/base.h"' \
  '#include "text/text.h"' '#include "platform/platform.h"'
write report/fine.cc '#include "logs/log.h"' '#include "base/base.h"' '#include "text/text.h"' '#include "platform/platform.h"'
write logs/fine.cc '#include "logs/log.h"' '#include "base/base.h"' '#include "text/text.h"' '#include "platform/platform.h"'
write base/fine.cc '#include "text/text.h"' '#include "platform/platform.h"' '#include <string>'
write text/fine.cc '#include "platform/platform.h"' '#include <immintrin.h>' '#  include <cstring>'
write text/own.cc '#include "own.h"'
write text/own.h '#include <string_view>'
# Only platform/ includes system headers: each system's folder its own (and
# those both have), platform/ itself those that both have.
write platform/shared.cc '#include <fcntl.h>' '#include <sys/stat.h>' '#include "platform/platform.h"' '#include "text/cp437.h"'
write platform/posix/fine.cc '#include <unistd.h>' '#include <sys/wait.h>' '#include <fcntl.h>' \
  '#include "platform/host_platform.h"' '#include "platform/posix/files.h"' '#include <cstdio>'
write platform/windows/fine.cc '#include <windows.h>' '#include <io.h>' '#include <fcntl.h>' \
  '#include "platform/platform.h"' '#include "platform/windows/api.h"'
# The tests: the fakes and support headers of their folder and below, the
# tests' shared headers by bare name, the test libraries; a perftest the
# host's platform.
write platform/fake_platform.cc '#include "platform/fake_platform.h"'
write platform/posix/files_test.cc '#include <gtest/gtest.h>' '#include "platform/fake_platform.h"' '#include <unistd.h>'
write run/fake_run.h '#include "platform/fake_platform.h"' '#include "logs/log_test_support.h"' '#include "run/run_context.h"'
write run/run_order_test.cc '#include "run/fake_run.h"' '#include "row_names.h"' '#include <gtest/gtest.h>' '#include <gmock/gmock.h>'
write screens/screen_test_support.h '#include "logs/log_test_support.h"' '#include "platform/fake_platform.h"'
write screens/screen_test.cc '#include "screen_test_support.h"' '#include "text/at_codes_test_support.h"'
write logs/log_test_support.h '#include "platform/fake_platform.h"' '#include "base/base.h"'
write logs/logs_perftest.cc '#include "platform/host_platform.h"' '#include "large_logs.h"' \
  '#include "quiet_platform.h"' '#include <benchmark/benchmark.h>'
write logs/logs_fuzz.cc '#include "logs/log_test_support.h"' '#include <cstdint>'
write text/at_codes_test_support.h '#include "platform/fake_platform.h"'
write text/text_test.cc '#include "platform/fake_platform.h"' '#include "system_cp437.h"' '#include "text/at_codes_test_support.h"'
write text/text_perftest.cc '#include "platform/host_platform.h"' '#include "large_logs.h"'

bash "$check" "$src" >"$tree/out" 2>&1 || { echo "the check failed a tree that keeps its rules:"; cat "$tree/out"; exit 1; }

# Broken, one rule a line.
# A system's header outside platform/, in platform/ itself, in the other
# system's folder; a test library outside the tests.
write run/system.cc '#include <unistd.h>'
write text/system.h '#include  <sys/types.h>'
write platform/console.cc '#include <termios.h>'
write platform/posix/windows.cc '#include <fcntl.h>' '#include <windows.h>'
write platform/windows/posix.cc '#include <sys/stat.h>' '#include <pthread.h>'
write logs/gtest.cc '#include <gtest/gtest.h>'
# A header of one system's folder outside it.
write text/posix.cc '#include "platform/posix/files.h"'
write platform/posix/other.cc '#include "platform/windows/api.h"'
write platform/windows/other.cc '#include "platform/posix/lock.h"'
write platform/posix_folder.cc '#include "platform/posix/files.h"'
# Each row: a folder above it, or a header that the row does not name.
write platform/text.cc '#include "text/cp437_glyphs.h"'
write platform/posix/text.cc '#include "text/text_stream.h"'
write platform/windows/text.cc '#include "text/dos_text.h"'
write text/base.cc '#include "base/base.h"'
write text/host.cc '#include "platform/host_platform.h"'
write base/logs.cc '#include <logs/log.h>'
write base/console.h '#include "platform/stdout_console.h"'
write logs/report.cc '#include "report/report.h"'
write logs/run.h '#include "run/run_context.h"'
write report/screens.cc '#include "screens/screen.h"'
write report/run.cc '#include "run/error_report.h"'
write screens/run.cc '#include "run/run_context.h"'
write run/host.cc '#include "platform/host_platform.h"'
write run/console.cc '#include "platform/stdout_console.h"'
# A folder without a row, a header in no folder of the table, an include
# that names no header.
write extra/tool.cc '#include <cstdio>'
write logs/extra.cc '#include "extra/tool.h"'
write logs/macro.cc '#include LOG_HEADER'
# What serves the tests, outside them; a test beyond what its folder may
# include, beyond the fakes of the folders below, or the host's platform in
# a test that is no perftest.
write logs/uses_fake.cc '#include "platform/fake_platform.h"'
write screens/support_use.cc '#include "screen_test_support.h"'
write text/data.cc '#include "row_names.h"'
write logs/reader_test.cc '#include "logs/log_test_support.h"' '#include "run/fake_run.h"' '#include "report/report.h"'
write screens/screen_fuzz.cc '#include "run/fake_run.h"'
write text/host_test.cc '#include "platform/host_platform.h"'
write logs/log_test_support.h '#include "platform/fake_platform.h"' '#include "base/base.h"' '#include "run/run_context.h"'

if bash "$check" "$src" >"$tree/out" 2>/dev/null; then
  echo "the check passed a tree that breaks its rules"; exit 1
fi
expected="base/console.h:1
base/logs.cc:1
extra/tool.cc:1
logs/extra.cc:1
logs/gtest.cc:1
logs/log_test_support.h:3
logs/macro.cc:1
logs/reader_test.cc:2
logs/reader_test.cc:3
logs/report.cc:1
logs/run.h:1
logs/uses_fake.cc:1
platform/console.cc:1
platform/posix/other.cc:1
platform/posix/text.cc:1
platform/posix/windows.cc:2
platform/posix_folder.cc:1
platform/text.cc:1
platform/windows/other.cc:1
platform/windows/posix.cc:2
platform/windows/text.cc:1
report/run.cc:1
report/screens.cc:1
run/console.cc:1
run/host.cc:1
run/system.cc:1
screens/run.cc:1
screens/screen_fuzz.cc:1
screens/support_use.cc:1
text/base.cc:1
text/data.cc:1
text/host.cc:1
text/host_test.cc:1
text/posix.cc:1
text/system.h:1"
got="$(cut -d: -f1,2 "$tree/out" | LC_ALL=C sort)"
[ "$got" = "$expected" ] || {
  echo "the check named:"; cat "$tree/out"
  echo "where it should name:"; echo "$expected"
  exit 1
}
echo "the include check passes what the table of src/README.md allows and names each broken rule"
