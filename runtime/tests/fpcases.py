#!/usr/bin/env python3
"""A harness program of the floating-point helpers and its case table.

    fpcases.py GROUP WIDTH [RANDOM]    (WIDTH 3 or 4 bytes)

Prints the program's C source between the lines "source" and "end" (the
floating type is float: 3 bytes by default, 4 under -MIEEE_FLT), then
"operands NAME:BYTES ..." and "results NAME:BYTES ...", then one line a
case: the operands' and the results' values as unsigned numbers of their
widths, a result "N" for any NaN of the floating width.

The expected values are the host's IEEE single (struct): the single
nearest the exact result, ties to even, with subnormals, infinities and
signed zeros; a 3-byte result is that single rounded by adding 80h and
dropping its low byte. Conversions to an integer truncate toward zero
modulo 2^32 (2^64 for 8 bytes), cut to the width; an infinity or a NaN
gives 0. Conversions from an integer round the exact value once."""
import math
import random
import struct
import sys

# The integer types of the conversions: C name, bytes, signed.
INTS = [("signed char", 1, True), ("unsigned char", 1, False), ("int", 2, True),
        ("unsigned int", 2, False), ("long", 4, True), ("unsigned long", 4, False),
        ("long long", 8, True), ("unsigned long long", 8, False)]
QNAN = 0x7FC00000


def to_single(x):
    """The single pattern nearest the double x (NaN: the quiet NaN)."""
    if math.isnan(x):
        return QNAN
    try:
        return struct.unpack("<I", struct.pack("<f", x))[0]
    except OverflowError:
        return 0x7F800000 | (0x80000000 if x < 0 else 0)


def value(single):
    return struct.unpack("<f", struct.pack("<I", single))[0]


def narrow(width, single):
    """A single as the width's pattern: 3 bytes round by adding 80h."""
    return ((single + 0x80) & 0xFFFFFFFF) >> 8 if width == 3 else single


def widen(width, pattern):
    return pattern << 8 if width == 3 else pattern


def is_nan(single):
    return (single & 0x7F800000) == 0x7F800000 and single & 0x7FFFFF


def int_single(v):
    """The single nearest the integer v, rounded once (a double would round
    a 64-bit value twice)."""
    m = abs(v)
    shift = max(m.bit_length() - 24, 0)
    q, r = m >> shift, m & ((1 << shift) - 1)
    if shift and (r > 1 << (shift - 1) or (r == 1 << (shift - 1) and q & 1)):
        q += 1
    x = float(q << shift)  # exact: at most 25 significant bits
    return to_single(-x if v < 0 else x)


def trunc_int(x, size):
    if math.isnan(x) or math.isinf(x):
        return 0
    return int(math.trunc(x)) % (1 << (64 if size == 8 else 32)) & ((1 << (8 * size)) - 1)


def specials(width):
    """Edge operands as the width's patterns: signed zeros and ones, the
    smallest and largest normal and subnormal, the infinities, a NaN,
    powers of two, neighbours one unit apart and halfway values."""
    ulp = 0x100 if width == 3 else 1
    base = [0x00000000, 0x3F800000, 0x00800000, 0x7F7FFFFF & ~(ulp - 1), ulp, 0x007FFFFF & ~(ulp - 1),
            0x7F800000, QNAN, 0x3F800000 + ulp, 0x3F800000 - ulp, 0x3FC00000, 0x40000000, 0x3F000000,
            0x4B800000, 0x33800000, 0x34000000, 0x00400000, 0x0C000000, 0x72000000, 0x4B7FFFFF & ~(ulp - 1),
            0x3F800000 + 3 * ulp, 0x40400000]
    out = []
    for s in base:
        for sign in (0, 0x80000000):
            if s == QNAN and sign:
                continue
            out.append(narrow(width, s | sign))
    return out


def random_operands(rng, width, n):
    """Random patterns over the whole range, and values of near exponents
    (whose sums and differences round)."""
    out = []
    for k in range(n):
        if k % 2:
            e = rng.randint(100, 150)
            s = (rng.getrandbits(1) << 31) | (e << 23) | rng.getrandbits(23)
        else:
            s = rng.getrandbits(32)
        out.append(s if width == 4 else s >> 8)
    return out


def binary_ref(op, width, x, y):
    a, b = value(widen(width, x)), value(widen(width, y))
    if op == "/" and b == 0:
        r = math.nan if a == 0 or math.isnan(a) else math.copysign(math.inf, a) * math.copysign(1, b)
    else:
        r = {"+": a + b, "-": a - b, "*": a * b, "/": a / b if b else 0}[op]
    return narrow(width, to_single(r))


CMPS = [(">=", lambda a, b: a >= b), ("<", lambda a, b: a < b), ("==", lambda a, b: a == b),
        ("!=", lambda a, b: a != b), (">", lambda a, b: a > b), ("<=", lambda a, b: a <= b)]


def group(name, width, nrandom):
    """(C source, operands, results, cases)."""
    rng = random.Random(width * 100 + sum(map(ord, name)))
    sp = specials(width)
    fw = width
    if name in ("add", "mul", "div"):
        ops = {"add": "+-", "mul": "*", "div": "/"}[name]
        pairs = [(x, y) for x in sp for y in sp]
        ro = random_operands(rng, width, 2 * nrandom)
        pairs += list(zip(ro[::2], ro[1::2]))
        res = [("r%d" % i, fw, True) for i in range(len(ops))]
        src = ["float hx, hy;", "float %s;" % ", ".join(r[0] for r in res), "void main(void) {"]
        src += ["  r%d = hx %s hy;" % (i, op) for i, op in enumerate(ops)] + ["}"]
        cases = [[x, y] + [binary_ref(op, width, x, y) for op in ops] for x, y in pairs]
        return src, [("hx", fw), ("hy", fw)], res, cases
    if name == "neg":
        helper = "__ftneg" if width == 3 else "__flneg"
        xs = sp + random_operands(rng, width, nrandom)
        src = ["float hx, r0;", "extern float %s(float);" % helper, "void main(void) {",
               "  r0 = %s(hx);" % helper, "}"]
        sign = 0x800000 if width == 3 else 0x80000000
        return src, [("hx", fw)], [("r0", fw, True)], [[x, x ^ sign] for x in xs]
    if name == "cmp":
        pairs = [(x, y) for x in sp for y in sp]
        ro = random_operands(rng, width, 2 * nrandom)
        pairs += list(zip(ro[::2], ro[1::2])) + [(x, x) for x in ro[:nrandom // 4]]
        res = [("c%d" % i, 1, False) for i in range(len(CMPS))]
        src = ["float hx, hy;", "unsigned char %s;" % ", ".join(r[0] for r in res), "void main(void) {"]
        src += ["  c%d = hx %s hy;" % (i, op) for i, (op, _) in enumerate(CMPS)] + ["}"]
        cases = [[x, y] + [int(fn(value(widen(width, x)), value(widen(width, y)))) for _, fn in CMPS]
                 for x, y in pairs]
        return src, [("hx", fw), ("hy", fw)], res, cases
    if name == "toint":
        bounds = [2.0 ** 24 - 1, 2.0 ** 24, 2.0 ** 24 + 2, 2.0 ** 31, 2.0 ** 32 - 256, 2.0 ** 32, 2.0 ** 63,
                  2.0 ** 64, 127.5, 128.0, 255.75, 256.0, 32767.5, 32768.0, 65535.0, 65536.0, 0.999, 1.5]
        xs = sp + [narrow(width, to_single(s * b)) for b in bounds for s in (1, -1)]
        xs += random_operands(rng, width, nrandom)
        res = [("i%d" % i, size, False) for i, (_, size, _) in enumerate(INTS)]
        src = ["float hx;"] + ["%s i%d;" % (t, i) for i, (t, _, _) in enumerate(INTS)] + ["void main(void) {"]
        src += ["  i%d = hx;" % i for i in range(len(INTS))] + ["}"]
        cases = [[x] + [trunc_int(value(widen(width, x)), size) for _, size, _ in INTS] for x in xs]
        return src, [("hx", fw)], res, cases
    if name in ("fromint", "fromwide"):
        # The 1- to 4-byte types, or the 8-byte ones (their helpers do not
        # all fit one code page together).
        types = INTS[:6] if name == "fromint" else INTS[6:]
        vs = [0, 1, -1, 2, 255, 256, -128, 32767, -32768, 65535, (1 << 24) - 1, 1 << 24, (1 << 24) + 1,
              (1 << 24) + 3, (1 << 31) - 1, -(1 << 31), (1 << 32) - 1, (1 << 63) - 1, -(1 << 63),
              (1 << 64) - 1, (1 << 62) + (1 << 38) + 1, (1 << 40) + (1 << 16), (1 << 24) + (1 << 16) * 3]
        vs += [rng.getrandbits(rng.choice([8, 16, 24, 32, 40, 64])) for _ in range(nrandom)]
        ops = [("x%d" % i, size) for i, (_, size, _) in enumerate(types)]
        res = [("g%d" % i, fw, True) for i in range(len(types))]
        src = ["%s x%d;" % (t, i) for i, (t, _, _) in enumerate(types)]
        src += ["float %s;" % ", ".join(r[0] for r in res), "void main(void) {"]
        src += ["  g%d = x%d;" % (i, i) for i in range(len(types))] + ["}"]
        cases = []
        for v in vs:
            row, exp = [], []
            for _, size, sgn in types:
                u = v & ((1 << (8 * size)) - 1)
                s = u - (1 << (8 * size)) if sgn and u >> (8 * size - 1) else u
                row.append(u)
                exp.append(narrow(width, int_single(s)))
            cases.append(row + exp)
        return src, ops, res, cases
    raise SystemExit("unknown group %s" % name)


def main():
    name, width = sys.argv[1], int(sys.argv[2])
    nrandom = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    src, ops, res, cases = group(name, width, nrandom)
    print("source")
    print("\n".join(src))
    print("end")
    print("operands " + " ".join("%s:%d" % o for o in ops))
    print("results " + " ".join("%s:%d" % r[:2] for r in res))
    for c in cases:
        out = [str(v) for v in c[:len(ops)]]
        out += ["N" if floating and is_nan(widen(width, v)) else str(v)
                for (_, _, floating), v in zip(res, c[len(ops):])]
        print(" ".join(out))


if __name__ == "__main__":
    main()
