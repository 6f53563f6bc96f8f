#!/bin/bash
# Typing whose bytes reach the program in separate reads, on a
# pseudo-terminal driven by split_input_test.py (Python's own pty module).
set -u
[ $# -eq 2 ] || { echo "usage: $0 PROGRAM PRODUCT_TOOL" >&2; exit 2; }
python=
for candidate in /usr/bin/python3 python3; do
    if command -v "$candidate" >/dev/null 2>&1; then
        python=$candidate
        break
    fi
done
[ -n "$python" ] || { echo "FAIL: no python3" >&2; exit 1; }
locale -a 2>/dev/null | grep -qix 'C.utf8' || { echo "FAIL: the locale C.UTF-8 is missing" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/se-split-input.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
"$python" "${BASH_SOURCE[0]%/*}/split_input_test.py" "$(realpath "$1")" "$(realpath "$2")" "$tmp"
