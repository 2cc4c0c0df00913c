#!/usr/bin/env bash
# Installs what is missing, builds xferview with all its tests in build/ and
# runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-missing.sh
bash scripts/configure.sh build -DXFERVIEW_TESTS=ON
cmake --build build --parallel "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"
