#!/bin/sh
# Times the stand-in against clang-14's own syntax check on two generated
# 5,000-line C files (integer C; pointers, structs, switch and qualifier
# rows, which clang-14 sees defined away) and prints the ratio of the
# medians of five runs for each (goal: 2.0 or less).
# Usage: frontbench.sh [<stage kor/bin dir>]
set -e
BIN=$(cd "${1:-$(dirname "$0")/../../build/stage/qv8/v2.40/kor/bin}" && pwd)
CLANG14=${CLANG14:-/usr/bin/clang-14}
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
python3 - "$DIR/big.c" <<'PY'
import sys
out = ["int g0;"]
for i in range(1, 556):
    out += ["int f%d(int a, unsigned char b)" % i, "{",
            "  int s = a;", "  long t = b * 3L;",
            "  while (s < 100) { s += b; if (s & 1) continue; t ^= s; }",
            "  g0 = (int)(t >> 2) + f%d(s, b);" % (i - 1) if i > 1 else "  g0 = (int)t;",
            "  return s > 0 ? s : -s;", "}"]
    out.append("")
open(sys.argv[1], "w").write("\n".join(out) + "\n")
PY
python3 - "$DIR/agg.c" <<'PY'
import sys
out = ["struct node { int v; unsigned char tag : 3; struct node *next; };",
       "near int total; bank1 unsigned char seen[16];"]
for i in range(1, 385):
    out += ["int g%d(struct node *p, eeprom const char *s)" % i, "{",
            "  int n = 0;", "  for (; p; p = p->next) {",
            "    switch (p->tag) { case 1: n += p->v; break; case 2: n -= *s++; break;",
            "    default: seen[p->tag & 15]++; }", "  }",
            "  total += n;" if i == 1 else "  total += n + g%d(p, s);" % (i - 1),
            "  return n;", "}", "", "", ""]
open(sys.argv[1], "w").write("\n".join(out) + "\n")
PY
median() { sort -n | sed -n 3p; }
run() {  # command... : prints the median of five wall-clock times
  for i in 1 2 3 4 5; do
    s=$(date +%s.%N); "$@" >/dev/null 2>&1; e=$(date +%s.%N)
    echo "$e - $s" | bc -l
  done | median
}
cd "$DIR"
ROWS="-Xclang -QN_,0,near -Xclang -QX_s,0,bank1 -Xclang -QE_,0,eeprom"
for f in big agg; do
  "$BIN/clang" -S -std=c99 $ROWS $f.c -o $f.p1 || { echo "frontbench: $BIN/clang failed on $f.c" >&2; exit 1; }
  OURS=$(run "$BIN/clang" -S -std=c99 $ROWS $f.c -o $f.p1)
  REF=$(run "$CLANG14" -fsyntax-only -std=c99 -target avr -funsigned-char -Dnear= -Dbank1= -Deeprom= $f.c)
  printf '%s.c: lines %s\nqvcfe -S   %.3f s\nclang-14   %.3f s\nratio      %.2f (goal <= 2.0)\n' \
    "$f" "$(wc -l < $f.c)" "$OURS" "$REF" "$(echo "$OURS / $REF" | bc -l)"
done
