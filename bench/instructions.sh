#!/usr/bin/env bash
# Instructions per frame of the release game in steady state, counted by callgrind (counts stay
# stable on a busy machine, unlike times). It makes a fully opened save with the simulator (fixed
# seed and length), then runs a headless game and a drawn one (null backend building the draw list)
# on copies of that save for two run lengths; the difference of their totals divided by the
# difference of frames is the cost of one steady frame, with start-up and loading cancelled out.
#
#   bench/instructions.sh [--keep DIR]     DIR keeps the saves and the callgrind profiles
#
# TOLLBROOK=path overrides the executable (default build/release/src/tollbrook).
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v valgrind >/dev/null; then
  if [[ $(id -u) -eq 0 ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq valgrind
  else
    echo "valgrind is missing. Run:" >&2
    echo "  sudo apt-get install -y valgrind" >&2
    exit 1
  fi
fi

keep=""
if [[ "${1:-}" == "--keep" ]]; then
  keep="${2:?--keep needs a folder}"
  mkdir -p "$keep"
fi
exe="${TOLLBROOK:-build/release/src/tollbrook}"
[[ -x "$exe" ]] || { echo "no executable at $exe: build the release preset first" >&2; exit 1; }

work="${keep:-$(mktemp -d)}"
[[ -n "$keep" ]] || trap 'rm -rf "$work"' EXIT

# The save: 1800 s of the greedy player on seed 1 opens every office of the first location (the
# player may travel on at the end: the runs start in location 1).
readonly open_seed=1 open_seconds=1800
rm -rf "$work/open"
"$exe" sim --seconds "$open_seconds" --bot greedy --seed "$open_seed" --save-dir "$work/open" --json \
  >"$work/open.json"

# Total instructions of one run of FRAMES frames on a fresh copy of the save.
instructions() {
  local name="$1" frames="$2"
  shift 2
  rm -rf "$work/save-$name-$frames"
  cp -r "$work/open" "$work/save-$name-$frames"
  valgrind --tool=callgrind --callgrind-out-file="$work/$name-$frames.callgrind" \
    "$exe" --headless --location 1 --frames "$frames" --save-dir "$work/save-$name-$frames" --log-level warn "$@" \
    >/dev/null 2>"$work/$name-$frames.log"
  awk '/^(summary|totals):/ { print $2; exit }' "$work/$name-$frames.callgrind"
}

per_frame() {
  local name="$1" short="$2" long="$3"
  shift 3
  instructions "$name" "$short" "$@" >"$work/$name-$short.total" &
  instructions "$name" "$long" "$@" >"$work/$name-$long.total" &
  wait
  local a b
  a=$(<"$work/$name-$short.total")
  b=$(<"$work/$name-$long.total")
  echo $(((b - a) / (long - short)))
}

# After loading, the location fills its belts, offices and trucks for about the first 40 seconds
# (2,400 frames), and a frame costs more as it fills: steady state is measured past that, between
# 3,000 and 6,000 frames (the same per-frame cost as between 6,000 and 12,000). The four runs are
# independent and go in parallel.
readonly short_run=3000 long_run=6000
per_frame headless "$short_run" "$long_run" >"$work/headless.frame" &
per_frame drawn "$short_run" "$long_run" --draw >"$work/drawn.frame" &
wait
headless=$(<"$work/headless.frame")
drawn=$(<"$work/drawn.frame")
printf '%-58s %12s\n' "measure (release, save of sim greedy ${open_seconds}s seed ${open_seed})" "instructions"
printf '%-58s %12s\n' "headless frame, steady state" "$headless"
printf '%-58s %12s\n' "drawn frame (null backend building its draw list)" "$drawn"
