#!/usr/bin/env bash
# Builds the content reader's fuzz target with Debian's clang and libFuzzer and runs it.
#   scripts/fuzz.sh [SECONDS] [libFuzzer options...]   (default: 300 seconds)
# The seed corpus is the shipped data/ (one input per content file); the corpus grows in
# build/fuzz/corpus, crashes land in build/fuzz/crashes. Its packages come from
# scripts/deps.sh --with-fuzz, so the normal build never needs clang.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-300}"
shift || true

"$root/scripts/deps.sh" --with-fuzz

build="$root/build/fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DTOLLBROOK_FUZZ=ON -DTOLLBROOK_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target fuzz_content -j4

# One seed per content file: the selector byte the target reads first, then the file.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/corpus" "$build/crashes"
files=(catalogs/InterfaceTypesManager.json catalogs/LevelTypesManager.json catalogs/LocationTypesManager.json
  catalogs/OfficeTypesManager.json catalogs/PostSubjectTypesManager.json interface/portrait.json
  locations/location1.json locations/location2.json)
for i in "${!files[@]}"; do
  { printf "\\$(printf '%03o' "$i")"; cat "$root/data/${files[$i]}"; } > "$seeds/seed-$i"
done

"$build/fuzz/fuzz_content" "$build/corpus" "$seeds" -max_total_time="$seconds" -max_len=65536 \
  -artifact_prefix="$build/crashes/" -print_final_stats=1 "$@"
