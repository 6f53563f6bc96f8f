#!/bin/bash
# Installs Garmin's FIT SDK for JavaScript into a folder of the build, from
# the project's own package.json and lock (npm ci, once), with the scripts
# that use it beside it, where node finds the SDK.
#   install_sdk.sh SDK_DIR
set -eu
[ $# -eq 1 ] || { echo "usage: $0 SDK_DIR" >&2; exit 2; }
here=$(cd "${BASH_SOURCE[0]%/*}" && pwd)
sdk=$1
command -v npm >/dev/null || { echo "FAIL: no npm (Debian's npm; scripts/setup.sh installs it)" >&2; exit 1; }
mkdir -p "$sdk"
if ! cmp -s "$here/package-lock.json" "$sdk/package-lock.json" || [ ! -d "$sdk/node_modules/@garmin/fitsdk" ]; then
    cp "$here/package.json" "$here/package-lock.json" "$sdk/"
    (cd "$sdk" && npm ci --no-audit --no-fund --loglevel=error) >&2
fi
cp "$here"/*.mjs "$sdk/"
