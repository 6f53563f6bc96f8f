#!/usr/bin/env bash
# Fuzzes the readers of the product's files with libFuzzer: the hand-off
# file, the configuration, the participant record, the event record, the
# events file and what else than a regular file stands in their names, and
# the activity files' readers (activity-fit, activity-xml, seeded with the
# files of tests/activity/files), each
# for SECONDS (default 300), under AddressSanitizer and
# UndefinedBehaviorSanitizer. Needs clang and its runtime (Debian: clang,
# libclang-rt-14-dev; installed when missing). The corpora stay in
# build-fuzz/corpus, anything found goes to build-fuzz/findings.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(hand-off configuration participant event-record events-file file-kind
    activity-fit activity-xml)

if ! command -v clang++ >/dev/null 2>&1; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq clang libclang-rt-14-dev
fi
bash scripts/setup.sh

CXX=clang++ cmake -S . -B build-fuzz -DSE_FUZZ=ON -DSE_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target $(printf 'fuzz-%s ' "${targets[@]}")

mkdir -p build-fuzz/findings
status=0
for target in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$target"
    case $target in
    activity-fit) cp -n tests/activity/files/*.fit "build-fuzz/corpus/$target/" ;;
    activity-xml) cp -n tests/activity/files/*.gpx tests/activity/files/*.tcx "build-fuzz/corpus/$target/" ;;
    esac
    echo "== $target, $seconds s"
    if ! UBSAN_OPTIONS=print_stacktrace=1 ./build-fuzz/fuzz-"$target" -max_total_time="$seconds" -timeout=10 \
        -max_len=70000 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
        "build-fuzz/corpus/$target" 2>"build-fuzz/$target.log"; then
        echo "   FOUND something: see build-fuzz/$target.log and build-fuzz/findings/"
        status=1
    fi
    grep -E '^stat::number_of_executed_units' "build-fuzz/$target.log" | sed 's/^/   /' || true
done
exit $status
