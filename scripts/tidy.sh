#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy over every source file of src/,
# from the compile commands of build/ (made by cmake -S . -B build).
#   bash scripts/tidy.sh [PATH-REGEX]   only the files that match
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/compile_commands.json ] || cmake -S . -B build >/dev/null
# The files of src/<folder> are compiled through their links in the build
# tree, build/floors/<floor>/<folder>/: a path of src/ is looked for there.
filter=${1:-src/}
filter=${filter/#src\//floors/[a-z_]+/}
run-clang-tidy -p build -j "$(nproc)" -quiet "$filter"
