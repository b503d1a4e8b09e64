#!/usr/bin/env python3
"""The coverage matrix of the first rule stage on K18BIG and K18X: every
operator family (stores, + & | ^, -U ~, compound assignments, ++ --, the
branches on == != < >= <= >, 1<->2-byte conversions) for each of the types c, uc,
i and ui, with each operand form (an access-RAM global, globals in two
banks, a word whose bytes lie in two banks, an access SFR, a compiled-stack
local, a parameter, a constant) in each position and as each destination.
Every cell is one statement of a p-code case that cgtest18 covers; a cell
whose statement gets no cover fails unless coverage_expected.txt lists it
(a cell not covered yet), and a listed cell that is covered fails too, so
that the list is kept current.  The cases go through the tree rewriter
first, as every program's statements do.  Skips (77) without cgtest18."""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CGTEST = os.environ.get("CGTEST18", "")
CHIPDB = os.environ.get("K18_CHIPS", "")
CHIPDIR = os.environ.get("CG_CHIPS", "")
EXPECTED = os.path.join(HERE, "coverage_expected.txt")

TYPES = ("c", "uc", "i", "ui")
SIZE = {"c": 1, "uc": 1, "i": 2, "ui": 2}
WIDE = {"c": "i", "uc": "ui", "i": "i", "ui": "ui"}
NARROW = {"i": "c", "ui": "uc"}
TKEY = {"c": 0, "uc": 1, "i": 2, "ui": 4}  # byte offsets of a type's objects

# Per chip: the base address of each global form (one object per type at
# base + TKEY, a second and third access global after them) and the word
# across two banks.
CHIP_FORMS = {
    "K18BIG": {"acc": 0x20, "b1": 0x120, "bhi": 0x320, "sfr": 0xF60, "split": 0x1FF},
    "K18X": {"acc": 0x20, "b1": 0x120, "bhi": 0x1F20, "sfr": 0x3F60, "split": 0xFF},
}
FORMS = ("acc", "b1", "bhi", "split", "sfr", "loc", "par", "con")


def name(form, t, k=0):
    return "_%s%s%s" % (form, t, k or "")


def declarations(chip):
    """The globals of every form and type, the function holding the cells
    (its parameters and locals) and main."""
    f = CHIP_FORMS[chip]
    lines = []
    for t in TYPES:
        for k, form in ((0, "acc"), (1, "acc"), (2, "acc"), (0, "b1"), (0, "bhi"), (0, "sfr")):
            lines.append("[v %s `%s 1 E@%d ]" % (name(form, t, k), t, f[form] + TKEY[t] + 8 * k))
        if SIZE[t] == 2:
            lines.append("[v %s `%s 1 E@%d ]" % (name("split", t), t, f["split"]))
    params = "".join("`%s" % t for t in TYPES)
    lines.append("[v _cells `(v 1 E%s ]" % params)
    lines.append("{")
    for n, t in enumerate(TYPES):
        lines.append("[v %s `%s 1 P%d ]" % (name("par", t), t, n))
    for t in TYPES:
        lines.append("[v %s `%s 1 A ]" % (name("loc", t), t))
    lines.append("[e :U _cells ]")
    return lines


def operand(form, t):
    """The operand text of a form, or None where the form has no object of
    the type (the word across two banks is 2 bytes wide)."""
    if form == "con":
        return "-> %d `%s" % (5 if SIZE[t] == 1 else 300, t)
    if form == "split" and SIZE[t] != 2:
        return None
    return name(form, t)


def promoted(text, t):
    """A byte operand as the front end hands it to int arithmetic."""
    return text if SIZE[t] == 2 else "-> %s `i" % text


def binary(op, d, a, b, t):
    if SIZE[t] == 2:
        return "[e = %s %s %s %s ]" % (d, op, a, b)
    return "[e = %s -> %s %s %s `%s ]" % (d, op, promoted(a, t), promoted(b, t), t)


def unary(op, d, a, t):
    if SIZE[t] == 2:
        return "[e = %s %s %s ]" % (d, op, a)
    return "[e = %s -> %s %s `%s ]" % (d, op, promoted(a, t), t)


def cells():
    """(cell name, statement) for every cell."""
    out = []
    for t in TYPES:
        acc1, acc2 = name("acc", t, 1), name("acc", t, 2)
        for form in FORMS:
            x = operand(form, t)
            if x is None:
                continue
            dest = form != "con"
            tag = "%s.%s" % (t, form)
            out.append(("store.src.%s" % tag, "[e = %s %s ]" % (acc1, x)))
            if dest:
                out.append(("store.dst.%s" % tag, "[e = %s %s ]" % (x, acc1)))
            for op, fam in (("+", "add"), ("&", "and"), ("|", "or"), ("^", "xor")):
                out.append(("%s.left.%s" % (fam, tag), binary(op, acc1, x, acc2, t)))
                out.append(("%s.right.%s" % (fam, tag), binary(op, acc1, acc2, x, t)))
                if dest:
                    out.append(("%s.dst.%s" % (fam, tag), binary(op, x, acc1, acc2, t)))
            for op, fam in (("-U", "neg"), ("~", "com")):
                out.append(("%s.src.%s" % (fam, tag), unary(op, acc1, x, t)))
                if dest:
                    out.append(("%s.dst.%s" % (fam, tag), unary(op, x, acc1, t)))
            for op, fam in (("=+", "addeq"), ("=-", "subeq"), ("=&", "andeq"), ("=|", "oreq"),
                            ("=^", "xoreq")):
                out.append(("%s.src.%s" % (fam, tag), "[e %s %s %s ]" % (op, acc1, x)))
                if dest:
                    out.append(("%s.dst.%s" % (fam, tag), "[e %s %s %s ]" % (op, x, acc1)))
            if dest:
                for op, fam in (("++", "inc"), ("--", "dec")):
                    out.append(("%s.dst.%s" % (fam, tag), "[e %s %s -> 1 `%s ]" % (op, x, t)))
            for op, fam in (("==", "eq"), ("!=", "ne"), ("<", "lt"), (">=", "ge"), ("<=", "le"),
                            (">", "gt")):
                out.append(("%s.left.%s" % (fam, tag),
                            "[e $ %s %s %s 99 ]" % (op, promoted(x, t), promoted(acc2, t))))
                out.append(("%s.right.%s" % (fam, tag),
                            "[e $ %s %s %s 99 ]" % (op, promoted(acc2, t), promoted(x, t))))
            if SIZE[t] == 1:
                w = WIDE[t]
                out.append(("widen.src.%s" % tag, "[e = %s -> %s `%s ]" % (name("acc", w, 1), x, w)))
                if dest:
                    out.append(("widen.dst.%s" % tag, "[e = %s -> %s `%s ]" %
                                (operand(form, w), acc1, w)))
            else:
                n = NARROW[t]
                out.append(("narrow.src.%s" % tag, "[e = %s -> %s `%s ]" % (name("acc", n, 1), x, n)))
                if dest and operand(form, n):
                    out.append(("narrow.dst.%s" % tag,
                                "[e = %s -> %s `%s ]" % (operand(form, n), acc1, n)))
    return out


def case_text(chip, cs):
    lines = declarations(chip)
    lines += [s for _, s in cs]
    lines += ["[e :U 99 ]", "[e :UE 98 ]", "}", "[v _main `(v 1 E ]", "{", "[e :U _main ]",
              "[e :UE 97 ]", "}"]
    return "\n".join(lines) + "\n"


def covered(output, count):
    """Per statement of the cells function (after its label), whether it got a
    cover."""
    blocks = output.split("; tree: ")[1:]
    # blocks[0] is the function label; the cells follow in order.
    marks = []
    for b in blocks[1:1 + count]:
        marks.append("; no cover" not in b)
    return marks


def main():
    if not CGTEST or not os.access(CGTEST, os.X_OK):
        print("skipped: cgtest18 not built")
        return 77
    expected = set()
    with open(EXPECTED) as f:
        for line in f:
            line = line.split("#")[0].strip()
            if line:
                expected.add(line)
    work = tempfile.mkdtemp(prefix="cover18-")
    failures = []
    seen = set()
    for chip in ("K18BIG", "K18X"):
        cs = cells()
        path = os.path.join(work, chip + ".p")
        with open(path, "w") as f:
            f.write(case_text(chip, cs))
        p = subprocess.run([CGTEST, "--db", CHIPDB, "--chip", chip, "--pms",
                            os.path.join(CHIPDIR, chip.lower() + ".pms"), "--inc", CHIPDIR, "--rewrite",
                            path],
                           capture_output=True, text=True, timeout=120)
        marks = covered(p.stdout, len(cs))
        if len(marks) != len(cs):
            print("%s: %d statements printed for %d cells\n%s" % (chip, len(marks), len(cs),
                                                                   p.stderr[-2000:]))
            return 1
        for (cell, stmt), ok in zip(cs, marks):
            key = "%s %s" % (chip, cell)
            seen.add(key)
            if not ok and key not in expected:
                failures.append("no cover: %s  %s" % (key, stmt))
            elif ok and key in expected:
                failures.append("covered but listed as not covered: %s" % key)
    for key in sorted(expected - seen):
        failures.append("listed cell that does not exist: %s" % key)
    for line in failures:
        print(line)
    if not failures:
        shutil.rmtree(work, ignore_errors=True)
    print("%d cells on each chip, %d listed as not covered yet, %d failures" %
          (len(cells()), len(expected), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
