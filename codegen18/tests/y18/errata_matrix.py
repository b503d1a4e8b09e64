#!/usr/bin/env python3
"""Each erratum the driver passes (-Perrata=<bit>, LFSROK cleared for the
lfsr erratum) against the same program compiled without errata: the
assembly differs by that erratum's workaround and nothing else.  The
program has an ordinary function, interrupt functions of both priorities
(so the high-priority body is split off at int_func) and initialised data
copied by a counted loop.

usage: errata_matrix.py STAGE_DIR MDTOOL"""
import difflib
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from prog_golden import compile_case  # noqa: E402

PROGRAM = """unsigned char n @ 0x150;
unsigned char m @ 0x250;
unsigned char a, b, c, d;
unsigned char i1 = 1, i2 = 2, i3 = 3, i4 = 4;
unsigned char twice(unsigned char x) { return x + x; }
void interrupt hi(void) { n = n + 1; }
void interrupt low_priority lo(void) { m = m + 1; }
void main(void) { a = twice(i1); b = i2; c = i3; d = i4; }
"""
# K18XV's general-purpose RAM ends at 0x1ff.
PROGRAMS = {"K18BIG": PROGRAM, "K18XV": PROGRAM.replace("@ 0x250", "@ 0x1a0")}

NOP = "\tdw\t0FFFFh; errata NOP"
# The NOP word after the return, the low-priority retfie, the int_func
# label and the high-priority retfie f.
NOPS = ([NOP] * 4, [])
ROWS = [
    # name, bit, LFSROK kept, (lines added, lines removed) in order[, chip
    # other than K18BIG]
    ("4000", 0x1, True, NOPS),
    ("fetch", 0x4000, True, NOPS),
    ("fastints", 0x2, True,
     (["\tcall\tint_func,f\t;refresh shadow registers", "",
       "\tpop\t; remove dummy address from shadow register refresh"], ["\tgoto\tint_func"])),
    # The NVMREG block on the chip whose database has an NVMCON; on one
    # without it (K18BIG) the block would do nothing and is not written,
    # so the assembler is not asked about an undefined name.
    ("nvmreg", 0x40000, True,
     (["; NVMREG Errata", "if nvmcon", "\tbsf (nvmcon & 0xff),7,c", "\tbcf (nvmcon & 0xff),6,c",
       "endif"], []), "K18XV"),
    ("nvmreg", 0x40000, True, ([], [])),
    # Without a working lfsr each FSR load of the copy loop is two byte
    # moves.
    ("lfsr", 0x4, False,
     (["\tmovlw low(__pdataBANK3)", "\tmovwf fsr0l", "\tmovlw high(__pdataBANK3)",
       "\tmovwf fsr0h", "\tmovlw low(4)", "\tmovwf fsr1l", "\tmovlw high(4)", "\tmovwf fsr1h"],
      ["\tlfsr\t0,__pdataBANK3", "\tlfsr\t1,4"])),
    # Objects outside bank 15 (63) are reached as without the bsr15
    # (bsr63) erratum.
    ("bsr15", 0x20, True, ([], [])),
    ("bsr63", 0x80000, True, ([], [])),
    # The reset and breakpoint errata are the assembler's and the
    # debugger's: the code is unchanged.
    ("reset", 0x10, True, ([], [])),
    ("brknop2", 0x20000, True, ([], [])),
]


def bank63_program(bank15):
    """bsr15.c's objects one bank pair up the 6-bit BSR's range: banks 14
    and 15 become 62 and 63 (what codegen18.y18bank63.* run on K18B63)."""
    return re.sub(r"@ 0x(E|F)", lambda m: "@ 0x3" + m.group(1), bank15)


def main():
    stage, mdtool = sys.argv[1], sys.argv[2]
    bad = []
    with tempfile.TemporaryDirectory(prefix="y18errata") as tmp:
        def build(name, extra, lfsrok=True, chip="K18BIG"):
            work = os.path.join(tmp, "%s_%s" % (name, chip))
            os.mkdir(work)
            lines, err = compile_case(stage, mdtool, work, chip, PROGRAMS[chip], extra, lfsrok)
            if err:
                bad.append("%s: %s" % (name, err))
            return lines or []

        bases = {chip: build("none", [], chip=chip) for chip in PROGRAMS}
        for name, bit, lfsrok, (added, removed), *chip in ROWS:
            chip = chip[0] if chip else "K18BIG"
            base = bases[chip]
            got = build(name, ["-Perrata=0x%x" % bit], lfsrok, chip)
            diff = list(difflib.ndiff(base, got))
            plus = [l[2:] for l in diff if l.startswith("+ ")]
            minus = [l[2:] for l in diff if l.startswith("- ")]
            if (plus, minus) != (added, removed):
                bad.append("%s on %s: added %r, removed %r" % (name, chip, plus, minus))
            if not lfsrok and any(l.lstrip().startswith("lfsr") for l in got):
                bad.append("%s: an lfsr is left" % name)
        # Objects in bank 15 (on K18BIG) and in bank 63 (bsr15.c moved
        # there, on K18B63): selected by movlb without their erratum, only
        # named by movff with it.
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "bsr15.c")) as f:
            bank15 = f.read()
        names = ("_cb", "_cc", "_cw", "_cx", "_cs")
        for chip, bank, bit, program in (("K18BIG", 15, 0x20, bank15),
                                         ("K18B63", 63, 0x80000, bank63_program(bank15))):
            for extra, want in (([], True), (["-Perrata=0x%x" % bit], False)):
                work = os.path.join(tmp, "bank%d_%d" % (bank, len(extra)))
                os.mkdir(work)
                lines, err = compile_case(stage, mdtool, work, chip, program, extra)
                what = "bank %d %r" % (bank, extra)
                if err:
                    bad.append("%s: %s" % (what, err))
                    continue
                code = [l.split(";")[0] for l in lines if not l.lstrip().startswith(";")]
                sel = any(re.match(r"\s*movlb\s+(%d\b|\(_c)" % bank, l) for l in code)
                other = [l for l in code if any(n in l for n in names) and "movff" not in l
                         and not re.match(r"\s*(global|GLOBAL|DABS|_c\w*\s+equ|signat|\w+\s+EQU)", l)]
                if sel != want:
                    bad.append("%s: bank %d selected: %s" % (what, bank, sel))
                if not want and other:
                    bad.append("%s: not through movff: %r" % (what, other[:3]))
    for b in bad:
        print(b)
    if not bad:
        print("all %d errata as expected" % len(ROWS))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
