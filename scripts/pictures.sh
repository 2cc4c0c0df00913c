#!/usr/bin/env bash
# Renders the screens as pictures: runs xferview for every style, for the
# publications screen and for a template of demo/templates/ on the sample
# boards, with the clock fixed, and turns each ANSI news file into a PNG
# with ansilove.
#
#   bash scripts/pictures.sh [DIR]    (default docs/pictures)
#
# The boards are made for Monday, January 3, 1994 and the runs see 14:30 of
# that day (libfaketime), so the same program gives the same pictures; CI
# renders them again and compares them with the committed ones.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/pictures}"
day=1994-01-03
clock="$day 14:30:00"

bash scripts/install-missing.sh program pictures
bash scripts/configure.sh build
cmake --build build --parallel "$(nproc)" --target xferview >/dev/null
xferview="$PWD/build/xferview"
faketime_library="$(bash scripts/find-libfaketime.sh)"

# Picture, board and style (configuration line 4); the styles go round the
# boards, so the pictures show several boards and networks. The type I board
# gets the publications screen whatever its style. A fourth word names a
# template, filled in place of the style.
pictures=(
  "style-1 PC 1" "style-2 T 2" "style-3 R 3" "style-4 P 4"
  "style-5 G 5" "style-6 PC 6" "style-7 T 7" "style-8 R 8"
  "publications I 0"
  "template-lighthouse I 0 LIGHTHOUSE.ANS"
)
templates="$PWD/demo/templates"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
for entry in "${pictures[@]}"; do
  read -r picture type style template <<<"$entry"
  options=(/NI)
  [ -z "$template" ] || options+=(--template "$templates/$template")
  board="$work/$picture"
  bash scripts/make-board.sh "$type" "$board" "$day"
  # Line 4 of the configuration, comment lines not counted, is the style.
  awk -v style="$style" '!/^;/ && ++lines == 4 { print style "\r"; next } { print }' \
    "$board/BOARD.CFG" >"$board/BOARD.NEW" && mv "$board/BOARD.NEW" "$board/BOARD.CFG"
  (
    cd "$board"
    env LD_PRELOAD="$faketime_library" FAKETIME="$clock" FAKETIME_DONT_RESET=1 TZ=UTC \
      "$xferview" "${options[@]}" BOARD.CFG >console.txt 2>&1 \
      || { cat console.txt >&2; echo "pictures.sh: xferview failed on $picture" >&2; exit 1; }
    [ -f NEWS.ANS ] || { echo "pictures.sh: no NEWS.ANS for $picture" >&2; exit 1; }
    ansilove -q NEWS.ANS -o picture.png >/dev/null
  )
  cp "$board/picture.png" "$out/$picture.png"
done
echo "pictures.sh: ${#pictures[@]} pictures in $out"
