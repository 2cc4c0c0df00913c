#!/usr/bin/env bash
# Builds xferview and runs it on the demo board: a configuration and a type
# PC log of today's exchange, in demo/run/. Shows what the run printed, the
# report posted to the sysop and the bulletin that callers will see.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-missing.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build >/dev/null

run=demo/run
rm -rf "$run"
mkdir -p "$run"
cp demo/board/BOARD.CFG "$run/"
# The log is made for today, in the mm-dd-yy form the mail program writes.
sed "s/^TODAY/$(date +%m-%d-%y)/" demo/board/MAIL.TEMPLATE > "$run/MAIL.LOG"

# The stand-in UTI programs take the report into a message base of plain
# files, demo/run/MSGBASE: one folder per forum, one file per message.
export PATH="$PWD/build/uti:$PATH"
export UTI_MESSAGE_BASE="$PWD/$run/MSGBASE"

cd "$run"
status=0
../../build/xferview BOARD.CFG || status=$?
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
