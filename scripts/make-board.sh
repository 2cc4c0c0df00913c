#!/usr/bin/env bash
# Writes a ready board for one log type into a folder: the sample board's
# configuration file BOARD.CFG and its log, dated by the given day or, without
# one, by today on the machine's clock.
#
#   bash scripts/make-board.sh TYPE DIR [YYYY-MM-DD]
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
  echo "usage: bash scripts/make-board.sh TYPE DIR [YYYY-MM-DD]" >&2
  echo "  TYPE: one of PC T R P G I S H C" >&2
  exit 2
}
fail() {
  echo "make-board.sh: $1" >&2
  exit 2
}

[ $# -ge 2 ] && [ $# -le 3 ] || usage
type="${1^^}"
dir="$2"
case "$type" in
  PC | T | R | P | G | I | S | H | C) ;;
  *) fail "unknown log type '$1' (one of PC T R P G I S H C)" ;;
esac
[ -n "$dir" ] || fail "the board folder is empty"

if [ $# -eq 3 ]; then
  day="$3"
  [[ "$day" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || fail "the day '$day' is not of the form YYYY-MM-DD"
  # date takes 2026-02-30 as March 2, so the day must come back unchanged.
  [ "$(date -d "$day" +%F 2>/dev/null)" = "$day" ] || fail "the day '$day' is not a date of the calendar"
else
  day="$(date +%F)"
fi

board="$(cd "$(dirname "$0")/.." && pwd)/demo/$type"
[ -f "$board/BOARD.CFG" ] && [ -f "$board/MAIL.TEMPLATE" ] || fail "the sample board $board is incomplete"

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
