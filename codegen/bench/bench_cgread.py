#!/usr/bin/env python3
"""Reader scaling benchmark (Release build; not a CTest test).

    bench_cgread.py <build dir>

Generates seeded p-code with 4,000 and 8,000 functions (two parameters,
three autos, a global, a string, a labelled loop, a call to the previous
function), takes the best of 5 runs of `cgdump /dev/null ...` for each,
checks exit 0 without messages, checks in one untimed dump that no two
functions share a label, prints the seconds and the ratio, and exits 1
when the ratio is above 2.3 (reading should grow linearly).
"""
import os
import random
import re
import subprocess
import sys
import tempfile
import time


def program(n, seed=1):
    rnd = random.Random(seed)
    out = ["Version 4.0", "[p k_bench ]", '"1 bench.c']
    label = 0
    for i in range(n):
        g = "_g%d" % i
        out.append("[v %s `i 1 E ]" % g)
        label += 1
        out.append("[a %d %s 0 ]" % (label, " ".join(str(rnd.randrange(65, 91)) for _ in range(6))))
        out.append("[v _f%d `(i 1 E`i`uc ]" % i)
        out.append("{")
        out.append("[v _p `i 1 P0 ]")
        out.append("[v _q `uc 1 P1 ]")
        for a in ("_a", "_b", "_c"):
            out.append("[v %s `i 1 A ]" % a)
        end, top = label + 1, label + 2
        label += 2
        out.append("[e :U _f%d ]" % i)
        out.append("[e :U %d ]" % top)
        out.append("[e = _a + _p -> _q `i ]")
        out.append("[e = %s + %s _a ]" % (g, g))
        if i:
            out.append("[e = _b ( _f%d , (. _a (. -> _c `uc ]" % (i - 1))
        out.append("[e $ < _a _b %d ]" % top)
        out.append("[e ) _a ]")
        out.append("[e $UE %d ]" % end)
        out.append("[e :UE %d ]" % end)
        out.append("}")
    return "\n".join(out) + "\n"


def run(build, tmp, n):
    src = os.path.join(tmp, "b%d.p" % n)
    with open(src, "w") as f:
        f.write(program(n))
    md = os.path.join(tmp, "b.md")
    subprocess.run([os.path.join(build, "codegen/tests/support/mdtool"), "new", md], check=True)
    chipdb = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../dat/korc.ini")
    cmd = [os.path.join(build, "codegen/tests/support/cgdump"), "/dev/null", "-C" + chipdb,
           "-PKOR16T6060", "--md=" + md, src]
    best = None
    for _ in range(5):
        t = time.perf_counter()
        r = subprocess.run(cmd, capture_output=True, text=True)
        dt = time.perf_counter() - t
        if r.returncode != 0 or r.stderr:
            sys.exit("cgdump failed on %d functions: %s" % (n, r.stderr))
        best = dt if best is None else min(best, dt)
    return best, cmd, src


def check_labels(cmd, tmp):
    dump = os.path.join(tmp, "check.dump")
    subprocess.run([cmd[0], dump] + cmd[2:], check=True)
    owner = {}
    func = None
    for line in open(dump):
        m = re.match(r"  function (\S+)", line)
        if m:
            func = m.group(1)
            continue
        m = re.match(r"    \[e :U`l (\d+)`l \]", line)
        if m and func:
            lab = m.group(1)
            if owner.setdefault(lab, func) != func:
                sys.exit("label %s is in both %s and %s" % (lab, owner[lab], func))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    with tempfile.TemporaryDirectory() as tmp:
        t4, _, _ = run(build, tmp, 4000)
        t8, cmd, _ = run(build, tmp, 8000)
        check_labels(cmd, tmp)
    ratio = t8 / t4 if t4 else 0.0
    print("4000 functions: %.3f s" % t4)
    print("8000 functions: %.3f s" % t8)
    print("ratio: %.2f" % ratio)
    sys.exit(1 if ratio > 2.3 else 0)


if __name__ == "__main__":
    main()
