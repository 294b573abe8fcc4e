#!/usr/bin/env bash
# Builds the release preset and starts the game; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tollbrook
exec build/release/src/tollbrook "$@"
