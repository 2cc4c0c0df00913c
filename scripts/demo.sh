#!/usr/bin/env bash
# Builds xferview and runs it on a sample board, in demo/run/: the board's
# configuration and a log of its exchange, made by make-board.sh from
# demo/TYPE/. Shows what the run printed, the report posted to the sysop and
# the bulletin that callers will see, and ends with xferview's exit status.
#
#   bash scripts/demo.sh [TYPE]    (TYPE: PC, T, R, P, G, I, S, H or C; default PC)
#
# TEMPLATE=FILE (such as demo/templates/LIGHTHOUSE.ANS) shows the sysop's own
# screen, filled by --template FILE, in place of the style.
#
# xferview is started as a board's cron job starts it: by its plain name
# through PATH, in the board's folder, so that XFERVIEW.ERR and its lock lie
# there, beside the board, and not in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
type="${1:-PC}"
[ $# -le 1 ] || { echo "usage: bash scripts/demo.sh [TYPE]" >&2; exit 2; }

# Only what the program needs is installed, and only the program and the
# stand-in UTI programs are built.
bash scripts/install-missing.sh program
bash scripts/configure.sh build
cmake --build build --parallel "$(nproc)" --target xferview uti_utihigh uti_utiimprt >/dev/null

# The board is of today once its sample exchange is over on the clock, else
# of yesterday, which xferview then takes as today.
run=demo/run
rm -rf "$run"
day="$(bash scripts/make-board.sh --day "$type")"
bash scripts/make-board.sh "$type" "$run" "$day"
switches=()
if [ "$day" != "$(date +%F)" ]; then
  echo "The sample exchange of a day is not over yet on the clock, so the board is of yesterday, $day: xferview takes it with /D$day."
  switches=("/D$day")
fi

# The stand-in UTI programs take the report into a message base of plain
# files, demo/run/MSGBASE: one folder per forum, one file per message.
export PATH="$PWD/build:$PWD/build/uti:$PATH"
export UTI_MESSAGE_BASE="$PWD/$run/MSGBASE"
unset XFERVIEW_DIR

template=()
[ -z "${TEMPLATE:-}" ] || template=(--template "$(realpath "$TEMPLATE")")
cd "$run"
status=0
xferview "${switches[@]}" "${template[@]}" BOARD.CFG || status=$?
echo
echo "xferview ended with exit status $status."
for message in MSGBASE/*/*.MSG; do
  [ -f "$message" ] || continue
  echo
  echo "The report posted to the sysop, demo/run/$message:"
  iconv -f CP437 -t UTF-8 "$message" | tr -d '\r'
done
if [ -f NEWS.ANS ]; then
  echo
  echo "The ANSI news file demo/run/NEWS.ANS, as a caller's terminal shows it:"
  iconv -f CP437 -t UTF-8 NEWS.ANS
  printf '\033[0m\n'
fi
exit "$status"
