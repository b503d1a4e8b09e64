#!/usr/bin/env python3
"""Writes the floating-point cases of this directory (float3*.c: 3-byte
float and double; float4*.c: both 4-byte IEEE singles, -MIEEE_FLT
-MIEEE_DBL; floatmix*.c: 3-byte float and 4-byte double, -MIEEE_DBL):
tables of + - * / (parts a and b), compares (c) and conversions from and
to the integers (d) on volatile operands, with a few constant expressions
the -OG9S cells fold, and + - * / of seeded random operands (e); and the
same tables split into programs that fit one code page, in ../onepage.

The expected values come from the host's IEEE single (struct): every
result is the single nearest the exact one (ties to even, with
subnormals and infinities); a 3-byte value is that single rounded by
adding 80h and dropping the low byte. A NaN result is the helpers' quiet
NaN. Run without arguments to rewrite the cases; --check exits 1 when a
case differs from what the script writes."""
import math
import os
import random
import struct
import sys

NAN = float("nan")


def single(x):
    """The single nearest x, as (bits, value)."""
    if math.isnan(x):
        return 0x7FC00000
    try:
        return struct.unpack("<I", struct.pack("<f", x))[0]
    except OverflowError:
        return 0x7F800000 | (0x80000000 if x < 0 else 0)


def bits(size, x):
    b = single(x)
    if size == 3:
        b = ((b + 0x80) & 0xFFFFFFFF) >> 8
    return b


def value(size, b):
    if size == 3:
        b <<= 8
    return struct.unpack("<f", struct.pack("<I", b))[0]


def rnd(size, x):
    """x rounded to the width: the value a helper returns."""
    return value(size, bits(size, x))


def const(size, x):
    """The value of constant x in the program: rounded to the width (a
    negative zero keeps its sign)."""
    return rnd(size, x)


def ctext(x):
    r = repr(float(x))
    return r if ("e" in r or "." in r) else r + ".0"


OPERANDS = [  # (a, b) pairs of the arithmetic table
    (1.5, 2.25), (-3.0, 0.5), (0.0, -0.0), (-0.0, -0.0), (1.0, 1e-7), (3.0, 7.0),
    (1e30, 1e10), (1e38, 10.0), (1.17549435e-38, 0.5), (5e-39, 4.0), (0.1, 0.2),
    (123456.0, -0.001), (-7.75, -2.0), (16777217.0, 1.0), (65535.0, 65537.0),
]
CMP_PAIRS = [(1.0, 2.0), (2.0, 1.0), (-1.0, -1.0), (0.0, -0.0), (-5.5, 3.25), (1e-38, 0.0)]
TO_INT = [  # floats converted to (type, bytes, signed)
    (1.99, "long", 4, True), (-1.99, "long", 4, True), (16777216.0, "long", 4, True),
    (-2147483648.0, "long", 4, True), (4294967040.0, "unsigned long", 4, False),
    (300.75, "unsigned int", 2, False), (-300.75, "int", 2, True), (200.5, "unsigned char", 1, False),
    (-100.5, "signed char", 1, True), (0.5, "long", 4, True),
]
FROM_INT = [  # integers converted to float: (value, type, bytes, signed)
    (16777215, "unsigned long", 4, False), (16777217, "long", 4, True), (-16777219, "long", 4, True),
    (2147483647, "long", 4, True), (-2147483648, "long", 4, True), (4294967295, "unsigned long", 4, False),
    (65535, "unsigned int", 2, False), (-32768, "int", 2, True), (255, "unsigned char", 1, False),
    (-128, "signed char", 1, True), (0, "long", 4, True), (12345, "int", 2, True),
]
WIDE_FROM = [(9223372036854775807, "long long", True), (-9223372036854775808, "long long", True),
             (18446744073709551615, "unsigned long long", False), (1 << 40, "unsigned long long", False)]
WIDE_TO = [(9.0e15, "long long"), (-1.5e12, "long long"), (1.8e19, "unsigned long long")]
WIDTHS = {  # case name stem: float and double widths, qvgen's words
    "float3": dict(f=3, d=3, opts="--ll=3"),
    "float4": dict(f=4, d=4, opts="-MIEEE_FLT -MIEEE_DBL --ll=3"),
    "floatmix": dict(f=3, d=4, opts="-MIEEE_DBL --ll=3"),
}
# Each width's table in five programs (RAM holds a part's results):
# arithmetic on two halves of the operand pairs, compares, conversions,
# arithmetic on random operands.
def random_pairs(seed, n):
    """Seeded random operands: random signs, exponents and significands
    (exactly representable in 3 bytes, so both widths read the same)."""
    rng = random.Random(seed)

    def one():
        e = rng.randint(-40, 40)
        m = rng.getrandbits(15) | 0x8000
        return rng.choice([1, -1]) * m * 2.0 ** (e - 15)

    return [(one(), one()) for _ in range(n)]


PARTS = {"a": OPERANDS[:8], "b": OPERANDS[8:], "c": None, "d": None, "e": random_pairs(35, 8),
         "f": None}
# Constant expressions of double literals, folded by the code generator in
# every cell: each operand and result rounded to the double's width, the
# stored value to the float's, as the helpers compute them. (Compares of
# constants are folded by the front end, so they are not here.)
FOLD_FLOAT = [("+", 16777217.0, 2.0), ("-", ("+", 1.0, 3e-8), 1.0), ("-", ("+", 1.0, 1e-6), 1.0),
              ("*", 0.1, 3.0), ("/", 1.0, 3.0), ("/", 1.0, 0.0), ("/", -1.0, 0.0), ("/", 1.0, -0.0),
              ("/", 0.0, 0.0), ("*", 0.0, -1.0), ("-", 0.0), ("*", 1e30, 1e10), ("+", 0.1, 0.2)]
FOLD_INT = [  # (type, bytes, expression)
    ("long", 4, ("cvt", 3e9)), ("unsigned long", 4, ("cvt", -1.0)), ("unsigned char", 1, ("cvt", 300.5)),
    ("signed char", 1, ("cvt", -200.75)), ("int", 2, ("cvt", 1e10)), ("unsigned long", 4, ("cvt", -3e9)),
    ("long", 4, ("cvt", ("/", 1.0, 0.0))), ("long", 4, ("cvt", ("/", 0.0, 0.0))),
    ("long long", 8, ("cvt", 1e19)), ("long long", 8, ("cvt", -3e19)),
]


def fold(d, e):
    """The folded value of expression e at double width d."""
    if not isinstance(e, tuple):
        return rnd(d, e)
    op, args = e[0], [fold(d, a) for a in e[1:]]
    if op == "-" and len(args) == 1:
        return -args[0]
    if op == "cvt":
        return args[0]
    p, q = args
    if op == "/" and q == 0:
        v = NAN if p == 0 or math.isnan(p) else math.copysign(math.inf, p) * math.copysign(1, q)
    else:
        v = {"+": p + q, "-": p - q, "*": p * q, "/": p / q if q else 0}[op]
    if not math.isnan(v) and abs(v) > 3.5e38:
        v = math.copysign(math.inf, v)
    return rnd(d, v)


def ftext(e):
    if not isinstance(e, tuple):
        return ctext(e)
    if e[0] == "cvt":
        return ftext(e[1])
    if len(e) == 2:
        return "-%s" % ftext(e[1])
    return "(%s %s %s)" % (ftext(e[1]), e[0], ftext(e[2]))


def to_int(x, size):
    """A float converted as the helpers do: truncated toward zero, modulo
    2^32 (2^64 for 8 bytes); an infinity or a NaN gives 0."""
    if math.isnan(x) or math.isinf(x):
        return 0
    return int(math.trunc(x)) % (1 << (64 if size == 8 else 32))
CMP = [("<", lambda a, b: a < b), ("<=", lambda a, b: a <= b), (">", lambda a, b: a > b),
       (">=", lambda a, b: a >= b), ("==", lambda a, b: a == b), ("!=", lambda a, b: a != b)]


ARITH = [("+", lambda p, q: p + q), ("-", lambda p, q: p - q), ("*", lambda p, q: p * q),
         ("/", lambda p, q: p / q if q != 0 else (NAN if p == 0 or math.isnan(p) else
                                                   math.copysign(math.inf, p) * math.copysign(1, q)))]


class Program:
    """A program's declarations, main's statements and EXPECT lines, built
    block by block at float width fw and double width d."""

    def __init__(self, fw, d):
        self.fw, self.d = fw, d
        self.decl, self.body, self.exp = ["volatile float a, b;"], [], []

    def expect(self, var, size, v):
        self.exp.append("/* EXPECT _%s:%d = 0x%X */" % (var, size, v & ((1 << (8 * size)) - 1)))

    def arith(self, pairs, ops="+-*/", first=0):
        """a op b for each pair and operator; results r<first>, ..."""
        fw, k = self.fw, first
        for x, y in pairs:
            xa, yb = const(fw, x), const(fw, y)
            self.body.append("  a = %s;" % ctext(x))
            self.body.append("  b = %s;" % ctext(y))
            for op, fn in [o for o in ARITH if o[0] in ops]:
                var = "r%d" % k
                k += 1
                self.decl.append("float %s;" % var)
                self.body.append("  %s = a %s b;" % (var, op))
                try:
                    exact = fn(xa, yb)
                except OverflowError:
                    exact = math.copysign(math.inf, xa * yb if op != "/" else xa)
                if not math.isnan(exact) and abs(exact) > 3.5e38:
                    exact = math.copysign(math.inf, exact)
                self.expect(var, fw, bits(fw, exact))

    def fold(self):
        """Constant expressions, folded in every cell."""
        fw, d = self.fw, self.d
        for i, e in enumerate(FOLD_FLOAT):
            self.decl.append("float q%d;" % i)
            self.body.append("  q%d = %s;" % (i, ftext(e)))
            self.expect("q%d" % i, fw, bits(fw, fold(d, e)))
        for i, (t, size, e) in enumerate(FOLD_INT):
            self.decl.append("%s n%d;" % (t, i))
            self.body.append("  n%d = %s%s;" % (i, "(%s)" % t if e[0] == "cvt" else "", ftext(e)))
            self.expect("n%d" % i, size, to_int(fold(d, e), size))

    def special(self, folded=False):
        """Overflow to infinity, a NaN from it and a negation: computed
        (a product and a difference), or from constant expressions."""
        fw = self.fw
        self.decl += ["float inf, nan, neg;"]
        if folded:
            self.body += ["  inf = 1e38 * 10.0;", "  nan = 0.0 / 0.0;", "  a = 1e38;", "  neg = -a;"]
        else:
            self.body += ["  a = 1e38;", "  b = 10.0;", "  inf = a * b;", "  nan = inf - inf;", "  neg = -a;"]
        self.expect("inf", fw, bits(fw, math.inf))
        self.expect("nan", fw, bits(fw, NAN))
        self.expect("neg", fw, bits(fw, -rnd(fw, 1e38)))

    def compares(self, pairs=CMP_PAIRS, nan=True):
        """Compares, including -0 against 0, and (nan) with a NaN."""
        fw, k = self.fw, 0
        for x, y in pairs:
            xa, yb = const(fw, x), const(fw, y)
            self.body.append("  a = %s;" % ctext(x))
            self.body.append("  b = %s;" % ctext(y))
            for op, fn in CMP:
                var = "c%d" % k
                k += 1
                self.decl.append("unsigned char %s;" % var)
                self.body.append("  %s = a %s b;" % (var, op))
                self.expect(var, 1, int(fn(xa, yb)))
        if not nan:
            return
        self.decl.append("unsigned char un1, un2;")
        self.body += ["  un1 = nan < inf;", "  un2 = nan == nan;"]
        self.expect("un1", 1, 0)
        self.expect("un2", 1, 0)

    def to_ints(self):
        """Conversions to the integers (truncation toward zero, modulo 2^32)."""
        fw = self.fw
        for i, (x, t, size, sgn) in enumerate(TO_INT):
            var = "i%d" % i
            self.decl.append("%s %s;" % (t, var))
            self.body.append("  a = %s;" % ctext(x))
            self.body.append("  %s = a;" % var)
            self.expect(var, size, int(math.trunc(rnd(fw, x))))

    def from_ints(self):
        fw = self.fw
        for i, (v, t, size, sgn) in enumerate(FROM_INT):
            src, var = "s%d" % i, "g%d" % i
            self.decl.append("volatile %s %s;" % (t, src))
            self.decl.append("float %s;" % var)
            self.body.append("  %s = %d%s;" % (src, v, "UL" if not sgn and size == 4 else ""))
            self.body.append("  %s = %s;" % (var, src))
            self.expect(var, fw, bits(fw, float(v)))

    def from_wide(self):
        fw = self.fw
        for i, (v, t, sgn) in enumerate(WIDE_FROM):
            src, var = "w%d" % i, "h%d" % i
            self.decl.append("volatile %s %s;" % (t, src))
            self.decl.append("float %s;" % var)
            lit = "(-9223372036854775807LL - 1)" if v == -(1 << 63) else "%d%s" % (v, "ULL" if not sgn else "LL")
            self.body.append("  %s = %s;" % (src, lit))
            self.body.append("  %s = %s;" % (var, src))
            self.expect(var, fw, bits(fw, float(v)))

    def to_wide(self):
        fw = self.fw
        for i, (x, t) in enumerate(WIDE_TO):
            var = "o%d" % i
            self.decl.append("%s %s;" % (t, var))
            self.body.append("  a = %s;" % ctext(x))
            self.body.append("  %s = a;" % var)
            self.expect(var, 8, int(math.trunc(rnd(fw, x))))

    def constants(self):
        """Constant expressions (folded by the -OG9S cells)."""
        fw = self.fw
        self.decl.append("float k0, k1, k2;")
        self.body += ["  k0 = 0.1 * 3.0;", "  k1 = 1.0 / 3.0;", "  k2 = 16777217.0 + 2.0;"]
        self.expect("k0", fw, bits(fw, rnd(fw, 0.1) * 3.0))
        self.expect("k1", fw, bits(fw, 1.0 / 3.0))
        self.expect("k2", fw, bits(fw, rnd(fw, 16777217.0) + 2.0))

    def between_widths(self, product=True):
        """float <-> double of different widths, in line (and, with
        product, a double product of a converted value)."""
        if self.d == self.fw:
            return
        self.decl.append("volatile double dd;")
        self.decl.append("double d0%s;" % (", d1" if product else ""))
        self.decl.append("float e0, e1;")
        self.body += ["  a = 1.5;", "  d0 = a;", "  dd = 1.00000011920928955;", "  e0 = dd;",
                      "  dd = 3.40282347e38;", "  e1 = dd;"] + (["  d1 = dd * 0.5;"] if product else [])
        self.expect("d0", 4, bits(4, 1.5))
        self.expect("e0", 3, bits(3, value(4, bits(4, 1.00000011920928955))))
        self.expect("e1", 3, bits(3, value(4, bits(4, 3.40282347e38))))
        if product:
            self.expect("d1", 4, bits(4, value(4, bits(4, 3.40282347e38)) * 0.5))


def program(part, f, d, opts):
    g = Program(f, d)
    if part in "abe":
        g.arith(PARTS[part])
    elif part == "f":
        g.fold()
    else:
        g.special()
        if part == "c":
            g.compares()
        else:
            g.to_ints()
            g.from_ints()
            g.from_wide()
            g.to_wide()
            g.constants()
            g.between_widths()
    return g.decl, g.body, g.exp


# The same tables for the one-page chips (../onepage/), where the helpers
# of all four operators do not fit beside a table: each program calls one
# arithmetic helper on a chunk of the operand pairs (the fixed ones, then
# the random ones), or holds the compares, the conversions to the integers
# or those from them, or the folded constants; the infinity and the NaN
# the compares use come from constant expressions.
ONEPAGE_PAIRS = OPERANDS + random_pairs(35, 8)
# Each operator with the pairs a program takes (the 4-byte product's
# helper is the largest).
ONEPAGE_OPS = {"add": ("+", 4), "sub": ("-", 4), "mul": ("*", 3), "div": ("/", 4)}
# The compares in two programs: the pairs each takes (the first also
# compares a NaN).
ONEPAGE_CMP = [CMP_PAIRS[:3], CMP_PAIRS[3:]]


def onepage_parts():
    """name -> (what the program tests, builder of its Program)."""
    parts = {}
    for name, (op, size) in ONEPAGE_OPS.items():
        for n, at in enumerate(range(0, len(ONEPAGE_PAIRS), size)):
            chunk = ONEPAGE_PAIRS[at:at + size]
            parts["%s%d" % (name, n)] = ("%s on operand pairs %d-%d" % (op, at, at + len(chunk) - 1),
                                         lambda g, c=chunk, o=op: g.arith(c, o))
    for n, pairs in enumerate(ONEPAGE_CMP):
        parts["cmp%d" % n] = ("compares", lambda g, p=pairs, nan=n == 0: (
            nan and g.special(folded=True), g.compares(p, nan)))
    parts["toint"] = ("conversions to the integers",
                      lambda g: (g.to_ints(), g.to_wide(), g.constants()))
    parts["fromint"] = ("conversions from the integers", lambda g: g.from_ints())
    parts["fromwide"] = ("conversions from the 8-byte integers and between the widths",
                         lambda g: (g.from_wide(), g.between_widths(product=False)))
    parts["fold"] = ("constant + - * / and conversions", lambda g: g.fold())
    return parts


def source(f, d, opts, what, g, volatile_operands=True, writer="genfloat.py beside it"):
    head = ["/* Floating point, float %d bytes and double %d bytes: a table of" % (f, d),
            "   %s%s, expected from the" % (what, " on volatile operands" if volatile_operands else ""),
            "   host's IEEE single (rounded to 3 bytes for a 3-byte type), and",
            "   constant expressions that the -OG9S cells fold to the same values.",
            "   Written by %s: edit the script, not this file. */" % writer,
            "/* OPTIONS qvgen: %s */" % opts]
    return "\n".join(head + g.decl + ["", "void main(void) {"] + g.body + ["}"] + g.exp) + "\n"


def text(stem, part, f, d, opts):
    g = Program(f, d)
    g.decl, g.body, g.exp = program(part, f, d, opts)
    what = {"a": "+ - * /", "b": "+ - * /", "c": "compares", "d": "conversions",
            "e": "+ - * / of seeded random operands", "f": "constant + - * / and conversions"}[part]
    return source(f, d, opts, what, g, part != "f")


def onepage_text(part, f, d, opts):
    what, build = onepage_parts()[part]
    g = Program(f, d)
    build(g)
    return source(f, d, opts, what, g, part != "fold", "../p4/genfloat.py")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    onepage = os.path.join(os.path.dirname(here), "onepage")
    outputs = [(os.path.join(here, "%s%s.c" % (stem, part)), lambda s=stem, p=part, c=c: text(s, p, **c))
               for stem, c in WIDTHS.items() for part in PARTS]
    outputs += [(os.path.join(onepage, "%s%s.c" % (stem, part)), lambda p=part, c=c: onepage_text(p, **c))
                for stem, c in WIDTHS.items() for part in onepage_parts()]
    bad = 0
    for path, write in outputs:
        body = write()
        if "--check" in sys.argv[1:]:
            try:
                with open(path, encoding="utf-8") as fh:
                    same = fh.read() == body
            except OSError:
                same = False
            if not same:
                print("%s is not what genfloat.py writes" % path, file=sys.stderr)
                bad = 1
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(body)
    sys.exit(bad)


if __name__ == "__main__":
    main()
