#!/usr/bin/env bash
# Times whole runs of xferview over a large log of each type, side by side
# with `LC_ALL=C grep -c -F` of today's date text and `cat LOG >/dev/null` on
# the same file, each pinned by taskset to a set of processors, and prints
# one table row per type and set: the median, minimum and maximum over the
# runs of xferview's wall time over cat's and over grep's, and of
# xferview's processor time (user and system) over its wall time; its
# median seconds and its peak resident memory (in a run of its own, the
# day set by /D1994-01-03 rather than by libfaketime, whose memory is no
# part of the program's).
#
#   CPUS="0 0-2" RUNS=9 bash scripts/bench.sh [MIB [TYPE...]]
#
# MIB (default 1024) is the size of the logs; every type is timed, or those
# named. CPUS lists the processor sets in taskset's words (default "0 0-2":
# one core, then three), RUNS the runs of each command (default 9, at
# least 7). The runs are interleaved, round by round: in each round every
# set runs xferview, grep and cat once, one after the other, and each ratio
# is taken within the round, so that a machine whose load changes within
# minutes compares like with like. Each log is first dropped from the page
# cache (that file alone), and one round before the others, not counted,
# reads it back: how a file came into the cache changes how fast it is
# read (a file just written may be read three times as fast as one read
# back from the disk), so every log is timed as the kernel's read-ahead
# brings it in.
#
# The logs are made by build-bench/tests/make_large_log, years of other
# days with today's runs near the end, and kept in $BENCH_DIR (default
# /tmp/xferview-bench) for later runs; each board's files are written in a
# folder of its own below $BENCH_DIR/boards. xferview runs with /NI (no
# report program is started) on a clock set by libfaketime to Monday,
# January 3, 1994 at 14:30.
#
# BASELINE=PATH names another build of xferview (an earlier commit's, say)
# that runs in the same rounds: the table then gains the ratio of this
# build's wall time to its.
set -euo pipefail
cd "$(dirname "$0")/.."
mib="${1:-1024}"
[ $# -gt 0 ] && shift
chosen=("$@")
bench_dir="${BENCH_DIR:-/tmp/xferview-bench}"
read -r -a cpu_sets <<<"${CPUS:-0 0-2}"
runs="${RUNS:-9}"
[ "$runs" -ge 7 ] 2>/dev/null || { echo "bench.sh: RUNS must be 7 or more" >&2; exit 2; }

bash scripts/install-missing.sh
# /usr/bin/time (package time) measures memory; taskset is util-linux's.
if [ ! -x /usr/bin/time ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq time >/dev/null
fi
for set in "${cpu_sets[@]}"; do
  taskset -c "$set" true 2>/dev/null || { echo "bench.sh: no processors $set here" >&2; exit 2; }
done

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DXFERVIEW_TESTS=ON >/dev/null
cmake --build build-bench --target xferview make_large_log >/dev/null
xferview="$PWD/build-bench/xferview"
make_large_log="$PWD/build-bench/tests/make_large_log"
faketime_library="$(bash scripts/find-libfaketime.sh)"

# Log type, configuration line 3, and today's date as that log writes it
# ("_" stands for a blank). IE is a log of type I with an empty line after
# every record.
types=("T T 94-01-03" "PC PC 01-03-94" "R R 01/03/94" "P P 01-03-94" "G G_NORTH 01/03/94" "I I 01/03/94"
       "IE I 01/03/94" "S S 1994-01-03" "H H Mon_03_Jan_1994" "C C 03-Jan-94")

# Runs a command on the processors $1 and appends "wall user+system" in
# seconds to the file $2.
timed() {
  local set="$1" out="$2"
  shift 2
  local TIMEFORMAT="%3R %3U %3S"
  { time taskset -c "$set" "$@" >/dev/null 2>&1; } 2>>"$out.raw" \
    || { echo "bench.sh: failed: $*" >&2; exit 1; }
  tail -n 1 "$out.raw" | awk '{printf "%s %.3f\n", $1, $2 + $3}' >>"$out"
}

# Median, minimum and maximum of the numbers on standard input; with
# "median", the median alone in milliseconds' precision.
spread() {
  sort -g | awk -v only="${1:-}" '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
    if (only == "median") printf "%.3f", m; else printf "%.2f (%.2f to %.2f)", m, v[1], v[NR]}'
}

mkdir -p "$bench_dir/boards"
rows=()
for entry in "${types[@]}"; do
  read -r type type_line date_text <<<"$entry"
  if [ ${#chosen[@]} -gt 0 ] && [[ " ${chosen[*]} " != *" $type "* ]]; then continue; fi
  log="$bench_dir/$type/MAIL-$mib.LOG"
  board="$bench_dir/boards/$type"
  mkdir -p "$bench_dir/$type" "$board"
  if [ ! -f "$log" ]; then
    echo "making the type $type log of $mib MiB" >&2
    "$make_large_log" "$type" "$mib" "$log.part" && mv "$log.part" "$log"
  fi
  printf '; bench board\r\nreserved\r\nreserved\r\n%s\r\n1\r\nA\r\nBench BBS\r\nBenchNet\r\n%s\r\nNEWS.ASC\r\nNEWS.ANS\r\n' \
    "${type_line/_/ }" "$log" >"$board/BOARD.CFG"
  rm -f "$board"/times-*
  dd if="$log" iflag=nocache count=0 status=none
  run_xferview=(env FAKETIME="1994-01-03 14:30:00" FAKETIME_DONT_RESET=1 TZ=UTC LD_PRELOAD="$faketime_library"
                "$xferview" /NI BOARD.CFG)
  run_baseline=()
  [ -z "${BASELINE:-}" ] || run_baseline=("${run_xferview[@]:0:5}" "$BASELINE" /NI BOARD.CFG)
  (
    cd "$board"
    for round in $(seq 0 "$runs"); do
      for set in "${cpu_sets[@]}"; do
        # Round 0 warms the page cache and is not counted.
        suffix="$set"
        [ "$round" -gt 0 ] || suffix="warm"
        timed "$set" "times-$suffix-xferview" "${run_xferview[@]}"
        timed "$set" "times-$suffix-grep" env LC_ALL=C grep -c -F "${date_text//_/ }" "$log"
        timed "$set" "times-$suffix-cat" cat "$log"
        [ ${#run_baseline[@]} -eq 0 ] || timed "$set" "times-$suffix-baseline" "${run_baseline[@]}"
      done
    done
    # Maximum resident set size, in KiB, of xferview alone: the day is set
    # by /D, since libfaketime's own memory is no part of the program's.
    /usr/bin/time -f %M "$xferview" /NI /D1994-01-03 BOARD.CFG 2>&1 >/dev/null | tail -n 1 >rss
  )
  rss_kib="$(cat "$board/rss")"
  for set in "${cpu_sets[@]}"; do
    times="$board/times-$set"
    ratio() { paste -d ' ' "$times-xferview" "$times-$1" | awk '{print $1 / $3}' | spread; }
    row="| $type | $set | $(ratio cat) | $(ratio grep) | $(awk '{print $2 / $1}' "$times-xferview" | spread) |"
    row+=" $(cut -d ' ' -f 1 "$times-xferview" | spread median) | $(awk -v r="$rss_kib" 'BEGIN {printf "%.1f MiB", r / 1024}') |"
    [ -z "${BASELINE:-}" ] || row+=" $(ratio baseline) |"
    rows+=("$row")
  done
done

header="| type | CPUs | xferview / cat | xferview / grep | CPU / wall | xferview s | peak RSS |"
rule="|---|---|---|---|---|---|---|"
if [ -n "${BASELINE:-}" ]; then
  header+=" xferview / baseline |"
  rule+="---|"
fi
echo "$mib MiB logs; median (minimum to maximum) of $runs interleaved runs"
echo
echo "$header"
echo "$rule"
printf '%s\n' "${rows[@]}"
