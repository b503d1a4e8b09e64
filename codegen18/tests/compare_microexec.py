#!/usr/bin/env python3
"""The comparisons with constants and the byte switch of the 18-series
writer, run in the simulator's k18 core.

Every text comes from cg18probe (the writer's own builders).  A small
expander stands in for the template expander of these texts: operand L is
a few bytes at OPND in access RAM (direct form), at FSR1 + 0 (stack form),
behind FSR0 (post-increment form) or in a program-memory table (table
form); its bank escapes write nothing there.  Each case stores 1 (true) or
0 (false) through FSR2 into the result area, which is compared with C's
rules: equality and order of n-byte integers, signed or unsigned, over the
values 0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 65536, the
constant's neighbours and seeded random ones; two objects compared in
every pair of forms (but two table reads), and an object against a
constant known at link time.  The switch runs for every
selector 0-255 over case sets of 0, 1, 2, 5, 40 and 256 values, and on the
high byte of a 16-bit selector for its cases and every seventh value.  K18BIG and K18X, RAM fill 0x00
and 0xA5.  Skips (77) when a tool is missing."""
import atexit
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

PROBE = os.environ.get("CG18PROBE", "")
QVASM18 = os.environ.get("QVASM18", "")
KSIM = os.environ.get("KSIM", "")
CHIPS = os.environ.get("K18_CHIPS", "")
QUICK = "--quick" in sys.argv

OPND, SCR, RES = 0x40, 0x38, 0x100
OPND2, SCR2, FRAME, RFRAME = 0x48, 0x39, 0x50, 8  # R's bytes; XN; the stack frame (FSR1); R's offset in it
SFR_PAGE = {"K18BIG": 0xF00, "K18X": 0x3F00}
SFRS = {"status": 0xD8, "wreg": 0xE8, "tablat": 0xF5, "tblptrl": 0xF6, "tblptrh": 0xF7,
        "tblptru": 0xF8, "indf0": 0xEF, "postinc0": 0xEE, "plusw0": 0xEB, "plusw1": 0xE3,
        "postinc2": 0xDE, "postinc1": 0xE6}
CHUNK = 200  # cases per program (the result area holds 256)
MAX_LINES = 9000


def probe(requests):
    p = subprocess.run([PROBE, "-"], input="".join(r + "\n" for r in requests),
                       capture_output=True, text=True, timeout=120)
    if p.returncode:
        raise RuntimeError("cg18probe: %s" % p.stderr)
    texts = p.stdout.split("@@\n")
    return texts[:len(requests)]


def expand(text, mode, const_byte, case):
    """The template escapes of the comparison texts, for one case."""
    t = text.replace("E18NuNN1", "T%s" % case).replace("E18NuNN0", "F%s" % case)
    t = re.sub(r"E(1|2|3|4)[LN]|E99N", "", t)
    fsr = "1" if mode == 2 else "0"
    t = t.replace("~GL", fsr)
    t = re.sub(r"~(\d+)/(\d+)L", lambda m: "%d" % (OPND + int(m.group(1))), t)
    t = t.replace("(XL)", "(%d)" % SCR).replace(",XL", ",%d" % SCR)
    t = t.replace("(L)", "(%d)" % OPND)
    t = re.sub(r"\bL\+", "0+", t)
    t = re.sub(r"movlw L$", "movlw 0", t, flags=re.M)
    t = re.sub(r"\bR\b", "%d" % const_byte, t)
    t = t.replace("skipnz", "btfsc status,2")
    lines = []
    for line in t.split("\n"):
        if line.strip():
            lines.append(line if line[0] in "\t " else "\t" + line)
    out = "\n".join(lines) + "\n"
    if "T%s" % case not in out:  # a skip: the true jump comes next
        out += "\tgoto T%s\n\tgoto F%s\n" % (case, case)
    return out


def setup(mode, n, value, case):
    """Loads operand L with value for the given form."""
    b = [(value >> (8 * i)) & 0xFF for i in range(n)]
    if mode == 4:
        return ("\tmovlw low(tab%s)\n\tmovwf tblptrl\n\tmovlw high(tab%s)\n\tmovwf tblptrh\n"
                "\tclrf tblptru\n" % (case, case))
    s = "".join("\tmovlw %d\n\tmovwf %d\n" % (x, OPND + i) for i, x in enumerate(b))
    if mode == 2:
        s += "\tlfsr 1,%d\n" % OPND
    if mode == 3:
        s += "\tlfsr 0,%d\n" % OPND
    return s


def program(chip, blocks, tables):
    sfr = SFR_PAGE[chip]
    head = "".join("%s equ 0x%X\n" % (k, sfr + v) for k, v in SFRS.items())
    body = "\tlfsr 2,%d\n" % RES + "".join(blocks) + "\tsleep\n"
    return (head + "\tpsect text,abs,class=CODE,delta=1\n\torg 0\n" + body +
            "".join(tables))


def signed(v, n):
    return v - (1 << (8 * n)) if v >> (8 * n - 1) & 1 else v


def values(n, rng):
    top = (1 << (8 * n)) - 1
    base = [0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x300, 0x7FFF, 0x8000, 0xFFFF, 0x10000, top, top - 1,
            1 << (8 * n - 1), (1 << (8 * n - 1)) - 1]
    return sorted({v & top for v in base + [rng.randrange(top + 1) for _ in range(3)]})


def compare_cases(rng):
    """(request, n, mode, constant, operand, expected) tuples."""
    out = []
    ns = [1, 2] if QUICK else [1, 2, 3, 4]
    for n in ns:
        vals = values(n, rng)
        for mode in (1, 2, 3, 4):
            for v in vals:
                near = {v, (v - 1) % (1 << 8 * n), (v + 1) % (1 << 8 * n)}
                opnds = sorted(near | set(rng.sample(vals, min(3, len(vals)))))
                for x in opnds:
                    for ne in (0, 1):
                        out.append(("eq %d %d %d %d" % (ne, n, mode, v), n, mode, v, x,
                                    int((x != v) if ne else (x == v))))
                    for lt in (0, 1):
                        for sg in (0, 1):
                            a, b = (signed(x, n), signed(v, n)) if sg else (x, v)
                            out.append(("rel %d %d %d %d %d" % (lt, n, mode, v, sg), n, mode, v, x,
                                        int(a < b if lt else a >= b)))
    return out


def r_fsr(lmode):
    """The FSR of R's post-increment form: FSR1 when L holds FSR0."""
    return "1" if lmode == 3 else "0"


def expand2(text, lmode, rmode, case, rconst=None, n=1):
    """The escapes of a two-operand comparison: L and R each in its form,
    or R a constant of n bytes (rconst) for the link-time form."""
    t = text.replace("E18NuNN1", "T%s" % case).replace("E18NuNN0", "F%s" % case)
    t = re.sub(r"E(1|2|3|4)[LRN]|E99N", "", t)
    t = t.replace("~GL", "1" if lmode == 2 else "0")
    t = t.replace("~GR", "1" if rmode == 2 else r_fsr(lmode))
    t = re.sub(r"~(\d+)/(\d+)L", lambda m: "%d" % (OPND + int(m.group(1))), t)
    if rconst is not None:
        t = re.sub(r"~(\d+)/(\d+)R", lambda m: "%d" % ((rconst >> (8 * int(m.group(1)))) & 0xFF), t)
    t = re.sub(r"~(\d+)/(\d+)R", lambda m: "%d" % (OPND2 + int(m.group(1))), t)
    t = t.replace("(XL)", "(%d)" % SCR).replace(",XL", ",%d" % SCR).replace("(XN)", "(%d)" % SCR2)
    t = re.sub(r"\bL\+", "0+", t)
    t = re.sub(r"\bR\+", "%d+" % RFRAME, t)
    lines = [l if l[0] in "\t " else "\t" + l for l in t.split("\n") if l.strip()]
    return "\n".join(lines) + "\n"


def setup2(lmode, rmode, n, x, y, rconst=False):
    """L holds x and R holds y in their forms; the tables tabL@ / tabR@."""
    s, tabs = "", []
    for side, mode, v in (("L", lmode, x), ("R", rmode, y)):
        if side == "R" and rconst:
            continue
        b = [(v >> (8 * i)) & 0xFF for i in range(n)]
        if mode == 4:
            s += ("\tmovlw low(tab%s@)\n\tmovwf tblptrl\n\tmovlw high(tab%s@)\n\tmovwf tblptrh\n"
                  "\tclrf tblptru\n" % (side, side))
            tabs.append("tab%s@:\tdb %s\n" % (side, ",".join(str(z) for z in b)))
            continue
        base = (FRAME + (RFRAME if side == "R" else 0)) if mode == 2 else (OPND if side == "L" else OPND2)
        s += "".join("\tmovlw %d\n\tmovwf %d\n" % (z, base + i) for i, z in enumerate(b))
        if mode == 3:
            s += "\tlfsr %s,%d\n" % ("0" if side == "L" else r_fsr(lmode), base)
    if lmode == 2 or rmode == 2:
        s += "\tlfsr 1,%d\n" % FRAME
    return s, tabs


def pair_cases(rng):
    """(request, text options, n, x, y, expected, rconst) of the two-operand compares."""
    out = []
    pairs = [(1, 1), (1, 2), (1, 3), (1, 4), (2, 1), (2, 2), (2, 3), (2, 4), (3, 1), (3, 2), (3, 3),
             (3, 4), (4, 1), (4, 2), (4, 3)]
    ns = [1, 2] if QUICK else [1, 2, 3, 4]
    for n in ns:
        vals = values(n, rng)
        top = (1 << (8 * n)) - 1
        for lm, rm in (pairs[:4] if QUICK else pairs):
            for _ in range(6):
                x = rng.choice(vals)
                for y in (x, rng.choice(vals), (x + 1) & top, (x - 1) & top):
                    for ne in (0, 1):
                        out.append(("eqmem %d %d %d %d" % (ne, n, lm, rm), lm, rm, n, x, y,
                                    int((x != y) if ne else (x == y)), False))
                    for lt in (0, 1):
                        for sg in (0, 1):
                            a, b = (signed(x, n), signed(y, n)) if sg else (x, y)
                            out.append(("relmem %d %d %d %d %d" % (lt, n, lm, rm, sg), lm, rm, n, x, y,
                                        int(a < b if lt else a >= b), False))
        for mode in (1, 2, 3, 4):
            for _ in range(4):
                x = rng.choice(vals)
                for y in (x, rng.choice(vals), x ^ 1):
                    for ne in (0, 1):
                        out.append(("eqaddr %d %d %d" % (ne, n, mode), mode, 1, n, x, y,
                                    int((x != y) if ne else (x == y)), True))
    return out


def run_chunks(chip, fill, items, work, tag):
    """items: (text, setup, tables, expected, what); the failures."""
    failures = []
    # programs of at most CHUNK cases and about MAX_LINES instructions, so
    # each fits the 64 KB of program memory of K18X
    chunks, cur, lines = [], [], 0
    for it in items:
        size = it[0].count("\n") + it[1].count("\n") + 4
        if cur and (len(cur) == CHUNK or lines + size > MAX_LINES):
            chunks.append(cur)
            cur, lines = [], 0
        cur.append(it)
        lines += size
    if cur:
        chunks.append(cur)
    for chunk in chunks:
        blocks, tables = [], []
        for k, (text, pre, tab, _, _) in enumerate(chunk):
            # "@" in an item's labels is its number in the program
            blocks.append((pre + text + "T@:\tmovlw 1\n\tbra D@\nF@:\tmovlw 0\nD@:\tmovwf postinc2\n")
                          .replace("@", str(k)))
            tables.extend(t.replace("@", str(k)) for t in tab)
        with open(os.path.join(work, "c.as"), "w") as f:
            f.write(program(chip, blocks, tables))
        p = subprocess.run([QVASM18, "-mcpu=" + chip, "-C" + CHIPS, "c.as"], cwd=work,
                           capture_output=True, text=True, timeout=120)
        if p.returncode:
            return ["%s %s: qvasm18 failed: %s" % (tag, chip, p.stderr.strip()[:300])]
        p = subprocess.run([KSIM, "--core", "k18", "--chip", CHIPS, "--device", chip, "--obj", "c.obj",
                            "--ram-fill", fill, "--max-steps", "2000000", "--dump", "json"],
                           cwd=work, capture_output=True, text=True, timeout=120)
        at = p.stdout.find("{")
        if p.returncode not in (0, 1) or at < 0:
            return ["%s %s: ksim failed (%d): %s" % (tag, chip, p.returncode, p.stderr.strip()[:300])]
        ram = {int(k, 16): v for k, v in json.loads(p.stdout[at:]).get("ram", {}).items()}
        for k, (_, _, _, want, what) in enumerate(chunk):
            got = ram.get(RES + k)
            if got != want:
                failures.append("%s %s fill=%s: %s: got %s, want %d" % (tag, chip, fill, what, got, want))
    return failures


def main():
    for tool in (PROBE, QVASM18, KSIM):
        if not tool or not os.access(tool, os.X_OK):
            print("skipped: %s not built" % (tool or "a tool"))
            return 77
    rng = random.Random(18)
    chips = ["K18BIG"] if QUICK else ["K18BIG", "K18X"]
    fills = ["0x00"] if QUICK else ["0x00", "0xA5"]
    work = tempfile.mkdtemp(prefix="cmp18-")
    atexit.register(shutil.rmtree, work, True)

    cases = compare_cases(rng)
    texts = probe([c[0] for c in cases])
    items = []
    for (req, n, mode, v, x, want), text in zip(cases, texts):
        b = [(x >> (8 * i)) & 0xFF for i in range(n)]
        tab = ["tab@:\tdb %s\n" % ",".join(str(y) for y in b)] if mode == 4 else []
        items.append((expand(text, mode, v & 0xFF, "@"), setup(mode, n, x, "@"), tab, want,
                      "%s with L=0x%X" % (req, x)))

    pcases = pair_cases(rng)
    for (req, lm, rm, n, x, y, want, rconst), text in zip(pcases, probe([c[0] for c in pcases])):
        pre, tabs = setup2(lm, rm, n, x, y, rconst)
        items.append((expand2(text, lm, rm, "@", y if rconst else None, n), pre, tabs, want,
                      "%s with L=0x%X R=0x%X" % (req, x, y)))

    # the switch: every selector against case sets of several sizes
    sets = [[], [7], [0, 255], [1, 2, 5, 200, 201], sorted(rng.sample(range(256), 40)), list(range(256))]
    sw = []
    for byte in (0, 1):
        for cs in sets:
            req = "switch %d %d 99 %s" % (byte, 2, " ".join(str(c) for c in cs))
            sw.append((req, byte, cs))
    sw_texts = probe([s[0] for s in sw])
    sw_items = []
    for (req, byte, cs), text in zip(sw, sw_texts):
        # every selector on the low byte; on the high byte of the 16-bit
        # selector every seventh and the cases themselves
        step = 3 if QUICK else (1 if byte == 0 else 7)
        for sel in sorted(set(range(0, 256, step)) | (set(cs) if byte else set())):
            body = expand(text.replace("l99", "F@"), 1, 0, "@")
            for i, c in enumerate(cs):
                body = body.replace("l%d\n" % (1000 + i), "S@_%d\n" % i)
            # case i leaves i + 1 (the default 0); a switch of all 256 values
            # has no default, and case i leaves i
            base = 0 if len(cs) == 256 else 1
            targets = "".join("S@_%d:\tmovlw %d\n\tbra D@\n" % (i, i + base) for i in range(len(cs)))
            value = sel << 8 if byte else sel
            pre = "\tmovlw %d\n\tmovwf %d\n\tmovlw %d\n\tmovwf %d\n" % (value & 0xFF, OPND, value >> 8, OPND + 1)
            if not byte:
                pre += "\tmovlw %d\n" % sel  # a byte selector arrives in W
            want = cs.index(sel) + base if sel in cs else 0
            sw_items.append((body + targets, pre, [], want,
                             "switch on byte %d of %d cases, selector %d" % (byte, len(cs), sel)))

    failures = []
    for chip in chips:
        for fill in fills:
            failures += run_chunks(chip, fill, items, work, "compare")
            failures += run_chunks(chip, fill, sw_items, work, "switch")
    for f in failures[:int(os.environ.get("CMP18_SHOW", "40"))]:
        print(f)
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("compare: %d cases, switch: %d selections, %d chips x %d fills: pass"
          % (len(items), len(sw_items), len(chips), len(fills)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
