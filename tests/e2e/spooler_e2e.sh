#!/bin/bash
# Printing through stand-in lp commands that misbehave, on a real terminal:
# one that hangs, deaf to the hang-up, with SIGTERM, SIGHUP or SIGINT sent to
# the program or the terminal closed while it hangs; one that asks for a
# password on /dev/tty; one that says all is well but leaves a child holding
# its output; one whose error line holds escape sequences. Each time the
# program comes back or ends as it should (a failed print shows why in a box
# over the form and the run goes on), the terminal is left in its own modes,
# nothing of lp is left running, the product's files are unchanged and the
# next start is not refused.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --sample-events
before=$(e2e_checksums "$product")

# Every stand-in lp notes the processes it leaves, so that the test can see
# them gone.
pids="$E2E_LP_PIDS"
e2e_stand_in_lp hangs 'echo $$ >>"$pids"
trap "" HUP
exec sleep 100000'
e2e_stand_in_lp prompts 'echo $$ >>"$pids"
printf "Password for walker on printhost? " >/dev/tty
read -r password </dev/tty || exit 1
cat >/dev/null'
e2e_stand_in_lp leaves-child 'cat >/dev/null
sleep 100000 &
echo $! >>"$pids"
echo "request id is desk-1 (1 file(s))"
exit 0'
e2e_stand_in_lp says-escapes 'cat >/dev/null
printf "lp: \033[2J\033[H\033]0;owned\007Error - the printer is on fire\n" >&2
exit 1'

# expect_nothing_left WHAT: no process an lp noted, nor the program, still runs.
expect_nothing_left() {
    local pid tries
    for pid in $(cat "$pids") ${program_pid:-}; do
        tries=50
        while ! e2e_process_ended "$pid" && [ $tries -gt 0 ]; do
            sleep 0.1
            tries=$((tries - 1))
        done
        e2e_process_ended "$pid" || e2e_fail "$1: process $pid ($(tr '\0' ' ' <"/proc/$pid/cmdline")) still runs"
    done
}

# expect_modes_restored WHAT: the terminal is back in its own modes.
expect_modes_restored() {
    grep -qE '(^| )echo( |$)' "$E2E_STTY" && grep -qE '(^| )icanon( |$)' "$E2E_STTY" ||
        e2e_fail "$1: echo and icanon are not back: $(cat "$E2E_STTY")"
    [ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "$1: the alternate screen was left on"
}

# expect_next_start WHAT: the program starts again on the product (its
# events file is not held by a run left behind) and leaves with Esc.
expect_next_start() {
    e2e_expect_unchanged "$product" "$before" "$1"
    e2e_start "$product"
    e2e_wait_for "Event Name: ["
    e2e_send Escape
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$1: the next start ended with status $E2E_STATUS: $(cat "$E2E_ERR")"
    e2e_stop
}

# print_with NAME: starts the program with the lp NAME first on PATH, and
# asks for the event report: F2, then Enter in the print options.
print_with() {
    : >"$pids"
    program_pid=
    PATH="$E2E_TMP/$1:$PATH" e2e_start "$product"
    e2e_wait_for "Event Name: ["
    e2e_send F2
    e2e_wait_for "TOP PAGE MARGIN"
    e2e_send Enter
}

# wait_for_lp: waits until the stand-in lp has started and hangs: it has
# become its sleep, deaf to the hang-up.
wait_for_lp() {
    local tries=$((E2E_TIMEOUT * 10)) lp_pid=
    while [ $tries -gt 0 ]; do
        lp_pid=$(head -n 1 "$pids")
        [ -n "$lp_pid" ] && [ "$(tr '\0' ' ' <"/proc/$lp_pid/cmdline" 2>/dev/null)" = "sleep 100000 " ] && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    e2e_fail "lp was not started, or does not hang (${lp_pid:-no process noted})"
}

# --- A termination signal while lp hangs -------------------------------------
for signal in TERM HUP INT; do
    print_with hangs
    wait_for_lp
    program_pid=$(e2e_program_pid)
    [ -n "$program_pid" ] || e2e_fail "no program is running"
    kill -s "$signal" "$program_pid"
    e2e_wait_exit
    [ "$E2E_STATUS" = $((128 + $(kill -l "$signal"))) ] ||
        e2e_fail "SIG$signal while lp hangs: the program ended with status $E2E_STATUS"
    [ ! -s "$E2E_ERR" ] || e2e_fail "SIG$signal while lp hangs: the program wrote '$(cat "$E2E_ERR")'"
    expect_modes_restored "SIG$signal while lp hangs"
    expect_nothing_left "SIG$signal while lp hangs"
    e2e_stop
    expect_next_start "after SIG$signal while lp hangs"
done

# --- The terminal closed while lp hangs --------------------------------------
print_with hangs
wait_for_lp
program_pid=$(e2e_program_pid)
[ -n "$program_pid" ] || e2e_fail "no program is running"
e2e_stop
expect_nothing_left "the terminal closed while lp hangs"
expect_next_start "after the terminal closed while lp hangs"

# expect_failure_box WHAT: the box of a failed print over the form; Esc
# closes it, the form is back, and Esc ends the run with status 0 and nothing
# on standard error.
expect_failure_box() {
    e2e_wait_for "M E S S A G E"
    e2e_wait_for "║  Printing failed:"
    e2e_screen | grep -qF "Event Name: [" || e2e_fail "$1: the form is not behind the box"
    e2e_send Escape
    e2e_wait_for "(Ctrl+S = Save)"
    e2e_screen | grep -qF "Printing failed" && e2e_fail "$1: the box stayed over the form"
    e2e_send Escape
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$1: leaving after the box ended with status $E2E_STATUS"
    [ ! -s "$E2E_ERR" ] || e2e_fail "$1: the program wrote '$(cat -v "$E2E_ERR")'"
}

# --- lp asks for a password on /dev/tty ----------------------------------------
# It has no terminal to ask on and gets no password, so it fails at once, and
# the print with it: the box names the terminal it could not open.
print_with prompts
e2e_wait_for "M E S S A G E"
e2e_wait_for "/dev/tty"
e2e_screen | grep -q "Password" && e2e_fail "lp's prompt reached the terminal"
expect_failure_box "an lp that asks for a password"
expect_modes_restored "an lp that asks for a password"
expect_nothing_left "an lp that asks for a password"
e2e_stop
expect_next_start "after an lp that asks for a password"

# --- lp says all is well and leaves a child holding its output ---------------
print_with leaves-child
e2e_wait_for "(Ctrl+S = Save)"
e2e_wait_for "Event Name: ["
expect_nothing_left "an lp that leaves a child"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "after a print through an lp that leaves a child: status $E2E_STATUS"
e2e_stop

# --- An error line with escape sequences ---------------------------------------
# What is left of them is plain text in the box: the screen is not cleared
# and the window keeps its title.
print_with says-escapes
e2e_wait_for "║  [2J[H]0;ownedError - the printer is on ║"
e2e_wait_for "║  fire "
[ "$(e2e_pane '#{pane_title}')" != owned ] || e2e_fail "lp's escape sequence set the window's title"
expect_failure_box "an lp whose error line holds escape sequences"
expect_modes_restored "an lp whose error line holds escape sequences"
e2e_stop
expect_next_start "after an lp whose error line holds escape sequences"
exit 0
