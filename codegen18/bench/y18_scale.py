#!/usr/bin/env python3
"""Scaling of qvgen18 over programs of the legacy 18-series dialect.

Writes p-code with 2,000, 4,000 and 8,000 objects spread over 50 sections
(absolute romdata sections of initialised rom objects, and udata sections
of a -Psec= class), compiles each with the staged qvgen18 --cmode=y18 on
the fixture chip K18BIG, keeps the best of 5 runs, and prints the time of
each size and the ratio of each doubling.  Exits 1 when a ratio is above
2.3 (the section tables must stay linear), 77 when a program is missing.

    codegen18/bench/y18_scale.py <build dir>
"""
import os
import subprocess
import sys
import tempfile
import time

SIZES = [2000, 4000, 8000]
SECTIONS = 50
RUNS = 5
LIMIT = 2.3


def program(n):
    """The p-code of n objects over SECTIONS sections: the romdata ones at
    0x2000 + 0x400 * k, the udata ones in the class UDSEC (-Psec=)."""
    out = ["Version 4.0 TAL-ZEN Software Intermediate Code", "[p k_qvcfe_2.40 ]", '"1 scale.c']
    per = (n + SECTIONS - 1) // SECTIONS
    made = 0
    for k in range(SECTIONS):
        if made >= n:
            break
        rom = k % 5 != 0
        if rom:
            out.append("[p S r 0 0 r%d = %d ]" % (k, 0x2000 + 0x400 * k))
        else:
            out.append("[p S u 0 0 u%d ]" % k)
        for _ in range(min(per, n - made)):
            name = "_o%d" % made
            if rom:
                out.append("[v %s `Puc 1 E ]" % name)
                out.append("[i %s -> %d `uc ]" % (name, made & 0xFF))
            else:
                out.append("[v %s `uc 1 E ]" % name)
            made += 1
    out += ["[p S u 0 0 ]", "[p S r 0 0 ]", '"2', "[v _main `(v 1 E ]", "{", "[e :U _main ]",
            "[e :UE 1 ]", "}"]
    return "\n".join(out) + "\n"


def section_words(n):
    return ["-Psec=u%d,UDSEC" % k for k in range(0, SECTIONS, 5)]


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip())
        return 2
    build = os.path.abspath(sys.argv[1])
    src = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    qvgen = os.path.join(build, "stage", "qv8", "v2.40", "kor", "bin", "qvgen18")
    mdtool = os.path.join(build, "codegen", "tests", "support", "mdtool")
    chips = os.path.join(src, "asm18", "tests", "fixtures", "k18.ini")
    for p in (qvgen, mdtool):
        if not os.access(p, os.X_OK):
            print("skipped: %s not built" % p)
            return 77
    times = []
    with tempfile.TemporaryDirectory() as d:
        for n in SIZES:
            p1 = os.path.join(d, "scale%d.p1" % n)
            with open(p1, "w") as f:
                f.write(program(n))
            best = None
            for _ in range(RUNS):
                md = os.path.join(d, "scale.md")
                subprocess.run([mdtool, "new", md], check=True)
                cmd = [qvgen, "-C" + chips, "-PKORK18BIG", "-PMS0:code:0@CODE=00h-01FFFFh",
                       "-PMS1:data:0@COMRAM=00h-05Fh", "-PMS1:data:0@BANK0=060h-0FFh",
                       "-PMS1:data:0@UDSEC=0100h-0FFFh", "--cmode=y18", "--md=" + md,
                       "--runtime=init", "--runtime=clear"] + section_words(n) + \
                      [p1, os.path.join(d, "scale.as")]
                t0 = time.perf_counter()
                r = subprocess.run(cmd, capture_output=True, text=True)
                t = time.perf_counter() - t0
                if r.returncode != 0:
                    print("qvgen18 failed on %d objects (exit %d): %s" %
                          (n, r.returncode, r.stderr.strip().splitlines()[:3]))
                    return 1
                best = t if best is None else min(best, t)
            times.append(best)
            print("%5d objects: %.3f s" % (n, best))
    status = 0
    for i in range(1, len(SIZES)):
        ratio = times[i] / times[i - 1] if times[i - 1] > 0 else 0.0
        print("%d -> %d objects: ratio %.2f%s" % (SIZES[i - 1], SIZES[i], ratio,
                                                  "" if ratio <= LIMIT else " (above %.1f)" % LIMIT))
        if ratio > LIMIT:
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
