#!/usr/bin/env python3
"""Writes the benchmark input of qvpre into a directory: main.c and about
150 guarded headers with about 3,000 macros (fixed seed, so every run
writes the same files).

usage: gen.py DIR
"""
import os
import random
import sys

out = sys.argv[1]
os.makedirs(out, exist_ok=True)
rnd = random.Random(20240601)
NHDR, PER_HDR, LINES = 150, 20, 200000

macros = []   # (name, nparams) usable in code


def hname(k):
    return "h%03d.h" % k


for k in range(NHDR):
    lines = ["#ifndef H%03d_GUARD" % k, "#define H%03d_GUARD" % k,
             "/* header %d */" % k]
    if k % 4 != 3 and k + 1 < NHDR:
        lines.append('#include "%s"' % hname(k + 1))   # chains up to 4 deep
    prev = None
    for j in range(PER_HDR):
        n = 1 + (j % 4)
        ps = ["p%d" % i for i in range(n)]
        name = "F%03d_%02d" % (k, j)
        kind = j % 10
        if kind == 7:
            body = "#%s" % ps[0]
        elif kind == 8:
            body = "%s ## _%d" % (ps[0], j)
        elif prev and j % 6 != 0:
            pn, pcount = prev
            args = ", ".join("(%s + %d)" % (ps[i % n], i) for i in range(pcount))
            body = "(%s(%s) * %s)" % (pn, args, ps[-1])
        else:
            body = "((%s) + %d)" % (" ^ ".join(ps), j)
        if j % 5 == 2:
            lines.append("#define %s(%s) \\\n  %s" % (name, ",".join(ps), body))
        else:
            lines.append("#define %s(%s) %s" % (name, ",".join(ps), body))
        if kind not in (7, 8):
            prev = (name, n)
        macros.append((name, n, kind))
    lines.append("#define V%03d %d" % (k, rnd.randrange(100)))
    lines.append("#endif")
    with open(os.path.join(out, hname(k)), "w") as f:
        f.write("\n".join(lines) + "\n")

with open(os.path.join(out, "main.c"), "w") as f:
    w = f.write
    w("/* benchmark input */\n")
    included = 0
    for i in range(LINES):
        if i % 400 == 0 and included < 3 * NHDR:
            for _ in range(4):
                w('#include "%s"\n' % hname(included % NHDR))
                included += 1
        if i % 97 == 0:
            k = rnd.randrange(NHDR)
            w("#if defined(H%03d_GUARD) && V%03d * 2 + 1 > %d\n" % (k, k, rnd.randrange(200)))
            w("int cond%d = 1; /* taken */\n" % i)
            w("#elif (V%03d | 4) ^ 1 < 30 && !defined(NOPE)\n" % k)
            w("int cond%d = 2;\n" % i)
            w("#else\n")
            w("int cond%d = 3;\n" % i)
            w("#endif\n")
            continue
        avail = macros[:max(20, min(len(macros), (included // 4 + 1) * PER_HDR))]
        calls = []
        while len(calls) < 3:
            name, n, kind = rnd.choice(avail)
            if kind == 8:      # pasted: an identifier argument
                args = ", ".join(rnd.choice(["x", "y", "v%d" % (i % 50)]) for _ in range(n))
                calls.append("%s(%s)" % (name, args))
                continue
            args = ", ".join(rnd.choice(["x", "y", "%d" % rnd.randrange(9), "(x+1)", "v%d" % (i % 50)])
                             for _ in range(n))
            calls.append(("sizeof %s(%s)" if kind == 7 else "%s(%s)") % (name, args))
        line = "int v%d = %s;" % (i, " + ".join(calls))
        if i % 13 == 0:
            line += " /* note %d */" % i
        w(line + "\n")
