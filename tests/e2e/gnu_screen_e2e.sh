#!/bin/bash
# The program inside GNU screen (itself in a tmux pane). Screen's terminal
# type has a mouse, but with the mouse's reports on, screen holds a lone Esc
# back until the next key: where its environment tells it is screen (STY),
# the program asks for no reports, and Esc acts when it is pressed: it
# closes the help, and the next one leaves the form.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"
command -v screen >/dev/null 2>&1 || e2e_fail "GNU screen is not installed; this test needs it"

product="$E2E_TMP/product"
e2e_product "$product" --numbered-events 2
# autodetach off: when the test's tmux goes, screen's hangup ends screen
# and its window, instead of leaving them detached behind the test.
cat >"$E2E_TMP/screenrc" <<'RC'
startup_message off
hardstatus off
autodetach off
RC

rm -f "$E2E_STATUS_FILE"
e2e_tmux new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$product" \
    env -u STY screen -c "$E2E_TMP/screenrc" \
    sh -c '"$0" 2>"$1"; echo $? >"$2"; sleep 3600' "$E2E_PROGRAM" "$E2E_ERR" "$E2E_STATUS_FILE" ||
    e2e_fail "tmux could not start a session"
E2E_SESSION_UP=1

e2e_wait_for "Event Name: [Event 1"
[ "$(e2e_pane '#{mouse_any_flag}')" = 0 ] || e2e_fail "the mouse's reports were asked for inside screen"
e2e_send F1
e2e_wait_for "A Special Event is normally an organised"
# One Esc, and nothing after it: the help closes.
e2e_send Escape
e2e_wait_gone "A Special Event is normally an organised"
e2e_screen | grep -qF "Event Name: [Event 1" || e2e_fail "the form is not back after the help"
e2e_send Escape
e2e_wait_status "the form, after the second Esc,"
[ "$E2E_STATUS" = 0 ] || e2e_fail "the program ended with status $E2E_STATUS"
echo "PASS"
