#!/usr/bin/python3
"""Seeded mutation runs over the input of one staged program: every run
must end normally (status 0 or 1), within 5 seconds and without a
sanitizer report. The seeds hold the inputs that once crashed or hung a
program, so they stay fixed.

usage: fuzz.py STAGE_BIN_DIR PROGRAM [CASES [SEED]]
"""
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testlib"))
import qvtest  # noqa: E402

BIN, PROG = os.path.abspath(sys.argv[1]), sys.argv[2]
CASES = int(sys.argv[3]) if len(sys.argv) > 3 else 2000
SEED = int(sys.argv[4]) if len(sys.argv) > 4 else 1
TIMEOUT = 5
WORKERS = 4

# Per program: the input file's name, the argument lists a case is run
# with ("{in}" is the input), seed inputs, and words the mutator inserts.
TARGETS = {
    "qvpre": {
        "input": "t.c",
        "args": [["{in}", "o.i"], ["-dM", "{in}", "o.i"], ["-Lgcc", "{in}", "o.d"], ["-C", "-E1", "{in}", "o.i"]],
        "seeds": [
            b'#include "t.c"\\\n',
            b'#include "t.c"\n',
            b"#define f(x) [x]\n#define s(a) #a\n#define g(y) s(y(1))\ng(f)\n",
            b"#if defined(A) && (1 << 3) > 2 ? 1 : 0\nint a;\n#elif 0\n#else\n#endif\n",
            b"#define cat(a, b) a ## b\ncat(x, 1) /* c */ // d\n'\\n' \"s\\\"\" ??= \\\n x\n",
            b"#line 10 \"q.c\"\n#error e\n#pragma p\n#undef X\n#ifdef X\n#endif\n",
        ],
        "words": [b"#include", b"#define", b"#if", b"#endif", b"\\\n", b"/*", b"*/", b"(", b")", b"##", b"#",
                  b'"', b"'", b"\n", b"defined", b"__LINE__", b"t.c"],
    },
    "qvasm": {
        "input": "t.as",
        "args": [["--chip=16T202", "-Oo.obj", "{in}"], ["--chip=12T272", "-Oo.obj", "{in}"]],
        "seeds": [
            b"m macro\vm\n",
            b"m\tmacro a\v\tm a\n",
            b"z equ 1/z\nz equ 0\n",
            b"rept 3\nrept 3\n",
            b"\tpsect\ttext,class=CODE,delta=2\nstart:\tmovlw\t2+3*4\n\tdb\t1 shl 2+1, 7|8+1\n\tgoto\tstart\n",
            b"x\tset\t5\n\tif\tx > 2\n\tnop\n\telse\n\tclrw\n\tendif\nm\tmacro\tp\n\tmovlw\tp\n\tendm\n\tm\t3\n",
        ],
        "words": [b"macro", b"endm", b"rept", b"irp", b"equ", b"set", b"if", b"endif", b"psect", b"db", b"\v",
                  b"\n", b"\t", b"(", b")", b"*", b"/", b"shl", b"local", b"$"],
    },
    "qvmerge": {
        "input": "a.hex",
        "args": [["{in}", "-Oo.hex"], ["{in}", "-FILL=0xFF@0:0x3F", "-CK=0-3F@40w2g5", "-Oo.hex"],
                 ["r0-FFs100,{in}", "-FORMAT=INHX8M", "-LOGFILE=l.txt", "-Oo.hex"],
                 ["{in}", "-FIND=0102@0-FF,REPLACE=0304", "-SERIAL=1234@80", "-Oo.hex"]],
        "seeds": [
            b":0400000001020304F2\n:00000001FF\n",
            b":020000040001F9\n:0400100001020304E2\n:04000005000000CD2A\n:00000001FF\n",
            b":020000021000EC\n:10000000000102030405060708090A0B0C0D0E0F78\n:00000001FF\n",
        ],
        "words": [b":", b"\n", b"00", b"FF", b"04", b"01", b"02", b"05", b"10"],
    },
}


def mutate(rnd, data, seeds, words):
    data = bytearray(data)
    for _ in range(rnd.randint(1, 4)):
        op = rnd.randrange(6)
        pos = rnd.randrange(len(data) + 1)
        if op == 0 and data:          # change a byte
            data[min(pos, len(data) - 1)] = rnd.randrange(256)
        elif op == 1:                 # insert a word
            data[pos:pos] = rnd.choice(words)
        elif op == 2 and data:        # delete a run
            del data[pos:pos + rnd.randint(1, 8)]
        elif op == 3 and data:        # repeat a run
            run = data[pos:pos + rnd.randint(1, 16)]
            data[pos:pos] = run * rnd.randint(1, 4)
        elif op == 4:                 # splice in part of another seed
            other = rnd.choice(seeds)
            a = rnd.randrange(len(other) + 1)
            data[pos:pos] = other[a:a + rnd.randint(1, 24)]
        else:                         # flip a bit
            if data:
                data[min(pos, len(data) - 1)] ^= 1 << rnd.randrange(8)
    return bytes(data[:8192])


def one_case(exe, target, index, data, args):
    d = tempfile.mkdtemp(prefix="qvfuzz-")
    try:
        with open(os.path.join(d, target["input"]), "wb") as f:
            f.write(data)
        argv = [a.format(**{"in": target["input"]}) for a in args]
        try:
            rc, _, err = qvtest.run([exe] + argv, cwd=d, stdin=b"", drop=qvtest.LAYOUT_VARS, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            return "case %d %s: no end within %d s, input %r" % (index, argv, TIMEOUT, data[:400])
        if rc not in (0, 1) or qvtest.sanitizer_report(err):
            return "case %d %s: status %d, input %r: %s" % (index, argv, rc, data[:400], err[-600:])
        return None
    finally:
        shutil.rmtree(d, ignore_errors=True)


def main():
    exe = os.path.join(BIN, PROG)
    if not os.path.exists(exe):
        print("skipped (not staged):", PROG)
        sys.exit(0)
    target = TARGETS[PROG]
    rnd = random.Random("%s/%d" % (PROG, SEED))
    cases = []
    for i, s in enumerate(target["seeds"]):
        for args in target["args"]:
            cases.append((s, args))
    while len(cases) < CASES:
        base = rnd.choice(target["seeds"])
        cases.append((mutate(rnd, base, target["seeds"], target["words"]), rnd.choice(target["args"])))
    with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        results = pool.map(lambda c: one_case(exe, target, c[0], c[1][0], c[1][1]), enumerate(cases))
        for r in results:
            qvtest.check(r is None, r)
    qvtest.finish("ok: %d cases" % len(cases))


main()
