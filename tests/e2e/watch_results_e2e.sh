#!/bin/bash
# Results from the watch, as a person meets them: a runner's two races with
# goals and no actual times, a watch's GARMIN/Activity/ folder (made with
# Garmin's FIT SDK by tests/activity/make_fixtures.mjs) with the races, their
# warm-ups, training runs on other days, a ride and one damaged file.
# special-events --results fills each race with the watch's time and names
# the damaged file; a second run changes nothing. Then the form: F6 lists
# both results with their paces, and the 10K's printed report holds its
# actual time, pace and percent of goal.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"
here=$(cd "${BASH_SOURCE[0]%/*}" && pwd)
command -v node >/dev/null || e2e_fail "no node (scripts/setup.sh installs nodejs)"
sdk="$(dirname "$(realpath "$E2E_PROGRAM")")/activity-sdk"
bash "$here/../activity/install_sdk.sh" "$sdk" >"$E2E_TMP/sdk.log" 2>&1 ||
    e2e_fail "the FIT SDK could not be installed: $(cat "$E2E_TMP/sdk.log")"
(cd "$sdk" && node make_fixtures.mjs "$E2E_TMP/fx") >"$E2E_TMP/fx.log" 2>&1 ||
    e2e_fail "the fixtures were not made: $(cat "$E2E_TMP/fx.log")"
watch="$E2E_TMP/fx/watch"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit k --name Walker,Alex --display 1
events="$product/tlxse.db2"
# Two races, in kilometres, with goals (and goal paces) as a save leaves
# them, and no actual times.
python3 - "$events" <<'PY' || e2e_fail "the events could not be written"
import struct, sys
def record(name, month, day, distance, goal, pace):
    return struct.pack("<ch50s60s60s60shhhfciiifiiiff60s60s60s60s", b"a", 1, name.ljust(50).encode(), b" " * 60,
                       b" " * 60, b" " * 60, month, day, 2026, distance, b"K", *goal, pace, 0, 0, 0, 0.0, 0.0,
                       b" " * 60, b" " * 60, b" " * 60, b" " * 60)
with open(sys.argv[1], "wb") as f:
    f.write(record("Harbour 10K", 9, 12, 10.0, (0, 55, 0), 5.5) + record("Bay Half", 10, 4, 21.1, (1, 55, 0), 5.450237))
PY
[ "$(stat -c %s "$events")" = 1040 ] || e2e_fail "the events file is not two records"

# --- One run fills both races ------------------------------------------------------------
(cd "$product" && TZ=UTC "$E2E_PROGRAM" --results="$watch") </dev/null >"$E2E_TMP/run.out" 2>"$E2E_TMP/run.err"
status=$?
[ "$status" = 1 ] || e2e_fail "the run ended with status $status, not 1 for the damaged file"
cat >"$E2E_TMP/want.out" <<'EOF'
Harbour 10K 09-12-2026: 0:53:20 (10.01 km), 103.1% of goal
Bay Half 10-04-2026: 1:52:07 (21.16 km), 102.6% of goal
2 filled, 6 activities matched no event, 1 file not read
EOF
diff "$E2E_TMP/want.out" "$E2E_TMP/run.out" >/dev/null ||
    e2e_fail "the run said: $(cat "$E2E_TMP/run.out")"
grep -q "^$watch/GARMIN/Activity/A9E40600.FIT: " "$E2E_TMP/run.err" ||
    e2e_fail "the damaged file is not named: $(cat "$E2E_TMP/run.err")"
[ "$(wc -l <"$E2E_TMP/run.err")" = 1 ] || e2e_fail "standard error holds more: $(cat "$E2E_TMP/run.err")"
[ "$(stat -c %s "$events")" = 1040 ] || e2e_fail "the run added records"
# The actual hours, minutes and seconds of each record at offset 260.
actual() { od -An -t d4 -j $(($1 * 520 + 260)) -N 12 "$events" | tr -s ' '; }
[ "$(actual 0)" = " 0 53 20" ] || e2e_fail "the 10K holds '$(actual 0)'"
[ "$(actual 1)" = " 1 52 7" ] || e2e_fail "the half holds '$(actual 1)'"

# --- A second run changes nothing --------------------------------------------------------
before=$(e2e_checksums "$product")
(cd "$product" && TZ=UTC "$E2E_PROGRAM" --results="$watch") </dev/null >"$E2E_TMP/again.out" 2>/dev/null
e2e_expect_unchanged "$product" "$before" "after a second run"
tail -n 1 "$E2E_TMP/again.out" | grep -qxF "0 filled, 6 activities matched no event, 1 file not read" ||
    e2e_fail "the second run said: $(cat "$E2E_TMP/again.out")"

# --- F6 lists the results ------------------------------------------------------------------
e2e_start "$product"
e2e_wait_for "Event Name: [Harbour 10K"
e2e_wait_for "Event Name: [Harbour 10K"
e2e_wait_for "[0  ] [53] [20]"
e2e_wait_for "Percent of Goal Achieved: [103.1]"
e2e_send F6
e2e_wait_for "═ Results ═"
e2e_wait_for "10-04-2026 Bay Half                  21.1 km   1:52:07"
e2e_wait_for "09-12-2026 Harbour 10K               10.0 km   0:53:20"
e2e_send Escape
e2e_wait_for "Event Name: [Harbour 10K"

# --- The printed report of the 10K ---------------------------------------------------------
spool="$E2E_TMP/spool"
mkdir -p "$spool" "$E2E_TMP/lp"
cat >"$E2E_TMP/lp/lp" <<EOF
#!/bin/sh
cat >"$spool/job.part" && mv "$spool/job.part" "$spool/job"
echo "request id is desk-1 (1 file(s))"
EOF
chmod +x "$E2E_TMP/lp/lp"
e2e_send Escape
e2e_wait_exit
e2e_stop
PATH="$E2E_TMP/lp:$PATH" e2e_start "$product"
e2e_wait_for "Event Name: [Harbour 10K"
e2e_send F2
e2e_wait_for "[Esc-Cancel]══════(Tab)═════[◄─┘ Print]"
e2e_send Enter
e2e_wait_for "Sent to the printer: desk-1"
[ -e "$spool/job" ] || e2e_fail "lp was not given the report"
for pattern in "Actual +0 +53 +20 +5\.3" "103\.1"; do
    grep -qE "$pattern" "$spool/job" ||
        e2e_fail "the printed report has no '$pattern': $(tr -d '\r\f' <"$spool/job" | head -50)"
done
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "the form ended with status $E2E_STATUS"
e2e_stop

# --- A progress line at a terminal, once reading takes more than a second ------------------
# A FIFO named as a FIT file, held open for 2 s by a writer that writes
# nothing, is the slow file; the run's standard error is a terminal of
# script(1). The line is written over itself and taken away before the
# summary; standard error then names the FIFO (it holds no FIT file).
command -v script >/dev/null || e2e_fail "no script (util-linux)"
mkfifo "$E2E_TMP/slow.fit" || e2e_fail "no FIFO could be made"
sleep 2 >"$E2E_TMP/slow.fit" &
(cd "$product" && timeout 60 script -qec "'$E2E_PROGRAM' --results='$E2E_TMP/slow.fit' --results='$watch/GARMIN/Activity/A9B90800.FIT'" \
    /dev/null) </dev/null >"$E2E_TMP/terminal.out" 2>&1
wait
tr '\r' '\n' <"$E2E_TMP/terminal.out" >"$E2E_TMP/terminal.lines"
grep -qxF "special-events: reading 2 of 2 files" "$E2E_TMP/terminal.lines" ||
    e2e_fail "no progress line at the terminal: $(cat -v "$E2E_TMP/terminal.out" | head -c 2000)"
grep -qxF "0 filled, 0 activities matched no event, 1 file not read" "$E2E_TMP/terminal.lines" ||
    e2e_fail "the summary at the terminal: $(cat -v "$E2E_TMP/terminal.out" | head -c 2000)"
# Without a terminal there is none.
(cd "$product" && "$E2E_PROGRAM" --results="$watch") </dev/null >/dev/null 2>"$E2E_TMP/plain.err"
grep -q "reading" "$E2E_TMP/plain.err" && e2e_fail "a progress line without a terminal"
echo "watch_results_e2e: passed"
