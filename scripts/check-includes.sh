#!/usr/bin/env bash
# Checks the include rules of the source tree and fails, naming each file
# and line, when one is broken:
#   - only src/platform/ includes headers of an operating system (unistd.h,
#     fcntl.h, windows.h, sys/..., and the like);
#   - nothing outside src/platform/ includes a header of src/platform/posix/
#     or src/platform/windows/: run, logs, report, screens and text reach the
#     system through the interface (platform.h, host_platform.h) alone;
#   - neither OS folder includes the other's headers.
#
#   bash scripts/check-includes.sh [SRC]    (default: the src/ of this tree)
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
[ -d "$src" ] || { echo "check-includes.sh: no folder $src" >&2; exit 2; }
cd "$src"

# Headers of POSIX and of Windows; the C++ library's own (<csignal>, <cstdio>)
# and the compiler's intrinsics are no system's.
os_headers='(unistd|fcntl|poll|termios|spawn|pthread|signal|dirent|dlfcn|sched|syslog|pwd|grp|windows|winbase|windef|winnt|winuser|conio|io|direct|process|shlobj|tlhelp32)\.h|sys/[a-z_/]+\.h'
broken=0
report() {
  echo "$1: $2"
  broken=1
}

while IFS= read -r -d '' file; do
  file="${file#./}"
  while IFS=: read -r line text; do
    [ -n "$line" ] || continue
    header="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$text")"
    case "$file" in
      platform/posix/*)
        if [[ "$header" =~ ^platform/windows/ ]]; then
          report "$file:$line" "a POSIX file includes the Windows platform's $header"
        fi
        ;;
      platform/windows/*)
        if [[ "$header" =~ ^platform/posix/ ]]; then
          report "$file:$line" "a Windows file includes the POSIX platform's $header"
        fi
        ;;
      platform/*) ;;
      *)
        if [[ "$header" =~ ^($os_headers)$ ]]; then
          report "$file:$line" "the system header $header outside platform/"
        fi
        if [[ "$header" =~ ^platform/(posix|windows)/ ]]; then
          report "$file:$line" "$header of one system's platform outside platform/"
        fi
        ;;
    esac
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find . -type f \( -name '*.cc' -o -name '*.h' \) -print0)

if [ "$broken" -ne 0 ]; then
  echo "check-includes.sh: the include rules are broken (see src/README.md)" >&2
  exit 1
fi
echo "check-includes.sh: the include rules hold"
