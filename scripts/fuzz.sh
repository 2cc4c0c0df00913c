#!/usr/bin/env bash
# Builds the libFuzzer harnesses (src/*/*_fuzz.cc) with clang and runs each
# for SECONDS, from the seeds of tests/fuzz/make-seeds.sh and with its
# dictionary tests/fuzz/NAME.dict where there is one. Prints one line per
# harness and fails, naming each harness that found a fault, with the
# input that made it and the harness's report, both kept in the build
# folder. What each harness found worth keeping stays in its corpus there,
# for the next run.
#
#   bash scripts/fuzz.sh [SECONDS [BUILD_DIR]]    (default 30 and build-ci-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build="${2:-build-ci-fuzz}"
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [SECONDS [BUILD_DIR]]" >&2; exit 2; }
[ $# -le 2 ] || { echo "usage: $0 [SECONDS [BUILD_DIR]]" >&2; exit 2; }

harnesses=()
for source in src/*/*_fuzz.cc; do
  name="$(basename "$source" .cc)"
  harnesses+=("$name")
done
[ ${#harnesses[@]} -gt 0 ] || { echo "fuzz.sh: no harness in src/*/*_fuzz.cc" >&2; exit 1; }

# The build's own words are shown only when it fails.
build_log="$(mktemp)"
trap 'rm -f "$build_log"' EXIT
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DXFERVIEW_FUZZ=ON \
        && cmake --build "$build" -j 8 --target "${harnesses[@]}"; } >"$build_log" 2>&1; then
  cat "$build_log"
  echo "fuzz.sh: the harnesses did not build in $build" >&2
  exit 1
fi
# The seeds are remade each time; the corpora, the faults and the reports
# of the last run are the build folder's too.
bash tests/fuzz/make-seeds.sh "$build/fuzz/seeds"
mkdir -p "$build/fuzz/corpus" "$build/fuzz/faults" "$build/fuzz/reports"

faulty=()
for name in "${harnesses[@]}"; do
  corpus="$build/fuzz/corpus/$name"
  report="$build/fuzz/reports/$name.txt"
  faults="$build/fuzz/faults/$name"
  mkdir -p "$corpus" "$build/fuzz/seeds/$name"
  rm -rf "$faults"
  mkdir -p "$faults"
  options=(-max_total_time="$seconds" -artifact_prefix="$faults/")
  dictionary="tests/fuzz/${name%_fuzz}.dict"
  [ ! -f "$dictionary" ] || options+=(-dict="$dictionary")
  # New inputs go into the corpus, the first folder; the seeds are read only.
  if "$build/tests/fuzz/$name" "${options[@]}" "$corpus" "$build/fuzz/seeds/$name" >"$report" 2>&1; then
    runs="$(grep -oE '^Done [0-9]+ runs' "$report" | grep -oE '[0-9]+' || echo "?")"
    echo "$name: no fault in $seconds s ($runs runs, $(find "$corpus" -type f | wc -l) inputs in its corpus)"
  else
    input="$(find "$faults" -type f | head -n 1)"
    echo "$name: FOUND A FAULT: the input ${input:-(none written)}, the report $report"
    faulty+=("$name")
  fi
done

if [ ${#faulty[@]} -gt 0 ]; then
  echo "fuzz.sh: a fault found by ${faulty[*]}" >&2
  exit 1
fi
