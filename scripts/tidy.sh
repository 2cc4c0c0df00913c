#!/usr/bin/env bash
# Runs clang-tidy 14 with the checks of .clang-tidy over each file of src/,
# tests/ and uti/ that a build folder compiles (its compile_commands.json),
# eight at a time, and fails on any finding; the findings are printed, each
# file's together. A folder without compile_commands.json is configured
# again to write one. The Windows platform is not compiled on Linux, so it
# is not checked.
#
#   bash scripts/tidy.sh [BUILD_DIR]    (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -le 1 ] || { echo "usage: bash scripts/tidy.sh [BUILD_DIR]" >&2; exit 2; }
build="${1:-build}"
command -v clang-tidy-14 >/dev/null \
  || { echo "tidy.sh: needs clang-tidy-14 (bash scripts/install-missing.sh checks)" >&2; exit 1; }
if [ ! -f "$build/compile_commands.json" ]; then
  bash scripts/configure.sh "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
fi

root="$PWD"
mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" \
                       | grep -E "^$root/(src|tests|uti)/" | sort -u)
[ ${#files[@]} -gt 0 ] || { echo "tidy.sh: $build/compile_commands.json names no file of $root" >&2; exit 1; }

# One clang-tidy per file; its output is held until it ends, so that the
# findings of two files never interleave. A g++ build's flags that clang
# does not know are no finding.
tidy_one() {
  local build="$1" file="$2" out status=0
  out="$(clang-tidy-14 -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option "$file" 2>&1)" || status=$?
  out="$(grep -v -E '^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$' <<<"$out" || true)"
  [ -z "$out" ] || printf '%s\n' "$out"
  return "$status"
}
export -f tidy_one
if printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P 8 bash -c 'tidy_one "$0" "$1" || exit 1' "$build"; then
  echo "tidy.sh: no finding in ${#files[@]} files"
else
  echo "tidy.sh: findings above (checks in .clang-tidy)" >&2
  exit 1
fi
