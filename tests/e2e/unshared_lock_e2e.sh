#!/bin/bash
# Two real runs on one product whose lock is not shared, as on two mounts of
# one folder (NFS without locking, a user-space bind mount): flock is made to
# grant every lock (a preloaded library built here), so both runs start.
# "From host A" is saved in one, "From host B" in the other: the second save
# goes behind the first one's record instead of over it, and both events are
# there at the next start.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"

compiler=${CXX:-g++}
command -v "$compiler" >/dev/null 2>&1 || e2e_fail "no C++ compiler ($compiler) to build the flock stand-in"
cat >"$E2E_TMP/no_flock.cpp" <<'SHIM'
// Every flock is granted and changes nothing, as where locks are not shared.
extern "C" int flock(int, int) { return 0; }
SHIM
"$compiler" -shared -fPIC -o "$E2E_TMP/no_flock.so" "$E2E_TMP/no_flock.cpp" 2>"$E2E_TMP/shim.log" ||
    e2e_fail "the flock stand-in did not build: $(cat "$E2E_TMP/shim.log")"
unshared="LD_PRELOAD=$E2E_TMP/no_flock.so"
# A program built with AddressSanitizer needs its runtime first of all.
asan=$(ldd "$E2E_PROGRAM" 2>/dev/null | awk '/libasan/ { print $3 }')
[ -z "$asan" ] || unshared="LD_PRELOAD=$asan:$E2E_TMP/no_flock.so"

product="$E2E_TMP/product"
e2e_product "$product" --type r --unit m --name Walker,Alex --display 1
events="$product/tlxse.db2"


# --- Both runs start -----------------------------------------------------------
E2E_SESSION=hostb E2E_STATUS_FILE="$E2E_TMP/status-b" E2E_ERR="$E2E_TMP/stderr-b"
e2e_start "$product" "$unshared"
e2e_wait_for "S P E C I A L    E V E N T"

E2E_SESSION=hosta E2E_STATUS_FILE="$E2E_TMP/status-a" E2E_ERR="$E2E_TMP/stderr-a"
e2e_start "$product" "$unshared"
e2e_wait_for "S P E C I A L    E V E N T"
[ -s "$E2E_ERR" ] && e2e_fail "the second run did not start: $(cat "$E2E_ERR")"

# --- Host A saves first ----------------------------------------------------------
e2e_key_event "From host A"
e2e_wait_for "Saving"
e2e_wait_for "(Ctrl+S = Save)" 8
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "host A's run ended with status $E2E_STATUS"
e2e_stop
[ "$(stat -c %s "$events")" = 520 ] || e2e_fail "after host A's save the file is $(stat -c %s "$events") bytes"
after_a=$(e2e_checksums "$product")

# --- Host B's save meets host A's record ------------------------------------------
E2E_SESSION=hostb E2E_STATUS_FILE="$E2E_TMP/status-b" E2E_ERR="$E2E_TMP/stderr-b" E2E_SESSION_UP=1
e2e_key_event "From host B"
e2e_wait_for "Saving"
e2e_wait_for "(Ctrl+S = Save)" 8
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "host B's run ended with status $E2E_STATUS: $(cat "$E2E_ERR")"
[ "$(stat -c %s "$events")" = 1040 ] || e2e_fail "after host B's save the file is $(stat -c %s "$events") bytes"
[ "$(head -c 520 "$events" | sha256sum)" = "$(printf '%s\n' "$after_a" | grep ' ./tlxse.db2$' | cut -d' ' -f1)  -" ] ||
    e2e_fail "host B's save changed host A's record"
e2e_stop

# --- The next start shows both events ---------------------------------------------
E2E_SESSION=program E2E_STATUS_FILE="$E2E_TMP/status" E2E_ERR="$E2E_TMP/stderr"
e2e_start "$product"
e2e_wait_for "From host A"
e2e_send F8
e2e_wait_for "From host B"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "the next start ended with status $E2E_STATUS"
e2e_stop
exit 0
