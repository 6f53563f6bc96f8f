#!/bin/bash
# cmake --install into a temporary prefix: exactly the programs, the manual
# pages and the documents arrive, in the places a Debian system keeps them;
# the installed programs run from PATH and man finds their pages.
set -u
[ $# -eq 2 ] || { echo "usage: $0 BUILD_FOLDER VERSION" >&2; exit 2; }
build=$1
version=$2
source_dir=$(cd "${BASH_SOURCE[0]%/*}/../.." && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/se-install.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$tmp/install.log")"

expected="bin/special-events
bin/tlx-product
share/doc/special-events/CHANGELOG.md
share/doc/special-events/README.md
share/man/man1/special-events.1.gz
share/man/man1/tlx-product.1.gz"
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "the installed files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$installed"))"

for program in special-events tlx-product; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
cmp -s "$prefix/share/doc/special-events/README.md" "$source_dir/README.md" || fail "the installed README differs"
cmp -s "$prefix/share/doc/special-events/CHANGELOG.md" "$source_dir/CHANGELOG.md" ||
    fail "the installed changelog differs"
for page in special-events tlx-product; do
    gzip -t "$prefix/share/man/man1/$page.1.gz" 2>/dev/null || fail "$page.1.gz is not a gzip file"
    zcat "$prefix/share/man/man1/$page.1.gz" | grep -q "^\.TH .*\"special-events $version\"" ||
        fail "$page.1.gz does not carry the version $version"
done

# From PATH, as a user starts them: the version, then a product directory.
export PATH="$prefix/bin:$PATH"
[ "$(command -v special-events)" = "$prefix/bin/special-events" ] || fail "special-events is not found on PATH"
[ "$(special-events --version </dev/null)" = "special-events $version" ] ||
    fail "the installed special-events --version says: $(special-events --version 2>&1)"
tlx-product "$tmp/demo" --sample-events >"$tmp/product.log" 2>&1 ||
    fail "the installed tlx-product failed: $(cat "$tmp/product.log")"
for file in tlx.ovl tlx.db2 tlx.cnf tlxse.db2; do
    [ -s "$tmp/demo/$file" ] || fail "the installed tlx-product did not write $file"
done

# man finds both pages under the prefix.
if command -v man >/dev/null 2>&1; then
    for page in special-events tlx-product; do
        found=$(man -M "$prefix/share/man" -w "$page" 2>/dev/null)
        [ "$found" = "$prefix/share/man/man1/$page.1.gz" ] || fail "man -w $page finds '$found'"
    done
fi

echo "install: passed"
