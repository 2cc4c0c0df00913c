# What both real exchanges share (sourced by ftn_exchange.sh and
# ftn_hpt_exchange.sh, which set lab, port and password first): binkd's
# configuration of a node, a bounded step in a node's folder, and the hub's
# binkd serving until the script ends.

# write_binkd_cfg NAME NODE LINK LINK_HOST SECURE_INBOUND INSECURE_INBOUND
write_binkd_cfg() {
  local name="$1" node="$2" link="$3" link_host="$4" secure="$5" insecure="$6"
  cat >"$lab/$name/binkd.cfg" <<CFG
domain testnet outbound 21
address 21:1/$node@testnet
sysname "$name"
sysop "Sysop of $name"
location "loopback"
nodeinfo TCP,BINKP
iport $port
listen 127.0.0.1
inbound $secure
inbound-nonsecure $insecure
temp-inbound temp-inbound
log log/binkd.log
loglevel 4
conlog 0
pid-file log/binkd.pid
node 21:1/$link@testnet $link_host $password
CFG
}

# Runs a command in a node's folder, bounded, its output kept for the report
# of a failure.
in_node() {
  local name="$1"
  shift
  (cd "$lab/$name" && timeout 30 "$@") >>"$lab/$name/log/steps.out" 2>&1 \
    || { echo "$(basename "$0"): in $name, '$*' failed:" >&2; cat "$lab/$name/log/steps.out" >&2; exit 1; }
}

# The hub's binkd, serving for at most `seconds`, ended with the script.
start_hub_binkd() {
  local seconds="$1"
  (cd "$lab/hub" && exec timeout "$seconds" binkd -s binkd.cfg) >"$lab/hub/log/binkd.out" 2>&1 &
  hub_binkd=$!
  trap 'kill "$hub_binkd" 2>/dev/null || true; wait "$hub_binkd" 2>/dev/null || true' EXIT
  for ((tries = 0; ; tries++)); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    [ "$tries" -lt 100 ] || { echo "$(basename "$0"): the hub's binkd does not listen" >&2; cat "$lab/hub/log/binkd.out" >&2; exit 1; }
    sleep 0.1
  done
}
