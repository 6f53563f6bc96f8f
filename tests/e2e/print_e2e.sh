#!/bin/bash
# Printing an event on a real terminal through a stand-in lp on PATH: the
# event keyed and saved, F2 and Enter in the print options, and the job lp
# receives is the page byte for byte, ended by a form feed, with the options
# that make it one sheet; the MessageArea says it was sent, with lp's request
# id, until the next key. Then an lp that fails with an error line (in
# German, in UTF-8), and no lp at all: each shows why in a message box over
# the form, Esc closes it, editing goes on in the same cell, and the run ends
# as usual.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"
golden="$(realpath "${BASH_SOURCE[0]%/*}/../golden")"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1
spool="$E2E_TMP/spool"
mkdir -p "$spool" "$E2E_TMP/lp-records" "$E2E_TMP/lp-fails" "$E2E_TMP/no-lp"

# A stand-in lp that keeps every job it is given, with its arguments, and
# answers as lp does.
cat >"$E2E_TMP/lp-records/lp" <<EOF
#!/bin/sh
n=\$((\$(cat "$spool/count" 2>/dev/null || echo 0) + 1))
echo "\$n" >"$spool/count"
printf '%s\n' "\$@" >"$spool/args\$n"
cat >"$spool/job\$n.part" && mv "$spool/job\$n.part" "$spool/job\$n"
echo "request id is desk-\$n (1 file(s))"
EOF
# One that has no destination to print to, and says so in German.
cat >"$E2E_TMP/lp-fails/lp" <<'EOF'
#!/bin/sh
cat >/dev/null
echo "lp: Fehler - kein voreingestelltes Druckziel verfügbar." >&2
exit 1
EOF
chmod +x "$E2E_TMP/lp-records/lp" "$E2E_TMP/lp-fails/lp"
# A PATH without any lp: only what starting the program in its pane needs.
for tool in sh sleep tmux rm cat; do
    ln -s "$(command -v "$tool")" "$E2E_TMP/no-lp/$tool" || e2e_fail "no $tool to link"
done

# start_with_path PATH: starts the program with that PATH (a new tmux session
# takes the PATH of the tmux command that makes it).
start_with_path() {
    PATH="$1" e2e_start "$product"
}

# wait_for_file FILE: waits until FILE exists.
wait_for_file() {
    local tries=$((E2E_TIMEOUT * 10))
    while [ ! -e "$1" ] && [ $tries -gt 0 ]; do
        sleep 0.1
        tries=$((tries - 1))
    done
    [ -e "$1" ] || e2e_fail "lp was not given a job ($1)"
}

# --- Key and save an event, then print it --------------------------------------
start_with_path "$E2E_TMP/lp-records:$PATH"
e2e_wait_for "S P E C I A L    E V E N T"
e2e_send -l "Lakeside 10K"
e2e_send Tab Tab Tab Tab
e2e_send -l "05011995"
e2e_send -l "6.2"
e2e_send Tab
e2e_send -l "m"
e2e_send -l "0"
e2e_send Tab
e2e_send -l "5000"
e2e_send Tab
e2e_send -l "0"
e2e_send Tab
e2e_send -l "4830"
e2e_send C-s
e2e_wait_for "Percent of Goal Achieved: [103.1]" 8
e2e_wait_for "(Ctrl+S = Save)" 8

e2e_send F2
e2e_wait_for "TOP PAGE MARGIN  6    LINES"
e2e_wait_for "PAGE LENGTH      66   LINES"
e2e_wait_for "[Esc-Cancel]══════(Tab)═════[◄─┘ Print]"
e2e_send Enter
wait_for_file "$spool/job1"
e2e_wait_for "(Ctrl+S = Save)"
e2e_wait_for "Event Name: [Lakeside 10K"
e2e_wait_cursor 20 16    # on the first comment line, where the save left it
# The MessageArea says the job was sent, with lp's request id; the next key
# wipes it.
e2e_wait_for "Sent to the printer: desk-1"
expect_row 4 "║ Runner: Walker, Alex               Sent to the printer: desk-1               ║"
e2e_mark_keys 20 16 21 16  # lp has ended by then: whatever it wrote would show
expect_row 4 "║ Runner: Walker, Alex                                                         ║"

expected="$E2E_TMP/expected"
{
    for _ in 1 2 3 4 5 6; do printf '\r\n'; done
    sed 's/$/\r/' "$golden/lakeside_event_report.txt"
    for _ in $(seq 27); do printf '\r\n'; done
    printf '\f'
} >"$expected"
cmp "$expected" "$spool/job1" >/dev/null ||
    e2e_fail "the printed page differs from the layout: $(diff <(tr -d '\r' <"$expected") <(tr -d '\r' <"$spool/job1") | head -5)"
args=""
for option in document-format=text/plain page-top=0 page-bottom=0 page-left=0 page-right=0 cpi=10 lpi=6.2 \
    wrap=false; do
    args="$args-o $option "
done
[ "$(tr '\n' ' ' <"$spool/args1")" = "$args" ] || e2e_fail "lp was run with '$(cat "$spool/args1")', not $args"
e2e_screen | grep -q "request id" && e2e_fail "lp's answer reached the screen"

# Esc in the options prints nothing.
e2e_send F2
e2e_wait_for "TOP PAGE MARGIN"
e2e_send Escape
e2e_wait_for "(Ctrl+S = Save)"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Esc after printing ended with status $E2E_STATUS"
[ "$(cat "$spool/count")" = 1 ] || e2e_fail "lp was run $(cat "$spool/count") times, not once"
e2e_stop

# --- An lp that fails, and no lp at all ------------------------------------------
# fails_with PATH LINE...: F2 and Enter show the message box with the LINEs
# over the form; Esc closes it, and the form is back with the cursor where it
# was; Esc then ends the run with status 0, nothing on standard error, and
# no file changed.
fails_with() {
    local path=$1 before cursor line
    shift
    before=$(e2e_checksums "$product")
    start_with_path "$path"
    e2e_wait_for "Lakeside 10K"
    cursor=$(e2e_pane '#{cursor_y},#{cursor_x}')
    e2e_send F2
    e2e_wait_for "TOP PAGE MARGIN"
    e2e_send Enter
    e2e_wait_for "M E S S A G E"
    for line in "$@"; do e2e_wait_for "║  $line"; done
    e2e_wait_for "╚═════════════════[Esc]═══════════════════╝"
    e2e_screen | grep -q "TOP PAGE MARGIN" && e2e_fail "the print options are still behind the box"
    expect_row 6 "║ Event Name: [Lakeside 10K                                      ]             ║"
    e2e_send Escape
    e2e_wait_for "(Ctrl+S = Save)"
    e2e_screen | grep -qF "Printing failed" && e2e_fail "the box stayed over the form"
    [ "$(e2e_pane '#{cursor_y},#{cursor_x}')" = "$cursor" ] ||
        e2e_fail "the cursor is at $(e2e_pane '#{cursor_y},#{cursor_x}'), not back at $cursor"
    e2e_send Escape
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "leaving after a failed print ended with status $E2E_STATUS"
    [ ! -s "$E2E_ERR" ] || e2e_fail "leaving after a failed print wrote '$(cat "$E2E_ERR")'"
    e2e_expect_unchanged "$product" "$before" "a failed print"
    e2e_stop
}
fails_with "$E2E_TMP/lp-fails:$PATH" "Printing failed: lp: Fehler - kein" "voreingestelltes Druckziel verfügbar."
fails_with "$E2E_TMP/no-lp" "Printing failed: lp could not be" "started: No such file or directory"
exit 0
