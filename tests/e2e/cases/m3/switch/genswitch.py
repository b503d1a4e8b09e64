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

The programs under req/ (run on the four-bank and the four-page chips)
hold the switch of a case set once per request: without a request and
under each `#pragma switch` keyword, one function each. Every function
must pick the reference's case for each value: every value of a byte
selector, and for wider selectors every case, its neighbours, the
extremes and seeded random values. Selectors of 8 bytes are among them.
"""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from memmodel import Int  # noqa: E402

TYPES = {  # C type, bytes, signed
    "uc": ("unsigned char", 1, False),
    "c": ("signed char", 1, True),
    "ui": ("unsigned int", 2, False),
    "i": ("int", 2, True),
    "ul": ("unsigned long", 4, False),
    "l": ("long", 4, True),
    "ull": ("unsigned long long", 8, False),
    "ll": ("long long", 8, True),
}

# req/ programs whose code outgrows the four-bank chip's one page: on the
# four-page chip only (under p4/).
P4_ONLY = {"i_neg_a", "ui_neg_a", "l_neg_a", "l_neg_j", "l_neg_r", "l_sparse_a", "l_sparse_j",
           "l_sparse_r", "ul_neg_a", "ul_neg_r", "ul_sparse_a", "ul_sparse_j", "ul_sparse_r",
           "ul_wide_a", "ul_wide_r", "ll_neg_a", "ll_neg_r", "ull_cross_a", "ull_cross_r"}
# Jump tables over these 4- and 8-byte sets: ll_neg's outgrows the four
# pages; on the four-page chip the others' functions are split across
# pages, and their tables' jumps do not reach the cases (not run).
LEFT_OUT = {("ll_neg", "j"), ("ul_wide", "j"), ("ull_cross", "j")}

# The requests of the req/ programs: none, then each keyword, in groups
# whose code fits the chips (a jump table takes 256 words per byte
# switch).
REQUESTS = [None, "simple", "search", "direct", "jumptable", "rangetable", "spacedrange",
            "locatedrange", "speed", "space", "time"]
GROUPS = {"a": [None, "simple", "search", "direct", "speed", "space", "time"],
          "j": ["jumptable"],
          "r": ["rangetable", "spacedrange", "locatedrange"]}


def wrap(v, size, signed):
    return Int(size, signed).wrap(v)


def lit(v, size, signed):
    """A C literal of the selector's type for v."""
    suffix = {4: "L", 8: "LL"}.get(size, "")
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
           "void f(void) {"]
    out += switch_body(cases, size, signed, results, default, nested)
    out += ["}", "void main(void) {"]
    n = 0
    for v in values(cases, size, signed, rng):
        for s, want in expected(v, cases, results, default, nested):
            n += 1
            out.append("  id = %d;" % n)
            if nested:
                out.append("  sub = %d;" % s)
            out += ["  sel = %s;" % lit(v, size, signed), "  e = %d;" % want, "  f();", "  check();"]
    out += ["}", "/* EXPECT _fails:2 = 0 */", "/* EXPECT _first:2 = 0 */", ""]
    return name + ".c", "\n".join(out)


DFLT = 0xEE


def switch_body(cases, size, signed, results, default, nested, request=None):
    """The lines of a function body holding the switch (under request)."""
    out = ["  res = 0xEE;"]
    if request:
        out.append("#pragma switch %s" % request)
    out.append("  switch (sel) {")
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
        out += ["  default:", "    res = 0x%02X;" % (DFLT ^ 0x11), "    break;"]
    out.append("  }")
    return out


def expected(v, cases, results, default, nested):
    """(sub, result) pairs the reference gives for the selector value v."""
    if nested and v == cases[0]:
        return [(s, {1: 0x41, 2: 0x42}.get(s, DFLT)) for s in (1, 2, 3)]
    if v in results:
        return [(0, results[v])]
    return [(0, DFLT ^ 0x11 if default else DFLT)]


def req_program(name, tname, cases, default, rng, nested=False, requests=REQUESTS):
    """A req/ program: the switch once per request, every function checked
    against the reference for each value."""
    ctype, size, signed = TYPES[tname]
    cases = [wrap(c, size, signed) for c in cases]
    results = {c: (i * 7 + 3) & 0xFF for i, c in enumerate(cases)}
    head = "/* switch over %s: %d cases%s, under the requests %s (written by genswitch.py) */" % (
        ctype, len(cases), ", default" if default else "", ", ".join(r or "none" for r in requests))
    out = [head]
    if size == 8:
        out.append("/* OPTIONS qvgen: --ll=3 */")
    out += ["%s sel;" % ctype,
            "unsigned char sub, res, e, req, firstreq;",
            "unsigned int fails, first, id;",
            "void check(void) {",
            "  if (res != e) {",
            "    fails++;",
            "    if (first == 0) {",
            "      first = id;",
            "      firstreq = req;",
            "    }",
            "  }",
            "}"]
    names = []
    for k, r in enumerate(requests):
        fn = "f_%s" % (r or "none")
        names.append(fn)
        out.append("void %s(void) {" % fn)
        out += switch_body(cases, size, signed, results, default, nested, r)
        out.append("}")
    out.append("void run(void) {")
    for k, fn in enumerate(names):
        out += ["  %s();" % fn, "  req = %d;" % (k + 1), "  check();"]
    out += ["}"]
    if size == 1:
        # Every value of the byte: the reference as a chain of tests.
        out.append("unsigned char ref(void) {")
        if len(cases) == 256:
            out.append("  return (unsigned char)((sel << 3) - sel + 3);")
        else:
            for c in cases:
                if nested and c == cases[0]:
                    out += ["  if (sel == %s) {" % lit(c, size, signed),
                            "    if (sub == 1)", "      return 0x41;",
                            "    if (sub == 2)", "      return 0x42;",
                            "    return 0x%02X;" % DFLT, "  }"]
                else:
                    out += ["  if (sel == %s)" % lit(c, size, signed), "    return %d;" % results[c]]
            out.append("  return 0x%02X;" % (DFLT ^ 0x11 if default else DFLT))
        out += ["}", "void main(void) {", "  unsigned char v = 0;", "  do {",
                "    sel = (%s)v;" % ctype, "    id = v + 1;"]
        if nested:
            out += ["    for (sub = 0; sub < 4; sub++) {", "      e = ref();", "      run();", "    }"]
        else:
            out += ["    e = ref();", "    run();"]
        out += ["    v++;", "  } while (v != 0);", "}"]
    else:
        out.append("void main(void) {")
        n = 0
        for v in values(cases, size, signed, rng):
            for s, want in expected(v, cases, results, default, nested):
                n += 1
                out += ["  id = %d;" % n, "  sel = %s;" % lit(v, size, signed), "  e = %d;" % want,
                        "  run();"]
        out.append("}")
    out += ["/* EXPECT _fails:2 = 0 */", "/* EXPECT _first:2 = 0 */", "/* EXPECT _firstreq:1 = 0 */"]
    out += request_messages(out, cases if size == 1 else None) + [""]
    return name + ".c", "\n".join(out)


# Requests that never give warning 1380 ("unable to use switch strategy"):
# none, and those that only rank the strategies.  simple is always
# feasible; search has no strategy of its own, so it always gives 1380.
QUIET = {None, "simple", "speed", "space", "jumptable", "rangetable", "spacedrange", "locatedrange"}


def request_messages(lines, byte_cases):
    """EXPECT lines for warning 1380 at the program's outer switches: only
    under -OG9S are the requests kept (without it every switch is simple),
    and then a search gives it once, the quiet requests never.  A direct
    table takes p + 1 words an entry (p the page-selection bits: 0 on the
    one-page K14M4, 2 on K14P4) and fits 256 words: on K14M4 it always
    fits; on K14P4 a byte selector's span of case values decides (wider
    selectors are split into byte switches first: not predicted here)."""
    at = {}
    for i, l in enumerate(lines):
        if l == "  switch (sel) {":
            p = lines[i - 1]
            at[i + 1] = p.split()[2] if p.startswith("#pragma switch ") else None
    def form(kind, cell, nums):
        return ["/* EXPECT %s:1380@%s = %s */" % (kind, cell, ",".join(map(str, nums)))] if nums else []
    direct = [n for n in sorted(at) if at[n] == "direct"]
    out = (form("nomessage", "gen", sorted(at)) +
           form("message", "gen-OG9S", [n for n in sorted(at) if at[n] == "search"]) +
           form("nomessage", "gen-OG9S", [n for n in sorted(at) if at[n] in QUIET]) +
           form("nomessage", "gen-OG9S@K14M4", direct))
    if byte_cases is not None:
        span = max(c & 0xFF for c in byte_cases) - min(c & 0xFF for c in byte_cases) + 1
        out += form("message" if span * 3 > 256 else "nomessage", "gen-OG9S@K14P4", direct)
    return out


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
    # The same case sets under every request, 8-byte selectors too; the
    # 256 cases in three programs of a few requests each (one would not
    # fit the four pages).
    rng = random.Random(35)
    sets += [("ull_cross", "ull", [250, 255, 256, 0x100000000, 0x1000000FF], True),
             ("ll_neg", "ll", [-1, -2, -(1 << 40), 5, 1 << 62], False)]
    for n, t, c, d in sets:
        for g, reqs in sorted(GROUPS.items()):
            if len(c) == 256:
                for r in reqs:
                    out.append(req_program("p4/req_%s_%s" % (t, r or "none"), t, c, d, rng, requests=[r]))
            elif (n, g) in LEFT_OUT:
                continue
            else:
                where = "p4/req_" if "%s_%s" % (n, g) in P4_ONLY else "req/"
                out.append(req_program("%s%s_%s" % (where, n, g), t, c, d, rng, requests=reqs))
    for g, reqs in sorted(GROUPS.items()):
        out.append(req_program("req/uc_nested_%s" % g, "uc", [1, 9, 40], True, rng, nested=True,
                               requests=reqs))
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
    for d in ("", "p4", "req"):
        for name in sorted(os.listdir(os.path.join(HERE, d))):
            name = os.path.join(d, name) if d else name
            if name.endswith(".c") and name not in want:
                print("not written by the script: %s" % name)
                bad = 1
    return bad


if __name__ == "__main__":
    sys.exit(main())
