#!/usr/bin/env bash
# The real tossers take in what xferview posted with --packet, for
# ftn_packet_test.cc: hpt (built from the Husky sources) or Debian's
# crashmail tosses the packets that lie in NODE/localinb into its message
# bases, and Husky's smapi reads every base back.
#
#   ftn_packet_toss.sh hpt|crashmail NODE HUSKY_PREFIX LIBFAKETIME CLOCK
#
# NODE/localinb holds the packets. Left in NODE:
#   pktinfo.txt   what Husky's pktinfo reads in each packet, before the toss
#   log/          the tosser's log (hpt.log at every level, crashmail.log at
#                 LOGLEVEL 2, which tells a local toss)
#   read/AREA.txt each base as smapi_read.c prints it: for hpt NETMAIL
#                 (Squish), BOARD.JAM, BOARD.SQUISH and BOARD.MSG; for
#                 crashmail NETMAIL (*.MSG), BOARD.JAM and BOARD.MSG
# The node is 21:1/101, on its own with no link; the toss runs at CLOCK
# (libfaketime). Each step is bounded by timeout; the first that fails ends
# the script with a status other than 0.
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: ftn_packet_toss.sh hpt|crashmail NODE HUSKY_PREFIX LIBFAKETIME CLOCK" >&2; exit 2; }
tosser="$1" node="$(cd "$2" && pwd)" prefix="$3" faketime_library="$4" clock="$5"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/e2e/crashmail_prefs.sh
. "$here/crashmail_prefs.sh"
mkdir -p "$node"/{inbound,protinbound,outbound,tmp,tmpout,log,dupes,msgbase,read}

# The reader of the bases, on the smapi that was built with hpt.
cc -std=gnu99 -w -I"$prefix/include" -I"$prefix/include/smapi" -I"$prefix/include/huskylib" \
  -o "$node/smapi_read" "$here/smapi_read.c" "$prefix/lib/libsmapi.a" "$prefix/lib/libhusky.a"

for packet in "$node"/localinb/*.pkt; do
  timeout 20 "$prefix/bin/pktinfo" -h -t -n "$packet" >>"$node/pktinfo.txt"
done

at_clock() { timeout 60 env LD_PRELOAD="$faketime_library" FAKETIME="@$clock" "$@"; }
read_base() {
  timeout 20 "$node/smapi_read" "$2" "$node/msgbase/$3" ${4:-} >"$node/read/$1.txt"
}

case "$tosser" in
  hpt)
    cat >"$node/config" <<CFG
name board
sysop Sysop of board
address 21:1/101@testnet
inbound $node/inbound
protinbound $node/protinbound
localinbound $node/localinb
outbound $node/outbound
tempinbound $node/tmp
tempoutbound $node/tmpout
logfiledir $node/log
dupehistorydir $node/dupes
msgbasedir $node/msgbase
loglevels 0-9A-Z
screenloglevels 0
netmailarea NETMAIL $node/msgbase/netmail -b squish
badarea BAD $node/msgbase/bad -b squish
dupearea DUPE $node/msgbase/dupe -b squish
echoarea BOARD.JAM $node/msgbase/jam -b jam
echoarea BOARD.SQUISH $node/msgbase/squish -b squish
echoarea BOARD.MSG $node/msgbase/sdm -b msg
CFG
    (cd "$node" && at_clock "$prefix/bin/hpt" -c "$node/config" toss) >"$node/toss.txt" 2>&1 ||
      { cat "$node/toss.txt" >&2; exit 1; }
    read_base NETMAIL squish netmail
    read_base BOARD.JAM jam jam echo
    read_base BOARD.SQUISH squish squish echo
    read_base BOARD.MSG msg sdm echo
    ;;
  crashmail)
    mkdir -p "$node/msgbase/netmail" "$node/msgbase/sdm" "$node/create"
    {
      crashmail_prefs_head "Sysop of board" 2 21:1/101.0
      cat <<PREFS
NETMAIL "NETMAIL" 21:1/101.0 MSG "msgbase/netmail"
AREA "BAD" 21:1/101.0 JAM "msgbase/bad"
AREA "BOARD.JAM" 21:1/101.0 JAM "msgbase/jam"
AREA "BOARD.MSG" 21:1/101.0 MSG "msgbase/sdm"
PREFS
    } >"$node/crashmail.prefs"
    (cd "$node" && at_clock crashmail SETTINGS crashmail.prefs TOSSDIR localinb NOSECURITY) >"$node/toss.txt" 2>&1 ||
      { cat "$node/toss.txt" >&2; exit 1; }
    read_base NETMAIL msg netmail
    read_base BOARD.JAM jam jam echo
    read_base BOARD.MSG msg sdm echo
    ;;
  *)
    echo "ftn_packet_toss.sh: no tosser $tosser" >&2
    exit 2
    ;;
esac
# A tosser that left a packet behind took it for bad.
if compgen -G "$node/localinb/*.pkt" >/dev/null; then
  echo "ftn_packet_toss.sh: $tosser left packets in localinb:" >&2
  ls "$node/localinb" >&2
  cat "$node/toss.txt" >&2
  exit 1
fi
