#!/usr/bin/env bash
# Installs the Debian packages the build needs. As root it runs apt-get; otherwise it prints the
# exact command to run and fails, so a missing package never turns into a confusing compile error.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libepoxy-dev
  libsqlite3-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev libimgui-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-roboto fonts-quicksand libcurl4-openssl-dev
  libcpp-httplib-dev)
# The browser build and its test: emscripten (whose linker needs node-acorn), stb for text and
# images, and Chromium to play the page headless. They install on a best-effort basis: without
# them the browser test says why it is skipped, and the rest of the build is unaffected.
web_packages=(emscripten node-acorn libstb-dev chromium)
web=false
for option in "$@"; do
  case "$option" in
    # Xvfb needs its recommended fonts to start, so packages install with their recommendations.
    --with-window-tests) packages+=(xvfb xauth xfonts-base libgl1-mesa-dri libglx-mesa0) ;;
    # Only scripts/fuzz.sh asks for clang: the normal build and tests use g++.
    --with-fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    --with-web) web=true ;;
    # Only what the browser build itself needs (scripts/web.sh).
    --web) web=true; packages=(cmake ninja-build nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev
      libglm-dev fonts-roboto fonts-quicksand) ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
web_missing=()
if $web; then
  for p in "${web_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || web_missing+=("$p")
  done
fi
[[ ${#missing[@]} -eq 0 && ${#web_missing[@]} -eq 0 ]] && exit 0
if [[ $(id -u) -eq 0 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  if [[ ${#missing[@]} -gt 0 ]]; then
    apt-get install -y -qq "${missing[@]}"
  fi
  if [[ ${#web_missing[@]} -gt 0 ]] && ! apt-get install -y -qq "${web_missing[@]}"; then
    echo "deps.sh: the browser build's packages (${web_missing[*]}) could not be installed;" \
      "the browser test will be skipped" >&2
  fi
else
  echo "Missing Debian packages. Run:" >&2
  echo "  sudo apt-get install -y ${missing[*]} ${web_missing[*]}" >&2
  [[ ${#missing[@]} -eq 0 ]] || exit 1
fi
