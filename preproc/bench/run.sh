#!/usr/bin/env bash
# Times qvpre against GNU cpp on a generated input of about 200,000 lines
# (gen.py, fixed seed): five runs each, both must succeed and their outputs
# must hold the same tokens on the same lines. Prints the medians and their
# ratio; exits 1 when qvpre is the slower one.
#
# usage: run.sh [QVPRE]   (default: the Release build in build/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
qvpre=$(realpath "${1:-$root/build/stage/qv8/v2.40/kor/bin/qvpre}")
py=/usr/bin/python3
[ -x "$py" ] || py=python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$py" "$here/gen.py" "$work/in"
cd "$work/in"

median() { sort -g | sed -n 3p; }
timeit() {  # command... ; prints the seconds taken
  local t0 t1
  t0=$(date +%s%N)
  "$@"
  t1=$(date +%s%N)
  echo $(( (t1 - t0) / 1000 ))
}
runq() { "$qvpre" main.c "$work/q.i"; }
runc() { cpp -std=c90 -undef -nostdinc main.c > "$work/c.i"; }

for i in 1 2 3 4 5; do timeit runq; done > "$work/tq"
for i in 1 2 3 4 5; do timeit runc; done > "$work/tc"
"$py" "$root/preproc/tests/diff/compare.py" --outputs "$work/q.i" "$work/c.i"
tq=$(median < "$work/tq")
tc=$(median < "$work/tc")
"$py" - "$tq" "$tc" <<'END'
import sys
q, c = int(sys.argv[1]) / 1e6, int(sys.argv[2]) / 1e6
r = q / c
print("qvpre %.3f  cpp %.3f  ratio %.2f" % (q, c, r))
sys.exit(1 if round(r, 2) > 1.00 else 0)
END
