#!/usr/bin/python3
"""Every output option of every staged program, given a name of the
program's own input (the name itself, a symbolic link to it, "./name" and
a path through a subdirectory): the run ends with message 398, exit 1, the
input byte for byte as it was and no other file left beside it.

usage: output_names_input.py STAGE_BIN_DIR [--all]   (--all: disabled rows too)
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testlib"))
import qvtest  # noqa: E402

BIN = os.path.abspath(sys.argv[1])

# The input of each program: a small file it would read without complaint.
INPUTS = {
    "qvpre": ("a.c", b"#define A 1\nint x = A;\n"),
    "qvasm": ("a.as", b"\tpsect\ttext,class=CODE,delta=2\n\tnop\n"),
    "qvmerge": ("a.hex", b":0400000001020304F2\n:00000001FF\n"),
}

# (program, arguments, enabled): {in} is the input's own name, {out} the
# spelling of it that an output option is given.
ROWS = [
    ("qvpre", ["{in}", "{out}"], True),
    ("qvpre", ["-E{out}", "{in}", "o.i"], True),
    ("qvasm", ["--chip=16T202", "-O{out}", "{in}"], True),
    ("qvasm", ["--chip=16T202", "-E{out}", "-Oo.obj", "{in}"], True),
    ("qvmerge", ["{in}", "-O{out}"], True),
    ("qvmerge", ["{in}", "-LOGFILE={out}", "-Oo.hex"], True),
]

# How the output names the input.
SPELLINGS = [
    ("direct", lambda name: name),
    ("symlink", lambda name: "link-" + name),
    ("dot", lambda name: "./" + name),
    ("relative", lambda name: "sub/../" + name),
]

for prog, args, enabled in ROWS:
    if not enabled and "--all" not in sys.argv[2:]:
        print("disabled:", prog, " ".join(args))
        continue
    exe = os.path.join(BIN, prog)
    if not os.path.exists(exe):
        print("skipped (not staged):", prog)
        continue
    name, text = INPUTS[prog]
    for kind, spell in SPELLINGS:
        d = tempfile.mkdtemp(prefix="qvout-")
        with open(os.path.join(d, name), "wb") as f:
            f.write(text)
        os.symlink(name, os.path.join(d, "link-" + name))
        os.mkdir(os.path.join(d, "sub"))
        before = sorted(os.listdir(d))
        out = spell(name)
        argv = [a.format(**{"in": name, "out": out}) for a in args]
        rc, so, se = qvtest.run([exe] + argv, cwd=d, drop=qvtest.LAYOUT_VARS, timeout=30)
        what = "%s %s (%s)" % (prog, " ".join(argv), kind)
        said = so + se
        qvtest.check(rc == 1, "%s: exit %d" % (what, rc))
        qvtest.check("(398) output file can't be also an input file" in said and out in said,
                     "%s: message 398 naming %s: %r" % (what, out, said[-300:]))
        with open(os.path.join(d, name), "rb") as f:
            qvtest.check(f.read() == text, "%s: input unchanged" % what)
        qvtest.check(sorted(os.listdir(d)) == before, "%s: nothing else left: %s" % (what, sorted(os.listdir(d))))
        shutil.rmtree(d, ignore_errors=True)

qvtest.finish()
