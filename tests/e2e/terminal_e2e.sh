#!/bin/bash
# The program and the terminal it runs on: the numeric keypad types under
# every terminal type; Shift+F4 stands in for Ctrl+F4 on the Linux console
# only; keys pressed while the terminal is too small do nothing; termination
# signals and a terminal that goes away give the terminal back and write
# nothing; a terminal that cannot show the form, and standard output that is
# no terminal, are refused before anything is drawn; the size is the
# terminal's own, whatever LINES and COLUMNS say.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

# expect_cells ROW FROM TEXT: row ROW shows TEXT from column FROM.
expect_cells() {
    local shown
    shown=$(e2e_row "$1")
    shown=${shown:$(($2 - 1)):${#3}}
    [ "$shown" = "$3" ] || e2e_fail "row $1 shows '$shown' from column $2, not '$3'"
}

expect_files_unchanged() { e2e_expect_unchanged "$product" "$before" "$1"; }

# keys_taken_behind_notice: the program has read every key sent so far while
# the too-small notice shows, where no key shows anything: text written over
# the screen behind its back goes at the Ctrl+L sent after them, which paints
# the notice again.
keys_taken_behind_notice() {
    printf '\r\nwritten over the notice\r\n' >"$(e2e_pane '#{pane_tty}')"
    e2e_wait_for "written over the notice"
    e2e_send C-l
    e2e_wait_gone "written over the notice"
    e2e_wait_for "Terminal too small: 80 x 24 needed"
}

# expect_modes_restored WHAT: the terminal is back in its own modes.
expect_modes_restored() {
    grep -qE '(^| )echo( |$)' "$E2E_STTY" && grep -qE '(^| )icanon( |$)' "$E2E_STTY" ||
        e2e_fail "$1: echo and icanon are not back: $(cat "$E2E_STTY")"
    [ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "$1: the alternate screen was left on"
    [ "$(e2e_pane '#{cursor_flag}')" = 1 ] || e2e_fail "$1: the cursor was left hidden"
}

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --sample-events
before=$(e2e_checksums "$product")

# --- The numeric keypad -----------------------------------------------------
# tmux sends the keypad's application codes ("Esc O q" for 1) whenever the
# program has the keypad in application mode; some terminal types list a few
# of them as keypad keys, others none.
for term in tmux-256color xterm-256color screen linux; do
    e2e_start "$product" TERM=$term
    e2e_wait_for "S P E C I A L    E V E N T"
    e2e_send F3
    e2e_wait_for "Event Name: [                                                  ]"
    e2e_send KP7 KP8 KP9 KP4 KP5 KP6 KP1 KP2 KP3 KP0 KP. KP/ KP'*' KP- KP+
    e2e_wait_for "Event Name: [7894561230./*-+"
    e2e_send KPEnter
    e2e_wait_cursor 8 16
    # A distance typed on the keypad, and keypad Enter to the next field.
    e2e_send Tab Tab Tab Tab Tab Tab
    e2e_wait_cursor 12 42
    e2e_send KP1 KP3 KP. KP1 KPEnter
    e2e_wait_cursor 12 50
    expect_cells 12 42 "13.1 "
    e2e_send Escape
    e2e_wait_for "W A R N I N G"
    e2e_send Enter
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "TERM=$term: the program ended with status $E2E_STATUS"
    e2e_stop
done
expect_files_unchanged "after the keypad runs"

# --- Shift+F4 on the Linux console ------------------------------------------
# The console sends Shift+F4 as "Esc [ 2 6 ~"; there it opens the list of all
# events as Ctrl+F4 does, which asks first about the unsaved change. Under
# any other terminal type the same bytes are a key without a use.
for term in linux xterm-256color; do
    e2e_start "$product" TERM=$term
    e2e_wait_for "S P E C I A L    E V E N T"
    e2e_send Z
    e2e_wait_for "Event Name: [Zarbour 10K"
    e2e_send -H 1b 5b 32 36 7e
    if [ $term = linux ]; then
        e2e_wait_for "W A R N I N G"
        e2e_send Escape
    else
        e2e_send Q  # typed once the bytes before it are taken
        e2e_wait_for "Event Name: [ZQrbour 10K"
        e2e_screen | grep -qF "W A R N I N G" && e2e_fail "TERM=$term: Esc [ 2 6 ~ acted as Ctrl+F4"
    fi
    e2e_wait_for "F1-Help"
    e2e_send Escape
    e2e_wait_for "W A R N I N G"
    e2e_send Enter
    e2e_wait_exit
    e2e_stop
done

# --- Keys behind the too-small notice ---------------------------------------
# At 70 x 20, F10 and Enter would delete the event, Ctrl+S save it, Esc and
# Enter leave: none of it acts. At 80 x 25 again the form is as it was, and
# the next key acts.
e2e_start "$product"
e2e_wait_for "S P E C I A L    E V E N T"
e2e_send Z
e2e_wait_for "Event Name: [Zarbour 10K"
e2e_tmux resize-window -t "$E2E_SESSION" -x 70 -y 20
e2e_wait_for "Terminal too small: 80 x 24 needed, this one is 70 x 20"
e2e_send F10 Enter X Y C-s F8 Escape Enter
keys_taken_behind_notice  # read while the notice shows
# The notice follows the terminal's size: at 80 x 23 it says so on one line;
# narrower than the notice, each half takes a line; narrower still, down to
# 20 x 6, a half wraps between words and both sizes stay whole.
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 23
e2e_wait_for "Terminal too small: 80 x 24 needed, this one is 80 x 23"
[ "$(e2e_screen | grep -c .)" = 1 ] || e2e_fail "the notice at 80 x 23 is not one line: $(e2e_screen)"
expect_notice() {  # COLS ROWS LINE...: the notice at that size, its lines as centred
    local cols=$1 rows=$2 want shown tries=$((E2E_TIMEOUT * 10))
    shift 2
    want=$(printf '%s\n' "$@")
    e2e_tmux resize-window -t "$E2E_SESSION" -x "$cols" -y "$rows"
    until shown=$(e2e_screen | grep -v '^$'); [ "$shown" = "$want" ]; do
        [ $tries -gt 0 ] || e2e_fail "the notice at $cols x $rows is: $shown"
        sleep 0.1
        tries=$((tries - 1))
    done
}
expect_notice 40 10 "  Terminal too small: 80 x 24 needed," "          this one is 40 x 10"
expect_notice 29 8 " Terminal too small: 80 x 24" "           needed," "     this one is 29 x 8"
expect_notice 20 6 "Terminal too small:" "  80 x 24 needed," " this one is 20 x 6"
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for "S P E C I A L    E V E N T"
expect_cells 6 1 "║ Event Name: [Zarbour 10K     "
e2e_wait_cursor 6 17
# The next key acts, and none of those behind the notice did before it.
e2e_send Q
e2e_wait_for "Event Name: [ZQrbour 10K"
expect_files_unchanged "keys behind the too-small notice"
e2e_send Escape
e2e_wait_for "W A R N I N G"
e2e_send Enter
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "after the resizes Esc ended the program with status $E2E_STATUS"
e2e_stop

# --- Termination signals ----------------------------------------------------
# With a change unsaved: the program ends by the signal, the terminal is
# given back in its own modes, nothing is written to stderr or to a file.
for signal in TERM:143 HUP:129 INT:130; do
    name=${signal%:*}
    e2e_start "$product"
    e2e_wait_for "S P E C I A L    E V E N T"
    e2e_send Z
    e2e_wait_for "Event Name: [Zarbour 10K"
    pid=$(e2e_program_pid)
    [ -n "$pid" ] || e2e_fail "the program's process was not found"
    kill -s "$name" "$pid"
    e2e_wait_exit
    [ "$E2E_STATUS" = "${signal#*:}" ] || e2e_fail "SIG$name ended the program with status $E2E_STATUS"
    [ ! -s "$E2E_ERR" ] || e2e_fail "after SIG$name the program wrote to stderr: $(cat "$E2E_ERR")"
    expect_modes_restored "SIG$name"
    [ "$(e2e_row 2)" = "program ended" ] || e2e_fail "SIG$name: the screen before the program did not come back"
    expect_files_unchanged "SIG$name"
    e2e_stop
done

# --- The terminal goes away ---------------------------------------------------
# Without LeakSanitizer's check at exit in a sanitizer build: the hangup and
# continue signals that the closing terminal sends the whole process group
# can catch that check while it holds the program's threads stopped, and
# leave it spinning there. The leaks are checked by every other run.
e2e_start "$product" ASAN_OPTIONS=detect_leaks=0
e2e_wait_for "S P E C I A L    E V E N T"
e2e_send Z
e2e_wait_for "Event Name: [Zarbour 10K"
pid=$(e2e_program_pid)
[ -n "$pid" ] || e2e_fail "the program's process was not found"
e2e_stop  # closes the pane's terminal
tries=$((E2E_TIMEOUT * 10))
# Ended: gone, or a zombie whose parent has not collected it.
while [ -e "/proc/$pid" ] && [ "$(awk '{ sub(/^.*\) /, ""); print $1 }' "/proc/$pid/stat" 2>/dev/null)" != Z ]; do
    [ $tries -gt 0 ] || e2e_fail "the program still runs after its terminal went away"
    sleep 0.1
    tries=$((tries - 1))
done
expect_files_unchanged "the terminal went away"

# --- Terminals that cannot show the form --------------------------------------
for term in TERM=dumb TERM=no-such-terminal "-u TERM"; do
    # shellcheck disable=SC2086 # "-u TERM" is two arguments of env
    e2e_start "$product" $term
    e2e_wait_exit
    [ "$E2E_STATUS" = 2 ] || e2e_fail "$term: the status is $E2E_STATUS, not 2"
    [ "$(wc -l <"$E2E_ERR")" -eq 1 ] || e2e_fail "$term: the report is not one line: $(cat "$E2E_ERR")"
    grep -q '^special-events: ' "$E2E_ERR" || e2e_fail "$term: the report is $(cat "$E2E_ERR")"
    [ "$(e2e_row 1)" = "pane ready" ] && [ "$(e2e_row 2)" = "program ended" ] ||
        e2e_fail "$term: something was drawn: $(e2e_screen)"
    expect_modes_restored "$term"
    e2e_stop
done
expect_files_unchanged "terminals that cannot show the form"

# --- Standard output that is no terminal ----------------------------------------
# A file or a pipe: refused with one line on stderr and status 2, before
# anything is drawn into it.
# Each row is a command for the pane's shell, with the program, its output,
# its stderr and the file for its status.
for output in '"$program" 2>"$err" >"$out"; echo $? >"$status"' \
    '{ "$program" 2>"$err"; echo $? >"$status"; } | cat >"$out"'; do
    out="$E2E_TMP/out"
    rm -f "$E2E_STATUS_FILE" "$E2E_ERR" "$out"
    e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$product" \
        sh -c 'printf "pane ready\n"; program=$1 out=$2 err=$3 status=$4; eval "$5"; printf "program ended\n"
               exec sleep 3600' \
        sh "$E2E_PROGRAM" "$out" "$E2E_ERR" "$E2E_STATUS_FILE" "$output" ||
        e2e_fail "tmux could not start a session"
    E2E_SESSION_UP=1
    e2e_wait_exit
    [ "$E2E_STATUS" = 2 ] || e2e_fail "stdout $output: the status is $E2E_STATUS, not 2"
    [ "$(cat "$E2E_ERR")" = "special-events: standard output is not a terminal" ] ||
        e2e_fail "stdout $output: stderr says: $(cat "$E2E_ERR")"
    [ -f "$out" ] && [ ! -s "$out" ] || e2e_fail "stdout $output: something was written to it: $(od -c "$out" | head -n 3)"
    [ "$(e2e_row 1)" = "pane ready" ] && [ "$(e2e_row 2)" = "program ended" ] ||
        e2e_fail "stdout $output: something was drawn: $(e2e_screen)"
    e2e_stop
done
expect_files_unchanged "standard output that is no terminal"

# --- LINES and COLUMNS in the environment ---------------------------------------
# They are not the terminal's size: at 80 x 25 with LINES=10 COLUMNS=40 the
# form shows, and the resizes still count.
e2e_start "$product" LINES=10 COLUMNS=40
e2e_wait_for "S P E C I A L    E V E N T"
e2e_tmux resize-window -t "$E2E_SESSION" -x 70 -y 20
e2e_wait_for "Terminal too small: 80 x 24 needed"
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for "S P E C I A L    E V E N T"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "LINES=10 COLUMNS=40: Esc ended the program with status $E2E_STATUS"
e2e_stop
# Started at 60 x 20 with LINES=25 COLUMNS=80: the notice shows, and the
# keys do nothing behind it. The program starts once the pane is 60 x 20.
small_start="$E2E_TMP/small-start"
printf '#!/bin/sh
tries=200
until [ "$(stty size)" = "20 60" ] || [ $tries = 0 ]; do sleep 0.05; tries=$((tries - 1)); done
exec "%s" "$@"
' \
    "$E2E_PROGRAM" >"$small_start"
chmod +x "$small_start"
E2E_PROGRAM=$small_start e2e_start "$product" LINES=25 COLUMNS=80
e2e_tmux resize-window -t "$E2E_SESSION" -x 60 -y 20
e2e_wait_for "Terminal too small: 80 x 24 needed"
e2e_send F10 Enter Escape Enter
keys_taken_behind_notice
[ ! -s "$E2E_STATUS_FILE" ] || e2e_fail "LINES=25 COLUMNS=80 at 60 x 20: the keys behind the notice ended the program"
e2e_screen | grep -qF "S P E C I A L" && e2e_fail "LINES=25 COLUMNS=80 at 60 x 20: the form was drawn"
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for "S P E C I A L    E V E N T"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "LINES=25 COLUMNS=80: Esc ended the program with status $E2E_STATUS"
e2e_stop
expect_files_unchanged "LINES and COLUMNS"

echo "terminal end-to-end: passed"
