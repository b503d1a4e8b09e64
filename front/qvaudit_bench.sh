#!/bin/sh
# Benchmark of qvaudit's parallel check: checks a tree of many files once in
# the process itself (--tasks=1) and once split over child runs, and prints
# the time of each and their ratio.
#
#   qvaudit_bench.sh [QVAUDIT] [FILES] [KIB PER FILE]
set -eu
audit=${1:-build/stage/qv8/v2.40/bin/qvaudit}
files=${2:-4000}
kib=${3:-64}
audit=$(cd "$(dirname "$audit")" && pwd)/$(basename "$audit")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/t"
i=0
while [ "$i" -lt "$files" ]; do
  head -c $((kib * 1024)) /dev/urandom >"$dir/t/f$i"
  i=$((i + 1))
done
"$audit" -g --manifest="$dir/m" --instdir="$dir/t"
now() { date +%s.%N; }
t0=$(now)
"$audit" -c --tasks=1 --manifest="$dir/m" --instdir="$dir/t"
t1=$(now)
"$audit" -c --manifest="$dir/m" --instdir="$dir/t"
t2=$(now)
awk -v a="$t0" -v b="$t1" -v c="$t2" -v n="$files" 'BEGIN {
  one = b - a; par = c - b
  ratio = par > 0 ? one / par : 0
  printf "files %d: one task %.3f s, parallel %.3f s, ratio %.2f\n", n, one, par, ratio
}'
