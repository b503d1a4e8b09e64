#!/usr/bin/env python3
"""Coverage matrix of the stage-M4 rules, through whole qvgen runs.

Each cell is one statement on a source line of its own in a p-code
program compiled by qvgen on K14P4 (the chip with a data EEPROM) with the
staged run-time library: a cell passes when qvgen gives no 712 for its
line (qvgen's error limit is raised so that it reports every one), and
for eeprom cells the assembly never names an eeprom object but
through low() or high() (an eeprom object read or written as if it lay
in RAM is wrong code, not a refusal). The cells:
- 3- and 4-byte floats (4 bytes under -MIEEE_FLT -MIEEE_DBL): moves and
  constants, + - and negation, * and /, compounds, conversions from and
  to every integer width and sign, compares and branches, and calls with
  float arguments and results; objects, locals, parameters and constants
  in either position; compounds and stores whose value is used at an
  address (an element at a computed and at a fixed index, through a
  pointer);
- eeprom objects and what eeprom pointers designate, of 1, 2, 3 and 4
  bytes of both signs and 3-byte floats: read, written and every compound, as
  statements and as values;
- calls through function pointers with 0, 1 and 2 arguments of 1 and 2
  bytes and every result size;
- the float, eeprom and call cells again in an interrupt function.
No cell is expected to fail. Environment: QVGEN, MDTOOL, QVLIB (the
library directory), CG_CHIPS. Exit status 0 when every cell passes.
"""
import os
import re
import subprocess
import sys
import tempfile

QVGEN = os.environ.get("QVGEN")
MDTOOL = os.environ.get("MDTOOL")
QVLIB = os.environ.get("QVLIB")
CHIPS = os.environ.get("CG_CHIPS")
CHIP = "K14P4"
INTS = ["uc", "c", "ui", "i", "um", "m", "ul", "l"]
SIZE = {"uc": 1, "c": 1, "ui": 2, "i": 2, "um": 3, "m": 3, "ul": 4, "l": 4, "f": 0}
ERR_RE = re.compile(r":\s*(\d+):\s*\(712\)")


class Program:
    """Cells of one qvgen run: declarations, then main and an interrupt
    function holding the same statements (at level 1 when asked)."""

    def __init__(self, decls, level1=False):
        self.decls = list(decls)
        self.cells = []  # (name, statement)
        self.level1 = level1

    def add(self, name, stmt):
        self.cells.append((name, stmt))

    def text(self):
        out = ["Version 4.0 TAL-ZEN Software Intermediate Code"] + self.decls
        lines = {}
        funcs = [("_main", "`(v")] + ([("_isr", "`I(v")] if self.level1 else [])
        n = 10
        for fn, ty in funcs:
            out.append("[v %s %s 1 E ]" % (fn, ty))
            out += ["{", "[e :U %s ]" % fn]
            for name, stmt in self.cells:
                n += 1
                lines[n] = "%s %s" % (fn, name)
                out.append('"%d' % n)
                out.append("[e %s ]" % stmt)
            out += ["[e :U 900 ]", "[e :UE %d ]" % (n + 1000), "}"]
        return "\n".join(out) + "\n", lines


def compile_cells(prog, work, extra):
    text, lines = prog.text()
    src = os.path.join(work, "cells.p1")
    asm = os.path.join(work, "cells.as")
    md = os.path.join(work, "cells.md")
    with open(src, "w") as f:
        f.write(text)
    for p in (asm, md):
        if os.path.exists(p):
            os.remove(p)
    subprocess.run([MDTOOL, "new", md], cwd=work, capture_output=True)
    with open(os.path.join(CHIPS, CHIP.lower() + ".pms")) as f:
        pms = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    lib = "kor1x-intlib-qrx-d%s-f%s-sz.lpp" % (("32", "32") if "-MIEEE_FLT" in extra else ("24", "24"))
    r = subprocess.run([QVGEN, "-C" + os.path.join(CHIPS, "k14m.ini")] + pms +
                       ["--md=" + md, "--cgen_inc=" + CHIPS, "--runtime=init", "--runtime=clear",
                        "--emax=100000"] + extra +
                       ["-A" + asm, src, os.path.join(QVLIB, lib)], cwd=work, capture_output=True, text=True)
    failed = {int(m.group(1)) for m in ERR_RE.finditer(r.stdout + r.stderr)}
    fails = ["%s: not covered" % lines[n] for n in sorted(failed) if n in lines]
    if r.returncode and not fails:
        fails.append("qvgen: %s" % (r.stdout + r.stderr).strip()[:300])
    elif not r.returncode:
        body = open(asm).read()
        for m in re.finditer(r"[(\s,](_e\w*)\b", body):
            start = body.rfind("\n", 0, m.start()) + 1
            line = body[start:body.find("\n", m.end())]
            if not re.search(r"(low|high)\(%s\)" % m.group(1), line) and ":" not in line.split()[0] and \
                    not line.lstrip().startswith(("global", ";", "DABS", "psect", "signat")):
                fails.append("eeprom object %s read as RAM: %s" % (m.group(1), line.strip()))
                break
    return len(prog.cells) * (2 if prog.level1 else 1), fails


def float_cells(t, level1, size):
    """Floats of type t (size bytes) over objects, locals, parameters and
    constants, and compounds and stores at addresses."""
    decls = ["[v _a `%s 1 E ]" % t, "[v _b `%s 1 E ]" % t, "[v _r `%s 1 E ]" % t, "[v _c `uc 1 E ]"]
    decls += ["[v _fa `%s 4 E ]" % t, "[v _fp `*%s 1 E ]" % t]
    decls += ["[v _i%s `%s 1 E ]" % (it, it) for it in INTS]
    decls += ["[v _ff `(%s 1 E`%s`%s ]" % (t, t, t), "{", "[v _x `%s 1 P0 ]" % t, "[v _y `%s 1 P1 ]" % t,
              "[e :U _ff ]", "[e ) + _x _y ]", "[e $UE 1 ]", "[e :UE 1 ]", "}"]
    decls += ["[v _fg `(%s 1 E`%s ]" % (t, t), "{", "[v _z `%s 1 P0 ]" % t, "[e :U _fg ]"]
    # the parameter as an operand of every operator
    ops = ["+", "-", "*", "/"]
    decls += ["[e = _r %s _z _a ]" % o for o in ops] + ["[e = _r %s _a _z ]" % o for o in ops]
    decls += ["[e ) -U _z ]", "[e $UE 2 ]", "[e :UE 2 ]", "}"]
    prog = Program(decls, level1)
    k = "-> .1.5 `%s" % t
    operands = {"obj": "_a", "const": k}
    for name, x in operands.items():
        for yname, y in operands.items():
            if name == yname == "const":
                continue
            for op in ops:
                prog.add("%s %s %s" % (op, name, yname), "= _r %s %s %s" % (op, x, y.replace("_a", "_b")))
            for op in ["<", ">=", ">", "<=", "==", "!="]:
                prog.add("branch %s %s %s" % (op, name, yname), "$ %s %s %s 900" % (op, x, y.replace("_a", "_b")))
                prog.add("value %s %s %s" % (op, name, yname),
                         "= _c -> -> %s %s %s `i `uc" % (op, x, y.replace("_a", "_b")))
        prog.add("move %s" % name, "= _r %s" % x)
        prog.add("neg %s" % name, "= _r -U %s" % x)
        for op in ["=+", "=-", "=*", "=/"]:
            prog.add("%s %s" % (op, name), "%s _r %s" % (op, x))
            prog.add("%s %s, value used" % (op, name), "= _a %s _r %s" % (op, x))
        prog.add("call(%s, %s)" % (name, name), "= _r ( _ff , (. %s (. %s" % (x, x))
    prog.add("call result in a sum", "= _r + ( _fg (. _a _b")
    prog.add("pointer set", "= _fp + &U _fa -> %d `x" % size)
    places = {"element": "*U + &U _fa * -> _c `x -> %d `x" % size,
              "fixed element": "*U + &U _fa -> %d `x" % (2 * size), "pointer": "*U _fp"}
    for name, x in places.items():
        for op in ["=+", "=-", "=*", "=/"]:
            prog.add("%s %s" % (op, name), "%s %s %s" % (op, x, k))
            prog.add("%s %s, value used" % (op, name), "= _r %s %s %s" % (op, x, k))
        prog.add("store %s, value used" % name, "= _r = %s _a" % x)
    for it in INTS:
        prog.add("%s -> float" % it, "= _r -> _i%s `%s" % (it, t))
        prog.add("float -> %s" % it, "= _i%s -> _a `%s" % (it, it))
        prog.add("const -> %s" % it, "= _i%s -> %s `%s" % (it, k, it))
    return prog


def ee_cells(t, kind, level1):
    """eeprom objects of type t (kind "object"), what eeprom pointers to
    it designate ("pointer") or elements of an eeprom array ("element"),
    read, written and compounded, as statements and as values (one kind a
    run: each compound takes temporaries)."""
    types = [t]
    decls = ["[v _k `uc 1 E ]"]
    for t in types:
        decls += ["[v _e%s `E%s 1 E ]" % (t, t), "[v _a%s `E%s 4 E ]" % (t, t), "[v _p%s `*E%s 1 E ]" % (t, t),
                  "[v _r%s `%s 1 E ]" % (t, t)]
    prog = Program(decls, level1)
    for t in types:
        targets = {"object": "_e%s" % t, "pointer": "*U _p%s" % t,
                   "element": "*U + &U _a%s * -> _k `x -> %d `x" % (t, SIZE[t] or 3)}
        prog.add("%s: pointer set" % t, "= _p%s + &U _a%s -> 0 `x" % (t, t))
        ops = ["=+", "=-", "=*", "=/"] if t == "f" else ["=+", "=-", "=&", "=|", "=^", "=*", "=/", "=%",
                                                         "=<<", "=>>"]
        for name, x in targets.items():
            if name != kind:
                continue
            y = "_r%s" % t
            prog.add("%s %s read" % (t, name), "= _r%s %s" % (t, x))
            prog.add("%s %s write" % (t, name), "= %s _r%s" % (x, t))
            prog.add("%s %s write, value used" % (t, name), "= _r%s = %s _r%s" % (t, x, t))
            for op in ops:
                v = "-> _k `uc" if op in ("=<<", "=>>") else y
                prog.add("%s %s %s" % (t, name, op), "%s %s %s" % (op, x, v))
                prog.add("%s %s %s, value used" % (t, name, op), "= _r%s %s %s %s" % (t, op, x, v))
    return prog


def icall_cells(level1):
    """Calls through function pointers: 0, 1 and 2 arguments of 1 and 2
    bytes, each result size."""
    results = ["v", "uc", "ui", "um", "ul", "uo", "f"]
    shapes = [(), ("uc",), ("ui",), ("uc", "ui"), ("ui", "uc"), ("uc", "uc")]
    decls, cells = [], []
    n = 0
    for rt in results:
        if rt != "v":
            decls.append("[v _r%s `%s 1 E ]" % (rt, rt))
        for sh in shapes:
            n += 1
            fn = "_t%d" % n
            sig = "`(%s 1 E%s" % (rt, "".join("`" + a for a in sh))
            decls.append("[v %s %s ]" % (fn, sig))
            decls += ["{"] + ["[v _q%d_%d `%s 1 P%d ]" % (n, i, a, i) for i, a in enumerate(sh)]
            decls += ["[e :U %s ]" % fn]
            if rt != "v":
                decls.append("[e ) -> %s `%s ]" % ("_q%d_0" % n if sh else "-> 1 `uc", rt))
                decls.append("[e $UE %d ]" % (2000 + n))
            decls += ["[e :UE %d ]" % (2000 + n), "}"]
            decls.append("[v _fp%d `*(%s 1 E ]" % (n, rt))  # (a pointer's type names no parameters)
            args = ["-> %d `%s" % (i + 3, a) for i, a in enumerate(sh)]
            if not args:
                call = "( *U _fp%d .." % n
            elif len(args) == 1:
                call = "( *U _fp%d (. %s" % (n, args[0])
            else:
                call = "( *U _fp%d , (. %s (. %s" % (n, args[0], args[1])
            cells.append(("pointer %d set" % n, "= _fp%d &U %s" % (n, fn)))
            cells.append(("call (%s) -> %s" % (",".join(sh), rt), call if rt == "v" else "= _r%s %s" % (rt, call)))
    prog = Program(decls, level1)
    for name, stmt in cells:
        prog.add(name, stmt)
    return prog


def main():
    for name, v in (("QVGEN", QVGEN), ("MDTOOL", MDTOOL), ("QVLIB", QVLIB), ("CG_CHIPS", CHIPS)):
        if not v:
            print("matrix_m4: %s is not set" % name)
            return 2
    for p in (QVGEN, MDTOOL):
        if not os.access(p, os.X_OK):
            print("matrix_m4: %s is not built here" % p)
            return 77
    runs = []
    for level1 in (False, True):
        runs.append(("float3", float_cells("f", level1, 3), []))
        runs.append(("float4", float_cells("f", level1, 4), ["-MIEEE_FLT", "-MIEEE_DBL"]))
        for t in ("uc", "c", "ui", "i", "um", "ul", "l", "f"):
            for kind in ("object", "pointer", "element"):
                runs.append(("eeprom %s %s" % (t, kind), ee_cells(t, kind, level1), []))
        runs.append(("icall", icall_cells(level1), ["--ll=3"]))
    cells, fails = 0, []
    with tempfile.TemporaryDirectory() as work:
        for name, prog, extra in runs:
            n, f = compile_cells(prog, work, extra)
            cells += n
            fails += ["%s%s %s" % (name, " (level 1)" if prog.level1 else "", x) for x in f]
    for f in fails[:80]:
        print(f)
    print("matrix_m4: %d cells, %d failures" % (cells, len(fails)))
    return 1 if fails else 0


if __name__ == "__main__":
    sys.exit(main())
