#!/usr/bin/env python3
"""Program tests of the staged qvpre: small fixtures in a temp directory,
checked by output text, message numbers and exit status.

usage: progtests.py QVPRE GROUP
"""
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

QVPRE = os.path.abspath(sys.argv[1])
GROUP = sys.argv[2]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testlib"))
import qvtest  # noqa: E402
from qvtest import check  # noqa: E402

SCRATCH = tempfile.mkdtemp(prefix="qvpretests")
tempfile.tempdir = SCRATCH   # every fixture directory goes below it


def run(args, files=None, stdin=None, env=None, cwd=None, timeout=20):
    """Runs qvpre in a new directory holding the given files."""
    d = cwd or tempfile.mkdtemp(prefix="qvpre")
    for name, text in (files or {}).items():
        p = os.path.join(d, name)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "wb") as f:
            f.write(text.encode("latin-1") if isinstance(text, str) else text)
    rc, out, err = qvtest.run([QVPRE] + args, cwd=d, stdin=stdin, env=env, drop=qvtest.LAYOUT_VARS,
                              timeout=timeout)
    return rc, out, err, d


def read(d, name):
    with open(os.path.join(d, name), "rb") as f:
        return f.read().decode("latin-1")


def text_lines(out):
    """The output without markers and empty lines."""
    return [l for l in out.split("\n") if l.strip() and not re.match(r"# \d", l)]


def msgs(err):
    return [int(n) for n in re.findall(r"\((\d+)\) ", err)]


def pp(src, args=None, files=None, **kw):
    """Preprocesses src as t.c to standard output."""
    fs = {"t.c": src}
    fs.update(files or {})
    return run((args or []) + ["t.c"], fs, **kw)


# ---------------------------------------------------------------- output
def test_output():
    rc, _, err, d = run(["t.c", "t.i"], {"t.c": "a\n\n\n\n\n\nb\n"})
    out = read(d, "t.i")
    check(rc == 0 and err == "", "simple run exits 0 quietly")
    check([l for l in out.split("\n") if l] == ['# 1 "t.c"', "a", "# 7", "b"], "markers: %r" % out)
    rc, out, _, _ = pp("a\n\n\n\n\nb\n")
    check(out.endswith("a\n\n\n\n\nb\n") and "# 6" not in out, "four empty lines give four newlines")
    rc, out, _, _ = pp("x\r\ny")
    check(out.endswith("x\ny\n") and "\r" not in out, "last line without newline, no CR: %r" % out)

    # argument sources
    files = {"t.c": "#define A 1\nA\n"}
    rc1, _, _, d1 = run([], files, stdin=b"t.c t.i")
    rc2, _, _, d2 = run(["@args"], dict(files, args="t.c t.i\n"))
    check(rc1 == 0 and rc2 == 0 and read(d1, "t.i") == read(d2, "t.i") and "1" in read(d1, "t.i"),
          "arguments from stdin and @file")
    rc, _, err, d = run(["a", "b", "c"], {"a": "x\n"})
    check(rc == 1 and 110 in msgs(err) and not os.path.exists(os.path.join(d, "c"))
          and not os.path.exists(os.path.join(d, "b")), "three file arguments: 110")

    # significant length
    name = "abcdefghij" * 4
    for args, want in (([], name[:31]), (["-N255"], name), (["-N5"], name[:31]),
                       (["-N300"], name), (["-N"], name[:31])):
        rc, out, _, _ = pp(name + "\n", args)
        check(text_lines(out) == [want], "significant length %s" % args)
    rc, out, err, d = run(["--ver", "missing.c", "o.i"])
    check(rc == 0 and "Component:" in out and not os.path.exists(os.path.join(d, "o.i")),
          "--ver prints the banner")
    rc, out, err, _ = pp("x\n", ["-W-1", "-Unope"])
    check(rc == 0 and 177 in msgs(err), "-U of an unknown name gives 177 at -W-1")
    rc, out, err, _ = pp("x\n", ["-Unope"])
    check(177 not in msgs(err), "177 hidden at the default level")
    rc, out, err, _ = pp("#warning w\n", ["-W!"])
    check(rc == 1 and 162 in msgs(err), "-W! makes a warning fail the run")
    rc, out, err, _ = pp("x\n", ["-Qbad"])
    check(rc == 1 and 168 in msgs(err), "unknown option 168")

    # long lines and NUL
    long = "x+" * 7500
    rc, out, _, _ = pp(long + "\n__LINE__\n")
    check(text_lines(out) == [long, "2"], "15000-byte line kept whole")
    rc, out, err, _ = pp(b"a\0b\nc\0d\0e\n")
    check(text_lines(out) == ["a b", "c d e"] and msgs(err).count(228) == 2, "NUL is a blank, 228 once a line")
    rc, out, _, _ = pp("#define M -1\n-M\n")
    check(re.sub(r"\s+", " ", text_lines(out)[0]) in ("- -1",), "no token merging: %r" % out)
    rc, out, _, _ = pp("#define P +\n+P P+ a/**/b\n")
    check(text_lines(out) == ["+ + + + a b"], "marks between tokens: %r" % out)

    rc, out, _, _ = pp("/* lead */ a /* mid */ b\n/* alone */\n#define A /* not kept */ 1\nA\n", ["-C"])
    check(text_lines(out) == ["/* lead */a/* mid */ b", "/* alone */", "1"], "-C keeps text comments: %r" % out)

    # -dM
    src = ("#define OBJ 1\n#define FN(a,b) a+b\n#define NONE() 7\n#define STR(x) #x\n"
           "#define CAT(a,b) a##b\n#undef OBJ\n#define OBJ 2\n")
    rc, out, _, d = run(["-dM", "m.c", "out"], {"m.c": src})
    lst = read(d, "out")
    check(rc == 0 and out == "" and all(l.startswith("#define ") for l in lst.splitlines()),
          "-dM writes only #define lines")
    names = sorted(re.findall(r"#define (\w+)", lst))
    want = {"OBJ", "FN", "NONE", "STR", "CAT"}
    if shutil.which("cpp"):
        empty = subprocess.run(["cpp", "-std=c90", "-undef", "-dM", "/dev/null"], capture_output=True,
                               text=True).stdout
        full = subprocess.run(["cpp", "-std=c90", "-undef", "-dM", os.path.join(d, "m.c")],
                              capture_output=True, text=True).stdout
        want = set(re.findall(r"#define (\w+)", full)) - set(re.findall(r"#define (\w+)", empty))
    check(set(names) - {"__STDC__", "__DATE__", "__TIME__"} == want, "-dM names: %s" % names)
    uses = "OBJ FN(1,2) NONE() STR(a b) CAT(x,y)\n"
    rc1, out1, _, _ = run(["u.c"], {"u.c": src + uses})
    rc2, out2, _, _ = run(["u.c"], {"u.c": lst + uses})
    check(text_lines(out1) == text_lines(out2) == ['2 1+2 7 "a b" xy'], "-dM listing reads back")


# ---------------------------------------------------------------- directives
def test_directives():
    nest = "".join("#if 1\n" for _ in range(31)) + "in\n" + "".join("#endif\n" for _ in range(31))
    rc, out, err, _ = pp(nest)
    check(rc == 0 and text_lines(out) == ["in"], "31 nested #if accepted")
    rc, out, err, _ = pp("#if 1\n" + nest + "#endif\n")
    check(rc == 1 and 144 in msgs(err), "32 nested #if give 144")

    cases = [
        # (source, args, expected text lines, the messages given, exit)
        ("#if 1\n#else\n#else\n#endif\n", [], [], [101], 1),
        ("#endif\n", [], [], [102], 1),
        ("#if 1\nx\n", [], ["x"], [100], 1),
        ("#foo\nx\n", [], ["x"], [107], 0),
        ("#if 0\n#foo\n#endif\nx\n", [], ["x"], [], 0),
        ("#if 0\n#foo bar\n#endif\n", ["-W-1"], [], [163], 0),
        ("#define A\n#ifdef A B\nyes\n#endif\n", ["-W-1"], ["yes"], [163], 0),
        ("#define A\n#IFDEF A\nyes\n#fi\n", ["--cmode=vlinko"], ["yes"], [], 0),
        ("#if 1\n#fi\n", [], [], [107, 100], 1),
        ("#if 1\\\n", [], [], [100], 1),
        ("#define A 1\\\n", [], [], [], 0),
        ("#define A 1\n  movlw 3 ; c\nIFDEF A\nifndef A\n#undefine A\nA\n", ["--cmode=vasmo"],
         ["movlw 3", "if 1", "if 0", "A"], [], 0),
        ('# 42 "x.c"\n__LINE__ __FILE__\n', [], ['42 "x.c"'], [], 0),
        ("#line 10\n__LINE__\n", [], ["10"], [], 0),
        ("#line\nx\n", ["-W-1"], ["x"], [163], 0),
        ("#line 99999999999\n__LINE__\n", ["-W-1"], ["2"], [163], 0),
        ("#line 2147483646\n__LINE__\n__LINE__\n__LINE__\n", [], ["2147483646", "2147483647", "2147483647"], [], 0),
        ("#define BAR 3\n#pragma p BAR\n", [], ["#pragma p 3"], [], 0),
        ("#error x %s%n\n", [], [], [103], 1),
        ("#assert 0\n", [], [], [104], 1),
        ("#assert 1\n#assert 0 +\n", [], [], [120], 1),
        ("#info hi\nx\n", [], ["x"], [], 0),
        ("#define s(x) #x\ns(a \"q\" b)\n", [], ['"a \\"q\\" b"'], [], 0),
        ("#define c(a,b) a##b\nc(x,y) c(1,2)\n", [], ["xy 12"], [], 0),
        ("#define f f+1\nf\n", [], ["f+1"], [], 0),
        ("#define f(a) a\nf(1,2)\n", [], ["1"], [171], 0),
        ("#define f(a,b) a\nf(1)\n", ["--cmode=jxi"], ["1"], [], 0),
        ("#define f(" + ",".join("p%d" % i for i in range(32)) + ") p0\n", [], [], [148], 1),
        ("#define f(" + ",".join("p%d" % i for i in range(31)) + ") p30\nf(" +
         ",".join(str(i) for i in range(31)) + ")\n", [], ["30"], [], 0),
        ("#define f(a) a\nf(" + ",".join(str(i) for i in range(32)) + ")\n", [], [], [151], 1),
        ("#define A 1\n#define A 2\nA\n", [], ["2"], [111], 0),
        ("#define\n", [], [], [112], 1),
        ("#undef 3\n", [], [], [114], 1),
        ("#define f(a) a\nf\n(2)\n", [], ["2"], [], 0),
        ("#define f(a) a\nf + 1\n", [], ["f + 1"], [], 0),
    ]
    for src, args, want, ms, code in cases:
        rc, out, err, _ = pp(src, args)
        got = msgs(err)
        ok = rc == code and set(got) == set(ms) and (want is None or text_lines(out) == want)
        check(ok, "directive case %r: rc=%d msgs=%s out=%r" % (src[:40], rc, got, text_lines(out)))
    rc, out, err, _ = pp("#error x %s%n\n")
    check("#error: x %s%n" in err, "#error text verbatim: %r" % err)
    rc, out, err, _ = pp("#if 1\n#else\n#else\n#endif\n")
    check(msgs(err) == [101], "one 101 only")
    rc, out, err, _ = pp("#endif\n")
    check("#endif must be in an #if" in err, "102 names endif: %r" % err)
    rc, out, err, _ = pp('x\n#if 1\n#include "h.h"\n', files={"h.h": "y\n"})
    check("t.c: 4: (100) unterminated #if[n][def] block from line 2" in err, "100 at the main file: %r" % err)

    asm = "#asm\n  movlw 0FFh ; x\n   nop\n#endasm\nafter\n"
    rc, out, err, _ = pp(asm)
    lines = out.split("\n")
    check("  movlw 0FFh ; x" in lines and "   nop" in lines and "#asm" in lines
          and any(l.startswith("#endasm") for l in lines), "#asm block: %r" % out)
    rc, out, err, _ = pp("#asm\n a\n\n\n\n\n\n b\n#endasm\n")
    check(re.search(r"#endasm\n# \d+\n#asm\n b", out) is not None, "marker inside #asm wrapped: %r" % out)


# ---------------------------------------------------------------- #if
def test_ifexpr():
    cases = [
        ("1+2*3==7", "T", []), ("(1+2)*3==9", "T", []), ("10-2-3==5", "T", []),
        ("-1<0", "T", []), ("-1<0u", "F", []), ("0x8000000000000000>0", "T", []),
        ("0x100000000", "T", []), ("'ab'==24930", "T", [174]), ("!!5==1", "T", []),
        ("- -3==3", "T", []), ("~0", "T", []), ("undefined_name", "F", []), ("0b101==5", "T", []),
        ("1|2^3", "T", []), ("1?0:1?2:3", "F", []), ("1 ? 2 ? 0 : 4 : 5", "F", []),
        ("0 ? 1 : 0 ? 1 : 1", "T", []), ("1/0", "F", [175]), ("1%0", "F", [990]),
        ("0&&1/0", "F", []), ("1||1/0", "T", []), ("0?1/0:1", "T", []),
        ("(-9223372036854775807-1)/-1<0", "T", []), ("sizeof((*)())==8 && sizeof((*))==8", "T", [1486, 2035] * 2), ("(-9223372036854775807-1)%-1==0", "T", []),
        ("defined(A) && defined B && !defined C", "T", []), ("A==5", "T", []),
        ("1<<65==2", "T", []), ("-16>>2==-4", "T", []), ("010==8 && 0x1f==31", "T", []),
        ("'\\n'==10 && '\\x41'==65 && '\\101'==65", "T", []),
    ]
    src = "#define A 5\n#define B\n"
    for i, (e, _, _) in enumerate(cases):
        src += "#if %s\nT%d\n#else\nF%d\n#endif\n" % (e, i, i)
    rc, out, err, _ = pp(src)
    got = text_lines(out)
    for i, (e, want, _) in enumerate(cases):
        check(len(got) > i and got[i] == "%s%d" % (want, i), "#if %s is %s (got %s)" % (e, want, got[i:i + 1]))
    # messages, one case at a time
    for e, _, ms in cases:
        rc, out, err, _ = pp(src.split("#if")[0] + "#if %s\n#endif\n" % e)
        check(sorted(msgs(err)) == sorted(ms), "#if %s messages %s (got %s)" % (e, ms, msgs(err)))

    for args, e, ms in ((["-S1,2,2,3,4,4,4"], "sizeof(int)==2", [2035]),
                        (["-SP3,3,3,3,3,3,3"], "sizeof(char*)==3", [1486, 2035]),
                        ([], "sizeof(short)==2 && sizeof(long)==8", [2035])):
        rc, out, err, _ = pp("#if %s\nT\n#else\nF\n#endif\n" % e, args)
        check(text_lines(out) == ["T"] and all(m in msgs(err) for m in ms), "%s %s" % (args, e))
    rc, out, err, _ = pp("#if sizeof(int)\n#endif\n", ["-S1,2,2,3,4,4,4"])
    check('"INT"' in err or "__SIZEOF_INT__" in err, "2035 names INT: %r" % err)

    for e, m in (("sizeof(long double)", 131), ("2 = 1", 128), ("0 && @", 124), ("", 108),
                 ("(1", 122), ("1 2", 117), ('"s"', 126), ("1 +", 120), ("defined", 127),
                 ("sizeof(foo)", 130), ("(" * 128 + "1" + ")" * 128, 121)):
        rc, out, err, _ = pp("#if %s\nyes\n#else\nno\n#endif\n" % e)
        check(rc == 1 and text_lines(out) == ["no"] and m in msgs(err) and 163 not in msgs(err),
              "#if %s: %d, false (rc=%d, %s, %s)" % (e, m, rc, msgs(err), text_lines(out)))
    rc, out, err, _ = pp("#if 1\n#elif 1 +\n#endif\n")
    check(rc == 0 and msgs(err) == [], "#elif after a taken branch is not evaluated")


# ---------------------------------------------------------------- includes
def test_include():
    # a splice on the last line of an included file ends with that file
    rc, out, err, _ = pp('#include "h.h"\n= 1;\n', files={"h.h": "int a \\\n"})
    check(rc == 0 and text_lines(out) == ["int a", "= 1;"], "splice at the end of an include: %r" % out)
    files = {
        "t.c": '#include "h.h"\n#include <a.h>\n#include "sub\\\\x.h"\n#include "low.h"\n',
        "h.h": "beside\n", "inc/h.h": "inc\n", "inc/a.h": "angle\n", "a.h": "wrong\n",
        "sub/x.h": "backslash\n", "low.h.txt": "", "inc/low.h": "low\n",
    }
    rc, out, err, _ = run(["-Iinc", "t.c"], files)
    check(text_lines(out) == ["beside", "angle", "backslash", "low"], "include search: %s" % text_lines(out))
    rc, out, err, _ = run(["-W-1", "-Iinc", "t.c"], dict(files, **{"t.c": '#include "LOW.H"\n'}))
    check(text_lines(out) == ["low"] and 164 in msgs(err) and 165 in msgs(err), "lower-case fallback")
    rc, out, err, d = run(["-Llist", "-Iinc", "t.c", "t.d"], dict(files, **{"t.c": '#include "LOW.H"\n'}))
    check(read(d, "t.d") == " inc/low.h\n", "the dependency names the file found: %r" % read(d, "t.d"))
    rc, out, err, _ = run(["-H", "-Iinc", "t.c"], dict(files, **{"t.c": '#include "h.h"\n#include "h.h"\n'}))
    check(err.count("h.h") == 1, "-H prints each path once: %r" % err)
    rc, out, err, _ = run(["-V", "-Iinc", "-Iother", "t.c"], files)
    check("search starts here" in err and "inc\n" in err and "End of search list." in err, "-V")
    rc, out, err, _ = run(["-W-1", "t.c"], {"t.c": '#include "h.h" junk\nnext\n', "h.h": "in\n"}, )
    check(text_lines(out) == ["in", "next"] and msgs(err) == [163], "text after #include dropped: %r" % out)
    rc, out, err, _ = run(["t.c"], {"t.c": "x\n#include \"h.h\"\n__LINE__\n", "h.h": "__LINE__ __FILE__\n"})
    check(text_lines(out) == ["x", '1 "h.h"', "3"] and '# 3 "t.c"' in out, "markers around an include")

    # dependencies
    files = {"t.c": '#define V 1\n#include "a.h"\n#undef V\n#define V 2\n#include "a.h"\n#include <b.h>\n',
             "a.h": '#if V == 1\n#include "one.h"\n#else\n#include "two.h"\n#endif\n',
             "one.h": "", "two.h": "", "inc/b.h": "#include \"a.h\"\n", "inc/a.h": ""}
    rc, out, err, d = run(["-Lgcc", "-Iinc", "t.c", "t.d"], files)
    dep = read(d, "t.d")
    check(rc == 0 and dep.startswith(" t.d  t.qvfront:  t.c ") and dep.endswith("\n"), "gcc head: %r" % dep)
    heads = dep.split(":", 1)[1].split()[1:]
    check(heads == ["a.h", "one.h", "two.h", "inc/b.h", "inc/a.h"], "dependencies %s" % heads)
    if shutil.which("cpp"):
        r = subprocess.run(["cpp", "-std=c90", "-nostdinc", "-M", "-Iinc", "t.c"], cwd=d,
                           capture_output=True, text=True)
        gnu = r.stdout.replace("\\\n", " ").split(":", 1)[1].split()[1:]
        check(heads == gnu, "same headers as cpp -M: %s vs %s" % (heads, gnu))
    for args, name, head in ((["--cmode=y18"], "t.c", " t.d  t.o:  t.c"), ([], "t.sx", " t.d  t.obj:  t.sx")):
        rc, out, err, d = run(["-Lgcc"] + args + [name, "t.d"], {name: '#include "a.h"\n', "a.h": ""})
        check(read(d, "t.d").startswith(head), "head %s: %r" % (head, read(d, "t.d")))
    rc, out, err, d = run(["-Llist", "-Iinc", "t.c", "t.d"], files)
    check(read(d, "t.d").splitlines() == [" " + h for h in heads], "list kind")
    rc, out, err, d = run(["-Lgcc", "t.c"], {"t.c": '#include "a.h"\n', "a.h": ""})
    check(out == " t.qvfront:  t.c a.h\n", "dependencies on stdout: %r" % out)

    # make rebuilds after a touch of every listed header, odd names included
    if shutil.which("make"):
        odd = "my dir/h$x.h"
        files = {"t.c": '#include "a.h"\n#include "%s"\n' % odd, "a.h": "", odd: ""}
        rc, out, err, d = run(["-Lgcc", "t.c", "t.d"], files)
        with open(os.path.join(d, "Makefile"), "w") as f:
            f.write("t.qvfront:\n\ttouch t.qvfront\ninclude t.d\n")
        for h in ("a.h", odd):
            subprocess.run(["make", "-s"], cwd=d, capture_output=True)
            os.utime(os.path.join(d, "t.qvfront"), (1000, 1000))
            os.utime(os.path.join(d, h), (2000, 2000))
            for other in ("a.h", odd, "t.c"):
                if other != h:
                    os.utime(os.path.join(d, other), (500, 500))
            r = subprocess.run(["make", "-n"], cwd=d, capture_output=True, text=True)
            check("touch t.qvfront" in r.stdout, "make rebuilds after touching %r: %s %s" % (h, r.stdout, r.stderr))

    # --dep_nosys leaves out the installation's headers: a copy of qvpre in
    # an installation tree of its own, with a header in its include directory
    tree = tempfile.mkdtemp(prefix="qvinst")
    kor = os.path.join(tree, "qv8", "v2.40", "kor")
    os.makedirs(os.path.join(kor, "bin"))
    os.makedirs(os.path.join(kor, "include"))
    exe = os.path.join(kor, "bin", "qvpre")
    shutil.copy2(QVPRE, exe)
    sysh = os.path.join(kor, "include", "sys.h")
    open(sysh, "w").close()
    src = '#include "%s"\n#include "a.h"\n' % sysh
    for args, present in (([], True), (["--dep_nosys"], False)):
        d = tempfile.mkdtemp(prefix="qvpre")
        with open(os.path.join(d, "t.c"), "w") as f:
            f.write(src)
        open(os.path.join(d, "a.h"), "w").close()
        subprocess.run([exe, "-Lgcc"] + args + ["t.c", "t.d"], cwd=d, capture_output=True)
        dep = read(d, "t.d")
        check(("sys.h" in dep) == present and "a.h" in dep, "--dep_nosys %s: %r" % (args, dep))


# ---------------------------------------------------------------- diagnostics
def test_diagnostics():
    src = "a\nb\nint x = 2 = 1;\n#if 2 = 1\n#endif\n"
    rc, out, err, _ = pp("one\ntwo\n#if 1 = 2 = 3\n#endif\n")
    lines = err.splitlines()
    check(rc == 1 and lines[0] == "t.c:" and lines[1] == "     3:\t#if 1 = 2 = 3" and
          lines[2].startswith("\t") and "^" in lines[2] and lines[2].endswith("(128) " + lines[2].split("(128) ")[-1]),
          "legacy layout with echo and caret: %r" % err)
    rc, out, err, _ = pp("#define f(a) a\nf(1,2) f(1,2,3)\n")
    lines = err.splitlines()
    check(len(lines) == 4 and lines[1].startswith("     2:") and lines[2].count("^") == 1
          and lines[3].count("^") == 1 and "(171)" in lines[3], "second message adds only its caret: %r" % err)
    env = {"QRX_ERR_FORMAT": "%f:%l:%c: error: (%n) %s"}
    rc, out, err, _ = pp("\n#if 2 = 1\n#endif\n", ["-E1"], env=env)
    check(re.fullmatch(r"t\.c:2:\d+: error: \(128\) .*\n", err) is not None, "template layout: %r" % err)
    rc, out, err, _ = pp("#if 2 = 1\n#endif\n", ["-E1"], env={"QRX_ERR_FORMAT": "%x%n%s%%"})
    check(rc == 1 and "x128" in err, "odd template does not crash: %r" % err)
    # the template layout is expanded by qvpre itself: every placeholder,
    # and an empty location takes its ":" and blank with it
    rc, out, err, _ = pp("#define X 1\n#if X +\n#endif\n", ["-E1"],
                         env={"QRX_ERR_FORMAT": "%a|%f|%l|%c|%n|%q%s|"})
    check(err == 'preprocessor|t.c|2|7|120|q' + 'operator "end of expression" in incorrect context|\n',
          "template placeholders: %r" % err)
    # the layout holds for the option messages too, whichever option comes first
    for args in (["-E1", "-Zq"], ["-Zq", "-E1"]):
        rc, out, err, _ = run(args + ["t.c", "o.i"], {"t.c": "x\n"}, env={"QRX_ERR_FORMAT": "E<%a|%n|%s>"})
        check(rc == 1 and err == 'E<preprocessor|168|unknown option "-Zq">\n', "%s: option message layout: %r" % (args, err))
    rc, out, err, _ = run(["-Zq", "-E1", "t.c", "o.i"], {"t.c": "x\n"}, env={"QRX_ERR_FORMAT": "<%f|%l|%c>"})
    check(err == "<Non line specific message||>\n", "location fields of an option message: %r" % err)
    rc, out, err, _ = run(["-E1", "t.c", "nodir/o.i"], {"t.c": "x\n"})
    check(err.startswith("Non line specific message: (141) can't open output file") and
          err.rstrip().endswith("(error)"), "template without a location: %r" % err)
    rc, out, err, _ = run(["t.c", "nodir/o.i"], {"t.c": "x\n"})
    check(err.startswith("Non line specific message: (141) can't open output file") and "^" not in err,
          "legacy layout without a location: %r" % err)
    rc, out, err, _ = pp('x\n#include "nope.h" junk\n', ["-W-1"])
    check(err.count(":\t#include") == 1 and "     2:\t#include" in err and "(163)" in err and "(141)" in err,
          "#include messages name the directive's line: %r" % err)
    rc, out, err, _ = pp("x\n", ["--include=nope.h"])
    check(err.startswith('t.c: 1: (141) can\'t open include file "nope.h"'), "pre-include names the main file: %r" % err)
    rc, out, err, _ = pp("#info hi\n")
    check("(1446)" not in err and "#info: hi" in err and "^" not in err, "plain message layout: %r" % err)
    rc, out, err, _ = pp("".join("#error e%d\n" % i for i in range(15)))
    check(rc == 1 and "too many errors (11)" in err and "e10" not in err, "error limit")
    rc, out, err, _ = pp("#warning w\n")
    check("(warning)" in err and rc == 0, "warnings end in (warning)")
    rc, out, err, d = pp("#error bad\n", ["-Emsgs.txt"])
    check(err == "" and "(103)" in read(d, "msgs.txt"), "-E<file> takes the messages")
    rc, out, err, _ = pp('# 42 "x.c"\n#error here\n')
    check("t.c" in err and "x.c" not in err, "messages name the real file: %r" % err)


# ---------------------------------------------------------------- bad inputs
def test_bad():
    cases = [
        (["missing.c", "o.i"], {}, 141, "input"),
        (["dir", "o.i"], {"dir/x": ""}, 141, None),
        (["t.c", "nodir/o.i"], {"t.c": "x\n"}, 141, "output"),
        (["t.c", "o.i"], {"t.c": '#include "nope.h"\n'}, 141, "include"),
        (["t.c", "o.i"], {"t.c": "#include x\n"}, 109, None),
        (["t.c", "o.i"], {"t.c": '#include "x.h\n'}, 109, None),
        (["-Lfoo", "t.c", "o.i"], {"t.c": "x\n"}, 1449, None),
        (["-L", "gcc", "t.c", "o.i"], {"t.c": "x\n"}, 1448, None),
        (["t.c", "o.i"], {"t.c": "a /* open\n"}, 139, None),
        (["t.c", "o.i"], {"t.c": "#define f(a) a\nf(1,\n"}, 116, None),
        (["t.c", "o.i"], {"t.c": "#if " + "(" * 128 + "1" + ")" * 128 + "\n#endif\n"}, 121, None),
        (["t.c", "o.i"], {"t.c": "".join("#define m%d m%d\n" % (i, i + 1) for i in range(1000)) + "m0\n"}, 115, None),
        (["t.c", "o.i"], {"t.c": "#define A " + "x " * 5200 + "\nA\n"}, 153, None),
        (["t.c", "o.i"], {"t.c": '#include "t.c"\n'}, 772, None),
        (["t.c", "o.i"], {"t.c": '#include "t.c"\\\n'}, 772, None),
        (["-I" + "d"] * 256 + ["t.c", "o.i"], {"t.c": "x\n"}, 147, None),
    ]
    for args, files, num, word in cases:
        rc, out, err, d = run(args, files)
        ok = rc != 0 and num in msgs(err) and (word is None or word in err)
        ok = ok and not [f for f in os.listdir(d) if f.startswith(("o.i", ".o.i"))]
        check(ok, "bad input %s %s: want %d (rc=%d, %s)" % (args[:3], list(files)[:1], num, rc, err[-300:]))
    if os.path.exists("/dev/full"):
        rc, out, err, _ = run(["t.c", "/dev/full"], {"t.c": "x\n" * 100000})
        check(rc != 0 and 413 in msgs(err) and os.path.exists("/dev/full"), "/dev/full: 413")
        for args in (["-dM"], ["-Lgcc"]):
            rc, out, err, _ = run(args + ["t.c", "/dev/full"], {"t.c": '#define A 1\n#include "h.h"\n', "h.h": ""})
            check(rc == 1 and '(413) write error on "/dev/full"' in err, "%s to /dev/full: %r" % (args, err))
    # an old output is not left half-written: a failed run leaves it as it was
    rc, out, err, d = run(["t.c", "o.i"], {"t.c": "x\n#error stop\n", "o.i": "old\n"})
    check(rc == 1 and read(d, "o.i") == "old\n" and
          sorted(os.listdir(d)) == ["o.i", "t.c"], "failed run keeps the old output whole")

    rnd = random.Random(7)
    for i in range(30):
        data = bytes(rnd.randrange(256) for _ in range(rnd.randrange(1, 3000)))
        if i % 3 == 0:
            data = b"#define f(a) #a a##a\n#if " + data
        rc, out, err, _ = run(["t.c", "o.i"], {"t.c": data}, timeout=20)
        check(rc in (0, 1), "random input %d ends normally (rc=%d)" % (i, rc))


GROUPS = {"output": test_output, "directives": test_directives, "ifexpr": test_ifexpr,
          "include": test_include, "diagnostics": test_diagnostics, "bad": test_bad}
GROUPS[GROUP]()
shutil.rmtree(SCRATCH, ignore_errors=True)
qvtest.finish()
