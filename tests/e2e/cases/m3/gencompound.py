#!/usr/bin/env python3
"""Writes the compound-assignment programs compound_<w>_<target>.c of this
directory (targets that one bank reaches: K14M1, K14M4, K14P4) and of k4/
(targets in banks 1-3: K14M4, K14P4).  Each program changes an unsigned
and a signed integer of w bytes by += -= &= |= ^= (a constant and a
variable operand), ++ and -- (before and after), each step once as a
statement and once as a value: step k is a value on the unsigned object
when k is even and on the signed one when k is odd, a statement on the
other.  A value is kept in r[k]; the objects' last values are kept too.
Expected values are computed here with C's rules (the value of x op= y is
x's new value, x++ and x-- give the old one).

    gencompound.py          writes the programs
    gencompound.py --check  exits 1 when a written program differs
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CTYPES = {1: "char", 2: "int", 3: None, 4: "long"}
PER = 3
WIDTHS = {1: "", 2: "", 4: "L"}

# target: (directory, storage of the unsigned and the signed array: their
# lengths and addresses (None: placed by the tools), whether the objects
# are reached through pointers pu and ps, the index variable, the element
# the object is, what it is)
TARGETS = {
    "d0": ("", 1, None, None, False, None, 0, "objects in bank 0"),
    "p01": ("", 2, None, None, True, None, 1, "objects behind one-byte pointers into banks 0 and 1"),
    "pi": ("", 3, None, None, True, 2, 2, "elements at a computed index through one-byte pointers"),
    "ai": ("", 3, None, None, False, 1, 1, "array elements at a computed index"),
    "d1": ("k4", 1, 0xA4, 0xB0, False, None, 0, "objects in bank 1"),
    "d2": ("k4", 1, 0x124, 0x130, False, None, 0, "objects in bank 2"),
    "d3": ("k4", 1, 0x1A4, 0x1B0, False, None, 0, "objects in bank 3"),
    "p23": ("k4", 2, 0x124, 0x1A4, True, None, 1,
            "objects behind one-byte pointers into banks 2 and 3 (IRP set)"),
    "pw": ("k4", 2, 0xA4, 0x124, True, None, 1,
           "objects behind two-byte pointers into banks 1 and 2 (IRP cleared and set)"),
}
# A two-byte pointer: one that may hold either array (sel is never 2).
WIDE_PTR = {"pw"}
# Programs written in parts (each takes every parts-th step): the code of
# 4-byte steps through pointers does not fit K14M4's program memory at once.
SPLIT = {(w, t): 2 for w in (3, 4) for t in ("p01", "p23", "pw", "pi", "ai")}


def consts(w):
    """The constant operands of += -= &= |= ^= and the variable's value."""
    rep = lambda b: sum(b << (8 * i) for i in range(w))
    top = lambda b: b << (8 * w - 8) if w > 1 else 0
    return {"+": 0xF5 | top(1), "-": 0x03 | top(2), "&": rep(0xBF) ^ top(0x10), "|": rep(0x40),
            "^": rep(0x81), "v": 0x87 | top(0x81)}


# The steps: (operator, operand: "k" the constant, "v" the variable, or
# "pre"/"post" for ++ and --).
STEPS = [(op, o) for op in "+-&|^" for o in "kv"] + [(op, f) for f in ("pre", "post") for op in "+-"]


def apply(step, x, k, m):
    """The object's new value and the step's value."""
    op, o = step
    if o in ("pre", "post"):
        new = (x + (1 if op == "+" else -1)) & m
        return new, x if o == "post" else new
    y = k[op] if o == "k" else k["v"]
    f = {"+": lambda a, b: a + b, "-": lambda a, b: a - b, "&": lambda a, b: a & b,
         "|": lambda a, b: a | b, "^": lambda a, b: a ^ b}[op]
    new = f(x, y) & m
    return new, new


def hexbytes(vals, w):
    """The EXPECT value of a little-endian array of w-byte values."""
    return "0x" + "".join("%0*X" % (2 * w, v) for v in reversed(vals))


class C:
    """Writes a program in C."""
    def __init__(self, w, target):
        self.w, self.t = w, target
        self.ty = {"u": "unsigned " + CTYPES[w], "s": "signed " + CTYPES[w]}

    def lit(self, v):
        return "0x%X%s" % (v, WIDTHS[self.w])

    def lvalue(self, c):
        _, _, _, _, ptr, ix, _, _ = TARGETS[self.t]
        name = "p" + c if ptr else c.upper() + "A"
        if ix is not None:
            return "%s[i]" % name
        return "(*%s)" % name if ptr else "%s[0]" % name

    def decls(self, n, r):
        _, length, ua, sa, ptr, ix, _, _ = TARGETS[self.t]
        out = []
        for c, at in (("u", ua), ("s", sa)):
            out.append("%s %sA[%d]%s;" % (self.ty[c], c.upper(), length, " @ 0x%X" % at if at else ""))
        if ptr:
            out += ["%s *p%s;" % (self.ty[c], c) for c in "us"]
        if ix is not None:
            out.append("unsigned char i = %d;" % ix)
        if self.t in WIDE_PTR:
            out.append("unsigned char sel = 1;")
        return out + ["%s r[%d];" % (self.ty["u"], r), "%s v = %s;" % (self.ty["u"], self.lit(n))]

    def step(self, c, step, k, slot):
        op, o = step
        x = self.lvalue(c)
        if o == "pre":
            e = op * 2 + x
        elif o == "post":
            e = x + op * 2
        else:
            e = "%s %s= %s" % (x, op, self.lit(k[op]) if o == "k" else "v")
        return "  r[%d] = (%s);" % (slot, e) if slot is not None else "  %s;" % e

    def function(self, n, body):
        return ["void step%d(void) {" % n] + body + ["}"]

    def main(self, idx, init, calls):
        _, _, _, _, ptr, ix, _, _ = TARGETS[self.t]
        out = ["void main(void) {"]
        if ptr:
            out += ["  p%s = &%sA[%d];" % (c, c.upper(), idx if ix is None else 0) for c in "us"]
        if self.t in WIDE_PTR:
            out += ["  if (sel == 2) {", "    pu = (void *)&SA[0];", "    ps = (void *)&UA[0];", "  }"]
        out += ["  %sA[%d] = 0;" % (c, j) for c in "US" for j in range(idx)]
        out += ["  %s = %s;" % (self.lvalue(c), self.lit(init[c])) for c in "us"]
        return out + ["  step%d();" % j for j in range(calls)] + ["}"]


class Pcode:
    """Writes a program in p-code (the front end has no 3-byte type)."""
    def __init__(self, w, target):
        self.w, self.t = w, target
        self.ty = {"u": "um", "s": "m"}
        self.labels = 0

    def lit(self, v, c):
        m = 1 << 8 * self.w
        v &= m - 1
        if c == "s" and v >= m // 2:
            v -= m
        return "-> %d `%s" % (v, self.ty[c])

    def elem(self, c, j):
        return "*U + &U _%sA -> %d `x" % (c.upper(), self.w * j)

    def lvalue(self, c):
        _, _, _, _, ptr, ix, _, _ = TARGETS[self.t]
        base = "_p" + c if ptr else "&U _%sA" % c.upper()
        if ix is not None:
            return "*U + %s * -> _i `x -> %d `x" % (base, self.w)
        # A direct object by its name (an element at a constant address of
        # 3 bytes is not addressed directly yet).
        return "*U " + base if ptr else "_%sA" % c.upper()

    def decls(self, n, r):
        _, length, ua, sa, ptr, ix, _, _ = TARGETS[self.t]
        out = []
        for c, at in (("u", ua), ("s", sa)):
            out.append("[v _%sA `%s %d E%s ]" % (c.upper(), self.ty[c], length, "@%d" % at if at else ""))
        if ptr:
            out += ["[v _p%s `*%s 1 E ]" % (c, self.ty[c]) for c in "us"]
        if ix is not None:
            out += ["[v _i `uc 1 E ]", "[i _i -> %d `uc ]" % ix]
        if self.t in WIDE_PTR:
            out += ["[v _sel `uc 1 E ]", "[i _sel -> 1 `uc ]"]
        return out + ["[v _r `um %d E ]" % r, "[v _v `um 1 E ]", "[i _v %s ]" % self.lit(n, "u")]

    def step(self, c, step, k, slot):
        op, o = step
        x, t = self.lvalue(c), self.ty[c]
        if o in ("pre", "post"):
            tok = op * 2 if o == "post" and slot is not None else "=" + op
            e = "%s %s -> 1 `%s" % (tok, x, t)
        else:
            y = self.lit(k[op], c) if o == "k" else ("_v" if c == "u" else "-> _v `m")
            e = "=%s %s %s" % (op, x, y)
        if slot is None:
            return "[e %s ]" % e
        if c == "s":
            e = "-> %s `um" % e
        return "[e = %s %s ]" % (self.elem("r", slot).replace("_RA", "_r"), e)

    def function(self, n, body):
        self.labels += 1
        return (["[v _step%d `(v 1 E ]" % n, "{", "[e :U _step%d ]" % n] + body +
                ["[e :UE %d ]" % self.labels, "}"])

    def main(self, idx, init, calls):
        _, _, _, _, ptr, ix, _, _ = TARGETS[self.t]
        out = ["[v _main `(v 1 E ]", "{", "[e :U _main ]"]
        if ptr:
            out += ["[e = _p%s + &U _%sA -> %d `x ]" % (c, c.upper(), self.w * (idx if ix is None else 0))
                    for c in "us"]
        if self.t in WIDE_PTR:
            skip = self.labels + 2
            out += ["[e $ ! == -> _sel `i -> 2 `i %d ]" % skip, "{",
                    "[e = _pu -> -> + &U _SA -> 0 `x `*v `*um ]",
                    "[e = _ps -> -> + &U _UA -> 0 `x `*v `*m ]", "}", "[e :U %d ]" % skip]
        out += ["[e = %s -> 0 `%s ]" % (self.elem(c, j), self.ty[c]) for c in "us" for j in range(idx)]
        out += ["[e = %s %s ]" % (self.lvalue(c), self.lit(init[c], c)) for c in "us"]
        out += ["[e ( _step%d .. ]" % j for j in range(calls)]
        return out + ["[e :UE %d ]" % (self.labels + 1), "}"]


def program(w, target, part="", parts=1):
    where, _, _, _, _, _, idx, what = TARGETS[target]
    m = (1 << 8 * w) - 1
    init = {"u": 0xF0FE & m if w < 4 else 0x7FFFF0FE, "s": (0x8001FF80 & m) | 0x80}
    k = consts(w)
    st = STEPS[max(0, ord(part or "a") - ord("a"))::parts]
    pcode = CTYPES[w] is None
    wr = Pcode(w, target) if pcode else C(w, target)
    name = "compound_%d_%s%s.%s" % (w, target, part, "p1" if pcode else "c")
    head = ["/* Compound assignments, increments and decrements of %d-byte integers: */" % w,
            "/* %s; written by gencompound.py. */" % what]
    if pcode:
        head += ["Version 4.0 TAL-ZEN Software Intermediate Code", "[p k_qvcfe_2.40 ]", '"1 ' + name]
    out = head + wr.decls(k["v"], len(st))
    val, r, body = dict(init), [], []
    # The steps in functions of at most PER steps each: a 4-byte program's
    # code does not fit one page.
    for n, step in enumerate(st):
        for c in "us":
            as_value = (c == "u") == (n % 2 == 0)
            val[c], got = apply(step, val[c], k, m)
            if as_value:
                r.append(got)
            body.append(wr.step(c, step, k, n if as_value else None))
        if n % PER == PER - 1 or n == len(st) - 1:
            out += wr.function(n // PER, body)
            body = []
    out += wr.main(idx, init, (len(st) + PER - 1) // PER)
    out.append("/* EXPECT _r:%d = %s */" % (w * len(r), hexbytes(r, w)))
    for c, arr in (("u", "UA"), ("s", "SA")):
        out.append("/* EXPECT _%s:%d = %s */" % (arr, w * (idx + 1), hexbytes([0] * idx + [val[c]], w)))
    return where, name, "\n".join(out) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    differ = 0
    for w in CTYPES:
        for target in TARGETS:
            parts = SPLIT.get((w, target), 1)
            for part in ("abcd"[:parts] if parts > 1 else [""]):
                where, name, text = program(w, target, part, parts)
                path = os.path.join(HERE, where, name)
                old = open(path).read() if os.path.exists(path) else None
                if old == text:
                    continue
                if check:
                    print("differs: %s" % os.path.relpath(path, HERE))
                    differ = 1
                else:
                    with open(path, "w") as f:
                        f.write(text)
    return differ


if __name__ == "__main__":
    sys.exit(main())
