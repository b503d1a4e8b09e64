#!/bin/sh
# Runs the p-code reader's libFuzzer target for a given time over the seed
# corpus (the reader fixtures); new inputs that found faults belong in
# codegen/tests/fuzz-corpus.
#   codegen/tests/fuzz.sh <build dir> [seconds]
set -e
build=$1
secs=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in "$here"/fixtures/*.p "$here"/fuzz-corpus/*; do
  [ -f "$f" ] || continue
  { printf '\0'; cat "$f"; } > "$work/$(basename "$f")"
done
ASAN_OPTIONS=detect_leaks=0 "$build/codegen/tests/libfuzzer_cg" -detect_leaks=0 -rss_limit_mb=4096 -max_total_time="$secs" "$work"
