#!/usr/bin/env python3
"""Benchmark: qvmerge against srec_cat on a fill and a CRC-32 over sparse
images (1 KiB of data every 16 KiB) spanning 1 MiB and 16 MiB.  Prints
the best of three times of each and their ratio; exits non-zero when the
outputs differ or qvmerge is slower.  Not a CTest test: run it on a
Release build.  Usage: bench_qvmerge.py <path of qvmerge>."""
import os
import random
import subprocess
import sys
import tempfile
import time

QVMERGE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "qvmerge"


def record(typ, addr, data):
    body = bytes([len(data), addr >> 8, addr & 0xFF, typ]) + bytes(data)
    return ":" + (body + bytes([(-sum(body)) & 0xFF])).hex().upper()


def sparse_image(path, span, seed):
    rnd = random.Random(seed)
    lines, upper = [], -1
    for block in range(0, span, 16 * 1024):
        for off in range(0, 1024, 32):
            a = block + off
            if a >> 16 != upper:
                upper = a >> 16
                lines.append(record(4, 0, [upper >> 8, upper & 0xFF]))
            lines.append(record(0, a & 0xFFFF, [rnd.randrange(256) for _ in range(32)]))
    lines.append(":00000001FF")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def best_of_three(cmd):
    best = None
    for _ in range(3):
        t = time.perf_counter()
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
        dt = time.perf_counter() - t
        best = dt if best is None else min(best, dt)
    return best


def main():
    status = 0
    work = tempfile.mkdtemp(prefix="qvmerge-bench-")
    os.chdir(work)
    for span in (1 << 20, 1 << 24):
        last = span - 1
        sparse_image("s.hex", span, span)
        q = [QVMERGE, "s.hex", "-FILL=w1:0xFF@0:0x%X" % last,
             "-CK=0-%X@%X+FFFFFFFFg-5w-4p04C11DB7oFFFFFFFF" % (last, span), "-Oq.hex"]
        s = ["srec_cat", "s.hex", "-Intel", "-fill", "0xFF", "0", "0x%X" % span,
             "-CRC32_Little_Endian", "0x%X" % span, "-o", "r.hex", "-Intel"]
        tq = best_of_three(q)
        ts = best_of_three(s)
        same = subprocess.run(["srec_cmp", "q.hex", "-Intel", "r.hex", "-Intel"]).returncode == 0
        ratio = tq / ts
        print("%5d KiB: qvmerge %.3f s, srec_cat %.3f s, ratio %.2f%s"
              % (span >> 10, tq, ts, ratio, "" if same else "  OUTPUTS DIFFER"))
        if not same or ratio > 1.0:
            status = 1
    sys.exit(status)


main()
