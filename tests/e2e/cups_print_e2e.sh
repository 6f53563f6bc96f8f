#!/bin/bash
# Printing through a real print system. The test starts a CUPS scheduler of
# its own, on a private socket with its own configuration folder, with two
# cups-pdf queues: one on A4 and one on Letter paper. The program, in tmux,
# prints the displayed event and a two-page schedule of "Müller, Jörg" to
# each, at a page length of 66 and of 112 lines. Every report page must come
# out as one sheet of the PDF: the page count is checked, the first line of
# every sheet is the first line of a report page, the heading stands as high
# on the second sheet as on the first, and the accents are right. Last, a
# destination the scheduler does not know: lp's own answer shows in a box,
# over the form and over the list, and the run goes on to an ordinary end.
# cupsd has to run as root to hand jobs to the cups-pdf backend: run by
# another user, the test is skipped.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

if [ "$(id -u)" != 0 ]; then
    echo "SKIP: a scheduler with the cups-pdf backend needs root"
    exit 77
fi
PATH="$PATH:/usr/sbin:/sbin"
for tool in cupsd lpadmin lpstat lp pdfinfo pdftotext; do
    command -v "$tool" >/dev/null 2>&1 || e2e_fail "$tool is not installed (scripts/setup.sh installs it)"
done
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
[ -x "$backend" ] && [ -r "$ppd" ] || e2e_fail "cups-pdf is not installed (scripts/setup.sh installs it)"

# --- The scheduler --------------------------------------------------------------
# Filters run as the scheduler's user (lp): they must reach the spool below
# the test's folder.
cups="$E2E_TMP/cups"
socket="$cups/cups.sock"
mkdir -p "$cups/etc" "$cups/spool/tmp" "$cups/cache" "$cups/state" "$cups/log"
chmod 0711 "$E2E_TMP"
chmod -R 0755 "$cups"
cat >"$cups/etc/cupsd.conf" <<EOF
Listen $socket
LogLevel warn
Browsing No
DefaultPolicy default
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
<Location />
  Order allow,deny
  Allow all
</Location>
EOF
cat >"$cups/etc/cups-files.conf" <<EOF
ServerRoot $cups/etc
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
SystemGroup root
EOF

# cups-pdf reads the settings of a queue named NAME in its device address
# from its own folder only: /etc/cups/cups-pdf-NAME.conf. Each is removed
# again, with the scheduler, when the test ends. The names are short, so
# that a request id (NAME-N) shows whole in the notice that a job was sent.
queues=("se$$a4" "se$$lt")
cupsd_pid=
cups_cleanup() {
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null
        for _ in $(seq 50); do kill -0 "$cupsd_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$cupsd_pid" 2>/dev/null
    fi
    for queue in "${queues[@]}"; do rm -f "/etc/cups/cups-pdf-$queue.conf"; done
    e2e_cleanup
}
trap cups_cleanup EXIT

/usr/sbin/cupsd -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf" \
    </dev/null >"$cups/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER="$socket"
for _ in $(seq 100); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    kill -0 "$cupsd_pid" 2>/dev/null ||
        e2e_fail "cupsd did not start: $(cat "$cups/log/cupsd.out" "$cups/log/error_log" 2>/dev/null)"
    sleep 0.1
done
lpstat -r 2>/dev/null | grep -q "is running" || e2e_fail "cupsd does not answer on $socket"

# make_queue NAME PAGESIZE: a cups-pdf queue whose PDFs land in $cups/NAME,
# each named after its job (the program's jobs all have one title). The PDF
# is made with cairo, which keeps the text readable.
make_queue() {
    mkdir -p "$cups/$1" "$cups/$1-spool"
    cat >"/etc/cups/cups-pdf-$1.conf" <<EOF
Out $cups/$1
AnonDirName $cups/$1
Spool $cups/$1-spool
Log $cups/log
Grp root
Label 1
EOF
    lpadmin -p "$1" -E -v "cups-pdf:/$1" -P "$ppd" -o PageSize="$2" -o pdftops-renderer-default=pdftocairo \
        >"$cups/log/lpadmin.out" 2>&1 || e2e_fail "no queue $1: $(cat "$cups/log/lpadmin.out")"
}
make_queue "${queues[0]}" A4
make_queue "${queues[1]}" Letter

# wait_for_pdf QUEUE N: waits until the queue has made its N-th PDF and has
# no job left; PDF is then that file.
wait_for_pdf() {
    local tries=$((30 * 10)) count
    while [ $tries -gt 0 ]; do
        count=$(find "$cups/$1" -name '*.pdf' | wc -l)
        if [ "$count" -ge "$2" ] && [ -z "$(lpstat -o "$1" 2>/dev/null)" ]; then
            PDF=$(ls -t "$cups/$1"/*.pdf | head -n 1)
            return 0
        fi
        sleep 0.1
        tries=$((tries - 1))
    done
    e2e_fail "queue $1 made no PDF number $2: $(tail -n 5 "$cups/log/error_log" 2>/dev/null)"
}

# The text of a sheet, and its lines that say something, blanks squeezed.
sheet_lines() {
    pdftotext -layout -f "$2" -l "$2" "$1" - 2>/dev/null | tr -d '\f' | tr -s ' ' | sed 's/^ //; s/ $//' | grep -v '^$'
}
# Where the first word of a sheet stands: its top, in points from the top.
sheet_top() {
    pdftotext -bbox -f "$2" -l "$2" "$1" - 2>/dev/null | grep -m 1 -o 'yMin="[0-9.]*"' | tr -dc '0-9.'
}

# check_sheets PDF WHAT SIZE FIRSTLINE...: the PDF has one sheet per
# FIRSTLINE, of the paper SIZE, each beginning with its FIRSTLINE and naming
# the participant with the accents right.
check_sheets() {
    local pdf=$1 what=$2 size=$3
    shift 3
    local pages sheet=0 first
    pages=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
    [ "$pages" = $# ] || e2e_fail "$what came out on ${pages:-no} sheets, not $#"
    pdfinfo "$pdf" 2>/dev/null | grep -qi "^Page size:.*($size)" ||
        e2e_fail "$what is not on $size: $(pdfinfo "$pdf" 2>/dev/null | grep '^Page size')"
    for want in "$@"; do
        sheet=$((sheet + 1))
        first=$(sheet_lines "$pdf" $sheet | head -n 1)
        [ "$first" = "$want" ] || e2e_fail "sheet $sheet of $what begins '$first', not '$want'"
        sheet_lines "$pdf" $sheet | grep -qF "Runner: Müller, Jörg" ||
            e2e_fail "sheet $sheet of $what does not name 'Müller, Jörg': $(sheet_lines "$pdf" $sheet | grep Runner)"
    done
}

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name "Müller,Jörg" --display 1 --numbered-events 50

# expect_sent_notice QUEUE ROW: ROW says that the job was sent, with the
# request id the scheduler gave it: one of the queue's jobs.
expect_sent_notice() {
    local id
    e2e_wait_for "Sent to the printer: $1-"
    id=$(e2e_row "$2" | sed -n 's/.*   Sent to the printer: \([^ ]*\) .*/\1/p')
    case "$id" in
        "$1"-[0-9]*) ;;
        *) e2e_fail "row $2 names no request id of $1: '$(e2e_row "$2")'" ;;
    esac
    lpstat -W all -o "$1" 2>/dev/null | awk '{ print $1 }' | grep -qx -- "$id" ||
        e2e_fail "the scheduler has no job $id: $(lpstat -W all -o "$1" 2>&1)"
}

# print_reports QUEUE SIZE LENGTH N: the event report and then the schedule
# of all events, each with top margin 6 and LENGTH lines a page; they are
# the queue's PDFs N and N+1. Each time the screen names the job's request
# id: on row 4 over the form, on row 6 over the list.
print_reports() {
    local queue=$1 size=$2 length=$3 n=$4
    e2e_start "$product" CUPS_SERVER="$socket" LPDEST="$queue"
    e2e_wait_for "Event Name: [Event 1 "
    e2e_send F2
    e2e_wait_for "TOP PAGE MARGIN"
    [ "$length" = 66 ] || e2e_send -l " 6$length"
    e2e_send Enter
    wait_for_pdf "$queue" "$n"
    expect_sent_notice "$queue" 4
    check_sheets "$PDF" "the event report at $length lines" "$size" "S P E C I A L E V E N T"
    sheet_lines "$PDF" 1 | grep -qx "Event Name: Event 1" || e2e_fail "the event report names no event"

    e2e_wait_for "Event Name: [Event 1 "
    e2e_send C-F4
    e2e_wait_for "List Of"
    e2e_wait_for "F2-Print"
    e2e_send F2
    e2e_wait_for "TOP PAGE MARGIN"
    [ "$length" = 66 ] || e2e_send -l " 6$length"
    e2e_send Enter
    wait_for_pdf "$queue" $((n + 1))
    e2e_wait_for "F2-Print"
    expect_sent_notice "$queue" 6
    e2e_send Escape
    e2e_wait_for "Event Name: [Event 1 "
    e2e_send Escape
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "leaving after the prints ended with status $E2E_STATUS"
    e2e_stop

    if [ "$length" = 66 ]; then
        # 44 events a page: events 45 to 50 go on a second page, whose
        # heading stands where the first page's does.
        check_sheets "$PDF" "the schedule at 66 lines" "$size" "List Of" "List Of"
        sheet_lines "$PDF" 1 | tail -n 1 | grep -q " Event 44$" || e2e_fail "the first sheet does not end with event 44"
        sheet_lines "$PDF" 2 | grep -m 1 " Event " | grep -q " Event 45$" ||
            e2e_fail "the second sheet does not go on with event 45"
        local top1 top2
        top1=$(sheet_top "$PDF" 1)
        top2=$(sheet_top "$PDF" 2)
        awk -v a="$top1" -v b="$top2" 'BEGIN { d = a - b; exit !(a > 0 && d < 0.5 && d > -0.5) }' ||
            e2e_fail "the heading stands at $top1 pt on the first sheet and at $top2 pt on the second"
    else
        check_sheets "$PDF" "the schedule at $length lines" "$size" "List Of"
        sheet_lines "$PDF" 1 | tail -n 1 | grep -q " Event 50$" || e2e_fail "the sheet does not end with event 50"
    fi
}

print_reports "${queues[0]}" A4 66 1
print_reports "${queues[1]}" Letter 112 1
print_reports "${queues[1]}" Letter 66 3
print_reports "${queues[0]}" A4 112 3

# --- A destination the scheduler does not know -----------------------------------
# expect_refusal: lp's answer in the box; Esc closes it.
expect_refusal() {
    e2e_wait_for "M E S S A G E" 30
    e2e_wait_for "║  Printing failed: lp: Error - LPDEST    ║"
    e2e_wait_for "║  environment variable names default     ║"
    e2e_wait_for "║  destination that does not exist.       ║"
    e2e_send Escape
}
pdfs_before=$(find "$cups" -name '*.pdf' | wc -l)
e2e_start "$product" CUPS_SERVER="$socket" LPDEST="se-e2e-$$-missing" LC_MESSAGES=C
e2e_wait_for "Event Name: [Event 1 "
e2e_send F2
e2e_wait_for "TOP PAGE MARGIN"
e2e_send Enter
expect_refusal
e2e_wait_for "(Ctrl+S = Save)"
e2e_wait_for "Event Name: [Event 1 "
e2e_send C-F4
e2e_wait_for "List Of"
e2e_wait_for "F2-Print"
e2e_send F2
e2e_wait_for "TOP PAGE MARGIN"
e2e_send Enter
expect_refusal
e2e_wait_for "F2-Print"
e2e_wait_for "List Of"
e2e_send Escape
e2e_wait_for "Event Name: [Event 1 "
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "leaving after the refused prints ended with status $E2E_STATUS"
[ ! -s "$E2E_ERR" ] || e2e_fail "leaving after the refused prints wrote '$(cat "$E2E_ERR")'"
e2e_stop
[ "$(find "$cups" -name '*.pdf' | wc -l)" = "$pdfs_before" ] || e2e_fail "a refused print made a PDF"
exit 0
