#!/bin/bash
# An lp that hangs, deaf to the hang-up, and nothing else happens: the form
# says that the job is printing, and after 30 s the program ends lp and
# shows the print as failed in a box over the form,
# with nothing of lp left running; Esc closes it and the run goes on, and
# ends as usual, with the terminal in its own modes, the product's files
# unchanged and the next start not refused. (This run waits out the whole
# deadline.)
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --sample-events
before=$(e2e_checksums "$product")

e2e_stand_in_lp hangs 'echo $$ >>"$pids"
trap "" HUP
exec sleep 100000'

PATH="$E2E_TMP/hangs:$PATH" e2e_start "$product"
e2e_wait_for "Event Name: ["
e2e_send F2
e2e_wait_for "TOP PAGE MARGIN"
e2e_send Enter
# A second on, the form says that the job is printing, until the deadline.
e2e_wait_for "║ Runner: Walker, Alex               Printing ..."
e2e_wait_for "M E S S A G E" 45
e2e_wait_for "║  Printing failed: lp did not finish     ║"
e2e_wait_for "║  within 30 s "
lp_pid=$(head -n 1 "$E2E_LP_PIDS")
[ -n "$lp_pid" ] || e2e_fail "lp was not started"
e2e_process_ended "$lp_pid" || e2e_fail "lp ($lp_pid) still runs"
e2e_send Escape
e2e_wait_for "(Ctrl+S = Save)"
e2e_wait_for "Event Name: ["
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "leaving after the deadline ended with status $E2E_STATUS"
[ ! -s "$E2E_ERR" ] || e2e_fail "leaving after the deadline wrote '$(cat "$E2E_ERR")'"
grep -qE '(^| )echo( |$)' "$E2E_STTY" && grep -qE '(^| )icanon( |$)' "$E2E_STTY" ||
    e2e_fail "echo and icanon are not back: $(cat "$E2E_STTY")"
[ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "the alternate screen was left on"
e2e_stop
e2e_expect_unchanged "$product" "$before" "after the deadline"

e2e_start "$product"
e2e_wait_for "Event Name: ["
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "the next start ended with status $E2E_STATUS: $(cat "$E2E_ERR")"
e2e_stop
exit 0
