#!/usr/bin/env bash
# Removes the shared memory and semaphores that libfaketime left in
# /dev/shm for processes that no longer run. It names them by the process
# number, and a later process of the same number opens them again: a
# semaphore left locked by a process that was killed while it held it
# would keep that process waiting for ever. Those of running processes stay.
#
#   bash scripts/clean-faketime-shm.sh
set -euo pipefail
[ -d /dev/shm ] || exit 0
shopt -s nullglob
for entry in /dev/shm/faketime_shm_* /dev/shm/sem.faketime_sem_*; do
  pid="${entry##*_}"
  [[ "$pid" =~ ^[0-9]+$ ]] || continue
  [ -e "/proc/$pid" ] || rm -f "$entry" 2>/dev/null || true
done
