#!/bin/bash
# The screen help on a real terminal: F1 in the middle of a change shows the
# help box over the form, Up and Down scroll it to its end and no further, Esc
# brings the form back with the typing kept and the cursor where it was, and
# the change is still unsaved.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

# expect_row_start N TEXT: row N begins with TEXT (the help box on the left).
expect_row_start() {
    local shown
    shown=$(e2e_row "$1")
    case "$shown" in
        "$2"*) ;;
        *) e2e_fail "row $1 is '$shown', not '$2...'" ;;
    esac
}

multi_line="  Esc-Prev Menu        (Enter, Left, Right, Up, Down, Tab)      (Ctrl+S = Save)"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --sample-events
before=$(e2e_checksums "$product")

e2e_start "$product"
e2e_wait_for "Event Name: [Harbour 10K"
e2e_wait_cursor 6 16

# --- A change, then F1 --------------------------------------------------------
e2e_send Tab
e2e_wait_cursor 8 16
e2e_send -l "Hilly"
e2e_wait_cursor 8 21
typed_row=$(e2e_row 8)

e2e_send F1
e2e_wait_for "A Special Event is normally an organised"
expect_row 1 " F1-Help"
expect_row 25 "                                       Esc"
expect_row_start 2 "╔══════════════════════════════════════════╗"
expect_row_start 3 "║ A Special Event is normally an organised ║"
expect_row_start 14 "║ database holds no events yet, a blank    ║"
expect_row_start 15 "╚═══════════════[ ↑↓ Scroll ]══════════════╝"
# Beside the box and its shadow the form shows on: the end of the first
# information line of the sample event, "...harbour wall".
expect_row 8 "║ that meets your own criteria, such as a  ║  all                          ]   ║"
[ "$(e2e_pane '#{cursor_flag}')" = 0 ] || e2e_fail "the cursor shows over the help"

# --- The keys the key bar shows, and those it has no label for ----------------
e2e_send $(printf 'Down %.0s' $(seq 95))
e2e_wait_for "║ The key bar at the top of the screen"
expect_row_start 3 "║ The key bar at the top of the screen     ║"
expect_row_start 4 "║ shows F1, F2, F3, F4, F7, F8 and F10;    ║"
expect_row_start 5 "║ F6 and Ctrl + F4 (Shift + F4 on the      ║"
expect_row_start 6 "║ Linux console) work without a label      ║"

# --- Scrolled to its end, and no further --------------------------------------
# Lines 166 to 177 are the last ever shown; a Down more changes nothing, so
# one Up then shows line 165 on top.
e2e_send $(printf 'Down %.0s' $(seq 70))
e2e_wait_for "║      confirm with Enter. A new event"
expect_row_start 3 "║      confirm with Enter. A new event     ║"
expect_row_start 13 "║ it. The wheel scrolls help and lists.    ║"
expect_row_start 14 "║                                          ║"
e2e_send Down Down Down
e2e_send Up
e2e_wait_for "║      event from the database once you"
expect_row_start 3 "║      event from the database once you    ║"
expect_row_start 15 "╚═══════════════[ ↑↓ Scroll ]══════════════╝"

# --- Esc: the form again, with the typing and the cursor where they were ------
e2e_send Escape
e2e_wait_for "Event Name: [Harbour 10K"
e2e_wait_for "(Ctrl+S = Save)"
expect_row 8 "$typed_row"
expect_row_start 8 "║ Additional: [Hillycourse along the harbour wall"
expect_row 25 "$multi_line"
e2e_wait_cursor 8 21
[ "$(e2e_pane '#{cursor_flag}')" = 1 ] || e2e_fail "the cursor is hidden after the help"
e2e_send -l "!"
e2e_wait_for "[Hilly!"

# The change is still unsaved: Esc asks, Continue leaves without writing.
e2e_send Escape
e2e_wait_for "W A R N I N G"
e2e_wait_for "Changes made to the displayed Special"
e2e_send Enter
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "the program ended with status $E2E_STATUS, not 0"
[ ! -s "$E2E_ERR" ] || e2e_fail "the program wrote to stderr"
e2e_expect_unchanged "$product" "$before"
e2e_stop

echo "help end-to-end: passed"
