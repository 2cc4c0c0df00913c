#!/usr/bin/env bash
# A real FTN exchange on loopback between a hub, 21:1/100, and a board,
# 21:1/101, with Debian's binkd and crashmail, for the test of the type C
# reader (ftn_exchange_test.cc). It must run inside a private network
# namespace (unshare -n), which has only loopback: the binkd port clashes
# with nothing and no traffic leaves the machine.
#
#   ftn_exchange.sh LAB LIBFAKETIME CLOCK HUB_NETMAILS HUB_ECHOMAILS BOARD_NETMAILS BOARD_ECHOMAILS BOARD_LOGLEVEL
#
# LAB is an empty folder; hub/ and board/ are made in it, each program run
# with its node's folder as the current directory. The hub writes netmail
# for the board's sysop and echomail in TESTNET.GENERAL with crashwrite and
# packs them with crashmail; the board polls the hub with binkd and tosses
# what came; then the board writes mail of its own, tosses it (so it is
# packed for the hub), scans its areas, and polls again to send it; the hub
# tosses it; the board then tosses and scans once more, finding nothing.
# The board's crashmail logs at BOARD_LOGLEVEL, the hub's at 3. Every crashmail runs with its clock set by libfaketime to
# CLOCK ("YYYY-MM-DD hh:mm:ss"), so its log carries that day and time.
# Every step is bounded by timeout; the first that fails ends the script
# with a status other than 0 and its output on standard error.
set -euo pipefail
[ $# -eq 8 ] || { echo "usage: ftn_exchange.sh LAB LIBFAKETIME CLOCK HUB_NET HUB_ECHO BOARD_NET BOARD_ECHO BOARD_LOGLEVEL" >&2; exit 2; }
lab="$1" faketime_library="$2" clock="$3"
hub_netmails="$4" hub_echomails="$5" board_netmails="$6" board_echomails="$7" board_loglevel="$8"
port=24554
password=secret

# shellcheck source=tests/e2e/ftn_lab.sh
. "$(dirname "$0")/ftn_lab.sh"
# shellcheck source=tests/e2e/crashmail_prefs.sh
. "$(dirname "$0")/crashmail_prefs.sh"
ip link set lo up

# The node folder, crashmail.prefs and binkd.cfg of one node: its node
# number, the other's, the other's line in binkd.cfg (where it is reached,
# and its password), and crashmail's LOGLEVEL.
make_node() {
  local name="$1" node="$2" link="$3" link_host="$4" loglevel="$5"
  local dir="$lab/$name"
  mkdir -p "$dir"/{inbound,inbound-insecure,outbound,tmp,temp-inbound,create,local,msgbase,log}
  {
    crashmail_prefs_head "Sysop of $name" "$loglevel" "21:1/$node.0"
    cat <<PREFS
NODE 21:1/$link.0 "" "$password" PACKNETMAIL
ROUTE "*:*/*.*" "21:1/$link.0" 21:1/$node.0
NETMAIL "NETMAIL" 21:1/$node.0 JAM "msgbase/NETMAIL"
AREA "BAD" 21:1/$node.0 JAM "msgbase/BAD"
AREA "TESTNET.GENERAL" 21:1/$node.0 JAM "msgbase/GENERAL"
EXPORT 21:1/$link.0
PREFS
  } >"$dir/crashmail.prefs"
  write_binkd_cfg "$name" "$node" "$link" "$link_host" inbound inbound-insecure
}
make_node hub 100 101 - 3
make_node board 101 100 "127.0.0.1:$port" "$board_loglevel"

echo "The text of a test message." >"$lab/text.txt"

crashmail_in() {
  local name="$1"
  shift
  in_node "$name" env LD_PRELOAD="$faketime_library" FAKETIME="@$clock" crashmail SETTINGS crashmail.prefs "$@"
}
# crashwrite of `count` messages from one node: netmail to the other's
# sysop, or echomail in TESTNET.GENERAL.
write_mail() {
  local name="$1" from="$2" to="$3" kind="$4" count="$5"
  for ((i = 1; i <= count; i++)); do
    if [ "$kind" = netmail ]; then
      in_node "$name" crashwrite DIR local FROMNAME "Sysop of $name" FROMADDR "$from" TONAME "Sysop" \
        TOADDR "$to" SUBJECT "netmail $i from $name" TEXT ../text.txt
    else
      in_node "$name" crashwrite DIR local FROMNAME "Sysop of $name" FROMADDR "$from" AREA TESTNET.GENERAL \
        SUBJECT "echomail $i from $name" TEXT ../text.txt
    fi
  done
}

start_hub_binkd 120

# The hub's mail for the board, packed by the hub's crashmail.
write_mail hub 21:1/100 21:1/101 netmail "$hub_netmails"
write_mail hub 21:1/100 21:1/101 echomail "$hub_echomails"
crashmail_in hub TOSSDIR local NOSECURITY

# The board fetches and tosses it.
in_node board binkd -p -P 21:1/100@testnet binkd.cfg
crashmail_in board TOSS

# The board's own mail, tossed from its local folder, scanned, and sent.
write_mail board 21:1/101 21:1/100 netmail "$board_netmails"
write_mail board 21:1/101 21:1/100 echomail "$board_echomails"
crashmail_in board TOSSDIR local NOSECURITY
crashmail_in board SCAN
in_node board binkd -p -P 21:1/100@testnet binkd.cfg
crashmail_in hub TOSS

# Cron's next round on the board: nothing came, nothing to send.
crashmail_in board TOSS
crashmail_in board SCAN
