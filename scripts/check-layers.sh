#!/usr/bin/env bash
# Checks the one-way dependency rule of the source folders: a folder includes only itself and the
# folders below it, in the order
#   platform <- input, catalogs <- core <- economy <- conveyor <- offices <- ui <- tutorial <- app
# (input and catalogs are side by side: neither includes the other). The wiring exceptions named in
# docs/decisions.md are listed below, each as "file:folder it may include".
# Usage: scripts/check-layers.sh [source folder, default: src next to this script]
set -euo pipefail

src="${1:-$(dirname "$0")/../src}"

declare -A rank=([platform]=0 [input]=1 [catalogs]=1 [core]=2 [economy]=3 [conveyor]=4 [offices]=5
                 [ui]=6 [tutorial]=7 [app]=8)

exceptions=(
    "core/MainInstaller.cpp:economy"
    "core/MainInstaller.cpp:ui"
    "ui/InterfaceInstallerTollbrook.cpp:tutorial"
)

status=0
while IFS= read -r -d '' file; do
    relative="${file#"$src"/}"
    folder="${relative%%/*}"
    if [[ -z "${rank[$folder]+set}" ]]; then
        echo "$relative: the folder '$folder' has no place in the layer order of scripts/check-layers.sh"
        status=1
        continue
    fi
    while IFS= read -r line; do
        included="${line#*\"}"
        included="${included%%\"*}"
        target="${included%%/*}"
        [[ "$target" == "$included" || -z "${rank[$target]+set}" || "$target" == "$folder" ]] && continue
        if (( rank[$target] < rank[$folder] )); then
            continue
        fi
        allowed=0
        for exception in "${exceptions[@]}"; do
            [[ "$exception" == "$relative:$target" ]] && allowed=1
        done
        if (( ! allowed )); then
            echo "$relative: includes \"$included\" from '$target', which is not below '$folder'"
            status=1
        fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if (( status == 0 )); then
    echo "layers: every include goes down"
fi
exit $status
