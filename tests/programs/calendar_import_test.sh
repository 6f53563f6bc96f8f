#!/bin/bash
# The calendar and the table of the real program read back by independent
# parsers (calendar_import_test.py): Debian's python3-icalendar, libical
# through the small reader the build makes when libical-dev is installed,
# and Python's csv module; and the agenda and the lines on standard error in
# a Latin-1 and a plain C locale. Debian's own Python is taken first, as the
# package installs the parser for it.
set -u
[ $# -eq 3 ] || { echo "usage: $0 PROGRAM PRODUCT_TOOL LIBICAL_READER|none" >&2; exit 2; }
python=
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import icalendar' >/dev/null 2>&1; then
        python=$candidate
        break
    fi
done
[ -n "$python" ] || { echo "FAIL: no python3 with the icalendar module (python3-icalendar)" >&2; exit 1; }
[ "$3" != none ] && [ -x "$3" ] ||
    { echo "FAIL: no libical reader: the build found no libical (libical-dev; scripts/setup.sh installs it)" >&2; exit 1; }
locale -a 2>/dev/null | grep -qix 'en_US.iso88591' ||
    { echo "FAIL: the locale en_US.ISO-8859-1 is missing (scripts/setup.sh generates it)" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/se-calendar.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
"$python" "${BASH_SOURCE[0]%/*}/calendar_import_test.py" "$(realpath "$1")" "$(realpath "$2")" "$(realpath "$3")" "$tmp"
