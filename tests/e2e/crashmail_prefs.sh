# shellcheck shell=bash
# What every crashmail.prefs of the tests opens with (sourced by
# ftn_exchange.sh and ftn_packet_toss.sh): the sysop, the log at its level,
# the dupes and the folders, each below the node's folder, and the node's
# one address in the domain testnet.

# crashmail_prefs_head SYSOP LOGLEVEL AKA
crashmail_prefs_head() {
  cat <<PREFS
SYSOP "$1"
LOGFILE "log/crashmail.log"
LOGLEVEL $2
DUPEFILE "log/crashmail.dupes" 200
DUPEMODE BAD
STATSFILE "log/crashmail.stats"
DEFAULTZONE 21
INBOUND "inbound"
OUTBOUND "outbound"
TEMPDIR "tmp"
CREATEPKTDIR "create"
PACKETDIR "outbound"
AKA $3
DOMAIN "testnet"
PREFS
}
