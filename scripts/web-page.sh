#!/usr/bin/env bash
# Makes the web page of the bulletin and its screenshot for the README: runs
# xferview --html on a sample board with the Plaque (style 6), the clock
# fixed, and shows the page in headless Chromium.
#
#   bash scripts/web-page.sh [DIR]    (default docs/web-page)
#
# DIR gets page.html, byte for byte what the program writes, and page.png;
# then chart.html and chart.png, the page of the same board when it keeps
# its history (--history): the chart of the last 30 days below the screen,
# from a history of made-up days with a gap of three.
# The board is made for Monday, January 3, 1994 and the run sees 14:30 of
# that day (libfaketime), so the page is the same each time; CI makes both
# again and compares the pages byte for byte and the screenshots by what
# they show: the screen cell by cell (page_cells.py --looks), the chart by
# the pixels of its bars (chart_bars.py --looks), which stands when
# Chromium's drawing of a glyph changes by a pixel.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/web-page}"
day=1994-01-03
clock="$day 14:30:00"

bash scripts/install-missing.sh program pictures browser
bash scripts/configure.sh build
cmake --build build --parallel "$(nproc)" --target xferview >/dev/null
xferview="$PWD/build/xferview"
faketime_library="$(bash scripts/find-libfaketime.sh)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
board="$work/board"
bash scripts/make-board.sh PC "$board" "$day"
# Line 4 of the configuration, comment lines not counted, is the style.
awk '!/^;/ && ++lines == 4 { print "6\r"; next } { print }' \
  "$board/BOARD.CFG" >"$board/BOARD.NEW" && mv "$board/BOARD.NEW" "$board/BOARD.CFG"
(
  cd "$board"
  env LD_PRELOAD="$faketime_library" FAKETIME="$clock" FAKETIME_DONT_RESET=1 TZ=UTC \
    "$xferview" /NI BOARD.CFG --html page.html >console.txt 2>&1 \
    || { cat console.txt >&2; echo "web-page.sh: xferview failed" >&2; exit 1; }
)
# The page's rows: the lines of its <pre>.
rows="$(sed -n '/<pre/,/<\/pre>/p' "$board/page.html" | wc -l)"
python3 tests/browser/page_cells.py "$board/page.html" "$rows" "$board/page.png" >/dev/null

# The same board with 29 days of history before today's run.
python3 - "$board/HISTORY.CSV" <<'HISTORY'
import datetime, sys
rows = ["day,network,log_type,imported,exported,last_transfer,runs"]
first = datetime.date(1993, 12, 5)
for i in range(29):
    if 15 <= i <= 17:
        continue  # the link was down
    day = (first + datetime.timedelta(days=i)).isoformat()
    rows.append("%s,MetroNet,PC,%d,%d,06:%02d,1" % (day, (i * 7) % 45 + 3, (i * 5) % 23 + 1, i))
open(sys.argv[1], "w", newline="").write("\r\n".join(rows) + "\r\n")
HISTORY
(
  cd "$board"
  env LD_PRELOAD="$faketime_library" FAKETIME="$clock" FAKETIME_DONT_RESET=1 TZ=UTC \
    "$xferview" /NI BOARD.CFG --history HISTORY.CSV --html chart.html >console.txt 2>&1 \
    || { cat console.txt >&2; echo "web-page.sh: xferview with --history failed" >&2; exit 1; }
)
chromium_flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
  --disable-component-update --disable-sync "--user-data-dir=$work/profile" --hide-scrollbars
  --force-prefers-reduced-motion --force-device-scale-factor=1)
# Chromium's sandbox refuses to start as root, and is needed otherwise.
[ "$(id -u)" -ne 0 ] || chromium_flags=(--no-sandbox "${chromium_flags[@]}")
timeout 120 chromium "${chromium_flags[@]}" "--window-size=800,$((rows * 16 + 300))" \
  "--screenshot=$board/chart.png" "file://$board/chart.html" >/dev/null 2>&1
mkdir -p "$out"
cp "$board/page.html" "$board/page.png" "$board/chart.html" "$board/chart.png" "$out/"
echo "web-page.sh: the page and its screenshot ($rows rows), and the page with its chart, in $out"
