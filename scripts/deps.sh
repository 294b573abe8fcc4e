#!/usr/bin/env bash
# Installs the Debian packages the build needs. As root it runs apt-get; otherwise it prints the
# exact command to run and fails, so a missing package never turns into a confusing compile error.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libepoxy-dev
  libsqlite3-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev libimgui-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-roboto fonts-quicksand libcurl4-openssl-dev
  libcpp-httplib-dev)
for option in "$@"; do
  case "$option" in
    # Xvfb needs its recommended fonts to start, so packages install with their recommendations.
    --with-window-tests) packages+=(xvfb xauth xfonts-base libgl1-mesa-dri libglx-mesa0) ;;
    # Only scripts/fuzz.sh asks for clang: the normal build and tests use g++.
    --with-fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
if [[ $(id -u) -eq 0 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
else
  echo "Missing Debian packages. Run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
