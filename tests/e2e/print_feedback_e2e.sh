#!/bin/bash
# What a print says on a real terminal, through a stand-in lp that takes its
# time: while it works, past a second, the screen the print options stood
# over says "Printing ..." (the MessageArea on row 4 over the form, the
# box's row under its title over the schedule list), in white on red; once
# lp has given its request id, "Sent to the printer: desk-12"; the next key
# wipes it. An lp that gives no request id is only said to have been sent.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --numbered-events 3
gate="$E2E_TMP/gate"
# lp takes the job, then waits (at most 20 s) until the test opens the gate,
# and says its request id as CUPS's lp does.
e2e_stand_in_lp slow "cat >/dev/null
tries=200
while [ ! -e '$gate' ] && [ \$tries -gt 0 ]; do sleep 0.1; tries=\$((tries - 1)); done
echo 'request id is desk-12 (1 file(s))'"
e2e_stand_in_lp silent 'cat >/dev/null'

form_row4() {
    printf '║ Runner: Walker, Alex%*s%-38s%7s║' 12 "" "$1" ""
}
list_row6() {
    printf '║%30s%-38s%4s║' "" "$1" ""
}

# --- Over the form --------------------------------------------------------------
rm -f "$gate"
PATH="$E2E_TMP/slow:$PATH" e2e_start "$product"
e2e_wait_for "Event Name: [Event 1 "
e2e_wait_cursor 6 16
e2e_send F2
e2e_wait_for "TOP PAGE MARGIN"
e2e_send Enter
e2e_wait_for "   Printing ..."
expect_row 4 "$(form_row4 "   Printing ...")"
e2e_expect_colours 4 "   Printing ..." 37 41
e2e_screen | grep -qF "TOP PAGE MARGIN" && e2e_fail "the print options are still up while lp works"
expect_row 6 "║ Event Name: [Event 1                                           ]             ║"
: >"$gate"
e2e_wait_for "Sent to the printer: desk-12"
expect_row 4 "$(form_row4 "   Sent to the printer: desk-12")"
e2e_expect_colours 4 "   Sent to the printer: desk-12" 37 41
e2e_wait_cursor 6 16
e2e_send Tab
e2e_wait_cursor 8 16
expect_row 4 "║ Runner: Walker, Alex                                                         ║"

# --- Over the schedule list -------------------------------------------------------
rm -f "$gate"
e2e_send C-F4
e2e_wait_for "List Of"
e2e_wait_for "F2-Print"
e2e_send F2
e2e_wait_for "TOP PAGE MARGIN"
e2e_send Enter
e2e_wait_for "   Printing ..."
expect_row 6 "║ E$(list_row6 "   Printing ...")  ║"
e2e_expect_colours 6 "   Printing ..." 37 41
e2e_screen | grep -qF "TOP PAGE MARGIN" && e2e_fail "the print options are still up over the list while lp works"
e2e_wait_for "01-01-2030    Event 1"
: >"$gate"
e2e_wait_for "Sent to the printer: desk-12"
expect_row 6 "║ E$(list_row6 "   Sent to the printer: desk-12")  ║"
e2e_wait_for "01-01-2030    Event 1"
e2e_send Down   # three events: the window does not move, the notice goes
e2e_wait_gone "Sent to the printer"
expect_row 6 "║ E$(list_row6 "")  ║"
e2e_send Escape
e2e_wait_for "(Ctrl+S = Save)"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "leaving after the prints ended with status $E2E_STATUS"
[ ! -s "$E2E_ERR" ] || e2e_fail "leaving after the prints wrote '$(cat "$E2E_ERR")'"
e2e_stop

# --- An lp that gives no request id ------------------------------------------------
PATH="$E2E_TMP/silent:$PATH" e2e_start "$product"
e2e_wait_for "Event Name: [Event 1 "
e2e_send F2
e2e_wait_for "TOP PAGE MARGIN"
e2e_send Enter
e2e_wait_for "Sent to the printer"
expect_row 4 "$(form_row4 "   Sent to the printer")"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "leaving after the print ended with status $E2E_STATUS"
e2e_stop
exit 0
