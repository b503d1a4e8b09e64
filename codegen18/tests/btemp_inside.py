#!/usr/bin/env python3
"""Every btemp+n that qvgen18 writes lies inside the temporaries psect: for
the first-stage corpus (tests/e2e/cases/m1 and cases/k18) on K18BIG and
K18X, without and with -OG9S, with what korc18 passes for a default build,
the offsets the assembly names are below the size of btemp's reserve.

usage: btemp_inside.py SOURCE_DIR STAGE_DIR MDTOOL
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

GEN_WORDS = ["--runtime=init", "--runtime=clear", "--cmode=qrx", "--stack=compiled", "-MLFSROK"]
CHIPS = {"K18BIG": "k18big.pms", "K18X": "k18x.pms"}
RESERVE_RE = re.compile(r"^btemp:\n\tds\t(\d+)", re.M)
OFFSET_RE = re.compile(r"btemp\+(\d+)")


def options(text, stage):
    """The words of the case's OPTIONS lines for a stage."""
    return " ".join(re.findall(r"OPTIONS\s+%s\s*:\s*(.*?)\s*\*/" % stage, text)).split()


def main():
    src, stage, mdtool = sys.argv[1:4]
    kor = os.path.join(stage, "kor")
    chips = os.path.join(src, "codegen", "tests", "chips")
    cases = sorted(glob.glob(os.path.join(src, "tests/e2e/cases/m1/*.c")) +
                   glob.glob(os.path.join(src, "tests/e2e/cases/k18/*.c")))
    bad = runs = 0
    with tempfile.TemporaryDirectory() as work:
        at = lambda name: os.path.join(work, name)
        for case in cases:
            text = open(case, encoding="utf-8").read()
            subprocess.run([kor + "/bin/qvpre", "-D_KOR18", "-D__KOR18"] + options(text, "qvpre") +
                           [case, at("p.pre")], check=True, capture_output=True)
            subprocess.run([kor + "/bin/qvfront"] + options(text, "qvfront") + [at("p.pre"), at("p.p1")],
                           check=True, capture_output=True)
            for chip, pms in CHIPS.items():
                words = open(os.path.join(chips, pms)).read().split()
                for opt in ([], ["-OG9S"]):
                    subprocess.run([mdtool, "new", at("p.md")], check=True)
                    r = subprocess.run([kor + "/bin/qvgen18", "-C" + os.path.join(src, "asm18/tests/fixtures/k18.ini")] +
                                       words + ["--md=" + at("p.md"), "--cgen_inc=" + chips] + GEN_WORDS + opt +
                                       options(text, "qvgen") + [at("p.p1"), at("p.as")],
                                       capture_output=True, text=True)
                    name = "%s %s %s" % (os.path.basename(case), chip, " ".join(opt))
                    if r.returncode:
                        print("%s: qvgen18 failed: %s" % (name, r.stderr.strip()[:300]))
                        bad += 1
                        continue
                    asm = open(at("p.as")).read()
                    m = RESERVE_RE.search(asm)
                    reserve = int(m.group(1)) if m else 0
                    outside = sorted({int(n) for n in OFFSET_RE.findall(asm) if int(n) >= reserve})
                    runs += 1
                    if outside:
                        print("%s: btemp holds %d bytes, the code names btemp+%s" %
                              (name, reserve, ", +".join(map(str, outside))))
                        bad += 1
    print("%d runs, %d outside" % (runs, bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
