#!/usr/bin/env python3
"""Scaling benchmark of qvconv (run on a Release build; not a CTest test).

One object with N functions over N/20 source files, as the code generators
write one per program: each function has 8 line rows, a nested block, two
autos, a parameter, a global and a static.  The inputs are a CMF file, the
object's symbolic-debug file and the code image; the run is the driver's
(-a -m -P18T4520,4520,KOR18) with -otcof -otalzen -oihex, and the driver's
ELF run (-m -P18T4520,KOR18 --dwarf-use-ranges=auto
--dwarf-use-loclists=always --dwarf-addr-size=3) with -oelf.  N is 1000,
2000 and 4000, best of 5 each.  Exits 1 when a doubling of N more than 2.3
times the time of either run, when a run fails, prints a message or loses
symbols, or when llvm-dwarfdump --verify rejects the largest ELF file.

Usage: bench_qvconv.py [STAGE_DIR]   (default build/stage/qv8/v2.40)"""
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))
import coffcheck  # noqa: E402
from test_qvconv import ihex_text  # noqa: E402

CODE = 16  # bytes (8 units of 2) per function


def generate(d, n):
    files = max(1, n // 20)
    base = 0x1000
    psects, lines, syms, sdb = [], [], [], ["[p LFSROK IEEE_FLT ]"]
    for f in range(files):
        sdb.append('"1 src%d.c' % f)
        for k in range(f * 20, min(n, (f + 1) * 20)):
            addr = base + k * CODE
            first = 1 + (k - f * 20) * 10
            lines += ["%X text CODE >%d:src%d.c" % (addr + 2 * r, first + r, f) for r in range(8)]
            syms += ["_f%d %X 0 CODE 0 text src%d.c" % (k, addr, f),
                     "__end_of_f%d %X 0 CODE 0 text src%d.c" % (k, addr + CODE, f),
                     "_g%d %X 0 ABS 1 - src%d.c" % (k, 0x100 + 2 * k, f),
                     "_s%d %X 0 ABS 1 - src%d.c" % (k, 0x100 + 2 * n + k, f)]
            sdb += ['"%d' % first,
                    "[v _g%d g%d i 0 e 2 _g%d ]" % (k, k, k),
                    "[v _s%d s%d uc 0 s 1 _s%d ]" % (k, k, k),
                    "[v _f%d f%d (i 0 e 2 _f%d ]" % (k, k, k),
                    "{", '"%d' % (first + 1),
                    "[v _p p i 0 p 2 -2 ]",
                    "[v _a a i 0 a 2 -4 ]",
                    "[v _b b c 0 a 1 -5 ]",
                    "{", '"%d' % (first + 4), "}",
                    '"%d' % (first + 7), "} 1 2 3 4"]
    size = n * CODE // 2
    cmf = ["%CMF", "%PSECTS", "$prog.obj", "text CODE 0 %X %X %X 2 2" % (base // 2, base // 2, size),
           "%UNUSED", "%LINETAB", "$prog.obj"]
    cmf += ["%X text CODE >%s" % (int(l.split()[0], 16) // 2, l.split(">")[1]) for l in lines]
    cmf += ["%SYMTAB"] + [s.replace(" %X " % 0, " 0 ") for s in syms]
    cmf += ["%SPLITSTAB", "%DABS", "%SEGMENTS", "code 0 %X %X %X 2" % (base // 2, base, size),
            "%NOTES"]
    # symbol values are byte addresses (the psect's delta times its units)
    out = cmf
    with open(os.path.join(d, "prog.cmf"), "w") as f:
        f.write("\n".join(out) + "\n")
    with open(os.path.join(d, "prog.sdb"), "w") as f:
        f.write("\n".join(sdb) + "\n")
    with open(os.path.join(d, "prog.hex"), "w") as f:
        f.write(ihex_text([(base, bytes(range(256)) * (n * CODE // 256) + bytes(n * CODE % 256))]))
    with open(os.path.join(d, "prog.obj"), "wb") as f:
        f.write(bytes([0, 0, 6]))


def main():
    stage = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "build", "stage",
                                                               "qv8", "v2.40")
    qvconv = os.path.join(stage, "kor", "bin", "qvconv")
    runs = {
        "coff": ["prog.hex", "prog.cmf", "--code-spaces=0", "--data-spaces=1", "-a", "-m",
                 "-P18T4520,4520,KOR18", "-otcof", "-otalzen", "-oihex", "out"],
        "elf": ["-m", "-P18T4520,KOR18", "--dwarf-use-ranges=auto", "--dwarf-use-loclists=always",
                "--code-spaces=0", "--data-spaces=1", "--code-delta=1", "prog.hex", "prog.cmf",
                "-oelf", "--dwarf-addr-size=3"],
    }
    results, failed = {k: [] for k in runs}, False
    for n in (1000, 2000, 4000):
        with tempfile.TemporaryDirectory(prefix="qvconvbench") as d:
            generate(d, n)
            size = sum(os.path.getsize(os.path.join(d, x)) for x in ("prog.cmf", "prog.sdb"))
            for kind, args in runs.items():
                best = None
                for _ in range(5):
                    t = time.perf_counter()
                    p = subprocess.run([qvconv] + args, cwd=d, capture_output=True, text=True)
                    elapsed = time.perf_counter() - t
                    best = elapsed if best is None else min(best, elapsed)
                    if p.returncode != 0 or p.stderr:
                        print("N=%d %s: status %d, messages:\n%s" % (n, kind, p.returncode,
                                                                   p.stderr[:2000]))
                        failed = True
                        break
                count = 0
                if kind == "coff":
                    with open(os.path.join(d, "prog.cof"), "rb") as f:
                        c = coffcheck.Coff(f.read())
                    functions = sum(1 for s in c.symbols if s["name"] == ".bf")
                    if functions != n:
                        print("N=%d: %d functions in the COFF file" % (n, functions))
                        failed = True
                    count = c.nsyms
                else:
                    count = os.path.getsize(os.path.join(d, "prog.elf"))
                    if n == 4000:
                        v = subprocess.run(["llvm-dwarfdump", "--verify", "prog.elf"], cwd=d,
                                           capture_output=True, text=True)
                        if v.returncode != 0 or "No errors." not in v.stdout:
                            print("N=%d: llvm-dwarfdump --verify:\n%s" % (n, v.stdout[-2000:]))
                            failed = True
                results[kind].append((n, size, best, count))
    for kind, label in (("coff", "symbols"), ("elf", "elf bytes")):
        print("%s:" % kind)
        print("%8s %12s %10s %10s %8s" % ("N", "input bytes", label, "seconds", "ratio"))
        rows = results[kind]
        for i, (n, size, t, count) in enumerate(rows):
            ratio = t / rows[i - 1][2] if i else 0
            print("%8d %12d %10d %10.3f %8s" % (n, size, count, t, "%.2f" % ratio if i else "-"))
            if i and ratio > 2.3:
                failed = True
    return 1 if failed else 0

if __name__ == "__main__":
    sys.exit(main())
