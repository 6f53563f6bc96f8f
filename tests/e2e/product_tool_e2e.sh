#!/bin/bash
# The product tool: names given in UTF-8 are stored in code page 437 and the
# program shows them as given; a name with a character the code page lacks,
# and an active participant number that is no number from 1 to 32767, are
# refused before any file is made.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

# refused WHAT OPTION...: the tool refuses with status 2, one line on stderr,
# and makes no product directory.
refused() {
    local what=$1 dir="$E2E_TMP/refused"
    shift
    rm -rf "$dir"
    "$E2E_PRODUCT_TOOL" "$dir" "$@" >/dev/null 2>"$E2E_TMP/tool.err"
    local status=$?
    [ $status = 2 ] || e2e_fail "$what: the tool ended with status $status, not 2"
    [ "$(wc -l <"$E2E_TMP/tool.err")" = 1 ] || e2e_fail "$what: the tool said: $(cat "$E2E_TMP/tool.err")"
    [ ! -e "$dir" ] || e2e_fail "$what: the tool made $dir"
}

# --- Names in code page 437 ---------------------------------------------------
product="$E2E_TMP/product"
e2e_product "$product" --name "Müller,Jörg" --other "w,k,Ñúñez,Zoë"
# Type, unit, last name (20), first name (15); ü is 0x81, ö 0x94 in code
# page 437.
record_start() { LC_ALL=C printf '%s%s%-20s%-15s' "$@" | od -An -tx1; }
expected=$(record_start r m "$(printf 'M\x81ller')" "$(printf 'J\x94rg')")
[ "$(head -c 37 "$product/tlx.db2" | od -An -tx1)" = "$expected" ] ||
    e2e_fail "participant 1 is stored as: $(head -c 37 "$product/tlx.db2" | od -An -c)"
expected=$(record_start w k "$(printf '\xa5\xa3\xa4ez')" "$(printf 'Zo\x89')")
[ "$(tail -c +775 "$product/tlx.db2" | head -c 37 | od -An -tx1)" = "$expected" ] ||
    e2e_fail "participant 2 is stored as: $(tail -c +775 "$product/tlx.db2" | head -c 37 | od -An -c)"

e2e_start "$product"
e2e_wait_for "S P E C I A L    E V E N T"
case "$(e2e_row 4)" in
    "║ Runner: Müller, Jörg "*) ;;
    *) e2e_fail "row 4 does not show the name as given: '$(e2e_row 4)'" ;;
esac
e2e_send Escape
e2e_wait_exit
e2e_stop

refused "a last name with Ł" --name "Łukasz,Anna"
refused "a first name with the euro sign" --name "Walker,€"
refused "another participant's name with Ł" --other "w,k,Kowalski,Łucja"
refused "Latin-1 bytes" --name "$(printf 'M\xfcller'),J"

# --- The active participant's number -----------------------------------------
for current in abc 0 -1 32768 1x "" " 1" 99999999999; do
    refused "--current '$current'" --current "$current"
done
e2e_product "$E2E_TMP/last" --current 32767
case "$(cat "$E2E_TMP/last/tlx.ovl")" in
    *,32767,*) ;;
    *) e2e_fail "--current 32767 wrote the hand-off line $(cat "$E2E_TMP/last/tlx.ovl")" ;;
esac
e2e_product "$E2E_TMP/padded" --current 007
case "$(cat "$E2E_TMP/padded/tlx.ovl")" in
    *,7,*) ;;
    *) e2e_fail "--current 007 wrote the hand-off line $(cat "$E2E_TMP/padded/tlx.ovl")" ;;
esac

echo "product tool end-to-end: passed"
