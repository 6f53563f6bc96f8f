#!/bin/bash
# The command line of special-events, one row per case: the arguments, and
# the exit status, standard output and standard error they must give. The
# runs have no terminal (standard input is /dev/null, standard output a file,
# TERM is unset), as --help, --version and the exports must answer without
# one. They run in an empty folder, or with "in product" in a product
# directory made with the product tool.
set -u
[ $# -eq 3 ] || { echo "usage: $0 PROGRAM VERSION PRODUCT_TOOL" >&2; exit 2; }
program=$(realpath "$1")
version=$2
product_tool=$3
tmp=$(mktemp -d "${TMPDIR:-/tmp}/se-options.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/empty"
"$product_tool" "$tmp/product" --sample-events >/dev/null || { echo "FAIL: no product directory" >&2; exit 1; }
checksums() { (cd "$tmp/product" && find . -print0 | sort -z | xargs -0 ls -ld --time-style=+%s.%N | sed 's/^[^ ]* //'
    find . -type f -print0 | sort -z | xargs -0 sha256sum); }
product_before=$(checksums)

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

unknown() {
    printf 'special-events: unknown argument "%s" (special-events --help lists the arguments)' "$1"
}

# check NAME STATUS STDOUT STDERR -- ARGUMENTS...
# STDOUT and STDERR are the whole expected texts; a STDOUT of "usage" stands
# for the usage text, checked by its first line and its width; one of
# "starts:TEXT" for an output whose first line is TEXT. A NAME that starts
# with "in product" runs in the product directory.
check() {
    local name=$1 status=$2 out=$3 err=$4 where=$tmp/empty
    shift 5
    case "$name" in "in product"*) where=$tmp/product ;; esac
    (cd "$where" && env -u TERM "$program" "$@") </dev/null >"$tmp/out" 2>"$tmp/err"
    local got=$?
    [ "$got" = "$status" ] || fail "$name: status $got, not $status"
    if [ "$out" = usage ]; then
        [ "$(head -n 1 "$tmp/out")" = "Usage: special-events" ] ||
            fail "$name: stdout does not start with the usage: $(head -n 3 "$tmp/out")"
        for option in --version --export=ics --export=csv --all "--upcoming[=DAYS]" --sync --verbose --import=FILE.ics; do
            grep -qF -- "$option" "$tmp/out" || fail "$name: the usage does not name $option"
        done
        [ "$(awk 'length > 79' "$tmp/out")" = "" ] || fail "$name: the usage has lines wider than 79"
    elif [ "${out#starts:}" != "$out" ]; then
        [ "$(head -n 1 "$tmp/out" | tr -d '\r')" = "${out#starts:}" ] ||
            fail "$name: stdout starts with '$(head -n 1 "$tmp/out")', not '${out#starts:}'"
    else
        [ "$(cat "$tmp/out")" = "$out" ] || fail "$name: stdout is '$(cat "$tmp/out")', not '$out'"
    fi
    [ "$(cat "$tmp/err")" = "$err" ] || fail "$name: stderr is '$(cat "$tmp/err")', not '$err'"
}

no_hand_off="Cannot read the hand-off file tlx.ovl: No such file or directory"
together="special-events: --export and --upcoming cannot be given together"

#     name                      status  stdout                     stderr                    -- arguments
check "help"                    0       usage                      ""                        -- --help
check "version"                 0       "special-events $version"  ""                        -- --version
check "unknown option"          2       ""                         "$(unknown -x)"           -- -x
check "short help"              2       ""                         "$(unknown -h)"           -- -h
check "option with a tail"      2       ""                         "$(unknown --helpx)"      -- --helpx
check "a folder name"           2       ""                         "$(unknown demo)"         -- demo
check "an empty argument"       2       ""                         "$(unknown "")"           -- ""
check "help and more"           2       ""                         "special-events: --help goes alone" -- --help extra
check "version and help"        2       ""                         "special-events: --version goes alone" -- --version --help
check "no arguments, no tty"    2       ""                         "special-events: standard input is not a terminal" --
check "export, no product"      1       ""                         "$no_hand_off"            -- --export=ics
check "agenda, no product"      1       ""                         "$no_hand_off"            -- --upcoming
check "sync, no product"        1       ""                         "$no_hand_off"            -- --sync
check "import, no product"      1       ""                         "$no_hand_off"            -- --import=races.ics
check "import verbose, no product" 1    ""                         "$no_hand_off"            -- --verbose --import=races.ics
check "verbose alone"           2       ""                         "special-events: --verbose goes only with --sync, --import or --results" -- --verbose
check "sync and an export"      2       ""                         "special-events: --export and --sync cannot be given together" -- --sync --export=ics
check "export of a pdf"         2       ""                         'special-events: --export takes ics or csv, not "pdf"' -- --export=pdf
check "two exports"             2       ""                         "special-events: --export is given more than once" -- --export=ics --export=csv
check "export and agenda"       2       ""                         "$together"               -- --export=csv --upcoming=3
check "all without export"      2       ""                         "special-events: --all goes only with --export" -- --all
check "agenda and all"          2       ""                         "special-events: --all goes only with --export" -- --upcoming --all
check "days not a number"       2       ""                         'special-events: --upcoming takes a number of days from 0 to 2147483647, not "-1"' -- --upcoming=-1
check "export and a word"       2       ""                         "$(unknown now)"          -- --export=ics now
check "in product: calendar"    0       "starts:BEGIN:VCALENDAR"   ""                        -- --export=ics
check "in product: all, table"  0       "starts:Date,Name,Distance,Unit,Goal time,Goal pace (Minutes Per Mile),Actual time,Actual pace (Minutes Per Mile),Percent of goal,Information 1,Information 2,Information 3,Comment 1,Comment 2,Comment 3,Comment 4" "" -- --all --export=csv
check "in product: no agenda"   0       ""                         ""                        -- --upcoming=0
check "in product: bad option"  2       ""                         "$together"               -- --upcoming --export=ics
check "in product: no settings" 1       ""                         "Cannot read the sync settings tlxse.dav: No such file or directory" -- --sync

# A standard output that takes nothing - a full device, a closed descriptor,
# a pipe whose reader has gone - fails as a file does, for every answer that
# writes one: status 1 and the reason on standard error.
# write_fails NAME OUTPUT REASON -- ARGUMENTS...
write_fails() {
    local name=$1 output=$2 reason=$3 where=$tmp/empty
    shift 4
    case "$name" in "in product"*) where=$tmp/product ;; esac
    local got
    case "$output" in
    full) (cd "$where" && env -u TERM "$program" "$@") </dev/null >/dev/full 2>"$tmp/err"; got=$? ;;
    closed) (cd "$where" && env -u TERM "$program" "$@") </dev/null >&- 2>"$tmp/err"; got=$? ;;
    # A pipe whose reading end is closed before the program starts (Python
    # starts it with SIGPIPE as the program would get it from a shell).
    pipe) got=$(cd "$where" && python3 -c 'import os, subprocess, sys
r, w = os.pipe()
os.close(r)
with open(sys.argv[2], "wb") as err:
    run = subprocess.run(sys.argv[3:], stdin=subprocess.DEVNULL, stdout=w, stderr=err, env={})
print(run.returncode)' - "$tmp/err" "$program" "$@") ;;
    esac
    [ "$got" = 1 ] || fail "$name to a $output output: status $got, not 1"
    [ "$(tail -n 1 "$tmp/err")" = "Cannot write to standard output: $reason" ] ||
        fail "$name to a $output output: stderr is '$(cat "$tmp/err")'"
}
full="No space left on device"
closed="Bad file descriptor"
pipe="Broken pipe"
#          name                      output  reason      -- arguments
write_fails "help"                   full    "$full"     -- --help
write_fails "help"                   closed  "$closed"   -- --help
write_fails "help"                   pipe    "$pipe"     -- --help
write_fails "version"                full    "$full"     -- --version
write_fails "version"                closed  "$closed"   -- --version
write_fails "version"                pipe    "$pipe"     -- --version
write_fails "in product: table"      full    "$full"     -- --export=csv --all
write_fails "in product: calendar"   closed  "$closed"   -- --export=ics
write_fails "in product: calendar"   pipe    "$pipe"     -- --export=ics --all
write_fails "in product: agenda"     pipe    "$pipe"     -- --upcoming=100000
[ "$(cat "$tmp/err")" = "Cannot write to standard output: $pipe" ] ||
    fail "the agenda to a broken pipe wrote more than the failure: '$(cat "$tmp/err")'"

# Nothing of the product changed, and nothing was made in the empty folder.
[ "$(checksums)" = "$product_before" ] || fail "the product directory changed: $(diff <(echo "$product_before") <(checksums))"
[ -z "$(ls -A "$tmp/empty")" ] || fail "the empty folder holds $(ls -A "$tmp/empty")"

if [ $failures -ne 0 ]; then
    echo "options: $failures case(s) failed" >&2
    exit 1
fi
echo "options: passed"
