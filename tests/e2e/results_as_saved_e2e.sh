#!/bin/bash
# What --results writes is what a save of the form writes: two copies of one
# cycler's product (in kilometres) with a 40-mile ride with a goal and a
# loop without a distance. In one, --results fills both from a GPX file of
# two timed tracks (64.5 km in 2:02:02, 40 km in 1:06:40); in the other the
# same times (and the loop's 40 km) are typed into the form and saved. The
# two events files must be the same to the byte: the actual pace of a ride
# in miles for a participant in kilometres, the percent of goal, and the
# distance, unit and goal pace of an event given its distance.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

write_events() {
    python3 - "$1" <<'PY' || e2e_fail "the events could not be written"
import struct, sys
def record(name, month, day, distance, unit, goal):
    return struct.pack("<ch50s60s60s60shhhfciiifiiiff60s60s60s60s", b"a", 1, name.ljust(50).encode(), b" " * 60,
                       b" " * 60, b" " * 60, month, day, 2026, distance, unit, *goal, 0.0, 0, 0, 0, 0.0, 0.0,
                       b" " * 60, b" " * 60, b" " * 60, b" " * 60)
with open(sys.argv[1], "wb") as f:
    f.write(record("Century Ride", 6, 6, 40.0, b"M", (2, 0, 0)) + record("Lake Loop", 7, 5, 0.0, b" ", (1, 10, 0)))
PY
}
filled="$E2E_TMP/filled"
typed="$E2E_TMP/typed"
e2e_product "$filled" --type c --unit k --name Walker,Alex --display 1
e2e_product "$typed" --type c --unit k --name Walker,Alex --display 1
write_events "$filled/tlxse.db2"
write_events "$typed/tlxse.db2"

cat >"$E2E_TMP/rides.gpx" <<'GPX'
<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="Bike computer" xmlns="http://www.topografix.com/GPX/1/1">
 <trk><type>cycling</type><extensions><distance>64500</distance></extensions><trkseg>
  <trkpt lat="54.0" lon="10.0"><time>2026-06-06T07:00:00Z</time></trkpt>
  <trkpt lat="54.5" lon="10.0"><time>2026-06-06T09:02:02Z</time></trkpt>
 </trkseg></trk>
 <trk><type>cycling</type><extensions><distance>40000</distance></extensions><trkseg>
  <trkpt lat="54.0" lon="10.0"><time>2026-07-05T06:00:00Z</time></trkpt>
  <trkpt lat="54.3" lon="10.0"><time>2026-07-05T07:06:40Z</time></trkpt>
 </trkseg></trk>
</gpx>
GPX
(cd "$filled" && TZ=UTC "$E2E_PROGRAM" --results="$E2E_TMP/rides.gpx") </dev/null >"$E2E_TMP/run.out" 2>"$E2E_TMP/run.err"
status=$?
[ "$status" = 0 ] || e2e_fail "--results ended with $status: $(cat "$E2E_TMP/run.err")"
grep -qxF "2 filled, 0 activities matched no event, 0 files not read" "$E2E_TMP/run.out" ||
    e2e_fail "--results said: $(cat "$E2E_TMP/run.out")"

# save_shown: Ctrl+S, then the form again once the save's notice is over.
save_shown() {
    e2e_send C-s
    e2e_wait_for "                                    Saving"
    e2e_wait_for "Cycler: Walker, Alex" 8
    e2e_wait_for "(Ctrl+S = Save)" 8
}
# to_actual_hours N: N Tabs from where the cursor is to the actual hours.
to_actual_hours() {
    local i
    for ((i = 0; i < $1; i++)); do e2e_send Tab; done
    e2e_wait_cursor 15 46
}

e2e_start "$typed" TZ=UTC
e2e_wait_for "Event Name: [Century Ride"
e2e_wait_cursor 6 16
to_actual_hours 13
e2e_send -l "2"
e2e_send Tab
e2e_send -l "0202"
e2e_wait_for "[2  ] [02] [02]"
save_shown
e2e_send F8
e2e_wait_for "Event Name: [Lake Loop"
e2e_wait_cursor 6 16
for ((i = 0; i < 7; i++)); do e2e_send Tab; done
e2e_wait_cursor 12 42
e2e_send -l "40"
e2e_send Tab
e2e_send -l "K"      # the unit; then the goal hours
e2e_wait_cursor 15 6
to_actual_hours 4
e2e_send -l "1"
e2e_send Tab
e2e_send -l "0640"
e2e_wait_for "[1  ] [06] [40]"
save_shown
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "the form ended with status $E2E_STATUS: $(cat "$E2E_ERR")"
e2e_stop

cmp -l "$typed/tlxse.db2" "$filled/tlxse.db2" >"$E2E_TMP/cmp" 2>&1 ||
    e2e_fail "--results wrote other bytes than the form's saves (offset, saved, filled): $(head -c 2000 "$E2E_TMP/cmp")"
# Both hold the results, not two unchanged files.
[ "$(od -An -t d4 -j 260 -N 12 "$filled/tlxse.db2" | tr -s ' ')" = " 2 2 2" ] || e2e_fail "the ride holds no 2:02:02"
[ "$(od -An -t d4 -j $((520 + 260)) -N 12 "$filled/tlxse.db2" | tr -s ' ')" = " 1 6 40" ] ||
    e2e_fail "the loop holds no 1:06:40"
exit 0
