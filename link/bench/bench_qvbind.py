#!/usr/bin/python3
"""Speed of qvbind as programs grow: 500, 1,000 and 2,000 objects made by
qvasm (fixed seed, untimed), each one CODE psect "text" (delta 2) with 10
global labels, 15 local labels and 10 words referring to other objects'
globals. Times the best of 5 links with map, symbol file and CMF file,
checks 100 sampled relocated words against the symbol file, and prints
the ratio of each time to the previous size's. Exits 1 when a ratio is
above 2.3 or a check fails. Not a test: run it on the optimised build.

usage: bench_qvbind.py [stage-bin-dir]
"""

import os
import random
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.normpath(os.path.join(HERE, "..", ".."))
BIN = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(SRC, "build", "stage", "qv8", "v2.40", "kor", "bin")
CHIPS = os.path.join(SRC, "asm", "tests", "fixtures", "chips.ini")
SIZES = (500, 1000, 2000)
LIMIT = 2.3


def make_program(directory, count, rng):
    """Writes and assembles count objects; returns the object names and the
    list of (object index, word index in its psect, target global)."""
    refs = []
    names = []
    for k in range(count):
        lines = ["psect text,class=CODE,delta=2"]
        globs = ["_g%d" % (k * 10 + i) for i in range(10)]
        locs = ["_l%d" % (k * 15 + j) for j in range(15)]
        targets = []
        for _ in range(10):
            other = rng.randrange(count - 1)
            if other >= k:
                other += 1
            targets.append("_g%d" % (other * 10 + rng.randrange(10)))
        lines.append("global " + ",".join(globs))
        lines.append("global " + ",".join(sorted(set(targets))))
        lines.append("local " + ",".join(locs))
        for i, g in enumerate(globs):
            lines.append("%s: dw %s" % (g, targets[i]))
            refs.append((k, i, targets[i]))
        for loc in locs:
            lines.append("%s: nop" % loc)
        if k == 0:
            lines.append("end _g0")
        src = os.path.join(directory, "o%d.as" % k)
        with open(src, "w") as f:
            f.write("\n".join(lines) + "\n")
        names.append("o%d.obj" % k)
    for start in range(0, count, 100):
        procs = []
        for k in range(start, min(count, start + 100)):
            procs.append(subprocess.Popen([os.path.join(BIN, "qvasm"), "--chip=K14A", "-C" + CHIPS,
                                           "o%d.as" % k], cwd=directory))
        for p in procs:
            if p.wait() != 0:
                sys.exit("qvasm failed")
    return names, refs


def text_words(path):
    """Load byte address -> byte of every TEXT record of the linked object."""
    data = open(path, "rb").read()
    mem = {}
    pos = 0
    while pos + 3 <= len(data):
        length, kind = struct.unpack_from("<HB", data, pos)
        body = data[pos + 3:pos + 3 + length]
        if kind == 1:
            addr = struct.unpack_from("<I", body, 0)[0]
            nul = body.index(b"\0", 4)
            for i, b in enumerate(body[nul + 1:]):
                mem[addr + i] = b
        pos += 3 + length
    return mem


def main():
    rng = random.Random(20261227)
    previous = None
    failed = False
    for count in SIZES:
        with tempfile.TemporaryDirectory(prefix="qvbindbench") as d:
            names, refs = make_program(d, count, rng)
            args = [os.path.join(BIN, "qvbind"), "-ACODE=0-FFFF", "-Mmap", "-H+l.sym", "--cmf=l.cmf",
                    "-Ol.obj"] + names
            best = None
            for _ in range(5):
                t0 = time.perf_counter()
                r = subprocess.run(args, cwd=d, capture_output=True, text=True)
                t = time.perf_counter() - t0
                if r.returncode != 0 or r.stderr.strip() or r.stdout.strip():
                    print("link failed: status %d\n%s" % (r.returncode, r.stderr[:2000]))
                    return 1
                best = t if best is None else min(best, t)
            values = {}
            for line in open(os.path.join(d, "l.sym")):
                w = line.split()
                if line.startswith("%"):
                    break
                if len(w) >= 2:
                    values[w[0]] = int(w[1], 16)
            mem = text_words(os.path.join(d, "l.obj"))
            for k, i, target in rng.sample(refs, 100):
                addr = values["_g%d" % (k * 10 + i)] * 2
                word = mem.get(addr, -1) | mem.get(addr + 1, -1) << 8
                if word != values[target]:
                    print("object %d word %d: %#x, %s is %#x" % (k, i, word, target, values[target]))
                    failed = True
            ratio = best / previous if previous else None
            print("objects %5d  symbols %6d  relocations %6d  seconds %.3f  ratio %s" %
                  (count, count * 25, count * 10, best, "%.2f" % ratio if ratio else "-"))
            if ratio and ratio > LIMIT:
                failed = True
            previous = best
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
