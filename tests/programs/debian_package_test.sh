#!/bin/bash
# cpack -G DEB makes the package: its control fields (dependencies read from
# the shared libraries, the spooler's client only recommended) and its files
# under /usr, with the programs stripped.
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

for tool in cpack dpkg-deb dpkg-shlibdeps file; do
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
# terminal library.
for library in libc6 libstdc++6 libncursesw6; do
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
./usr/share/doc/special-events/CHANGELOG.md
./usr/share/doc/special-events/README.md
./usr/share/man/man1/special-events.1.gz
./usr/share/man/man1/tlx-product.1.gz"
[ "$contents" = "$expected" ] || fail "the package's files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$contents"))"

dpkg-deb -x "$deb" "$tmp/root"
for program in special-events tlx-product; do
    case "$(file -b "$tmp/root/usr/bin/$program")" in
        *", stripped"*) ;;
        *) fail "usr/bin/$program in the package is not stripped" ;;
    esac
done

echo "debian package: passed"
