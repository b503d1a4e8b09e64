#!/usr/bin/env bash
# Speed of ksim on the mid-range core: a tight counting loop run for a
# fixed number of steps, printed as simulated instructions per second
# beside the host time. Not a test; the goal is at least 50 million.
# usage: ksim_bench.sh [path/to/ksim] [steps]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
ksim=${1:-$here/../../../build/tools/ksim/ksim}
steps=${2:-200000000}
tmp=$(mktemp -d /tmp/ksimbenchXXXXXX)
trap 'rm -rf "$tmp"' EXIT
# 0: incf 0x21,f  1: decfsz 0x20,f  2: goto 0  3: goto 0  (never ends)
printf '0AA1 0BA0 2800 2800\n' > "$tmp/loop.words"
start=$(date +%s.%N)
"$ksim" --core m14 --chip "$here/../tests/chips/m14.ini" --device KM14A \
        --words "$tmp/loop.words" --max-steps "$steps" >/dev/null || test $? -eq 2
end=$(date +%s.%N)
awk -v s="$steps" -v a="$start" -v b="$end" 'BEGIN {
  t = b - a; r = s / t
  printf "ksim m14 tight loop: %d instructions in %.3f s host time: %.1f million/s (goal 50: %s)\n",
         s, t, r / 1e6, (r >= 5e7 ? "met" : "NOT met")
}'
