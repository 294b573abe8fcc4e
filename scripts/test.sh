#!/usr/bin/env bash
# Builds the sanitizer preset and runs every test, window tests included (under Xvfb) and the
# browser test, which builds the web page and plays it in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --with-window-tests --with-web
cmake --preset debug-asan >/dev/null
cmake --build --preset debug-asan
ctest --preset debug-asan
