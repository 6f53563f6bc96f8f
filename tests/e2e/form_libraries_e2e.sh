#!/bin/bash
# The form's program links and maps only the terminal library and the C and
# C++ runtimes: not libcurl, libxml2, libical, a TLS or ICU library, nor
# the other libraries those bring (Kerberos, LDAP, SSH, ...), which only
# the companion program special-events-helper, next to it in the build,
# needs. Checked three ways: the libraries the program names (readelf),
# all it loads with theirs (ldd), and what a running form has mapped
# (/proc/PID/maps). The companion is looked at the same way, so that a
# pattern that matches nothing on this machine shows as a failure.
set -u
source "${BASH_SOURCE[0]%/*}/lib.sh" || exit 1
e2e_setup "$@"
for tool in readelf ldd; do
    command -v "$tool" >/dev/null 2>&1 || e2e_fail "$tool is not installed (scripts/setup.sh installs it)"
done
companion="${E2E_PROGRAM%/*}/special-events-helper"
[ -x "$companion" ] || e2e_fail "no companion program next to the form's: $companion"

# The libraries the form may load: the loader, the C library, the C++
# runtime, the terminal library, and in a sanitizer build the sanitizers'.
allowed='^(linux-vdso\.so|ld-linux[-a-z0-9_]*\.so|libc\.so|libm\.so|libstdc\+\+\.so|libgcc_s\.so|libncursesw\.so|libtinfo\.so|libasan\.so|libubsan\.so)'
# The libraries the form must never map: HTTP, XML, iCalendar, TLS, ICU and
# what libcurl links besides.
forbidden='lib(curl|xml2|ical|ssl|crypto|gnutls|nettle|hogweed|nss3|icu[a-z0-9]*|krb5|gssapi[a-z0-9_]*|ldap|lber|ssh2?|rtmp|nghttp2|psl|sasl2)[-.]'

# Library file names, one a line, from ldd's or readelf's output.
ldd_names() { ldd "$1" | awk '{ print $1 }' | sed 's|.*/||'; }
needed_names() { readelf -d -W "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }

needed=$(needed_names "$E2E_PROGRAM")
[ -n "$needed" ] || e2e_fail "readelf finds no library the form's program needs"
unexpected=$(echo "$needed" | grep -Ev "$allowed")
[ -z "$unexpected" ] || e2e_fail "the form's program names libraries beyond the terminal's and the runtimes': $unexpected"
loaded=$(ldd_names "$E2E_PROGRAM")
unexpected=$(echo "$loaded" | grep -Ev "$allowed")
[ -z "$unexpected" ] || e2e_fail "the form's program loads libraries beyond the terminal's and the runtimes': $unexpected"
echo "$loaded" | grep -q '^libncursesw\.so' || e2e_fail "ldd does not list ncursesw for the form's program: $loaded"

# The companion does load them: the patterns find what they are meant to.
companion_loaded=$(ldd_names "$companion")
for library in libcurl libxml2 libical libssl libicuuc; do
    echo "$companion_loaded" | grep -Eq "^$library\." ||
        e2e_fail "the companion does not load $library: the check above would miss it ($companion_loaded)"
    echo "$library." | grep -Eq "$forbidden" || e2e_fail "the forbidden pattern misses $library"
done

# A running form, in a product directory, as the menu starts it.
product="$E2E_TMP/product"
e2e_product "$product" --numbered-events 20
e2e_start "$product"
e2e_wait_for "S P E C I A L    E V E N T"
pid=$(e2e_program_pid)
[ -n "$pid" ] || e2e_fail "no process of the form"
[ "$(readlink "/proc/$pid/exe")" = "$E2E_PROGRAM" ] ||
    e2e_fail "process $pid is $(readlink "/proc/$pid/exe"), not the form's program"
mapped=$(awk 'NF >= 6 { print $6 }' "/proc/$pid/maps" | sed 's|.*/||' | sort -u)
echo "$mapped" | grep -q '^libncursesw\.so' || e2e_fail "the form has not mapped ncursesw: $mapped"
bad=$(echo "$mapped" | grep -E "^$forbidden")
[ -z "$bad" ] || e2e_fail "the running form has mapped $bad"
bad=$(echo "$mapped" | grep -E '\.so' | grep -Ev "$allowed")
[ -z "$bad" ] || e2e_fail "the running form has mapped libraries beyond the terminal's and the runtimes': $bad"
e2e_send Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "the form ended with status $E2E_STATUS after Esc"
echo "form libraries: passed"
