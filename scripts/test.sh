#!/usr/bin/env bash
# Installs what is missing, builds xferview with all its tests in build/ and
# runs them all. The CMake options given are added to the configure step and
# kept in build/'s cache, as CI's -DCMAKE_CXX_FLAGS=-Werror is; build/ also
# writes the compile_commands.json that scripts/tidy.sh reads.
#
#   bash scripts/test.sh [CMAKE-OPTION...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-missing.sh
bash scripts/configure.sh build -DXFERVIEW_TESTS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@"
cmake --build build --parallel "$(nproc)"
bash scripts/clean-faketime-shm.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
