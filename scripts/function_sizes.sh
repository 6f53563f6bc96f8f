#!/usr/bin/env bash
# The longest functions of src/, by lines from the first line of the
# signature to the closing brace: "lines file:line name". A function starts
# at a line in column 1 that holds "(" (its signature may go on over more
# lines) and whose body opens with "{" at the end of a line, and ends at the
# next "}" in column 1.
#   bash scripts/function_sizes.sh [COUNT]   the COUNT longest (default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-15}
find src -name '*.cpp' -print0 | xargs -0 awk '
    FNR == 1 { inside = 0; pending = 0 }
    inside {
        if ($0 ~ /^\}/) { printf "%5d %s:%d %s\n", FNR - start + 1, FILENAME, start, name; inside = 0 }
        next
    }
    !pending && /^[A-Za-z].*\(/ && !/^(namespace|struct|class|enum|union|using|template|#)/ {
        pending = 1; start = FNR; name = $0
        sub(/\(.*/, "", name); n = split(name, parts, " "); name = parts[n]
    }
    pending {
        if ($0 ~ /;[[:space:]]*$/ && $0 !~ /\{/) { pending = 0; next }
        if ($0 ~ /\{[[:space:]]*$/) { pending = 0; inside = 1 }
        if ($0 ~ /\}[[:space:]]*$/ && $0 ~ /\{/ && !inside) pending = 0
    }
' | sort -rn | head -n "$count"
