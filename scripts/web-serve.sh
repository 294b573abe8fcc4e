#!/usr/bin/env bash
# Serves the page that scripts/web.sh built on loopback: http://127.0.0.1:8080 (or the given port).
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 -m http.server -d build/web --bind 127.0.0.1 "${1:-8080}"
