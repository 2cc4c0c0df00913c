#!/usr/bin/env bash
# The include check holds on the source tree, and fails on a small tree that
# breaks each of its rules once, naming every broken line and no other.
set -euo pipefail
check="$(dirname "$0")/../../scripts/check-includes.sh"
bash "$check" "$(dirname "$0")/../../src" >/dev/null

tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{run,text,platform/posix,platform/windows}
# Allowed: the interface anywhere, system headers inside platform/.
printf '#include "platform/platform.h"\n#include <csignal>\n' >"$tree/run/fine.cc"
printf '#include <unistd.h>\n#include <sys/stat.h>\n' >"$tree/platform/posix/fine.cc"
printf '#include <windows.h>\n' >"$tree/platform/windows/fine.cc"
printf '#include <fcntl.h>\n' >"$tree/platform/shared.cc"
# Broken, one rule a line.
printf '#include <unistd.h>\n' >"$tree/run/system.cc"
printf '#include  <sys/types.h>\n' >"$tree/text/system.h"
printf '#include "platform/posix/files.h"\n' >"$tree/text/posix.cc"
printf '#include "platform/windows/api.h"\n' >"$tree/platform/posix/other.cc"
printf '#include "platform/posix/lock.h"\n' >"$tree/platform/windows/other.cc"

if bash "$check" "$tree" >"$tree/out" 2>/dev/null; then
  echo "the check passed a tree that breaks its rules"; exit 1
fi
expected="platform/posix/other.cc:1
platform/windows/other.cc:1
run/system.cc:1
text/posix.cc:1
text/system.h:1"
got="$(cut -d: -f1,2 "$tree/out" | sort)"
[ "$got" = "$expected" ] || { echo "the check named:"; cat "$tree/out"; exit 1; }
echo "the include check holds on src/ and names each broken rule"
