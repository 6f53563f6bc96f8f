#!/bin/bash
# special-events --sync against a small stand-in server on 127.0.0.1 for
# malformed, cut-off and oversized answers, errors, TLS and refused
# connections, a stand-in calendar with weak or no ETags, names of its own
# for new entries and raw control characters in its answers, and --import
# of a published race calendar
# (sync_standin_test.py). Debian's own Python is taken first, as the
# packages install their modules for it.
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
command -v openssl >/dev/null || { echo "FAIL: openssl is missing (scripts/setup.sh installs it)" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/se-sync-standin.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
"$python" "${BASH_SOURCE[0]%/*}/sync_standin_test.py" "$(realpath "$1")" "$(realpath "$2")" "$tmp/run"
