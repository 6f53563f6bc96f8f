#!/bin/bash
# --results on a watch's folder made by tests/activity/make_fixtures.mjs with
# Garmin's FIT SDK: what one run writes into the events file, byte by byte,
# and that a second run writes nothing (results_run_test.py).
#   results_run_test.sh PROGRAM PRODUCT_TOOL SDK_DIR
set -u
[ $# -eq 3 ] || { echo "usage: $0 PROGRAM PRODUCT_TOOL SDK_DIR" >&2; exit 2; }
here=$(cd "${BASH_SOURCE[0]%/*}" && pwd)
bash "$here/../activity/install_sdk.sh" "$3" || exit 1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/se-results.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
(cd "$3" && node make_fixtures.mjs "$tmp/fx") || { echo "FAIL: the fixtures were not made" >&2; exit 1; }
python3 "$here/results_run_test.py" "$(realpath "$1")" "$(realpath "$2")" "$tmp/fx" "$tmp"
