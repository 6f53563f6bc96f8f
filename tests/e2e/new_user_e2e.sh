#!/bin/bash
# A new user in a default 80 x 24 xterm: the form shows; PgDn pages the
# help; a click on the key bar's F4-Schedule opens the schedule; a double
# click on a row picks that event; F2 prints it, and the message area says
# the job was sent, with lp's request id.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --sample-events
e2e_stand_in_lp queue 'cat >/dev/null
echo "request id is desk-7 (1 file(s))"'

PATH="$E2E_TMP/queue:$PATH" E2E_ROWS=24 e2e_start "$product" TERM=xterm-256color
e2e_wait_for "S P E C I A L    E V E N T"
first=$(e2e_row 6)

# Help, a page on with PgDn.
e2e_send F1
e2e_wait_for "A Special Event is normally an organised"
e2e_send NPage
e2e_wait_gone "A Special Event is normally an organised"
e2e_send Escape
e2e_wait_for "$first"

# The schedule, by a click on its label (" F4-Schedule", columns 32-42).
case "$(e2e_row 1)" in
    " F1-Help   F2-Print   F3-New   F4-Schedule "*) ;;
    *) e2e_fail "the key bar is not on row 1 at 24 rows: $(e2e_row 1)" ;;
esac
e2e_click 1 36
e2e_wait_for "Schedule of"
second=$(e2e_row 12)
name=$(printf '%s' "$second" | sed -E 's/.*[0-9]{2}-[0-9]{2}-[0-9]{4} +//; s/ +║.*//')
[ -n "$name" ] || e2e_fail "the list has no second row: $(e2e_screen)"

# A double click on the second row picks it.
e2e_click 12 30
e2e_click 12 30
e2e_wait_gone "Schedule of"
e2e_wait_for "Event Name: [$name"

# Printed, and told so.
e2e_send F2
e2e_wait_for "TOP PAGE MARGIN"
e2e_send Enter
e2e_wait_for "Sent to the printer: desk-7"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Esc ended the program with status $E2E_STATUS"
e2e_stop
echo "new user end-to-end: passed"
