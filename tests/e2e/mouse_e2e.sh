#!/bin/bash
# The mouse and the paging keys on a real terminal. tmux keeps no mouse of
# its own (mouse off): it passes on to the program the reports xterm sends
# with SGR coordinates, which the tests send as those bytes. The program asks
# for the reports (the pane's mouse flags) where the terminal type has a
# mouse, and a click on the key bar, in a field, on a box's choice or a row
# of the list acts, a double click picks, the wheel scrolls. The reports are
# off again after Esc, after SIGTERM, after a signal that ends the program at
# once, and while it is stopped (on again after fg). TERM=dumb is refused as
# before, and a terminal type without a mouse gets no mouse sequence at all.
# PgUp, PgDn, Home and End in help, the list (both modes) and the results.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

# The pane's mouse modes: any reporting, xterm's normal tracking (1000),
# SGR coordinates (1006).
mouse_flags() { e2e_pane '#{mouse_any_flag} #{mouse_standard_flag} #{mouse_sgr_flag}'; }
# expect_flags FLAGS WHAT: the pane's mouse modes are FLAGS ("1 1 1" or
# "0 0 0"), soon.
expect_flags() {
    local tries=$((E2E_TIMEOUT * 10))
    until [ "$(mouse_flags)" = "$1" ]; do
        [ $tries -gt 0 ] || e2e_fail "$2: the pane's mouse modes are $(mouse_flags), not $1"
        sleep 0.1
        tries=$((tries - 1))
    done
}

# wait_for_screen SCREEN WHAT: waits until the whole screen reads SCREEN.
wait_for_screen() {
    local tries=$((E2E_TIMEOUT * 10))
    while [ "$(e2e_screen)" != "$1" ]; do
        [ $tries -gt 0 ] || e2e_fail "$2: the screen is not the one expected"
        sleep 0.1
        tries=$((tries - 1))
    done
}

# wait_row_start N TEXT: waits until row N begins with TEXT.
wait_row_start() {
    local tries=$((E2E_TIMEOUT * 10))
    until case "$(e2e_row "$1")" in "$2"*) true ;; *) false ;; esac; do
        [ $tries -gt 0 ] || e2e_fail "row $1 does not begin with '$2': '$(e2e_row "$1")'"
        sleep 0.1
        tries=$((tries - 1))
    done
}

# pointer_on ROW: waits until select mode's pointer (column 10, right of the
# rail in column 7) is on screen row ROW.
pointer_on() {
    local tries=$((E2E_TIMEOUT * 10))
    until case "$(e2e_row "$1")" in *"║  ║  ►"*) true ;; *) false ;; esac; do
        [ $tries -gt 0 ] || e2e_fail "the pointer is not on row $1: '$(e2e_row "$1")'"
        sleep 0.1
        tries=$((tries - 1))
    done
}

# le16 N, le32 N: N as little-endian bytes, in printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }
le32() { printf '%s%s' "$(le16 $(($1 & 65535)))" "$(le16 $((($1 >> 16) & 65535)))"; }

# event_record NAME MONTH DAY YEAR [ACTUAL_MINUTES]: an active 520-byte event
# of participant 1, 10 km, with the actual time given (none by default);
# every other text blank and every other number 0.
event_record() {
    local zeros4='\x00\x00\x00\x00'
    printf "a$(le16 1)"
    printf '%-50s%180s' "$1" ''
    printf "$(le16 "$2")$(le16 "$3")$(le16 "$4")"
    printf '\x00\x00\x20\x41K'                        # 10.0 km
    printf "$zeros4$zeros4$zeros4$zeros4"             # goal time and pace
    printf "$zeros4$(le32 "${5:-0}")$zeros4$zeros4$zeros4"  # actual time and pace, percent of goal
    printf '%240s' ''
}

# --- The form: the modes, clicks in the fields and on the key bar ----------------
product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --sample-events
e2e_start "$product"
e2e_wait_for "Event Name: [Harbour 10K"
e2e_wait_cursor 6 16
[ "$(e2e_tmux show-options -gv mouse)" = off ] || e2e_fail "tmux takes the mouse for itself"
expect_flags "1 1 1" "the form"

# A click in the field being edited: typing goes on there.
e2e_click 6 20
e2e_wait_cursor 6 20
e2e_send -l "Z"
e2e_wait_for "Event Name: [HarbZur 10K"
# A click in another field leaves the name as Tab does; one on the actual
# pace (only shown) does nothing, as the typing after it shows.
e2e_click 8 30
e2e_wait_cursor 8 30
e2e_click 15 67
e2e_send -l "Q"
e2e_wait_for "[Flat course alQng the harbour wall"
e2e_wait_cursor 8 31

# F1-Help on the key bar; the wheel; the Esc of row 25.
e2e_click 1 3
e2e_wait_for "A Special Event is normally an organised"
help_top=$(e2e_screen)
# One notch of the wheel is three lines.
e2e_mouse 65 8 20
e2e_wait_gone "A Special Event is normally an organised"
help_wheel=$(e2e_screen)
e2e_send Up Up Up
wait_for_screen "$help_top" "Up three times"
e2e_send Down Down Down
wait_for_screen "$help_wheel" "Down three times"
e2e_mouse 64 8 20
wait_for_screen "$help_top" "the wheel up one notch"
e2e_click 25 41
e2e_wait_for "Event Name: [HarbZur 10K"
e2e_wait_cursor 8 31

# Esc-Prev Menu on the status line, with changes unsaved: the warning; its
# [Esc-Cancel] keeps the form, its Continue leaves.
e2e_click 25 5
e2e_wait_for "W A R N I N G"
e2e_click 18 20
e2e_wait_gone "W A R N I N G"
e2e_wait_cursor 8 31
e2e_click 25 5
e2e_wait_for "W A R N I N G"
e2e_click 18 45
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Continue ended the program with status $E2E_STATUS"
expect_flags "0 0 0" "after the form was left"
e2e_stop

# --- Under other terminal types with a mouse ------------------------------------
# xterm's terminfo names "Esc [ <" its mouse key, the start of every SGR
# report: the report still arrives whole, and no part of it is typed.
for term in xterm-256color screen; do
    e2e_start "$product" TERM=$term
    e2e_wait_for "Event Name: [Harbour 10K"
    e2e_wait_cursor 6 16
    expect_flags "1 1 1" "TERM=$term"
    e2e_click 6 20
    e2e_wait_cursor 6 20
    e2e_send -l "Z"
    e2e_wait_for "Event Name: [HarbZur 10K                                       ]"
    e2e_click 1 3
    e2e_wait_for "A Special Event is normally an organised"
    e2e_click 25 41
    e2e_wait_for "Event Name: [HarbZur 10K                                       ]"
    e2e_wait_cursor 6 21
    e2e_stop
done

# --- Help: PgUp, PgDn, Home, End ---------------------------------------------------
e2e_start "$product"
e2e_wait_for "Event Name: [Harbour 10K"
e2e_send F1
e2e_wait_for "A Special Event is normally an organised"
help_top=$(e2e_screen)
# PgDn is twelve lines on, PgUp twelve back; Home the first line.
e2e_send NPage
e2e_wait_gone "A Special Event is normally an organised"
help_page2=$(e2e_screen)
e2e_send Home
wait_for_screen "$help_top" "Home"
e2e_send $(printf 'Down %.0s' $(seq 12))
wait_for_screen "$help_page2" "twelve times Down"
e2e_send PPage
wait_for_screen "$help_top" "PgUp"
# End is where Down stops.
e2e_send $(printf 'Down %.0s' $(seq 200))
wait_row_start 3 "║      confirm with Enter. A new event"
help_end=$(e2e_screen)
e2e_send Home
wait_for_screen "$help_top" "Home from the end"
e2e_send End
wait_for_screen "$help_end" "End"
e2e_send Home NPage NPage NPage NPage NPage NPage NPage NPage NPage NPage NPage NPage NPage NPage NPage
wait_for_screen "$help_end" "PgDn to the end"
e2e_mouse 65 8 20
e2e_send Up Down
wait_for_screen "$help_end" "the wheel at the end"
e2e_send Escape
e2e_wait_for "Event Name: [Harbour 10K"
e2e_send Escape
e2e_wait_exit
e2e_stop

# --- The list: the paging keys, the wheel, clicks and a double click -------------
listed="$E2E_TMP/listed"
e2e_product "$listed" --type r --unit m --name Walker,Alex --display 1 --numbered-events 25
e2e_start "$listed"
e2e_wait_for "Event Name: [Event 1 "
e2e_click 1 35   # F4-Schedule
e2e_wait_for "Schedule of"
wait_row_start 11 "║  ║       01-01-2030    Event 1 "
e2e_send NPage
wait_row_start 11 "║  ║       01-11-2030    Event 11 "
e2e_send NPage
wait_row_start 11 "║  ║       01-16-2030    Event 16 "
wait_row_start 20 "║  ║       01-25-2030    Event 25 "
e2e_send Home
wait_row_start 11 "║  ║       01-01-2030    Event 1 "
e2e_send End
wait_row_start 11 "║  ║       01-16-2030    Event 16 "
e2e_send PPage
wait_row_start 11 "║  ║       01-06-2030    Event 6 "
e2e_mouse 65 15 30
wait_row_start 11 "║  ║       01-09-2030    Event 9 "
e2e_mouse 64 15 30
wait_row_start 11 "║  ║       01-06-2030    Event 6 "
# Select mode: End and Home move the pointer over the rows in view.
e2e_send Tab
pointer_on 11
e2e_send End
pointer_on 20
e2e_send Home
pointer_on 11
e2e_send NPage
pointer_on 20
e2e_send Escape
e2e_wait_for "  Esc                                  Tab"
# A click on a row: select mode, the pointer there; clicks far enough apart
# are no double click; Esc on row 25 goes back to scroll mode.
e2e_click 13 30
pointer_on 13
e2e_wait_for "(Tab, Up, Down)"
sleep 0.5
e2e_click 13 30
e2e_click 14 30
pointer_on 14
e2e_click 25 3
e2e_wait_for "  Esc                                  Tab"
# A double click on a row picks its event: Event 9, on the fourth row.
e2e_send -l $'\e[<0;30;14M\e[<0;30;14m\e[<0;30;14M\e[<0;30;14m'
e2e_wait_for "Event Name: [Event 9 "
e2e_wait_cursor 6 16
e2e_send Escape
e2e_wait_exit
e2e_stop

# --- The results: the paging keys, a click, a double click -------------------------
results="$E2E_TMP/results"
e2e_product "$results" --type r --unit k --name Walker,Alex --display 1
{
    event_record "Autumn Target" 10 1 2090
    event_record "First Result" 3 1 1995 50
    event_record "Second Result" 4 1 1995 52
    event_record "Third Result" 5 1 1995 54
} >"$results/tlxse.db2"
e2e_start "$results"
e2e_wait_for "Event Name: [First Result"
e2e_send F8 F8 F8
e2e_wait_for "Event Name: [Autumn Target"
e2e_send F6
e2e_wait_for "Results"
# Newest first; the pointer starts on the newest, all being 10 km.
wait_row_start 5 "║ ► 05-01-1995 Third Result"
e2e_send End
wait_row_start 7 "║ ► 03-01-1995 First Result"
e2e_send Home
wait_row_start 5 "║ ► 05-01-1995 Third Result"
e2e_send NPage
wait_row_start 7 "║ ► 03-01-1995 First Result"
e2e_send PPage
wait_row_start 5 "║ ► 05-01-1995 Third Result"
e2e_mouse 65 10 30
wait_row_start 7 "║ ► 03-01-1995 First Result"
e2e_click 6 30
wait_row_start 6 "║ ► 04-01-1995 Second Result"
# A double click on the second result takes its time as the goal.
e2e_send -l $'\e[<0;30;6M\e[<0;30;6m\e[<0;30;6M\e[<0;30;6m'
e2e_wait_gone "Results"
wait_row_start 15 "║   [0  ] [52] [0 ]"
e2e_send Escape
e2e_wait_for "W A R N I N G"
e2e_send Enter
e2e_wait_exit
e2e_stop

# --- The modes off after SIGTERM, and after a signal that ends at once ------------
for signal in TERM USR1; do
    e2e_start "$product"
    e2e_wait_for "Event Name: [Harbour 10K"
    expect_flags "1 1 1" "SIG$signal: the form"
    pid=$(e2e_program_pid)
    [ -n "$pid" ] || e2e_fail "the program's process was not found"
    kill -$signal "$pid"
    e2e_wait_exit
    expect_flags "0 0 0" "after SIG$signal"
    e2e_stop
done

# --- Stopped and continued: off while stopped, on again after fg ------------------
cat >"$E2E_TMP/bashrc" <<'RC'
PS1='shell$ '
unset HISTFILE
RC
sent="$E2E_TMP/sent"
# start_in_bash [TERM]: the program at the prompt of an interactive bash,
# with the terminal type given; what the pane is sent from the prompt on is
# in $sent.
start_in_bash() {
    rm -f "$E2E_STATUS_FILE" "$E2E_ERR" "$E2E_STTY"
    e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$product" \
        bash --noprofile --rcfile "$E2E_TMP/bashrc" -i || e2e_fail "tmux could not start a session"
    E2E_SESSION_UP=1
    e2e_wait_for 'shell$'
    : >"$sent"
    e2e_tmux pipe-pane -t "$E2E_SESSION" -o "cat >>'$sent'"
    e2e_send -l "${1:+TERM=$1 }\"$E2E_PROGRAM\" 2>\"$E2E_ERR\""
    e2e_send Enter
    e2e_wait_for "Event Name: [Harbour 10K"
    e2e_wait_cursor 6 16
    pid=$(e2e_program_pid)
    [ -n "$pid" ] || e2e_fail "the program's process was not found"
}
# sent_count TEXT: how many times TEXT was sent to the pane.
sent_count() { grep -aoF -- "$1" "$sent" | wc -l; }
reports_on=$'\e[?1000h\e[?1006h'
reports_off=$'\e[?1006l\e[?1000l'

start_in_bash
expect_flags "1 1 1" "the form at the prompt"
kill -TSTP "$pid"
e2e_wait_for "Stopped"
expect_flags "0 0 0" "while stopped"
e2e_send -l "fg"
e2e_send Enter
e2e_wait_for "Event Name: [Harbour 10K"
expect_flags "1 1 1" "after fg"
e2e_click 8 20
e2e_wait_cursor 8 20
e2e_send Escape
e2e_wait_exit_in_bash "$pid"
[ "$E2E_STATUS" = 0 ] || e2e_fail "Esc after fg ended the program with status $E2E_STATUS"
expect_flags "0 0 0" "after Esc, after fg"
# On at the start and after fg, off at the stop and at the end.
[ "$(sent_count "$reports_on")" = 2 ] || e2e_fail "the reports were asked for $(sent_count "$reports_on") times, not twice"
[ "$(sent_count "$reports_off")" = 2 ] || e2e_fail "the reports were stopped $(sent_count "$reports_off") times, not twice"
e2e_stop

# --- A quick click that ends the run leaves nothing for the shell --------------------
# Esc-Prev Menu, or the warning's Continue after a change, clicked with press
# and release in one write, as tap-to-click and automation send them: the
# press ends the run, and the release, a report the program asked for, is
# dropped with the reports off, so the next command line starts clean. Keys
# typed at the prompt then work.
for round in menu menu continue; do
    start_in_bash
    if [ "$round" = continue ]; then
        e2e_send -l "X"
        e2e_wait_for "Event Name: [Xarbour 10K"
        e2e_click 25 5
        e2e_wait_for "W A R N I N G"
        e2e_click 18 45
    else
        e2e_click 25 5
    fi
    tries=$((E2E_TIMEOUT * 10))
    while [ -e "/proc/$pid" ]; do
        [ $tries -gt 0 ] || e2e_fail "the click on Esc-Prev Menu did not end the program"
        sleep 0.1
        tries=$((tries - 1))
    done
    e2e_wait_for 'shell$'
    e2e_send -l 'echo "clean-$((6 * 7))"'
    e2e_send Enter
    e2e_wait_for "clean-42" 5
    e2e_screen | grep -qF "shell\$ echo \"clean-" || e2e_fail "round $round: the command line did not start clean"
    e2e_stop
done

# --- A terminal type without a mouse, and TERM=dumb ---------------------------------
# vt220 has no mouse in its terminfo (no kmous): nothing of the mouse is
# sent, and the keys work as ever.
start_in_bash vt220
expect_flags "0 0 0" "TERM=vt220"
e2e_send F1
e2e_wait_for "A Special Event is normally an organised"
e2e_send Escape
e2e_wait_for "Event Name: [Harbour 10K"
e2e_send Escape
e2e_wait_exit_in_bash "$pid"
[ "$E2E_STATUS" = 0 ] || e2e_fail "TERM=vt220: Esc ended the program with status $E2E_STATUS"
if grep -aqE $'\e\\[\\?(1000|1002|1003|1005|1006|1015|9)[hl]' "$sent"; then
    e2e_fail "TERM=vt220: a mouse sequence was sent: $(grep -aoE $'\e\\[\\?[0-9;]+[hl]' "$sent" | sort -u | tr '\n\033' ' E')"
fi
expect_flags "0 0 0" "TERM=vt220, after Esc"
e2e_stop

e2e_start "$product" TERM=dumb
e2e_wait_exit
[ "$E2E_STATUS" = 2 ] || e2e_fail "TERM=dumb: status $E2E_STATUS, not 2"
grep -q 'the terminal "dumb" cannot show the form' "$E2E_ERR" ||
    e2e_fail "TERM=dumb: not refused as before: $(cat "$E2E_ERR")"
expect_flags "0 0 0" "TERM=dumb"
e2e_stop

echo "mouse end-to-end: passed"
