#!/bin/bash
# cpack -G DEB makes the package: its control fields (dependencies read from
# the shared libraries, the spooler's client only recommended), its files
# under /usr with the programs stripped, the copyright file and the Debian
# changelog; lintian, when it is installed, finds no error and no warning.
set -u
[ $# -eq 2 ] || { echo "usage: $0 BUILD_FOLDER VERSION" >&2; exit 2; }
build=$1
version=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/se-deb.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in cpack dpkg-deb dpkg-shlibdeps file readelf; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (scripts/setup.sh installs it)"
done

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$tmp/cpack.log")"
arch=$(dpkg --print-architecture)
deb="$tmp/out/special-events_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$tmp/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = special-events ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Recommends)" = cups-client ] || fail "Recommends is '$(field Recommends)', not cups-client"
[ -n "$(field Maintainer)" ] || fail "there is no Maintainer"
[ -n "$(field Description)" ] || fail "there is no Description"
depends=$(field Depends)
# The libraries the programs link: the C library, the C++ library and the
# terminal library, and the companion's HTTP, XML and iCalendar libraries.
for library in libc6 libstdc++6 libncursesw6 libcurl4 libxml2 libical3; do
    case ", $depends," in
        *", $library "* | *", $library,"*) ;;
        *) fail "Depends does not name $library: $depends" ;;
    esac
done
case "$depends" in
    *cups*) fail "Depends names the spooler: $depends" ;;
esac

contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }' | grep -v '/$' | LC_ALL=C sort)
expected="./usr/bin/special-events
./usr/bin/tlx-product
./usr/lib/special-events/special-events-helper
./usr/share/doc/special-events/CHANGELOG.md
./usr/share/doc/special-events/README.md
./usr/share/doc/special-events/changelog.gz
./usr/share/doc/special-events/copyright
./usr/share/man/man1/special-events.1.gz
./usr/share/man/man1/tlx-product.1.gz"
[ "$contents" = "$expected" ] || fail "the package's files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$contents"))"

dpkg-deb -x "$deb" "$tmp/root"
for program in usr/bin/special-events usr/bin/tlx-product usr/lib/special-events/special-events-helper; do
    case "$(file -b "$tmp/root/$program")" in
        *", stripped"*) ;;
        *) fail "$program in the package is not stripped" ;;
    esac
    # Stripped as Debian strips: without the compiler's notes either.
    sections=$(readelf -S -W "$tmp/root/$program")
    case "$sections" in
        *" .comment "*) fail "$program in the package keeps its .comment section" ;;
    esac
    # Bound at start, so that the table of library symbols is read-only.
    readelf -d -W "$tmp/root/$program" | grep -q '(FLAGS).*BIND_NOW' ||
        fail "$program in the package is not linked with -z now"
done

# The package's form program runs the package's companion for --sync: in
# an empty folder, it answers that there is no product.
mkdir "$tmp/empty"
(cd "$tmp/empty" && "$tmp/root/usr/bin/special-events" --sync </dev/null >/dev/null 2>"$tmp/sync.err")
status=$?
[ $status -eq 1 ] && [ "$(cat "$tmp/sync.err")" = "Cannot read the hand-off file tlx.ovl: No such file or directory" ] ||
    fail "the package's special-events --sync ended with status $status: $(cat "$tmp/sync.err")"

# The Debian changelog's latest entry is the package's version (dpkg and apt
# read the package's history from it).
first=$(zcat "$tmp/root/usr/share/doc/special-events/changelog.gz" | head -n 1)
case "$first" in
    "special-events ($(field Version)) "*) ;;
    *) fail "the Debian changelog starts with '$first', the package's version is $(field Version)" ;;
esac

# lintian's checks of Debian's rules for a package: any error (E:) or
# warning (W:) fails; its notes (I:) are shown.
if command -v lintian >/dev/null 2>&1; then
    lintian --info --display-info --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1 ||
        fail "lintian finds errors or warnings in the package:
$(cat "$tmp/lintian.log")"
    grep '^[EWIPX]: ' "$tmp/lintian.log"
else
    echo "lintian is not installed: the package is not checked with it (scripts/setup.sh installs it)"
fi

echo "debian package: passed"
