#!/usr/bin/env python3
"""The harness passes qvgen the helper library variant of a case's float
widths. A float product (a helper call) is built under each width's words
with a private installation that stages the matching variant only: the
case passes in every cell; with every variant but the matching one staged,
the harness reports that variant missing (the skip status) and runs no
cell past the front end. Every variant the driver names is staged. Run
with the words run_case.py takes before the case (its --stage is the
installation the private ones are made from)."""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SKIP = 77
CELLS = 8
VARIANTS = ["kor1x-intlib-qrx-%s-%s-sz.lpp" % (d, f) for d in ("d24", "d32") for f in ("f24", "f32")]
# qvgen words, the variant they select, and the product's bytes: 1.5 * 2.5
# as the 3-byte and the 4-byte float.
ROWS = [
    ("", "kor1x-intlib-qrx-d24-f24-sz.lpp", 3, 0x407000),
    ("-MIEEE_DBL", "kor1x-intlib-qrx-d32-f24-sz.lpp", 3, 0x407000),
    ("-MIEEE_FLT -MIEEE_DBL", "kor1x-intlib-qrx-d32-f32-sz.lpp", 4, 0x40700000),
]
CASE = """/* OPTIONS qvgen: %s --ll=3 */
volatile float a = 1.5, b = 2.5;
float r;
void main(void) { r = a * b; }
/* EXPECT _r:%d = 0x%X */
"""


def private_stage(stage, where, libs):
    """An installation beside the staged one whose library directory holds
    only the named variants; everything else is linked to the stage."""
    kor = os.path.join(where, "qv8", "v2.40", "kor")
    os.makedirs(os.path.join(kor, "lib"))
    for d in os.listdir(os.path.join(stage, "kor")):
        if d != "lib":
            os.symlink(os.path.join(stage, "kor", d), os.path.join(kor, d))
    for name in libs:
        os.symlink(os.path.join(stage, "kor", "lib", name), os.path.join(kor, "lib", name))
    return os.path.dirname(kor)


def main():
    words = sys.argv[1:]
    stage = os.path.abspath(words[words.index("--stage") + 1])
    # Every name the driver forms is staged: both widths of each type and
    # both optimisation goals, in the library directory and in those of
    # the two C libraries.
    names = [os.path.join(where, v.replace("-sz.", "-%s." % goal)) for where in ("lib", "lib/c90", "lib/c99")
             for v in VARIANTS for goal in ("sz", "sp")]
    missing = [n for n in names if not os.path.isfile(os.path.join(stage, "kor", n))]
    if missing:
        print("staged library variants missing: %s" % ", ".join(missing))
        return 1
    failed = 0
    tmp = tempfile.mkdtemp(prefix="intlib")
    try:
        for n, (gen, variant, size, value) in enumerate(ROWS):
            case = os.path.join(tmp, "widths%d.c" % n)
            with open(case, "w") as f:
                f.write(CASE % (gen, size, value))
            for only in (True, False):
                libs = [variant] if only else [v for v in VARIANTS if v != variant]
                where = os.path.join(tmp, "%d%s" % (n, "only" if only else "without"))
                run_words = list(words)
                run_words[run_words.index("--stage") + 1] = private_stage(stage, where, libs)
                p = subprocess.run([sys.executable, os.path.join(HERE, "run_case.py")] + run_words +
                                   [case], capture_output=True, text=True)
                lines = p.stdout.splitlines()
                if p.returncode == SKIP and only:
                    print("skipped: %s" % p.stdout.strip())
                    return SKIP
                if only:
                    ok = p.returncode == 0 and len([l for l in lines if l.endswith(": pass")]) == CELLS
                else:
                    ok = p.returncode == SKIP and bool(lines) and \
                        lines[-1].startswith("skipped: no helper library %s;" % variant)
                print("%-24s %-8s %s: %s" % (gen or "(default widths)", "only" if only else "without",
                                             variant, "as expected" if ok else "NOT as expected"))
                if not ok:
                    print(p.stdout + p.stderr)
                    failed = 1
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return failed


if __name__ == "__main__":
    sys.exit(main())
