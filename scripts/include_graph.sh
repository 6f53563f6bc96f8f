#!/usr/bin/env bash
# The folders of src/ and which folders each one includes from, and whether
# they depend one way: prints "A -> B" for every folder A whose files include
# a header of folder B, then the folders from the ground up, or the loop when
# there is one (exit status 1).
#   bash scripts/include_graph.sh          the edges and the floors
#   bash scripts/include_graph.sh --check  only the verdict
set -euo pipefail
cd "$(dirname "$0")/../src"

edges=$(grep -rHoE '^#include "[a-z_]+/' --include='*.cpp' --include='*.h' . |
    sed -E 's#^\./([a-z_]+)/[^:]*:\#include "([a-z_]+)/#\1 \2#' |
    awk '$1 != $2' | sort -u)

if [ "${1:-}" != "--check" ]; then
    echo "$edges" | awk '{ print $1 " -> " $2 }'
fi
# tsort lists a folder after the ones it includes when read as "B A" pairs.
if floors=$(echo "$edges" | awk '{ print $2, $1 }' | tsort 2>&1) && ! grep -q 'loop' <<<"$floors"; then
    [ "${1:-}" = "--check" ] || { echo; echo "floors, from the ground up:"; echo "$floors" | sed 's/^/  /'; }
    echo "no include cycle between folders"
else
    # tsort names the folders of each loop it finds after a "loop" line.
    echo "include cycle between folders, among: $(echo "$floors" | awk '/loop/ { inloop = 1; next }
        inloop && /^tsort: / { sub(/^tsort: /, ""); print }' | sort -u | tr '\n' ' ')"
    exit 1
fi
