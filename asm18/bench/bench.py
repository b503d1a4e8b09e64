#!/usr/bin/env python3
"""Scaling benchmark of qvasm18 (not a CTest): generated sources of 12,500
to 100,000 lines, ~50-line functions each in a "text<n>" psect of its own
with near and far branches, calls, movff and tables, and equivalent
mid-range sources for qvasm.  Prints host times, the qvasm18/qvasm ratio at
50,000 lines without -O (goal <= 1.5), and the time ratio of each doubling
without -O, with -O, with -O --opt=space and for one 50,000-line psect
(goal <= 2.3 each; the one psect with -O); exits 1 when a goal is missed.

usage: bench.py BUILD_DIR   (the build tree whose stage holds both programs)"""

import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CHIPS18 = os.path.join(HERE, "..", "tests", "fixtures", "k18.ini")
CHIPS14 = os.path.join(HERE, "..", "..", "asm", "tests", "fixtures", "chips.ini")
SIZES = [12500, 25000, 50000, 100000]


def function18(n, out, one_psect):
    if not one_psect:
        out.append("\tpsect\ttext%d,class=CODE,delta=1" % n)
    out.append("_f%d:" % n)
    for i in range(9):
        out += ["\tmovlw\t%d" % (i * 7 % 256), "\tmovwf\t0x%X" % (0x60 + i % 8),
                "\taddwf\t0x%X,f" % (0x61 + i % 7),
                "\tbz\tl%d_%d" % (n, i), "\tmovff\t0x%X,0x%X" % (0x60 + i % 8, 0x70 + i % 8),
                "l%d_%d:" % (n, i)]
    out += ["\tcall\t_f%d" % ((n + 1) % 50), "\tgoto\tl%d_0" % n, "\tretlw\t%d" % (n % 256),
            "__end_of_f%d:" % n]


def function14(n, out, one_psect):
    if not one_psect:
        out.append("\tpsect\ttext%d,class=CODE,delta=2" % n)
    out.append("_f%d:" % n)
    for i in range(9):
        out += ["\tmovlw\t%d" % (i * 7 % 256), "\tmovwf\t0x%X" % (0x20 + i % 8),
                "\taddwf\t0x%X,f" % (0x21 + i % 7),
                "\tbtfsc\t3,2", "\tgoto\tl%d_%d" % (n, i), "l%d_%d:" % (n, i)]
    out += ["\tcall\t_f%d" % ((n + 1) % 50), "\tgoto\tl%d_0" % n, "\tretlw\t%d" % (n % 256),
            "__end_of_f%d:" % n]


def source(lines, gen, one_psect, header):
    out = list(header)
    n = 0
    while len(out) < lines:
        gen(n, out, one_psect)
        n += 1
    return "\n".join(out) + "\n"


def run(cmd, cwd):
    """The best of five host times (the machine is shared)."""
    best = None
    for _ in range(5):
        t = time.perf_counter()
        p = subprocess.run(cmd, cwd=cwd, capture_output=True, text=True)
        dt = time.perf_counter() - t
        if p.returncode not in (0, 1):
            sys.exit("failed: %s\n%s" % (" ".join(cmd), p.stderr[-2000:]))
        best = dt if best is None else min(best, dt)
    return best


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    stage = os.path.join(os.path.abspath(sys.argv[1]), "stage", "qv8", "v2.40", "kor", "bin")
    q18, q14 = os.path.join(stage, "qvasm18"), os.path.join(stage, "qvasm")
    d = tempfile.mkdtemp(prefix="qvasm18-bench-")
    one18 = ["\tpsect\ttext,class=CODE,delta=1"]
    one14 = ["\tpsect\ttext,class=CODE,delta=2"]
    modes = {
        "plain": [],
        "-O": ["-O"],
        "-O --opt=space": ["-O", "--opt=space"],
    }
    times = {}
    failed = False
    for size in SIZES:
        for name, gen, one, hdr in (("k18", function18, False, []), ("k18one", function18, True, one18),
                                    ("k14", function14, False, []), ("k14one", function14, True, one14)):
            path = os.path.join(d, "%s_%d.as" % (name, size))
            with open(path, "w") as f:
                f.write(source(size, gen, one, hdr))
        for mode, opts in modes.items():
            times[("k18", mode, size)] = run(
                [q18, "-mcpu=K18BIG", "-C" + CHIPS18] + opts + ["k18_%d.as" % size], d)
        times[("k18one", "-O", size)] = run(
            [q18, "-mcpu=K18BIG", "-C" + CHIPS18, "-O", "k18one_%d.as" % size], d)
        times[("k14", "plain", size)] = run([q14, "--chip=K14A", "-C" + CHIPS14, "k14_%d.as" % size], d)
        print("%7d lines: qvasm18 %.2fs, -O %.2fs, -O --opt=space %.2fs, one psect -O %.2fs; qvasm %.2fs"
              % (size, times[("k18", "plain", size)], times[("k18", "-O", size)],
                 times[("k18", "-O --opt=space", size)], times[("k18one", "-O", size)],
                 times[("k14", "plain", size)]))
    ratio = times[("k18", "plain", 50000)] / max(times[("k14", "plain", 50000)], 1e-6)
    print("qvasm18/qvasm at 50,000 lines: %.2f (goal <= 1.5)" % ratio)
    failed |= ratio > 1.5
    for key, mode in (("k18", "plain"), ("k18", "-O"), ("k18", "-O --opt=space"), ("k18one", "-O")):
        for a, b in zip(SIZES, SIZES[1:]):
            r = times[(key, mode, b)] / max(times[(key, mode, a)], 1e-6)
            label = "one psect -O" if key == "k18one" else mode
            print("%s %d -> %d lines: %.2f (goal <= 2.3)" % (label, a, b, r))
            failed |= r > 2.3
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
