#!/usr/bin/env python3
"""Writes the structure-copy programs copymatrix_<n>.c of this directory
(two 40-byte unions: more RAM than one bank, so on K14M4 and K14P4):
structures of every size 1 to 40 bytes, copied by name and through RAM
pointers (s = t, *p = *q), each in a union with a 40-byte array so that
the bytes after the copied ones can be seen to keep their values. After
each copy the program compares all 40 bytes of the destination with the
source's first bytes and the destination's old filling behind them.

    gencopies.py          writes the programs
    gencopies.py --check  exits 1 when a written program differs
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES_PER_PROGRAM = 10


def program(n, sizes):
    out = ["/* Structure copies of %d to %d bytes by name and through pointers (written" % (sizes[0], sizes[-1]),
           "   by gencopies.py); the bytes after each copy keep their values. */"]
    for z in sizes:
        out.append("struct S%d { unsigned char b[%d]; };" % (z, z))
    out.append("union U {")
    out.append("  unsigned char raw[40];")
    for z in sizes:
        out.append("  struct S%d s%d;" % (z, z))
    out.append("};")
    out += ["union U src, dst;",
            "unsigned char fails, firstsize, i;",
            "void fill(void) {",
            "  for (i = 0; i < 40; i++) {",
            "    src.raw[i] = (unsigned char)(i * 7 + 1);",
            "    dst.raw[i] = (unsigned char)(0xA0 ^ i);",
            "  }",
            "}",
            "void check(unsigned char size) {",
            "  for (i = 0; i < 40; i++) {",
            "    unsigned char want = i < size ? (unsigned char)(i * 7 + 1) : (unsigned char)(0xA0 ^ i);",
            "    if (dst.raw[i] != want) {",
            "      fails++;",
            "      if (firstsize == 0)",
            "        firstsize = size;",
            "      return;",
            "    }",
            "  }",
            "}"]
    for z in sizes:
        out += ["struct S%d *p%d = &dst.s%d, *q%d = &src.s%d;" % (z, z, z, z, z)]
    out.append("void main(void) {")
    for z in sizes:
        out += ["  fill();", "  dst.s%d = src.s%d;" % (z, z), "  check(%d);" % z,
                "  fill();", "  *p%d = *q%d;" % (z, z), "  check(%d);" % z]
    out += ["}", "/* EXPECT _fails = 0 */", "/* EXPECT _firstsize = 0 */", ""]
    return "copymatrix_%d.c" % n, "\n".join(out)


def programs():
    sizes = list(range(1, 41))
    return [program(k // SIZES_PER_PROGRAM + 1, sizes[k:k + SIZES_PER_PROGRAM])
            for k in range(0, len(sizes), SIZES_PER_PROGRAM)]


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
