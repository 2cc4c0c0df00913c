#!/usr/bin/env bash
# Writes a ready board for one log type into a folder: the sample board's
# configuration file BOARD.CFG and its log, dated by the given day or, without
# one, by the last day whose sample exchange is over: today once the clock
# has passed the time of the log's last run of the day (06:20:44 for T),
# yesterday before that, so that the log never tells of a transfer still to
# come. A board dated yesterday is said on standard error: xferview takes
# it with /D-1.
#
#   bash scripts/make-board.sh TYPE DIR [YYYY-MM-DD]
#   bash scripts/make-board.sh --day TYPE     (prints the day a board made now gets)
#
# TYPE is a log type (PC, T, R, P, G, I, S, H or C) and names the sample
# board demo/TYPE/. Its log template MAIL.TEMPLATE writes the day as a token
# in the form the log uses, as wide as the date, so the columns stand as in
# the real log: MM-DD-YY, MM/DD/YY or YY-MM-DD, and for today's tossers
# YYYY-MM-DD, "Www DD Mmm YYYY" and DD-Mon-YY, with English names of the
# weekday and month; each is replaced by that day. The
# log goes where line 8 of the configuration names it, a path relative to
# DIR, so the board works from DIR as the current directory on any system.
set -euo pipefail

usage() {
  echo "usage: $0 TYPE DIR [YYYY-MM-DD]" >&2
  echo "       $0 --day TYPE" >&2
  echo "  TYPE: one of PC T R P G I S H C" >&2
  exit 2
}
fail() {
  echo "make-board.sh: $1" >&2
  exit 2
}

only_day=false
if [ "${1:-}" = "--day" ]; then
  only_day=true
  shift
  [ $# -eq 1 ] || usage
else
  [ $# -ge 2 ] && [ $# -le 3 ] || usage
fi
type="${1^^}"
dir="${2:-}"
case "$type" in
  PC | T | R | P | G | I | S | H | C) ;;
  *) fail "unknown log type '$1' (one of PC T R P G I S H C)" ;;
esac
$only_day || [ -n "$dir" ] || fail "the board folder is empty"

# The sample boards: demo/ of the source tree, or, installed beside the
# stand-in UTI programs in libexec/xferview/, share/xferview/boards/.
here="$(cd "$(dirname "$0")" && pwd)"
for boards in "$here/../demo" "$here/../../share/xferview/boards"; do
  [ -d "$boards/$type" ] && break
done
board="$(cd "$boards/$type" 2>/dev/null && pwd)" || fail "no sample board of type $type beside $here"
[ -f "$board/BOARD.CFG" ] && [ -f "$board/MAIL.TEMPLATE" ] || fail "the sample board $board is incomplete"

if [ $# -eq 3 ]; then
  day="$3"
  [[ "$day" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || fail "the day '$day' is not of the form YYYY-MM-DD"
  # date takes 2026-02-30 as March 2, so the day must come back unchanged.
  [ "$(date -d "$day" +%F 2>/dev/null)" = "$day" ] || fail "the day '$day' is not a date of the calendar"
else
  # The time of the last run of the day, as HH:MM:SS: the latest time from
  # the first line with the day's token on (the lines of other days stand
  # before it, and a run header of hpt's dates the lines below it).
  last_run="$(awk '/MM-DD-YY|MM\/DD\/YY|YY-MM-DD|Www DD Mmm YYYY|DD-Mon-YY/ { today = 1 } today' "$board/MAIL.TEMPLATE" \
              | grep -oE '[0-9]{2}:[0-9]{2}(:[0-9]{2})?' | sed -E 's/^([0-9]{2}:[0-9]{2})$/\1:00/' | sort | tail -n 1 || true)"
  now="$(date +%F\ %T)"
  day="${now% *}"
  if [ -n "$last_run" ] && [[ "${now#* }" < "$last_run" ]]; then
    day="$(date -d "$day -1 day" +%F)"
    $only_day || echo "make-board.sh: the sample exchange of a day ends at ${last_run%:00}, after the clock's ${now:11:5}, so the board is of yesterday, $day: run xferview on it with /D-1." >&2
  fi
fi
if $only_day; then
  echo "$day"
  exit 0
fi

# Line 8 of the configuration, comment lines (";" in column 0) not counted.
log_path="$(awk '!/^;/ { if (++lines == 8) { sub(/\r$/, ""); print; exit } }' "$board/BOARD.CFG")"
case "$log_path" in
  "" | /* | [A-Za-z]:* | *\\*) fail "the log path '$log_path' of $board/BOARD.CFG is not a plain relative path" ;;
esac

mkdir -p "$dir" "$(dirname "$dir/$log_path")"
cp "$board/BOARD.CFG" "$dir/BOARD.CFG"
# YYYY-MM-DD goes first, since it holds YY-MM-DD.
export LC_ALL=C
sed -e "s#YYYY-MM-DD#$(date -d "$day" +%F)#g" \
    -e "s#Www DD Mmm YYYY#$(date -d "$day" '+%a %d %b %Y')#g" \
    -e "s#DD-Mon-YY#$(date -d "$day" +%d-%b-%y)#g" \
    -e "s#MM-DD-YY#$(date -d "$day" +%m-%d-%y)#g" \
    -e "s#MM/DD/YY#$(date -d "$day" +%m/%d/%y)#g" \
    -e "s#YY-MM-DD#$(date -d "$day" +%y-%m-%d)#g" \
    "$board/MAIL.TEMPLATE" >"$dir/$log_path"
