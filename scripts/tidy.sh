#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy over every source file of src/,
# from the compile commands of build/ (made by cmake -S . -B build).
#   bash scripts/tidy.sh [PATH-REGEX]   only the files that match
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/compile_commands.json ] || cmake -S . -B build >/dev/null
run-clang-tidy -p build -j "$(nproc)" -quiet "${1:-src/}"
