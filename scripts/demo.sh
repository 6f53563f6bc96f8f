#!/usr/bin/env bash
# Builds the programs (the form's, its companion for --sync and --import,
# and the product tool) and starts the form in the demo product directory "demo"
# (made when missing: a runner who counts in miles, colour display, a few
# events).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target special-events special-events-helper tlx-product

if [ ! -f demo/tlx.ovl ]; then
    ./build/tlx-product demo --type r --unit m --name "Walker,Alex" --display 1 --sample-events \
        --other "w,k,Jones,Mary"
fi
cd demo
exec ../build/special-events
