#!/usr/bin/env bash
# Builds the sanitizer preset and runs every test, window tests included (under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --with-window-tests
cmake --preset debug-asan >/dev/null
cmake --build --preset debug-asan
ctest --preset debug-asan
