#!/usr/bin/env bash
# Builds xferview with its tests in build/ and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-missing.sh
cmake -S . -B build -G Ninja -DXFERVIEW_TESTS=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
