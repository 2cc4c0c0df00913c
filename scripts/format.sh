#!/usr/bin/env bash
# Formats every tracked .cc and .h file of src/, tests/ and uti/ with
# clang-format 14 and the style of .clang-format, in place; with --check it
# changes nothing and fails, naming each line that the style would change.
#
#   bash scripts/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
case "${1-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: bash scripts/format.sh [--check]" >&2; exit 2 ;;
esac
[ $# -le 1 ] || { echo "usage: bash scripts/format.sh [--check]" >&2; exit 2; }
command -v clang-format-14 >/dev/null \
  || { echo "format.sh: needs clang-format-14 (bash scripts/install-missing.sh checks)" >&2; exit 1; }

mapfile -d '' files < <(git ls-files -z -- 'src/*.cc' 'src/*.h' 'tests/*.cc' 'tests/*.h' 'uti/*.cc' 'uti/*.h')
[ ${#files[@]} -gt 0 ] || { echo "format.sh: no tracked source file found" >&2; exit 1; }
if [ "$check" -eq 1 ]; then
  if printf '%s\0' "${files[@]}" | xargs -0 clang-format-14 --style=file --dry-run -Werror; then
    echo "format.sh: all ${#files[@]} files are formatted"
  else
    echo "format.sh: files above are not formatted: run bash scripts/format.sh" >&2
    exit 1
  fi
else
  printf '%s\0' "${files[@]}" | xargs -0 clang-format-14 --style=file -i
fi
