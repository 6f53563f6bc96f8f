#!/usr/bin/env bash
# Checks the numeric keypad in a real xterm, run by hand (it needs an X
# server, so it is not part of the test run): starts xterm on a virtual X
# display, keys a new event into the program with the keypad - its digits,
# point and Enter - saves it, and reads the saved record back.
#
# Twice: once as xterm comes (with NumLock on it sends the keypad's digits
# as digits), once with its numLock resource off, when it sends the keypad's
# application codes ("Esc O q" for 1) as many other terminals do.
#
# Needs: xvfb, xterm, xdotool (apt-get install xvfb xterm xdotool), python3,
# and a build in build/ (bash scripts/demo.sh or cmake, see the README).
set -euo pipefail
cd "$(dirname "$0")/.."

program=$PWD/build/special-events
tool=$PWD/build/tlx-product
for needed in Xvfb xterm xdotool python3 "$program" "$tool"; do
    command -v "$needed" >/dev/null 2>&1 || { echo "missing: $needed" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/se-xterm.XXXXXX")
display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1024x768x24 >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

failures=0
# run_check NAME XTERM-OPTION...: keys an event with the keypad in an xterm
# started with the options given.
run_check() {
    local name=$1
    shift
    local dir="$work/$name"
    "$tool" "$dir" >/dev/null
    (cd "$dir" && xterm "$@" -geometry 80x25 -e sh -c "'$program' 2>'$work/$name.err'; echo \$? >'$work/$name.status'") &
    local window=
    for _ in $(seq 50); do
        window=$(xdotool search --sync --limit 1 --class xterm 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    sleep 1  # the program draws its form
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    # Event name "Race"; keypad Enter four times to the month; 06 15 2027;
    # the distance 13.1 and keypad Enter; the unit M; Ctrl+S saves; Esc
    # leaves after the 3-second notice.
    xdotool key --delay 60 R a c e KP_Enter KP_Enter KP_Enter KP_Enter \
        KP_0 KP_6 KP_1 KP_5 KP_2 KP_0 KP_2 KP_7 KP_1 KP_3 KP_Decimal KP_1 KP_Enter M ctrl+s 2>/dev/null
    sleep 4
    xdotool key Escape 2>/dev/null
    sleep 0.5
    # If the keys went astray the form asks about the unsaved changes.
    [ -f "$work/$name.status" ] || xdotool key Return 2>/dev/null
    for _ in $(seq 50); do [ -f "$work/$name.status" ] && break; sleep 0.1; done
    local saved
    saved=$(python3 - "$dir/tlxse.db2" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
if len(data) < 520:
    print("nothing saved")
else:
    name = data[3:53].decode("cp437").rstrip()
    month, day, year, distance, unit = struct.unpack("<hhhfc", data[233:244])
    print(f"{name} {month:02d}-{day:02d}-{year} {distance:.1f} {unit.decode('cp437')}")
PY
)
    if [ "$saved" = "Race 06-15-2027 13.1 M" ]; then
        echo "ok: $name: the keypad keyed $saved"
    else
        echo "FAILED: $name: saved is '$saved', not 'Race 06-15-2027 13.1 M'"
        failures=$((failures + 1))
    fi
}

run_check xterm
run_check xterm-application-keypad -xrm 'XTerm*numLock: false'
[ $failures -eq 0 ]
