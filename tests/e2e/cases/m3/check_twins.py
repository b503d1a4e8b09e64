#!/usr/bin/env python3
"""Recomputes the EXPECT values of the hand-written m3 cases from their
Python twins (twins.py, on the memory model of memmodel.py) and compares
them with the cases' EXPECT lines; also checks that the generated cases
are what their generators (which share the memory model) write now.

    check_twins.py    exits 1 on a difference, naming the case and the line

The cases covered are listed in COVERED: a case added later is not checked
until its twin is written and it is listed here.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.abspath(os.path.join(HERE, "..", "..")))
from memmodel import U8, U16, Memory, Struct, narrow, widen  # noqa: E402
from run_case import expectations  # noqa: E402
from twins import TWINS  # noqa: E402

COVERED = """
arrays.c bitcode.c bitconds.c bitfields.c bitfieldsnarrow.c bitnarrow.c bitobjs.c
bytecompound.c bytestepvalue.c compoundptr.c constbyname.c consttables.c heldvalues.c
memberforms.c members.c namedmembers.c narrowcode.c narrowforms.c narrowsteps.c
pointers.c ptrcompare.c ptrdiff.c ptrind2.c ptrptr.c strings.c strings2.c
structcopy.c structidx.c structind.c switch8.c wideindex.c widetables.c wordcalls.c wordsub.c
k4/bytecompound23.c k4/narrowmix.c k4/structargs.c k4/structcopy_big.c k4/structind4.c k4/structptr.c
k4/structret.c initdata.c constbyname3.p1 ptrnull2.c k4/ptrnull23.c elemconst3.p1 ptrnull1.c
ptrminus.c argwiden.c linkedlist.c
""".split()

GENERATORS = ["genbits.py", "k4/genptrkinds.py", "k4/gencopies.py", "gencompound.py"]

# The model's structure layout, as the reader lays structures out: members,
# size, (byte, bit) of each member. A bit-field continues its byte while it
# fits, a zero-width one closes a partly used byte, another member starts a
# new byte after pending bits.
LAYOUT = [
    ([("a", U16, 5), ("b", U16, 4)], 2, [(0, 0), (1, 0)]),
    ([("a", U16, 3), ("b", U16, 4)], 1, [(0, 0), (0, 3)]),
    ([("a", U16, 3), ("z", U16, 0), ("b", U16, 4)], 2, [(0, 0), (1, 0)]),
    ([("c", U8), ("a", U16, 3), ("d", U8)], 3, [(0, 0), (1, 0), (2, 0)]),
    ([("a", U16, 8), ("b", U16, 1), ("w", U16)], 4, [(0, 0), (1, 0), (2, 0)]),
]
# Bank-aware pointers: (address, its one-byte pointer, the bank pair that
# widens it back); common RAM is reached from either pair.
POINTERS = [(0x24, 0x24, 0), (0xA4, 0xA4, 0), (0x124, 0x24, 1), (0x1A4, 0xA4, 1), (0x72, 0x72, 0)]


def check_model():
    bad = []
    for members, size, places in LAYOUT:
        t = Struct(members)
        got = [(m.offset, m.bit) for m in t.members.values()]
        if t.size != size or got != places:
            bad.append("layout of %s: size %d, places %s" % (members, t.size, got))
    for addr, byte, pair in POINTERS:
        if narrow(addr) != byte or widen(byte, pair) != addr:
            bad.append("pointer to 0x%X: one byte 0x%X, widened 0x%X" % (addr, narrow(addr), widen(byte, pair)))
    return bad


def chips_of(case):
    """The chips a case runs on: the cases of k4/ need four banks."""
    return ["K14M4", "K14P4"] if case.startswith("k4/") else ["K14M1", "K14M4", "K14P4"]


def check_case(case):
    """The differences between the twin of case, on each chip the case runs
    on, and its EXPECT lines."""
    bad = []
    for chip in chips_of(case):
        m = Memory(chip)
        try:
            TWINS[case](m)
        except ValueError as e:
            bad.append("%s on %s: %s" % (case, chip, e))
            continue
        for name, size, value in expectations(os.path.join(HERE, case)):
            if ":" in name:        # addresses, labels and stops are the link's
                continue
            sym, _, offset = name.partition("+")
            try:
                got = m.expect(sym[1:], size, int(offset or 0))
            except (KeyError, ValueError) as e:
                bad.append("%s on %s: %s: the twin has no value (%s)" % (case, chip, name, e))
                continue
            if got != value:
                bad.append("%s on %s: %s:%d expects 0x%X, the twin gives 0x%X" % (case, chip, name, size, value,
                                                                                  got))
    return bad


def main():
    bad = check_model()
    for case in COVERED:
        if case not in TWINS:
            bad.append("%s: no twin" % case)
            continue
        bad += check_case(case)
    bad += ["twin %s is not in COVERED" % c for c in TWINS if c not in COVERED]
    for g in GENERATORS:
        p = subprocess.run([sys.executable, os.path.join(HERE, g), "--check"], capture_output=True, text=True)
        if p.returncode:
            bad.append("%s --check: %s" % (g, (p.stdout + p.stderr).strip()))
    print("\n".join(bad) or "%d cases agree with their twins" % len(COVERED))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
