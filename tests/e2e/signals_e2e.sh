#!/bin/bash
# Signals other than the held-back termination signals: a write past the
# file-size limit ends the save through the fatal report instead of killing
# the program, and every signal whose default ends the process gives the
# terminal back before it ends the program by that signal.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

real_program=$E2E_PROGRAM
# wrapped NAME COMMAND...: a program that runs the real one after the shell
# commands given (a limit, say); it execs the program, so its process is the
# program's.
wrapped() {
    local wrapper="$E2E_TMP/$1"
    shift
    { echo '#!/bin/bash'; printf '%s\n' "$@"; printf 'exec "%s" "$@"\n' "$real_program"; } >"$wrapper"
    chmod +x "$wrapper"
    echo "$wrapper"
}
# No core files in the product directory from the signals that dump core.
E2E_PROGRAM=$(wrapped no-core 'ulimit -c 0')

# expect_terminal_back WHAT: the terminal's modes, screen and cursor are
# its own again, and the shell's lines before and after the run show.
expect_terminal_back() {
    grep -qE '(^| )echo( |$)' "$E2E_STTY" && grep -qE '(^| )icanon( |$)' "$E2E_STTY" &&
        grep -qE '(^| )isig( |$)' "$E2E_STTY" && grep -qE '(^| )icrnl( |$)' "$E2E_STTY" ||
        e2e_fail "$1: the terminal's modes are not back: $(cat "$E2E_STTY")"
    [ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "$1: the alternate screen was left on"
    [ "$(e2e_pane '#{cursor_flag}')" = 1 ] || e2e_fail "$1: the cursor was left hidden"
    [ "$(e2e_pane '#{keypad_cursor_flag}')" = 0 ] || e2e_fail "$1: the cursor keys were left in application mode"
    [ "$(e2e_row 1)" = "pane ready" ] && [ "$(e2e_row 2)" = "program ended" ] ||
        e2e_fail "$1: the screen before the program did not come back"
}

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --sample-events
events="$product/tlxse.db2"

# --- A file-size limit ---------------------------------------------------------
# 3072 bytes: the four sample events (2080 bytes) and one new event fit, the
# second new event does not. Its write fails, and the run ends through the
# fatal report, with the terminal given back.
limited=$(wrapped limited 'ulimit -c 0' 'ulimit -f 3')
before=$(head -c 2080 "$events" | sha256sum)
# new_event NAME: keys a new event with that name and saves it.
new_event() {
    e2e_send F3
    e2e_wait_for "Event Name: [                                                  ]"
    e2e_key_event "$1"
}
E2E_PROGRAM=$limited e2e_start "$product"
e2e_wait_for "S P E C I A L    E V E N T"
new_event "First Under Limit"
e2e_wait_for "                                    Saving"
e2e_send F9  # a key without a use ends the pause; the form shows the saved event
e2e_wait_for "Event Name: [First Under Limit"
new_event "Second Past Limit"
e2e_wait_exit
[ "$E2E_STATUS" = 1 ] || e2e_fail "the write past the limit ended the program with status $E2E_STATUS, not 1"
case "$(head -n 1 "$E2E_ERR")" in
    "Cannot write the events file tlxse.db2"*) ;;
    *) e2e_fail "the report on stderr is not about the events file: $(cat "$E2E_ERR")" ;;
esac
[ "$(wc -l <"$E2E_ERR")" -eq 1 ] || e2e_fail "the report is not one line: $(cat "$E2E_ERR")"
expect_terminal_back "the file-size limit"
[ "$(head -c 2080 "$events" | sha256sum)" = "$before" ] || e2e_fail "the sample events changed"
[ "$(dd if="$events" bs=1 skip=2080 count=1 2>/dev/null)" = a ] ||
    e2e_fail "the first new event is not an active record"
[ "$(dd if="$events" bs=1 skip=2083 count=17 2>/dev/null)" = "First Under Limit" ] ||
    e2e_fail "the first new event is not whole"
e2e_stop

# --- Signals that end the program at once ---------------------------------------
# Each while the form waits for a key, with a change unsaved: the terminal
# is given back, nothing is written, and the program ends by that signal
# (128 + its number in the shell).
e2e_product "$product" --force --type r --unit m --name Walker,Alex --display 1 --sample-events
before=$(e2e_checksums "$product")
for name in ALRM USR1 USR2 XCPU VTALRM PROF IO SYS TRAP STKFLT PWR PIPE QUIT ABRT SEGV BUS FPE ILL \
    RTMIN RTMIN+1 RTMAX-1 RTMAX; do
    number=$(kill -l "$name" 2>/dev/null) || e2e_fail "SIG$name is not known here"
    e2e_start "$product"
    e2e_wait_for "S P E C I A L    E V E N T"
    e2e_send Z
    e2e_wait_for "Event Name: [Zarbour 10K"
    pid=$(e2e_program_pid)
    [ -n "$pid" ] || e2e_fail "the program's process was not found"
    kill -s "$name" "$pid"
    e2e_wait_exit
    [ "$E2E_STATUS" = $((128 + number)) ] || e2e_fail "SIG$name ended the program with status $E2E_STATUS"
    [ ! -s "$E2E_ERR" ] || e2e_fail "after SIG$name the program wrote to stderr: $(cat "$E2E_ERR")"
    expect_terminal_back "SIG$name"
    e2e_expect_unchanged "$product" "$before" "SIG$name"
    e2e_stop
done

# --- A signal the program was started with ignored --------------------------------
# It stays ignored: the program goes on, and Esc leaves as usual.
E2E_PROGRAM=$(wrapped ignoring 'ulimit -c 0' "trap '' USR1 ALRM")
e2e_start "$product"
e2e_wait_for "S P E C I A L    E V E N T"
pid=$(e2e_program_pid)
[ -n "$pid" ] || e2e_fail "the program's process was not found"
kill -s USR1 "$pid"
kill -s ALRM "$pid"
# Keys still act after the signals came.
e2e_wait_cursor 6 16
e2e_mark_keys 6 16 8 16
[ ! -s "$E2E_STATUS_FILE" ] || e2e_fail "an ignored signal ended the program with status $(cat "$E2E_STATUS_FILE")"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "after the ignored signals Esc ended the program with status $E2E_STATUS"
e2e_stop

echo "signals end-to-end: passed"
