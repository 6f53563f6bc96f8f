#!/bin/bash
# The exports run from a shell while the form is up in another terminal and
# holds the events file: the same calendar, table and agenda as without the
# form, status 0, no file changed; an event the form saves meanwhile is
# exported with its new name under the same UID.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1 --sample-events --other w,k,Lee,Ann

# export NAME ARGUMENTS...: runs an export in the product directory, without
# a terminal, into $E2E_TMP/NAME.out and .err; fails unless its status is 0
# and its standard error is empty.
export_run() {
    local name=$1
    shift
    (cd "$product" && "$E2E_PROGRAM" "$@") </dev/null >"$E2E_TMP/$name.out" 2>"$E2E_TMP/$name.err"
    local status=$?
    [ "$status" = 0 ] || e2e_fail "$* ended with status $status: $(cat "$E2E_TMP/$name.err")"
    [ -s "$E2E_TMP/$name.err" ] && e2e_fail "$* wrote to standard error: $(cat "$E2E_TMP/$name.err")"
    [ -s "$E2E_TMP/$name.out" ] || e2e_fail "$* wrote nothing"
}

# The calendar without its stamps, which tell the moment of the export.
unstamped() {
    grep -v '^DTSTAMP:' "$E2E_TMP/$1.out"
}

# --- Without the form ------------------------------------------------------------
export_run alone-ics --export=ics --all
export_run alone-csv --export=csv --all
export_run alone-agenda --upcoming=100000
before=$(e2e_checksums "$product")

# --- The form up in its own terminal ---------------------------------------------------
e2e_start "$product"
e2e_wait_for "Harbour 10K"
flock -n "$product/tlxse.db2" true && e2e_fail "the form does not hold the events file's lock"

export_run beside-ics --export=ics --all
export_run beside-csv --export=csv --all
export_run beside-agenda --upcoming=100000
[ "$(unstamped beside-ics)" = "$(unstamped alone-ics)" ] ||
    e2e_fail "the calendar beside the form differs: $(diff <(unstamped alone-ics) <(unstamped beside-ics))"
cmp -s "$E2E_TMP/beside-csv.out" "$E2E_TMP/alone-csv.out" || e2e_fail "the table beside the form differs"
cmp -s "$E2E_TMP/beside-agenda.out" "$E2E_TMP/alone-agenda.out" || e2e_fail "the agenda beside the form differs"
e2e_expect_unchanged "$product" "$before" "after the exports beside the form"
# The UID: participant 1, record 3, and the digest of Walker, Alex.
uid=UID:p1-r3-d6223ad803299f15@special-events
grep -q "^$uid" "$E2E_TMP/beside-ics.out" || e2e_fail "Harbour 10K (record 3) has no UID $uid"

# --- The form saves an edit; the export has it, under the same UID ------------------
e2e_send -l "Harbour Swim 1K"
e2e_send C-s
e2e_wait_for "Saving"
e2e_wait_for "(Ctrl+S = Save)" 8
export_run edited-ics --export=ics --all
awk '/^BEGIN:VEVENT/ { uid = "" } /^UID:/ { uid = $0 } /^SUMMARY:/ { print uid " " $0 }' \
    "$E2E_TMP/edited-ics.out" | tr -d '\r' | grep -qx "$uid SUMMARY:Harbour Swim 1K" ||
    e2e_fail "the edited event is not exported under its UID: $(grep -E '^(UID|SUMMARY):' "$E2E_TMP/edited-ics.out")"
[ "$(grep -c '^BEGIN:VEVENT' "$E2E_TMP/edited-ics.out")" = "$(grep -c '^BEGIN:VEVENT' "$E2E_TMP/alone-ics.out")" ] ||
    e2e_fail "the edit changed the number of entries"

e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "the form ended with status $E2E_STATUS after the exports"
e2e_stop
echo "export_e2e: passed"
