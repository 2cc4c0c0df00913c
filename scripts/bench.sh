#!/usr/bin/env bash
# Times whole runs of xferview over a large log of each type, side by side
# with `LC_ALL=C grep -c -F` of today's date text and `cat LOG >/dev/null` on
# the same file, and prints one table: median seconds of each, xferview's
# time over grep's and over cat's, and xferview's peak resident memory.
#
# Two columns more tell reading the file apart from the pass over its lines:
# build-bench/tests/read_in_memory runs the same reader over a copy of the
# log held in memory (seconds per GiB, median of 15 runs), and times that
# copy alone handed out in the reader's blocks, which any reader pays to
# have the bytes in its buffer.
#
#   bash scripts/bench.sh [MIB [TYPE...]]    (default 1024: logs of 1 GiB;
#                                            every type, or those named)
#
# The logs are made by build-bench/tests/make_large_log, years of other
# days with today's runs near the end, and kept in $BENCH_DIR (default
# /tmp/xferview-bench) for later runs. xferview runs with /NI (no report
# program is started) on a clock set by libfaketime to Monday, January 3,
# 1994 at 14:30; hyperfine takes 9 runs of each command after 2 warm-ups,
# so the page cache holds the log.
#
# BASELINE=PATH names another build of xferview (an earlier commit's, say)
# that is timed in the same hyperfine run, for a side-by-side comparison:
# the table then gains its seconds and the ratio of this build's to them,
# and the seconds per GiB of its pass in memory when that build has the
# tool beside it (tests/read_in_memory under its build folder).
set -euo pipefail
cd "$(dirname "$0")/.."
mib="${1:-1024}"
[ $# -gt 0 ] && shift
chosen=("$@")
bench_dir="${BENCH_DIR:-/tmp/xferview-bench}"

bash scripts/install-missing.sh
# hyperfine times the commands, /usr/bin/time (package time) measures memory.
missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DXFERVIEW_TESTS=ON >/dev/null
cmake --build build-bench --target xferview make_large_log read_in_memory >/dev/null
xferview="$PWD/build-bench/xferview"
make_large_log="$PWD/build-bench/tests/make_large_log"
read_in_memory="$PWD/build-bench/tests/read_in_memory"
baseline_in_memory=""
if [ -n "${BASELINE:-}" ] && [ -x "$(dirname "$BASELINE")/tests/read_in_memory" ]; then
  baseline_in_memory="$(dirname "$BASELINE")/tests/read_in_memory"
fi

faketime_library="$(bash scripts/find-libfaketime.sh)"
# Set for grep and cat too, where they change nothing; only xferview gets
# the library, so that the others run as they always do.
export FAKETIME="1994-01-03 14:30:00" FAKETIME_DONT_RESET=1 TZ=UTC

# Log type, configuration line 3, and today's date as that log writes it
# ("_" stands for a blank).
types=("T T 94-01-03" "PC PC 01-03-94" "R R 01/03/94" "P P 01-03-94" "G G_NORTH 01/03/94" "I I 01/03/94"
       "S S 1994-01-03" "H H Mon_03_Jan_1994" "C C 03-Jan-94")

mkdir -p "$bench_dir"
rows=()
for entry in "${types[@]}"; do
  read -r type type_line date_text <<<"$entry"
  if [ ${#chosen[@]} -gt 0 ] && [[ " ${chosen[*]} " != *" $type "* ]]; then continue; fi
  board="$bench_dir/$type"
  log="$board/MAIL-$mib.LOG"
  mkdir -p "$board"
  if [ ! -f "$log" ]; then
    echo "making the type $type log of $mib MiB" >&2
    "$make_large_log" "$type" "$mib" "$log.part" && mv "$log.part" "$log"
  fi
  printf '; bench board\r\nreserved\r\nreserved\r\n%s\r\n1\r\nA\r\nBench BBS\r\nBenchNet\r\n%s\r\nNEWS.ASC\r\nNEWS.ANS\r\n' \
    "${type_line/_/ }" "$log" >"$board/BOARD.CFG"
  run_xferview="env LD_PRELOAD=$faketime_library $xferview /NI BOARD.CFG"
  commands=("$run_xferview" "env LC_ALL=C grep -c -F '${date_text//_/ }' $log" "cat $log")
  [ -z "${BASELINE:-}" ] || commands+=("env LD_PRELOAD=$faketime_library $BASELINE /NI BOARD.CFG")
  (
    cd "$board"
    hyperfine -N --style none --warmup 2 --runs 9 --export-csv "$board/times.csv" \
      "${commands[@]}" >/dev/null 2>"$board/hyperfine.err" \
      || { cat "$board/hyperfine.err" >&2; exit 1; }
    # Maximum resident set size, in KiB.
    /usr/bin/time -v $run_xferview 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ {print $2}' >"$board/rss"
    # Seconds per GiB of the reader over the log in memory, and of the copy alone.
    "$read_in_memory" BOARD.CFG >"$board/in-memory"
    [ -z "$baseline_in_memory" ] || "$baseline_in_memory" BOARD.CFG >"$board/baseline-in-memory"
  )
  # Columns of the CSV: command, mean, stddev, median, user, system, min, max.
  read -r xferview_s grep_s cat_s baseline_s < <(awk -F, 'NR > 1 {printf "%s ", $4} END {print ""}' "$board/times.csv")
  rss_kib="$(cat "$board/rss")"
  read -r lines_s copy_s <"$board/in-memory"
  row="$(awk -v t="$type" -v m="$mib" -v x="$xferview_s" -v g="$grep_s" -v c="$cat_s" -v r="$rss_kib" \
    -v l="$lines_s" -v k="$copy_s" \
    'BEGIN {printf "| %s | %d MiB | %.3f | %.3f | %.3f | %.2f | %.2f | %.1f MiB | %.3f | %.3f |", t, m, x, g, c, x / g, x / c, r / 1024, l, k}')"
  [ -z "${BASELINE:-}" ] || row+="$(awk -v x="$xferview_s" -v b="$baseline_s" 'BEGIN {printf " %.3f | %.2f |", b, x / b}')"
  if [ -n "$baseline_in_memory" ]; then
    read -r baseline_lines_s _ <"$board/baseline-in-memory"
    row+=" $baseline_lines_s |"
  fi
  rows+=("$row")
done

header="| type | log | xferview s | grep s | cat s | xferview / grep | xferview / cat | peak RSS | lines in memory s/GiB | copy alone s/GiB |"
rule="|---|---|---|---|---|---|---|---|---|---|"
if [ -n "${BASELINE:-}" ]; then
  header+=" baseline s | xferview / baseline |"
  rule+="---|---|"
fi
if [ -n "$baseline_in_memory" ]; then
  header+=" baseline lines in memory s/GiB |"
  rule+="---|"
fi
echo "$header"
echo "$rule"
printf '%s\n' "${rows[@]}"
