#!/bin/bash
# The command line of special-events, one row per case: the arguments, and
# the exit status, standard output and standard error they must give. The
# runs have no terminal (standard input is /dev/null, TERM is unset), as
# --help and --version must answer without one.
set -u
[ $# -eq 2 ] || { echo "usage: $0 PROGRAM VERSION" >&2; exit 2; }
program=$1
version=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/se-options.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

refused() {
    printf 'special-events: unknown argument "%s" (the program takes none but --help or --version)' "$1"
}

# check NAME STATUS STDOUT STDERR -- ARGUMENTS...
# STDOUT and STDERR are the whole expected texts; a STDOUT of "usage" stands
# for the usage text, checked by its first line and its width.
check() {
    local name=$1 status=$2 out=$3 err=$4
    shift 5
    env -u TERM "$program" "$@" </dev/null >"$tmp/out" 2>"$tmp/err"
    local got=$?
    [ "$got" = "$status" ] || fail "$name: status $got, not $status"
    if [ "$out" = usage ]; then
        [ "$(head -n 1 "$tmp/out")" = "Usage: special-events" ] ||
            fail "$name: stdout does not start with the usage: $(head -n 3 "$tmp/out")"
        grep -q -- "--version" "$tmp/out" || fail "$name: the usage does not name --version"
        [ "$(awk 'length > 79' "$tmp/out")" = "" ] || fail "$name: the usage has lines wider than 79"
    else
        [ "$(cat "$tmp/out")" = "$out" ] || fail "$name: stdout is '$(cat "$tmp/out")', not '$out'"
    fi
    [ "$(cat "$tmp/err")" = "$err" ] || fail "$name: stderr is '$(cat "$tmp/err")', not '$err'"
}

#     name                      status  stdout                     stderr                    -- arguments
check "help"                    0       usage                      ""                        -- --help
check "version"                 0       "special-events $version"  ""                        -- --version
check "unknown option"          2       ""                         "$(refused -x)"           -- -x
check "short help"              2       ""                         "$(refused -h)"           -- -h
check "option with a tail"      2       ""                         "$(refused --helpx)"      -- --helpx
check "a folder name"           2       ""                         "$(refused demo)"         -- demo
check "an empty argument"       2       ""                         "$(refused "")"           -- ""
check "help and more"           2       ""                         "$(refused extra)"        -- --help extra
check "version and help"        2       ""                         "$(refused --help)"       -- --version --help
check "no arguments, no tty"    2       ""                         "special-events: standard input is not a terminal" --

if [ $failures -ne 0 ]; then
    echo "options: $failures case(s) failed" >&2
    exit 1
fi
echo "options: passed"
