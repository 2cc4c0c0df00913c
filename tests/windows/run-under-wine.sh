#!/usr/bin/env bash
# Whole runs of the Windows build under wine, each beside the same run of the
# Linux build on the same board and day:
#
#   bash tests/windows/run-under-wine.sh [LINUX-BUILD [WINDOWS-BUILD]]
#
# (build/ and build-windows/ when not given). The boards come from
# scripts/make-board.sh, dated today: a clock preload does not reach a
# Windows program, so both runs read the real clock (the runs of the
# history take fixed days through /D). Each run has its own
# board folder with its own copy of the program, so that the files beside
# the program (XFERVIEW.ERR, MSG.TXT) are its own. The news files, the error
# log and the console (line ends aside: CR LF on Windows) of the .exe must
# be byte for byte those of the Linux build. XFERVIEW_WINE_KEEP=1 keeps the
# scratch folder of the runs for a look afterwards.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
linux_build="$(realpath "${1:-build}")"
windows_build="$(realpath "${2:-build-windows}")"
for program in "$linux_build/xferview" "$linux_build/uti/UTIHIGH.EXE" "$linux_build/uti/UTIIMPRT.EXE" \
               "$windows_build/xferview.exe" "$windows_build/uti/UTIHIGH.EXE" "$windows_build/uti/UTIIMPRT.EXE" \
               "$windows_build/tests/windows/show_arguments.exe" "$windows_build/tests/windows/killed_commit.exe"; do
  [ -f "$program" ] || { echo "run-under-wine.sh: $program is missing; build both first" >&2; exit 2; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/xferview-wine.XXXXXX")"
# A prefix of its own in the scratch folder; no Mono or Gecko is asked for,
# and wine says nothing of itself.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
tmux_socket="$work/tmux.socket"
mounted=()
cleanup() {
  tmux -S "$tmux_socket" kill-server >/dev/null 2>&1 || true
  wineserver -k >/dev/null 2>&1 || true
  local folder
  for folder in ${mounted[@]+"${mounted[@]}"}; do umount -l "$folder" 2>/dev/null || true; done
  [ -n "${XFERVIEW_WINE_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
# One server stays for all the runs; the first start makes the prefix and
# takes a while.
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1

day="$(date +%F)"
passed=0
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=$((failed + 1))
}

# new_board NAME TYPE: the folders NAME/linux and NAME/windows, each a board
# of log type TYPE for today with its own copy of the program.
new_board() {
  local side
  for side in linux windows; do
    bash "$root/scripts/make-board.sh" "$2" "$work/$1/$side" "$day"
  done
  cp "$linux_build/xferview" "$work/$1/linux/"
  cp "$windows_build/xferview.exe" "$work/$1/windows/"
}

# with_stand_ins NAME: the stand-in UTI programs of each build beside it,
# where xferview looks for them first.
with_stand_ins() {
  cp "$linux_build/uti/UTIHIGH.EXE" "$linux_build/uti/UTIIMPRT.EXE" "$work/$1/linux/"
  cp "$windows_build/uti/UTIHIGH.EXE" "$windows_build/uti/UTIIMPRT.EXE" "$work/$1/windows/"
}

# set_value NAME LINE VALUE: value line LINE of both configurations
# (comment lines not counted) becomes VALUE; "-" deletes it.
set_value() {
  local side config
  for side in linux windows; do
    config="$work/$1/$side/BOARD.CFG"
    awk -v line="$2" -v value="$3" 'BEGIN { ORS = "" }
      !/^;/ && ++values == line { if (value != "-") print value "\r\n"; next }
      { print $0 "\n" }' "$config" >"$config.new"
    mv "$config.new" "$config"
  done
}

# run_both NAME ARGUMENT...: runs each build in its board folder, with a
# PATH that holds no UTI program and the file $keys (none: /dev/null) as
# standard input; the console, standard error and the exit status go to
# console.txt, stderr.txt and status there.
run_both() {
  local name="$1"
  shift
  local status
  cd "$work/$name/linux"
  status=0
  PATH=/usr/bin:/bin ./xferview "$@" >console.txt 2>stderr.txt <"${keys:-/dev/null}" || status=$?
  echo "$status" >status
  cd "$work/$name/windows"
  status=0
  wine ./xferview.exe "$@" >console.txt 2>stderr.txt <"${keys:-/dev/null}" || status=$?
  echo "$status" >status
  cd "$root"
}

# expect_same NAME STATUS FILE...: both runs ended with STATUS, printed the
# same console, and left the same bytes in each FILE.
expect_same() {
  local name="$1" status="$2" file ok=1
  shift 2
  local linux="$work/$name/linux" windows="$work/$name/windows"
  [ "$(cat "$linux/status")" = "$status" ] || { fail "$name: the Linux build ended with $(cat "$linux/status"), not $status"; ok=0; }
  [ "$(cat "$windows/status")" = "$status" ] || { fail "$name: the .exe ended with $(cat "$windows/status"), not $status"; ok=0; }
  tr -d '\r' <"$windows/console.txt" | cmp -s - "$linux/console.txt" || { fail "$name: the consoles differ"; ok=0; }
  for file in "$@"; do
    [ -f "$linux/$file" ] || { fail "$name: the Linux build wrote no $file"; ok=0; continue; }
    cmp -s "$linux/$file" "$windows/$file" || { fail "$name: $file differs (or is missing) on Windows"; ok=0; }
  done
  [ "$ok" = 1 ] && passed=$((passed + 1))
  return 0
}

# --version and --help, each given alone, answer and end with 0.
for request in --version --help; do
  new_board "request$request" PC
  run_both "request$request" "$request"
  expect_same "request$request" 0
done

# The sample board of each log type, as it comes.
for type in PC T R P G I S H C; do
  new_board "board-$type" "$type"
  run_both "board-$type" /NI BOARD.CFG
  expect_same "board-$type" 0 NEWS.ASC NEWS.ANS
done

# Every style in each colour dialect: "A" ANSI, "G" @-codes headed by
# "@NOMORE", any other letter @-codes alone; and the publications screen of
# the type I board in the same three. Each run also writes the web page and
# the JSON summary, both forms of the long options.
for dialect in A G X; do
  for style in 1 2 3 4 5 6 7 8; do
    name="style-$style-$dialect"
    new_board "$name" PC
    set_value "$name" 4 "$style"
    set_value "$name" 5 "$dialect"
    run_both "$name" /NI BOARD.CFG --html page.html --json=summary.json
    expect_same "$name" 0 NEWS.ASC NEWS.ANS page.html summary.json
  done
  name="publications-$dialect"
  new_board "$name" I
  set_value "$name" 5 "$dialect"
  run_both "$name" /NI BOARD.CFG --html=page.html --json summary.json
  expect_same "$name" 0 NEWS.ASC NEWS.ANS page.html summary.json
done

# The UTF-8 bulletin (--utf8) byte for byte, in dialect "A" and in @X
# codes; the metrics (--metrics) but for the time each run ended, which is
# its own.
for dialect in A X; do
  name="utf8-metrics-$dialect"
  new_board "$name" PC
  set_value "$name" 5 "$dialect"
  run_both "$name" /NI BOARD.CFG --utf8 NEWS.UTF --metrics=M.PROM
  expect_same "$name" 0 NEWS.ASC NEWS.ANS NEWS.UTF
  for side in linux windows; do
    grep -v '^xferview_run_end_timestamp_seconds' "$work/$name/$side/M.PROM" >"$work/$name/$side/metrics-but-end" || true
  done
  grep -qF 'xferview_run_success{network="MetroNet",log_type="PC"} 1' "$work/$name/linux/metrics-but-end" \
    || fail "$name: the Linux build wrote no metrics of a run that succeeded"
  cmp -s "$work/$name/linux/metrics-but-end" "$work/$name/windows/metrics-but-end" \
    || fail "$name: the metrics differ on Windows beyond the time the run ended"
done

# --json -: standard output is the JSON, byte for byte the same (no CR
# added on Windows); the console's lines are on standard error.
new_board json-stdout PC
run_both json-stdout /NI BOARD.CFG --json -
expect_same json-stdout 0 NEWS.ASC NEWS.ANS
cmp -s "$work/json-stdout/linux/console.txt" "$work/json-stdout/windows/console.txt" \
  || fail "json-stdout: the JSON on standard output differs on Windows"
tr -d '\r' <"$work/json-stdout/windows/stderr.txt" | cmp -s - "$work/json-stdout/linux/stderr.txt" \
  || fail "json-stdout: the console on standard error differs on Windows"
grep -q "XFERVIEW complete." "$work/json-stdout/linux/stderr.txt" \
  || fail "json-stdout: the console is not on standard error"

# The sysop's own screen: the example template with every field, on a mail
# board and on a board of publications, in ANSI and in @X codes, with its
# page. It shows the time of day, which each run reads from the clock, so
# both runs start early enough in a minute to end within it.
for dialect in A G; do
  for type in PC I; do
    name="template-$type-$dialect"
    new_board "$name" "$type"
    set_value "$name" 5 "$dialect"
    for side in linux windows; do
      cp "$root/demo/templates/LIGHTHOUSE.ANS" "$work/$name/$side/"
    done
    while [ "$(date +%-S)" -gt 40 ]; do sleep 1; done
    run_both "$name" /NI --template LIGHTHOUSE.ANS --html page.html BOARD.CFG
    expect_same "$name" 0 NEWS.ASC NEWS.ANS page.html
  done
done

# The history of two networks in one file, over two days given by /D with a
# day between them: the sample board PC (MetroNet) and, beside it, the
# sample board S (TestNet) with its configuration S.CFG; each run's history
# file must be the same on both, and so must --stats of it, as tables and as
# JSON. The days are fixed, so nothing here depends on the clock.
first_day=2024-02-28
second_day=2024-03-01
# history_logs NAME DAY: the logs of both boards of NAME, for DAY.
history_logs() {
  local side
  for side in linux windows; do
    bash "$root/scripts/make-board.sh" PC "$work/$1/$side" "$2"
    bash "$root/scripts/make-board.sh" S "$work/$1/$side/s-board" "$2"
    mv "$work/$1/$side/s-board/BOARD.CFG" "$work/$1/$side/S.CFG"
    mv "$work/$1/$side/s-board/sbbsecho.log" "$work/$1/$side/"
  done
}
new_board history PC
history_logs history "$first_day"
# The second run of a day replaces its row (and counts 2 runs); /NS writes
# no news files but keeps the history.
for run in "/D$first_day BOARD.CFG" "/D$first_day /NS BOARD.CFG" "/D$first_day S.CFG"; do
  # shellcheck disable=SC2086  # the words are the arguments
  run_both history /NI --history HISTORY.CSV $run
  expect_same history 0 HISTORY.CSV
done
history_logs history "$second_day"
for run in "/D$second_day S.CFG" "/D$second_day BOARD.CFG"; do
  # shellcheck disable=SC2086
  run_both history /NI --history=HISTORY.CSV $run
  expect_same history 0 HISTORY.CSV NEWS.ASC NEWS.ANS
done
# The rows as the sample logs tell them (a header, two days of two
# networks), so that the files compared are not both empty or both wrong.
expected_history="day,network,log_type,imported,exported,last_transfer,runs
$first_day,MetroNet,PC,31,12,06:18,2
$first_day,TestNet,S,20,4,06:30,1
$second_day,MetroNet,PC,31,12,06:18,1
$second_day,TestNet,S,20,4,06:30,1"
[ "$(tr -d '\r' <"$work/history/linux/HISTORY.CSV")" = "$expected_history" ] \
  || fail "history: the Linux build wrote other rows: $(cat "$work/history/linux/HISTORY.CSV")"
# --stats prints to the console, whose line ends are CR LF on Windows; the
# JSON is bytes of its own, on standard output or in a file.
stats_day="/D$second_day"
run_both history "$stats_day" --stats HISTORY.CSV
expect_same history 0
sed 's/$/\r/' "$work/history/linux/console.txt" | cmp -s - "$work/history/windows/console.txt" \
  || fail "history: --stats on Windows is not the Linux output with CR LF line ends"
grep -qF "TestNet" "$work/history/linux/console.txt" || fail "history: --stats shows no TestNet"
run_both history "$stats_day" --stats=HISTORY.CSV --days 7 --json stats.json
expect_same history 0 stats.json
run_both history "$stats_day" --stats HISTORY.CSV --json -
expect_same history 0
cmp -s "$work/history/linux/console.txt" "$work/history/windows/console.txt" \
  || fail "history: the JSON of --stats on standard output differs on Windows"
grep -qF '"MetroNet"' "$work/history/linux/console.txt" || fail "history: the JSON of --stats names no MetroNet"

# --quiet-after: the last transfer of the history's second day lies far
# behind the real clock, so the network is named, on standard error and in
# the summary, the same on both; the exit status stays 0.
run_both history "/D$second_day" /NI /NS --history HISTORY.CSV --quiet-after 1 --json quiet.json BOARD.CFG
expect_same history 0 quiet.json
tr -d '\r' <"$work/history/windows/stderr.txt" | cmp -s - "$work/history/linux/stderr.txt" \
  || fail "history: the warning of a silent link differs on Windows"
grep -qF "xferview: No mail from MetroNet since $second_day 06:18 (--quiet-after 1)" "$work/history/linux/stderr.txt" \
  || fail "history: the Linux build named no silent link: $(cat "$work/history/linux/stderr.txt")"

# The report as a FidoNet packet into a folder (--packet): a netmail from a
# point and an echomail, and the --stats tables posted to an echo. The
# packet holds the clock's minute, so both runs start early enough in a
# minute to end within it. Its serial is the one after XFERVIEW.MID's, but
# never below the clock's seconds since 1970, which differ between the two
# runs: each side starts from a serial far ahead of the clock. Each side
# leaves the same packet under the same name, and the same XFERVIEW.MID.
expect_same_packet() {
  local name="$1" packet
  packet="$(cd "$work/$name/linux" && ls inbound)"
  [ -n "$packet" ] || { fail "$name: the Linux build posted no packet"; return 0; }
  [ "$packet" = f0000001.pkt ] || fail "$name: the packet is $packet, not the one after XFERVIEW.MID's serial"
  expect_same "$name" 0 XFERVIEW.MID "inbound/$packet"
  [ "$(ls "$work/$name/windows/inbound")" = "$packet" ] || fail "$name: the .exe left other files than $packet"
}
# A pair that a slow start of wine carried into the next minute is run
# again, from empty folders.
#   run_both_in_one_minute NAME ARGUMENT...
run_both_in_one_minute() {
  local name="$1" try side
  for try in 1 2 3; do
    for side in linux windows; do
      rm -rf "$work/$name/$side/inbound"
      mkdir -p "$work/$name/$side/inbound"
      printf 'f0000000\r\n' >"$work/$name/$side/XFERVIEW.MID"
    done
    while [ "$(date +%-S)" -gt 30 ]; do sleep 1; done
    local minute
    minute="$(date +%H%M)"
    run_both "$@"
    [ "$(date +%H%M)" != "$minute" ] || return 0
  done
}
for area in "" BOARD.ECHO; do
  name="packet${area:+-echo}"
  new_board "$name" H
  run_both_in_one_minute "$name" /NS BOARD.CFG --packet inbound --address 21:1/101.7 ${area:+--area "$area"}
  expect_same_packet "$name"
done
run_both_in_one_minute history "$stats_day" --stats HISTORY.CSV --packet inbound --address 21:1/101 --area STATS
expect_same_packet history

# A news file that is a symbolic link to where the board shows it keeps its
# link: the file it points to is the one replaced.
new_board linked-news PC
for side in linux windows; do
  mkdir "$work/linked-news/$side/shown"
  echo "yesterday's bulletin" >"$work/linked-news/$side/shown/news.asc"
  ln -s shown/news.asc "$work/linked-news/$side/NEWS.ASC"
done
run_both linked-news /NI BOARD.CFG
expect_same linked-news 0 shown/news.asc NEWS.ANS
[ -L "$work/linked-news/windows/NEWS.ASC" ] || fail "linked-news: the .exe put a file in place of the link"

# Folders of the page and the history that are the run's own links to
# folders elsewhere: followed, on both (wine gives every file the run's
# user as its owner, so another user's link cannot be planted here; the
# refusal is the Linux build's test).
new_board linked-folders PC
for side in linux windows; do
  mkdir "$work/linked-folders/$side/shown" "$work/linked-folders/$side/kept"
  ln -s shown "$work/linked-folders/$side/www"
  ln -s kept "$work/linked-folders/$side/data"
done
run_both linked-folders /NI BOARD.CFG --html www/P.HTM --history data/H.CSV
expect_same linked-folders 0 shown/P.HTM kept/H.CSV NEWS.ASC NEWS.ANS

# Display mode with keys from a pipe: any byte but ESC goes on, ESC ends the
# run, and so does the end of the input.
keys="$work/keys"
printf 'xxxxxxxx' >"$keys"
new_board display-all PC
run_both display-all /0 BOARD.CFG
expect_same display-all 0
printf '\033' >"$keys"
new_board display-escape PC
run_both display-escape /0 BOARD.CFG
expect_same display-escape 0
: >"$keys"
new_board display-end-of-input I
run_both display-end-of-input /3 BOARD.CFG
expect_same display-end-of-input 0
unset keys

# Keys from the console: tmux gives the .exe a terminal, which wine makes
# its console. The screens show in their own characters; any key goes on,
# an arrow key (a prefix and a code) as well, and Esc ends the run with 0.
new_board console-keys PC
folder="$work/console-keys/windows"
tmux -S "$tmux_socket" new-session -d -x 100 -y 40 \
  "cd '$folder' && wine ./xferview.exe /0 BOARD.CFG; echo \$? >status.tmp; mv status.tmp status; sleep 60"
pane() { tmux -S "$tmux_socket" capture-pane -p -S -; }
# wait_for_pane TEXT: up to 10 seconds until the console shows TEXT.
wait_for_pane() {
  for _ in $(seq 100); do
    pane | grep -qF "$1" && return 0
    sleep 0.1
  done
  return 1
}
ok=1
wait_for_pane "Press any key" || { fail "console-keys: no pause shown"; ok=0; }
pane | grep -qF "║            XFERVIEW v3.5           ║" || { fail "console-keys: the banner is not shown in its box"; ok=0; }
# Each key shows the next screen and its pause, one at a time: the arrow
# key's code is no key of its own.
pauses() { tmux -S "$tmux_socket" capture-pane -p -S - | grep -cF "Press any key"; }
shown=1
for key in x Up; do
  tmux -S "$tmux_socket" send-keys "$key"
  shown=$((shown + 1))
  for _ in $(seq 100); do
    [ "$(pauses)" -ge "$shown" ] && break
    sleep 0.1
  done
  sleep 0.5
  [ "$(pauses)" = "$shown" ] || { fail "console-keys: after the key $key, $(pauses) pauses shown, not $shown"; ok=0; }
  [ ! -f "$folder/status" ] || { fail "console-keys: the key $key ended the run"; ok=0; }
done
tmux -S "$tmux_socket" send-keys Escape
for _ in $(seq 100); do
  [ -f "$folder/status" ] && break
  sleep 0.1
done
[ "$(cat "$folder/status" 2>/dev/null)" = 0 ] || { fail "console-keys: Esc did not end the run with 0"; ok=0; }
[ "$(pauses)" = "$shown" ] || { fail "console-keys: Esc showed another screen before the end"; ok=0; }
tmux -S "$tmux_socket" kill-server >/dev/null 2>&1 || true
[ "$ok" = 1 ] && passed=$((passed + 1))

# Ctrl-C at the console while display mode waits for a key: the wait
# ends and the run ends with 130.
new_board console-interrupt PC
folder="$work/console-interrupt/windows"
tmux -S "$tmux_socket" new-session -d -x 100 -y 40 \
  "cd '$folder' && wine ./xferview.exe /0 BOARD.CFG; echo \$? >status.tmp; mv status.tmp status; sleep 60"
if wait_for_pane "Press any key"; then
  tmux -S "$tmux_socket" send-keys C-c
  for _ in $(seq 100); do
    [ -f "$folder/status" ] && break
    sleep 0.1
  done
  if [ "$(cat "$folder/status" 2>/dev/null)" = 130 ]; then
    passed=$((passed + 1))
  else
    fail "console-interrupt: Ctrl-C did not end the run with 130 ($(cat "$folder/status" 2>/dev/null || echo "still running"))"
  fi
else
  fail "console-interrupt: no pause shown"
fi
tmux -S "$tmux_socket" kill-server >/dev/null 2>&1 || true

# The report through the stand-ins, into forum 12 of each board's message
# base. The message holds the time of the run, which is its own.
new_board report PC
with_stand_ins report
run_both report /F12 BOARD.CFG
expect_same report 0 NEWS.ASC NEWS.ANS
for side in linux windows; do
  message="$work/report/$side/MSGBASE/12/1.MSG"
  [ -f "$message" ] || { fail "report: no message in forum 12 of the $side run"; continue; }
  for exchanged in MSG.TXT UTIHIGH.NUM; do
    [ ! -e "$work/report/$side/$exchanged" ] || fail "report: the $side run left $exchanged behind"
  done
  awk 'NR != 7' "$message" >"$work/report/$side/message-but-time"
done
if cmp -s "$work/report/linux/message-but-time" "$work/report/windows/message-but-time"; then
  passed=$((passed + 1))
else
  fail "report: the messages differ beyond the time of the run"
fi

# The stand-ins found along PATH (wine puts WINEPATH in front of it) when the
# current directory has none: the report is posted all the same.
new_board report-along-path PC
folder="$work/report-along-path/windows"
status=0
(cd "$folder" && WINEPATH="$(winepath -w "$windows_build/uti")" wine ./xferview.exe /NS /F3 BOARD.CFG \
  >console.txt 2>&1 </dev/null) || status=$?
if [ "$status" = 0 ] && [ -f "$folder/MSGBASE/3/1.MSG" ]; then
  passed=$((passed + 1))
else
  fail "report-along-path: status $status, no message in forum 3"
fi

# A forum with blanks, quotes and backslashes reaches both UTI programs as
# one argument, unchanged, through the quoting of the Windows command line.
forums=('1 2' 'a "b' '"' '\"' 'a\ b' ' \\' $'1\t2' '"a"')
new_board forum PC
cp "$windows_build/tests/windows/show_arguments.exe" "$work/forum/windows/UTIHIGH.EXE"
cp "$windows_build/tests/windows/show_arguments.exe" "$work/forum/windows/UTIIMPRT.EXE"
for forum in "${forums[@]}"; do
  folder="$work/forum/windows"
  rm -f "$folder/ARGUMENTS.TXT"
  status=0
  (cd "$folder" && wine ./xferview.exe /NS "/F$forum" BOARD.CFG >console.txt 2>&1 </dev/null) || status=$?
  expected="$(printf '[%s]\n[%s]' "$forum" "$forum")"
  if [ "$status" = 0 ] && [ "$(cat "$folder/ARGUMENTS.TXT" 2>/dev/null)" = "$expected" ]; then
    passed=$((passed + 1))
  else
    fail "forum '$forum': status $status, the programs were given $(cat "$folder/ARGUMENTS.TXT" 2>/dev/null || echo nothing)"
  fi
done

# A child that does not end by exiting: its status as DOS gave it, 256 for
# Ctrl-C and 512 for any other abnormal end or the time limit (one second
# here, for a child that would wait a minute), is error 13.
new_board child-ending PC
cp "$windows_build/tests/windows/show_arguments.exe" "$work/child-ending/windows/UTIHIGH.EXE"
for ending in wait:512 ctlc:256 crsh:512 7:7; do
  forum="${ending%%:*}"
  folder="$work/child-ending/windows"
  rm -f "$folder/XFERVIEW.ERR"
  status=0
  started="$(date +%s)"
  (cd "$folder" && XFERVIEW_CHILD_TIMEOUT=1 wine ./xferview.exe /NS "/F$forum" BOARD.CFG >console.txt 2>&1 </dev/null) ||
    status=$?
  took=$(($(date +%s) - started))
  told="An unknown UTIHIGH error #${ending#*:} has occurred. "
  if [ "$status" = 1 ] && [ "$took" -lt 30 ] && grep -qF "$told" "$folder/console.txt" &&
     grep -qF "$told" "$folder/XFERVIEW.ERR" && [ -f "$folder/MSG.TXT" ]; then
    passed=$((passed + 1))
  else
    fail "child ending '$forum': status $status after $took s; console: $(tr -d '\r' <"$folder/console.txt" | tail -n 3)"
  fi
done

# Ctrl-C (wine turns SIGINT into it) while a child runs: the child is
# ended, the interruption told and logged, and the run ends with 130.
new_board interrupt PC
folder="$work/interrupt/windows"
cp "$windows_build/tests/windows/show_arguments.exe" "$folder/UTIHIGH.EXE"
cd "$folder"
wine ./xferview.exe /NS /Fwait BOARD.CFG >console.txt 2>&1 </dev/null &
running=$!
cd "$root"
for _ in $(seq 100); do
  [ -f "$folder/ARGUMENTS.TXT" ] && break
  sleep 0.1
done
kill -INT "$running"
status=0
wait "$running" || status=$?
told="XFERVIEW was interrupted by signal 2 (SIGINT)."
if [ "$status" = 130 ] && grep -qF "$told" "$folder/console.txt" && grep -qF "$told" "$folder/XFERVIEW.ERR" &&
   [ -f "$folder/MSG.TXT" ] && ! ps -eo args | grep -F "UTIHIGH.EXE wait" | grep -qF "interrupt\windows"; then
  passed=$((passed + 1))
else
  fail "interrupt: status $status; console: $(tr -d '\r' <"$folder/console.txt" | tail -n 2)"
fi

# Ctrl-C while display mode waits for a key from a pipe that stays open
# and silent (a FIFO that the script holds open for writing): the wait
# ends, the interruption is told, and the run ends with 130, as the Linux
# build ends on a signal there. (Under wine a FIFO cannot be opened as a
# file, so the log cannot be one.)
new_board interrupt-keys PC
folder="$work/interrupt-keys/windows"
mkfifo "$folder/silent"
exec {silent}<>"$folder/silent"
cd "$folder"
wine ./xferview.exe /0 BOARD.CFG >console.txt 2>&1 <silent &
running=$!
cd "$root"
for _ in $(seq 100); do
  grep -qF "Press any key" "$folder/console.txt" && break
  sleep 0.1
done
sleep 0.5
kill -INT "$running"
ended=0
for _ in $(seq 100); do
  kill -0 "$running" 2>/dev/null || { ended=1; break; }
  sleep 0.1
done
[ "$ended" = 1 ] || kill -KILL "$running" 2>/dev/null || true
status=0
wait "$running" || status=$?
exec {silent}>&-
told="XFERVIEW was interrupted by signal 2 (SIGINT)."
if [ "$ended" = 1 ] && [ "$status" = 130 ] && grep -qF "$told" "$folder/console.txt"; then
  passed=$((passed + 1))
else
  fail "interrupt-keys: status $status (ended by Ctrl-C: $ended); console: $(tr -d '\r' <"$folder/console.txt" | tail -n 2)"
fi

# Two runs that share a program directory take turns: the second waits,
# told so, while the first holds the lock through its report (a child that
# waits until its time limit of 3 seconds), and then runs as usual.
new_board lock PC
folder="$work/lock/windows"
cp "$windows_build/tests/windows/show_arguments.exe" "$folder/UTIHIGH.EXE"
cp "$windows_build/tests/windows/show_arguments.exe" "$folder/UTIIMPRT.EXE"
cd "$folder"
XFERVIEW_CHILD_TIMEOUT=3 wine ./xferview.exe /NS /Fwait BOARD.CFG >first.txt 2>&1 </dev/null &
first=$!
for _ in $(seq 100); do
  [ -f ARGUMENTS.TXT ] && break
  sleep 0.1
done
second_status=0
wine ./xferview.exe /NS /F1 BOARD.CFG >second.txt 2>&1 </dev/null || second_status=$?
first_status=0
wait "$first" || first_status=$?
cd "$root"
if [ "$first_status" = 1 ] && [ "$second_status" = 0 ] &&
   grep -qF "===> Waiting for another XFERVIEW run to end" "$folder/second.txt" &&
   [ "$(cat "$folder/ARGUMENTS.TXT")" = "$(printf '[wait]\n[1]\n[1]')" ]; then
  passed=$((passed + 1))
else
  fail "lock: the runs ended with $first_status and $second_status; the programs were given $(tr '\n' ' ' <"$folder/ARGUMENTS.TXT")"
fi

# A commit of the news files cut short: killed_commit.exe writes today's
# pair (the bytes of the Linux build's run on the same board) through the
# program's platform, records the commit, and ends its process before the
# first move ("before") or between the two ("between"). The next run of the
# .exe, which writes no news files, puts the old pair back or completes
# today's, byte for byte, and leaves neither the record nor a temporary
# file beside them; the Linux build, killed by strace at the same rename,
# leaves the same after its own next run. A commit cut short between the
# moves whose new ANSI file is lost since cannot be completed: the old
# ASCII file comes back from where the commit kept it.
old_ascii=$'yesterday\'s bulletin\r\n'
old_ansi=$'\033[0myesterday\'s colours\r\n'
# cut_short_board NAME: a board whose news files are yesterday's, with
# today's pair beside it as TODAY.ASC and TODAY.ANS and the probe.
cut_short_board() {
  local side
  new_board "$1" PC
  (cd "$work/$1/linux" && PATH=/usr/bin:/bin ./xferview /NI BOARD.CFG >/dev/null 2>&1 </dev/null) \
    || fail "$1: the Linux build wrote no news files"
  for side in windows linux; do
    cp "$work/$1/linux/NEWS.ASC" "$work/$1/$side/TODAY.ASC"
    cp "$work/$1/linux/NEWS.ANS" "$work/$1/$side/TODAY.ANS"
  done
  for side in linux windows; do
    printf '%s' "$old_ascii" >"$work/$1/$side/NEWS.ASC"
    printf '%s' "$old_ansi" >"$work/$1/$side/NEWS.ANS"
  done
  cp "$windows_build/tests/windows/killed_commit.exe" "$work/$1/windows/"
}
# left_beside FOLDER: what stands beside the news files there, but for them.
left_beside() {
  (cd "$1" && find . -maxdepth 1 -name 'NEWS.A*' ! -name NEWS.ASC ! -name NEWS.ANS -printf '%f ')
}
# expect_pair NAME FOLDER DAY: the news files in FOLDER are, byte for byte,
# the pair of DAY (today: TODAY.ASC and TODAY.ANS; yesterday), and nothing
# stands beside them.
expect_pair() {
  local ok=1
  if [ "$3" = yesterday ]; then
    [ "$(cat "$2/NEWS.ASC"; echo .)" = "$old_ascii." ] || { fail "$1: NEWS.ASC is not yesterday's"; ok=0; }
    [ "$(cat "$2/NEWS.ANS"; echo .)" = "$old_ansi." ] || { fail "$1: NEWS.ANS is not yesterday's"; ok=0; }
  else
    cmp -s "$2/NEWS.ASC" "$2/TODAY.ASC" || { fail "$1: NEWS.ASC is not today's"; ok=0; }
    cmp -s "$2/NEWS.ANS" "$2/TODAY.ANS" || { fail "$1: NEWS.ANS is not today's"; ok=0; }
  fi
  [ -z "$(left_beside "$2")" ] || { fail "$1: left beside the news files: $(left_beside "$2")"; ok=0; }
  [ "$ok" = 1 ]
}
for cut in before:before:1:yesterday between:between:2:today lost:between:2:yesterday; do
  IFS=: read -r case mode rename expected <<<"$cut"
  name="cut-short-$case"
  cut_short_board "$name"
  folder="$work/$name/windows"
  status=0
  (cd "$folder" && wine ./killed_commit.exe "$mode" NEWS.ASC NEWS.ANS TODAY.ASC TODAY.ANS >probe.txt 2>&1 </dev/null) ||
    status=$?
  [ "$status" = 9 ] || fail "$name: the probe ended with $status, not as killed: $(tr -d '\r' <"$folder/probe.txt")"
  [ -f "$folder/NEWS.ASC.xferview-commit" ] || fail "$name: the probe left no record"
  [ "$case" = lost ] && rm "$folder"/NEWS.ANS.??????
  if command -v strace >/dev/null; then
    (cd "$work/$name/linux" && PATH=/usr/bin:/bin strace -o /dev/null -qq -e signal=none -e trace=renameat2 \
      -e "inject=renameat2:signal=SIGKILL:when=$rename" ./xferview /NI BOARD.CFG </dev/null) >/dev/null 2>&1 || true
    [ "$case" = lost ] && rm "$work/$name/linux"/NEWS.ANS.??????
    run_both "$name" /NI /NS BOARD.CFG
    expect_same "$name" 0 NEWS.ASC NEWS.ANS
    expect_pair "$name (Linux)" "$work/$name/linux" "$expected" || true
  else
    echo "$name: the Linux build's side skipped, strace is missing"
    status=0
    (cd "$folder" && wine ./xferview.exe /NI /NS BOARD.CFG >console.txt 2>&1 </dev/null) || status=$?
    echo "$status" >"$folder/status"
  fi
  [ "$(cat "$folder/status")" = 0 ] ||
    fail "$name: the next run ended with $(cat "$folder/status"): $(tr -d '\r' <"$folder/console.txt" | tail -n 2)"
  expect_pair "$name" "$folder" "$expected" && passed=$((passed + 1))
done

# A commit going on: the probe records it, moves the ASCII file in and
# holds its record until the file GO appears. A run of the .exe started
# then waits for it rather than take it for one cut short, and runs once the
# probe's commit is whole; the probe's second move finds its new file where
# it left it.
name=held-commit
cut_short_board "$name"
folder="$work/$name/windows"
cd "$folder"
wine ./killed_commit.exe hold NEWS.ASC NEWS.ANS TODAY.ASC TODAY.ANS >probe.txt 2>&1 </dev/null &
probe=$!
for _ in $(seq 100); do
  [ -f HOLDING ] && break
  sleep 0.1
done
wine ./xferview.exe /NI BOARD.CFG >console.txt 2>&1 </dev/null &
running=$!
cd "$root"
ok=1
[ -f "$folder/HOLDING" ] || { fail "$name: the probe did not hold its commit"; ok=0; }
sleep 2
kill -0 "$running" 2>/dev/null || { fail "$name: the run did not wait for the commit going on"; ok=0; }
if ! cmp -s "$folder/NEWS.ASC" "$folder/TODAY.ASC" || [ "$(cat "$folder/NEWS.ANS"; echo .)" != "$old_ansi." ] ||
   [ ! -f "$folder/NEWS.ASC.xferview-commit" ]; then
  fail "$name: the commit going on was not left as it was"
  ok=0
fi
touch "$folder/GO"
probe_status=0
wait "$probe" || probe_status=$?
status=0
wait "$running" || status=$?
[ "$probe_status" = 0 ] || { fail "$name: the probe ended with $probe_status: $(tr -d '\r' <"$folder/probe.txt")"; ok=0; }
[ "$status" = 0 ] || { fail "$name: the run ended with $status: $(tr -d '\r' <"$folder/console.txt" | tail -n 2)"; ok=0; }
expect_pair "$name" "$folder" today || ok=0
[ "$ok" = 1 ] && passed=$((passed + 1))

# Errors 2 (no configuration file), 7 (nine value lines), 8 (no log) and 12
# (no UTI program to be found): the same message on the console and the
# same entry in XFERVIEW.ERR beside the program.
new_board error-2 PC
run_both error-2 NOSUCH.CFG
expect_same error-2 1 XFERVIEW.ERR
new_board error-7 PC
set_value error-7 10 -
run_both error-7 /NI BOARD.CFG
expect_same error-7 1 XFERVIEW.ERR
new_board error-8 PC
set_value error-8 8 NOSUCH.LOG
run_both error-8 /NI BOARD.CFG
expect_same error-8 1 XFERVIEW.ERR
new_board error-12 PC
run_both error-12 BOARD.CFG
expect_same error-12 1 XFERVIEW.ERR MSG.TXT

# Errors 4 and 5 (a news file in a folder that is not there) and 11 (a
# folder in the place of MSG.TXT). After error 5 the ASCII news file keeps
# its old content, on both.
new_board error-4 PC
set_value error-4 9 NOSUCH/NEWS.ASC
run_both error-4 /NI BOARD.CFG
expect_same error-4 1 XFERVIEW.ERR
new_board error-5 PC
set_value error-5 10 NOSUCH/NEWS.ANS
for side in linux windows; do
  echo "yesterday's bulletin" >"$work/error-5/$side/NEWS.ASC"
done
run_both error-5 /NI BOARD.CFG
expect_same error-5 1 XFERVIEW.ERR NEWS.ASC
grep -q "yesterday's bulletin" "$work/error-5/windows/NEWS.ASC" || fail "error-5: the old ASCII news file was not kept"
new_board error-11 PC
mkdir "$work/error-11/linux/MSG.TXT" "$work/error-11/windows/MSG.TXT"
run_both error-11 BOARD.CFG
# The message names the program directory: "./" here, the folder of the
# .exe's own path under wine (argument 0 is the full Windows path there).
windows_folder="$(winepath -w "$work/error-11/windows" 2>/dev/null)\\"
for told in console.txt XFERVIEW.ERR; do
  FOLDER="$windows_folder" perl -pi -e 's/\Q$ENV{FOLDER}\E/.\//g' "$work/error-11/windows/$told"
done
expect_same error-11 1 XFERVIEW.ERR

# A full disk under the error log (a small tmpfs, for root only): the entry
# of error 8 finds room for a few bytes, the write after them fails, and
# the log is cut back to its old entries; the loss is told.
if [ "$(id -u)" = 0 ]; then
  folder="$work/full-error-log/windows"
  mkdir -p "$folder"
  room=$(($(stat -c %s "$windows_build/xferview.exe") / 1024 + 256))
  if mount -t tmpfs -o "size=${room}k" tmpfs "$folder"; then
    mounted+=("$folder")
    bash "$root/scripts/make-board.sh" PC "$folder" "$day"
    cp "$windows_build/xferview.exe" "$folder/"
    # Old entries of nearly a page: a few bytes of room in its last page
    # once the rest of the disk is filled.
    old_entries="$(printf 'an old entry%04082d' 0)"
    printf '%s' "$old_entries" >"$folder/XFERVIEW.ERR"
    cat /dev/zero >"$folder/filler" 2>/dev/null || true
    status=0
    told="$work/full-error-log/stderr.txt"  # off the full disk
    (cd "$folder" && wine ./xferview.exe /NI NOSUCH.CFG >/dev/null 2>"$told" </dev/null) || status=$?
    if [ "$status" = 1 ] && [ "$(cat "$folder/XFERVIEW.ERR")" = "$old_entries" ] &&
       grep -qF "XFERVIEW.ERR was not written: " "$told"; then
      passed=$((passed + 1))
    else
      fail "full-error-log: status $status, $(stat -c %s "$folder/XFERVIEW.ERR") bytes in XFERVIEW.ERR, not ${#old_entries}; $(tr -d '\r' <"$told")"
    fi
  else
    fail "full-error-log: no small file system could be mounted"
  fi
else
  echo "full-error-log: skipped, only root may mount the small file system"
fi

if [ "$(date +%F)" != "$day" ]; then
  fail "the day changed while the runs went on; the news files of the two days cannot be the same"
fi
echo "wine: $passed passed, $failed failed"
[ "$failed" = 0 ]
