#!/usr/bin/env python3
"""Whole-program optimiser scaling benchmark (Release build; not a CTest test).

    bench_optim.py <build dir>

Writes seeded C programs of 400, 800 and 1,600 functions: main calls the
roots of N/8 groups, each group a fixed tree of 8 functions three calls
deep with a global of its own, each function with 2 parameters, 4 autos,
a loop and an if/else.  Each program goes through the staged qvpre and
qvfront once (untimed) for the 4-bank test chip K14M4; then qvgen -OG9S
runs 5 times.  The script checks exit status 0 and prints the functions,
the blocks (labels in the p-code), the best processor seconds, the peak resident
size in MB and the ratios between N and 2N.  Two series of one long
main follow the same way: one block of 10,000, 20,000 and 40,000
statements, and 1,250, 2,500 and 5,000 branches (past the constant
analysis's budget).  Exits 1 when a time or memory ratio is above 2.3, 2
when a program it needs is not built.
"""
import os
import random
import re
import resource
import subprocess
import sys
import tempfile

SIZES = [400, 800, 1600]
LIMIT = 2.3
RUNS = 5

# The tree of a group: function index -> the indexes it calls (3 calls deep).
TREE = {0: [1, 2], 1: [3, 4], 2: [5, 6], 3: [7], 4: [], 5: [], 6: [], 7: []}


def function(g, k, rnd):
    name = "f%d_%d" % (g, k)
    body = []
    body.append("unsigned char %s(unsigned char p, unsigned char q) {" % name)
    body.append("  unsigned char a, b, c, d;")
    body.append("  a = p + %d; b = q; c = 0; d = %d;" % (rnd.randrange(1, 9), rnd.randrange(1, 9)))
    body.append("  while (c < %d) { c = c + 1; b = b + a; }" % rnd.randrange(2, 6))
    body.append("  if (b < %d) { d = d + g%d; } else { d = d + a; }" % (rnd.randrange(3, 9), g))
    for callee in TREE[k]:
        body.append("  d = d + f%d_%d(a, d);" % (g, callee))
    body.append("  g%d = d;" % g)
    body.append("  return d + b;")
    body.append("}")
    return "\n".join(body)


def program(n, seed=1):
    rnd = random.Random(seed)
    groups = n // 8
    out = []
    for g in range(groups):
        out.append("unsigned char g%d;" % g)
        # Callees first, so every function is declared before its use.
        for k in sorted(TREE, reverse=True):
            out.append(function(g, k, rnd))
    out.append("void main(void) {")
    out.append("  unsigned char r;")
    out.append("  r = 0;")
    for g in range(groups):
        out.append("  r = r + f%d_0(r, %d);" % (g, g & 7))
    out.append("}")
    return "\n".join(out) + "\n"


def long_block(n):
    """main of one block of n statements."""
    out = ["unsigned char a, b, x, y, z;", "void main(void) {", "  x = 5;", "  y = x;"]
    for i in range(n):
        out.append("  z = a + %d;" % (i & 0xFF) if i % 2 else "  y = z;")
    return "\n".join(out + ["}"]) + "\n"


def many_blocks(n):
    """main of n branches (two blocks each)."""
    out = ["unsigned char a, b, x, y, z;", "void main(void) {", "  x = 5;", "  y = x;"]
    for i in range(n):
        out.append("  if (a == b) z = %d;" % (i & 0xFF))
    return "\n".join(out + ["}"]) + "\n"


# Each series: its size column, the sizes and the program of a size.
SERIES = [("functions", SIZES, program),
          ("statements", [10000, 20000, 40000], long_block),
          ("branches", [1250, 2500, 5000], many_blocks)]


def staged(build):
    for root, dirs, files in os.walk(os.path.join(build, "stage")):
        if root.endswith(os.path.join("kor", "bin")):
            return root
    return None


def timed_run(cmd, cwd):
    """Processor seconds (user and system) and peak resident kilobytes of
    one run of cmd: the processor time, unlike the wall clock, hardly moves
    when other work loads the machine."""
    p = subprocess.Popen(cmd, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(p.pid, 0)
    seconds = usage.ru_utime + usage.ru_stime
    err = p.stderr.read().decode(errors="replace")
    p.stderr.close()
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit("qvgen exited with %d: %s" % (code, err.strip()[:400]))
    return seconds, usage.ru_maxrss


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    chips = os.path.join(source, "codegen", "tests", "chips")
    bin_dir = staged(build)
    mdtool = os.path.join(build, "codegen", "tests", "support", "mdtool")
    for prog in ["qvpre", "qvfront", "qvgen"]:
        if not bin_dir or not os.access(os.path.join(bin_dir, prog), os.X_OK):
            print("%s is not staged under %s" % (prog, build))
            sys.exit(2)
    if not os.access(mdtool, os.X_OK):
        print("mdtool is not built under %s" % build)
        sys.exit(2)
    pms = [w for w in open(os.path.join(chips, "k14m4.pms")).read().split() if w]
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        for column, sizes, make in SERIES:
            rows = []
            for n in sizes:
                work = os.path.join(tmp, "%s%d" % (column, n))
                os.mkdir(work)
                with open(os.path.join(work, "t.c"), "w") as f:
                    f.write(make(n))
                for cmd in ([os.path.join(bin_dir, "qvpre"), "-D_KOR14", "-D__KOR14", "t.c", "t.pre"],
                            [os.path.join(bin_dir, "qvfront"), "t.pre", "t.p1"]):
                    r = subprocess.run(cmd, cwd=work, capture_output=True, text=True)
                    if r.returncode != 0:
                        sys.exit("%s failed: %s" % (os.path.basename(cmd[0]), r.stderr.strip()[:400]))
                pcode = open(os.path.join(work, "t.p1")).read()
                blocks = len(re.findall(r"^\[e :U ", pcode, re.M))
                best, peak = None, 0
                for _ in range(RUNS):
                    subprocess.run([mdtool, "new", "t.md"], cwd=work, check=True)
                    cmd = ([os.path.join(bin_dir, "qvgen"), "-C" + os.path.join(chips, "k14m.ini")] + pms +
                           ["--md=t.md", "--cgen_inc=" + chips, "--runtime=init", "--runtime=clear", "-OG9S",
                            "t.p1", "t.as"])
                    seconds, kb = timed_run(cmd, work)
                    best = seconds if best is None else min(best, seconds)
                    peak = max(peak, kb)
                rows.append((n, blocks, best, peak / 1024.0))
            print("%10s %8s %9s %8s %11s %10s" % (column, "blocks", "seconds", "MB", "time ratio", "MB ratio"))
            for i, (n, blocks, sec, mb) in enumerate(rows):
                if i == 0:
                    print("%10d %8d %9.3f %8.1f" % (n, blocks, sec, mb))
                    continue
                tr = sec / max(rows[i - 1][2], 1e-6)
                mr = mb / max(rows[i - 1][3], 1e-6)
                print("%10d %8d %9.3f %8.1f %11.2f %10.2f" % (n, blocks, sec, mb, tr, mr))
                if tr > LIMIT or mr > LIMIT:
                    failed = True
            print()
    if failed:
        print("a ratio is above %.1f" % LIMIT)
        sys.exit(1)


if __name__ == "__main__":
    main()
