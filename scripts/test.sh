#!/usr/bin/env bash
# Builds everything and runs every test: once in a normal build (with the
# end-to-end runs in tmux), once under AddressSanitizer and
# UndefinedBehaviorSanitizer (the end-to-end runs too, so that the terminal
# layer on curses runs under them, all but the slow one), and builds the
# programs once more as a Release build with warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs="$(nproc)"

cmake -S . -B build -DSE_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DSE_WERROR=ON -DSE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-sanitize -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE e2e
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -L e2e -LE slow

cmake -S . -B build-release -DSE_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DSE_TESTS=OFF >/dev/null
cmake --build build-release -j"$jobs"
