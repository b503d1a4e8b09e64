#!/usr/bin/env python3
"""Micro-execution of the mid-range rule set.

Generates p-code programs whose statements store computed values into
result objects, covers them with cgtest (--harness), assembles them with
qvasm, links them with qvbind and runs them in ksim; the result bytes must
equal what C gives (int 16 bits, char signed, unsigned char unsigned),
computed here. Runs every family on K14M1 and K14M4, with RAM filled with
0x00 and with 0xA5 before the start. Also checks that __delay(n) and
__delaywdt(n) take exactly n cycles more than a zero delay.

Environment: CGTEST, QVASM, QVBIND, KSIM (programs), CG_CHIPS (the test
chip directory). Exit status 0 when every case passed.
"""
import json
import os
import random
import subprocess
import sys
import tempfile

CGTEST = os.environ.get("CGTEST")
QVASM = os.environ.get("QVASM")
QVBIND = os.environ.get("QVBIND")
KSIM = os.environ.get("KSIM")
CHIPS = os.environ.get("CG_CHIPS")

TYPES = {"uc": (1, False), "c": (1, True), "ui": (2, False), "i": (2, True)}
VALUES = [0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF]


def wrap(v, t):
    size, signed = TYPES[t]
    v &= (1 << (8 * size)) - 1
    if signed and v >= 1 << (8 * size - 1):
        v -= 1 << (8 * size)
    return v


def promote(t):
    return "i" if TYPES[t][0] == 1 else t


def cbin(op, a, b, t):
    """C's result of a op b for operands of type t, as a value of type t."""
    pt = promote(t)
    x, y = wrap(a, t), wrap(b, t)
    if op == "+":
        r = x + y
    elif op == "-":
        r = x - y
    elif op == "&":
        r = x & y
    elif op == "|":
        r = x | y
    elif op == "^":
        r = x ^ y
    else:
        raise ValueError(op)
    return wrap(wrap(r, pt), t)


def ccmp(op, a, b, t):
    x, y = wrap(a, t), wrap(b, t)
    return {"==": x == y, "!=": x != y, "<": x < y, ">=": x >= y}[op]


def conv(e, frm, to):
    """p-code of e converted from type frm to type to (nothing when equal)."""
    return e if frm == to else "-> %s `%s" % (e, to)


def const(v, t):
    return "-> %d `%s" % (wrap(v, t), t)


class Program:
    """One generated program: objects, statements, expected result bytes."""

    def __init__(self, chip):
        self.chip = chip
        self.decls = []
        self.locals = []
        self.stmts = []
        self.expect = {}  # object name -> (value, size)
        self.label = 100
        self.count = 0

    def obj(self, name, t, kind):
        """An object of the kind; operands are made once per name, kind and type."""
        key = (name, t, kind)
        cache = self.__dict__.setdefault("objs", {})
        if key in cache:
            return cache[key]
        name = "%s%s%s" % (name, {"bank0": "b0", "bank2": "b2", "common": "cm", "frame": "fr"}[kind], t)
        qual = {"bank0": "P", "bank2": "Y", "common": "", "frame": ""}[kind]
        if kind == "frame":
            self.locals.append("[v %s `%s 1 A ]" % (name, t))
            self.__dict__.setdefault("asmnames", {})[name] = "main@" + name[1:]
            cache[key] = name
        elif kind == "common":
            # common RAM below btemp: 0x70..0x77
            addr = 0x70 + 2 * (len([k for k in cache if k[2] == "common"]) % 4)
            self.decls.append("[v %s `%s 1 E@%d ]" % (name, t, addr))
            cache[key] = name
        else:
            self.decls.append("[v %s `%s%s 1 E ]" % (name, qual, t))
            cache[key] = name
        return cache[key]

    def result(self, t):
        self.count += 1
        name = "_r%d" % self.count
        self.decls.append("[v %s `%s 1 E ]" % (name, t))
        return name

    def newlabel(self):
        self.label += 1
        return self.label

    def text(self):
        out = list(self.decls)
        out += getattr(self, "funcs", [])
        out.append("[v _main `(v 1 E ]")
        out.append("{")
        out.append("[e :U _main ]")
        out += self.locals
        out += ["[e %s ]" % s for s in self.stmts]
        out.append("[e :UE 1 ]")
        out.append("}")
        return "\n".join(out) + "\n"


def run(cmd, **kw):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)


def build(prog, work, tag):
    p = os.path.join(work, tag + ".p")
    asm = os.path.join(work, tag + ".as")
    with open(p, "w") as f:
        f.write(prog.text())
    low = prog.chip.lower()
    r = run([CGTEST, "--db", os.path.join(CHIPS, "k14m.ini"), "--chip", prog.chip, "--pms",
             os.path.join(CHIPS, low + ".pms"), "--inc", CHIPS, "--harness", p])
    if r.returncode:
        return None, "cgtest: %s%s" % (r.stdout, r.stderr)
    with open(asm, "w") as f:
        f.write(r.stdout)
    r = run([QVASM, "-C" + os.path.join(CHIPS, "k14m.ini"), "-mcpu=" + prog.chip, asm], cwd=work)
    if r.returncode:
        return None, "qvasm: %s%s" % (r.stdout, r.stderr)
    with open(os.path.join(CHIPS, low + ".lnk")) as f:
        classes = f.read().split()
    obj = os.path.join(work, tag + ".obj")
    linked = os.path.join(work, tag + ".lnk.obj")
    sym = os.path.join(work, tag + ".sym")
    r = run([QVBIND, "-Ptext=0", "-H+" + sym, "-O" + linked] + classes + [obj], cwd=work)
    if r.returncode:
        return None, "qvbind: %s%s" % (r.stdout, r.stderr)
    addrs = {}
    for line in open(asm):
        w = line.split()
        if len(w) == 3 and w[1] == "equ":
            addrs[w[0]] = int(w[2].rstrip("hH"), 16)
    return (linked, sym, addrs), None


def simulate(built, chip, fill):
    linked, sym, _ = built
    r = run([KSIM, "--core", "m14", "--chip", os.path.join(CHIPS, "k14m.ini"), "--device", chip,
             "--obj", linked, "--sym", sym, "--ram-fill", str(fill), "--dump", "json",
             "--max-steps", "100000000"])
    out = r.stdout[r.stdout.find("{"):] if "{" in r.stdout else r.stdout
    try:
        return json.loads(out), r.stderr
    except ValueError:
        return None, r.stdout + r.stderr


def check(prog, work, tag, fills=(0, 0xA5)):
    built, err = build(prog, work, tag)
    if err:
        return ["%s %s: %s" % (prog.chip, tag, err.strip())]
    fails = []
    for fill in fills:
        dump, err = simulate(built, prog.chip, fill)
        if not dump or dump["status"] != 0:
            fails.append("%s %s fill %#x: ksim: %s" % (prog.chip, tag, fill, err.strip()))
            continue
        ram = {int(k, 16): v for k, v in dump["ram"].items()}
        for name, (value, size, what) in prog.expect.items():
            a = built[2][prog.__dict__.get("asmnames", {}).get(name, name)]
            got = sum(ram.get(a + i, 0) << (8 * i) for i in range(size))
            want = value & ((1 << (8 * size)) - 1)
            if got != want:
                fails.append("%s %s fill %#x: %s: got %#x, want %#x" % (prog.chip, tag, fill, what,
                                                                      got, want))
    return fails


def kinds_for(chip):
    return ["bank0", "frame", "common"] + (["bank2"] if chip != "K14M1" else [])


def operand(prog, name, t, kind, v):
    """An operand object of the kind, set to v by a statement first."""
    e = prog.obj(name, t, kind)
    prog.stmts.append("= %s %s" % (e, const(v, t)))
    return e


def value_pairs(rng, t):
    size = TYPES[t][0]
    vals = sorted({v & ((1 << (8 * size)) - 1) for v in VALUES})
    pairs = [(a, b) for a in vals for b in vals[::2]]
    pairs += [(rng.getrandbits(8 * size), rng.getrandbits(8 * size)) for _ in range(4)]
    return pairs


def family_binary(chip, rng):
    """+ - & | ^ over every type; object/object, object/constant, constant/object."""
    progs = []
    for op in ["+", "-", "&", "|", "^"]:
        for t in TYPES:
            prog = Program(chip)
            kinds = kinds_for(chip)
            pt = promote(t)
            for n, (a, b) in enumerate(value_pairs(rng, t)):
                form = n % 3
                ka, kb = kinds[n % len(kinds)], kinds[(n + 1) % len(kinds)]
                r = prog.result(t)
                x = operand(prog, "_x", t, ka, a) if form != 2 else const(a, pt)
                y = operand(prog, "_y", t, kb, b) if form != 1 else const(b, pt)
                if form != 2:
                    x = conv(x, t, pt)
                if form != 1:
                    y = conv(y, t, pt)
                prog.stmts.append("= %s %s" % (r, conv("%s %s %s" % (op, x, y), pt, t)))
                prog.expect[r] = (cbin(op, a, b, t), TYPES[t][0], "%s %s %#x %#x form %d" %
                                  (t, op, a, b, form))
                if len(prog.expect) >= 20:
                    progs.append(("bin_%s_%s_%d" % ({"+": "add", "-": "sub", "&": "and", "|": "or",
                                                     "^": "xor"}[op], t, len(progs)), prog))
                    prog = Program(chip)
            if prog.expect:
                progs.append(("bin_%s_%s_%d" % (ord(op), t, len(progs)), prog))
    return progs


def family_unary(chip, rng):
    progs = []
    for op, f in [("-U", lambda v: -v), ("~", lambda v: ~v)]:
        for t in TYPES:
            prog = Program(chip)
            pt = promote(t)
            kinds = kinds_for(chip)
            for n, a in enumerate(sorted({v & ((1 << (8 * TYPES[t][0])) - 1) for v in VALUES})):
                r = prog.result(t)
                x = conv(operand(prog, "_x", t, kinds[n % len(kinds)], a), t, pt)
                prog.stmts.append("= %s %s" % (r, conv("%s %s" % (op, x), pt, t)))
                prog.expect[r] = (wrap(wrap(f(wrap(a, t)), pt), t), TYPES[t][0],
                                  "%s %s %#x" % (t, op, a))
            progs.append(("un_%d_%s" % (len(progs), t), prog))
    return progs


def family_compound(chip, rng):
    """=+ =- =& =| =^ and ++ / -- (as =+ 1 and =+ -1)."""
    progs = []
    for t in TYPES:
        prog = Program(chip)
        kinds = kinds_for(chip)
        n = 0
        for op in ["=+", "=&", "=|", "=^"]:
            for a, b in value_pairs(rng, t)[::5]:
                r = prog.obj("_z%d" % n, t, [k for k in kinds if k != "common"][n % (len(kinds) - 1)])
                prog.stmts.append("= %s %s" % (r, const(a, t)))
                y = operand(prog, "_y", t, kinds[(n + 1) % len(kinds)], b)
                prog.stmts.append("%s %s %s" % (op, r, y))
                prog.expect[r] = (cbin(op[1], a, b, t), TYPES[t][0], "%s %s %#x %#x" % (t, op, a, b))
                n += 1
        for a in [0, 0x7F, 0xFF, 0xFFFF]:
            for d in [1, -1]:
                r = prog.obj("_z%d" % n, t, [k for k in kinds if k != "common"][n % (len(kinds) - 1)])
                prog.stmts.append("= %s %s" % (r, const(a, t)))
                prog.stmts.append("=+ %s %s" % (r, const(d, t)))
                prog.expect[r] = (wrap(a + d, t), TYPES[t][0], "%s %#x += %d" % (t, a, d))
                n += 1
        progs.append(("comp_%s" % t, prog))
    return progs


def family_branch(chip, rng):
    """CBRANCH of == != < >= signed and unsigned, objects and constants."""
    progs = []
    for t in TYPES:
        prog = Program(chip)
        kinds = kinds_for(chip)
        pt = promote(t)
        pairs = value_pairs(rng, t)
        for n, (a, b) in enumerate(pairs[: 4 * 5]):
            for op in ["==", "!=", "<", ">="]:
                r = prog.result("uc")
                x = conv(operand(prog, "_x", t, kinds[n % len(kinds)], a), t, pt)
                if n % 2:
                    y = const(wrap(b, t), pt)
                else:
                    y = conv(operand(prog, "_y", t, kinds[(n + 1) % len(kinds)], b),
                             t, pt)
                lab = prog.newlabel()
                prog.stmts.append("= %s -> 0 `uc" % r)
                neg = {"==": "!=", "!=": "==", "<": ">=", ">=": "<"}[op]
                prog.stmts.append("$ %s %s %s %d" % (neg, x, y, lab))
                prog.stmts.append("= %s -> 1 `uc" % r)
                prog.stmts.append(":U %d" % lab)
                bv = b if not n % 2 else b
                prog.expect[r] = (1 if ccmp(op, a, bv, t) else 0, 1, "%s %#x %s %#x" % (t, a, op, b))
                if len(prog.expect) >= 16:
                    progs.append(("br_%s_%d" % (t, len(progs)), prog))
                    prog = Program(chip)
        if prog.expect:
            progs.append(("br_%s_%d" % (t, len(progs)), prog))
    return progs


def family_call(chip, rng):
    """Direct calls without arguments of hand-written callees: a byte result
    in W, a callee that stores into an object of another bank, and the
    caller's accesses after the call."""
    prog = Program(chip)
    kinds = kinds_for(chip)
    funcs = []
    for n, v in enumerate([0, 1, 0x7F, 0x80, 0xFF, rng.getrandbits(8)]):
        globs = [k for k in kinds if k != "frame"]
        g = prog.obj("_g", "uc", globs[(n + 1) % len(globs)])
        prog.decls.append("[v _f%d `(uc 1 E ]" % n)
        funcs += ["{", "[e :U _f%d ]" % n, "[e = %s -> %d `uc ]" % (g, (v + 1) & 0xFF),
                  "[e ) -> %d `uc ]" % v, "[e $UE %d ]" % (200 + n), "[e :UE %d ]" % (200 + n), "}"]
        r = prog.result("uc")
        s = prog.result("uc")
        x = operand(prog, "_x", "uc", kinds[n % len(kinds)], 3)
        prog.stmts.append("= %s ( _f%d .." % (r, n))
        prog.stmts.append("= %s -> + -> %s `i -> %s `i `uc" % (s, x, g))
        prog.expect[r] = (v, 1, "call f%d" % n)
        prog.expect[s] = ((3 + v + 1) & 0xFF, 1, "access after call f%d" % n)
    # the callee bodies follow their declarations
    prog.funcs = []
    decl_of = {}
    for d in list(prog.decls):
        if d.startswith("[v _f"):
            prog.decls.remove(d)
            decl_of[d.split()[1]] = d
    i = 0
    while i < len(funcs):
        name = funcs[i + 1].split()[2]
        prog.funcs.append(decl_of[name])
        prog.funcs += funcs[i:i + 7]
        i += 7
    yield ("call", prog)
    # Two byte arguments: the callee returns its second one (passed in the
    # parameter area) plus 1; object and constant arguments.
    prog = Program(chip)
    prog.funcs = ["[v _h `(uc 1 E`uc`uc ]", "{", "[v _hx `uc 1 P0 ]", "[v _hy `uc 1 P1 ]",
                  "[e :U _h ]", "[e ) -> + -> _hy `i -> 1 `i `uc ]", "[e $UE 300 ]", "[e :UE 300 ]", "}"]
    for n, v in enumerate([0, 1, 0x7F, 0xFF, rng.getrandbits(8)]):
        r = prog.result("uc")
        x = operand(prog, "_x", "uc", kinds[n % len(kinds)], n)
        y = const(v, "uc") if n % 2 else operand(prog, "_y", "uc", kinds[(n + 1) % len(kinds)], v)
        prog.stmts.append("= %s ( _h , (. %s (. %s" % (r, x, y))
        prog.expect[r] = ((v + 1) & 0xFF, 1, "h(x, %#x)" % v)
    yield ("call2", prog)


def family_switch(chip, rng):
    """Switch statements on a byte selector: each case value and the
    default reach their own statement."""
    cases = [1, 2, 3, 7, 0x80, 0xFF]
    for n, v in enumerate([0, 1, 2, 3, 4, 7, 0x80, 0xFE, 0xFF]):
        prog = Program(chip)
        r = prog.result("uc")
        x = operand(prog, "_x", "uc", kinds_for(chip)[n % len(kinds_for(chip))], v)
        lab = {c: 500 + i for i, c in enumerate(cases)}
        prog.stmts.append("[\\ %s %s 599" % (x, " ".join(", $ %d %d" % (c, lab[c]) for c in cases)))
        for c in cases:
            prog.stmts += [":U %d" % lab[c], "= %s -> %d `uc" % (r, 10 + cases.index(c)), "$U 600"]
        prog.stmts += [":U 599", "= %s -> 99 `uc" % r, ":U 600"]
        prog.expect[r] = (10 + cases.index(v) if v in cases else 99, 1, "switch %#x" % v)
        yield ("switch%d" % n, prog)


def family_conv(chip, rng):
    """1 <-> 2-byte conversions between every pair of types."""
    prog = Program(chip)
    kinds = kinds_for(chip)
    n = 0
    for frm in TYPES:
        for to in TYPES:
            if frm == to:
                continue
            for a in [0, 0x7F, 0x80, 0xFF, 0x1234, 0xFF80]:
                a &= (1 << (8 * TYPES[frm][0])) - 1
                r = prog.result(to)
                x = operand(prog, "_x", frm, kinds[n % len(kinds)], a)
                prog.stmts.append("= %s -> %s `%s" % (r, x, to))
                prog.expect[r] = (wrap(wrap(a, frm), to), TYPES[to][0], "%s %#x -> %s" % (frm, a, to))
                n += 1
                if len(prog.expect) >= 20:
                    yield ("conv_%d" % n, prog)
                    prog = Program(chip)
    if prog.expect:
        yield ("conv_%d" % n, prog)


# Cells covered after the rules' tree rewrites (cgtest --rewrite, as code
# generation runs them): products, quotients and remainders become calls
# of the run-time helpers.
HELPER = [("mul", "*"), ("div", "/"), ("mod", "%")]
# Cells of later rule stages: their statements must not be covered yet
# (an unexpected cover fails, so the list is kept in step with the rules).
LATER = []


def matrix(chip, work):
    """Every M1 cell is covered, and every helper cell after the rewrites;
    every later cell is not. One program per type and operator, one
    statement per cell (operand kinds of both positions, each destination
    kind)."""
    fails = []
    cells = 0
    kinds = kinds_for(chip)
    ops = ["+", "-", "&", "|", "^"]
    for t in TYPES:
        pt = promote(t)
        for op in ops + [l[0] for l in HELPER + LATER]:
            prog = Program(chip)
            names = []
            for kx in kinds + ["const"]:
                for ky in kinds + ["const"]:
                    if kx == "const" and ky == "const":
                        continue
                    for kr in kinds:
                        r = prog.obj("_r", t, kr)
                        x = const(3, pt) if kx == "const" else conv(prog.obj("_x", t, kx), t, pt)
                        y = const(5, pt) if ky == "const" else conv(prog.obj("_y", t, ky), t, pt)
                        if op in ops or op in dict(HELPER):
                            o = dict(HELPER).get(op, op)
                            prog.stmts.append("= %s %s" % (r, conv("%s %s %s" % (o, x, y), pt, t)))
                        else:
                            prog.stmts.append(dict(LATER)[op] % {"r": r, "x": x, "y": y, "t": pt})
                        names.append("x=%s y=%s r=%s" % (kx, ky, kr))
            path = os.path.join(work, "cell.p")
            with open(path, "w") as f:
                f.write(prog.text())
            res = run([CGTEST, "--db", os.path.join(CHIPS, "k14m.ini"), "--chip", chip,
                       "--pms", os.path.join(CHIPS, chip.lower() + ".pms")] +
                      (["--rewrite"] if op in dict(HELPER) else []) + [path])
            verdicts = [l.startswith("; cover:") for l in res.stdout.split("\n")
                        if l.startswith("; cover:") or l.startswith("; no cover")]
            verdicts = verdicts[1:1 + len(names)]  # after the function label
            if len(verdicts) != len(names):
                fails.append("%s matrix %s %s: cgtest: %s" % (chip, t, op, res.stderr.strip()[:300]))
                continue
            want = op in ops or op in dict(HELPER)
            for name, covered in zip(names, verdicts):
                cells += 1
                if covered != want:
                    fails.append("%s matrix %s %s %s: %s" % (chip, t, op, name, "not covered" if want
                                                               else "covered, but listed as later"))
    # Parameters passed in memory (the second parameter of a function),
    # in either position, with objects and constants.
    for t in TYPES:
        pt = promote(t)
        prog = Program(chip)
        body = []
        names = []
        g = prog.obj("_g", t, "bank0")
        for op in ops:
            for y in [const(5, pt), conv(g, t, pt)]:
                for e in ["%s %s %s" % (op, conv("_pb", t, pt), y), "%s %s %s" % (op, y, conv("_pb", t, pt))]:
                    body.append("[e = %s %s ]" % (g, conv(e, pt, t)))
                    names.append("param %s" % e)
        prog.funcs = ["[v _pf `(v 1 E`uc`%s ]" % t, "{", "[v _pa `uc 1 P0 ]", "[v _pb `%s 1 P1 ]" % t,
                      "[e :U _pf ]"] + body + ["[e :UE 400 ]", "}"]
        path = os.path.join(work, "param.p")
        with open(path, "w") as f:
            f.write(prog.text())
        res = run([CGTEST, "--db", os.path.join(CHIPS, "k14m.ini"), "--chip", chip,
                   "--pms", os.path.join(CHIPS, chip.lower() + ".pms"), path])
        verdicts = [l.startswith("; cover:") for l in res.stdout.split("\n")
                    if l.startswith("; cover:") or l.startswith("; no cover")]
        verdicts = verdicts[1:1 + len(names)]
        if len(verdicts) != len(names):
            fails.append("%s matrix params %s: cgtest: %s" % (chip, t, res.stderr.strip()[:300]))
            continue
        for name, covered in zip(names, verdicts):
            cells += 1
            if not covered:
                fails.append("%s matrix %s %s: not covered" % (chip, t, name))
    return cells, fails


def delay_cycles(chip, work, n, wdt):
    prog = Program(chip)
    fn = "___delaywdt" if wdt else "___delay"
    prog.decls.append("[v %s `(v 0 E? ]" % fn)
    prog.stmts.append("( %s (. -> %d `ul" % (fn, n))
    built, err = build(prog, work, "delay")
    if err:
        return None, err
    dump, err = simulate(built, chip, 0)
    if not dump or dump["status"] != 0:
        return None, "ksim: %s" % (err or (dump or {}).get("reason"))
    return dump["cycles"], None


def main():
    for name, v in [("CGTEST", CGTEST), ("QVASM", QVASM), ("QVBIND", QVBIND), ("KSIM", KSIM),
                    ("CG_CHIPS", CHIPS)]:
        if not v:
            print("microexec: %s is not set" % name)
            return 2
    for prog in [CGTEST, QVASM, QVBIND, KSIM]:
        if not os.access(prog, os.X_OK):
            print("microexec: %s is not built here" % prog)
            return 77
    # --quick (the sanitizer trees): one chip, one RAM fill, a few delays.
    quick = "--quick" in sys.argv
    only = [a for a in sys.argv[1:] if a != "--quick"]
    chips = ["K14M4"] if quick else ["K14M1", "K14M4"]
    fills = (0xA5,) if quick else (0, 0xA5)
    delays = [1, 9, 771, 1793, 197127] if quick else [1, 5, 8, 9, 770, 771, 1280, 1792, 1793, 10000,
                                                      197127, 1000000, 50463240]
    rng = random.Random(26)
    fails = []
    cases = 0
    with tempfile.TemporaryDirectory() as work:
        for chip in chips:
            for family in [family_binary, family_unary, family_compound, family_branch, family_conv,
                           family_call, family_switch]:
                if only and family.__name__[7:] not in only:
                    continue
                for tag, prog in family(chip, rng):
                    cases += len(prog.expect)
                    fails += check(prog, work, tag, fills)
        if not only or "matrix" in only:
            for chip in chips:
                n, f = matrix(chip, work)
                cases += n
                fails += f
        if not only or "delay" in only:
            for chip in chips if quick else ["K14M1", "K14M2", "K14M3", "K14M4"]:
                for wdt in [False, True]:
                    zero, err = delay_cycles(chip, work, 0, wdt)
                    if err:
                        fails.append("%s delay(0): %s" % (chip, err))
                        continue
                    for n in delays:
                        c, err = delay_cycles(chip, work, n, wdt)
                        cases += 1
                        if err:
                            fails.append("%s delay(%d): %s" % (chip, n, err))
                        elif c - zero != n:
                            fails.append("%s %s(%d): %d cycles" % (chip, "__delaywdt" if wdt else "__delay",
                                                                   n, c - zero))
    for f in fails[:60]:
        print(f)
    print("microexec: %d cases, %d failures" % (cases, len(fails)))
    return 1 if fails else 0


if __name__ == "__main__":
    sys.exit(main())
