#!/usr/bin/env python3
"""Writes the wide-integer end-to-end programs of this directory.

Each program checks many cases against values this script computes with C's
rules at the target's widths (char 8 bits and unsigned, int 16, long 32,
long long 64).  A case stores its operands and the expected value in
globals, sets the case number and calls the function under test, which
computes the result and counts a difference; the program expects no
failure (`_fails`) and names the first failing case (`_first`, 0 when all
passed).  The 3-byte integers (short long), which the front end does not
take, are written as p-code programs (*.p1, run by the harness without its
front-end steps).  Run it from anywhere; it rewrites the *.c and *.p1 files
beside it.

    gencases.py [--check]   (--check: exit 1 when a file would change)
"""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BITS = {"c": 8, "uc": 8, "i": 16, "ui": 16, "l": 32, "ul": 32, "o": 64, "uo": 64}
CTYPE = {"c": "signed char", "uc": "unsigned char", "i": "int", "ui": "unsigned int",
         "l": "long", "ul": "unsigned long", "o": "long long", "uo": "unsigned long long"}
SIGNED = {"c", "i", "l", "o"}


def wrap(v, t):
    b = BITS[t]
    v &= (1 << b) - 1
    if t in SIGNED and v >= 1 << (b - 1):
        v -= 1 << b
    return v


def lit(v, t):
    """A C constant of type t with value v."""
    v = wrap(v, t)
    b = BITS[t]
    suffix = {32: "L", 64: "LL"}.get(b, "")
    if t in SIGNED:
        if v == -(1 << (b - 1)):
            return "(%s)(-%d%s - 1)" % (CTYPE[t], (1 << (b - 1)) - 1, suffix)
        return "%d%s" % (v, suffix)
    return "0x%XU%s" % (v, suffix)


def edge(t):
    b = BITS[t]
    vals = [0, 1, -1, 2, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0x10000, 0x12345678,
            0x00FF00FF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE]
    if b == 64:
        vals += [0x100000000, 0xFFFFFFFF, 0x123456789ABCDEF0, 0x8000000000000000]
    if t in SIGNED:
        vals += [-(1 << (b - 1)), (1 << (b - 1)) - 1, -(1 << (b - 1)) + 1]
    out = []
    for v in vals:
        w = wrap(v, t)
        if w not in out:
            out.append(w)
    return out


class Prog:
    """One program: its globals, its functions under test and main's cases."""

    def __init__(self, name, title, t, rt=None):
        self.name, self.title, self.t, self.rt = name, title, t, rt or t
        self.funcs = []
        self.cases = []
        self.extra = []

    def case(self, stores, fn, comment):
        self.cases.append((stores, fn, comment))

    def text(self):
        t, rt = CTYPE[self.t], CTYPE[self.rt]
        out = ["/* %s (written by gencases.py) */" % self.title]
        if BITS[self.t] == 64 or BITS[self.rt] == 64:
            out.append("/* OPTIONS qvgen: --ll=3 */")
        out += [
               "%s x, y;" % t, "%s r, e;" % rt, "unsigned char cnt;",
               "unsigned int fails, first, id;"] + self.extra + [
               "void check(void) {",
               "  if (r != e) {", "    fails++;", "    if (first == 0)",
               "      first = id;", "  }", "}"]
        out += self.funcs
        out.append("void main(void) {")
        for n, (stores, fn, comment) in enumerate(self.cases, 1):
            out.append("  /* %d: %s */" % (n, comment))
            out.append("  id = %d;" % n)
            for s in stores:
                out.append("  %s;" % s)
            out.append("  %s();" % fn)
        out.append("}")
        out.append("/* EXPECT _fails:2 = 0 */")
        out.append("/* EXPECT _first:2 = 0 */")
        return "\n".join(out) + "\n"


def binop(name, op, t, pairs, f):
    p = Prog(name, "%s of %s" % (op, CTYPE[t]), t)
    p.funcs.append("void t_op(void) {\n  r = x %s y;\n  check();\n}" % op)
    for a, b in pairs:
        e = wrap(f(a, b), t)
        p.case(["x = %s" % lit(a, t), "y = %s" % lit(b, t), "e = %s" % lit(e, t)], "t_op",
               "%s %s %s = %s" % (lit(a, t), op, lit(b, t), lit(e, t)))
    return p


def pairs_for(t, rng, n):
    ed = edge(t)
    ps = [(a, b) for a in ed[:6] for b in ed[:6]]
    rng.shuffle(ps)
    ps = ps[:n - 8]
    b = BITS[t]
    ps += [(wrap(rng.getrandbits(b), t), wrap(rng.getrandbits(b), t)) for _ in range(8)]
    return ps


def defined(a, op, c, t):
    """C defines a << c of a signed type only while the result fits; counts
    at or above the width are the harness's own (0 or the sign fill)."""
    if op == "<<" and t in SIGNED:
        return a >= 0 and (a << c) < 1 << (BITS[t] - 1)
    return True


def programs():
    rng = random.Random(33)
    progs = []
    ops = [("add", "+", lambda a, b: a + b), ("sub", "-", lambda a, b: a - b),
           ("and", "&", lambda a, b: a & b), ("or", "|", lambda a, b: a | b),
           ("xor", "^", lambda a, b: a ^ b)]
    for t in ("l", "ul"):
        for name, op, f in ops:
            progs.append(binop("%s_%s" % (name, t), op, t, pairs_for(t, rng, 30), f))
    # unary minus and complement, compound forms on globals, locals and parameters
    for t in ("l", "ul"):
        p = Prog("unary_%s" % t, "unary and compound forms of %s" % CTYPE[t], t)
        forms = [("neg", "r = -x;", lambda a, b: -a), ("compl", "r = ~x;", lambda a, b: ~a),
                 ("aplus", "r = x;\n  r += y;", lambda a, b: a + b),
                 ("aminus", "r = x;\n  r -= y;", lambda a, b: a - b),
                 ("aand", "r = x;\n  r &= y;", lambda a, b: a & b),
                 ("aor", "r = x;\n  r |= y;", lambda a, b: a | b),
                 ("axor", "r = x;\n  r ^= y;", lambda a, b: a ^ b),
                 ("bit", "r = x;\n  r |= 0x01000000L;\n  r |= 0x100L;", lambda a, b: a | 0x01000100),
                 ("bitc", "r = x;\n  r &= ~0x01000000L;\n  r &= ~1L;\n  r = r & ~0x100L;\n  r = r | 0x10000L;",
                  lambda a, b: (a & ~0x01000101) | 0x10000),
                 ("inc", "r = x;\n  r++;", lambda a, b: a + 1),
                 ("dec", "r = x;\n  r--;", lambda a, b: a - 1),
                 ("local", "%s l;\n  l = x;\n  l += y;\n  l ^= 0x5AL;\n  r = l;" % CTYPE[t],
                  lambda a, b: (a + b) ^ 0x5A)]
        for fn, body, _ in forms:
            p.funcs.append("void t_%s(void) {\n  %s\n  check();\n}" % (fn, body))
        p.funcs.append("%s t_par(%s a, %s b) {\n  a += b;\n  return a;\n}" % (CTYPE[t], CTYPE[t], CTYPE[t]))
        p.funcs.append("void t_param(void) {\n  r = t_par(x, y);\n  check();\n}")
        forms.append(("param", None, lambda a, b: a + b))
        ed = edge(t)
        for fn, _, f in forms:
            for a in ed[1:4]:
                b = wrap(rng.getrandbits(32), t) if fn not in ("inc", "dec", "bitc") else 0
                e = wrap(f(a, b), t)
                p.case(["x = %s" % lit(a, t), "y = %s" % lit(b, t), "e = %s" % lit(e, t)], "t_" + fn,
                       "%s(%s, %s) = %s" % (fn, lit(a, t), lit(b, t), lit(e, t)))
        progs.append(p)
    # compares in branches
    for t in ("l", "ul"):
        p = Prog("compare_%s" % t, "compares of %s in branches" % CTYPE[t], t, "uc")
        rels = [("lt", "<"), ("ge", ">="), ("gt", ">"), ("le", "<="), ("eq", "=="), ("ne", "!=")]
        for fn, rel in rels:
            p.funcs.append("void t_%s(void) {\n  r = 1;\n  if (x %s y)\n    r = 2;\n  check();\n}" % (fn, rel))
        p.funcs.append("void t_z(void) {\n  r = 1;\n  if (x == 0)\n    r = 2;\n  check();\n}")
        p.funcs.append("void t_k(void) {\n  r = 1;\n  if (x < 0x10000L)\n    r = 2;\n  check();\n}")
        ed = edge(t)
        prs = [(ed[0], ed[1]), (ed[1], ed[0]), (ed[2], ed[2]), (ed[2], ed[3]), (ed[4], ed[5]),
               (0x12345678, 0x12345679), (0x12340000, 0x12330000)]
        if t in SIGNED:
            prs += [(ed[-3], ed[-2]), (ed[-2], ed[-3]), (-1, 1), (1, -1)]
        else:
            prs += [(0x80000000, 0x7FFFFFFF)]
        import operator
        opf = {"<": operator.lt, ">=": operator.ge, ">": operator.gt, "<=": operator.le,
               "==": operator.eq, "!=": operator.ne}
        for fn, rel in rels:
            for a, b in prs:
                a, b = wrap(a, t), wrap(b, t)
                e = 2 if opf[rel](a, b) else 1
                p.case(["x = %s" % lit(a, t), "y = %s" % lit(b, t), "e = %d" % e], "t_" + fn,
                       "%s %s %s" % (lit(a, t), rel, lit(b, t)))
        for a in (0, 1, 0x10000, 0xFFFF, -1):
            a = wrap(a, t)
            p.case(["x = %s" % lit(a, t), "e = %d" % (2 if a == 0 else 1)], "t_z", "%s == 0" % lit(a, t))
            p.case(["x = %s" % lit(a, t), "e = %d" % (2 if a < 0x10000 else 1)], "t_k",
                   "%s < 0x10000" % lit(a, t))
        progs.append(p)
    # conversions between every pair of widths and signs
    for dst in ("l", "ul"):
        p = Prog("conv_to_%s" % dst, "conversions to %s" % CTYPE[dst], dst)
        p.extra.append("signed char sc;\nunsigned char uc;\nint si;\nunsigned int ui;\nlong sl;\nunsigned long ul;")
        for src in ("c", "uc", "i", "ui", "l" if dst == "ul" else "ul"):
            v = {"c": "sc", "uc": "uc", "i": "si", "ui": "ui", "l": "sl", "ul": "ul"}[src]
            p.funcs.append("void t_%s(void) {\n  r = %s;\n  check();\n}" % (src, v))
            for a in (0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x80000000, 0xFFFFFFFF):
                a = wrap(a, src)
                e = wrap(a, dst)
                p.case(["%s = %s" % (v, lit(a, src)), "e = %s" % lit(e, dst)], "t_" + src,
                       "(%s)%s" % (CTYPE[dst], lit(a, src)))
        progs.append(p)
    for dst in ("c", "uc", "i", "ui"):
        # a signed char result is compared through an unsigned char copy
        p = Prog("conv_from_%s" % dst, "conversions of long values to %s" % CTYPE[dst], "l",
                 "uc" if dst == "c" else dst)
        p.extra.append("unsigned long ul;\nsigned char rc;")
        via = "rc = %s;\n  r = rc;" if dst == "c" else "r = %s;"
        p.funcs.append("void t_l(void) {\n  %s\n  check();\n}" % (via % "x"))
        p.funcs.append("void t_ul(void) {\n  %s\n  check();\n}" % (via % "ul"))
        for a in (0, 1, -1, 0x7F, 0x80, 0x1234, 0x8001, 0x12345678, 0x7FFFFFFF, -0x80000000):
            p.case(["x = %s" % lit(a, "l"), "e = %s" % lit(wrap(a, p.rt), p.rt)], "t_l",
                   "(%s)%s" % (CTYPE[dst], lit(a, "l")))
            p.case(["ul = %s" % lit(a, "ul"), "e = %s" % lit(wrap(a, p.rt), p.rt)], "t_ul",
                   "(%s)%s" % (CTYPE[dst], lit(a, "ul")))
        progs.append(p)
    # shifts by constants and by a variable count
    for t in ("l", "ul"):
        for op in ("<<", ">>"):
            nm = "shl" if op == "<<" else "shr"
            p = Prog("%s_%s" % (nm, t), "shifts %s of %s" % (op, CTYPE[t]), t)
            counts = [0, 1, 7, 8, 15, 16, 23, 31]
            for c in counts:
                p.funcs.append("void t_%d(void) {\n  r = x %s %d;\n  check();\n}" % (c, op, c))
            p.funcs.append("void t_v(void) {\n  r = x %s cnt;\n  check();\n}" % op)
            p.funcs.append("void t_a(void) {\n  r = x;\n  r %s= cnt;\n  check();\n}" % op)
            for a in ((0x80000001, 0x12345678, -1, 0x5A) if t in SIGNED else (0x80000001, 0x12345678)):
                a = wrap(a, t)
                for c in counts:
                    if not defined(a, op, c, t):
                        continue
                    e = wrap(a << c if op == "<<" else a >> c, t)
                    p.case(["x = %s" % lit(a, t), "e = %s" % lit(e, t)], "t_%d" % c,
                            "%s %s %d" % (lit(a, t), op, c))
                for c in (0, 1, 9, 31, 32, 40):
                    if c < 32 and not defined(a, op, c, t):
                        continue
                    e = wrap(a << c if op == "<<" else a >> c, t)
                    for fn in ("t_v", "t_a"):
                        p.case(["x = %s" % lit(a, t), "cnt = %d" % c, "e = %s" % lit(e, t)], fn,
                               "%s %s cnt %d" % (lit(a, t), op, c))
            progs.append(p)
    # comparisons as values, rotations, shifts of int
    for t in ("l", "ul"):
        p = Prog("values_%s" % t, "comparisons of %s as values, rotations" % CTYPE[t], t)
        import operator
        rels = [("lt", "<", operator.lt), ("ge", ">=", operator.ge), ("eq", "==", operator.eq),
                ("ne", "!=", operator.ne)]
        for fn, rel, _ in rels:
            p.funcs.append("void t_%s(void) {\n  r = x %s y;\n  check();\n}" % (fn, rel))
        p.funcs.append("void t_rl(void) {\n  r = x;\n  r = (r << 3) | (r >> 29);\n  check();\n}")
        p.funcs.append("void t_rr(void) {\n  r = x;\n  r = (r >> 1) | (r << 31);\n  check();\n}")
        ed = edge(t)
        for fn, rel, f in rels:
            for a, b in [(ed[0], ed[1]), (ed[2], ed[1]), (ed[-1], ed[-2]), (ed[3], ed[3])]:
                a, b = wrap(a, t), wrap(b, t)
                p.case(["x = %s" % lit(a, t), "y = %s" % lit(b, t), "e = %d" % (1 if f(a, b) else 0)],
                       "t_" + fn, "%s %s %s" % (lit(a, t), rel, lit(b, t)))
        if t == "ul":
            for a in (0x80000001, 0x12345678, 0xF0000000):
                p.case(["x = %s" % lit(a, t), "e = %s" % lit(((a << 3) | (a >> 29)) & 0xFFFFFFFF, t)],
                       "t_rl", "rotate %s left by 3" % lit(a, t))
                p.case(["x = %s" % lit(a, t), "e = %s" % lit(((a >> 1) | (a << 31)) & 0xFFFFFFFF, t)],
                       "t_rr", "rotate %s right by 1" % lit(a, t))
        progs.append(p)
    # mixed widths: int and unsigned int operands added to and taken from
    # long values (the usual conversions)
    for t in ("l", "ul"):
        p = Prog("mixed_%s" % t, "%s with int operands" % CTYPE[t], t)
        p.extra.append("int si;\nunsigned int ui;")
        forms = [("ps", "r = x;\n  r += si;", lambda a, b: a + wrap(b, "i")),
                 ("ms", "r = x;\n  r -= si;", lambda a, b: a - wrap(b, "i")),
                 ("pu", "r = x;\n  r += ui;", lambda a, b: a + wrap(b, "ui")),
                 ("mu", "r = x;\n  r -= ui;", lambda a, b: a - wrap(b, "ui")),
                 ("xs", "r = x + si;", lambda a, b: a + wrap(b, "i")),
                 ("yu", "r = ui + x;", lambda a, b: a + wrap(b, "ui")),
                 ("zs", "r = x - si;", lambda a, b: a - wrap(b, "i"))]
        for fn, body, _ in forms:
            p.funcs.append("void t_%s(void) {\n  %s\n  check();\n}" % (fn, body))
        for fn, _, f in forms:
            var = "si" if fn.endswith("s") else "ui"
            for a, b in [(0, -1), (0x7FFFFF00, 1), (0x12345678, 0x8000), (-1, 0x7FFF), (0x10000, -300)]:
                a = wrap(a, t)
                b = wrap(b, "i" if var == "si" else "ui")
                e = wrap(f(a, b), t)
                p.case(["x = %s" % lit(a, t), "%s = %s" % (var, lit(b, "i" if var == "si" else "ui")),
                        "e = %s" % lit(e, t)], "t_" + fn, "%s %s" % (fn, lit(b, "i" if var == "si" else "ui")))
        progs.append(p)
    # nested expressions (values through temporaries) and compares with
    # widened int operands
    for t in ("l", "ul"):
        p = Prog("nested_%s" % t, "nested expressions of %s" % CTYPE[t], t)
        p.extra.append("%s z;\nint si;" % CTYPE[t])
        forms = [("sum3", "r = x + y + z;", lambda a, b, c, i: a + b + c),
                 ("shadd", "r = (x << 3) + y;", lambda a, b, c, i: (a << 3) + b),
                 ("andor", "r = (x & y) | z;", lambda a, b, c, i: (a & b) | c),
                 ("negsum", "r = -(x + y);", lambda a, b, c, i: -(a + b)),
                 ("mixed", "r = x - (y ^ si);", lambda a, b, c, i: a - (b ^ wrap(i, t))),
                 ("ltw", "r = 1;\n  if (x < si)\n    r = 2;", lambda a, b, c, i: 2 if a < i else 1),
                 ("eqw", "r = 1;\n  if (x == si)\n    r = 2;", lambda a, b, c, i: 2 if a == wrap(i, t) else 1),
                 ("call", "r = t_dif(x ^ y, z | x);", lambda a, b, c, i: (a ^ b) - (c | a))]
        p.funcs.append("%s t_dif(%s a, %s b) {\n  return a - b;\n}" % ((CTYPE[t],) * 3))
        for fn, body, _ in forms:
            p.funcs.append("void t_%s(void) {\n  %s\n  check();\n}" % (fn, body))
        vals = [(1, 2, 3, -1), (0x7FFF0000, 0x12345, 0x80000000, 300), (-5, 7, -9, -5)]
        for fn, _, f in forms:
            for a, b, c, i in vals:
                a, b, c = wrap(a, t), wrap(b, t), wrap(c, t)
                if t in SIGNED and fn in ("sum3", "shadd", "negsum", "mixed", "call"):
                    r = f(a, b, c, i)
                    if r != wrap(r, t) or (fn == "shadd" and wrap(a << 3, t) != a << 3):
                        continue  # signed overflow: undefined in C
                if fn == "ltw" and t not in SIGNED:
                    i = abs(i)
                e = wrap(f(a, b, c, i), t)
                p.case(["x = %s" % lit(a, t), "y = %s" % lit(b, t), "z = %s" % lit(c, t),
                        "si = %s" % lit(i, "i"), "e = %s" % lit(e, t)], "t_" + fn,
                       "%s(%s, %s, %s, %s)" % (fn, lit(a, t), lit(b, t), lit(c, t), i))
        progs.append(p)
    # conversions of computed values: call results and sums cut to narrower
    # types, widened to long long and cut back
    for t in ("l", "ul"):
        p = Prog("conv_values_%s" % t, "conversions of computed %s values" % CTYPE[t], t)
        p.extra.append("/* OPTIONS qvgen: --ll=3 */\nint si;\nunsigned char uc;\nlong long g;\n_Bool bo;")
        p.funcs.append("%s t_f(void) {\n  return x;\n}" % CTYPE[t])
        forms = [("ci", "si = t_f();\n  r = si;", lambda a, b: wrap(a, "i")),
                 ("cc", "uc = t_f();\n  r = uc;", lambda a, b: wrap(a, "uc")),
                 ("si", "si = x + y;\n  r = si;", lambda a, b: wrap(a + b, "i")),
                 ("cu", "uc = x ^ y;\n  r = uc;", lambda a, b: wrap(a ^ b, "uc")),
                 ("gw", "g = x + y;\n  r = g - 1;", lambda a, b: wrap(wrap(a + b, t), "o") - 1),
                 ("bo", "bo = x;\n  r = bo;\n  r += bo;", lambda a, b: 2 if a else 0),
                 ("bs", "bo = x + y;\n  r = y + bo;", lambda a, b: b + (1 if wrap(a + b, t) else 0))]
        for fn, body, _ in forms:
            p.funcs.append("void t_%s(void) {\n  %s\n  check();\n}" % (fn, body))
        for fn, _, f in forms:
            for a, b in [(0x12345678, 0x1111), (-1, 1), (0x7FFF8080, 0x8000), (0x80000000, -5), (0, 0)]:
                a, b = wrap(a, t), wrap(b, t)
                if t in SIGNED and fn in ("si", "gw") and wrap(a + b, t) != a + b:
                    continue  # signed overflow: undefined in C
                e = wrap(f(a, b), t)
                p.case(["x = %s" % lit(a, t), "y = %s" % lit(b, t), "e = %s" % lit(e, t)], "t_" + fn,
                       "%s(%s, %s)" % (fn, lit(a, t), lit(b, t)))
        progs.append(p)
    for t in ("i", "ui"):
        p = Prog("shift_%s" % t, "shifts of %s" % CTYPE[t], t)
        counts = [0, 1, 7, 8, 9, 15]
        for c in counts:
            p.funcs.append("void t_r%d(void) {\n  r = x >> %d;\n  check();\n}" % (c, c))
            if t == "ui":
                p.funcs.append("void t_l%d(void) {\n  r = x << %d;\n  check();\n}" % (c, c))
        p.funcs.append("void t_v(void) {\n  r = x >> cnt;\n  check();\n}")
        p.funcs.append("void t_a(void) {\n  r = x;\n  r <<= cnt;\n  check();\n}")
        for a in (0x8001, 0x1234, 0xFFFF):
            a = wrap(a, t)
            for c in counts:
                p.case(["x = %s" % lit(a, t), "e = %s" % lit(wrap(a >> c, t), t)], "t_r%d" % c,
                       "%s >> %d" % (lit(a, t), c))
                if t == "ui":
                    p.case(["x = %s" % lit(a, t), "e = %s" % lit(wrap(a << c, t), t)], "t_l%d" % c,
                           "%s << %d" % (lit(a, t), c))
            for c in (0, 3, 15, 16, 20):
                p.case(["x = %s" % lit(a, t), "cnt = %d" % c, "e = %s" % lit(wrap(a >> c, t), t)], "t_v",
                       "%s >> cnt %d" % (lit(a, t), c))
                if t == "ui":
                    p.case(["x = %s" % lit(a, t), "cnt = %d" % c, "e = %s" % lit(wrap(a << c, t), t)],
                           "t_a", "%s <<= cnt %d" % (lit(a, t), c))
        progs.append(p)
    return progs


def cdiv(a, b, op, t):
    """a / b or a % b with C's rules (truncation toward zero, the remainder
    taking the dividend's sign) and the library's x / 0 = 0, x % 0 = x."""
    if b == 0:
        return 0 if op == "/" else a
    q = abs(a) // abs(b)
    if (a < 0) != (b < 0):
        q = -q
    return wrap(q if op == "/" else a - q * b, t)


def muldiv(types=("i", "ui", "l", "ul"), prefix=""):
    """Multiply, divide and modulo (calls of the run-time helpers): edge
    values and random pairs, constant divisors (powers of two, which become
    shifts of unsigned operands, and negative ones), compound forms on
    globals, locals and parameters."""
    rng = random.Random(6)
    out = []
    for t in types:
        b = BITS[t]
        ed = edge(t)
        lo = -(1 << (b - 1)) if t in SIGNED else 0
        for nm, op in (("mul", "*"), ("div", "/"), ("mod", "%")):
            p = Prog("%s%s_%s" % (prefix, nm, t), "%s of %s" % (op, CTYPE[t]), t)
            p.funcs.append("void t_op(void) {\n  r = x %s y;\n  check();\n}" % op)
            p.funcs.append("void t_as(void) {\n  r = x;\n  r %s= y;\n  check();\n}" % op)
            p.funcs.append("void t_loc(void) {\n  %s l;\n  l = x;\n  l %s= y;\n  r = l;\n  check();\n}"
                           % (CTYPE[t], op))
            p.funcs.append("%s t_par(%s a, %s b) {\n  a %s= b;\n  return a;\n}" % ((CTYPE[t],) * 3 + (op,)))
            p.funcs.append("void t_pa(void) {\n  r = t_par(x, y);\n  check();\n}")
            # a constant divisor 0 gives the library's values (x / 0 = 0, x % 0 = x)
            consts = [0, 1, 2, 8, 3, 10, 255] + ([-1, -2, -8, -3] if t in SIGNED else [1 << (b - 1)])
            if nm == "mul":
                consts = [2, 3, 8, 10, 255] + ([-1, -3] if t in SIGNED else [])
            for k in consts:
                fn = "t_k%s%d" % ("m" if k < 0 else "", abs(k))
                p.funcs.append("void %s(void) {\n  r = x %s %s;\n  check();\n}" % (fn, op, lit(k, t)))
            divisors = [0, 1, 2, -1, -2, 3, 255, -128, 7, 0x100] if nm != "mul" else []
            hi = (1 << (b - 1)) - 1 if t in SIGNED else (1 << b) - 1
            dividends = [0, 1, -1, lo if t in SIGNED else 0x80, hi, 0x1234]
            pairs = [(a, wrap(d, t)) for a in dividends for d in divisors]
            if t in SIGNED and nm != "mul":
                pairs.append((lo, wrap(-1, t)))
            if nm == "mul":
                pairs = [(a, c) for a in dividends for c in dividends + [3, 255, -128]]
            pairs += [(wrap(rng.getrandbits(b), t), wrap(rng.getrandbits(rng.choice([b, b // 2, 8])), t))
                      for _ in range(8)]

            def res(a, c):
                if nm == "mul":
                    r = a * c
                    return r if t not in SIGNED or r == wrap(r, t) else None  # signed overflow
                return cdiv(a, c, op, t)
            seen = set()
            for a, c in pairs:
                a, c = wrap(a, t), wrap(c, t)
                e = res(a, c)
                if e is None or (a, c) in seen:
                    continue
                seen.add((a, c))
                fn = ("t_op", "t_as", "t_loc", "t_pa")[len(seen) % 4]
                p.case(["x = %s" % lit(a, t), "y = %s" % lit(c, t), "e = %s" % lit(wrap(e, t), t)], fn,
                       "%s %s %s = %s" % (lit(a, t), op, lit(c, t), lit(wrap(e, t), t)))
            for k in consts:
                fn = "t_k%s%d" % ("m" if k < 0 else "", abs(k))
                for a in (wrap(-1, t), hi, wrap(0x1234567, t)):
                    e = res(a, wrap(k, t))
                    if e is None:
                        continue
                    p.case(["x = %s" % lit(a, t), "e = %s" % lit(wrap(e, t), t)], fn,
                           "%s %s %s" % (lit(a, t), op, lit(k, t)))
            out.append(p)
    return out


def bits():
    """Bit objects given wide values (their low bit) and read back as long
    and long long numbers."""
    progs = []
    for t in ("l", "ul"):
        p = Prog("bits_%s" % t, "bit objects and %s values" % CTYPE[t], t)
        p.extra.append("/* OPTIONS qvgen: --ll=3 */\nbit bo, bq;\nlong long g;")
        forms = [("st", "bo = x;\n  r = bo;", lambda a, b: a & 1),
                 ("sum", "bo = x;\n  r = y + bo;", lambda a, b: b + (a & 1)),
                 ("two", "bo = x;\n  bq = y;\n  r = bo;\n  r += bq;", lambda a, b: (a & 1) + (b & 1)),
                 ("ll", "bo = x + y;\n  g = bo;\n  r = g;", lambda a, b: wrap(a + b, t) & 1),
                 ("rel", "bo = x < y;\n  r = bo;", lambda a, b: 1 if a < b else 0)]
        for fn, body, _ in forms:
            p.funcs.append("void t_%s(void) {\n  %s\n  check();\n}" % (fn, body))
        for fn, _, f in forms:
            for a, b in [(0x12345679, 0x1000), (-2, 1), (0x80000000, 0x7FFFFFFF), (0, 0)]:
                a, b = wrap(a, t), wrap(b, t)
                if t in SIGNED and fn in ("sum", "ll") and wrap(a + b + 1, t) != a + b + 1:
                    continue  # signed overflow: undefined in C
                p.case(["x = %s" % lit(a, t), "y = %s" % lit(b, t), "e = %s" % lit(wrap(f(a, b), t), t)],
                       "t_" + fn, "%s(%s, %s)" % (fn, lit(a, t), lit(b, t)))
        progs.append(p)
    return progs


def banked():
    """Compares and in-place shifts of long objects in different banks: the
    paths that meet at a compare's or shift loop's own label arrive with
    different banks selected, so what follows selects its bank anew."""
    p = Prog("banked_l", "compares and shifts of long objects in banks 1 to 3", "l")
    p.extra.append("/* OPTIONS qvfront: -QX_s,0,bank1 -QY_s,0,bank2 -QZ_s,0,bank3 */\n"
                   "/* Asked for, not required: on the one-bank K14M1 they fall back to bank 0. */\n"
                   "/* OPTIONS qvgen: --addrqual=request */\n"
                   "bank1 long bx;\nbank2 long by;\nbank1 unsigned long ux;\nbank2 unsigned long uy;\n"
                   "bank3 unsigned char bn;\nbank1 long r1;\nbank2 long r2;")
    import operator
    rels = [("lt", "<", operator.lt), ("ge", ">=", operator.ge), ("eq", "==", operator.eq),
            ("gt", ">", operator.gt)]
    # the result lies in the bank of one operand or of the other
    body = "void t_%s(void) {\n  r%d = 1;\n  if (%s %s %s)\n    r%d = 2;\n  r = r%d;\n  check();\n}"
    value = "void t_%s(void) {\n  r%d = %s %s %s;\n  r = r%d;\n  check();\n}"
    for fn, rel, _ in rels:
        for k in (1, 2):
            p.funcs.append(body % ("%s%d" % (fn, k), k, "bx", rel, "by", k, k))
            p.funcs.append(body % ("u%s%d" % (fn, k), k, "ux", rel, "uy", k, k))
            p.funcs.append(value % ("v%s%d" % (fn, k), k, "bx", rel, "by", k))
            p.funcs.append(value % ("vu%s%d" % (fn, k), k, "ux", rel, "uy", k))
    p.funcs.append("void t_shl(void) {\n  bx <<= bn;\n  r = bx;\n  check();\n}")
    p.funcs.append("void t_shr(void) {\n  bx >>= bn;\n  r = bx;\n  check();\n}")
    for fn, rel, f in rels:
        for a, b in [(0x12345678, 0x22345678), (-1, 1), (5, 5), (0x10000, 0x100)]:
            k = 1 + (a + b) % 2
            p.case(["bx = %s" % lit(a, "l"), "by = %s" % lit(b, "l"), "e = %d" % (2 if f(a, b) else 1)],
                   "t_%s%d" % (fn, k), "%s %s %s" % (lit(a, "l"), rel, lit(b, "l")))
            ua, ub = wrap(a, "ul"), wrap(b, "ul")
            p.case(["ux = %s" % lit(ua, "ul"), "uy = %s" % lit(ub, "ul"), "e = %d" % (2 if f(ua, ub) else 1)],
                   "t_u%s%d" % (fn, 3 - k), "%s %s %s" % (lit(ua, "ul"), rel, lit(ub, "ul")))
            p.case(["bx = %s" % lit(a, "l"), "by = %s" % lit(b, "l"), "e = %d" % (1 if f(a, b) else 0)],
                   "t_v%s%d" % (fn, 3 - k), "value of %s %s %s" % (lit(a, "l"), rel, lit(b, "l")))
            p.case(["ux = %s" % lit(ua, "ul"), "uy = %s" % lit(ub, "ul"), "e = %d" % (1 if f(ua, ub) else 0)],
                   "t_vu%s%d" % (fn, k), "value of %s %s %s" % (lit(ua, "ul"), rel, lit(ub, "ul")))
    for a in (0x12345678, -0x1234568):
        for c in (0, 3):
            p.case(["bx = %s" % lit(a, "l"), "bn = %d" % c, "e = %s" % lit(wrap(a << c, "l"), "l")], "t_shl",
                   "%s <<= %d" % (lit(a, "l"), c))
            p.case(["bx = %s" % lit(a, "l"), "bn = %d" % c, "e = %s" % lit(a >> c, "l")], "t_shr",
                   "%s >>= %d" % (lit(a, "l"), c))
    return [p]


def split(progs, most=32):
    """Programs of more cases than fit one code page of the 4-bank chip
    (with its bank selection) become several with the same functions."""
    out = []
    for p in progs:
        if len(p.cases) <= most:
            out.append(p)
            continue
        for k in range(0, len(p.cases), most):
            q = Prog("%s_%d" % (p.name, k // most + 1), p.title, p.t, p.rt)
            q.funcs, q.extra, q.cases = p.funcs, p.extra, p.cases[k:k + most]
            out.append(q)
    return out


def wide64():
    """8-byte cases (long long with 64-bit arithmetic), on the four-page chip."""
    rng = random.Random(64)
    out = []
    ops = [("add", "+", lambda a, b: a + b), ("sub", "-", lambda a, b: a - b),
           ("and", "&", lambda a, b: a & b), ("xor", "^", lambda a, b: a ^ b)]
    for t in ("o", "uo"):
        for name, op, f in ops:
            out.append(binop("p4_%s_%s" % (name, t), op, t, pairs_for(t, rng, 24), f))
        p = Prog("p4_shift_%s" % t, "shifts of %s" % CTYPE[t], t)
        counts = [0, 1, 7, 8, 16, 31, 32, 63]
        for c in counts:
            p.funcs.append("void t_l%d(void) {\n  r = x << %d;\n  check();\n}" % (c, c))
            p.funcs.append("void t_r%d(void) {\n  r = x >> %d;\n  check();\n}" % (c, c))
        p.funcs.append("void t_v(void) {\n  r = x >> cnt;\n  check();\n}")
        a = wrap(0x8123456789ABCDEF, t)
        for c in counts:
            if defined(a, "<<", c, t):
                p.case(["x = %s" % lit(a, t), "e = %s" % lit(wrap(a << c, t), t)], "t_l%d" % c,
                       "%s << %d" % (lit(a, t), c))
            p.case(["x = %s" % lit(a, t), "e = %s" % lit(wrap(a >> c, t), t)], "t_r%d" % c,
                   "%s >> %d" % (lit(a, t), c))
        for c in (0, 1, 33, 63, 64, 70):
            p.case(["x = %s" % lit(a, t), "cnt = %d" % c, "e = %s" % lit(wrap(a >> c, t), t)], "t_v",
                   "%s >> cnt %d" % (lit(a, t), c))
        out.append(p)
        p = Prog("p4_compare_%s" % t, "compares of %s" % CTYPE[t], t, "uc")
        import operator
        rels = [("lt", "<", operator.lt), ("ge", ">=", operator.ge), ("eq", "==", operator.eq)]
        for fn, rel, _ in rels:
            p.funcs.append("void t_%s(void) {\n  r = 1;\n  if (x %s y)\n    r = 2;\n  check();\n}" % (fn, rel))
        ed = edge(t)
        for fn, rel, f in rels:
            for a, b in [(ed[0], ed[1]), (ed[2], ed[1]), (ed[-1], ed[-2]), (0x100000000, 0xFFFFFFFF),
                         (ed[3], ed[3])]:
                a, b = wrap(a, t), wrap(b, t)
                p.case(["x = %s" % lit(a, t), "y = %s" % lit(b, t), "e = %d" % (2 if f(a, b) else 1)],
                       "t_" + fn, "%s %s %s" % (lit(a, t), rel, lit(b, t)))
        out.append(p)
    return out


def paged():
    """Programs larger than one code page, for the four-page chip: every
    shift case of a type in one program."""
    out = wide64() + split(muldiv(("o", "uo"), "p4_"))
    for p in programs():
        if p.name in ("shr_l", "shl_ul"):
            p.name = "p4_" + p.name
            p.title += ", in one program over several code pages"
            out.append(p)
    return out


BITS.update({"m": 24, "um": 24})
SIGNED.add("m")


class PProg:
    """A p-code program (a .p1 case) of one type, for the types C cannot
    write here (3-byte integers): globals x, y, r, e of the type, a check
    function counting differences, functions under test (p-code statement
    bodies) and main's cases."""

    def __init__(self, name, title, t):
        self.name, self.title, self.t = name, title, t
        self.funcs = []
        self.cases = []
        self.extra = []  # harness lines (/* ... */) after the title

    def num(self, v):
        return str(wrap(v, self.t))

    def case(self, stores, fn, comment):
        self.cases.append((stores, fn, comment))

    def text(self):
        t = self.t
        out = ["/* %s (written by gencases.py) */" % self.title] + self.extra + [
               "Version 4.0 TAL-ZEN Software Intermediate Code", "[p k_qvcfe_2.40 ]",
               "\"1 %s.p1" % self.name]
        out += ["[v _%s `%s 1 E ]" % (v, t) for v in ("x", "y", "r", "e")]
        out += ["[v _cnt `uc 1 E ]", "[v _si `i 1 E ]", "[v _sl `l 1 E ]"]
        out += ["[v _%s `ui 1 E ]" % v for v in ("fails", "first", "id")]
        out += ["[v _check `(v 1 E ]", "{", "[e :U _check ]", "[e $ ! != _r _e 2 ]", "{",
                "[e =+ _fails -> 1 `ui ]", "[e $ ! == _first -> 0 `ui 3 ]", "[e = _first _id ]",
                "[e :U 3 ]", "}", "[e :U 2 ]", "[e :UE 1 ]", "}"]
        label = 10
        for name, body, params in self.funcs:
            label += 1
            if params:
                out += ["[v _%s `(%s 1 E`%s`%s ]" % (name, t, t, t), "{", "[v _a `%s 1 P0 ]" % t,
                        "[v _b `%s 1 P1 ]" % t]
            else:
                out += ["[v _%s `(v 1 E ]" % name, "{"]
            out.append("[e :U _%s ]" % name)
            out += ["[e %s ]" % b.replace("{L}", str(label + 500)).replace("{T}", t) for b in body]
            if not params:
                out.append("[e ( _check .. ]")
            out += ["[e :UE %d ]" % label, "}"]
        out += ["[v _main `(v 1 E ]", "{", "[e :U _main ]"]
        for n, (stores, fn, comment) in enumerate(self.cases, 1):
            out.append("[e = _id -> %d `ui ]" % n)
            for var, v in stores:
                out.append("[e = _%s -> %s `%s ]" % (var, wrap(v, "uc" if var == "cnt" else t),
                                                     "uc" if var == "cnt" else t))
            out.append("[e ( _%s .. ]" % fn)
        out += ["[e :UE 9 ]", "}", "/* EXPECT _fails:2 = 0 */", "/* EXPECT _first:2 = 0 */"]
        return "\n".join(out) + "\n"


def tribyte():
    """3-byte integers (short long) of both signs as p-code programs: every
    operator, shifts by constants and by a variable, compares, conversions
    and calls."""
    rng = random.Random(24)
    out = []
    for t in ("m", "um"):
        lo = -(1 << 23) if t in SIGNED else 0
        hi = (1 << 23) - 1 if t in SIGNED else (1 << 24) - 1
        vals = [0, 1, -1, lo, hi, lo + 1, 0x7F, 0x80, 0xFF, 0x100, 0x8000, 0x123456]
        pairs = [(a, b) for a in vals[:5] for b in vals[:5]] + [
            (rng.getrandbits(24), rng.getrandbits(rng.choice([24, 12, 8]))) for _ in range(6)]

        def ok(v):
            return t not in SIGNED or v == wrap(v, t)
        ops = [("add", "+", lambda a, b: a + b), ("sub", "-", lambda a, b: a - b),
               ("and", "&", lambda a, b: a & b), ("or", "|", lambda a, b: a | b),
               ("xor", "^", lambda a, b: a ^ b), ("mul", "*", lambda a, b: a * b),
               ("div", "/", lambda a, b: cdiv(a, b, "/", t)), ("mod", "%", lambda a, b: cdiv(a, b, "%", t))]
        for nm, op, f in ops:
            p = PProg("tri_%s_%s" % (nm, t), "%s of 3-byte %s integers" % (op, "signed" if t in SIGNED else
                                                                              "unsigned"), t)
            p.funcs.append(("t_op", ["= _r %s _x _y" % op], False))
            p.funcs.append(("t_as", ["= _r _x", "=%s _r _y" % op], False))
            p.funcs.append(("t_par", ["=%s _a _b" % op, ") _a", "$UE {L}"], True))
            p.funcs.append(("t_pa", ["= _r ( _t_par , (. _x (. _y"], False))
            prs = pairs + ([(a, d) for a in vals[5:] for d in (0, -1, 3, -128)] if nm in ("div", "mod") else [])
            for k, (a, b) in enumerate(prs):
                a, b = wrap(a, t), wrap(b, t)
                r = f(a, b)
                if nm in ("add", "sub", "mul") and not ok(r):
                    continue  # signed overflow: undefined in C
                p.case([("x", a), ("y", b), ("e", r)], ("t_op", "t_as", "t_pa")[k % 3],
                       "%d %s %d" % (a, op, b))
            out.append(p)
        p = PProg("tri_unary_%s" % t, "unary, shifts, compares and conversions of 3-byte integers", t)
        p.funcs += [("t_neg", ["= _r -U _x"], False), ("t_compl", ["= _r ~ _x"], False),
                    ("t_inc", ["= _r _x", "=+ _r -> 1 `{T}"], False)]
        counts = [0, 1, 7, 8, 16, 23]
        for c in counts:
            p.funcs.append(("t_l%d" % c, ["= _r << _x -> %d `%s" % (c, t)], False))
            p.funcs.append(("t_r%d" % c, ["= _r >> _x -> %d `%s" % (c, t)], False))
        p.funcs += [("t_lv", ["= _r << _x -> -> _cnt `i `{T}"], False),
                    ("t_rv", ["= _r >> _x -> -> _cnt `i `{T}"], False),
                    ("t_lt", ["= _r -> 1 `{T}", "$ ! < _x _y {L}", "= _r -> 2 `{T}", ":U {L}"], False),
                    ("t_eq", ["= _r -> 1 `{T}", "$ ! == _x _y {L}", "= _r -> 2 `{T}", ":U {L}"], False),
                    ("t_ci", ["= _si -> _x `i", "= _r -> _si `{T}"], False),
                    ("t_cl", ["= _sl -> _x `l", "= _r -> ^ _sl -> 1 `l `{T}"], False)]
        for a in (0x800001, 0x123456, 0xFFFFFF):
            a = wrap(a, t)
            p.case([("x", a), ("e", -a)], "t_neg", "-%d" % a) if ok(-a) else None
            p.case([("x", a), ("e", ~a)], "t_compl", "~%d" % a)
            if ok(a + 1):
                p.case([("x", a), ("e", a + 1)], "t_inc", "%d + 1" % a)
            for c in counts:
                if t not in SIGNED or (a >= 0 and (a << c) <= hi):
                    p.case([("x", a), ("e", a << c)], "t_l%d" % c, "%d << %d" % (a, c))
                p.case([("x", a), ("e", a >> c)], "t_r%d" % c, "%d >> %d" % (a, c))
            for c in (0, 5, 23, 24):
                e = a >> min(c, 24) if c < 24 else (-1 if a < 0 else 0)
                p.case([("x", a), ("cnt", c), ("e", e)], "t_rv", "%d >> cnt %d" % (a, c))
                if t not in SIGNED:
                    p.case([("x", a), ("cnt", c), ("e", (a << c) if c < 24 else 0)], "t_lv",
                           "%d << cnt %d" % (a, c))
            p.case([("x", a), ("e", wrap(wrap(a, "i"), t))], "t_ci", "(int)%d" % a)
            p.case([("x", a), ("e", wrap(wrap(a, "l") ^ 1, t))], "t_cl", "(long)%d ^ 1" % a)
            for b in (a, a + 1, wrap(lo, t)):
                b = wrap(b, t)
                p.case([("x", a), ("y", b), ("e", 2 if a < b else 1)], "t_lt", "%d < %d" % (a, b))
                p.case([("x", a), ("y", b), ("e", 2 if a == b else 1)], "t_eq", "%d == %d" % (a, b))
        out.append(p)
    res = []
    most = 48  # cases a program: one code page of the four-bank chip
    for p in out:
        if len(p.cases) <= most:
            res.append(p)
            continue
        for k in range(0, len(p.cases), most):
            q = PProg("%s_%d" % (p.name, k // most + 1), p.title, p.t)
            q.funcs, q.cases = p.funcs, p.cases[k:k + most]
            res.append(q)
    return res


def cmp_constants(t):
    """Constants a compare meets: zero, one-byte values, a one in each
    byte above the lowest (0x0100 style), zero low bytes, 0xFF runs, the
    top bit, and for signed types negative values and the limits."""
    b = BITS[t]
    n = b // 8
    ks = [0, 1, 0x80, 0xFF, 0x100, 0x1FF, 0x1234]
    ks += [1 << (8 * i) for i in (range(2, n) if n <= 4 else (2, 4, 7))]
    ks += [(1 << (8 * i)) - 1 for i in (range(3, n + 1) if n <= 4 else (3, 4, 8))]
    ks += [0x12 << (8 * (n - 1)), 0x00FF00FF, 1 << (b - 1), (1 << (b - 1)) - 1]
    if n == 8:
        ks += [0x100000000, 0x123456789ABCDEF0]
    if t in SIGNED:
        ks += [-1, -2, -0x100, -300, -0x10000, -(1 << (b - 1)) + 1]
    else:
        ks += [(1 << b) - 2]
    out = []
    for k in ks:
        k = wrap(k, t)
        if k not in out:
            out.append(k)
    return out


def cmp_operands(k, t):
    """Values of the compared object around a constant k: k - 1, k, k + 1,
    k with one bit of its second, a middle and its top byte changed, and 0
    and the type's limits."""
    b = BITS[t]
    lo = -(1 << (b - 1)) if t in SIGNED else 0
    hi = (1 << (b - 1)) - 1 if t in SIGNED else (1 << b) - 1
    out = []
    for x in (k - 1, k, k + 1, k ^ 0x100, k ^ (1 << (8 * (b // 16))), k ^ (1 << (b - 8)),
              k ^ (1 << (b - 1)), 0, lo, hi):
        x = wrap(x, t)
        if x not in out:
            out.append(x)
    return out


def cmp_mask(x, k):
    """Bit 0: x == k, 1: x != k, 2: x < k, 3: x >= k, 4: x > k, 5: x <= k."""
    return sum(1 << i for i, v in enumerate((x == k, x != k, x < k, x >= k, x > k, x <= k)) if v)


RELS6 = ("==", "!=", "<", ">=", ">", "<=")
# These programs also run on the enhanced mid-range K14E, with the
# mid-range rules (that core has no rules of its own yet), so that the
# compare sequences' enhanced forms run in the simulator.
ENHANCED_TOO = "/* OPTIONS qvgen: -MKORMID */"


def constcmp():
    """Compares of 2-, 3-, 4- and 8-byte objects with constants in branches:
    each function compares one object with one constant by all six
    relations and sets a bit of the result for each that holds. The object
    is a global, a local copy or a parameter, and the values around each
    constant are its boundaries."""
    out = []
    for t in ("i", "ui", "l", "ul", "o", "uo"):
        ks = cmp_constants(t)
        group = 3 if BITS[t] == 64 else 4
        for g in range(0, len(ks), group):
            p = Prog("kcmp_%s_%d" % (t, g // group + 1), "compares of %s with constants" % CTYPE[t], t, "uc")
            p.extra.append(ENHANCED_TOO)
            for j, k in enumerate(ks[g:g + group]):
                fn = "t_%d" % j
                # the object by kind: a global, a local copy, a parameter
                kind = j % 3
                v = {0: "x", 1: "v", 2: "v"}[kind]
                body = ["  r = 0;"] + ["  if (%s %s %s)\n    r |= %d;" % (v, rel, lit(k, t), 1 << i)
                                       for i, rel in enumerate(RELS6)]
                if kind == 0:
                    p.funcs.append("void %s(void) {\n%s\n  check();\n}" % (fn, "\n".join(body)))
                elif kind == 1:
                    p.funcs.append("void %s(void) {\n  %s v;\n  v = x;\n%s\n  check();\n}"
                                   % (fn, CTYPE[t], "\n".join(body)))
                else:
                    p.funcs.append("void %sp(%s v) {\n%s\n  check();\n}\nvoid %s(void) {\n  %sp(x);\n}"
                                   % (fn, CTYPE[t], "\n".join(body), fn, fn))
                for x in cmp_operands(k, t):
                    p.case(["x = %s" % lit(x, t), "e = %d" % cmp_mask(x, k)], fn,
                           "%s against %s" % (lit(x, t), lit(k, t)))
            out.append(p)
    for t in ("m", "um"):
        ks = cmp_constants(t)
        for g in range(0, len(ks), 4):
            p = PProg("kcmp_%s_%d" % (t, g // 4 + 1), "compares of 3-byte integers with constants", t)
            p.extra.append(ENHANCED_TOO)
            for j, k in enumerate(ks[g:g + 4]):
                body = ["= _r -> 0 `{T}"]
                for i, rel in enumerate(RELS6):
                    body += ["$ ! %s _x -> %d `{T} {L}%d" % (rel, k, i), "=| _r -> %d `{T}" % (1 << i),
                             ":U {L}%d" % i]
                p.funcs.append(("t_%d" % j, body, False))
                for x in cmp_operands(k, t):
                    p.case([("x", x), ("e", cmp_mask(x, k))], "t_%d" % j, "%d against %d" % (x, k))
            out.append(p)
    return out


def byteshift():
    """Compound shifts of byte objects: by every constant count 0..9 and by
    a variable count (0, 1, 7, 8, 9 and 200: a count at or above the width
    gives 0, or the sign fill of a signed >>), and a rotation."""
    out = []
    for t in ("uc", "c"):
        p = Prog("byteshift_%s" % t, "compound shifts of %s" % CTYPE[t], t)
        ops = (">>",) if t in SIGNED else ("<<", ">>")
        for op in ops:
            nm = "l" if op == "<<" else "r"
            for c in range(10):
                p.funcs.append("void t_%s%d(void) {\n  r = x;\n  r %s= %d;\n  check();\n}" % (nm, c, op, c))
            p.funcs.append("void t_%sv(void) {\n  r = x;\n  r %s= cnt;\n  check();\n}" % (nm, op))
        if t not in SIGNED:
            p.funcs.append("void t_rot(void) {\n  r = x;\n  r = (r << 3) | (r >> 5);\n  check();\n}")
        vals = (0x81, 0x7E, 0x01) if t not in SIGNED else (-0x7F, -1, 0x41)
        for a in vals:
            a = wrap(a, t)
            for op in ops:
                nm = "l" if op == "<<" else "r"
                for c in list(range(10)) + ["v%d" % v for v in (0, 1, 7, 8, 9, 200)]:
                    k = int(str(c).lstrip("v"))
                    e = wrap(a << k if op == "<<" else a >> min(k, 8), t)
                    stores = ["x = %s" % lit(a, t), "e = %s" % lit(e, t)]
                    if isinstance(c, str):
                        stores.insert(1, "cnt = %d" % k)
                    p.case(stores, "t_%s%s" % (nm, "v" if isinstance(c, str) else c),
                           "%s %s %s%d" % (lit(a, t), op, "cnt " if isinstance(c, str) else "", k))
            if t not in SIGNED:
                p.case(["x = %s" % lit(a, t), "e = %s" % lit(((a << 3) | (a >> 5)) & 0xFF, t)], "t_rot",
                       "rotate %s left by 3" % lit(a, t))
        out.append(p)
    return out


def main():
    check = "--check" in sys.argv
    stale = []
    for p in split(programs() + muldiv() + banked() + bits() + byteshift()) + paged() + tribyte() + constcmp():
        sub = "p4" if p.name.startswith("p4_") else ""
        path = os.path.join(HERE, sub, p.name + (".p1" if isinstance(p, PProg) else ".c"))
        text = p.text()
        old = open(path).read() if os.path.exists(path) else None
        if old != text:
            stale.append(p.name)
            if not check:
                with open(path, "w") as f:
                    f.write(text)
    written = {os.path.join("p4" if p.name.startswith("p4_") else "",
                            p.name + (".p1" if isinstance(p, PProg) else ".c"))
               for p in split(programs() + muldiv() + banked() + bits() + byteshift()) + paged() + tribyte() + constcmp()}
    for sub in ("", "p4"):
        for f in sorted(os.listdir(os.path.join(HERE, sub))):
            if f.endswith((".c", ".p1")) and os.path.join(sub, f) not in written:
                stale.append(os.path.join(sub, f) + " (no longer written)")
    if check and stale:
        print("out of date: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
