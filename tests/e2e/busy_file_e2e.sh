#!/bin/bash
# A writer that holds a record's lock for seconds, stopped half way through
# its save (hold-record, a writer of the project's own): where locks work,
# no reader reads without its lock, so none ever takes the half-written
# record. An export waits for it, with status 0 and the whole new version
# once the writer is done; one that waits longer than it may ends with
# status 1 and says the file is busy; the form's start-up says so too, and
# F8 shows the busy message and stays on the event shown, until the writer
# is done.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"
holder=$(dirname "$E2E_PRODUCT_TOOL")/hold-record
[ -x "$holder" ] || e2e_fail "no hold-record beside $E2E_PRODUCT_TOOL"

holders=()
trap 'for pid in "${holders[@]}"; do kill "$pid" 2>/dev/null; done; e2e_cleanup' EXIT

product="$E2E_TMP/product"
e2e_product "$product" --numbered-events 3

# hold SECONDS NAME: record 2 held for SECONDS with its new version NAME half
# written; waits until the holder says it holds it.
hold() {
    local out="$E2E_TMP/holder.$2"
    : >"$out"
    "$holder" "$product/tlxse.db2" 2 "$1" "$2" >"$out" 2>&1 &
    holders+=($!)
    HOLDER=$!
    local tries=$((E2E_TIMEOUT * 10))
    until grep -q '^holding' "$out"; do
        [ $tries -gt 0 ] || e2e_fail "hold-record did not take the record: $(cat "$out")"
        e2e_process_ended "$HOLDER" && e2e_fail "hold-record ended: $(cat "$out")"
        sleep 0.1
        tries=$((tries - 1))
    done
}

# wait_holder: waits until the last holder is done.
wait_holder() {
    local tries=$((E2E_TIMEOUT * 10))
    until e2e_process_ended "$HOLDER"; do
        [ $tries -gt 0 ] || e2e_fail "hold-record did not end"
        sleep 0.1
        tries=$((tries - 1))
    done
}

export_csv() {
    (cd "$product" && "$E2E_PROGRAM" --export=csv --all) </dev/null >"$E2E_TMP/$1.out" 2>"$E2E_TMP/$1.err"
    EXPORT_STATUS=$?
}

# --- An export waits for the writer, and takes the whole new version -----------------
hold 3 Whole
export_csv waited
[ "$EXPORT_STATUS" = 0 ] || e2e_fail "the export ended with status $EXPORT_STATUS: $(cat "$E2E_TMP/waited.err")"
tr -d '\r' <"$E2E_TMP/waited.out" | grep -qx '2030-01-02,Whole,5,Kilometers,,,,,,,,,,,,Whole' ||
    e2e_fail "the export does not hold the whole new version: $(cat "$E2E_TMP/waited.out")"
wait_holder

# --- At a terminal, the export says what it waits for, and takes the line away ------------
hold 4 Shown
rm -f "$E2E_STATUS_FILE"
e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$product" \
    sh -c '"$0" --export=csv --all >"$1"; echo $? >"$2"; exec sleep 3600' \
    "$E2E_PROGRAM" "$E2E_TMP/shown.out" "$E2E_STATUS_FILE" || e2e_fail "tmux could not start a session"
E2E_SESSION_UP=1
e2e_wait_for "special-events: waiting for tlxse.db2, which another program holds"
wait_holder
# One line, written over itself as it grows by a dot a second.
[ "$(e2e_screen | grep -c 'waiting for tlxse.db2')" -le 1 ] || e2e_fail "the progress line was written more than once"
e2e_wait_status "the export, once the writer was done,"
[ "$E2E_STATUS" = 0 ] || e2e_fail "the export at a terminal ended with status $E2E_STATUS"
e2e_wait_gone "waiting for tlxse.db2"
tr -d '\r' <"$E2E_TMP/shown.out" | grep -qx '2030-01-02,Shown,5,Kilometers,,,,,,,,,,,,Shown' ||
    e2e_fail "the export at a terminal does not hold the whole new version"
e2e_stop

# --- An export that waits longer than it may: status 1, busy, nothing out ----------------
hold 30 Never
export_csv busy
[ "$EXPORT_STATUS" = 1 ] || e2e_fail "a busy export ended with status $EXPORT_STATUS"
[ ! -s "$E2E_TMP/busy.out" ] || e2e_fail "a busy export wrote: $(cat "$E2E_TMP/busy.out")"
[ "$(cat "$E2E_TMP/busy.err")" = "The events file tlxse.db2 is busy: try again" ] ||
    e2e_fail "a busy export said: $(cat "$E2E_TMP/busy.err")"

# --- The form's start-up while the writer holds on ---------------------------------------
e2e_start "$product"
e2e_wait_exit
[ "$E2E_STATUS" = 1 ] || e2e_fail "the busy start-up ended with status $E2E_STATUS"
grep -qx "The events file tlxse.db2 is busy: try again" "$E2E_ERR" || e2e_fail "the busy start-up did not say so"
e2e_stop
kill "$HOLDER" 2>/dev/null
wait_holder
# The killed writer left its half record: the file's own fault now, read as
# it lies; the next test starts from a whole file.
e2e_product "$product" --numbered-events 3 --force

# --- F8 while the writer holds the next event ------------------------------------------
e2e_start "$product"
e2e_wait_for "Event 1"
hold 6 Later
e2e_send F8
e2e_wait_for "The events file is busy: try again"
e2e_screen | grep -q "Event 1" || e2e_fail "the form left the event shown"
e2e_screen | grep -q "Later" && e2e_fail "the form shows the half-written record"
wait_holder
e2e_send F8
e2e_wait_for "Later"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "the form ended with status $E2E_STATUS"
echo "PASS"
