#!/usr/bin/env bash
# Builds xferview and runs it on a sample board, in demo/run/: the board's
# configuration and a log of today's exchange, made by make-board.sh from
# demo/TYPE/. Shows what the run printed, the report posted to the sysop and
# the bulletin that callers will see, and ends with xferview's exit status.
#
#   bash scripts/demo.sh [TYPE]    (TYPE: PC, T, R, P, G, I, S, H or C; default PC)
#
# TEMPLATE=FILE (such as demo/templates/LIGHTHOUSE.ANS) shows the sysop's own
# screen, filled by --template FILE, in place of the style.
set -euo pipefail
cd "$(dirname "$0")/.."
type="${1:-PC}"
[ $# -le 1 ] || { echo "usage: bash scripts/demo.sh [TYPE]" >&2; exit 2; }

run=demo/run
rm -rf "$run"
bash scripts/make-board.sh "$type" "$run"

# Only what the program needs is installed, and only the program and the
# stand-in UTI programs are built.
bash scripts/install-missing.sh program
bash scripts/configure.sh build
cmake --build build --parallel "$(nproc)" --target xferview uti_utihigh uti_utiimprt >/dev/null

# The stand-in UTI programs take the report into a message base of plain
# files, demo/run/MSGBASE: one folder per forum, one file per message.
export PATH="$PWD/build/uti:$PATH"
export UTI_MESSAGE_BASE="$PWD/$run/MSGBASE"

template=()
[ -z "${TEMPLATE:-}" ] || template=(--template "$(realpath "$TEMPLATE")")
cd "$run"
status=0
../../build/xferview "${template[@]}" BOARD.CFG || status=$?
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
