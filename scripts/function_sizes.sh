#!/usr/bin/env bash
# The longest functions of src/, by lines from the opening line to the
# closing brace: "lines file:line name". A function is taken to start at a
# line in column 1 that holds "(" and ends with "{", and to end at the next
# "}" in column 1.
#   bash scripts/function_sizes.sh [COUNT]   the COUNT longest (default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-15}
find src -name '*.cpp' -print0 | xargs -0 awk '
    FNR == 1 { inside = 0 }
    !inside && /^[A-Za-z].*\(.*\{$/ && !/^(namespace|struct|class|enum|union)/ {
        inside = 1; start = FNR; name = $0
        sub(/\(.*/, "", name); n = split(name, parts, " "); name = parts[n]
        next
    }
    inside && /^\}/ { printf "%5d %s:%d %s\n", FNR - start + 1, FILENAME, start, name; inside = 0 }
' | sort -rn | head -n "$count"
