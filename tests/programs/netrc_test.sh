#!/bin/bash
# The password file ~/.netrc that the sync's libcurl reads: when others than
# its owner may read or change it, the sync says so on standard error, as ssh
# does of a key file others can read, and goes on. The sync is pointed at a
# port of 127.0.0.1 that nothing listens on, so each run ends at once with
# the connection refused.
set -u
[ $# -eq 2 ] || { echo "usage: $0 PROGRAM PRODUCT_TOOL" >&2; exit 2; }
program=$(realpath "$1")
tmp=$(mktemp -d "${TMPDIR:-/tmp}/se-netrc.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
"$2" "$tmp/product" --sample-events >/dev/null || { echo "FAIL: no product directory" >&2; exit 1; }
# A free port: bound by the system, then let go.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf '[participant 1]\nurl = http://127.0.0.1:%s/anna/races/\nuser = anna\n' "$port" >"$tmp/product/tlxse.dav"
mkdir "$tmp/home"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# check MODE WARNING: the first line of standard error with a ~/.netrc of
# that mode ("none": no file), or none at all when WARNING is empty.
check() {
    local mode=$1 warning=$2
    rm -f "$tmp/home/.netrc"
    if [ "$mode" != none ]; then
        printf 'machine 127.0.0.1 login anna password secret\n' >"$tmp/home/.netrc"
        chmod "$mode" "$tmp/home/.netrc"
    fi
    (cd "$tmp/product" && env -u TERM HOME="$tmp/home" LC_ALL=C.UTF-8 timeout 20 "$program" --sync) \
        </dev/null >"$tmp/out" 2>"$tmp/err"
    local status=$?
    [ "$status" = 1 ] || fail "$mode: status $status, not 1 (the connection refused): $(cat "$tmp/err")"
    grep -q "127.0.0.1" "$tmp/err" || fail "$mode: the refused connection is not reported: $(cat "$tmp/err")"
    local first
    first=$(head -n 1 "$tmp/err")
    if [ -n "$warning" ]; then
        [ "$first" = "$warning" ] || fail "$mode: the first line of stderr is '$first', not '$warning'"
    else
        grep -q "password file" "$tmp/err" && fail "$mode: a warning where none is due: $(cat "$tmp/err")"
    fi
    [ "$(grep -c "password file" "$tmp/err")" -le 1 ] || fail "$mode: the warning is given more than once"
}

file=$tmp/home/.netrc
said() { echo "Warning: the password file $file can be $1 by others (permissions $2): its passwords are not safe there; chmod 600 $file keeps it to you"; }
#     mode   warning
check none   ""
check 600    ""
check 400    ""
check 644    "$(said read 0644)"
check 640    "$(said read 0640)"
check 604    "$(said read 0604)"
check 620    "$(said changed 0620)"

if [ $failures -ne 0 ]; then
    echo "netrc: $failures case(s) failed" >&2
    exit 1
fi
echo "netrc: passed"
