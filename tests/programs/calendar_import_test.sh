#!/bin/bash
# The calendar and the table of the real program read back by independent
# parsers (calendar_import_test.py): Debian's python3-icalendar and Python's
# csv module. Debian's own Python is taken first, as the package installs
# the parser for it.
set -u
[ $# -eq 2 ] || { echo "usage: $0 PROGRAM PRODUCT_TOOL" >&2; exit 2; }
python=
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import icalendar' >/dev/null 2>&1; then
        python=$candidate
        break
    fi
done
[ -n "$python" ] || { echo "FAIL: no python3 with the icalendar module (python3-icalendar)" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/se-calendar.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
"$python" "${BASH_SOURCE[0]%/*}/calendar_import_test.py" "$(realpath "$1")" "$(realpath "$2")" "$tmp"
