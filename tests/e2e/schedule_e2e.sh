#!/bin/bash
# The schedule list on a real terminal: F4 lists the events from today on,
# Tab, Down and Enter pick the second one onto the form; Ctrl+F4 lists all
# twelve events and Down scrolls until the last is on the list's last row.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

# le16 N: N as two little-endian bytes, in printf escapes.
le16() {
    printf '\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255))
}

# event_record NAME MONTH DAY YEAR: an active 520-byte event of participant
# 1 with a name and a date, every other text blank and every number 0.
event_record() {
    local zeros4='\x00\x00\x00\x00'
    printf "a$(le16 1)"
    printf '%-50s%180s' "$1" ''
    printf "$(le16 "$2")$(le16 "$3")$(le16 "$4")"
    printf "$zeros4 "                                  # distance, unit
    printf "$zeros4$zeros4$zeros4$zeros4"             # goal time and pace
    printf "$zeros4$zeros4$zeros4$zeros4$zeros4"      # actual time and pace, percent of goal
    printf '%240s' ''
}

# list_row DATE NAME [LEFT RIGHT]: a list row from column 1 as the terminal
# shows it, with the form's columns 1-3 and 78-80 on either side.
list_row() {
    printf '%s║       %s    %-50s ║%s' "${3:-║  }" "$1" "$2" "${4:-  ║}"
}

# --- F4: the future events, and a pick ----------------------------------------
product="$E2E_TMP/future"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1
{
    event_record "Old Harbour Run" 5 1 1990
    event_record "Charlie Future" 3 1 2090
    event_record "Alpha Future" 1 1 2090
    event_record "Bravo Future" 2 1 2090
} >"$product/tlxse.db2"
[ "$(stat -c %s "$product/tlxse.db2")" = 2080 ] || e2e_fail "the events file is not four records long"
before=$(e2e_checksums "$product")

e2e_start "$product"
e2e_wait_for "Event Name: [Old Harbour Run"
e2e_send F4
e2e_wait_for "Schedule of"
expect_row 11 "$(list_row 01-01-2090 "Alpha Future")"
expect_row 12 "$(list_row 02-01-2090 "Bravo Future" "║  " "s ║")"
expect_row 13 "$(list_row 03-01-2090 "Charlie Future" "╠══" "══║")"
case "$(e2e_row 7)" in
    "║  ║ Runner: Walker, Alex"*[0-1][0-9]-[0-3][0-9]-[0-9][0-9][0-9][0-9]" ║  ║") ;;
    *) e2e_fail "row 7 shows no participant and date: '$(e2e_row 7)'" ;;
esac
expect_row 1 "                                    F2-Print"
expect_row 25 "  Esc                                  Tab"

# Tab to select mode; the list is whole by then.
e2e_send Tab
e2e_wait_for "◄─┘ Select"
e2e_screen | grep -q "Old Harbour Run" && e2e_fail "the past event is in the future list"
e2e_send Down
e2e_wait_for "║  ║  ► 02-01-2090"
e2e_send Enter
e2e_wait_for "Event Name: [Bravo Future"
case "$(e2e_row 12)" in
    *"Date: 02-01-2090"*) ;;
    *) e2e_fail "the picked event's date is not on the form: '$(e2e_row 12)'" ;;
esac
e2e_wait_for "(Ctrl+S = Save)"
e2e_wait_cursor 6 16
e2e_mark_keys 6 16 8 16
e2e_screen | grep -q "Schedule of" && e2e_fail "the list is still on the screen"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Esc after the pick ended with status $E2E_STATUS"
[ "$(e2e_checksums "$product")" = "$before" ] || e2e_fail "the pick changed a file"
e2e_stop

# --- Ctrl+F4: all twelve events, scrolled to the last ---------------------------
product="$E2E_TMP/all"
e2e_product "$product" --type c --unit k --name Merckx,Eddy --display 2
for day in 12 11 10 09 08 07 06 05 04 03 02 01; do
    event_record "Stage $day" 7 "$((10#$day))" 1990
done >"$product/tlxse.db2"

e2e_start "$product"
e2e_wait_for "Event Name: [Stage 01"
e2e_send C-F4
e2e_wait_for "List Of"
expect_row 11 "$(list_row 07-01-1990 "Stage 01")"
expect_row 20 "$(list_row 07-10-1990 "Stage 10")"
expect_row 22 "║  ╚══════════════════════════════[ ↑↓ Scroll ]═════════════════════════════╝  ║"
e2e_send Down
e2e_wait_for "07-11-1990    Stage 11"
e2e_send Down
e2e_wait_for "07-12-1990    Stage 12"
expect_row 11 "$(list_row 07-03-1990 "Stage 03")"
expect_row 20 "$(list_row 07-12-1990 "Stage 12")"
# The window goes no further: after one more Down, one Up shows Stage 02 on top.
e2e_send Down
e2e_send Up
e2e_wait_for "07-02-1990    Stage 02"
expect_row 11 "$(list_row 07-02-1990 "Stage 02")"
expect_row 20 "$(list_row 07-11-1990 "Stage 11")"

e2e_send Escape
e2e_wait_for " F1-Help "
e2e_wait_for "Event Name: [Stage 01"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Esc after the list ended with status $E2E_STATUS"
e2e_stop
exit 0
