#!/bin/bash
# The program on a real terminal: it shows the form in a product directory,
# leaves it with Esc and gives the terminal back untouched, changes no file
# when nothing was saved, sits idle without using the processor, refuses to
# start where there is no product, and edits with an underline cursor.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

# --- Standard input that is no terminal -----------------------------------
"$E2E_PROGRAM" </dev/null >/dev/null 2>"$E2E_TMP/no-tty.err"
status=$?
[ $status -eq 2 ] || e2e_fail "with standard input not a terminal the status is $status, not 2"
grep -qx "special-events: standard input is not a terminal" "$E2E_TMP/no-tty.err" ||
    e2e_fail "with standard input not a terminal stderr says: $(cat "$E2E_TMP/no-tty.err")"

# --- The form in a product directory --------------------------------------
product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --sample-events
before=$(e2e_checksums "$product")

e2e_start "$product"
e2e_wait_for "S P E C I A L    E V E N T"

keybar=" F1-Help   F2-Print   F3-New   F4-Schedule   F7-Previous   F8-Next   F10-Delete"
[ "$(e2e_row 1)" = "$keybar" ] || e2e_fail "row 1 is not the key bar: '$(e2e_row 1)'"
[ "$(e2e_row 2)" = "╔══════════════════════════════════════════════════════════════════════════════╗" ] ||
    e2e_fail "row 2 is not the top of the frame: '$(e2e_row 2)'"
[ "$(e2e_row 3)" = "║                          S P E C I A L    E V E N T                          ║" ] ||
    e2e_fail "row 3 is not the title: '$(e2e_row 3)'"
case "$(e2e_row 4)" in
    "║ Runner: Walker, Alex "*"║") ;;
    *) e2e_fail "row 4 does not name the participant: '$(e2e_row 4)'" ;;
esac

# Black on white key bar, white on blue frame, bright white on blue name.
e2e_expect_colours 1 "F1-Help" 30 47
e2e_expect_colours 3 "S P E C I A L" 37 44
e2e_expect_colours 4 "Runner: Walker, Alex" 97 44

[ "$(e2e_pane '#{alternate_on}')" = 1 ] || e2e_fail "the form is not on the alternate screen"

# Waiting for a key costs no processor time.
pid=$(e2e_program_pid)
[ -n "$pid" ] || e2e_fail "the program's process was not found"
sleep 0.5
ticks_before=$(e2e_cpu_ticks "$pid")
sleep 3
ticks_after=$(e2e_cpu_ticks "$pid")
used=$((ticks_after - ticks_before))
[ $used -le 3 ] || e2e_fail "the idle program used $used clock ticks in 3 s"

# --- Esc leaves, and the terminal is as it was -----------------------------
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Esc ended the program with status $E2E_STATUS, not 0"
[ ! -s "$E2E_ERR" ] || e2e_fail "the program wrote to stderr after Esc"
[ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "the alternate screen was left on"
[ "$(e2e_pane '#{cursor_flag}')" = 1 ] || e2e_fail "the cursor was left hidden"
[ "$(e2e_pane '#{keypad_cursor_flag}')" = 0 ] || e2e_fail "the cursor keys were left in application mode"
[ "$(e2e_row 1)" = "pane ready" ] || e2e_fail "the screen before the program did not come back"
[ "$(e2e_row 2)" = "program ended" ] || e2e_fail "the shell did not go on below the program"

e2e_expect_unchanged "$product" "$before"
e2e_stop

# --- No product here ---------------------------------------------------------
empty="$E2E_TMP/empty"
mkdir "$empty"
e2e_start "$empty"
e2e_wait_exit
[ "$E2E_STATUS" != 0 ] || e2e_fail "in an empty folder the program ended with status 0"
[ -s "$E2E_ERR" ] || e2e_fail "in an empty folder the program reported nothing on stderr"
[ "$(wc -l <"$E2E_ERR")" -eq 1 ] || e2e_fail "the report is not one line: $(cat "$E2E_ERR")"
[ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "after the failure the alternate screen was left on"
[ -z "$(ls -A "$empty")" ] || e2e_fail "the program left files in the empty folder: $(ls -A "$empty")"
e2e_stop

# --- What the program sends at its end --------------------------------------
# Recorded by script(1). The terminal's tables give the cursor-style
# sequences: "Ss" with shape 3 is a blinking underline, with shape 0 the
# terminal's own default; "Se" is a steady block in the xterm family's
# tables, which is not what a user with a bar cursor had.
# record_run DIR TYPESCRIPT: runs the program in DIR under script(1).
record_run() {
    rm -f "$E2E_STATUS_FILE"
    e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$1" \
        sh -c 'script -q -e -f -c "$1 2>$4" "$2"; echo $? >"$3"; printf "program ended\n"; exec sleep 3600' \
        sh "$E2E_PROGRAM" "$2" "$E2E_STATUS_FILE" "$E2E_ERR" || e2e_fail "tmux could not start a session"
    E2E_SESSION_UP=1
}
if command -v script >/dev/null 2>&1; then
    set_shape=$(tput -T tmux-256color Ss 3 2>/dev/null)
    default_shape=$(tput -T tmux-256color Ss 0 2>/dev/null)
    block_shape=$(tput -T tmux-256color Se 2>/dev/null)
    leave_screen=$(tput -T tmux-256color rmcup 2>/dev/null)
    [ -n "$set_shape" ] && [ -n "$default_shape" ] || e2e_fail "tmux-256color has no cursor-style capabilities"
    typescript="$E2E_TMP/typescript"
    record_run "$product" "$typescript"
    e2e_wait_for "S P E C I A L    E V E N T"
    e2e_wait_cursor 6 16
    # Tab and Shift+Tab move the cursor: what the start sent is recorded by then.
    e2e_mark_keys 6 16 8 16
    grep -aqF -- "$set_shape" "$typescript" || e2e_fail "the cursor was not given the underline shape"
    grep -aqF -- "$default_shape" "$typescript" && e2e_fail "the cursor's shape was reset while the form shows"
    e2e_send Escape
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "Esc ended the program with status $E2E_STATUS, not 0"
    sent=$(tr -d '\n' <"$typescript")
    case "$sent" in
        *"$set_shape"*"$default_shape"*) ;;
        *) e2e_fail "the cursor was not given back the terminal's own default shape at the end" ;;
    esac
    case "${sent##*"$set_shape"}" in
        *"$block_shape"*) e2e_fail "the cursor was made a block at the end" ;;
    esac
    e2e_stop

    # A fatal failure: its report is drawn on the program's screen before
    # the terminal is given back, and then copied to stderr.
    typescript="$E2E_TMP/typescript-failure"
    record_run "$empty" "$typescript"
    e2e_wait_exit
    [ "$E2E_STATUS" = 1 ] || e2e_fail "the failure ended the program with status $E2E_STATUS, not 1"
    report=$(cat "$E2E_ERR")
    [ -n "$report" ] || e2e_fail "the failure was not reported on stderr"
    sent=$(tr -d '\n' <"$typescript")
    # The screen shows what fits from column 25 to the end of the row.
    shown=${report:0:56}
    case "$sent" in
        *"$shown"*"$leave_screen"*) ;;
        *) e2e_fail "the report \"$shown\" was not drawn before the terminal was given back" ;;
    esac
    # At row 10, column 25: the cursor is placed there (rows and columns
    # counted from 1 in the sequence) right before the text.
    case "$sent" in
        *$'\e[10;25H'"$shown"*) ;;
        *) e2e_fail "the report was not drawn at row 10, column 25" ;;
    esac
    e2e_stop
else
    echo "foundation end-to-end: script(1) is missing, the bytes sent at the end are not checked"
fi

echo "foundation end-to-end: passed"
