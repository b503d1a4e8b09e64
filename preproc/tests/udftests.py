#!/usr/bin/python3
"""Program tests of qvpre's macro page (--udf=): the rows of the macro
table read back with html.parser, against qvpre's own -dM listing, and the
page closed after a run that ends with an error.

    udftests.py QVPRE"""
import os
import subprocess
import sys
import tempfile
from html.parser import HTMLParser

SOURCE = ('#define TWO(a,b) a+b\n#define E() 0\n#define LT(x) ((x)<1&&"a>b")\n'
          "TWO(1,2) TWO(3,4) E() LT(5)\n#define CAT(a,b) a##b\n")
# The tags the page writes inside table cells.
CELL_TAGS = {"code", "b", "i"}


class Table(HTMLParser):
    """The cells of the page's tables, as text, and the tags seen inside
    cells that the page does not write."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows, self.stray, self.cell = [], [], None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag == "td":
            self.cell = ""
        elif self.cell is not None and tag not in CELL_TAGS:
            self.stray.append(tag)

    def handle_endtag(self, tag):
        if tag == "td" and self.cell is not None:
            self.rows[-1].append(self.cell)
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def rows_of(path):
    t = Table()
    with open(path, encoding="latin-1") as f:
        t.feed(f.read())
    return [tuple(r) for r in t.rows], t.stray


def run(qvpre, args, cwd):
    return subprocess.run([qvpre] + args, cwd=cwd, capture_output=True)


def main():
    qvpre = os.path.abspath(sys.argv[1])
    failures = []

    def check(cond, what):
        if not cond:
            failures.append(what)

    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, "t.c"), "w") as f:
            f.write(SOURCE)
        open(os.path.join(d, "empty.c"), "w").close()
        r = run(qvpre, ["--udf=p.html", "-DONE=1", "t.c", "t.i"], d)
        check(r.returncode == 0, "status %d: %s" % (r.returncode, r.stderr))
        for name in ("p.html", "main_p.html", "toc_p.html"):
            check(os.path.exists(os.path.join(d, name)), "no " + name)
        rows, stray = rows_of(os.path.join(d, "main_p.html"))
        check(not stray, "tags in cells: %s" % stray)
        check(rows[0] == ("Macro name", "Arguments", "Value"), "header %s" % (rows[0],))
        listed = run(qvpre, ["-dM", "-DONE=1", "empty.c"], d).stdout.decode("latin-1")
        want = [l.split()[1] for l in listed.splitlines() if l.startswith("#define ")]
        first = [r[0] for r in rows].index("TWO")
        start = rows[1:first]
        dynamic = [r[0] for r in start if r[2] == "dynamic replacement"]
        check(sorted(dynamic) == ["__FILE__", "__LINE__"], "dynamic rows %s" % dynamic)
        check([r[0] for r in start if r[2] != "dynamic replacement"] == want,
              "start rows %s, -dM %s" % (start, want))
        check(("ONE", "none", "1") in start, "no -D row")
        two = ("TWO", "2", "<0>+<1>")
        e = ("E", "empty", "0")
        lt = ("LT", "1", '((<0>)<1&&"a>b")')
        cat = ("CAT", "2", "<0><\\0%o><1>" % 32542)
        expected = [two, e, lt, two, two, e, lt, cat]
        check(rows[first:] == expected, "rows %s" % (rows[first:],))

        with open(os.path.join(d, "t.c"), "a") as f:
            f.write("#error stop\n")
        r = run(qvpre, ["--udf=p.html", "t.c", "t.i"], d)
        check(r.returncode == 1, "error run status %d" % r.returncode)
        with open(os.path.join(d, "main_p.html")) as f:
            tail = f.read().split()
        check(tail[-3:] == ["</table>", "</BODY>", "</HTML>"] or
              (tail[-3].endswith("</table>") and tail[-2:] == ["</BODY>", "</HTML>"]),
              "page end %s" % tail[-3:])

        # The page may not replace the input.
        r = run(qvpre, ["--udf=t.c", "t.c", "t.i"], d)
        check(r.returncode == 1 and b"(398)" in r.stderr + r.stdout, "page over input: %r" % r.stderr)
        with open(os.path.join(d, "t.c")) as f:
            check(f.read().startswith("#define TWO"), "input replaced")

    for f in failures:
        print("FAIL:", f)
    print("%d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
