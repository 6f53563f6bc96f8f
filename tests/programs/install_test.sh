#!/bin/bash
# cmake --install into a temporary prefix: exactly the programs, the manual
# pages and the documents arrive, in the places a Debian system keeps them
# (the companion program special-events-helper in lib/special-events/);
# the copyright file carries LICENSE and the Debian changelog the version;
# the installed programs run from PATH, the form's program runs the
# installed companion, and man finds their pages.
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
lib/special-events/special-events-helper
share/doc/special-events/CHANGELOG.md
share/doc/special-events/README.md
share/doc/special-events/changelog.gz
share/doc/special-events/copyright
share/man/man1/special-events.1.gz
share/man/man1/tlx-product.1.gz"
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "the installed files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$installed"))"

for program in bin/special-events bin/tlx-product lib/special-events/special-events-helper; do
    [ -x "$prefix/$program" ] || fail "$program is not executable"
done
cmp -s "$prefix/share/doc/special-events/README.md" "$source_dir/README.md" || fail "the installed README differs"
cmp -s "$prefix/share/doc/special-events/CHANGELOG.md" "$source_dir/CHANGELOG.md" ||
    fail "the installed changelog differs"
# The copyright file names the holder of LICENSE and holds its licence text:
# the lines after the copyright line, each indented by one space, an empty
# line as " .".
doc="$prefix/share/doc/special-events"
holder=$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")
[ -n "$holder" ] || fail "LICENSE has no copyright line"
grep -qx "Copyright: $holder" "$doc/copyright" || fail "the copyright file does not name '$holder'"
sed -n '/^License: Expat$/,$p' "$doc/copyright" | tail -n +2 >"$tmp/licence_text"
sed '1,/^Copyright (c) /d' "$source_dir/LICENSE" | sed '1{/^$/d}' | sed 's/^$/./; s/^/ /' >"$tmp/licence_expected"
cmp -s "$tmp/licence_text" "$tmp/licence_expected" || fail "the licence text in the copyright file differs from LICENSE:
$(diff "$tmp/licence_expected" "$tmp/licence_text")"

# The Debian changelog: its gzip header says the most compression (-9) and
# keeps neither the file's name nor its time (-n), so every build makes the
# same bytes; its latest entry is this version.
header=$(od -An -tu1 -N10 "$doc/changelog.gz" | tr -s ' ' | sed 's/^ //; s/ $//')
# Magic, deflate, no flags (no name), time 0, most compression, Unix.
[ "$header" = "31 139 8 0 0 0 0 0 2 3" ] || fail "changelog.gz was not made with gzip -9 -n: its header is $header"
first=$(zcat "$doc/changelog.gz" | head -n 1)
[ "$first" = "special-events ($version) unstable; urgency=medium" ] ||
    fail "the Debian changelog starts with '$first', not version $version"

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

# The installed form's program finds the installed companion for --sync
# and --import: in an empty folder, it answers that there is no product.
mkdir "$tmp/empty"
for run in --sync --import=races.ics; do
    (cd "$tmp/empty" && special-events $run </dev/null >"$tmp/run.out" 2>"$tmp/run.err")
    status=$?
    [ $status -eq 1 ] && [ "$(cat "$tmp/run.err")" = "Cannot read the hand-off file tlx.ovl: No such file or directory" ] ||
        fail "the installed special-events $run ended with status $status: $(cat "$tmp/run.err")"
done

# man finds both pages under the prefix.
if command -v man >/dev/null 2>&1; then
    for page in special-events tlx-product; do
        found=$(man -M "$prefix/share/man" -w "$page" 2>/dev/null)
        [ "$found" = "$prefix/share/man/man1/$page.1.gz" ] || fail "man -w $page finds '$found'"
    done
fi

echo "install: passed"
