#!/usr/bin/env python3
"""Writes the bit-field programs bitmatrix_<n>.c of this directory: a
field of every width 1 to 8 at every offset 0 to 7 (width + offset <= 8),
each in a one-byte structure of its own between fields that fill the
rest of the byte. Every field is read, set to all ones, cleared, given a
variable's value, changed by compound +=, -=, |=, ^= and &= of
constants and of a variable, directly and through a pointer; the results
and the whole byte (the neighbours keep their bits) are checked against
the reference computed here.

    genbits.py          writes the programs
    genbits.py --check  exits 1 when a written program differs
"""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PER_PROGRAM = 5
K = 0xB7   # the variable assigned to every field


def cells():
    return [(w, o) for w in range(1, 9) for o in range(0, 9 - w)]


def field_get(byte, w, o):
    return (byte >> o) & ((1 << w) - 1)


def field_set(byte, w, o, v):
    m = ((1 << w) - 1) << o
    return (byte & ~m & 0xFF) | ((v << o) & m)


def program(n, group, rng):
    out = ["/* Bit-fields (written by genbits.py), width@offset: %s." % ", ".join("%d@%d" % c for c in group),
           "   Each is read, set, cleared, assigned and changed directly and through",
           "   a pointer; the rest of its byte keeps its bits. */",
           "unsigned char k = %d;" % K]
    body, expects = [], []
    for i, (w, o) in enumerate(group):
        parts, init = [], []
        byte = rng.randrange(256)
        if o:
            parts.append("unsigned lo : %d;" % o)
            init.append(str(field_get(byte, o, 0)))
        parts.append("unsigned f : %d;" % w)
        init.append(str(field_get(byte, w, o)))
        if o + w < 8:
            parts.append("unsigned hi : %d;" % (8 - o - w))
            init.append(str(field_get(byte, 8 - o - w, o + w)))
        out.append("struct T%d { %s };" % (i, " ".join(parts)))
        out.append("struct T%d v%d = {%s}, *q%d = &v%d;" % (i, i, ", ".join(init), i, i))
        out.append("unsigned char r%d[4];" % i)
        m = (1 << w) - 1
        r = []
        r.append(field_get(byte, w, o))
        body.append("  r%d[0] = v%d.f;" % (i, i))
        byte = field_set(byte, w, o, m)
        body.append("  v%d.f = %d;" % (i, m))
        r.append(field_get(byte, w, o))
        body.append("  r%d[1] = q%d->f;" % (i, i))
        byte = field_set(byte, w, o, 0)
        body.append("  q%d->f = 0;" % i)
        r.append(field_get(byte, w, o))
        body.append("  r%d[2] = v%d.f;" % (i, i))
        byte = field_set(byte, w, o, K & m)
        body.append("  v%d.f = k;" % i)
        f = field_get(byte, w, o)
        for op, operand, where in (("+", 3, "q%d->f" % i), ("|", 1 << (w - 1), "v%d.f" % i),
                                   ("^", 5 & m, "q%d->f" % i), ("&", 0x6D & m, "v%d.f" % i),
                                   ("+", None, "v%d.f" % i), ("-", None, "q%d->f" % i),
                                   ("^", None, "v%d.f" % i), ("&", None, "q%d->f" % i),
                                   ("-", 2, "v%d.f" % i), ("|", None, "q%d->f" % i)):
            y = K if operand is None else operand
            f = {"+": f + y, "-": f - y, "|": f | y, "^": f ^ y, "&": f & y}[op] & m
            body.append("  %s %s= %s;" % (where, op, "k" if operand is None else operand))
        byte = field_set(byte, w, o, f)
        r.append(f)
        body.append("  r%d[3] = q%d->f;" % (i, i))
        expects.append("/* EXPECT _r%d:4 = 0x%08X */" % (i, r[3] << 24 | r[2] << 16 | r[1] << 8 | r[0]))
        expects.append("/* EXPECT _v%d:1 = 0x%02X */" % (i, byte))
    out += ["void main(void) {"] + body + ["}"] + expects + [""]
    return "bitmatrix_%d.c" % n, "\n".join(out)


def programs():
    rng = random.Random(34)
    cs = cells()
    return [program(n + 1, cs[i:i + PER_PROGRAM], rng) for n, i in enumerate(range(0, len(cs), PER_PROGRAM))]


def main():
    check = "--check" in sys.argv[1:]
    bad = 0
    for name, text in programs():
        path = os.path.join(HERE, name)
        if check:
            if not os.path.exists(path) or open(path).read() != text:
                print("stale: %s" % name)
                bad = 1
        else:
            with open(path, "w") as f:
                f.write(text)
    return bad


if __name__ == "__main__":
    sys.exit(main())
