#!/bin/bash
# Ctrl+L paints the whole terminal again: after text written straight to the
# terminal over the program's screen (as kernel messages and wall write on a
# console), Ctrl+L brings back every cell, colours and cursor included, on
# every screen: the form, help, the print options, the warning box, the
# schedule list and the too-small notice. It is no key of the program: a
# message in the form's MessageArea, which any key clears, stays. Under each
# terminal type.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --sample-events
before=$(e2e_checksums "$product")

# The screen, and the cursor. Under tmux-256color with the colours of every
# cell: the program draws each blank cell there. The other types can erase
# to the end of a line in the background colour, and tmux keeps such cells
# as erased ones, with other colour codes in capture-pane -e than drawn
# blanks of the same look: there the text and the cursor are compared.
picture() {
    if [ "$term" = tmux-256color ]; then
        e2e_tmux capture-pane -p -e -t "$E2E_SESSION"
    else
        e2e_screen
    fi
    e2e_pane 'cursor #{cursor_y},#{cursor_x} #{cursor_flag}'
}

# scribble: writes over the screen through the pane's terminal, behind the
# program's back, as a wall message would.
scribble() {
    local tty
    tty=$(e2e_pane '#{pane_tty}')
    printf '\r\n\nBroadcast message from root@localhost (pts/3):\r\n\r\nThe system is going down NOW!\r\n' >"$tty"
    printf '\033[5;20H[ 1234.567890] usb 1-1: new high-speed USB device number 2\r\n' >"$tty"
    e2e_wait_for "Broadcast message from root"
}

# expect_repainted WHAT: the screen is written over, and Ctrl+L brings back
# exactly the picture that was there.
expect_repainted() {
    local shown tries=$((E2E_TIMEOUT * 10))
    shown=$(picture)
    scribble
    [ "$(picture)" != "$shown" ] || e2e_fail "$term, $1: the scribble did not show"
    e2e_send C-l
    while [ $tries -gt 0 ]; do
        [ "$(picture)" = "$shown" ] && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    e2e_fail "$term, $1: Ctrl+L did not bring back the screen:
$(diff <(echo "$shown") <(picture))"
}

for term in tmux-256color xterm-256color screen linux; do
    e2e_start "$product" TERM=$term
    e2e_wait_for "S P E C I A L    E V E N T"
    e2e_wait_cursor 6 16
    expect_repainted "the form"

    e2e_send F1
    e2e_wait_for "Scroll ]"
    e2e_send Down
    e2e_wait_for "║ Special Event screen is displayed"  # the help's line 13, in view once scrolled
    expect_repainted "help"
    e2e_send Escape
    e2e_wait_for "(Ctrl+S = Save)"

    e2e_send F2
    e2e_wait_for "TOP PAGE MARGIN"
    e2e_send 1
    e2e_wait_cursor 8 36
    expect_repainted "the print options"
    e2e_send Escape
    e2e_wait_for "(Ctrl+S = Save)"

    e2e_send F10
    e2e_wait_for "W A R N I N G"
    expect_repainted "the warning box"
    e2e_send Escape
    e2e_wait_for "(Ctrl+S = Save)"

    e2e_send F4
    e2e_wait_for "Schedule of"
    e2e_send Tab
    e2e_wait_for "Select"
    expect_repainted "the schedule list"
    e2e_send Escape                    # to scroll mode, whose key bar has F2
    e2e_wait_for "F2-Print"            # the first Esc is taken: the next is no Alt+Esc with it
    e2e_send Escape
    e2e_wait_for "(Ctrl+S = Save)"

    e2e_tmux resize-window -t "$E2E_SESSION" -x 70 -y 20
    e2e_wait_for "Terminal too small: 80 x 24 needed, this one is 70 x 20"
    expect_repainted "the too-small notice"
    e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
    e2e_wait_for "S P E C I A L    E V E N T"

    # A save refused in the goal minutes leaves its message in the
    # MessageArea: Ctrl+L keeps it, as it reaches no screen of the program.
    e2e_send Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
    e2e_wait_cursor 15 12
    e2e_send 7 5 C-s
    e2e_wait_for "Minutes must be less than 60"
    expect_repainted "the form with a message"
    # A second Ctrl+L paints again only once the first is wholly taken: the
    # message is still there.
    expect_repainted "the form with a message, twice"
    e2e_row 4 | grep -qF "Minutes must be less than 60" || e2e_fail "$term: Ctrl+L cleared the message"
    e2e_send Escape
    e2e_wait_for "W A R N I N G"
    e2e_send Enter
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$term: the program ended with status $E2E_STATUS"
    e2e_stop
done
e2e_expect_unchanged "$product" "$before" "after the repaints"

echo "repaint e2e: ok"
