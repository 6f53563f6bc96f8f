#!/usr/bin/env bash
# The folders of src/ and which folders each one includes from, and whether
# they depend one way: prints "A -> B" for every folder A whose files include
# a header of folder B, then the folders from the ground up, or the loop when
# there is one (exit status 1). A folder is a file's folder in src/, the
# platform's as much as the others ("platform/files").
#
# Every include in quotes names its header by the header's folder in src/
# and its name ("store/event_record.h"). One that does not - a path relative
# to the file ("../screen/modal.h", "./modal.h"), a bare name, or a path to
# no header in src/ - hides the folder it reaches: each is reported with its
# file and line, and the verdict is a failure (exit status 1).
#   bash scripts/include_graph.sh                  the edges and the floors
#   bash scripts/include_graph.sh --check          only the verdict
#   bash scripts/include_graph.sh [--check] DIR    the same for another tree than src/
set -euo pipefail
check=no
if [ "${1:-}" = "--check" ]; then
    check=yes
    shift
fi
root=${1:-$(dirname "$0")/../src}
cd "$root"

# Every include in quotes as "file<TAB>line<TAB>path".
includes=$(grep -rHnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.cpp' --include='*.h' . |
    sed -E 's#^\./([^:]*):([0-9]+):[[:space:]]*\#[[:space:]]*include[[:space:]]*"([^"]*)".*#\1\t\2\t\3#' || true)

# The includes that do not name a header of src/ by its folder.
unnamed=$(echo "$includes" | awk -F'\t' 'NF == 3 && ($3 !~ /^[a-z0-9_]+(\/[a-z0-9_]+)*\/[A-Za-z0-9_.]+$/ || $3 ~ /(^|\/)\.\.?\//) {
    print $1 ":" $2 ": #include \"" $3 "\"" }')
missing=$(echo "$includes" | awk -F'\t' 'NF == 3 && $3 ~ /^[a-z0-9_]+(\/[a-z0-9_]+)*\/[A-Za-z0-9_.]+$/' |
    while IFS=$'\t' read -r file line path; do
        [ -f "$path" ] || echo "$file:$line: #include \"$path\""
    done)

edges=$(echo "$includes" | awk -F'\t' 'NF == 3 && $3 ~ /^[a-z0-9_]+(\/[a-z0-9_]+)*\/[A-Za-z0-9_.]+$/ {
        from = $1; sub(/\/[^\/]*$/, "", from)
        to = $3; sub(/\/[^\/]*$/, "", to)
        if (from != $1 && from != to) print from, to }' | sort -u)

if [ "$check" = no ] && [ -n "$edges" ]; then
    echo "$edges" | awk '{ print $1 " -> " $2 }'
fi
status=0
if [ -n "$unnamed$missing" ]; then
    echo "includes that do not name a header by its folder in src/:"
    printf '%s\n%s\n' "$unnamed" "$missing" | sed '/^$/d; s/^/  /'
    status=1
fi
# tsort lists a folder after the ones it includes when read as "B A" pairs.
if floors=$(echo "$edges" | awk 'NF == 2 { print $2, $1 }' | tsort 2>&1) && ! grep -q 'loop' <<<"$floors"; then
    [ "$check" = yes ] || { echo; echo "floors, from the ground up:"; echo "$floors" | sed '/^$/d; s/^/  /'; }
    echo "no include cycle between folders"
else
    # tsort names the folders of each loop it finds after a "loop" line.
    echo "include cycle between folders, among: $(echo "$floors" | awk '/loop/ { inloop = 1; next }
        inloop && /^tsort: / { sub(/^tsort: /, ""); print }' | sort -u | tr '\n' ' ')"
    status=1
fi
exit $status
