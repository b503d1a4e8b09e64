#!/usr/bin/env python3
"""Code-selection scaling benchmark (Release build; not a CTest test).

    match_scale.py <build dir> [--target qvgen|qvgen18]

Runs `cgtest --mute` (match every statement, emit it with the output
muted) on K14M4 (with --target qvgen18: `cgtest18`, the same harness built
against the 18-series generator, on K18BIG, the objects in the access RAM
and in banks 1 and 2) over
  - seeded sets of mid-range statements (byte and word moves, sums, logic,
    compound assignments, branches) doubling from 2^10 to 2^14 statements;
  - single trees: sums and logic chains of 16-bit operands from 64 to 1024
    nodes.
Takes the best of 3 runs of each size, prints the seconds and the ratio of
each doubling, and exits 1 when a ratio is above 2.3 (selection should
grow linearly with the statements and the nodes).
"""
import os
import random
import subprocess
import sys
import tempfile
import time

LIMIT = 2.3
TARGET = "qvgen"
# Where the 18-series objects lie: p in the access RAM, x in bank 1, y in bank 2.
BASE18 = {"p": 0x10, "x": 0x100, "y": 0x200}


def decls():
    out = []
    if TARGET == "qvgen18":
        for q in "pxy":
            addr = BASE18[q]
            for t in ["uc", "ui"]:
                for i in range(4):
                    out.append("[v _%s%s%d `%s 1 E@%d ]" % (q, t, i, t, addr))
                    addr += 2
        return out
    for q in "PXY":
        for t in ["uc", "ui"]:
            for i in range(4):
                out.append("[v _%s%s%d `%s%s 1 E ]" % (q.lower(), t, i, q, t))
    return out


def obj(rnd, t):
    return "_%s%s%d" % (rnd.choice("pxy"), t, rnd.randrange(4))


def statements(n, seed=1):
    rnd = random.Random(seed)
    out = []
    label = 100
    for _ in range(n):
        k = rnd.randrange(6)
        if k == 0:
            out.append("= %s %s" % (obj(rnd, "uc"), obj(rnd, "uc")))
        elif k == 1:
            out.append("= %s -> + -> %s `i -> %s `i `uc" % (obj(rnd, "uc"), obj(rnd, "uc"), obj(rnd, "uc")))
        elif k == 2:
            out.append("= %s + %s %s" % (obj(rnd, "ui"), obj(rnd, "ui"), obj(rnd, "ui")))
        elif k == 3:
            out.append("= %s & %s -> %d `ui" % (obj(rnd, "ui"), obj(rnd, "ui"), rnd.randrange(65536)))
        elif k == 4:
            out.append("=+ %s %s" % (obj(rnd, "uc"), obj(rnd, "uc")))
        else:
            label += 1
            out.append("$ < %s %s %d" % (obj(rnd, "ui"), obj(rnd, "ui"), label))
            out.append(":U %d" % label)
    return out


def chain(nodes, op, seed=2):
    """One statement: a left-deep chain of op over 16-bit objects."""
    rnd = random.Random(seed)
    leaves = max(2, (nodes + 1) // 2)
    expr = obj(rnd, "ui")
    for _ in range(leaves - 1):
        expr = "%s %s %s" % (op, expr, obj(rnd, "ui"))
    return ["= %s %s" % (obj(rnd, "ui"), expr)]


def program(stmts):
    out = decls()
    out += ["[v _main `(v 1 E ]", "{", "[e :U _main ]"]
    out += ["[e %s ]" % s for s in stmts]
    out += ["[e :UE 1 ]", "}"]
    return "\n".join(out) + "\n"


def command(build, path):
    here = os.path.dirname(os.path.abspath(__file__))
    chips = os.path.join(here, "..", "tests", "chips")
    if TARGET == "qvgen18":
        cgtest = os.path.join(build, "codegen18", "tests", "support", "cgtest18")
        db = os.path.join(here, "..", "..", "asm18", "tests", "fixtures", "k18.ini")
        return [cgtest, "--db", db, "--chip", "K18BIG", "--pms", os.path.join(chips, "k18big.pms"),
                "--mute", path]
    cgtest = os.path.join(build, "codegen", "tests", "support", "cgtest")
    return [cgtest, "--db", os.path.join(chips, "k14m.ini"), "--chip", "K14M4", "--pms",
            os.path.join(chips, "k14m4.pms"), "--mute", path]


def timed(build, path):
    cmd = command(build, path)
    best = None
    for _ in range(3):
        t0 = time.perf_counter()
        r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        dt = time.perf_counter() - t0
        if r.returncode != 0:
            sys.exit("%s failed on %s:\n%s%s" % (os.path.basename(cmd[0]), path, r.stdout, r.stderr[:2000]))
        best = dt if best is None else min(best, dt)
    return best


def series(build, work, name, sizes, make):
    ok = True
    prev = None
    for n in sizes:
        path = os.path.join(work, "%s_%d.p" % (name, n))
        with open(path, "w") as f:
            f.write(program(make(n)))
        t = timed(build, path)
        ratio = t / prev if prev else None
        print("%-10s %6d  %8.3f s%s" % (name, n, t, "  ratio %.2f" % ratio if ratio else ""))
        if ratio and ratio > LIMIT:
            ok = False
        prev = t
    return ok


def main():
    global TARGET
    args = sys.argv[1:]
    if len(args) == 3 and args[1] == "--target" and args[2] in ("qvgen", "qvgen18"):
        TARGET = args[2]
        args = args[:1]
    if len(args) != 1:
        sys.exit(__doc__)
    build = args[0]
    ok = True
    with tempfile.TemporaryDirectory() as work:
        ok &= series(build, work, "statements", [1 << k for k in range(10, 15)], statements)
        ok &= series(build, work, "sum", [64, 128, 256, 512, 1024], lambda n: chain(n, "+"))
        ok &= series(build, work, "logic", [64, 128, 256, 512, 1024], lambda n: chain(n, "^"))
    print("ok" if ok else "a doubling took more than %.1f times as long" % LIMIT)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
