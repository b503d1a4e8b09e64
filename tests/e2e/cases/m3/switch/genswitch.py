#!/usr/bin/env python3
"""Writes the switch programs of this directory: case sets of 1, 2, 5 and
256 cases, dense and sparse, starting at 0 and above, with and without a
default, over signed and unsigned selectors of 1, 2 and 4 bytes, and a
nested switch.  Each program sets the selector to every case of the set
(sixteen of a larger set), its neighbours, the extremes and seeded random
values, calls the function holding the switch and compares
the result with the case the reference picks; EXPECT asks for no failure.

    genswitch.py          writes the programs
    genswitch.py --check  exits 1 when a written program differs

Programs under p4/ outgrow one code page and run on the four-page chip.
"""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

TYPES = {  # C type, bytes, signed
    "uc": ("unsigned char", 1, False),
    "c": ("signed char", 1, True),
    "ui": ("unsigned int", 2, False),
    "i": ("int", 2, True),
    "ul": ("unsigned long", 4, False),
    "l": ("long", 4, True),
}


def wrap(v, size, signed):
    v &= (1 << (8 * size)) - 1
    if signed and v >> (8 * size - 1):
        v -= 1 << (8 * size)
    return v


def lit(v, size, signed):
    """A C literal of the selector's type for v."""
    suffix = "L" if size == 4 else ""
    if not signed:
        suffix = "U" + suffix
    if signed and v == -(1 << (8 * size - 1)):
        return "(%d%s - 1)" % (v + 1, suffix)
    return "%d%s" % (v, suffix)


def values(cases, size, signed, rng):
    lo = -(1 << (8 * size - 1)) if signed else 0
    hi = lo + (1 << (8 * size)) - 1
    vs = {lo, hi, 0, 1, -1 if signed else 2}
    if len(cases) > 16:
        cases = rng.sample(cases, 16)
    for c in cases:
        vs.update({c - 1, c, c + 1})
    for _ in range(16):
        vs.add(rng.randint(lo, hi))
    return sorted(v for v in vs if lo <= v <= hi)


def program(name, tname, cases, default, rng, nested=False):
    ctype, size, signed = TYPES[tname]
    cases = [wrap(c, size, signed) for c in cases]
    results = {c: (i * 7 + 3) & 0xFF for i, c in enumerate(cases)}
    dflt = 0xEE
    out = ["/* switch over %s: %d cases%s (written by genswitch.py) */" %
           (ctype, len(cases), ", default" if default else ""),
           "%s sel;" % ctype,
           "unsigned char sub, res, e;",
           "unsigned int fails, first, id;",
           "void check(void) {",
           "  if (res != e) {",
           "    fails++;",
           "    if (first == 0)",
           "      first = id;",
           "  }",
           "}",
           "void f(void) {",
           "  res = 0xEE;",
           "  switch (sel) {"]
    for c in cases:
        out.append("  case %s:" % lit(c, size, signed))
        if nested and c == cases[0]:
            out += ["    switch (sub) {",
                    "    case 1:",
                    "      res = 0x41;",
                    "      break;",
                    "    case 2:",
                    "      res = 0x42;",
                    "      break;",
                    "    }",
                    "    break;"]
        else:
            out += ["    res = %d;" % results[c], "    break;"]
    if default:
        out += ["  default:", "    res = 0x%02X;" % (dflt ^ 0x11), "    break;"]
    out += ["  }", "}", "void main(void) {"]
    n = 0
    for v in values(cases, size, signed, rng):
        subs = [1, 2, 3] if nested and v == cases[0] else [0]
        for s in subs:
            n += 1
            if v in results:
                want = results[v]
                if nested and v == cases[0]:
                    want = {1: 0x41, 2: 0x42}.get(s, dflt)
            else:
                want = dflt ^ 0x11 if default else dflt
            out.append("  id = %d;" % n)
            if nested:
                out.append("  sub = %d;" % s)
            out += ["  sel = %s;" % lit(v, size, signed), "  e = %d;" % want, "  f();", "  check();"]
    out += ["}", "/* EXPECT _fails:2 = 0 */", "/* EXPECT _first:2 = 0 */", ""]
    return name + ".c", "\n".join(out)


def programs():
    rng = random.Random(34)
    sets = []
    for t in ("uc", "c"):
        sets += [("%s_one" % t, t, [5], True),
                 ("%s_two" % t, t, [0, 1], False),
                 ("%s_dense5" % t, t, [0, 1, 2, 3, 4], True),
                 ("%s_sparse5" % t, t, [3, 17, 60, 100, 250], True),
                 ("%s_above5" % t, t, [10, 11, 12, 13, 14], False)]
    # 256 cases outgrow one code page: on the four-page chip.
    sets.append(("p4/uc_all256", "uc", list(range(256)), False))
    for t in ("ui", "i", "ul", "l"):
        sets += [("%s_cross" % t, t, [250, 254, 255, 256, 257, 300], True),
                 ("%s_sparse" % t, t, [0, 1000, 40000, 65535, 7], False),
                 ("%s_neg" % t, t, [-1, -2, -200, 5, 128], True)]
    sets.append(("ul_wide", "ul", [0x10000, 0x12345678, 0xFFFFFFFF, 0x80000000, 3], True))
    out = [program(n, t, c, d, rng) for n, t, c, d in sets]
    out.append(program("uc_nested", "uc", [1, 9, 40], True, rng, nested=True))
    return out


def main():
    check = "--check" in sys.argv[1:]
    bad = 0
    want = dict(programs())
    for name, text in sorted(want.items()):
        path = os.path.join(HERE, name)
        if check:
            old = open(path).read() if os.path.exists(path) else None
            if old != text:
                print("stale: %s" % name)
                bad = 1
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
    for d in ("", "p4"):
        for name in sorted(os.listdir(os.path.join(HERE, d))):
            name = os.path.join(d, name) if d else name
            if name.endswith(".c") and name not in want:
                print("not written by the script: %s" % name)
                bad = 1
    return bad


if __name__ == "__main__":
    sys.exit(main())
