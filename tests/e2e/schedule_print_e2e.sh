#!/bin/bash
# Printing the list of all events on a real terminal through a stand-in lp on
# PATH: Ctrl+F4, then F2 and Enter in the print options; the job lp receives
# is the page byte for byte, and the list comes back with the same window and
# the notice that the job was sent, which the next key wipes.
# Then an lp that fails, while the list stands over unsaved edits: the box
# says why, Esc brings the list back as it was, Esc in the list brings the
# edits back, and the run ends with status 0.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"
golden="$(realpath "${BASH_SOURCE[0]%/*}/../golden")"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --sample-events
spool="$E2E_TMP/spool"
mkdir -p "$spool" "$E2E_TMP/lp-records"
cat >"$E2E_TMP/lp-records/lp" <<EOF
#!/bin/sh
n=\$((\$(cat "$spool/count" 2>/dev/null || echo 0) + 1))
echo "\$n" >"$spool/count"
cat >"$spool/job\$n.part" && mv "$spool/job\$n.part" "$spool/job\$n"
EOF
chmod +x "$E2E_TMP/lp-records/lp"

PATH="$E2E_TMP/lp-records:$PATH" e2e_start "$product"
e2e_wait_for "Harbour 10K"
e2e_send C-F4
e2e_wait_for "S P E C I A L     E V E N T S"
e2e_wait_for "List Of"
e2e_wait_for "F2-Print"
list_before=$(e2e_screen | sed -n '3,22p')

day_before=$(date +%m-%d-%Y)
e2e_send F2
e2e_wait_for "TOP PAGE MARGIN"
e2e_send Enter
tries=$((E2E_TIMEOUT * 10))
while [ ! -e "$spool/job1" ] && [ $tries -gt 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
done
[ -e "$spool/job1" ] || e2e_fail "lp was not given a job"
day_after=$(date +%m-%d-%Y)

# expected DATE: 6 empty lines, the heading and the four events, and empty
# lines to line 66, each ended by CR LF, and the form feed that ends the page.
expected() {
    for _ in 1 2 3 4 5 6; do printf '\r\n'; done
    sed "s/xx-xx-xxxx/$1/; s/\$/\r/" "$golden/sample_schedule_page.txt"
    for _ in $(seq 44); do printf '\r\n'; done
    printf '\f'
}
if ! cmp -s <(expected "$day_before") "$spool/job1" && ! cmp -s <(expected "$day_after") "$spool/job1"; then
    e2e_fail "the printed schedule differs from the layout: $(diff <(expected "$day_after" | tr -d '\r') <(tr -d '\r' <"$spool/job1") | head -5)"
fi

# The list again, as it was, and on the box's row under its title the notice
# that the job was sent (this lp gives no request id); the next key wipes it.
e2e_wait_for "F2-Print"
e2e_wait_for "║                                 Sent to the printer                    ║"
[ "$(e2e_screen | sed -n '3,5p;7,22p')" = "$(printf '%s\n' "$list_before" | sed -n '1,3p;5,20p')" ] ||
    e2e_fail "the list did not come back as it was"
e2e_send Down
e2e_wait_gone "Sent to the printer"
[ "$(e2e_screen | sed -n '3,22p')" = "$list_before" ] || e2e_fail "the next key left more than the list"
e2e_send Escape
e2e_wait_for "(Ctrl+S = Save)"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "leaving after the print ended with status $E2E_STATUS"
[ "$(cat "$spool/count")" = 1 ] || e2e_fail "lp was run $(cat "$spool/count") times, not once"
e2e_stop

# --- A failed print over unsaved edits ------------------------------------------
edits="$E2E_TMP/edits"
e2e_product "$edits" --type r --unit m --name Walker,Alex --display 1 --numbered-events 12
before=$(e2e_checksums "$edits")
e2e_stand_in_lp fails 'cat >/dev/null
echo "lp: Error - no default destination available." >&2
exit 1'

PATH="$E2E_TMP/fails:$PATH" e2e_start "$edits"
e2e_wait_for "Event Name: [Event 1 "
e2e_send Tab
e2e_send -l "Hilly"
e2e_wait_for "Additional: [Hilly "
e2e_send F4
e2e_wait_for "Changes made to the displayed Special"
e2e_send Enter
e2e_wait_for "Schedule of"
e2e_wait_for "F2-Print"
# The window one row down: events 2 to 11 in view.
e2e_send Down
e2e_wait_for "Event 11"
list_before=$(e2e_screen | sed -n '1,22p')
e2e_send F2
e2e_wait_for "TOP PAGE MARGIN"
e2e_send Enter
e2e_wait_for "M E S S A G E"
e2e_wait_for "║  Printing failed: lp: Error - no        ║"
e2e_wait_for "║  default destination available.         ║"
e2e_screen | grep -qF "TOP PAGE MARGIN" && e2e_fail "the print options are still behind the box"
e2e_send Escape
e2e_wait_for "F2-Print"
[ "$(e2e_screen | sed -n '1,22p')" = "$list_before" ] ||
    e2e_fail "the list did not come back as it was: $(diff <(echo "$list_before") <(e2e_screen | sed -n '1,22p'))"
# Still in scroll mode, with the same window: Down brings the last event in.
e2e_send Down
e2e_wait_for "Event 12"
e2e_send Escape
e2e_wait_for "(Ctrl+S = Save)"
e2e_wait_for "Additional: [Hilly "
e2e_wait_cursor 8 21
e2e_send Escape
e2e_wait_for "Changes made to the displayed Special"
e2e_send Enter
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "leaving after the failed print ended with status $E2E_STATUS"
[ ! -s "$E2E_ERR" ] || e2e_fail "leaving after the failed print wrote '$(cat "$E2E_ERR")'"
e2e_expect_unchanged "$edits" "$before" "after the failed print"
e2e_stop
exit 0
