#!/bin/bash
# The termination signals after a save, and when the program was started
# with them ignored. After a save, SIGTERM, SIGHUP, SIGINT or a closed
# terminal end the run as before, and the hand-off file carries the change
# mark as after Esc, so that the menu program learns of the saved event.
# Started with the three ignored (nohup, trap '' HUP INT TERM), they stay
# ignored: the form goes on and Esc leaves as usual.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

real_program=$E2E_PROGRAM
product="$E2E_TMP/product"

# save_an_event: keys an event into the blank form and saves it.
save_an_event() {
    e2e_key_event "Signal Run"
    e2e_wait_for "Saving"
    e2e_send F9  # a key without a use ends the pause
    e2e_wait_for "(Ctrl+S = Save)"
}

# change_mark: item 3 of the hand-off file.
change_mark() {
    tr -d '\r\n' <"$product/tlx.ovl" | awk -F, '{ print $3 }'
}

# --- A signal or a closed terminal after a save -------------------------------------
for ending in TERM:143 HUP:129 INT:130 closed; do
    name=${ending%:*}
    e2e_product "$product" --force --type r --unit m --name Walker,Alex --display 1
    [ "$(change_mark)" != '"s"' ] || e2e_fail "the new product already has the change mark"
    e2e_start "$product"
    e2e_wait_for "S P E C I A L    E V E N T"
    save_an_event
    pid=$(e2e_program_pid)
    [ -n "$pid" ] || e2e_fail "the program's process was not found"
    if [ "$name" = closed ]; then
        e2e_stop  # closes the pane's terminal
        tries=$((E2E_TIMEOUT * 10))
        until e2e_process_ended "$pid"; do
            [ $tries -gt 0 ] || e2e_fail "the program still runs after its terminal went away"
            sleep 0.1
            tries=$((tries - 1))
        done
    else
        kill -s "$name" "$pid"
        e2e_wait_exit
        [ "$E2E_STATUS" = "${ending#*:}" ] || e2e_fail "SIG$name ended the program with status $E2E_STATUS"
        e2e_stop
    fi
    [ "$(change_mark)" = '"s"' ] || e2e_fail "$name after a save: the hand-off file is $(cat "$product/tlx.ovl")"
    [ ! -e "$product/tlx.ovl.new" ] || e2e_fail "$name after a save: a new hand-off file was left behind"
    [ "$(stat -c %s "$product/tlxse.db2")" = 520 ] || e2e_fail "$name after a save: the event is not in the file"
done

# --- Without a save, the hand-off file stays as it was --------------------------------
e2e_product "$product" --force --type r --unit m --name Walker,Alex --display 1 --sample-events
before=$(e2e_checksums "$product")
e2e_start "$product"
e2e_wait_for "S P E C I A L    E V E N T"
pid=$(e2e_program_pid)
kill -s TERM "$pid"
e2e_wait_exit
[ "$E2E_STATUS" = 143 ] || e2e_fail "SIGTERM without a save ended the program with status $E2E_STATUS"
e2e_expect_unchanged "$product" "$before" "SIGTERM without a save"
e2e_stop

# --- Started with the termination signals ignored ---------------------------------------
ignoring="$E2E_TMP/ignoring"
printf '#!/bin/bash\ntrap "" HUP INT TERM\nexec "%s" "$@"\n' "$real_program" >"$ignoring"
chmod +x "$ignoring"
E2E_PROGRAM=$ignoring e2e_start "$product"
e2e_wait_for "S P E C I A L    E V E N T"
pid=$(e2e_program_pid)
[ -n "$pid" ] || e2e_fail "the program's process was not found"
kill -s HUP "$pid"
kill -s INT "$pid"
kill -s TERM "$pid"
# A signal let in would end the run at the next wait for a key, before the
# key is read: the letter shows only when all three were ignored.
e2e_send Z
e2e_wait_for "Event Name: [Zarbour 10K"
[ ! -s "$E2E_STATUS_FILE" ] || e2e_fail "an ignored signal ended the program with status $(cat "$E2E_STATUS_FILE")"
e2e_send Escape
e2e_wait_for "W A R N I N G"
e2e_send Enter
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "after the ignored signals Esc ended the program with status $E2E_STATUS"
e2e_expect_unchanged "$product" "$before" "the ignored signals"
e2e_stop

echo "ending signals end-to-end: passed"
