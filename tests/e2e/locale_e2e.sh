#!/bin/bash
# A locale whose character set has no box characters (Latin-1): the frames,
# boxes, shades and arrows are drawn with the terminal's line-drawing set,
# under each terminal type; the letters of a name that Latin-1 has are sent
# as Latin-1 bytes. A printer's reason in UTF-8 or Latin-1 shows in the
# failed print's box, and the fatal report written to standard error once
# the terminal is back is Latin-1 too, with no byte the terminal takes for a
# control code. tmux keeps a line-drawing character as the set's letter
# ("q" a horizontal line) and marks the set with SO and SI in
# capture-pane -e; it shows no Latin-1 byte, as it reads its panes as UTF-8,
# so the name is checked in what the program sent.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

latin1=en_US.ISO-8859-1
locale -a 2>/dev/null | grep -qix 'en_US.iso88591' ||
    e2e_fail "the locale $latin1 is missing (scripts/setup.sh generates it)"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name "Müller,Jörg" --display 3 --sample-events
before=$(e2e_checksums "$product")

SO=$'\016' SI=$'\017'
# drawn_row N: row N as tmux keeps it, without the colour sequences.
drawn_row() { e2e_row_colours "$1" | sed 's/\x1b\[[0-9;]*m//g'; }
# expect_drawn N TEXT WHAT: row N holds TEXT.
expect_drawn() {
    local shown
    shown=$(drawn_row "$1")
    case "$shown" in
        *"$2"*) ;;
        *) e2e_fail "$3: row $1 is $(printf '%s' "$shown" | od -c | head -n 4)" ;;
    esac
}
lines=$(printf 'q%.0s' $(seq 78))
spaces=$(printf '%26s' '')
# What the program sends is recorded from its start: it waits for the
# recording (tmux pipe-pane) to be set up.
sent="$E2E_TMP/sent"
go="$E2E_TMP/go"
waiting="$E2E_TMP/waiting"
printf '#!/bin/sh\ntries=200\nuntil [ -e "%s" ] || [ $tries = 0 ]; do sleep 0.05; tries=$((tries - 1)); done\nexec "%s" "$@"\n' \
    "$go" "$E2E_PROGRAM" >"$waiting"
chmod +x "$waiting"

for term in tmux-256color xterm-256color screen linux; do
    rm -f "$go"
    : >"$sent"
    E2E_PROGRAM=$waiting e2e_start "$product" LC_ALL=$latin1 TERM=$term
    e2e_tmux pipe-pane -t "$E2E_SESSION" -o "cat >>'$sent'"
    touch "$go"
    e2e_wait_for "S P E C I A L    E V E N T"
    # The frame's top, and its sides around the title.
    [ "$(drawn_row 2)" = "${SO}l${lines}k" ] ||
        e2e_fail "TERM=$term: the frame's top is $(drawn_row 2 | od -c | head -n 3)"
    [ "$(drawn_row 3)" = "${SO}x${SI}${spaces}S P E C I A L    E V E N T${spaces}${SO}x" ] ||
        e2e_fail "TERM=$term: the title row is $(drawn_row 3 | od -c | head -n 3)"
    [ "$(drawn_row 5)" = "${SO}t${lines}x" ] ||
        e2e_fail "TERM=$term: the row under the participant is $(drawn_row 5 | od -c | head -n 3)"
    expect_drawn 24 "${SO}m" "TERM=$term: the frame's bottom"
    # The warning box, with its shade for a shadow on the monochrome display.
    e2e_send F10
    e2e_wait_for "W A R N I N G"
    expect_drawn 10 "${SO}xaa${SI}" "TERM=$term: the warning box's side and its shadow"
    e2e_send Escape
    e2e_wait_for "(Ctrl+S = Save)"
    # The help's scroll mark: the arrows of the line-drawing set, or the
    # stand-ins curses puts in where the set has none (xterm's).
    e2e_send F1
    e2e_wait_for "Scroll ]"
    if [ $term = xterm-256color ]; then
        expect_drawn 15 "[ ^v Scroll ]" "TERM=$term: the help's scroll mark"
    else
        expect_drawn 15 "[ ${SO}-.${SI} Scroll ]" "TERM=$term: the help's scroll mark"
    fi
    e2e_send Escape
    e2e_wait_for "(Ctrl+S = Save)"
    LC_ALL=C grep -aq $'M\xfcller, J\xf6rg' "$sent" ||
        e2e_fail "TERM=$term: the name was not sent as Latin-1: $(LC_ALL=C grep -ao 'M.\{1,3\}ller, J.\{1,3\}rg' "$sent" | od -c | head -n 2)"
    e2e_send Escape
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "TERM=$term: Esc ended the program with status $E2E_STATUS"
    e2e_stop
done
e2e_expect_unchanged "$product" "$before"

# lp fails with a reason in UTF-8, as in a German UTF-8 locale, with a box
# character whose last byte, 0x9B, is CSI in Latin-1; then with one in
# Latin-1 already, as lp gives it in this locale. The box shows it, Esc
# closes it and the run goes on to an ordinary end.
e2e_stand_in_lp says-utf8 'cat >/dev/null
printf "lp: Kein Drucker f\303\274r \342\225\233 M\303\274ller\n" >&2
exit 1'
e2e_stand_in_lp says-latin1 'cat >/dev/null
printf "lp: Kein Drucker f\374r M\374ller\n" >&2
exit 1'
for lp in says-utf8 says-latin1; do
    PATH="$E2E_TMP/$lp:$PATH" e2e_start "$product" LC_ALL=$latin1
    e2e_wait_for "Event Name: ["
    e2e_send F2
    e2e_wait_for "TOP PAGE MARGIN"
    e2e_send Enter
    e2e_wait_for "Printing failed: lp: Kein Drucker f"
    e2e_send Escape
    e2e_wait_gone "Printing failed"
    e2e_send Escape
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$lp: after a failed print Esc ended the program with status $E2E_STATUS"
    [ ! -s "$E2E_ERR" ] || e2e_fail "$lp: the program wrote to standard error: $(od -c "$E2E_ERR" | head -n 5)"
    e2e_stop
done
e2e_expect_unchanged "$product" "$before"

# A fatal report that names a file in UTF-8 with a box character in it: the
# events file is a link to a missing file, which is never created.
target_dir=$'M\303\274ller \342\225\233'
mv "$product/tlxse.db2" "$E2E_TMP/tlxse.db2.kept"
ln -s "$E2E_TMP/$target_dir/missing" "$product/tlxse.db2"
e2e_start "$product" LC_ALL=$latin1
e2e_wait_exit
[ "$E2E_STATUS" = 1 ] || e2e_fail "a dangling events file ended the program with status $E2E_STATUS"
report=$'Cannot open the events file tlxse.db2: Is a symbolic link to a missing file ('"$E2E_TMP"$'/M\xfcller ?/missing)'
[ "$(LC_ALL=C cat "$E2E_ERR")" = "$report" ] ||
    e2e_fail "the report on standard error is $(od -c "$E2E_ERR" | head -n 8)"
[ ! -e "$E2E_TMP/$target_dir" ] || e2e_fail "the events file was created where the link leads"
e2e_stop
rm "$product/tlxse.db2"
mv "$E2E_TMP/tlxse.db2.kept" "$product/tlxse.db2"

echo "locale end-to-end: passed"
