#!/bin/bash
# Stopped and continued: after a stop by job control (an interactive bash's
# kill -STOP and fg), after a stop by SIGSTOP while something else changed
# the terminal, and after SIGTSTP from another process, the program takes
# the terminal again when it is continued - its modes, the alternate screen,
# the keypad, the cursor - and draws the whole screen anew; then every key
# works as before the stop. SIGTSTP gives the terminal back while stopped.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --sample-events
events="$product/tlxse.db2"

# The terminal's flags that the program sets while it runs.
terminal_flags() { e2e_pane '#{alternate_on} #{keypad_cursor_flag} #{keypad_flag} #{cursor_flag}'; }

# tty_modes: the modes of the pane's terminal, read from outside.
tty_modes() { stty -a -F "$(e2e_pane '#{pane_tty}')"; }

# has_mode MODES NAME: MODES (stty -a) has NAME on (or off, for "-NAME").
has_mode() { printf '%s\n' "$1" | grep -qE -- "(^| )$2(;| |$)"; }

# expect_program_modes WHAT: raw keys, no echo, no flow control.
expect_program_modes() {
    local modes
    modes=$(tty_modes)
    for mode in -echo -icanon -isig -ixon -icrnl; do
        has_mode "$modes" "$mode" || e2e_fail "$1: the terminal is not in the program's modes ($mode): $modes"
    done
}

# wait_for_screen SCREEN WHAT: waits until the whole screen reads SCREEN.
wait_for_screen() {
    local tries=$((E2E_TIMEOUT * 10))
    while [ "$(e2e_screen)" != "$1" ]; do
        [ $tries -gt 0 ] || e2e_fail "$2: the screen was not drawn again as it was; it was:
$1"
        sleep 0.1
        tries=$((tries - 1))
    done
}

# keys_work WHAT [bash]: F8 shows the next event, Right moves in the field,
# typing is drawn and not echoed, Ctrl+S saves, Esc leaves with status 0;
# the record holds the change. With "bash" the program runs at the prompt
# of an interactive bash, which is then asked for the status and the modes.
keys_work() {
    e2e_send F8
    e2e_wait_for "Event Name: [Turkey Trot 5K"
    e2e_send Right
    e2e_wait_cursor 6 17
    e2e_send -l "Z"
    e2e_wait_for "Event Name: [TZrkey Trot 5K "
    e2e_send C-s
    e2e_wait_for "                                    Saving"
    e2e_send F9  # a key without a use ends the pause
    e2e_wait_for "(Ctrl+S = Save)"
    e2e_send Escape
    if [ "${2:-}" = bash ]; then
        e2e_wait_exit_in_bash "$pid" "stty -a >\"$E2E_STTY\""
    else
        e2e_wait_exit
    fi
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$1: Esc ended the program with status $E2E_STATUS"
    grep -q "TZrkey Trot 5K" "$events" || e2e_fail "$1: the change was not saved"
    grep -qE '(^| )echo( |$)' "$E2E_STTY" && grep -qE '(^| )icanon( |$)' "$E2E_STTY" ||
        e2e_fail "$1: the terminal's modes are not back at the end: $(cat "$E2E_STTY")"
    e2e_product "$product" --force --type r --unit m --name Walker,Alex --display 1 --sample-events
}

# --- kill -STOP, then fg in an interactive bash --------------------------------
# bash gives the terminal its own modes when the program stops, prints its
# prompt over the form, and leaves the modes so when fg continues it.
cat >"$E2E_TMP/bashrc" <<'RC'
PS1='shell$ '
unset HISTFILE
RC
# start_in_bash [TERM]: runs the program at the prompt of an interactive
# bash, which has job control, with the terminal type given.
start_in_bash() {
    rm -f "$E2E_STATUS_FILE" "$E2E_ERR" "$E2E_STTY"
    e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$product" \
        bash --noprofile --rcfile "$E2E_TMP/bashrc" -i || e2e_fail "tmux could not start a session"
    E2E_SESSION_UP=1
    e2e_wait_for 'shell$'
    e2e_send -l "${1:+TERM=$1 }\"$E2E_PROGRAM\" 2>\"$E2E_ERR\""
    e2e_send Enter
    e2e_wait_for "S P E C I A L    E V E N T"
    e2e_wait_cursor 6 16
    pid=$(e2e_program_pid)
    [ -n "$pid" ] || e2e_fail "the program's process was not found"
}
start_in_bash
form=$(e2e_screen)
flags=$(terminal_flags)
kill -STOP "$pid"
e2e_wait_for "Stopped"
e2e_send -l "fg"
e2e_send Enter
wait_for_screen "$form" "fg"
e2e_wait_cursor 6 16
[ "$(terminal_flags)" = "$flags" ] || e2e_fail "fg: the terminal's flags are $(terminal_flags), not $flags"
expect_program_modes "fg"
keys_work "fg" bash
e2e_stop

# --- SIGSTOP and SIGCONT, the terminal changed meanwhile ------------------------
# As a shell or another program would leave it: line mode with echo, the
# normal screen, the cursor keys in normal mode, other text on the screen;
# and made too small. Continued, the program shows the too-small notice,
# and the form once the terminal is large enough again.
e2e_start "$product"
e2e_wait_for "S P E C I A L    E V E N T"
e2e_wait_cursor 6 16
form=$(e2e_screen)
flags=$(terminal_flags)
pid=$(e2e_program_pid)
[ -n "$pid" ] || e2e_fail "the program's process was not found"
kill -STOP "$pid"
tty=$(e2e_pane '#{pane_tty}')
stty -F "$tty" sane
printf '\033[?1049l\033[?1l\033>\033[2J\033[Hsomething else\r\n' >"$tty"
e2e_wait_for "something else"
e2e_tmux resize-window -t "$E2E_SESSION" -x 70 -y 20
kill -CONT "$pid"
e2e_wait_for "Terminal too small: 80 x 24 needed"
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
wait_for_screen "$form" "SIGCONT"
e2e_wait_cursor 6 16
[ "$(terminal_flags)" = "$flags" ] || e2e_fail "SIGCONT: the terminal's flags are $(terminal_flags), not $flags"
expect_program_modes "SIGCONT"
keys_work "SIGCONT"
e2e_stop

# --- SIGTSTP from another process, then fg, under each terminal type ----------
# While stopped the terminal is the shell's: its own screen and cursor keys
# (its modes are bash's own business while it reads a command).
# What the program sends is recorded from here (tmux pipe-pane): the cursor
# gets the terminal's own shape back while stopped ("Ss" with shape 0), the
# underline (shape 3) again once continued, where the type has the
# capability.
# expect_sent_since OFFSET TEXT WHAT: TEXT was sent after byte OFFSET.
expect_sent_since() {
    local tries=$((E2E_TIMEOUT * 10))
    until tail -c +$(($1 + 1)) "$sent" | grep -aqF -- "$2"; do
        [ $tries -gt 0 ] || e2e_fail "$3"
        sleep 0.1
        tries=$((tries - 1))
    done
}
sent="$E2E_TMP/sent"
for term in tmux-256color xterm-256color screen linux; do
    start_in_bash $term
    form=$(e2e_screen)
    flags=$(terminal_flags)
    : >"$sent"
    e2e_tmux pipe-pane -t "$E2E_SESSION" -o "cat >>'$sent'"
    kill -TSTP "$pid"
    e2e_wait_for "Stopped"
    own_shape=$(tput -T $term Ss 0 2>/dev/null)
    underline=$(tput -T $term Ss 3 2>/dev/null)
    [ -z "$own_shape" ] ||
        expect_sent_since 0 "$own_shape" "TERM=$term: while stopped the cursor does not have its own shape"
    stopped_at=$(stat -c %s "$sent")
    [ "$(terminal_flags)" = "0 0 0 1" ] ||
        e2e_fail "TERM=$term: while stopped the terminal's flags are $(terminal_flags), not its own"
    # (The Linux console has no alternate screen: there the form stays.)
    if [ "${flags%% *}" = 1 ]; then
        case "$(e2e_row 1)" in
            "shell\$ TERM=$term "*) ;;
            *) e2e_fail "TERM=$term: while stopped the shell's screen does not show" ;;
        esac
    fi
    e2e_send -l "fg"
    e2e_send Enter
    wait_for_screen "$form" "TERM=$term: fg after SIGTSTP"
    [ -z "$underline" ] ||
        expect_sent_since "$stopped_at" "$underline" "TERM=$term: after fg the cursor is not an underline again"
    e2e_wait_cursor 6 16
    [ "$(terminal_flags)" = "$flags" ] ||
        e2e_fail "TERM=$term: after fg the terminal's flags are $(terminal_flags), not $flags"
    expect_program_modes "TERM=$term: fg after SIGTSTP"
    keys_work "TERM=$term: fg after SIGTSTP" bash
    e2e_stop
done

# --- SIGTSTP where no shell could continue the program ------------------------
# Started without job control, the program's process group has no shell to
# continue it, so the system does not stop it: the form stays, and the keys
# still work.
e2e_start "$product"
e2e_wait_for "S P E C I A L    E V E N T"
e2e_wait_cursor 6 16
form=$(e2e_screen)
flags=$(terminal_flags)
pid=$(e2e_program_pid)
[ -n "$pid" ] || e2e_fail "the program's process was not found"
kill -TSTP "$pid"
# Not stopped: keys still act.
e2e_mark_keys 6 16 8 16
wait_for_screen "$form" "SIGTSTP without job control"
[ "$(terminal_flags)" = "$flags" ] ||
    e2e_fail "SIGTSTP without job control: the terminal's flags are $(terminal_flags), not $flags"
expect_program_modes "SIGTSTP without job control"
keys_work "SIGTSTP without job control"
e2e_stop

echo "stop and continue end-to-end: passed"
