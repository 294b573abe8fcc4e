#!/usr/bin/env bash
# Builds the game's web page: build/web/index.html with its index.js, index.wasm and index.data
# (the content and the fonts). --node also builds the simulator for node from the same sources,
# build/web-build/node/tollbrook.js. Installs what it needs like scripts/deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --web
if ! command -v emcc >/dev/null; then
  echo "web.sh: emscripten (Debian's emscripten package) is not installed" >&2
  exit 1
fi
# emscripten's linker runs node tools that need Debian's node-acorn.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Without write access to Debian's emscripten cache, the system libraries go to a cache of ours.
if [[ ! -w /usr/share/emscripten/cache ]]; then
  export EM_CACHE="${EM_CACHE:-$PWD/build/emscripten-cache}"
fi
# At most four compiles at a time: the machine is often shared, and the link needs memory too.
jobs=$(nproc)
(( jobs > 4 )) && jobs=4
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
if [[ "${1:-}" == "--node" ]]; then
  cmake --build --preset web -j "$jobs" --target tollbrook_node
fi
echo "web.sh: the page is in build/web (serve it with scripts/web-serve.sh)"
