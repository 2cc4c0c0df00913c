#!/usr/bin/env bash
# A real FTN exchange on loopback between two hpt nodes, a hub 21:1/100 and
# a board 21:1/101, over Debian's binkd, for the test of the type H reader
# (ftn_hpt_exchange_test.cc). It must run inside a private network
# namespace (unshare -n), which has only loopback.
#
#   ftn_hpt_exchange.sh LAB LIBFAKETIME HUSKY_BIN NETMAILS ECHOMAILS
#
# LAB is an empty folder; hub/ and board/ are made in it. HUSKY_BIN holds
# hpt and txt2pkt. The hub posts its mail with hpt post and packs it; the
# board polls the hub with binkd and tosses what came. Each phase below
# leaves the board's hpt.log of that phase alone in LAB/logs/PHASE.log:
#   netmail   NETMAILS netmails from the hub, tossed
#   echomail  ECHOMAILS echomails from the hub, tossed; then as many of the
#             board's own, sent by "hpt scan pack"
#   empty     a toss and a scan with nothing to do
#   faults    ECHOMAILS echomails in a packet that comes twice (the second
#             copy all dupes), one echomail of an area the board lacks, and
#             a netmail in a packet with a wrong password
#   local     ECHOMAILS of the board's own echomails in its local inbound,
#             tossed (and so sent on to the hub)
#   dated     NETMAILS netmails tossed with LogDateFormat %Y-%m-%d %H:%M:%S
#   midnight  one netmail tossed at 23:58 on 2025-06-02, NETMAILS at 00:03
#             on 2025-06-03
# Phases but midnight run on 2025-06-02 from 04:15, by libfaketime, and
# each phase within its five minutes. Every
# step is bounded by timeout; the first that fails ends the script with a
# status other than 0 and its output on standard error.
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: ftn_hpt_exchange.sh LAB LIBFAKETIME HUSKY_BIN NETMAILS ECHOMAILS" >&2; exit 2; }
lab="$1" faketime_library="$2" husky_bin="$3" netmails="$4" echomails="$5"
port=24554
password=secret
clock="2025-06-02 04:15:00"

# shellcheck source=tests/e2e/ftn_lab.sh
. "$(dirname "$0")/ftn_lab.sh"
ip link set lo up

# The folders, hpt's config and binkd.cfg of one node: its node number, the
# other's, and the other's line in binkd.cfg.
make_node() {
  local name="$1" node="$2" link="$3" link_host="$4"
  local dir="$lab/$name"
  mkdir -p "$dir"/{inbound,protinbound,localinb,outbound,tmpin,tmpout,temp-inbound,log,dupes,msgbase}
  cat >"$dir/config" <<CFG
name $name
sysop Sysop of $name
address 21:1/$node@testnet
inbound $dir/inbound
protinbound $dir/protinbound
localinbound $dir/localinb
outbound $dir/outbound
tempinbound $dir/tmpin
tempoutbound $dir/tmpout
logfiledir $dir/log
dupehistorydir $dir/dupes
msgbasedir $dir/msgbase
loglevels 0-9A-Z
screenloglevels 0
link $name-link
aka 21:1/$link@testnet
ouraka 21:1/$node@testnet
password $password
echomailflavour normal
netmailflavour normal
route normal 21:1/$link *
netmailarea NETMAIL $dir/msgbase/netmail -b squish
badarea BAD $dir/msgbase/bad -b squish
dupearea DUPE $dir/msgbase/dupe -b squish
echoarea TESTNET.GENERAL $dir/msgbase/general -b squish -dupecheck move 21:1/$link
CFG
  write_binkd_cfg "$name" "$node" "$link" "$link_host" protinbound inbound
}
make_node hub 100 101 -
make_node board 101 100 "127.0.0.1:$port"
mkdir -p "$lab/logs"
echo "The text of a test message." >"$lab/text.txt"

# A Husky program of a node, on the clock of the phase, each a second
# after the last: messages are told apart by the time in their MSGID.
tick=0
husky_in() {
  local name="$1" program="$2"
  shift 2
  tick=$((tick + 1))
  local now
  now="$(date -u -d "$clock UTC + $tick seconds" '+%Y-%m-%d %H:%M:%S')"
  in_node "$name" env FIDOCONFIG="$lab/$name/config" LD_PRELOAD="$faketime_library" FAKETIME="@$now" \
    "$husky_bin/$program" "$@"
}
hpt_in() { local name="$1"; shift; husky_in "$name" hpt "$@"; }
# hpt post of `count` messages: netmail to the other node's sysop, or
# echomail in TESTNET.GENERAL, each marked local so that it is sent.
post() {
  local name="$1" to="$2" kind="$3" count="$4"
  for ((i = 1; i <= count; i++)); do
    if [ "$kind" = netmail ]; then
      hpt_in "$name" post -nf "Sysop of $name" -nt "Sysop" -at "$to" -s "netmail $i" -f loc ../text.txt
    else
      hpt_in "$name" post -nf "Sysop of $name" -e TESTNET.GENERAL -s "echomail $i of $clock" -f loc ../text.txt
    fi
  done
}
poll() { in_node board binkd -p -P 21:1/100@testnet binkd.cfg; }
# Ends a phase: the board's log of it goes to logs/PHASE.log.
end_phase() {
  mv "$lab/board/log/hpt.log" "$lab/logs/$1.log"
}

start_hub_binkd 150

# netmail
post hub 21:1/101 netmail "$netmails"
hpt_in hub pack
poll
hpt_in board toss
end_phase netmail

# echomail
clock="2025-06-02 04:20:00" tick=0
post hub 21:1/101 echomail "$echomails"
hpt_in hub scan
poll
hpt_in board toss
post board 21:1/100 echomail "$echomails"
hpt_in board scan pack
poll
end_phase echomail

# empty
clock="2025-06-02 04:25:00" tick=0
hpt_in board toss
hpt_in board scan
end_phase empty

# faults: the hub's packet is listed twice for sending, under two names.
clock="2025-06-02 04:30:00" tick=0
post hub 21:1/101 echomail "$echomails"
hpt_in hub scan
for flo in "$lab"/hub/outbound/*.flo; do
  mapfile -t listed <"$flo"
  for line in "${listed[@]}"; do
    packet="${line#^}"
    cp "$packet" "${packet%.pkt}.dup.pkt"
    echo "^${packet%.pkt}.dup.pkt" >>"$flo"
  done
done
husky_in hub txt2pkt -xf 21:1/100 -xt 21:1/101 -p "$password" -af 21:1/100 -nf "Sysop of hub" -e TESTNET.NOSUCH \
  -s "an area the board lacks" -d outbound ../text.txt
husky_in hub txt2pkt -xf 21:1/100 -xt 21:1/101 -p wrong -af 21:1/100 -at 21:1/101 -nf "Sysop of hub" -nt Sysop \
  -s "a wrong password" -d outbound ../text.txt
for packet in "$lab"/hub/outbound/*.pkt; do
  grep -qxF "^$packet" "$lab"/hub/outbound/*.flo || echo "^$packet" >>"$lab/hub/outbound/00010065.flo"
done
poll
hpt_in board toss
end_phase faults

# local
clock="2025-06-02 04:35:00" tick=0
for ((i = 1; i <= echomails; i++)); do
  husky_in board txt2pkt -xf 21:1/101 -xt 21:1/101 -af 21:1/101 -nf "Sysop of board" -e TESTNET.GENERAL \
    -s "local post $i" -d localinb ../text.txt
done
hpt_in board toss
poll
end_phase local

# dated
clock="2025-06-02 04:40:00" tick=0
cp "$lab/board/config" "$lab/board/config.undated"
echo "logdateformat %Y-%m-%d %H:%M:%S" >>"$lab/board/config"
post hub 21:1/101 netmail "$netmails"
hpt_in hub pack
poll
hpt_in board toss
end_phase dated
mv "$lab/board/config.undated" "$lab/board/config"

# midnight
clock="2025-06-02 23:58:00" tick=0
post hub 21:1/101 netmail 1
hpt_in hub pack
poll
hpt_in board toss
clock="2025-06-03 00:03:00" tick=0
post hub 21:1/101 netmail "$netmails"
hpt_in hub pack
poll
hpt_in board toss
end_phase midnight
