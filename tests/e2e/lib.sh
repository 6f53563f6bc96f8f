# End-to-end test helpers: run the real program in a detached tmux session of
# exactly 80 x 25 (80 x $E2E_ROWS when E2E_ROWS is set) on a private tmux
# server, read its screen, send it keys and collect its exit status and its
# standard error.
#
# A test script sources this file, calls e2e_setup "$@" and then uses:
#   e2e_start DIR [NAME=VALUE...]
#                        run the program in DIR (stderr -> $E2E_ERR), with
#                        the environment changes given (e.g. TERM=linux)
#   e2e_wait_for TEXT    wait until TEXT is on the screen
#   e2e_wait_gone TEXT   wait until TEXT is no longer on the screen
#   e2e_row N            row N of the screen (1 = top), as text
#   expect_row N TEXT    fail unless row N reads TEXT
#   e2e_wait_cursor R C  wait until the cursor is at row R, column C
#   e2e_send KEY...      tmux key names ("Escape", "F4", "C-s") or text
#   e2e_click ROW COL    a click of the mouse's left button on a cell
#   e2e_wait_exit        wait for the program to end; sets E2E_STATUS
#   e2e_key_event NAME   key an event named NAME into the blank form and save it
#   e2e_fail MESSAGE     report a failure with the screen, and exit 1
# The tmux server and the temporary folder go away when the script ends.

# Seconds any single wait may take: a wait ends as soon as the screen shows
# what it waits for, so the limit only counts on a machine busy with many
# runs at once (a full ctest -j beside the servers of the sync tests).
E2E_TIMEOUT=${E2E_TIMEOUT:-30}

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "${E2E_SESSION_UP:-}" ]; then
        echo "--- screen ---" >&2
        e2e_screen >&2 || true
        echo "--------------" >&2
    fi
    if [ -s "${E2E_ERR:-/nonexistent}" ]; then
        echo "--- standard error of the program ---" >&2
        cat "$E2E_ERR" >&2
    fi
    exit 1
}

e2e_cleanup() {
    e2e_end_stand_in_leftovers
    if [ -n "${E2E_SOCKET:-}" ]; then
        tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
    fi
    if [ -n "${E2E_TMP:-}" ] && [ -d "$E2E_TMP" ]; then
        rm -rf "$E2E_TMP"
    fi
}

# e2e_setup PROGRAM PRODUCT_TOOL
e2e_setup() {
    [ $# -ge 2 ] || { echo "usage: $0 PROGRAM PRODUCT_TOOL" >&2; exit 2; }
    command -v tmux >/dev/null 2>&1 ||
        { echo "FAIL: tmux is not installed; the end-to-end tests need it" >&2; exit 1; }
    E2E_PROGRAM=$(realpath "$1") || { echo "FAIL: no program at $1" >&2; exit 1; }
    E2E_PRODUCT_TOOL=$(realpath "$2") || { echo "FAIL: no product tool at $2" >&2; exit 1; }
    [ -x "$E2E_PROGRAM" ] || { echo "FAIL: $E2E_PROGRAM is not executable" >&2; exit 1; }
    [ -x "$E2E_PRODUCT_TOOL" ] || { echo "FAIL: $E2E_PRODUCT_TOOL is not executable" >&2; exit 1; }

    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/se-e2e.XXXXXX") || { echo "FAIL: no temporary folder" >&2; exit 1; }
    E2E_SOCKET="se-e2e-$$-${RANDOM}"
    E2E_SESSION=program
    E2E_STATUS_FILE="$E2E_TMP/status"
    E2E_ERR="$E2E_TMP/stderr"
    E2E_STTY="$E2E_TMP/stty"
    E2E_LP_PIDS="$E2E_TMP/lp-pids"
    trap e2e_cleanup EXIT
    trap 'exit 1' INT TERM HUP
    unset TMUX  # never the user's own tmux

    cat >"$E2E_TMP/tmux.conf" <<'CONF'
set -g default-terminal tmux-256color
set -g status off
set -g history-limit 100
CONF
}

e2e_tmux() {
    tmux -u -L "$E2E_SOCKET" -f "$E2E_TMP/tmux.conf" "$@"
}

# e2e_product DIR [tlx-product options]: makes a product directory.
e2e_product() {
    "$E2E_PRODUCT_TOOL" "$@" >"$E2E_TMP/product.log" 2>&1 ||
        e2e_fail "tlx-product $* failed: $(cat "$E2E_TMP/product.log")"
}

# e2e_start DIR [NAME=VALUE...]: starts the program in DIR inside a shell of
# its own pane, with the environment changes given ("-u NAME" unsets one).
# The pane prints "pane ready" first and "program ended" after the program,
# then stays open, so a test can see what the program left behind. The
# terminal's modes after the program ended are in $E2E_STTY (stty -a). The
# program's stderr is its own: the note a shell writes about a program ended
# by a signal ("Terminated") goes elsewhere.
e2e_start() {
    local dir=$1
    shift
    rm -f "$E2E_STATUS_FILE" "$E2E_ERR" "$E2E_STTY"
    e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y "${E2E_ROWS:-25}" -c "$dir" \
        sh -c 'printf "pane ready\n"; program=$1 err=$2 status=$3 modes=$4; shift 4
               sh -c '\''if [ $# -gt 1 ]; then exec env "$@" 2>"$0"; else exec "$1" 2>"$0"; fi'\'' \
                   "$err" "$@" "$program" 2>/dev/null
               echo $? >"$status"; stty -a >"$modes" 2>&1; printf "program ended\n"; exec sleep 3600' \
        sh "$E2E_PROGRAM" "$E2E_ERR" "$E2E_STATUS_FILE" "$E2E_STTY" "$@" ||
        e2e_fail "tmux could not start a session"
    E2E_SESSION_UP=1
    local size
    size=$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_width}x#{pane_height}')
    [ "$size" = "80x${E2E_ROWS:-25}" ] || e2e_fail "the pane is $size, not 80x${E2E_ROWS:-25}"
}

# The pane's text, one line per row; with -e also its colours.
e2e_screen() {
    e2e_tmux capture-pane -p -t "$E2E_SESSION" "$@"
}

# e2e_row N: row N (1-25) of the screen.
e2e_row() {
    e2e_screen | sed -n "${1}p"
}

# expect_row N TEXT: fails unless row N reads TEXT (the terminal drops trailing blanks).
expect_row() {
    local shown
    shown=$(e2e_row "$1")
    [ "$shown" = "$2" ] || e2e_fail "row $1 is '$shown', not '$2'"
}

# e2e_wait_cursor ROW COL: waits until the cursor is at ROW, COL (from 1).
e2e_wait_cursor() {
    local want="$1,$2" tries=$((E2E_TIMEOUT * 10)) at=
    while [ $tries -gt 0 ]; do
        at=$(e2e_pane '#{cursor_y},#{cursor_x}')
        at="$((${at%,*} + 1)),$((${at#*,} + 1))"
        [ "$at" = "$want" ] && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    e2e_fail "the cursor is at $at, not at $want"
}

# e2e_row_colours N: row N with the escape sequences of its colours.
e2e_row_colours() {
    e2e_tmux capture-pane -p -e -t "$E2E_SESSION" -S $(($1 - 1)) -E $(($1 - 1))
}

# e2e_pane FORMAT: a tmux format of the pane, e.g. "#{alternate_on}".
e2e_pane() {
    e2e_tmux display-message -p -t "$E2E_SESSION" "$1"
}

# e2e_wait_for TEXT [SECONDS]: waits until TEXT appears on the screen.
e2e_wait_for() {
    local text=$1 limit=${2:-$E2E_TIMEOUT}
    local tries=$((limit * 10))
    while [ $tries -gt 0 ]; do
        if e2e_screen | grep -qF -- "$text"; then return 0; fi
        sleep 0.1
        tries=$((tries - 1))
    done
    e2e_fail "\"$text\" did not appear within $limit s"
}

# e2e_wait_gone TEXT [SECONDS]: waits until TEXT is no longer on the screen.
e2e_wait_gone() {
    local text=$1 limit=${2:-$E2E_TIMEOUT}
    local tries=$((limit * 10))
    while [ $tries -gt 0 ]; do
        if ! e2e_screen | grep -qF -- "$text"; then return 0; fi
        sleep 0.1
        tries=$((tries - 1))
    done
    e2e_fail "\"$text\" was still on the screen after $limit s"
}

# Checks that something did not happen (a key ignored, nothing written, no
# box shown) are made only once a later key has visibly acted: the program
# takes keys one after the other, so by then it has taken every key before.
# e2e_mark_keys ROW COL NEXT_ROW NEXT_COL: with the form's cursor at the
# start of a field at ROW, COL, Tab moves it to the next field at NEXT_ROW,
# NEXT_COL and Shift+Tab back again; both are waited for.
e2e_mark_keys() {
    e2e_send Tab
    e2e_wait_cursor "$3" "$4"
    e2e_send BTab
    e2e_wait_cursor "$1" "$2"
}

# e2e_send KEY...: tmux key names or literal text (see tmux send-keys).
e2e_send() {
    e2e_tmux send-keys -t "$E2E_SESSION" "$@"
}

# e2e_mouse CODE ROW COL [m]: one mouse report as xterm sends it with SGR
# coordinates (mode 1006): CODE the button (0 left, 64 and 65 the wheel up
# and down), M a press, m a release.
e2e_mouse() {
    e2e_send -l $'\e'"[<$1;$3;$2${4:-M}"
}

# e2e_click ROW COL: the press and the release of the left button on a cell.
e2e_click() {
    e2e_send -l $'\e'"[<0;$2;$1M"$'\e'"[<0;$2;$1m"
}

# e2e_key_event NAME: keys an event into the blank form, the cursor on its
# name (the name, the date 05-01-1995, 6.2 miles), and saves it with Ctrl+S.
e2e_key_event() {
    e2e_send -l "$1"
    e2e_send Tab Tab Tab Tab
    e2e_send -l "05011995"
    e2e_send -l "6.2"
    e2e_send Tab
    e2e_send -l "m"
    e2e_send C-s
}

# e2e_wait_status [WHAT [SECONDS]]: waits for the status file that the
# pane's command writes when the program ends; E2E_STATUS is then its exit
# status. WHAT names the program in the failure ("the program").
e2e_wait_status() {
    local what=${1:-the program} limit=${2:-$E2E_TIMEOUT}
    local tries=$((limit * 10))
    while [ $tries -gt 0 ]; do
        if [ -s "$E2E_STATUS_FILE" ]; then
            E2E_STATUS=$(cat "$E2E_STATUS_FILE")
            return 0
        fi
        sleep 0.1
        tries=$((tries - 1))
    done
    e2e_fail "$what did not end within $limit s"
}

# e2e_wait_exit [SECONDS]: waits for the program started by e2e_start to
# end; E2E_STATUS is then its exit status.
e2e_wait_exit() {
    local limit=${1:-$E2E_TIMEOUT}
    e2e_wait_status "the program" "$limit"
    e2e_wait_for "program ended" "$limit"
}

# e2e_wait_exit_in_bash PID [COMMANDS]: for a program started from the
# pane's own bash: waits for process PID to end, then has bash write its
# status and run COMMANDS (such as "stty -a >file") when given, and waits
# for that as e2e_wait_exit does.
e2e_wait_exit_in_bash() {
    local pid=$1 tries=$((E2E_TIMEOUT * 10))
    while [ -e "/proc/$pid" ]; do
        [ $tries -gt 0 ] || e2e_fail "the program (process $pid) did not end"
        sleep 0.1
        tries=$((tries - 1))
    done
    e2e_send -l "echo \$? >\"$E2E_STATUS_FILE\"; ${2:+$2; }echo program ended"
    e2e_send Enter
    e2e_wait_exit
}

# e2e_program_pid: the process id of the running program (the child of the
# pane's shell).
e2e_program_pid() {
    local shell_pid stat line rest
    shell_pid=$(e2e_pane '#{pane_pid}')
    for stat in /proc/[0-9]*/stat; do
        { read -r line <"$stat"; } 2>/dev/null || continue
        rest=${line##*) }  # the fields after the command name: state, parent, ...
        set -- $rest
        if [ "${2:-}" = "$shell_pid" ]; then
            stat=${stat#/proc/}
            echo "${stat%/stat}"
            return 0
        fi
    done
}

# e2e_cpu_ticks PID: user + system clock ticks the process has used so far.
e2e_cpu_ticks() {
    awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

# e2e_checksums DIR: one line per file below DIR, with its checksum.
e2e_checksums() {
    (cd "$1" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum)
}

# e2e_expect_unchanged DIR BEFORE [WHAT]: fails unless the files below DIR
# have the checksums BEFORE (from e2e_checksums) still.
e2e_expect_unchanged() {
    local after
    after=$(e2e_checksums "$1")
    [ "$2" = "$after" ] || e2e_fail "${3:+$3: }files of the product directory changed:
$(diff <(echo "$2") <(echo "$after"))"
}

# e2e_stop: ends the session (and the program, if it still runs).
e2e_stop() {
    e2e_tmux kill-session -t "$E2E_SESSION" >/dev/null 2>&1 || true
    E2E_SESSION_UP=
}

# e2e_sgr_numbers TEXT: the parameters of the colour escape sequences in
# TEXT, one per line ("\e[30m\e[47m" and "\e[30;47m" both give 30 and 47).
e2e_sgr_numbers() {
    printf '%s' "$1" | grep -o $'\e\\[[0-9;]*m' | tr -d $'\e[m' | tr ';' '\n'
}

# e2e_expect_colours ROW TEXT FG BG: the cells of TEXT on ROW are drawn with
# the terminal colour numbers FG and BG (30-37/90-97 and 40-47).
e2e_expect_colours() {
    local row=$1 text=$2 fg=$3 bg=$4 line before numbers
    line=$(e2e_row_colours "$row")
    case "$line" in
        *"$text"*) ;;
        *) e2e_fail "row $row does not show \"$text\"" ;;
    esac
    before=${line%%"$text"*}
    numbers=$(e2e_sgr_numbers "$before")
    # The last foreground and background set before the text are its colours.
    local lastFg lastBg
    lastFg=$(printf '%s\n' "$numbers" | grep -E '^(3[0-7]|9[0-7]|39)$' | tail -n 1)
    lastBg=$(printf '%s\n' "$numbers" | grep -E '^(4[0-7]|10[0-7]|49)$' | tail -n 1)
    [ "$lastFg" = "$fg" ] && [ "$lastBg" = "$bg" ] ||
        e2e_fail "\"$text\" on row $row is in colours ${lastFg:-none}/${lastBg:-none}, not $fg/$bg"
}

# Stand-in lp commands, for the printing runs.
# e2e_stand_in_lp NAME BODY: makes $E2E_TMP/NAME/lp, a shell script of BODY.
# BODY notes every process it leaves running with `echo PID >>"$pids"`; the
# notes are in $E2E_LP_PIDS, so that a test can see them gone, and whatever
# is left is ended when the script ends.
e2e_stand_in_lp() {
    [ -e "$E2E_LP_PIDS" ] || : >"$E2E_LP_PIDS"
    mkdir -p "$E2E_TMP/$1"
    printf '#!/bin/sh\npids=%s\n%s\n' "'$E2E_LP_PIDS'" "$2" >"$E2E_TMP/$1/lp"
    chmod +x "$E2E_TMP/$1/lp"
}

e2e_end_stand_in_leftovers() {
    local pid
    [ -n "${E2E_LP_PIDS:-}" ] && [ -f "$E2E_LP_PIDS" ] || return 0
    while read -r pid; do kill -9 "$pid" 2>/dev/null; done <"$E2E_LP_PIDS"
}

# e2e_process_ended PID: the process is gone, or a zombie that only waits
# to be reaped by whoever adopted it.
e2e_process_ended() {
    local state
    state=$(awk '{ sub(/^.*\) /, ""); print $1 }' "/proc/$1/stat" 2>/dev/null) || return 0
    [ -z "$state" ] || [ "$state" = Z ]
}
