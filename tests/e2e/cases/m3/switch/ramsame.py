#!/usr/bin/env python3
"""The switch requests of a req/ program leave the same RAM.

A req/ program holds its case set's switch once per request (f_none,
f_simple, ...) and calls every one for each selector value.  This check
writes one variant of the program per request, whose run() calls that
request's function alone, builds and runs each variant in one cell of the
chain (tests/e2e/run_case.py: plain qvgen, plain qvasm, RAM fill 0xA5) and
compares the simulator's whole RAM image at the end (ksim --dump json):
every variant must leave every byte as the first one does (the variants
record the same request number).  Each variant also meets the program's
EXPECT lines.

    ramsame.py --stage DIR --ksim KSIM --mdtool MDTOOL --source DIR
               --chip K14M4 --work DIR CASE.c...

Exit 0 when every program's variants agree, 1 otherwise, 77 (skipped)
while a program of the chain is missing.
"""
import argparse
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
import run_case  # noqa: E402

RUN_RE = re.compile(r"^void run\(void\) \{\n(.*?)^\}\n", re.S | re.M)
CALL_RE = re.compile(r"  (f_\w+)\(\);\n  req = (\d+);\n  check\(\);\n")


def variants(text):
    """(request function, program text calling it alone) per request."""
    m = RUN_RE.search(text)
    if not m:
        return []
    out = []
    for call in CALL_RE.finditer(m.group(1)):
        # Every variant records the same request number.
        body = "void run(void) {\n  %s();\n  req = 1;\n  check();\n}\n" % call.group(1)
        out.append((call.group(1), text[:m.start()] + body + text[m.end():]))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for o in ("--stage", "--source", "--work"):
        ap.add_argument(o, required=True)
    ap.add_argument("--ksim", default="", help="the simulator (none: skipped)")
    ap.add_argument("--mdtool", default="", help="the metadata tool (none: skipped)")
    ap.add_argument("--chip", default="K14M4")
    ap.add_argument("cases", nargs="+")
    a = ap.parse_args()
    src = os.path.abspath(a.source)
    base = dict(chips=os.path.join(src, "codegen", "tests", "chips"), chipdb="k14m.ini",
                startup=os.path.join(src, "codegen", "tests", "startup"), core="m14",
                chip=a.chip, stage=os.path.abspath(a.stage),
                ksim=os.path.abspath(a.ksim) if a.ksim else "",
                mdtool=os.path.abspath(a.mdtool) if a.mdtool else "", source=src, no_intlib=False)
    # The simulator's output of the last cell: run_case returns only the
    # differences from the EXPECT lines, so its runs are watched here.
    last = {}
    real_run = run_case.subprocess.run

    def watch(cmd, **kw):
        p = real_run(cmd, **kw)
        if cmd and cmd[0] == base["ksim"]:
            last["dump"] = p.stdout
        return p

    run_case.subprocess.run = watch
    # The programs of one case set (uc_sparse5_a, _j and _r hold its
    # requests in groups) are compared with one reference: the set's
    # first variant.
    groups = {}
    for case in a.cases:
        stem = os.path.splitext(os.path.basename(case))[0]
        groups.setdefault(stem.rsplit("_", 1)[0], []).append(case)
    status = 0
    for key, cases in groups.items():
        first, bad, count = None, False, 0
        for case in cases:
            name = os.path.splitext(os.path.basename(case))[0]
            with open(case) as f:
                forms = variants(f.read())
            if not forms:
                print("%s: no request functions" % name)
                bad = True
            for fn, prog in forms:
                work = os.path.join(os.path.abspath(a.work), name, fn)
                shutil.rmtree(work, ignore_errors=True)
                os.makedirs(work)
                src = os.path.join(work, name + ".c")
                with open(src, "w") as f:
                    f.write(prog)
                chain = run_case.Chain(argparse.Namespace(case=src, **base))
                miss = chain.missing()
                if miss:
                    print("skipped: %s" % miss[1])
                    return run_case.SKIP
                last.pop("dump", None)
                try:
                    _, diffs = chain.cell(work, src, [], [], "0xA5", "ksim", run_case.expectations(src))
                except run_case.StageFailed as e:
                    print("%s %s: %s failed (exit %s)" % (name, fn, e.stage, e.status))
                    bad = True
                    continue
                maps = run_case.dump_maps(last.get("dump", ""))
                if diffs or maps is None:
                    for n, want, got in diffs:
                        print("%s %s: %s expected %s, got %s" % (name, fn, n, run_case.hexbytes(want),
                                                                 run_case.hexbytes(got)))
                    bad = True
                    continue
                syms, ram, _ = maps
                count += 1
                if first is None:
                    first = ("%s %s" % (name, fn), ram)
                else:
                    differ = sorted(k for k in set(ram) | set(first[1]) if ram.get(k) != first[1].get(k))
                    if differ:
                        at = {v: n for n, v in syms.items()}
                        print("%s and %s %s leave different RAM at %s" % (
                            first[0], name, fn,
                            ", ".join("0x%X%s" % (k, "(%s)" % at[k] if k in at else "") for k in differ[:8])))
                        bad = True
                        continue
                shutil.rmtree(work, ignore_errors=True)
        if bad or count < 2:
            if not bad:
                print("%s: fewer than two requests ran" % key)
            status = 1
        else:
            print("%s: %d requests, the same %d RAM bytes" % (key, count, len(first[1])))
    return status


if __name__ == "__main__":
    sys.exit(main())
