#!/bin/bash
# The real program under pressure: a second run on a product that is in use
# ends with a report and changes no file while the first goes on; a run
# killed (kill -9) while it saves leaves whole records and the next start
# shows every kept event. SE_E2E_KILLS sets how many runs are killed
# (default 4).
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --other w,k,Other,Olga --sample-events
events="$product/tlxse.db2"

# --- Two runs on one product -------------------------------------------------
e2e_start "$product"
e2e_wait_for "Harbour 10K"
before=$(e2e_checksums "$product")

first_status_file=$E2E_STATUS_FILE first_err=$E2E_ERR
E2E_SESSION=second E2E_STATUS_FILE="$E2E_TMP/status2" E2E_ERR="$E2E_TMP/stderr2"
e2e_start "$product"
e2e_wait_exit
[ "$E2E_STATUS" != 0 ] || e2e_fail "a second run on a product in use ended with status 0"
grep -qxF "The events file tlxse.db2 is in use by another run" "$E2E_ERR" ||
    e2e_fail "the second run reported: $(cat "$E2E_ERR")"
[ "$(e2e_checksums "$product")" = "$before" ] || e2e_fail "the second run changed a file"
e2e_stop

# The first run goes on as if nothing had happened.
E2E_SESSION=program E2E_STATUS_FILE=$first_status_file E2E_ERR=$first_err E2E_SESSION_UP=1
e2e_send F8
e2e_wait_for "Turkey Trot 5K"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "the first run ended with status $E2E_STATUS"
[ "$(e2e_checksums "$product")" = "$before" ] || e2e_fail "the first run changed a file without a save"
e2e_stop

# --- Killed while saving ---------------------------------------------------------
# The event keyed in each round is dated before every sample event, so when
# its save got through the next start shows it first.
sample_size=$(stat -c %s "$events")
kills=${SE_E2E_KILLS:-4}
saved=0
for round in $(seq 1 "$kills"); do
    kept_size=$(stat -c %s "$events")
    kept=$(sha256sum <"$events")
    e2e_start "$product"
    e2e_wait_for "Harbour 10K"
    e2e_send F3
    e2e_wait_for "Event Name: [                                                  ]"
    e2e_send -l "Killed $round"
    e2e_send Tab Tab Tab Tab
    e2e_send -l "05011995"
    e2e_send -l "6.2"
    e2e_send Tab
    e2e_send -l "m"
    pid=$(e2e_program_pid)
    [ -n "$pid" ] || e2e_fail "round $round: the program's process was not found"
    # Ctrl+S goes in the background, and the kill follows at once or a few
    # milliseconds later: before the key arrives, around the write, in the
    # pause of the saving notice.
    e2e_send C-s &
    sender=$!
    [ $((RANDOM % 3)) = 0 ] || sleep "0.$(printf "%03d" $((RANDOM % 20)))"
    kill -9 "$pid"
    wait "$sender"
    e2e_wait_exit
    e2e_stop

    size=$(stat -c %s "$events")
    [ $((size % 520)) = 0 ] || echo "round $round: the kill left a fragment of $((size % 520)) bytes" >&2
    [ "$(head -c "$kept_size" "$events" | sha256sum)" = "$kept" ] ||
        e2e_fail "round $round: a record that was there before the run changed"
    [ "$size" -le $((kept_size + 520)) ] || e2e_fail "round $round: the file grew by more than one record"

    # The next start shows the saved event first, or the earliest sample
    # event; a saved one is deleted again.
    e2e_start "$product"
    if [ $((size / 520 * 520)) -gt "$kept_size" ]; then
        last=$(( (size / 520 - 1) * 520 ))
        [ "$(dd if="$events" bs=1 skip=$((last + 3)) count=$((7 + ${#round})) 2>/dev/null)" = "Killed $round" ] ||
            e2e_fail "round $round: the new record is not the event being saved"
        saved=$((saved + 1))
        e2e_wait_for "Killed $round"
        e2e_send F10
        e2e_wait_for "You are about to delete the displayed"
        e2e_send Enter
        e2e_wait_for "Event Name: [                                                  ]"
    else
        e2e_wait_for "Harbour 10K"
    fi
    e2e_send Escape
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "round $round: the start after the kill ended with status $E2E_STATUS"
    e2e_stop
done
echo "$kills runs killed while saving, $saved of them after the record was written" >&2
exit 0
