#!/bin/bash
# Names with accents on a real terminal: "Café Müller" typed as the terminal
# sends it (UTF-8, or Latin-1 bytes in a Latin-1 locale) shows as itself and
# is saved as its code page 437 bytes; a character that code page lacks (a
# Chinese character, an emoji, a combining accent) rings the terminal's bell
# and changes nothing. Under each terminal type.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

latin1=en_US.ISO-8859-1
locale -a 2>/dev/null | grep -qix 'en_US.iso88591' ||
    e2e_fail "the locale $latin1 is missing (scripts/setup.sh generates it)"

product="$E2E_TMP/product"
events="$product/tlxse.db2"
sent="$E2E_TMP/sent"

# The record's event name (offset 3, 50 bytes) as the code page 437 bytes
# of "Café Müller", blank-filled.
expected_name="$E2E_TMP/expected-name"
printf 'Caf\202 M\201ller%39s' '' >"$expected_name"

# bells: the bell characters the program has sent since the recording began.
bells() { LC_ALL=C tr -cd '\007' <"$sent" | wc -c; }

# mark_sent COL: with the cursor at column COL of the name, types "!" after
# the keys sent so far and waits until the program has sent it, so that
# whatever those keys made it send (their bells) is recorded by then; then
# Backspace takes the "!" away again.
mark_sent() {
    local marks tries=$((E2E_TIMEOUT * 10))
    marks=$(LC_ALL=C tr -cd '!' <"$sent" | wc -c)
    e2e_send -l "!"
    until [ "$(LC_ALL=C tr -cd '!' <"$sent" | wc -c)" -gt "$marks" ]; do
        [ $tries -gt 0 ] || e2e_fail "$run: the program did not send the \"!\" typed"
        sleep 0.1
        tries=$((tries - 1))
    done
    expect_cursor 6 $(($1 + 1))
    e2e_send BSpace
    expect_cursor 6 "$1"
}

# expect_name TEXT LETTERS: the name field shows TEXT. tmux reads its panes
# as UTF-8 and shows no Latin-1 letter, so in the Latin-1 run the program
# must have sent each of LETTERS (a printf format) as its Latin-1 byte
# instead; it sends each typed letter on its own, between colour changes.
expect_name() {
    if [ $run != latin1 ]; then
        e2e_wait_for "Event Name: [$1"
        return
    fi
    local letters tries=$((E2E_TIMEOUT * 10)) letter missing
    letters=$(printf "$2")
    while [ $tries -gt 0 ]; do
        missing=
        for ((i = 0; i < ${#letters}; i++)); do
            letter=${letters:i:1}
            LC_ALL=C grep -aqF -- "$letter" "$sent" || missing=1
        done
        [ -z "$missing" ] && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    e2e_fail "$run: the letters of \"$1\" were not sent in Latin-1: $(od -c "$sent" | tail -n 8)"
}

# expect_cursor ROW COL: the cursor is there (not checked in the Latin-1 run,
# where tmux drops the letters it cannot read and so places its cursor
# short of the program's).
expect_cursor() { [ $run = latin1 ] || e2e_wait_cursor "$@"; }

for run in tmux-256color xterm-256color screen linux latin1; do
    e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --numbered-events 1 --force
    if [ $run = latin1 ]; then
        e2e_start "$product" LC_ALL=$latin1 TERM=tmux-256color
    else
        e2e_start "$product" TERM=$run
    fi
    e2e_wait_for "Event Name: [Event 1"
    : >"$sent"
    e2e_tmux pipe-pane -t "$E2E_SESSION" -o "cat >>'$sent'"

    # Typed over the name from its first cell.
    if [ $run = latin1 ]; then
        e2e_send -H 43 61 66 e9 20 4d fc 6c 6c 65 72  # "Café Müller" in Latin-1
    else
        e2e_send -l "Café Müller"
    fi
    expect_name "Café Müller" '\351\374'
    expect_cursor 6 27
    mark_sent 27
    [ "$(bells)" = 0 ] || e2e_fail "$run: the letters with accents rang the bell"

    # Characters outside the code page: a bell each, nothing typed, the
    # cursor stays. (Latin-1 has none of them: its currency sign is refused.)
    if [ $run = latin1 ]; then
        e2e_send -H a4
        refused=1
    else
        e2e_send -l "中"
        e2e_send -l "😀"
        e2e_send -H cc 81  # a combining acute accent alone
        refused=3
    fi
    mark_sent 27
    [ "$(bells)" = $refused ] || e2e_fail "$run: $(bells) bells for $refused refused characters"
    [ $run = latin1 ] || expect_row 6 "║ Event Name: [Café Müller                                       ]             ║"

    e2e_send C-s
    e2e_wait_for "Saving"
    e2e_wait_for "(Ctrl+S = Save)" 8
    e2e_send Escape
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$run: Esc after the save ended with status $E2E_STATUS"
    e2e_stop

    [ "$(stat -c %s "$events")" = 520 ] || e2e_fail "$run: the events file is $(stat -c %s "$events") bytes"
    cmp -s <(dd if="$events" bs=1 skip=3 count=50 2>/dev/null) "$expected_name" ||
        e2e_fail "$run: the saved name is not the code page 437 bytes of Café Müller:
$(od -An -c -j 3 -N 50 "$events")"

    # The next start shows it again as it was typed.
    if [ $run != latin1 ]; then
        e2e_start "$product" TERM=$run
        e2e_wait_for "Event Name: [Café Müller   "
        e2e_send Escape
        e2e_wait_exit
        e2e_stop
    fi
done

echo "accents e2e: ok"
