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
from memmodel import Memory  # noqa: E402
from run_case import expectations  # noqa: E402
from twins import TWINS  # noqa: E402

COVERED = """
arrays.c bitcode.c bitconds.c bitfields.c bitfieldsnarrow.c bitnarrow.c bitobjs.c
bytecompound.c bytestepvalue.c compoundptr.c constbyname.c consttables.c heldvalues.c
memberforms.c members.c namedmembers.c narrowcode.c narrowforms.c narrowsteps.c
pointers.c ptrcompare.c ptrdiff.c ptrind2.c ptrptr.c strings.c strings2.c
structcopy.c structidx.c structind.c switch8.c wideindex.c widetables.c wordcalls.c wordsub.c
k4/bytecompound23.c k4/narrowmix.c k4/structargs.c k4/structcopy_big.c k4/structind4.c k4/structptr.c
k4/structret.c initdata.c constbyname3.p1
""".split()

GENERATORS = ["genbits.py", "k4/genptrkinds.py", "k4/gencopies.py"]


def check_case(case):
    """The differences between the twin of case and its EXPECT lines."""
    m = Memory()
    TWINS[case](m)
    bad = []
    for name, size, value in expectations(os.path.join(HERE, case)):
        if ":" in name:        # addresses, labels and stops are the link's
            continue
        sym, _, offset = name.partition("+")
        try:
            got = m.expect(sym[1:], size, int(offset or 0))
        except (KeyError, ValueError) as e:
            bad.append("%s: %s: the twin has no value (%s)" % (case, name, e))
            continue
        if got != value:
            bad.append("%s: %s:%d expects 0x%X, the twin gives 0x%X" % (case, name, size, value, got))
    return bad


def main():
    bad = []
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
