#!/usr/bin/env bash
# The long forms of the reliability checks (the tests run short forms of the
# same checks). Builds like scripts/test.sh, then runs:
#   - random use: a million random keys under the sanitizers;
#   - damaged files: 100000 seeded random inputs per reader (5000 whole events
#     files), under the sanitizers;
#   - crashes: 1000 in-process runs killed while saving, and 40 real runs
#     killed (kill -9) in tmux;
#   - with --fuzz [SECONDS]: scripts/fuzz.sh for each reader (default 300 s each).
# The file fault sweep has no long form: the test already fails every
# operation of its run.
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz_seconds=""
if [ "${1:-}" = "--fuzz" ]; then fuzz_seconds=${2:-300}; fi

bash scripts/setup.sh
jobs="$(nproc)"
cmake -S . -B build -DSE_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
cmake -S . -B build-sanitize -DSE_WERROR=ON -DSE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-sanitize -j"$jobs"

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
SE_RANDOM_KEYS=${SE_RANDOM_KEYS:-1000000} ./build-sanitize/random_use_test
SE_BAD_FILES_INPUTS=${SE_BAD_FILES_INPUTS:-100000} ./build-sanitize/bad_files_test
SE_CRASH_KILLS=${SE_CRASH_KILLS:-1000} ./build-sanitize/crash_test
SE_E2E_KILLS=${SE_E2E_KILLS:-40} bash tests/e2e/reliability_e2e.sh build/special-events build/tlx-product

if [ -n "$fuzz_seconds" ]; then bash scripts/fuzz.sh "$fuzz_seconds"; fi
echo "All reliability checks passed."
