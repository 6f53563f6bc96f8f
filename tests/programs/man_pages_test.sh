#!/bin/bash
# The manual pages format without a single warning: through groff with every
# warning on, and through man as a reader gets them (man --warnings), at the
# width of an 80-column terminal.
set -u
[ $# -ge 2 ] || { echo "usage: $0 MAN_FOLDER PAGE..." >&2; exit 2; }
folder=$1
shift
command -v groff >/dev/null 2>&1 || { echo "FAIL: groff is not installed" >&2; exit 1; }
command -v man >/dev/null 2>&1 || { echo "FAIL: man is not installed" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/se-man.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT

failures=0
for page in "$@"; do
    file="$folder/$page"
    [ -s "$file" ] || { echo "FAIL: $file is missing" >&2; failures=$((failures + 1)); continue; }

    LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$file" 2>"$tmp/groff.err"
    if [ -s "$tmp/groff.err" ]; then
        echo "FAIL: groff warns about $page:" >&2
        cat "$tmp/groff.err" >&2
        failures=$((failures + 1))
    fi

    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" >"$tmp/page" 2>"$tmp/man.err"
    if [ -s "$tmp/man.err" ]; then
        echo "FAIL: man --warnings warns about $page:" >&2
        cat "$tmp/man.err" >&2
        failures=$((failures + 1))
    fi
    # The page names the program it documents and the version it belongs to.
    name=${page%.1}
    grep -q "^NAME" "$tmp/page" && grep -Eq "^ *$name +- " "$tmp/page" ||
        { echo "FAIL: $page has no NAME line for $name" >&2; failures=$((failures + 1)); }
    grep -q "@[A-Z_]*@" "$file" &&
        { echo "FAIL: $page still holds a placeholder of the build" >&2; failures=$((failures + 1)); }
done

if [ $failures -ne 0 ]; then
    echo "manual pages: $failures failure(s)" >&2
    exit 1
fi
echo "manual pages: passed"
