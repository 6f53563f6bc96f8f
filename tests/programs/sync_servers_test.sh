#!/bin/bash
# special-events --sync against a real CalDAV server, Radicale, Xandikos or
# SabreDAV (Debian's packages; SabreDAV behind PHP's own web server), started
# here on 127.0.0.1 on a free port with a folder of its own, with vdirsyncer
# and khal, and python's caldav library, as other clients
# (sync_servers_test.py). Debian's own Python is taken first, as the
# packages install their modules for it.
set -u
[ $# -eq 3 ] || { echo "usage: $0 radicale|xandikos|sabredav PROGRAM PRODUCT_TOOL" >&2; exit 2; }
python=
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import icalendar' >/dev/null 2>&1; then
        python=$candidate
        break
    fi
done
[ -n "$python" ] || { echo "FAIL: no python3 with the icalendar module (python3-icalendar)" >&2; exit 1; }
"$python" -c 'import caldav' >/dev/null 2>&1 ||
    { echo "FAIL: python3-caldav is missing (scripts/setup.sh installs it)" >&2; exit 1; }
server=$1
[ "$1" = sabredav ] && server=php
for command in "$server" vdirsyncer khal; do
    command -v "$command" >/dev/null ||
        { echo "FAIL: $command is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/se-sync-$1.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
"$python" "${BASH_SOURCE[0]%/*}/sync_servers_test.py" "$1" "$(realpath "$2")" "$(realpath "$3")" "$tmp/run"
