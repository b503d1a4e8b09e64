#!/usr/bin/env python3
"""Micro-execution and coverage matrix of the wide-integer rules.

Runs the families of ../microexec.py (binary, unary, compound, branch)
over 3-, 4- and 8-byte integers of both signs on K14M4, and shifts by
every constant count and by a variable, conversions between every pair of
widths and calls on K14M1 and K14M4, with RAM filled with 0x00 and 0xA5; the
result bytes must equal what C gives at the target's widths. Then the
coverage matrix: every statement of a wide family, over every operand kind
in either position and every destination kind, is covered by the rules
(cgtest prints a cover, not "no cover").

Environment as for ../microexec.py. Exit status 0 when every case passed.
"""
import os
import random
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import microexec as me  # noqa: E402

WIDE = {"um": (3, False), "m": (3, True), "ul": (4, False), "l": (4, True), "uo": (8, False),
        "o": (8, True)}
NARROW = dict(me.TYPES)
me.TYPES.update(WIDE)  # wrap, const and cbin know every width from here on
me.VALUES = [0, 1, 0x80, 0xFFFF, 0x800000, 0x80000000, 0x123456789ABCDEF0, 0xFFFFFFFFFFFFFFFF]


def run_cgtest(cmd, **kw):
    """cgtest with long long of 8 bytes."""
    if cmd and cmd[0] == me.CGTEST:
        cmd = cmd[:1] + ["--ll=3"] + cmd[1:]
    return real_run(cmd, **kw)


real_run = me.run
me.run = run_cgtest


class Weighted(dict):
    """Expected results counted as their bytes over 2 (an int case as one,
    a byte case too),
    so that the families of ../microexec.py, which cut a program after a
    number of cases, keep a program of wide cases within one code page and
    its results within one bank."""

    def __len__(self):
        return sum(max(1, v[1] // 2) for v in self.values())


class Program(me.Program):
    """Common memory below btemp (0x70..0x7D) holds objects of every size
    side by side; what does not fit goes to bank 0."""

    def __init__(self, chip):
        super().__init__(chip)
        self.expect = Weighted()

    def obj(self, name, t, kind):
        if kind != "common":
            return super().obj(name, t, kind)
        key = (name, t, kind)
        cache = self.__dict__.setdefault("objs", {})
        if key in cache:
            return cache[key]
        size = me.TYPES[t][0]
        used = self.__dict__.setdefault("common_used", 0)
        if used + size > 14:
            return super().obj(name, t, "bank0")
        nm = "%scm%s" % (name, t)
        self.decls.append("[v %s `%s 1 E@%d ]" % (nm, t, 0x70 + used))
        self.common_used = used + size
        cache[key] = nm
        return nm


me.Program = Program


def wide_only(family, types=tuple(WIDE), banks=4):
    """A family of ../microexec.py over the wide types only (those given:
    a family that does not cut its programs leaves out the 8-byte types,
    whose end-to-end programs cover them), on the four-bank chip (bank
    selection between operands; its objects do not all fit one bank)."""
    def f(chip, rng):
        if banks == 4 and chip == "K14M1":
            return []
        saved = me.TYPES
        me.TYPES = {t: WIDE[t] for t in types}
        try:
            out = list(family(chip, rng))
        finally:
            me.TYPES = saved
        return out
    return f


def family_shift(chip, rng):
    """<< and >> by every constant count below the width (and at it), and
    by a variable count of 0, 1, 9, width - 1, width and more."""
    for t, (size, signed) in WIDE.items():
        bits = 8 * size
        kinds = me.kinds_for(chip)
        for op in ("<<", ">>"):
            prog = Program(chip)
            n = 0
            for c in list(range(bits)) + [bits]:
                for a in ((0x8123456789ABCDEF, 0x5A)[c % 2],):
                    a = me.wrap(a, t)
                    if c == bits:
                        e = (a >> (bits - 1)) if (op == ">>" and signed) else 0
                    elif op == "<<":
                        e = a << c
                    else:
                        e = a >> c
                    r = prog.result(t)
                    x = me.operand(prog, "_x", t, kinds[n % len(kinds)], a)
                    prog.stmts.append("= %s %s %s -> %d `uc" % (r, op, x, c))
                    prog.expect[r] = (e, size, "%s %#x %s %d" % (t, a & ((1 << bits) - 1), op, c))
                    n += 1
                    if len(prog.expect) >= 20:
                        yield ("sh_%s_%d" % (t, n), prog)
                        prog = Program(chip)
            cnt = prog.obj("_n", "uc", "bank0")
            for c in (0, 1, 9, bits - 1, bits, bits + 5, 255):
                a = me.wrap(0x8123456789ABCDEF, t)
                if c >= bits:
                    e = -1 if (op == ">>" and signed and a < 0) else 0
                else:
                    e = a << c if op == "<<" else a >> c
                r = prog.result(t)
                x = me.operand(prog, "_x", t, kinds[c % len(kinds)], a)
                prog.stmts.append("= %s -> %d `uc" % (cnt, c))
                prog.stmts.append("= %s %s %s %s" % (r, op, x, cnt))
                prog.expect[r] = (e, size, "%s %s variable %d" % (t, op, c))
            yield ("shv_%s_%s" % (t, "l" if op == "<<" else "r"), prog)


def family_widths(chip, rng):
    """Conversions between every pair of the 1-, 2-, 3-, 4- and 8-byte
    types, both signs."""
    every = dict(NARROW)
    every.update(WIDE)
    prog = Program(chip)
    kinds = me.kinds_for(chip)
    n = 0
    for frm in every:
        for to in every:
            if frm == to or (frm not in WIDE and to not in WIDE):
                continue
            for a in (0x80, 0x7FFF, 0x8001, 0x817F80, 0x80000081, 0xFEDCBA9876543210):
                a = me.wrap(a, frm)
                r = prog.result(to)
                x = me.operand(prog, "_x", frm, kinds[n % len(kinds)], a)
                if frm in WIDE and n % 2:  # a computed value: x - y with y = 1
                    y = me.operand(prog, "_y", frm, kinds[(n + 1) % len(kinds)], 1)
                    prog.stmts.append("= %s -> - %s %s `%s" % (r, x, y, to))
                    prog.expect[r] = (me.wrap(me.wrap(a - 1, frm), to), every[to][0],
                                      "%s %#x - 1 -> %s" % (frm, a, to))
                else:
                    prog.stmts.append("= %s -> %s `%s" % (r, x, to))
                    prog.expect[r] = (me.wrap(a, to), every[to][0], "%s %#x -> %s" % (frm, a, to))
                n += 1
                if len(prog.expect) >= 20:
                    yield ("cv_%d" % n, prog)
                    prog = Program(chip)
    if prog.expect:
        yield ("cv_%d" % n, prog)


def family_calls(chip, rng):
    """Calls passing and returning wide values: the callee returns its
    first argument minus its second (and an argument of another width
    converted). The 8-byte calls on the four-bank chip only: their
    parameter areas, operands and results outgrow the one-bank chip's RAM
    below the harness's temporaries."""
    for t, (size, signed) in WIDE.items():
        if size == 8 and chip == "K14M1":
            continue
        prog = Program(chip)
        prog.funcs = ["[v _d `(%s 1 E`%s`%s ]" % (t, t, t), "{", "[v _da `%s 1 P0 ]" % t,
                      "[v _db `%s 1 P1 ]" % t, "[e :U _d ]", "[e ) - _da _db ]", "[e $UE 300 ]",
                      "[e :UE 300 ]", "}"]
        kinds = me.kinds_for(chip)
        for n, (a, b) in enumerate([(5, 3), (0, 1), (0x800000, 1), (0x80000000, 0x7FFFFFFF),
                                    (-1, 0x12345678), (0x123456789ABCDEF0, 0xFEDCBA9876543210)]):
            a, b = me.wrap(a, t), me.wrap(b, t)
            r = prog.result(t)
            x = me.operand(prog, "_x", t, kinds[n % len(kinds)], a)
            y = me.const(b, t) if n % 2 else me.operand(prog, "_y", t, kinds[(n + 1) % len(kinds)], b)
            prog.stmts.append("= %s ( _d , (. %s (. %s" % (r, x, y))
            prog.expect[r] = (me.wrap(a - b, t), size, "d(%#x, %#x) %s" % (a, b, t))
        yield ("call_%s" % t, prog)


def family_bits(chip, rng):
    """Wide values converted to the bit type (their low bit) as values of
    every width and as branch conditions, and the booleans of wide
    compares widened to 3, 4 and 8 bytes."""
    every = dict(NARROW)
    every.update(WIDE)
    kinds = me.kinds_for(chip)
    n = 0
    for frm, (size, signed) in WIDE.items():
        for a in (0x80, 0x817F81, 0xFEDCBA9876543211):
            prog = Program(chip)
            a = me.wrap(a, frm)
            for to in every:
                r = prog.result(to)
                x = me.operand(prog, "_x", frm, kinds[n % len(kinds)], a)
                prog.stmts.append("= %s -> -> %s `b `%s" % (r, x, to))
                prog.expect[r] = (a & 1, every[to][0], "%s %#x -> bit -> %s" % (frm, a, to))
                n += 1
            r = prog.result("uc")
            x = me.operand(prog, "_x", frm, kinds[n % len(kinds)], a)
            lab = 700 + n
            prog.stmts += ["= %s -> 2 `uc" % r, "$ -> %s `b %d" % (x, lab), "= %s -> 1 `uc" % r, ":U %d" % lab]
            prog.expect[r] = (2 if a & 1 else 1, 1, "branch on bit of %s %#x" % (frm, a))
            n += 1
            yield ("bits_%s_%d" % (frm, n), prog)
        for to, (tsize, _) in WIDE.items():
            prog = Program(chip)
            for a, b in ((1, 2), (-1, 1), (0x800000, 0x800000)):
                a, b = me.wrap(a, frm), me.wrap(b, frm)
                r = prog.result(to)
                x = me.operand(prog, "_x", frm, kinds[n % len(kinds)], a)
                y = me.operand(prog, "_y", frm, kinds[(n + 1) % len(kinds)], b)
                prog.stmts.append("= %s -> < %s %s `%s" % (r, x, y, to))
                prog.expect[r] = (1 if a < b else 0, tsize, "(%s %#x < %#x) -> %s" % (frm, a, b, to))
                n += 1
            yield ("bools_%s_%s" % (frm, to), prog)


FAMILIES = [wide_only(me.family_binary), wide_only(me.family_unary, ("um", "m", "ul", "l")),
            wide_only(me.family_compound, ("um", "m", "ul", "l")),
            wide_only(me.family_branch, ("um", "m", "ul", "l")), family_shift, family_widths, family_calls,
            family_bits]


def covered(chip, work, prog, count, rewrite=False):
    """The cover verdict of each of the program's first count statements
    (rewrite: after the rules' tree rewrites, as code generation has them)."""
    path = os.path.join(work, "cell.p")
    with open(path, "w") as f:
        f.write(prog.text())
    res = me.run([me.CGTEST, "--db", os.path.join(me.CHIPS, "k14m.ini"), "--chip", chip, "--pms",
                  os.path.join(me.CHIPS, chip.lower() + ".pms")] + (["--rewrite"] if rewrite else []) + [path])
    v = [l.startswith("; cover:") for l in res.stdout.split("\n")
         if l.startswith("; cover:") or l.startswith("; no cover")]
    v = v[1:]  # after the function label
    return v if len(v) >= count else None, res.stderr


def matrix(chip, work):
    """Every wide cell is covered: the operators of each family over every
    operand kind (objects of each storage kind and constants) in both
    positions, each destination kind; shifts by every count; conversions."""
    fails = []
    cells = 0
    kinds = me.kinds_for(chip)
    forms = {
        "+": "= %(r)s + %(x)s %(y)s", "-": "= %(r)s - %(x)s %(y)s", "&": "= %(r)s & %(x)s %(y)s",
        "|": "= %(r)s | %(x)s %(y)s", "^": "= %(r)s ^ %(x)s %(y)s", "neg": "= %(r)s -U %(x)s",
        "compl": "= %(r)s ~ %(x)s", "=+": "=+ %(r)s %(y)s", "=-": "=- %(r)s %(y)s",
        "=&": "=& %(r)s %(y)s", "=|": "=| %(r)s %(y)s", "=^": "=^ %(r)s %(y)s",
        "<<k": "= %(r)s << %(x)s -> %(k)d `uc", ">>k": "= %(r)s >> %(x)s -> %(k)d `uc",
        "<<v": "= %(r)s << %(x)s _cnt", ">>v": "= %(r)s >> %(x)s _cnt",
        "==": "$ == %(x)s %(y)s 900", "!=": "$ != %(x)s %(y)s 900", "<": "$ < %(x)s %(y)s 900",
        ">=": "$ >= %(x)s %(y)s 900", ">": "$ > %(x)s %(y)s 900", "<=": "$ <= %(x)s %(y)s 900",
        "==o": "$ == ^ %(x)s %(y)s %(y)s 900", "!=z": "$ != + %(x)s %(y)s %(z)s 900",
        # products, quotients and remainders: helper calls after the rewrite
        "*": "= %(r)s * %(x)s %(y)s", "/": "= %(r)s / %(x)s %(y)s", "%": "= %(r)s %% %(x)s %(y)s",
        "=*": "=* %(r)s %(y)s", "=/": "=/ %(r)s %(y)s", "=%": "=%% %(r)s %(y)s",
    }
    helper = ("*", "/", "%", "=*", "=/", "=%")
    for t, (size, _) in WIDE.items():
        for name, form in forms.items():
            prog = Program(chip)
            prog.decls.append("[v _cnt `uc 1 E ]")
            names = []
            counts = range(8 * size + 1) if name.endswith("k") else [0]
            for kx in kinds + ["const"]:
                for ky in kinds + ["const"]:
                    if kx == "const" and ky == "const":
                        continue
                    for kr in kinds:
                        for k in counts if (ky == kinds[0] and kr == kinds[0]) else counts[:1]:
                            r = prog.obj("_r", t, kr)
                            x = me.const(3, t) if kx == "const" else prog.obj("_x", t, kx)
                            y = me.const(5, t) if ky == "const" else prog.obj("_y", t, ky)
                            prog.stmts.append(form % {"r": r, "x": x, "y": y, "k": k, "z": me.const(0, t)})
                            names.append("x=%s y=%s r=%s k=%d" % (kx, ky, kr, k))
            prog.stmts.append(":U 900")
            v, err = covered(chip, work, prog, len(names), name in helper)
            if v is None:
                fails.append("%s matrix %s %s: cgtest: %s" % (chip, t, name, err.strip()[:300]))
                continue
            for nm, c in zip(names, v):
                cells += 1
                if not c:
                    fails.append("%s matrix %s %s %s: not covered" % (chip, t, name, nm))
    # conversions between every pair of widths and signs
    every = dict(NARROW)
    every.update(WIDE)
    prog = Program(chip)
    names = []
    for frm in every:
        for to in every:
            if frm == to or (frm not in WIDE and to not in WIDE):
                continue
            for kx in kinds:
                for kr in kinds:
                    prog.stmts.append("= %s -> %s `%s" % (prog.obj("_r", to, kr), prog.obj("_x", frm, kx), to))
                    names.append("%s(%s) -> %s(%s)" % (frm, kx, to, kr))
                    if frm in WIDE:  # a computed value
                        x = prog.obj("_x", frm, kx)
                        prog.stmts.append("= %s -> ^ %s %s `%s" % (prog.obj("_r", to, kr), x, x, to))
                        names.append("%s(%s ^ %s) -> %s(%s)" % (frm, kx, kx, to, kr))
                        # through the bit type (the low bit)
                        prog.stmts.append("= %s -> -> %s `b `%s" % (prog.obj("_r", to, kr), x, to))
                        names.append("%s(%s) -> bit -> %s(%s)" % (frm, kx, to, kr))
                    if to in WIDE:  # the boolean of a compare, and a _Bool
                        x = prog.obj("_x", frm, kx)
                        prog.stmts.append("= %s -> < %s %s `%s" % (prog.obj("_r", to, kr), x, x, to))
                        names.append("(%s(%s) < ..) -> %s(%s)" % (frm, kx, to, kr))
                        prog.stmts.append("= %s -> %s `%s" % (prog.obj("_r", to, kr), prog.obj("_q", "a", "bank0"), to))
                        names.append("_Bool(%s) -> %s(%s)" % (kx, to, kr))
        if frm in WIDE:
            for kx in kinds:
                x = prog.obj("_x", frm, kx)
                prog.stmts.append("= %s -> != %s %s `a" % (prog.obj("_q", "a", "bank0"), x, me.const(0, frm)))
                names.append("%s(%s) -> _Bool" % (frm, kx))
                prog.stmts.append("$ -> %s `b 900" % x)
                names.append("branch on bit of %s(%s)" % (frm, kx))
                # a bit object given a wide value, the boolean of a wide
                # compare, and read as a wide number
                prog.stmts.append("= _bt -> %s `b" % x)
                names.append("%s(%s) -> bit object" % (frm, kx))
                prog.stmts.append("= _bt < %s %s" % (x, x))
                names.append("(%s(%s) < ..) -> bit object" % (frm, kx))
                prog.stmts.append("= %s -> _bt `%s" % (prog.obj("_r", frm, kx), frm))
                names.append("bit object -> %s(%s)" % (frm, kx))
    prog.stmts.append(":U 900")
    prog.decls.append("[v _bt `b 1 E ]")
    v, err = covered(chip, work, prog, len(names))
    if v is None:
        fails.append("%s matrix conversions: cgtest: %s" % (chip, err.strip()[:300]))
    else:
        for nm, c in zip(names, v):
            cells += 1
            if not c:
                fails.append("%s matrix conversion %s: not covered" % (chip, nm))
    return cells, fails


def main():
    for name in ("CGTEST", "QVASM", "QVBIND", "KSIM", "CHIPS"):
        if not getattr(me, name):
            print("microexec_m2: %s is not set" % name)
            return 2
    for prog in (me.CGTEST, me.QVASM, me.QVBIND, me.KSIM):
        if not os.access(prog, os.X_OK):
            print("microexec_m2: %s is not built here" % prog)
            return 77
    quick = "--quick" in sys.argv
    chips = ["K14M4"] if quick else ["K14M1", "K14M4"]
    fills = (0xA5,) if quick else (0, 0xA5)
    rng = random.Random(33)
    fails, cases = [], 0
    with tempfile.TemporaryDirectory() as work:
        for chip in chips:
            for family in FAMILIES:
                for tag, prog in family(chip, rng):
                    cases += len(prog.expect.keys())
                    fails += me.check(prog, work, tag, fills)
            n, f = matrix(chip, work)
            cases += n
            fails += f
    for f in fails[:60]:
        print(f)
    print("microexec_m2: %d cases, %d failures" % (cases, len(fails)))
    return 1 if fails else 0


if __name__ == "__main__":
    sys.exit(main())
