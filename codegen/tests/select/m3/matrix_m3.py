#!/usr/bin/env python3
"""Coverage matrix of the stage-M3 rules, through whole qvgen runs.

Each cell is one statement (or one declaration with an initial value) on
a source line of its own in a C program that the staged qvpre and qvfront
turn into p-code and the staged qvgen compiles with its run-time library,
on K14M1 (one bank) and K14M4 (four banks). A cell passes when qvgen gives
no 712 for its line (qvgen's error limit is raised so that it reports
every line). The families, one qvgen run each per chip:
- every data-pointer kind (one byte into banks 0/1, into banks 2/3 behind
  IRP, into common RAM only; two-byte RAM; one- and two-byte program
  memory; RAM and program memory; NULL only): read, write (RAM kinds),
  indexes, ++, --, += n, -= n, difference, compares, NULL tests, widening
  into a pointer of another kind and casts to integers;
- arrays of 1-, 2- and 4-byte elements in every bank, in common RAM and in
  program memory, indexed by constants and by variables;
- members of every size, directly and through each pointer kind, and of
  array elements at variable indexes;
- structure copies of 1 to 40 bytes, by name, through pointers and from
  program memory;
- bit objects, and bit-fields of every width 1-8 at every offset 0-7 read,
  set, cleared, assigned and compounded directly, through a pointer at
  member offset 0 and at a nonzero one, and by a computed index;
- initial values of every scalar type, of addresses and strings, and of
  pointers that widen them;
- switch selectors of 1, 2, 3, 4 and 8 bytes, also computed and indirect
  (the 3-byte integers written as longs in C, made 3 bytes in the p-code).
The cells of the compound and step forms another rule set covers are on
the PENDING list: such a cell may fail (it is reported), but one that
passes fails the test until it is taken off the list. Environment: QVGEN,
QVPRE, QVFRONT, MDTOOL, QVLIB (the library directory), CG_CHIPS. Exit
status 0 when every cell outside the list passes.
"""
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "..", "..", "..", "..", "tests", "e2e", "cases", "m3")
sys.path[:0] = [CASES, os.path.join(CASES, "k4")]
import genbits  # noqa: E402  (the bit-field cells: width and offset)
import genptrkinds  # noqa: E402  (the pointer kinds: where their arrays lie)

QVGEN = os.environ.get("QVGEN")
QVPRE = os.environ.get("QVPRE")
QVFRONT = os.environ.get("QVFRONT")
MDTOOL = os.environ.get("MDTOOL")
QVLIB = os.environ.get("QVLIB")
CHIPS = os.environ.get("CG_CHIPS")
CHIP_LIST = ["K14M1", "K14M4"]
ERR_RE = re.compile(r":\s*(\d+):\s*\(712\)")

# Cells that fail today in forms whose rules are still to come (chip,
# family, cell): reported, tolerated, and an error once they pass. None
# is left: the steps and compounds of 2- and 4-byte objects through
# pointers and the compounds and decrements of named objects used as
# values are covered.
PENDING = set()


def four_banks(chip):
    return chip != "K14M1"


class Program:
    """Cells of one qvgen run: declarations (cells among them) and the
    statements of main, each on a line of its own. A list of declarations
    is kept, not copied: the caller may still add to it."""

    def __init__(self, family, decls=(), options=(), retype=None):
        self.family = family
        self.decls = decls if isinstance(decls, list) else list(decls)  # text or (cell name, declaration)
        self.cells = []  # (cell name, statement)
        self.options = list(options)
        # p-code type names replaced after the front end, as (from, to):
        # the 3-byte integers, which C has no name for here, are written
        # as longs and made 3 bytes in the p-code
        self.retype = retype or []

    def add(self, name, stmt):
        self.cells.append((name, stmt))

    def text(self):
        out, lines = [], {}
        for d in self.decls:
            if isinstance(d, tuple):
                lines[len(out) + 1] = d[0]
                d = d[1]
            out.append(d)
        out.append("void main(void) {")
        for name, stmt in self.cells:
            lines[len(out) + 1] = name
            out.append("  " + stmt)
        out.append("}")
        return "\n".join(out) + "\n", lines


def compile_cells(prog, chip, work):
    """The names of the cells that qvgen refuses, or a failure text."""
    text, lines = prog.text()
    stem = os.path.join(work, "cells")
    with open(stem + ".c", "w") as f:
        f.write(text)
    for ext in (".as", ".md", ".pre", ".p1"):
        if os.path.exists(stem + ext):
            os.remove(stem + ext)
    for cmd in ([QVPRE, "-D_KOR14", "-D__KOR14", stem + ".c", stem + ".pre"],
                [QVFRONT, stem + ".pre", stem + ".p1"], [MDTOOL, "new", stem + ".md"]):
        r = subprocess.run(cmd, cwd=work, capture_output=True, text=True)
        if r.returncode:
            return lines, None, "%s: %s" % (os.path.basename(cmd[0]), (r.stdout + r.stderr).strip()[:300])
    if prog.retype:
        with open(stem + ".p1") as f:
            pcode = f.read()
        for a, b in prog.retype:
            pcode = re.sub(r"`%s\b" % a, "`" + b, pcode)
        with open(stem + ".p1", "w") as f:
            f.write(pcode)
    with open(os.path.join(CHIPS, chip.lower() + ".pms")) as f:
        pms = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    r = subprocess.run([QVGEN, "-C" + os.path.join(CHIPS, "k14m.ini")] + pms +
                       ["--md=" + stem + ".md", "--cgen_inc=" + CHIPS, "--runtime=init", "--runtime=clear",
                        "--emax=100000"] + prog.options + ["-A" + stem + ".as", stem + ".p1",
                                       os.path.join(QVLIB, "kor1x-intlib-qrx-d24-f24-sz.lpp")],
                       cwd=work, capture_output=True, text=True)
    failed = {int(m.group(1)) for m in ERR_RE.finditer(r.stdout + r.stderr)}
    unknown = sorted(n for n in failed if n not in lines)
    if unknown or "too many errors" in r.stdout + r.stderr or (r.returncode and not failed):
        return lines, None, "qvgen: %s" % (r.stdout + r.stderr).strip()[:300]
    return lines, {lines[n] for n in failed}, None


# ---------------------------------------------------------------- pointers

def pointer_kinds(chip):
    """kind: (A's address or None, B's address or None, in program memory,
    what it reaches). The RAM kinds are genptrkinds' (on the one-bank chip
    a one-byte pointer reaches bank 0 and common RAM only); "code2" reaches
    a table larger than the one-byte string table takes."""
    kinds = {}
    for kind, (a_at, b_at, code, _, what) in genptrkinds.KINDS.items():
        if not four_banks(chip):
            if kind in ("bank23", "ram2"):
                continue
            if b_at is not None and b_at > 0x7F:
                b_at = None
        kinds[kind] = (a_at, b_at, code, what)
    kinds["code2"] = (None, None, True, "program memory beyond a 256-byte table: two bytes")
    kinds["mixed"] = (None, None, True, "RAM and program memory: two bytes")
    kinds["null"] = (None, None, False, "NULL only")
    return kinds


def pointer_cells(chip, kind):
    a_at, b_at, code, what = pointer_kinds(chip)[kind]
    n = 300 if kind == "code2" else 6
    q = "const " if code else ""
    decls = ["/* pointer kind %s: %s */" % (kind, what)]
    if kind == "mixed":
        decls += ["unsigned char A[6];", "const unsigned char B[6] = {1, 2, 3, 4, 5, 6};"]
    elif code:
        decls += ["const unsigned char A[%d] = {1, 2, 3};" % n, "const unsigned char B[6] = {4, 5, 6};"]
    elif kind != "null":
        decls.append("unsigned char A[6] @ 0x%X;" % a_at)
        if b_at is not None:
            decls.append("unsigned char B[6] @ 0x%X;" % b_at)
    decls += ["const unsigned char T[3] = {7, 8, 9};",
              "%sunsigned char *p, *r;" % q,
              "const unsigned char *w;",
              "unsigned char k, z, j, v, rd, rc, rb;",
              "unsigned int ri;",
              "unsigned long rl;"]
    prog = Program("pointer " + kind, decls)
    two_ram = four_banks(chip) and not code
    if two_ram:
        prog.decls += ["unsigned char W[4] @ 0x130;", "unsigned char *d2;"]
        prog.add("two-byte RAM pointer set", "d2 = W;")
    if kind == "null":
        prog.add("null set", "p = 0;")
        prog.add("null set r", "r = 0;")
    else:
        prog.add("address set", "p = &A[1];")
        if b_at is not None or code:
            prog.add("other address set", "if (k == 2) p = &B[1];")
        prog.add("null set", "if (z) p = 0;")
        prog.add("address set r", "r = &A[4];")
    prog.add("wide set", "if (k == 3) w = T;")
    steps = [("read", "rd = *p;"), ("read [const]", "rd = p[2];"), ("read [var]", "rd = p[j];")]
    if not code:
        steps += [("write", "*p = v;"), ("write [const]", "p[2] = v;"), ("write [var]", "p[j] = v;")]
    steps += [("p++", "p++;"), ("p--", "p--;"), ("++p", "++p;"), ("--p", "--p;"), ("p += 3", "p += 3;"),
              ("p -= 2", "p -= 2;"), ("p += var", "p += j;"), ("difference", "rd = r - p;"),
              ("difference as int", "ri = r - p;"), ("p < r", "rc = p < r;"), ("p >= r", "rc = p >= r;"),
              ("p == r", "rc = p == r;"), ("p != r", "rc = p != r;"), ("branch p < r", "if (p < r) rc = 1;"),
              ("branch p == r", "if (p == r) rc = 2;"), ("p == NULL", "rc = p == 0;"), ("!p", "rc = !p;"),
              ("branch p", "if (p) rc = 3;"), ("branch !p", "if (!p) rc = 4;"),
              ("widened", "w = p;"), ("compared widened", "rc = w == p;"),
              ("to unsigned char", "rb = (unsigned char)p;"), ("to unsigned int", "ri = (unsigned int)p;"),
              ("to unsigned long", "rl = (unsigned long)p;"), ("to int", "ri = (int)p;")]
    if two_ram:
        steps += [("widened to a RAM pointer", "d2 = p;"), ("compared with a RAM pointer", "rc = d2 != p;")]
    for name, stmt in steps:
        prog.add(name, stmt)
    return prog


def int_pointer_cells(chip):
    """A pointer of each width made from an integer and cast back."""
    prog = Program("pointer from integer",
                   ["unsigned char A[4];", "const unsigned char T[3] = {7, 8, 9};", "unsigned char *p;",
                    "const unsigned char *w;", "unsigned int ri;", "unsigned char rb;"])
    prog.add("set", "p = A;")
    prog.add("wide set", "w = T;")
    prog.add("data pointer from int", "p = (unsigned char *)ri;")
    prog.add("wide pointer from int", "w = (const unsigned char *)ri;")
    prog.add("data pointer from char", "p = (unsigned char *)rb;")
    prog.add("read", "rb = *w;")
    return prog


def compound_cells(chip, kind):
    """Steps and compound assignments of what a pointer of a RAM kind
    designates (1, 2 and 4 bytes), as statements and as values, and of
    named objects as values."""
    a_at, b_at, code, what = pointer_kinds(chip)[kind]
    decls = ["/* compounds through pointer kind %s: %s */" % (kind, what), "unsigned char k;"]
    prog = Program("compounds " + kind, decls)
    at = 0
    for tag, ty, size in ELEMS:
        decls.append("%s A%s[3] @ 0x%X;" % (ty, tag, a_at + at))
        decls.append("%s *p%s, r%s, x%s;" % (ty, tag, tag, tag))
        prog.add("%s pointer set" % tag, "p%s = &A%s[1];" % (tag, tag))
        if b_at is not None:
            decls.append("%s B%s[3] @ 0x%X;" % (ty, tag, b_at + at))
            prog.add("%s other pointer set" % tag, "if (k) p%s = &B%s[1];" % (tag, tag))
        at += 3 * size
        for name, stmt in [("(*p)++", "(*p)++;"), ("(*p)--", "(*p)--;"), ("*p += 3", "*p += 3;"),
                           ("*p -= k", "*p -= k;"), ("*p &= k", "*p &= k;"), ("*p ^= 5", "*p ^= 5;"),
                           ("value (*p)++", "r = (*p)++;"), ("value --*p", "r = --*p;"),
                           ("value *p += 3", "r = (*p += 3);"), ("value *p |= k", "r = (*p |= k);"),
                           ("value x += 5", "r = (x += 5);"), ("value --x", "r = --x;"),
                           ("value x++", "r = x++;")]:
            prog.add("%s %s" % (tag, name), stmt.replace("*p", "*p" + tag).replace("r =", "r%s =" % tag)
                     .replace("x", "x" + tag))
    return prog


# ------------------------------------------------------------------ arrays

ELEMS = [("uc", "unsigned char", 1), ("ui", "unsigned int", 2), ("ul", "unsigned long", 4)]


def array_cells(chip):
    """Arrays of every element size in each RAM space and in program
    memory (a table larger than 256 bytes among them)."""
    spaces = [("bank0", 0x30)] + ([("bank1", 0xB0), ("bank2", 0x130), ("bank3", 0x1B0)] if four_banks(chip) else [])
    decls = ["unsigned char j, rb;", "unsigned int ri;", "unsigned long rl;"]
    prog = Program("arrays", decls)
    val = {"uc": "rb", "ui": "ri", "ul": "rl"}
    arrays = []
    for space, at in spaces:
        for tag, ty, size in ELEMS:
            decls.append("%s %s_%s[4] @ 0x%X;" % (ty, space, tag, at))
            arrays.append(("%s_%s" % (space, tag), tag, True))
            at += 4 * size
    decls.append("unsigned char common_uc[4] @ 0x7A;")
    arrays.append(("common_uc", "uc", True))
    for tag, ty, size in ELEMS:
        decls.append("const %s code_%s[4] = {1, 2, 3, 4};" % (ty, tag))
        arrays.append(("code_%s" % tag, tag, False))
    decls.append("const unsigned char big_uc[300] = {1, 2, 3};")
    arrays.append(("big_uc", "uc", False))
    for name, tag, ram in arrays:
        v = val[tag]
        prog.add("%s read [const]" % name, "%s = %s[3];" % (v, name))
        prog.add("%s read [var]" % name, "%s = %s[j];" % (v, name))
        prog.add("%s read [var + 1]" % name, "%s = %s[j + 1];" % (v, name))
        if ram:
            prog.add("%s write [const]" % name, "%s[2] = %s;" % (name, v))
            prog.add("%s write [var]" % name, "%s[j] = %s;" % (name, v))
    return prog


# ----------------------------------------------------------------- members

STRUCT = "struct M { unsigned char a; unsigned int b; unsigned long c; unsigned char d[3]; struct { unsigned char x; unsigned int y; } in; };"
MEMBERS = [("a", "rb"), ("b", "ri"), ("c", "rl"), ("d[2]", "rb"), ("d[j]", "rb"), ("in.y", "ri")]


def member_cells(chip):
    """Members of every size directly, through each pointer kind and of
    elements at variable indexes."""
    decls = [STRUCT, "struct M s, sa[3];", "const struct M cs = {1, 2, 3, {4, 5, 6}, {7, 8}};",
             "unsigned char j, k, rb;", "unsigned int ri;", "unsigned long rl;",
             "struct M *p1;", "const struct M *pc, *pw;"]
    objs = [("direct", "s.%s", True), ("element [var]", "sa[j].%s", True), ("element [const]", "sa[2].%s", True),
            ("code", "cs.%s", False), ("one-byte pointer", "p1->%s", True),
            ("code pointer", "pc->%s", False), ("mixed pointer", "pw->%s", False)]
    sets = [("one-byte pointer set", "p1 = &sa[1];"), ("code pointer set", "pc = &cs;"),
            ("mixed pointer set", "pw = &cs;"), ("mixed pointer set RAM", "if (k) pw = &s;")]
    if four_banks(chip):
        decls += ["struct M s2 @ 0x130;", "struct M s1 @ 0xB0;", "struct M *p23, *pr2;"]
        objs += [("bank 2", "s2.%s", True), ("banks 2/3 pointer", "p23->%s", True),
                 ("two-byte RAM pointer", "pr2->%s", True)]
        sets += [("banks 2/3 pointer set", "p23 = &s2;"), ("two-byte RAM pointer set", "pr2 = &s1;"),
                 ("two-byte RAM pointer set bank 2", "if (k) pr2 = &s2;")]
    prog = Program("members", decls)
    for name, stmt in sets:
        prog.add(name, stmt)
    for oname, form, ram in objs:
        for m, v in MEMBERS:
            x = form % m
            prog.add("%s .%s read" % (oname, m), "%s = %s;" % (v, x))
            if ram:
                prog.add("%s .%s write" % (oname, m), "%s = %s;" % (x, v))
        prog.add("%s address of a member" % oname, "pw = &%s;" % (form % "d[1]"))
    return prog


# ------------------------------------------------------------------ copies

def copy_cells(chip):
    """Structures of 1 to 40 bytes copied by name, through one-byte
    pointers, from program memory and (four banks) across banks."""
    sizes = range(1, 41)
    decls = ["struct S%d { unsigned char b[%d]; };" % (z, z) for z in sizes]
    decls += ["union U {", "  unsigned char raw[40];"] + ["  struct S%d s%d;" % (z, z) for z in sizes] + ["};"]
    decls += ["union U src, dst, *p, *q;", "const union U csrc = {{1, 2, 3}};"]
    if four_banks(chip):
        decls += ["union U far @ 0x120;"]
    prog = Program("copies", decls)
    prog.add("pointers set", "p = &dst;")
    prog.add("pointers set q", "q = &src;")
    for z in sizes:
        prog.add("%d bytes by name" % z, "dst.s%d = src.s%d;" % (z, z))
        prog.add("%d bytes through pointers" % z, "p->s%d = q->s%d;" % (z, z))
        prog.add("%d bytes from program memory" % z, "dst.s%d = csrc.s%d;" % (z, z))
        if four_banks(chip):
            prog.add("%d bytes across banks" % z, "far.s%d = src.s%d;" % (z, z))
    prog.add("union through pointers", "*p = *q;")
    return prog


# -------------------------------------------------------------------- bits

BIT_OPS = [("read", "rb = %s;"), ("set", "%s = %d;"), ("clear", "%s = 0;"), ("assign", "%s = k;"),
           ("+= 3", "%s += 3;"), ("+= k", "%s += k;"), ("-= 1", "%s -= 1;"), ("-= k", "%s -= k;"),
           ("|= 1", "%s |= 1;"), ("|= k", "%s |= k;"), ("&= 1", "%s &= 1;"), ("&= k", "%s &= k;"),
           ("^= 1", "%s ^= 1;"), ("^= k", "%s ^= k;"), ("compared", "if (%s == 1) rb = 1;")]
BIT_FORMS = {"direct": "v%d.f", "pointer at offset 0": "q%d->f", "pointer at offset 1": "o%d->f",
             "computed index": "bs%d[i].f"}


BIT_BASES = ["unsigned", "unsigned char"]
BIT_GROUP = 12  # fields a run: the one-bank chip holds the objects of that many


def bitfield_cells(chip, form, base, group):
    """Bit-fields of the widths and offsets of a group, declared with one
    base type, in one access form."""
    decls = ["unsigned char k, i, rb;"]
    prog = Program("bit-fields %s, %s, group %d" % (form, base, group), decls)
    cells = genbits.cells()
    for n, (w, o) in enumerate(cells[group * BIT_GROUP:(group + 1) * BIT_GROUP], group * BIT_GROUP):
        parts = " ".join((["%s lo : %d;" % (base, o)] if o else []) + ["%s f : %d;" % (base, w)] +
                         (["%s hi : %d;" % (base, 8 - o - w)] if o + w < 8 else []))
        if form in ("direct", "pointer at offset 0"):
            decls.append("struct T%d { %s } v%d, *q%d;" % (n, parts, n, n))
        else:
            decls.append("struct P%d { unsigned char pad; %s } bs%d[2], *o%d;" % (n, parts, n, n))
        x = BIT_FORMS[form] % n
        if form == "pointer at offset 0":
            prog.add("%d@%d pointer set" % (w, o), "q%d = &v%d;" % (n, n))
        if form == "pointer at offset 1":
            prog.add("%d@%d pointer set" % (w, o), "o%d = &bs%d[1];" % (n, n))
        for op, stmt in BIT_OPS:
            prog.add("%d@%d %s" % (w, o, op), stmt % ((x, (1 << w) - 1) if op == "set" else x))
    return prog


def bit_cells(chip):
    prog = Program("bit objects", ["bit b0, b1;", "unsigned char k, rb;"])
    for name, stmt in [("read", "rb = b0;"), ("set", "b0 = 1;"), ("clear", "b0 = 0;"), ("assign bit", "b0 = b1;"),
                       ("assign byte", "b0 = k;"), ("|= bit", "b0 |= b1;"), ("&= bit", "b0 &= b1;"),
                       ("^= bit", "b0 ^= b1;"), ("^= 1", "b0 ^= 1;"), ("negated", "b0 = !b0;"),
                       ("branch", "if (b0) rb = 1;"), ("branch !", "if (!b1) rb = 2;"),
                       ("compared", "rb = b0 == b1;")]:
        prog.add(name, stmt)
    return prog


# ----------------------------------------------------------- initial values

SCALARS = [("signed char", "-5"), ("unsigned char", "200"), ("int", "-1234"), ("unsigned int", "54321"),
           ("long", "-123456789L"), ("unsigned long", "0xDEADBEEFUL"), ("long long", "-2LL"),
           ("unsigned long long", "0x0123456789ABCDEFULL"), ("float", "1.5"), ("double", "-2.25")]


def scalar_init_cells(chip):
    """Initial values of every scalar type in RAM and in program memory."""
    decls = []
    for n, (ty, v) in enumerate(SCALARS):
        decls.append(("%s in RAM" % ty, "%s ram%d = %s;" % (ty, n, v)))
        decls.append(("const %s" % ty, "const %s rom%d = %s;" % (ty, n, v)))
    prog = Program("initial values: scalars", decls, ["--ll=3"])
    prog.add("read", "ram1 = rom1;")
    return prog


def address_init_cells(chip):
    """Initial values of aggregates, addresses and strings, and of
    pointers that widen them."""
    decls = ["unsigned char arr[6];", "const unsigned char ctab[4] = {1, 2, 3, 4};",
             "struct P { unsigned char a; int b; long c; unsigned char d[3]; };", "struct P sp;",
             ("aggregate, missing members", "struct P part = {7, -2};"),
             ("const aggregate", "const struct P cfull = {1, 2, 3, {4, 5}};"),
             ("array, missing elements", "unsigned int iarr[4] = {1, 2};"),
             ("address of an element", "unsigned char *pa = &arr[2];"),
             ("address of a structure", "struct P *pp = &sp;"),
             ("address of a member", "unsigned char *pm = &sp.d[1];"),
             ("address in program memory", "const unsigned char *pc = &ctab[1];"),
             ("null pointer", "int *pnull = 0;"),
             ("string pointer", "const char *str = \"hi\";"),
             ("string array", "const char msg[] = \"abc\";"),
             ("RAM string array", "char buf[6] = \"xyz\";"),
             ("string pointers", "const char *names[] = {\"ab\", \"cde\", \"\"};"),
             ("addresses", "unsigned char *ptrs[] = {&arr[0], &arr[5], 0};"),
             ("widened RAM address", "const unsigned char *wr = &arr[3];"),
             ("widened code address", "const unsigned char *wc = &ctab[2];"),
             ("widened string", "const char *ws = \"wide\";")]
    if four_banks(chip):
        decls += ["unsigned char far[4] @ 0x130;",
                  ("address in banks 2/3", "unsigned char *p23 = &far[1];"),
                  ("widened banks 2/3 address", "const unsigned char *w23 = &far[2];")]
    prog = Program("initial values: addresses", decls)
    # the wide pointers reach both memories
    prog.add("wide pointers reach RAM", "wc = arr;")
    prog.add("wide pointers reach code", "wr = ctab;")
    prog.add("wide string pointer reaches RAM", "ws = buf;")
    prog.add("read", "arr[0] = *wr + *wc + *ws + *pc + *pa;")
    return prog


# ---------------------------------------------------------------- switches

SELECTORS = [("unsigned char", [0, 1, 2, 200]), ("signed char", [-3, 0, 1, 100]),
             ("unsigned int", [0, 1, 2, 300, 60000]), ("int", [-300, -1, 0, 1, 700]),
             ("3-byte unsigned long", [0, 1, 5, 0x10000, 0xFFFFFF]), ("3-byte long", [-70000, -1, 0, 1, 70000]),
             ("unsigned long", [0, 1, 5, 0x10000, 0xFFFFFFFF]), ("long", [-70000, -1, 0, 1, 70000]),
             ("unsigned long long", [0, 1, 5, 0x100000000]), ("long long", [-2, -1, 0, 0x100000000])]


THREE = [("ul", "um"), ("l", "m")]  # long made 3 bytes


def three_init_cells(chip):
    """Initial values of the 3-byte integers of both signs in RAM and in
    program memory."""
    decls = [("unsigned 3-byte in RAM", "unsigned long u3 = 0xABCDEF;"), ("3-byte in RAM", "long s3 = -70000;"),
             ("const unsigned 3-byte", "const unsigned long cu3 = 0x123456;"),
             ("const 3-byte", "const long cs3 = -2;")]
    prog = Program("initial values: 3-byte", decls, retype=THREE)
    prog.add("read", "u3 = cu3 + cs3;")
    return prog


def switch_cells(chip, n):
    """Selectors of one type (1, 2, 3, 4 or 8 bytes) as objects, computed
    values, through pointers and from array elements."""
    ty, cases = SELECTORS[n]
    three = ty.startswith("3-byte")
    decls = ["unsigned char r, j;"]
    prog = Program("switches " + ty, decls, ["--ll=3"], THREE if three else None)
    ty = ty.replace("3-byte ", "")
    suffix = "ULL" if "long long" in ty else ("UL" if "long" in ty else "")
    body = " ".join("case %d%s: r = %d; break;" % (c, suffix if c >= 0 else "", i + 1)
                    for i, c in enumerate(cases)) + " default: r = 0;"
    decls.append("%s x, a[3], *p;" % ty)
    prog.add("pointer set", "p = &a[1];")
    for form, sel in [("object", "x"), ("computed", "x + 1"), ("through a pointer", "*p"),
                      ("element [var]", "a[j]")]:
        prog.add(form, "switch (%s) { %s }" % (sel, body))
    return prog


def programs(chip):
    progs = [pointer_cells(chip, kind) for kind in pointer_kinds(chip)]
    progs += [compound_cells(chip, kind) for kind in ("bank01", "bank23", "common", "ram2") if kind in pointer_kinds(chip)]
    progs += [int_pointer_cells(chip), array_cells(chip), member_cells(chip), copy_cells(chip), bit_cells(chip)]
    groups = (len(genbits.cells()) + BIT_GROUP - 1) // BIT_GROUP
    progs += [bitfield_cells(chip, form, base, g) for form in BIT_FORMS for base in BIT_BASES for g in range(groups)]
    progs += [scalar_init_cells(chip), three_init_cells(chip), address_init_cells(chip)]
    progs += [switch_cells(chip, n) for n in range(len(SELECTORS))]
    return progs


def main():
    for name, v in (("QVGEN", QVGEN), ("QVPRE", QVPRE), ("QVFRONT", QVFRONT), ("MDTOOL", MDTOOL),
                    ("QVLIB", QVLIB), ("CG_CHIPS", CHIPS)):
        if not v:
            print("matrix_m3: %s is not set" % name)
            return 2
    for p in (QVGEN, QVPRE, QVFRONT, MDTOOL):
        if not os.access(p, os.X_OK):
            print("matrix_m3: %s is not built here" % p)
            return 77
    cells, fails, pending = 0, [], []
    seen = set()
    with tempfile.TemporaryDirectory() as work:
        for chip in CHIP_LIST:
            for prog in programs(chip):
                lines, failed, error = compile_cells(prog, chip, work)
                cells += len(lines)
                if error:
                    fails.append("%s %s: %s" % (chip, prog.family, error))
                    continue
                for name in lines.values():
                    key = (chip, prog.family, name)
                    seen.add(key)
                    if key in PENDING:
                        if name in failed:
                            pending.append("%s %s %s: not covered (pending)" % key)
                        else:
                            fails.append("%s %s %s: covered now, remove from the pending list" % key)
                    elif name in failed:
                        fails.append("%s %s %s: not covered" % key)
    fails += ["%s %s %s: on the pending list, but no such cell" % key for key in sorted(PENDING - seen)]
    for f in pending + fails:
        print(f)
    print("matrix_m3: %d cells, %d pending, %d failures" % (cells, len(pending), len(fails)))
    return 1 if fails else 0


if __name__ == "__main__":
    sys.exit(main())
