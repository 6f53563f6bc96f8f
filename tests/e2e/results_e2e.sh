#!/bin/bash
# The results box on a real terminal: two past results keyed and saved, a new
# event's distance typed, F6, Down to the other result, Enter takes its
# predicted time as the goal, Ctrl+S saves it with its pace, as the record's
# bytes show. F6 arrives under every terminal type, and with a stored result
# on the form the pointer starts on another one. A name too long for its
# cells ends with the cut mark, a distance of 10.04 km shows its hundredths,
# the pace column is headed as the form heads its paces, and a prediction too
# long for a goal time is marked a rough estimate.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit k --name Walker,Alex --display 1
events="$product/tlxse.db2"
key_bar=" F1-Help   F2-Print   F3-New   F4-Schedule   F7-Previous   F8-Next   F10-Delete"

# save_shown: Ctrl+S, then the form again once the save's notice is over.
save_shown() {
    e2e_send C-s
    e2e_wait_for "                                    Saving"   # row 25, from column 36
    e2e_wait_for "Runner: Walker, Alex" 8
    e2e_wait_for "(Ctrl+S = Save)" 8
}

# key_result NAME MMDDYYYY DISTANCE MMSS: a new event with its actual time,
# in kilometres, saved.
key_result() {
    e2e_send F3
    e2e_wait_for "Event Name: [                                                  ]"
    e2e_wait_cursor 6 16
    e2e_send -l "$1"
    e2e_send Tab Tab Tab Tab
    e2e_send -l "$2"          # month, day, year: each full field moves on
    e2e_send -l "$3"
    e2e_send Tab
    e2e_send -l "k"           # the unit; then the goal hours
    e2e_send Tab Tab Tab Tab  # past the goal, to the actual hours
    e2e_send -l "0"
    e2e_send Tab
    e2e_send -l "$4"          # actual minutes and seconds
    save_shown
}

# --- Two results, then a goal from one of them --------------------------------
e2e_start "$product"
e2e_wait_for "S P E C I A L    E V E N T"
key_result "Lakeside 10K" 06011995 10 5000
key_result "Spring 5K" 05011995 5 2500
[ "$(stat -c %s "$events")" = 1040 ] || e2e_fail "the two results are not two records"

# A new event of 15 km, not yet saved: the pointer starts on the 10 km
# result, the nearer; Down takes it to the 5 km one.
e2e_send F3
e2e_wait_for "Event Name: [                                                  ]"
e2e_wait_cursor 6 16
e2e_send -l "Autumn 15K"
e2e_send Tab Tab Tab Tab
e2e_send -l "10152030"
e2e_send -l "15"
e2e_send Tab
e2e_send -l "k"
e2e_wait_cursor 15 6
e2e_send F6
e2e_wait_for "═ Results ═"
expect_row 3 "║   Date       Event                    Distance      Time    Per Kmtr %Goal ║"
expect_row 5 "║ ► 06-01-1995 Lakeside 10K              10.0 km   0:50:00 Best    5.0       ║"
expect_row 6 "║   05-01-1995 Spring 5K                  5.0 km   0:25:00 Best    5.0       ║"
expect_row 21 "║ Predicted time for 15 km: 1:16:51                                          ║"
e2e_send Down
e2e_wait_for "from 5.0 km in 0:25:00 on 05-01-1995, Spring 5K"
expect_row 21 "║ Predicted time for 15 km: 1:20:07                                          ║"
e2e_send Enter
e2e_wait_for "$key_bar"
e2e_wait_for "[1  ] [20] [7 ]      [  0.0]"
e2e_wait_cursor 15 6
e2e_mark_keys 15 6 15 12
[ "$(stat -c %s "$events")" = 1040 ] || e2e_fail "Enter in the results wrote the events file"
save_shown
e2e_wait_for "[1  ] [20] [7 ]      [  5.3]"

e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "Esc after the save ended with status $E2E_STATUS"
[ "$(stat -c %s "$events")" = 1560 ] || e2e_fail "the events file is $(stat -c %s "$events") bytes, not 1560"
# Record 3: the goal hours, minutes and seconds as little-endian 32-bit
# numbers at offset 244, the goal pace as a float at offset 256.
record3=$((2 * 520))
goal=$(od -An -t d4 -j $((record3 + 244)) -N 12 "$events" | tr -s ' ')
[ "$goal" = " 1 20 7" ] || e2e_fail "the goal time at offset 244 of record 3 reads '$goal'"
pace=$(od -An -t f4 -j $((record3 + 256)) -N 4 "$events" | tr -d ' ')
# 1:20:07 over 15 km.
awk -v pace="$pace" 'BEGIN { want = (80 + 7 / 60) / 15; d = pace - want; exit !(d < 0.0001 && d > -0.0001) }' ||
    e2e_fail "the goal pace at offset 256 of record 3 reads '$pace', not 5.3411"
e2e_stop

# --- F6 under every terminal type ---------------------------------------------
# The earliest event, the 5 km race, is on the form: F6 shows the results,
# the pointer on the 10 km race (a prediction from the 5 km race itself would
# only give back its own time), and Esc brings the form back with its key bar.
for term in tmux-256color xterm-256color screen linux; do
    e2e_start "$product" TERM=$term
    e2e_wait_for "Event Name: [Spring 5K"
    e2e_send F6
    e2e_wait_for "═ Results ═"
    e2e_wait_for "Predicted time for 5 km: 0:23:59"
    expect_row 5 "║ ► 06-01-1995 Lakeside 10K              10.0 km   0:50:00 Best    5.0       ║"
    expect_row 22 "║ from 10.0 km in 0:50:00 on 06-01-1995, Lakeside 10K                        ║"
    e2e_send Escape
    e2e_wait_for "$key_bar"
    e2e_wait_for "Event Name: [Spring 5K"
    e2e_wait_cursor 6 16
    e2e_send Escape
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "TERM=$term: Esc ended the program with status $E2E_STATUS"
    e2e_stop
done

# --- The texts of the rows and of the prediction ------------------------------
# Record 1, the 10 km race, measured again as 10.04 km: its distance, a
# single-precision float at offset 239, is written over (another program of
# the product may store hundredths; the form keeps tenths).
perl -e 'print pack("f<", 10.04)' | dd of="$events" bs=1 seek=239 conv=notrunc status=none ||
    e2e_fail "the distance of record 1 could not be written"
e2e_start "$product"
e2e_wait_for "Event Name: [Spring 5K"
key_result "Midsummer Night Charity Fun Run" 07011995 10 5500
# A new event of 99999 km: the prediction from the 10.04 km race, the
# nearest, is far too long for a goal time and a rough estimate.
e2e_send F3
e2e_wait_for "Event Name: [                                                  ]"
e2e_wait_cursor 6 16
e2e_send Tab Tab Tab Tab
e2e_send -l "10152030"
e2e_send -l "99999"       # the full field moves on to the unit
e2e_send -l "k"
e2e_wait_cursor 15 6
e2e_send F6
e2e_wait_for "═ Results ═"
expect_row 3 "║   Date       Event                    Distance      Time    Per Kmtr %Goal ║"
expect_row 5 "║   07-01-1995 Midsummer Night Chari~    10.0 km   0:55:00         5.5       ║"
expect_row 6 "║ ► 06-01-1995 Lakeside 10K             10.04 km   0:50:00 Best    5.0       ║"
expect_row 21 "║ Predicted time for 99999 km: 14420:22:14  (rough estimate, over 999:59:59) ║"
expect_row 22 "║ from 10.04 km in 0:50:00 on 06-01-1995, Lakeside 10K                       ║"
# No time to take: Enter does nothing, and the bar has no Enter hint.
expect_row 25 "  Esc                           (Up, Down)"
e2e_send Enter
e2e_send Down
e2e_wait_for "║ from 5.0 km in 0:25:00 on 05-01-1995, Spring 5K"
e2e_send Escape
e2e_wait_for "$key_bar"
e2e_wait_for "Distance: [99999] (k)"
e2e_wait_cursor 15 6
e2e_send Escape
e2e_wait_for "Changes made to the displayed Special"
e2e_send Enter
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "leaving after the results ended with status $E2E_STATUS"
e2e_stop
exit 0
