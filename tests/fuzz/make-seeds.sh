#!/usr/bin/env bash
# Writes the first inputs of each fuzz harness into DIR/NAME/ (NAME the
# harness, configuration_fuzz say), made afresh from the sample boards and
# templates of demo/ and from a few texts below, in the form each harness
# reads: a leading byte of choices where it takes one. Nothing here is
# kept in the source tree: the folders are remade on every call.
#
#   bash tests/fuzz/make-seeds.sh DIR
set -euo pipefail
if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi
source_tree="$(cd "$(dirname "$0")/../.." && pwd)"
seeds="$1"
rm -rf "$seeds"
mkdir -p "$seeds"
demo="$source_tree/demo"

# One seed: the bytes of the rest of the arguments' files after the
# leading byte given in octal (or none for ""), as NAME/FILE.
seed() {
  local harness="$1" file="$2" leading="$3"
  shift 3
  mkdir -p "$seeds/$harness"
  { [ -z "$leading" ] || printf '%b' "\\0$leading"; cat "$@"; } >"$seeds/$harness/$file"
}
# One seed of the bytes of a text with the escapes of printf %b: \r, \n, \xNN.
seed_text() {
  local harness="$1" file="$2" text="$3"
  mkdir -p "$seeds/$harness"
  printf '%b' "$text" >"$seeds/$harness/$file"
}

# The configuration reader: every sample board's file, outside display mode
# (leading bit 0) and in it (1).
for board in "$demo"/*/BOARD.CFG; do
  type="$(basename "$(dirname "$board")")"
  seed configuration_fuzz "$type" 000 "$board"
  seed configuration_fuzz "$type-display" 001 "$board"
done

# The log readers: every sample board's log of January 3, 1994, the day the
# harness reads, led by its type's number (the order of LogType) times two,
# plus one in display mode.
boards="$(mktemp -d)"
trap 'rm -rf "$boards"' EXIT
number=0
for type in T PC R P G I S H C; do
  bash "$source_tree/scripts/make-board.sh" "$type" "$boards/$type" 1994-01-03
  log="$(find "$boards/$type" -type f ! -name BOARD.CFG)"
  seed log_readers_fuzz "$type" "$(printf '%03o' $((number * 2)))" "$log"
  seed log_readers_fuzz "$type-display" "$(printf '%03o' $((number * 2 + 1)))" "$log"
  number=$((number + 1))
done

# The sysop's templates, filled with no publication, with three and with 99.
for template in "$demo"/templates/*.ANS; do
  name="$(basename "$template" .ANS)"
  seed news_template_fuzz "$name" 000 "$template"
  seed news_template_fuzz "$name-3" 003 "$template"
  seed news_template_fuzz "$name-99" 143 "$template"
done
seed_text news_template_fuzz fields '\x03\x1b[0;1;33;44m@BBS:>24@ \x1b[36m@NETWORK:^20@ @@ @LONGDATE@\r\n@PUBLICATIONS:40@|@PUBCOUNT@\x1b[K\r\n@IMPORTED:5@ @EXPORTED:>5@ @STAMP@ @TIME@ @DATE@ @WEEKDAY@ @VERSION@\x1a'

# The terminal model: the templates' bytes as a screen, and the sequences
# of its header on one screen.
for template in "$demo"/templates/*.ANS; do
  seed ansi_terminal_fuzz "$(basename "$template" .ANS)" "" "$template"
done
seed_text ansi_terminal_fuzz sequences '\x1b[2J\x1b[1;5;33;44mHarbour\x1b[22;25;39;49m\x1b[K\r\n\x1b[s\x1b[10;75Hpast the edge\x1b[u\x1b[3B\t\bx\x1b7\x1b[40;1f\x1b[1K\x1b8\x1b[2C\x1b[9D\x1b[?25l\x1b(0y\x1b[2A\x1b[0m\n\r'

# The history file: as the update writes it, begun by hand without its
# header, and with rows that cannot be read among those that can.
history_header='day,network,log_type,imported,exported,last_transfer,runs'
seed_text history_row_fuzz written "$history_header\r\n1994-01-02,MetroNet,PC,28,9,06:18,1\r\n1994-01-03,MetroNet,PC,31,12,06:18,2\r\n1994-01-03,\"Net, \"\"East\"\"\",T,-5,32767,,1\r\n"
seed_text history_row_fuzz by-hand '1994-01-03,MetroNet,PC,31,12,06:18,2\n2099-12-31,NORTH,G,0,0,23:59,999\n'
seed_text history_row_fuzz unreadable "$history_header\r\n1994-02-30,MetroNet,PC,31,12,06:18,2\r\n\r\n1994-01-03,Metro\"Net,PC,31,12,06:18,2\r\n1994-01-03,\"two\r\nlines\",PC,1,2,24:00,0\r\n1994-01-03,MetroNet,PC,3x,12,06:18\r\n\"never closed,1994-01-04\r\n"

# The command line: argument 0 first, each argument ended by a NUL byte.
seed_text command_line_fuzz plain 'xferview\x00/NI\x00BOARD.CFG'
seed_text command_line_fuzz switches 'xferview\x00/3\x00/X4\x00/F12\x00/NS\x00/n1\x00mail.cfg'
seed_text command_line_fuzz installed '/usr/local/bin/xferview\x00/D1994-01-03\x00--history\x00HISTORY.CSV\x00--html=NEWS.HTM\x00--json\x00-\x00/home/bbs/BOARD.CFG'
seed_text command_line_fuzz statistics 'xferview\x00--stats\x00HISTORY.CSV\x00--days\x00365\x00--json=STATS.JSON'
seed_text command_line_fuzz template 'C:\\BBS\\XFERVIEW.EXE\x00/D-1\x00--template\x00LIGHTHOUSE.ANS\x00--bogus\x00C:/BBS/BOARD.CFG'
seed_text command_line_fuzz refused 'xferview\x00--days=0\x00--history\x00\x00BOARD.CFG'
seed_text command_line_fuzz questions 'xferview\x00--html\x00--help\x00--version'
