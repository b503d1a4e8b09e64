#!/usr/bin/env bash
# Scaling benchmark of olm-fold's sequence search (Release build; not run
# by test.sh). Prints per code size the instruction count, the SA-IS + LCP
# time, the best-of-3 whole-search time and the ratio to the previous size;
# exits 1 when a ratio exceeds 2.6 (linear growth gives about 2).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${PA_BENCH_BUILD:-$root/build-pa-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF >/dev/null
cmake --build "$build" --target pa_search_bench >/dev/null
exec "$build/pa/pa_search_bench"
