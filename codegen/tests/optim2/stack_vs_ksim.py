#!/usr/bin/env python3
"""The stack-depth estimate against the simulator, over the end-to-end cases.

    stack_vs_ksim.py --stage ... --ksim ... --mdtool ... --source ... --work DIR [case.c ...]

Each case (default: tests/e2e/cases/*.c, cases/m1/*.c and the optimiser's
own cases in codegen/tests/optim2/cases) goes through
the end-to-end chain of tests/e2e/run_case.py once per qvgen cell (with and
without -OG9S), on K14M1 with RAM fill 0x00.  The deepest hardware stack
ksim reports for the run must not exceed the "Estimated maximum stack
depth" of qvgen's call-graph table plus the call levels the start-up code
itself uses before main (its clearing and copying routines).  One line per
case and cell; exit status 1 when any run exceeds its estimate or fails,
77 while a program of the chain is missing.
"""
import argparse
import glob
import json
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tests", "e2e"))
import run_case  # noqa: E402

DEPTH_RE = re.compile(r"^;! Estimated maximum stack depth (\S+)", re.M)
# Calls the run-time start-up code makes before main.
STARTUP_CALL_RE = re.compile(r"^\s*(?:l?call|fcall)\s", re.M)


def estimate(asm_text):
    """The last estimate line of the call-graph table (None: unknown)."""
    found = DEPTH_RE.findall(asm_text)
    if not found or not found[-1].isdigit():
        return None
    return int(found[-1])


def startup_levels(asm_text):
    """Call levels of the start-up code before main: one when it calls a
    routine (its initializer fetches), else none."""
    start = asm_text.find("start_initialization:")
    end = asm_text.find("ljmp _main", start)
    if start < 0 or end < 0:
        return 0
    return 1 if STARTUP_CALL_RE.search(asm_text[start:end]) else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for opt in ("--stage", "--ksim", "--mdtool", "--source", "--work"):
        ap.add_argument(opt, required=True)
    ap.add_argument("cases", nargs="*")
    a = ap.parse_args()
    a.chips = os.path.join(os.path.abspath(a.source), "codegen", "tests", "chips")
    a.startup = os.path.join(os.path.abspath(a.source), "codegen", "tests", "startup")
    a.chipdb, a.chip, a.core = "k14m.ini", "K14M1", "m14"
    a.stage, a.ksim, a.mdtool = (os.path.abspath(x) for x in (a.stage, a.ksim, a.mdtool))
    cases = a.cases or sorted(glob.glob(os.path.join(a.source, "tests", "e2e", "cases", "*.c")) +
                              glob.glob(os.path.join(a.source, "tests", "e2e", "cases", "m1", "*.c")) +
                              glob.glob(os.path.join(a.source, "codegen", "tests", "optim2", "cases", "*.c")))
    status = 0
    for case in cases:
        a.case = case = os.path.abspath(case)
        chain = run_case.Chain(a)
        miss = chain.missing()
        if miss:
            print("skipped: %s" % miss[1])
            return run_case.SKIP
        name = os.path.splitext(os.path.basename(case))[0]
        for gname, gen in run_case.GEN_CELLS:
            work = os.path.join(os.path.abspath(a.work), name, gname)
            shutil.rmtree(work, ignore_errors=True)
            os.makedirs(work)
            try:
                chain.cell(work, case, gen, [], "0x00", "qvimage", [])
            except run_case.StageFailed as e:
                print("%s %s: %s failed (exit %s)" % (name, gname, e.stage, e.status))
                status = 1
                continue
            cmd = [a.ksim, "--core", a.core, "--chip", chain.chipdb, "--device", a.chip,
                   "--hex", "prog.hex", "--sym", "prog.sym", "--ram-fill", "0x00", "--dump", "json"]
            p = subprocess.run(cmd, cwd=work, capture_output=True, text=True, timeout=120)
            start = p.stdout.find("{")
            if p.returncode not in (0, 1) or start < 0:
                print("%s %s: ksim failed (exit %d)" % (name, gname, p.returncode))
                status = 1
                continue
            used = json.loads(p.stdout[start:]).get("max_stack")
            asm_text = open(os.path.join(work, "prog.as"), encoding="utf-8", errors="replace").read()
            est, extra = estimate(asm_text), startup_levels(asm_text)
            if est is None or used is None:
                print("%s %s: no estimate (ksim %s)" % (name, gname, used))
                status = 1
                continue
            verdict = "ok" if used <= est + extra else "EXCEEDED"
            print("%s %s: ksim %d, estimate %d + start-up %d: %s" % (name, gname, used, est, extra, verdict))
            if used > est + extra:
                status = 1
            else:
                shutil.rmtree(work, ignore_errors=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
