#!/bin/bash
# The form on a real terminal: Tab goes round the fields, typing overwrites a
# field, F8 and F7 move between the events, any key press clears the message
# of a refused save, and Esc with unsaved changes asks first: Cancel keeps the
# typing where it was, Continue leaves the program without writing any file.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

# expect_event_name NAME: the event name field shows NAME.
expect_event_name() {
    e2e_wait_for "Event Name: [$1"
    local field
    field=$(e2e_row 6)
    field=${field#*Event Name: [}
    field=${field:0:50}
    [ "$field" = "$(printf '%-50s' "$1")" ] || e2e_fail "the event name field shows '$field', not '$1'"
}

single_line="  Esc-Prev Menu            (Enter, Left, Right, Tab)            (Ctrl+S = Save)"
multi_line="  Esc-Prev Menu        (Enter, Left, Right, Up, Down, Tab)      (Ctrl+S = Save)"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --sample-events
before=$(e2e_checksums "$product")

e2e_start "$product"
# The earliest of the sample events comes first.
expect_event_name "Harbour 10K"
e2e_wait_cursor 6 16
expect_row 25 "$single_line"

# --- Tab round the form ------------------------------------------------------
# Fields 1-16 and the four comment lines; actual pace and percent of goal are
# passed over, and after comment line 4 comes the event name again.
tab_order="8,16 9,16 10,16 12,15 12,18 12,21 12,42 12,50 15,6 15,12 15,17 15,27 15,46 15,52 15,57
           20,16 21,16 22,16 23,16 6,16"
for place in $tab_order; do
    e2e_send Tab
    e2e_wait_cursor "${place%,*}" "${place#*,}"
    case "$place" in
        8,16) expect_row 25 "$multi_line" ;;
        12,15) expect_row 25 "$single_line" ;;
    esac
done
# Shift+Tab goes back: comment line 4, then actual seconds before line 1.
e2e_send BTab
e2e_wait_cursor 23 16
e2e_send BTab BTab BTab BTab
e2e_wait_cursor 15 57
e2e_send Tab
e2e_wait_cursor 20 16
e2e_send Up
e2e_wait_cursor 23 16
e2e_send Down
e2e_wait_cursor 20 16
e2e_send Tab Tab Tab Tab
e2e_wait_cursor 6 16

# --- Next and previous events ------------------------------------------------
e2e_send Tab Right Right
e2e_wait_cursor 8 18
e2e_send F8
expect_event_name "Turkey Trot 5K"
e2e_wait_cursor 6 16
e2e_send F8
expect_event_name "City Marathon"
e2e_send F7
expect_event_name "Turkey Trot 5K"
e2e_wait_cursor 6 16

# --- Typing, and F8 with the change unsaved ---------------------------------
e2e_send Right X Y
expect_event_name "TXYkey Trot 5K"
e2e_wait_cursor 6 19
e2e_send F8
e2e_wait_for "W A R N I N G"
e2e_wait_for "Changes made to the displayed Special"
e2e_send Escape
e2e_wait_gone "W A R N I N G"
e2e_wait_for "F1-Help"
e2e_wait_cursor 6 19
expect_event_name "TXYkey Trot 5K"
expect_row 25 "$single_line"

# --- Esc with unsaved changes: Cancel keeps the typing ----------------------
e2e_send Escape
e2e_wait_for "W A R N I N G"
e2e_wait_for "Esc-Cancel"
e2e_send Escape
e2e_wait_gone "W A R N I N G"
e2e_wait_for "F1-Help"
e2e_wait_cursor 6 19
expect_event_name "TXYkey Trot 5K"
e2e_send Z
expect_event_name "TXYZey Trot 5K"

# --- A refused save, and keys the form has no use for -----------------------
# Goal minutes of 99 are refused with a message; the next key press clears
# it, whatever the key: a function key without a use, a control character,
# a letter outside ASCII, Alt with a letter.
minutes_message="   Minutes must be less than 60"
for key in F5 C-a é M-x; do
    e2e_send Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
    e2e_wait_cursor 15 12
    e2e_send 9 9
    e2e_wait_cursor 15 17
    e2e_send C-s
    e2e_wait_for "$minutes_message"
    e2e_wait_cursor 15 12
    e2e_send "$key"
    tries=$((E2E_TIMEOUT * 10))
    while e2e_row 4 | grep -qF -- "$minutes_message"; do
        [ $tries -gt 0 ] || e2e_fail "the message stays after the key $key"
        sleep 0.1
        tries=$((tries - 1))
    done
    expect_row 4 "║ Runner: Walker, Alex                                                         ║"
    e2e_wait_cursor 15 12
    e2e_send BTab BTab BTab BTab BTab BTab BTab BTab BTab BTab
    e2e_wait_cursor 6 16
done

# --- Continue leaves without writing any file -------------------------------
e2e_send Escape
e2e_wait_for "W A R N I N G"
e2e_send Enter
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Continue ended the program with status $E2E_STATUS, not 0"
[ ! -s "$E2E_ERR" ] || e2e_fail "the program wrote to stderr"
e2e_expect_unchanged "$product" "$before"
e2e_stop

echo "form end-to-end: passed"
