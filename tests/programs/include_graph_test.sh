#!/bin/bash
# The include check over small trees of its own: a tree whose folders depend
# one way passes, and each way of hiding or looping a folder's dependence
# fails with the file and line named.
set -u
[ $# -eq 1 ] || { echo "usage: $0 INCLUDE_GRAPH_SCRIPT" >&2; exit 2; }
script=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/se-include-graph.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT

# A tree of three floors: text at the bottom, platform/files on it, store on both.
sound_tree() {
    rm -rf "$tmp/src"
    mkdir -p "$tmp/src/text" "$tmp/src/platform/files" "$tmp/src/store"
    echo '#pragma once' >"$tmp/src/text/fixed_text.h"
    printf '#pragma once\n#include "text/fixed_text.h"\n' >"$tmp/src/platform/files/files.h"
    printf '#pragma once\n#include <string>\n#include "platform/files/files.h"\n' >"$tmp/src/store/event_record.h"
    printf '#include "store/event_record.h"\n#include "text/fixed_text.h"\n' >"$tmp/src/store/event_record.cpp"
}

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

sound_tree
out=$(bash "$script" "$tmp/src" 2>&1) || fail "a sound tree is refused: $out"
grep -qx 'store -> platform/files' <<<"$out" || fail "the edge of a folder in a folder is missing: $out"
grep -qx 'platform/files -> text' <<<"$out" || fail "the platform's folder has no edge of its own: $out"

# Each row: the file, the line added to it, and what the report must name.
cases=(
    'store/event_record.cpp|#include "../platform/files/files.h"|store/event_record.cpp:3: #include "../platform/files/files.h"'
    'store/event_record.cpp|#include "./event_record.h"|store/event_record.cpp:3: #include "./event_record.h"'
    'store/event_record.cpp|#include "event_record.h"|store/event_record.cpp:3: #include "event_record.h"'
    'store/event_record.cpp|#include "store/../text/fixed_text.h"|store/event_record.cpp:3: #include "store/../text/fixed_text.h"'
    'store/event_record.cpp|  #  include "../text/fixed_text.h"|store/event_record.cpp:3: #include "../text/fixed_text.h"'
    'store/event_record.cpp|#include "store/gone.h"|store/event_record.cpp:3: #include "store/gone.h"'
    'platform/files/files.h|#include "../../store/event_record.h"|platform/files/files.h:3: #include "../../store/event_record.h"'
)
for row in "${cases[@]}"; do
    IFS='|' read -r file line expected <<<"$row"
    sound_tree
    echo "$line" >>"$tmp/src/$file"
    if out=$(bash "$script" --check "$tmp/src" 2>&1); then
        fail "$file with '$line' passes the check"
    fi
    grep -qF "$expected" <<<"$out" || fail "$file with '$line': the report does not name it: $out"
done

# A loop between folders, one of them the platform's.
sound_tree
echo '#include "store/event_record.h"' >>"$tmp/src/platform/files/files.h"
if out=$(bash "$script" --check "$tmp/src" 2>&1); then
    fail "a loop between store and platform/files passes"
fi
grep -q 'include cycle between folders, among: .*platform/files' <<<"$out" || fail "the loop is not named: $out"

[ $failures -eq 0 ] && echo "PASS"
exit $((failures != 0))
