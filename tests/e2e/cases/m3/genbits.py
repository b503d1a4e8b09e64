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
sys.path.insert(0, HERE)
from memmodel import Memory, Struct, U16, from_little  # noqa: E402
PER_PROGRAM = 5
K = 0xB7   # the variable assigned to every field


def cells():
    return [(w, o) for w in range(1, 9) for o in range(0, 9 - w)]


def layout(w, o):
    """The one-byte structure of a field f of width w at offset o, between
    the fields lo and hi that fill the rest of its byte."""
    return Struct(([("lo", U16, o)] if o else []) + [("f", U16, w)] + ([("hi", U16, 8 - o - w)] if o + w < 8 else []))


def program(n, group, rng):
    out = ["/* Bit-fields (written by genbits.py), width@offset: %s." % ", ".join("%d@%d" % c for c in group),
           "   Each is read, set, cleared, assigned and changed directly and through",
           "   a pointer; the rest of its byte keeps its bits. */",
           "unsigned char k = %d;" % K]
    body, expects = [], []
    mem = Memory()
    for i, (w, o) in enumerate(group):
        v = mem.obj("v%d" % i, layout(w, o))
        v.set(rng.randrange(256))
        parts = ["unsigned %s : %d;" % (name, m.width) for name, m in v.type.members.items()]
        init = [str(getattr(v, name).get()) for name in v.type.members]
        out.append("struct T%d { %s };" % (i, " ".join(parts)))
        out.append("struct T%d v%d = {%s}, *q%d = &v%d;" % (i, i, ", ".join(init), i, i))
        out.append("unsigned char r%d[4];" % i)
        m = (1 << w) - 1
        r = []
        r.append(v.f.get())
        body.append("  r%d[0] = v%d.f;" % (i, i))
        r.append(v.f.set(m))
        body.append("  v%d.f = %d;" % (i, m))
        body.append("  r%d[1] = q%d->f;" % (i, i))
        r.append(v.f.set(0))
        body.append("  q%d->f = 0;" % i)
        body.append("  r%d[2] = v%d.f;" % (i, i))
        v.f.set(K)
        body.append("  v%d.f = k;" % i)
        for op, operand, where in (("+", 3, "q%d->f" % i), ("|", 1 << (w - 1), "v%d.f" % i),
                                   ("^", 5 & m, "q%d->f" % i), ("&", 0x6D & m, "v%d.f" % i),
                                   ("+", None, "v%d.f" % i), ("-", None, "q%d->f" % i),
                                   ("^", None, "v%d.f" % i), ("&", None, "q%d->f" % i),
                                   ("-", 2, "v%d.f" % i), ("|", None, "q%d->f" % i)):
            y = K if operand is None else operand
            f = v.f.get()
            v.f.set({"+": f + y, "-": f - y, "|": f | y, "^": f ^ y, "&": f & y}[op])
            body.append("  %s %s= %s;" % (where, op, "k" if operand is None else operand))
        r.append(v.f.get())
        body.append("  r%d[3] = q%d->f;" % (i, i))
        expects.append("/* EXPECT _r%d:4 = 0x%08X */" % (i, from_little(r)))
        expects.append("/* EXPECT _v%d:1 = 0x%02X */" % (i, mem.expect("v%d" % i, 1)))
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
