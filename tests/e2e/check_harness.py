#!/usr/bin/env python3
"""The end-to-end harness judged on small programs that must not pass: its
exit status and the line of every cell, per fixture of tests/e2e/harness.
Run with the words run_case.py takes before the case."""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CELLS = 8
# fixture, exit status, pattern every cell line must match (None: the one
# line the harness writes before any cell).
ROWS = [
    ("undefined.c", 1, r"^undefined \S+: qvbind failed \(exit 1\): \(499\) undefined symbol:"),
    ("wrongvalue.c", 1, r"^wrongvalue \S+: (_r expected 07, got 06|cover:_f expected 3/3, got 2/3|"
                        r"label:i1_f expected defined, got nothing)$"),
    ("noexpect.c", 1, None),
    ("wrongmessage.c", 1, r"^wrongmessage \S+: message 1380 at line 6 expected (once, got 0|none, got 1) times$"),
    ("wrongoffset.c", 1, r"^wrongoffset \S+: _a\+1 expected 03 03, got 02 03$"),
]


def main():
    words, failed = sys.argv[1:], 0
    for fixture, status, pattern in ROWS:
        p = subprocess.run([sys.executable, os.path.join(HERE, "run_case.py")] + words +
                           [os.path.join(HERE, "harness", fixture)], capture_output=True, text=True)
        lines = p.stdout.splitlines()
        if pattern is None:
            ok = lines == ["%s: no EXPECT line" % fixture[:-2]]
        else:
            cells = {l.split(" ")[1].rstrip(":") for l in lines if l}
            ok = len(cells) == CELLS and all(re.match(pattern, l) for l in lines)
        if p.returncode == 77:
            print("skipped: %s" % p.stdout.strip())
            return 77
        if p.returncode != status or not ok:
            print("%s: exit %d (want %d)\n%s%s" % (fixture, p.returncode, status, p.stdout, p.stderr))
            failed = 1
        else:
            print("%s: %d lines as expected" % (fixture, len(lines)))
    return failed


if __name__ == "__main__":
    sys.exit(main())
