#!/usr/bin/env python3
"""Writes the pointer-kind programs ptrkind_<kind>.c of this directory (on
K14M4 and K14P4): for each kind of data pointer the classification gives,
two arrays A and B placed where that kind reaches (a bank pair, banks 2/3
behind IRP, common RAM only, banks of both pairs, program memory), and a
pointer p that may hold either, NULL among its targets. Each program
reads, writes, steps (++, --, += n), subtracts and compares through p,
tests it for NULL, casts it to an integer (the two-byte address: bank
bits of a RAM address, 0x8000 on a program-memory one), widens it into a
pointer that also reaches a constant table, and reads elements of A and B
at constant and variable indexes. An initialised pointer of the kind and
an initialised wide pointer to A (widened by its initialiser) are read as
well, and a string through a string pointer (whose literal makes the
small string table apply, so a pointer into program memory alone is one
byte). Expected values are computed here.

    genptrkinds.py          writes the programs
    genptrkinds.py --check  exits 1 when a written program differs
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from memmodel import Array, Memory, U8  # noqa: E402
N = 6

# kind: (A's address, B's address or None, const arrays, width the kind
# needs, what it reaches); const arrays are tables in program memory.
KINDS = {
    "bank01": (0x24, 0xA4, False, 1, "banks 0 and 1: one byte, IRP clear"),
    "bank23": (0x124, 0x1A4, False, 1, "banks 2 and 3: one byte, IRP set"),
    "common": (0x72, None, False, 1, "common RAM only: one byte"),
    "ram2": (0xA8, 0x128, False, 2, "banks 1 and 2: two bytes"),
    "code1": (None, None, True, 1, "program memory only: one byte"),
}


def program(kind):
    a_at, b_at, code, width, what = KINDS[kind]
    a = [10 + i for i in range(N)]
    b = [40 + i for i in range(N)]
    q = "const " if code else ""
    out = ["/* Pointer kind %s (%s), written by genptrkinds.py: reads, writes," % (kind, what),
           "   steps, differences, compares, NULL tests, casts and widening through"
           " one pointer. */"]
    if code:
        out += ["const unsigned char A[%d] = {%s};" % (N, ", ".join(map(str, a))),
                "const unsigned char B[%d] = {%s};" % (N, ", ".join(map(str, b)))]
    else:
        out.append("unsigned char A[%d] @ 0x%X;" % (N, a_at))
        if b_at is not None:
            out.append("unsigned char B[%d] @ 0x%X;" % (N, b_at))
    two = b_at is not None or code
    out += ["const unsigned char T[3] = {7, 8, 9};",
            "unsigned char R[2];",
            "%sunsigned char *p, *r;" % q,
            "%sunsigned char *pi = &A[2];" % q,
            "const unsigned char *w;",
            "const unsigned char *wi = &A[3];",
            "const char *m = \"hey\";",
            "unsigned char k = 1, z = 0, i, j;",
            "unsigned char rd, rinc, rdec, radd, rsub, rdiff, rlt, rge, req, rne, rnul, rnnul;",
            "unsigned char rw, rwt, rwa, rpi, rwi, rac, rav, rbc, rbv, rm;",
            "unsigned int ri, rj;",
            "void main(void) {"]
    if not code:
        out += ["  for (i = 0; i < %d; i++) {" % N, "    A[i] = %d + i;" % a[0]]
        if b_at is not None:
            out.append("    B[i] = %d + i;" % b[0])
        out.append("  }")
    # p reaches A, and B when there is one; NULL when z says so (never).
    out += ["  p = &A[1];"]
    if two:
        out += ["  if (k == 2)", "    p = &B[1];"]
    out += ["  if (z)", "    p = 0;",
            "  r = &A[4];",
            "  rd = *p;"]
    mem = Memory()
    A = mem.obj("A", Array(U8, N), a, at=a_at)
    exp = {"rd": A[1].get()}
    if not code:
        out.append("  *p = 99;")
        A[1].set(99)
    out += ["  p++;", "  rinc = *p;", "  p--;", "  rdec = *p;", "  p += 3;", "  radd = *p;",
            "  p -= 2;", "  rsub = *p;"]
    exp.update(rinc=A[2].get(), rdec=A[1].get(), radd=A[4].get(), rsub=A[2].get())
    # p is at A[2], r at A[4].
    out += ["  rdiff = r - p;", "  rlt = p < r;", "  rge = p >= r;", "  req = p == &A[2];",
            "  rne = p != r;", "  rnul = p == 0;", "  rnnul = !p;"]
    exp.update(rdiff=2, rlt=1, rge=0, req=1, rne=1, rnul=0, rnnul=0)
    out += ["  ri = (unsigned int)p;", "  rj = (unsigned int)r - (unsigned int)p;"]
    exp["rj"] = 2
    if not code:
        exp["ri"] = mem.address(A[2])
    out += ["  w = p;", "  rw = *w;", "  if (k == 3)", "    w = T;", "  w += 1;", "  rwt = *w;",
            "  w = &A[5];", "  rwa = *w;"]
    exp.update(rw=A[2].get(), rwt=A[3].get(), rwa=A[5].get())
    out += ["  rpi = *pi;", "  rwi = *wi;"]
    exp.update(rpi=A[2].get(), rwi=A[3].get())
    out += ["  j = 5;", "  rac = A[0];", "  rav = A[j];", "  rm = m[j - 3];"]
    exp.update(rac=A[0].get(), rav=A[5].get(), rm=ord("y"))
    if two:
        out += ["  rbc = B[2];", "  rbv = B[j - 1];"]
        exp.update(rbc=b[2], rbv=b[4])
    # w and wi also reach T and R (program memory and RAM): two bytes;
    # wi's initial value is the widened &A[3].
    out += ["  if (k == 3) {", "    w = R;", "    wi = T;", "  }", "  if (k == 4)", "    wi = R;", "}"]
    for name in sorted(exp):
        size = 2 if name in ("ri", "rj") else 1
        out.append("/* EXPECT _%s%s = %d */" % (name, ":2" if size == 2 else "", exp[name]))
    if not code:
        out.append("/* EXPECT _A:%d = 0x%s */" % (N, "%0*X" % (2 * N, mem.expect("A", N))))
    return "ptrkind_%s.c" % kind, "\n".join(out) + "\n"


def main():
    check = "--check" in sys.argv
    bad = 0
    for kind in KINDS:
        name, text = program(kind)
        path = os.path.join(HERE, name)
        if check:
            if not os.path.exists(path) or open(path).read() != text:
                print("genptrkinds: %s differs" % name)
                bad = 1
        else:
            with open(path, "w") as f:
                f.write(text)
    return bad


if __name__ == "__main__":
    sys.exit(main())
