#!/usr/bin/env python3
"""Differential check of qvpre against GNU cpp and mcpp.

Each corpus file is preprocessed by the three tools. Every output is read
back as (file, line, token) triples: line markers set the file and line,
the text is split into C90 preprocessing tokens, and whitespace counts only
inside literals. Two outputs agree when their triples (or, for files marked
"tokens-only", their tokens) are equal and both runs succeed or both fail.

The differences the toolchain means to have are listed in intended.txt,
one line per entry: file, tool (cpp, mcpp or both), area, reason.
The check fails on a difference that is not listed, on a listed entry that
no longer differs, and on an entry without a known area.

usage: compare.py QVPRE [CORPUS_DIR]
       compare.py --outputs A B      compare two output files (exit 1 if they differ)
"""
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

PUNCT = sorted("""%:%: ... <<= >>= -> ++ -- << >> <= >= == != && || *= /= %= += -= &= ^= |= ## <: :> <% %> %:
[ ] ( ) { } . & * + - ~ ! / % < > ^ | ? : ; = , #""".split(), key=len, reverse=True)
TOKEN = re.compile(
    r"""(?P<num>\.?[0-9](?:[eEpP][+-]|[0-9A-Za-z_.])*)"""
    r"""|(?P<id>[A-Za-z_$][A-Za-z_$0-9]*)"""
    r"""|(?P<str>L?"(?:\\.|[^"\\\n])*"?|L?'(?:\\.|[^'\\\n])*'?)"""
    r"""|(?P<punct>""" + "|".join(re.escape(p) for p in PUNCT) + r""")"""
    r"""|(?P<ws>[ \t\f\v\r]+)"""
    r"""|(?P<other>.)""")
MARKER = re.compile(r'^\s*#\s*(?:line\s+)?(\d+)(?:\s+"((?:\\.|[^"\\])*)")?.*$')


def read_tokens(text, base):
    """(file, line, token) triples of a preprocessed output."""
    text = text.replace("\\\n", "")   # splices left inside literals
    out = []
    fname, line = None, 1
    for raw in text.split("\n"):
        m = MARKER.match(raw)
        if m:
            line = int(m.group(1))
            if m.group(2) is not None:
                fname = file_key(norm(m.group(2), base))
            continue
        for t in TOKEN.finditer(raw):
            if t.lastgroup == "ws":
                continue
            tok = t.group(0)
            if t.lastgroup == "str" and tok.startswith('"' + base):
                tok = '"' + norm(tok[1:-1], base) + '"'   # __FILE__ made absolute
            out.append((fname, line, tok))
        line += 1
    return out


def norm(name, base):
    name = name.replace("\\\\", "\\")
    if os.path.isabs(name):
        name = os.path.relpath(name, base)
    return os.path.normpath(name)


def file_key(name):
    """Tools name nested headers differently (mcpp relative to the
    includer); the corpus keeps base names distinct where it matters."""
    return os.path.basename(name) if name else name


def options(path):
    """The options of a corpus file: its first-line comment."""
    with open(path, encoding="latin-1") as f:
        first = f.readline()
    m = re.match(r"\s*/\*(.*)\*/", first)
    words = m.group(1).split() if m else []
    tokens_only = any(w.startswith("tokens-only") for w in words)
    return [w.rstrip(":,;") for w in words if w.startswith("-I")], tokens_only


def run_tools(qvpre, path):
    """Outputs and success flags of the three tools on one corpus file."""
    d, name = os.path.split(path)
    incs, _ = options(path)
    env = dict(os.environ, LC_ALL="C")
    res = {}
    with tempfile.TemporaryDirectory() as t:
        out = os.path.join(t, "out.i")
        r = subprocess.run([qvpre] + incs + [name, out], cwd=d, capture_output=True, env=env)
        text = open(out, encoding="latin-1").read() if os.path.exists(out) else ""
        res["qvpre"] = (text, r.returncode == 0)
    r = subprocess.run(["cpp", "-std=c90", "-undef", "-nostdinc"] + incs + [name], cwd=d,
                       capture_output=True, env=env)
    res["cpp"] = (r.stdout.decode("latin-1"), r.returncode == 0)
    r = subprocess.run(["mcpp", "-@std", "-N", "-3", "-I-"] + incs + [name], cwd=d,
                       capture_output=True, env=env)
    res["mcpp"] = (r.stdout.decode("latin-1"), r.returncode == 0)
    return res


def differs(a, b, base, tokens_only):
    ta, tb = read_tokens(a[0], base), read_tokens(b[0], base)
    if tokens_only:
        ta, tb = [x[2] for x in ta], [x[2] for x in tb]
    return ta != tb or a[1] != b[1]


def first_difference(a, b, base):
    ta, tb = read_tokens(a[0], base), read_tokens(b[0], base)
    for i, (x, y) in enumerate(zip(ta, tb)):
        if x != y:
            return "at token %d: %s vs %s" % (i, x, y)
    if len(ta) != len(tb):
        return "lengths %d vs %d" % (len(ta), len(tb))
    return "exit status: %s vs %s" % (a[1], b[1])


# The areas of the preprocessor an intended difference may belong to.
AREAS = ("command-line", "lexer", "directives", "macros", "if-expressions",
         "include-search")


def load_intended(path):
    entries, problems = {}, []
    for n, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = line.split(None, 3)
        if len(parts) < 4 or parts[1] not in ("cpp", "mcpp", "both"):
            problems.append("intended.txt:%d: malformed entry" % n)
            continue
        if parts[2] not in AREAS:
            problems.append("intended.txt:%d: unknown area %r" % (n, parts[2]))
            continue
        entries[parts[0]] = parts[1]
    return entries, problems


def main():
    if sys.argv[1] == "--outputs":
        a = (open(sys.argv[2], encoding="latin-1").read(), True)
        b = (open(sys.argv[3], encoding="latin-1").read(), True)
        base = os.getcwd()
        if differs(a, b, base, False):
            print("outputs differ", first_difference(a, b, base))
            return 1
        return 0
    qvpre = os.path.abspath(sys.argv[1])
    corpus = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "corpus")
    intended, problems = load_intended(os.path.join(HERE, "intended.txt"))
    seen = set()
    for name in sorted(os.listdir(corpus)):
        if not name.endswith(".c"):
            continue
        path = os.path.join(corpus, name)
        _, tokens_only = options(path)
        res = run_tools(qvpre, path)
        diff = {t for t in ("cpp", "mcpp") if differs(res["qvpre"], res[t], corpus, tokens_only)}
        listed = intended.get(name)
        if listed:
            seen.add(name)
            want = {"cpp", "mcpp"} if listed == "both" else {listed}
            if diff != want:
                problems.append("%s: listed as differing from %s, differs from %s" %
                                (name, listed, ", ".join(sorted(diff)) or "neither"))
        elif diff:
            for t in sorted(diff):
                problems.append("%s: differs from %s %s" %
                                (name, t, first_difference(res["qvpre"], res[t], corpus)))
        print("%-28s %s" % (name, ("differs from " + ", ".join(sorted(diff))) if diff else "same"))
    for name in sorted(set(intended) - seen):
        problems.append("%s: listed but not in the corpus" % name)
    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
