#!/bin/bash
# An 80 x 24 terminal, the size most terminals open at: every screen shows
# as at 80 x 25 but for the status line of row 25, cell by cell with its
# colours; the " Saving " notice shows in the message area instead; made 25
# rows high, the status line is back; one row less shows the notice.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --sample-events

# screens KEYS...: after each step (keys, then the text to wait for, and
# the text whose going shows that the keys have acted where the text to wait
# for was on the screen before them, as "keys|text|gone"), rows 1 to 24 of
# the screen with their colours, one file each in $E2E_TMP/screens-$E2E_ROWS.
# (An Esc acts once its wait for a sequence's rest has passed: a screen that
# stands still just after it may be the one before it.)
steps=(
    "|S P E C I A L    E V E N T"
    "F1|F1-Help"
    "Escape|F4-Schedule"
    "F7|No previous event"
    "Escape|F4-Schedule|No previous event"
    "F4|Schedule of"
    "F2|TOP PAGE MARGIN"
    "Escape|Schedule of|TOP PAGE MARGIN"
    "Tab|► 03-14-2027"
    "Escape|Schedule of|►"
    "Escape|F4-Schedule"
    "F2|TOP PAGE MARGIN"
    "Escape|F4-Schedule|TOP PAGE MARGIN"
    "F6|Results"
    "Escape|F4-Schedule|Results"
    "F10|W A R N I N G"
    "Escape|F4-Schedule|W A R N I N G"
)
screens() {
    local folder="$E2E_TMP/screens-$E2E_ROWS" n=0 step keys text gone
    mkdir -p "$folder"
    e2e_start "$product"
    for step in "${steps[@]}"; do
        keys=${step%%|*}
        text=${step#*|}
        gone=
        case "$text" in *"|"*) gone=${text#*|} text=${text%%|*} ;; esac
        [ -z "$keys" ] || e2e_send "$keys"
        [ -z "$gone" ] || e2e_wait_gone "$gone"
        e2e_wait_for "$text"
        [ -z "$keys" ] || e2e_wait_gone_for_step "$keys"
        n=$((n + 1))
        e2e_tmux capture-pane -p -e -t "$E2E_SESSION" -S 0 -E 23 >"$folder/$n"
    done
    e2e_send Escape
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "at $E2E_ROWS rows Esc ended the program with status $E2E_STATUS"
    e2e_stop
}
# Every step's screen is drawn whole before it is captured: the cursor is
# where the step leaves it once the screen stands still.
e2e_wait_gone_for_step() {
    local before after tries=$((E2E_TIMEOUT * 10))
    before=$(e2e_screen -e)
    while sleep 0.05; after=$(e2e_screen -e); [ "$after" != "$before" ]; do
        before=$after
        tries=$((tries - 1))
        [ $tries -gt 0 ] || e2e_fail "the screen after $1 never stood still"
    done
}

E2E_ROWS=25 screens
E2E_ROWS=24 screens
for n in $(seq 1 ${#steps[@]}); do
    cmp -s "$E2E_TMP/screens-25/$n" "$E2E_TMP/screens-24/$n" ||
        e2e_fail "step $n (${steps[$((n - 1))]}): rows 1-24 at 80 x 24 differ from those at 80 x 25:
$(diff "$E2E_TMP/screens-25/$n" "$E2E_TMP/screens-24/$n" | head -n 20)"
done

# --- A save at 24 rows -----------------------------------------------------------------
E2E_ROWS=24 e2e_start "$product"
e2e_wait_for "S P E C I A L    E V E N T"
e2e_send Z C-s
e2e_wait_for "Saving"
case "$(e2e_row 4)" in
    "║ Runner: Walker, Alex             Saving  "*) ;;  # " Saving " from column 35, the message area
    *) e2e_fail "the notice is not in the message area: $(e2e_row 4)" ;;
esac
e2e_send F9  # a key without a use ends the pause
e2e_wait_for "Event Name: [Zarbour 10K"
e2e_wait_gone "Saving"
grep -qF "Zarbour 10K" "$product/tlxse.db2" || e2e_fail "the save at 24 rows did not write the event"

# --- From 24 rows to 25 and to 23 ------------------------------------------------------
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for "(Ctrl+S = Save)"
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 23
e2e_wait_for "Terminal too small: 80 x 24 needed, this one is 80 x 23"
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 24
e2e_wait_for "Event Name: [Zarbour 10K"
e2e_screen | grep -qF "(Ctrl+S = Save)" && e2e_fail "the status line shows at 24 rows"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "after the resizes Esc ended the program with status $E2E_STATUS"
e2e_stop
echo "80 x 24 end-to-end: passed"
