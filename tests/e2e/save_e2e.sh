#!/bin/bash
# Keying, saving and deleting an event on a real terminal: the event typed
# into a blank form is saved with its computed paces, is there again at the
# next start, the hand-off file carries the change mark, and a delete marks
# the record in place.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1
events="$product/tlxse.db2"

# --- A new event, keyed and saved -------------------------------------------
e2e_start "$product"
e2e_wait_for "S P E C I A L    E V E N T"
e2e_send -l "Lakeside 10K"
e2e_send Tab Tab Tab Tab
e2e_send -l "05011995"        # month, day, year: each full field moves on
e2e_send -l "6.2"
e2e_send Tab
e2e_send -l "m"               # the unit, stored as "M"
e2e_send -l "0"
e2e_send Tab
e2e_send -l "5000"            # goal minutes and seconds
e2e_send Tab                  # past the goal pace
e2e_send -l "0"
e2e_send Tab
e2e_send -l "4830"            # actual minutes and seconds
e2e_send C-s
e2e_wait_for "                                    Saving"   # row 25, from column 36
e2e_wait_for "Runner: Walker, Alex" 8
e2e_wait_for "(Ctrl+S = Save)" 8

row15=$(e2e_row 15)
expected15="║   [0  ] [50] [0 ]      [  8.1]       ║    [0  ] [48] [30]      [  7.8]       ║"
[ "$row15" = "$expected15" ] || e2e_fail "the goal and actual row after the save is '$row15'"
case "$(e2e_row 18)" in
    *"Percent of Goal Achieved: [103.1]"*) ;;
    *) e2e_fail "the percent of goal is not 103.1: '$(e2e_row 18)'" ;;
esac
case "$(e2e_row 12)" in
    *"Date: 05-01-1995"*"[6.2  ] (M)"*) ;;
    *) e2e_fail "the date and distance row is '$(e2e_row 12)'" ;;
esac

e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Esc after the save ended with status $E2E_STATUS"
grep -q '^"TLX","MAIN","s",1,"SE",0' "$product/tlx.ovl" ||
    e2e_fail "the hand-off file has no change mark: $(cat "$product/tlx.ovl")"
[ "$(stat -c %s "$events")" = 520 ] || e2e_fail "the events file is $(stat -c %s "$events") bytes, not 520"
[ "$(head -c 1 "$events")" = a ] || e2e_fail "the saved record is not active"
[ "$(dd if="$events" bs=1 skip=3 count=12 2>/dev/null)" = "Lakeside 10K" ] ||
    e2e_fail "the event name is not at offset 3"
[ "$(dd if="$events" bs=1 skip=243 count=1 2>/dev/null)" = M ] || e2e_fail "the unit at offset 243 is not M"
# Month 5, day 1, year 1995 as little-endian 16-bit numbers at offset 233.
[ "$(od -An -t d2 -j 233 -N 6 "$events" | tr -s ' ')" = " 5 1 1995" ] ||
    e2e_fail "the date at offset 233 reads $(od -An -t d2 -j 233 -N 6 "$events")"
e2e_stop

# --- The next start shows it; F10 deletes it ---------------------------------
e2e_start "$product"
e2e_wait_for "Lakeside 10K"
[ "$(e2e_row 15)" = "$expected15" ] || e2e_fail "after a restart the goal and actual row is '$(e2e_row 15)'"
e2e_send F10
e2e_wait_for "You are about to delete the displayed"
e2e_send Enter
e2e_wait_for "Event Name: [                                                  ]"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Esc after the delete ended with status $E2E_STATUS"
[ "$(stat -c %s "$events")" = 520 ] || e2e_fail "the delete changed the file's length"
[ "$(head -c 1 "$events")" = d ] || e2e_fail "the deleted record is not marked d"
e2e_stop

# --- Deleted events are not loaded -----------------------------------------------
e2e_start "$product"
e2e_wait_for "S P E C I A L    E V E N T"
e2e_wait_cursor 6 16
e2e_mark_keys 6 16 8 16
e2e_screen | grep -q "Lakeside 10K" && e2e_fail "the deleted event is shown again"
e2e_send Escape
e2e_wait_exit
e2e_stop
exit 0
