#!/usr/bin/env bash
# Prints the path of libfaketime.so.1 (Debian package faketime), which fixes
# the clock of a program it is preloaded into; fails when it is missing.
set -euo pipefail
for folder in /usr/lib/x86_64-linux-gnu/faketime /usr/lib/aarch64-linux-gnu/faketime /usr/lib/faketime \
              /usr/local/lib/faketime; do
  [ -f "$folder/libfaketime.so.1" ] && { echo "$folder/libfaketime.so.1"; exit 0; }
done
echo "libfaketime.so.1 not found: install the Debian package faketime" >&2
exit 1
