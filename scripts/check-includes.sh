#!/usr/bin/env bash
# Checks every #include of the source tree against the table of
# src/README.md and fails, naming each file and line, when one breaks it.
#
#   bash scripts/check-includes.sh [SRC]    (default: the src/ of this tree)
#
# The rules between folders are read from that table (SRC/README.md): a row
# names a folder (`logs/`) or one file (`run/main.cc`, which may also include
# what its folder may), and its last column, in backquotes, the folders
# (`text/`: the headers in text/ itself) and the single headers
# (`platform/platform.h`) it may include. Every folder includes its own
# headers and the C++ library (the C library and the compiler's intrinsics
# among it); a file in a folder without a row breaks the rules.
#
# What this script knows itself, as the table says it:
#   - the headers of an operating system: only platform/ includes them;
#     platform/posix/ only the POSIX ones, platform/windows/ only the Windows
#     ones, and platform/ itself only those that both systems have;
#   - the tests: *_test.cc, *_perftest.cc, *_fuzz.cc, and what serves them
#     only, fake_*.h, fake_*.cc and *test_support.h. A test includes what its
#     folder may, and also the fakes and support headers of its own folder
#     and of the folders its row names (so platform/fake_platform.h in every
#     folder), the shared headers of tests/data/ and tests/perf/ by bare name
#     ("row_names.h"), and GoogleTest and Google Benchmark; a perftest also
#     platform/host_platform.h, as it times the real system. Nothing but a
#     test includes any of these.
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
[ -d "$src" ] || { echo "check-includes.sh: no folder $src" >&2; exit 2; }
[ -f "$src/README.md" ] || { echo "check-includes.sh: no table of the include rules, $src/README.md" >&2; exit 2; }
cd "$src"

# The headers of each system; those of the C runtime that both have are
# both systems'. The C++ library's own (<csignal>, <cstdio>) and the
# compiler's intrinsics (<immintrin.h>) are no system's.
posix_headers='(unistd|poll|termios|spawn|pthread|signal|dirent|dlfcn|sched|syslog|pwd|grp)\.h|sys/[a-z_/]+\.h'
windows_headers='(windows|winbase|windef|winnt|winuser|conio|io|direct|process|shlobj|tlhelp32)\.h'
both_headers='fcntl\.h|sys/(stat|types)\.h'
test_libraries='(gtest|gmock|benchmark)/.+'

# The table: for each row, the folders and headers it may include.
declare -A may_include=()
while IFS=$'\t' read -r key allowed; do
  may_include["$key"]="$allowed"
done < <(awk -F'|' '
  /^\|/ && NF >= 4 {
    key = $2
    if (!match(key, /`[^`]+`/)) next
    key = substr(key, RSTART + 1, RLENGTH - 2)
    if (key !~ /^[a-z0-9_]+(\/[a-z0-9_]+)*(\/|\.cc|\.h)$/) next
    sub(/\/$/, "", key)
    cell = $(NF - 1)
    allowed = ""
    while (match(cell, /`[^`]+`/)) {
      token = substr(cell, RSTART + 1, RLENGTH - 2)
      cell = substr(cell, RSTART + RLENGTH)
      if (token ~ /^[a-z0-9_]+(\/[a-z0-9_]+)*\/$/ || token ~ /^[a-z0-9_]+(\/[a-z0-9_]+)*\.h$/) allowed = allowed " " token
    }
    printf "%s\t%s \n", key, allowed
  }' README.md)
[ ${#may_include[@]} -gt 0 ] || { echo "check-includes.sh: $src/README.md has no table of the include rules" >&2; exit 2; }

broken=0
report() {
  echo "$1: $2"
  broken=1
}

# Whether a file's row, or its folder's, allows a header: they name its
# folder (`text/`), or it.
row_allows() {
  local rows=" ${may_include[$1]:-} ${may_include[$2]:-} " header="$3"
  [[ "$rows" == *" ${header%/*}/ "* || "$rows" == *" $header "* ]]
}

# Whether a row names the folder of a test's fake or support header.
row_reaches() {
  local row=" ${may_include[$1]:-} " folder="$2" token
  for token in $row; do
    [[ "$token" == */ ]] && token="${token%/}" || token="${token%/*}"
    [ "$token" = "$folder" ] && return 0
  done
  return 1
}

include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*(<([^>]+)>|"([^"]+)")'
while IFS= read -r -d '' file; do
  file="${file#./}"
  folder="${file%/*}"
  [ "$folder" != "$file" ] || folder=.
  name="${file##*/}"
  is_test=0
  [[ "$name" =~ (_test|_perftest|_fuzz)\.cc$|test_support\.h$|^fake_.*\.(h|cc)$ ]] && is_test=1
  if [ -z "${may_include[$folder]+set}" ]; then
    report "$file:1" "the folder $folder/ has no row in the table of src/README.md"
    continue
  fi
  while IFS=: read -r line text; do
    [ -n "$line" ] || continue
    if ! [[ "$text" =~ $include_line ]]; then
      report "$file:$line" "an include the check cannot read: $text"
      continue
    fi
    header="${BASH_REMATCH[2]}${BASH_REMATCH[3]}"
    if [ -n "${BASH_REMATCH[2]}" ] && [ -z "${may_include[${header%/*}]+set}" ]; then
      # <header>, of no folder of the table: a system's, a test library's,
      # or the C++ library's.
      if [[ "$header" =~ ^($test_libraries)$ ]]; then
        [ "$is_test" -eq 1 ] || report "$file:$line" "the test library's $header outside the tests"
      elif [[ "$header" =~ ^($both_headers|$posix_headers|$windows_headers)$ ]]; then
        case "$folder" in
          platform/posix)
            [[ "$header" =~ ^($windows_headers)$ ]] && report "$file:$line" "the Windows header $header in the POSIX platform"
            ;;
          platform/windows)
            [[ "$header" =~ ^($both_headers)$ || ! "$header" =~ ^($posix_headers)$ ]] \
              || report "$file:$line" "the POSIX header $header in the Windows platform"
            ;;
          platform)
            [[ "$header" =~ ^($both_headers)$ ]] \
              || report "$file:$line" "the system header $header in platform/, which both systems build (only platform/posix/ or platform/windows/ include it)"
            ;;
          *) report "$file:$line" "the system header $header outside platform/" ;;
        esac
      fi
      continue
    fi
    # "header" (or <header> of a folder of the table): a bare name is a header of the file's own folder, or else
    # one of the tests' shared headers (tests/data/, tests/perf/).
    if [[ "$header" != */* ]]; then
      if [ -f "$folder/$header" ]; then
        header="$folder/$header"
      else
        [ "$is_test" -eq 1 ] || report "$file:$line" "the tests' header $header outside the tests"
        continue
      fi
    fi
    home="${header%/*}"
    serves_tests=0
    [[ "${header##*/}" =~ test_support\.h$|^fake_.*\.h$ ]] && serves_tests=1
    if [ -z "${may_include[$home]+set}" ]; then
      report "$file:$line" "$header is in no folder of the table of src/README.md"
    elif [ "$serves_tests" -eq 1 ]; then
      if [ "$is_test" -eq 0 ]; then
        report "$file:$line" "$header, which serves the tests, outside the tests"
      elif [ "$home" != "$folder" ] && ! row_reaches "$folder" "$home"; then
        report "$file:$line" "a test of $folder/ includes $header, of a folder that $folder/ may not include"
      fi
    elif [ "$home" != "$folder" ] && ! row_allows "$folder" "$file" "$header"; then
      if [ "$is_test" -eq 1 ] && [[ "$name" == *_perftest.cc ]] && [ "$header" = platform/host_platform.h ]; then
        continue
      fi
      report "$file:$line" "$folder/ may not include $header"
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find . -type f \( -name '*.cc' -o -name '*.h' \) -print0 | sort -z)

if [ "$broken" -ne 0 ]; then
  echo "check-includes.sh: the include rules are broken (see src/README.md)" >&2
  exit 1
fi
echo "check-includes.sh: the include rules hold"
