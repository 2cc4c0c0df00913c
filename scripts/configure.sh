#!/usr/bin/env bash
# Configures a build folder, keeping to the generator that its cache names:
# for a new folder the one CMAKE_GENERATOR names, else Ninja when it is
# installed, else CMake's default.
#
#   bash scripts/configure.sh DIR [CMAKE-OPTION...]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: bash scripts/configure.sh DIR [CMAKE-OPTION...]" >&2; exit 2; }
dir="$1"
shift
generator=()
if [ ! -f "$dir/CMakeCache.txt" ] && [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S . -B "$dir" "${generator[@]}" "$@" >/dev/null
