#!/bin/bash
# special-events hands --sync and --import to its companion program,
# special-events-helper, found from its own file: next to it (the build
# tree) or in lib/special-events/ under its prefix (an install), never on
# PATH. The companion gets the same arguments, standard streams and
# terminal, and its exit status is the run's. When it is missing or cannot
# be run, the run says so, naming the file, with status 1, and the form's
# other answers (the exports, --version, refusals) are unaffected. Each
# layout is a copy of the built programs in a folder of its own; a
# stand-in companion (a shell script) shows what it was handed.
set -u
[ $# -eq 3 ] || { echo "usage: $0 PROGRAM COMPANION PRODUCT_TOOL" >&2; exit 2; }
program=$(realpath "$1")
companion=$(realpath "$2")
product_tool=$3
tmp=$(mktemp -d "${TMPDIR:-/tmp}/se-companion.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/empty"
"$product_tool" "$tmp/product" --sample-events >/dev/null || { echo "FAIL: no product directory" >&2; exit 1; }

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# layout NAME: a prefix of its own with the form's program in bin/, and
# nothing in lib/special-events/ yet; its path.
layout() {
    mkdir -p "$tmp/$1/bin" "$tmp/$1/lib/special-events"
    cp "$program" "$tmp/$1/bin/special-events"
    echo "$tmp/$1"
}

# A stand-in companion that writes what it got: its name, its arguments one
# a line, its standard input, whether standard input is a terminal (and
# which), a line on standard error, and ends with status 3, which no real
# run gives.
stand_in() {
    cat >"$1" <<SH
#!/bin/sh
echo "stand-in $2"
for argument in "\$@"; do echo "argument: \$argument"; done
echo "input: \$(cat)"
if [ -t 1 ]; then echo "terminal: \$(tty)"; fi
echo "stand-in error" >&2
exit 3
SH
    chmod 755 "$1"
}

# check NAME STATUS STDOUT STDERR -- PROGRAM ARGUMENTS...: runs PROGRAM in
# the empty folder (in the product directory for a NAME that starts with
# "in product") with "given" on standard input; STDOUT and STDERR are the
# whole expected texts, or "starts:TEXT" for an output whose first line is
# TEXT (the CSV table's line end taken off).
check() {
    local name=$1 status=$2 out=$3 err=$4 where=$tmp/empty
    shift 5
    case "$name" in "in product"*) where=$tmp/product ;; esac
    (cd "$where" && env -u TERM "$@") <<<"given" >"$tmp/out" 2>"$tmp/err"
    local got=$?
    [ "$got" = "$status" ] || fail "$name: status $got, not $status"
    local stream expected
    for stream in out err; do
        [ "$stream" = out ] && expected=$out || expected=$err
        if [ "${expected#starts:}" != "$expected" ]; then
            [ "$(head -n 1 "$tmp/$stream" | tr -d '\r')" = "${expected#starts:}" ] ||
                fail "$name: std$stream starts with '$(head -n 1 "$tmp/$stream")', not '${expected#starts:}'"
        else
            [ "$(cat "$tmp/$stream")" = "$expected" ] ||
                fail "$name: std$stream is '$(cat "$tmp/$stream")', not '$expected'"
        fi
    done
}

no_hand_off="Cannot read the hand-off file tlx.ovl: No such file or directory"
table="starts:Date,Name,Distance,Unit,Goal time,Goal pace (Minutes Per Mile),Actual time,Actual pace (Minutes Per Mile),Percent of goal,Information 1,Information 2,Information 3,Comment 1,Comment 2,Comment 3,Comment 4"

# --- Installed: the real companion in lib/special-events/ -------------------
installed=$(layout installed)
cp "$companion" "$installed/lib/special-events/special-events-helper"
# Started through a link from elsewhere, with a stand-in on PATH: the
# program goes by its own file, not by the link's folder or PATH.
mkdir "$tmp/elsewhere" "$tmp/on-path"
ln -s "$installed/bin/special-events" "$tmp/elsewhere/special-events"
stand_in "$tmp/on-path/special-events-helper" "on PATH"
stand_in "$tmp/elsewhere/special-events-helper" "beside the link"
#     name                          status stdout  stderr           -- program and arguments
check "installed: sync"             1      ""      "$no_hand_off"   -- "$installed/bin/special-events" --sync
check "installed: import"           1      ""      "$no_hand_off"   -- "$installed/bin/special-events" --import=races.ics
check "installed: through a link"   1      ""      "$no_hand_off"   -- env PATH="$tmp/on-path:$PATH" "$tmp/elsewhere/special-events" --sync --verbose
check "in product: installed, no settings" 1 ""   "Cannot read the sync settings tlxse.dav: No such file or directory" -- "$installed/bin/special-events" --sync

# --- Missing or not runnable ------------------------------------------------
missing=$(layout missing)
cannot="special-events: cannot run $missing/lib/special-events/special-events-helper"
check "missing: sync"               1      ""      "$cannot for --sync: No such file or directory" -- "$missing/bin/special-events" --sync
check "missing: verbose sync"       1      ""      "$cannot for --sync: No such file or directory" -- "$missing/bin/special-events" --verbose --sync
check "missing: import"             1      ""      "$cannot for --import: No such file or directory" -- "$missing/bin/special-events" --import=races.ics
# What special-events answers itself is as it was.
check "missing: version"            0      "$("$program" --version)" "" -- "$missing/bin/special-events" --version
check "missing: help"               0      "starts:Usage: special-events" "" -- "$missing/bin/special-events" --help
check "missing: sync refused"       2      ""      "special-events: --export and --sync cannot be given together" -- "$missing/bin/special-events" --sync --export=ics
check "missing: import refused"     2      ""      "special-events: --import takes a calendar file: --import=FILE.ics" -- "$missing/bin/special-events" --import
check "in product: missing, table"  0      "$table" "" -- "$missing/bin/special-events" --export=csv --all

unreadable=$(layout unreadable)
cp "$companion" "$unreadable/lib/special-events/special-events-helper"
chmod 644 "$unreadable/lib/special-events/special-events-helper"
folder=$(layout folder)
mkdir "$folder/lib/special-events/special-events-helper"
garbage=$(layout garbage)
printf 'not a program\n' >"$garbage/lib/special-events/special-events-helper"
chmod 755 "$garbage/lib/special-events/special-events-helper"
for case in "unreadable:Permission denied" "folder:Permission denied" "garbage:Exec format error"; do
    name=${case%%:*} reason=${case#*:}
    check "$name: sync" 1 "" "special-events: cannot run $tmp/$name/lib/special-events/special-events-helper for --sync: $reason" \
        -- "$tmp/$name/bin/special-events" --sync
done

# --- What the companion is handed ------------------------------------------
# The build tree's layout: the companion next to the form's program, which
# comes before an installed one.
tree=$(layout tree)
stand_in "$tree/bin/special-events-helper" "beside"
stand_in "$tree/lib/special-events/special-events-helper" "installed"
handed="stand-in beside
argument: --sync
argument: --verbose
input: given"
check "tree: sync"                  3      "$handed" "stand-in error" -- "$tree/bin/special-events" --sync --verbose
check "tree: import of an odd name" 3      "stand-in beside
argument: --import=a race * \$HOME.ics
input: given" "stand-in error" -- "$tree/bin/special-events" '--import=a race * $HOME.ics'
# The refusals and the runs of special-events never reach the companion.
check "tree: refused"               2      ""      "special-events: --sync is given more than once" -- "$tree/bin/special-events" --sync --sync
check "in product: tree, export"    0      "$table" "" -- "$tree/bin/special-events" --export=csv

# The terminal: the companion's standard input and output are the
# terminal special-events was started on.
python3 - "$tree/bin/special-events" >"$tmp/terminal" 2>&1 <<'PY'
import os, select, subprocess, sys, time
primary, secondary = os.openpty()
name = os.ttyname(secondary)
run = subprocess.Popen([sys.argv[1], "--sync"], stdin=secondary, stdout=secondary, stderr=subprocess.DEVNULL)
os.close(secondary)
os.write(primary, b"typed\n\x04")
output = b""
deadline = time.monotonic() + 20
while time.monotonic() < deadline:
    ready, _, _ = select.select([primary], [], [], 0.5)
    if ready:
        try:
            chunk = os.read(primary, 4096)
        except OSError:
            break
        if not chunk:
            break
        output += chunk
    elif run.poll() is not None:
        break
status = run.wait(timeout=20)
print("expected terminal:", name)
print("status:", status)
print(output.decode(errors="replace").replace("\r", ""))
PY
expected_terminal=$(sed -n 's/^expected terminal: //p' "$tmp/terminal")
grep -qx "status: 3" "$tmp/terminal" || fail "on a terminal: the status is not the companion's 3: $(cat "$tmp/terminal")"
grep -qx "terminal: $expected_terminal" "$tmp/terminal" ||
    fail "on a terminal: the companion is not on the terminal $expected_terminal: $(cat "$tmp/terminal")"
grep -qx "input: typed" "$tmp/terminal" || fail "on a terminal: the companion did not read what was typed: $(cat "$tmp/terminal")"

# --- The companion run by hand ---------------------------------------------
only="special-events-helper: makes only the runs of --sync, --import, --results for special-events; run special-events for the rest"
check "by hand: sync"               1      ""      "$no_hand_off" -- "$companion" --sync
check "by hand: form"               2      ""      "$only"        -- "$companion"
check "by hand: export"             2      ""      "$only"        -- "$companion" --export=csv
check "by hand: refused"            2      ""      "special-events: --verbose goes only with --sync, --import or --results" -- "$companion" --verbose

if [ $failures -ne 0 ]; then
    echo "companion: $failures case(s) failed" >&2
    exit 1
fi
echo "companion: passed"
