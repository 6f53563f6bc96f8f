#!/bin/bash
# Printing the list of all events on a real terminal through a stand-in lp on
# PATH: Ctrl+F4, then F2 and Enter in the print options; the job lp receives
# is the page byte for byte, and the list comes back with the same window.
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

# The list again, as it was.
e2e_wait_for "F2-Print"
[ "$(e2e_screen | sed -n '3,22p')" = "$list_before" ] || e2e_fail "the list did not come back as it was"
e2e_send Escape
e2e_wait_for "(Ctrl+S = Save)"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "leaving after the print ended with status $E2E_STATUS"
[ "$(cat "$spool/count")" = 1 ] || e2e_fail "lp was run $(cat "$spool/count") times, not once"
e2e_stop
exit 0
