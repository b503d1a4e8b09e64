#!/usr/bin/env python3
"""Writes codegen/rules/midrange_m4_float.rules: floating-point values of
3 bytes (float, and double unless IEEE_DBL) and 4 bytes (under IEEE_DBL or
IEEE_FLT): objects, constants (their floatBits pattern), moves, returns,
arguments and call results in memory like integers of their width; the
conversions between the two widths in line; and the rewrites that turn
arithmetic, compares and conversions into calls of the run-time helpers
(runtime/ft*.c and fl*.c).

The rules file is checked in and read by the build like the other rule
files; edit this script, not the file, and run it without arguments to
rewrite the file (--check exits 1 when the file is not what it writes)."""
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the rule files
import m4gen  # noqa: E402
from m4gen import rd  # noqa: E402

o = m4gen.Out()
FL = {
    3: dict(p="TRIFLOAT", mem="mem3", tmp="TRITEMP", t="f", h="ft"),
    4: dict(p="ISDOUBLE", mem="mem4", tmp="LONGTEMP", t="d", h="fl"),
}
# The direct-call argument goals of the other rule files, with the stores
# of their arguments: a first byte argument travels in W (loaded last),
# every other argument in the parameter area in order.
ARG = {1: "barg", 2: "warg", 3: "a3", 4: "a4", 8: "a8"}


def direct_shapes():
    yield "noargs", []
    for a in (1, 2, 3, 4, 8):
        yield ARG[a], ([] if a == 1 else m4gen.store_arg("J10N", a, 0))
    yield "args2", m4gen.store_arg("J110N", 1, 0)
    yield "wargs2", m4gen.store_arg("J100N", 2, 0) + m4gen.store_arg("J110N", 2, 2)
    yield "args_1_2", m4gen.store_arg("J110N", 2, 0)
    for a in (1, 2, 3, 4, 8):
        for b in (1, 2, 3, 4, 8):
            if max(a, b) < 3:
                continue
            if a == 1:
                yield "args_%d_%d" % (a, b), m4gen.store_arg("J110N", b, 0)
            else:
                yield "args_%d_%d" % (a, b), m4gen.store_arg("J100N", a, 0) + m4gen.store_arg("J110N", b, a)


def load_w(goal):
    """The first byte argument into W, right before the call."""
    if goal == "barg":
        return rd("J10N", 0, 1)
    if goal in ("args2", "args_1_2") or goal.startswith("args_1_"):
        return rd("J100N", 0, 1)
    return []


def values(n):
    f = FL[n]
    p, mem = f["p"], f["mem"]
    fk, fv = "fk%d" % n, "f%d" % n
    o.emit()
    o.emit("# ---- %d-byte floating values ----" % n)
    # (An eeprom float is not covered: refused, not read as RAM.)
    o.rule(mem, "ID", "fid%d" % n, pred=[p, "!ISFTN", "!ISEEPROM"], locs=["(SN)E45N"])
    o.rule(fk, "FCONST", "fconst%d" % n, pred=[p])
    o.rule(fv, mem, "f%d_mem" % n, pred=[p], locs=["L"])
    o.rule(fv, fk, "f%d_const" % n, locs=["VL"])
    o.rule(fv, "CONV(%s)" % fv, "f%d_same" % n, pred=[p, "L." + p], kind="left",
           flags="LINHERIT SRCREG", locs=["L"])
    # Negation in line: the value with its sign bit flipped, in a temporary.
    t = []
    for i in range(n):
        t += rd("J0N", i, n) + (["xorlw 80h"] if i == n - 1 else []) + ["E40Nmovwf X%dN" % i]
    o.rule(fv, "NEG(%s)" % fv, "fneg%d" % n, pred=[p], lines=t, result=f["tmp"], kind="own", flags="OWNREG",
           locs=["XN"], cost=50)
    copy = []
    for i in range(n):
        copy += rd("J1N", i, n) + ["E40Lmovwf ~%d/%dL" % (i, n)]
    o.rule("stmt", "ASSIGN(%s, %s)" % (mem, fv), "fcopy%d" % n, pred=[p], lines=copy, cost=4)
    # ... whose value is used (a compound's, among them): the destination.
    o.rule(fv, "ASSIGN(%s, %s)" % (mem, fv), "fcopyv%d" % n, pred=[p], lines=copy, cost=4, locs=["L"])
    # An initial value in a program-memory table (read by retlw), low byte
    # first: the constant's pattern.
    o.rule("fi%d" % n, fk, "finitk%d" % n, locs=["VL"])
    o.rule("stmt", "INITOP(fi%d)" % n, "finit%d" % n, pred=[p],
           lines=["retlw ~%d/%dL" % (i, n) for i in range(n)], clobber=None)
    # In program memory (a constant table's element, a pointer that may
    # reach it, or a const volatile object read by name, rewritten into a
    # read through its address): the string table's routine reads the bytes
    # in ascending order. Behind a RAM pointer fsr steps between the bytes.
    o.emit("rule rewrite <- ID")
    o.emit("  name fcode_byname%d" % n)
    o.emit("  cond KORMID")
    o.emit("  pred ISCODE !ISFTN !ISWRITTEN %s" % p)
    o.emit('  replace "*U &U N"')
    o.emit("end")
    t = []
    for i in range(n):
        t += ["fcall E43N" if i else "E86Nfcall E43N", "E40Nmovwf X%dN" % i]
    o.rule(fv, "wtab", "ftab_read%d" % n, pred=[p, "!STRUCTURE"], lines=t, result=f["tmp"], kind="own",
           flags="OWNREG", locs=["XN"], cost=4 + 2 * n,
           clobber='wreg fsr0 "btemp+1" "status,2" "status,0" pclath')
    t = []
    for i in range(n):
        t += (["incf fsr,f"] if i else []) + ["movf indf,w", "E40Nmovwf X%dN" % i]
    o.rule(fv, "wfsr", "ffsr_read%d" % n, pred=[p, "!STRUCTURE"], lines=t, result=f["tmp"], kind="own",
           flags="OWNREG", locs=["XN"], cost=2 + 2 * n, clobber='wreg fsr0 "status,2"')
    t = []
    for i in range(n):
        t += (["incf fsr,f"] if i else []) + rd("J1N", i, n) + ["movwf indf"]
    o.rule("stmt", "ASSIGN(wfsr, %s)" % fv, "ffsr_store%d" % n, pred=[p, "!STRUCTURE"], lines=t, cost=3 * n,
           clobber='wreg fsr0 "status,2" "status,0"')
    ret = []
    for i in range(n):
        ret += rd("J0N", i, n) + ["E5Nmovwf (E6N+%d)E7N" % i]
    o.rule("stmt", "RETURN(%s)" % fv, "fret%d" % n, pred=[p], lines=ret, cost=4)
    o.rule("a%d" % n, "ARGRV(%s)" % fv, "farg%d" % n, pred=[p], kind="left", flags="LINHERIT SRCREG",
           locs=["L"])
    # Results of direct calls, at the start of the parameter area.
    for goal, stores in direct_shapes():
        o.rule(fv, "CALL(fnid, %s)" % goal, "fcall%d_%s" % (n, goal), pred=[p],
               lines=stores + load_w(goal) + ["fcall L"], flags="CALL", locs=["(E6N+DN)E7N"])
    # ... and of direct calls whose arguments were placed one by one.
    o.rule(fv, "CALL(fnid, stmt)", "fcallp%d" % n, pred=[p], lines=["fcall L"], flags="CALL",
           locs=["(E6N+DN)E7N"])


def conversions():
    o.emit()
    o.emit("# ---- float <-> double of different widths, in line ----")
    # 3 -> 4 bytes: the pattern with a zero byte below it.
    t = ["E40Nclrf X0N"]
    for i in range(3):
        t += rd("J0N", i, 3) + ["E40Nmovwf X%dN" % (i + 1)]
    o.rule("f4", "CONV(f3)", "ftofl", pred=["TRI_TO_DOUBLE"], lines=t, result="LONGTEMP", kind="own",
           flags="OWNREG", locs=["XN"], cost=50)
    # 4 -> 3 bytes: the top three bytes, plus one when bit 7 of the low
    # byte is set (the carry runs into the exponent, as floatBits rounds).
    t = []
    for i in range(3):
        t += rd("J0N", i + 1, 4) + ["E40Nmovwf X%dN" % i]
    t += ["E40J0Nbtfss ~0/4J0N,7", "goto uNN0", "E40Nincf X0N,f", "btfsc status,2", "incf X1N,f",
          "btfsc status,2", "incf X2N,f", "\buNN0:E60N"]
    o.rule("f3", "CONV(f4)", "fltoft", pred=["DOUBLE_TO_TRI"], lines=t, result="TRITEMP", kind="own",
           flags="OWNREG", locs=["XN"], cost=50)


def const_compares():
    """A branch on == or != of a 3-byte float object and a constant
    compares the bytes in line (E19, which ignores the sign of a floating
    zero), as for the integers of the width. The guard rewrite keeps such
    a branch out of the helper rewrites below (a rewrite without a
    replacement leaves the tree as it is); TRIFLOAT_EQ_K leaves out the
    constants the byte compare would get wrong (a NaN, -0.0). A compare
    whose value is used still calls ___ftge."""
    o.emit()
    o.emit("# ---- 3-byte float == / != a constant in a branch: in line ----")
    o.emit("goal dxf3")
    o.emit("rule rewrite <- CBRANCH")
    o.emit("  name fkeep_eqk3")
    o.emit("  cond KORMID")
    o.emit("  pred TRIFLOAT_EQ_K")
    o.emit("end")
    o.rule("mem1v", "mem3", "dxvf3", pred=["TRIFLOAT"], locs=["L"])
    o.rule("mem1v", "CONV(mem3)", "dxcvf3", pred=["TRIFLOAT", "L.TRIFLOAT"], locs=["L"])
    o.rule("dxf3", "mem1v", "dxf3", pred=["TRIFLOAT"], locs=["L"])
    for op in ("EQ", "NE"):
        o.rule("ceq3", "%s(dxf3, fk3)" % op, "c%sf3" % op.lower(), pred=["L.TRIFLOAT"], lines=["E40LE19N"],
               cost=0)


def decl(name, ret, args):
    return "[v ___%s `(%s 0 E%s ]" % (name, ret, "".join("`" + a for a in args))


def rewrites(n):
    f = FL[n]
    p, t, h = f["p"], f["t"], f["h"]
    o.emit()
    o.emit("# ---- %d-byte floating arithmetic, compares and conversions: helper calls ----" % n)

    def rw(rhs, name, pred, pre, text):
        o.emit("rule rewrite <- %s" % rhs)
        o.emit("  name %s" % name)
        o.emit("  cond KORMID")
        o.emit("  pred %s" % " ".join(pred))
        if pre:
            o.emit('  pre "%s"' % pre)
        o.emit('  replace "%s"' % text)
        o.emit("end")

    for op, hn in (("PLUS", "add"), ("MINUS", "sub"), ("MUL", "mul"), ("DIV", "div")):
        rw(op, "rw_%s%s" % (h, hn), [p], decl(h + hn, t, [t, t]), "( ___%s%s , (. L (. R" % (h, hn))
    # Compound forms of an object: x = x op y.
    for op, tok in (("APLUS", "+"), ("AMINUS", "-"), ("AMUL", "*"), ("ADIV", "/")):
        rw("%s(anyid)" % op, "rw_%s_%s" % (op.lower(), h), [p], None, "= L %s L R" % tok)
    # ___ftge / ___flge give bit 0 when a >= b and bit 1 when a <= b (both
    # when equal, neither when unordered): 1 is a > b, 2 is a < b.
    ge = decl(h + "ge", "uc", [t, t])
    one, two, zero = "-> 1 `uc", "-> 2 `uc", "-> 0 `uc"
    cmp = {
        "GT": "== ( ___%sge , (. L (. R %s" % (h, one),
        "LT": "== ( ___%sge , (. L (. R %s" % (h, two),
        "GE": "!= & ( ___%sge , (. L (. R %s %s" % (h, one, zero),
        "LE": "!= & ( ___%sge , (. L (. R %s %s" % (h, two, zero),
    }
    if n == 3:
        cmp["EQ"] = "== ( ___ftge , (. L (. R -> 3 `uc"
        cmp["NE"] = "!= ( ___ftge , (. L (. R -> 3 `uc"
    for op, text in cmp.items():
        rw(op, "rw_%s%s" % (h, op.lower()), ["L." + p], ge, text)
    if n == 4:
        eq = decl("fleq", "uc", [t, t])
        rw("EQ", "rw_fleq", ["L." + p], eq, "!= ( ___fleq , (. L (. R %s" % zero)
        rw("NE", "rw_flne", ["L." + p], eq, "== ( ___fleq , (. L (. R %s" % zero)
    # From integers: 3-byte floats through the 4- and 8-byte helpers of
    # each sign (a narrower value widened first: the result is the same),
    # 4-byte floats through ___xxtofl and ___xotofl with a sign flag.
    for sz, src in (("!L.QWORD", "l"), ("L.QWORD", "o")):
        for sign, u in (("!L.UNSIGNED", ""), ("L.UNSIGNED", "u")):
            if n == 3:
                name = "___%s%stoft" % ("l" if u else "a", src)
                pre = "[v %s `(f 0 E`%s%s ]" % (name, u, src)
                text = "( %s (. -> L `%s%s" % (name, u, src)
            else:
                name = "___x%stofl" % ("x" if src == "l" else "o")
                pre = "[v %s `(d 0 E`uc`u%s ]" % (name, src)
                val = "-> L `u%s" % src if u else "-> -> L `%s `u%s" % (src, src)
                text = "( %s , (. -> %d `uc (. %s" % (name, 0 if u else 1, val)
            rw("CONV", "rw_%sfrom%s%s" % (h, u or "s", src), [p, "L.NOTFLOAT", sz, sign], pre, text)
    # To integers: the value truncated toward zero, modulo 2^32 (or 2^64
    # for 8-byte targets), through the 4- or 8-byte helper.
    for sz, dst in (("!QWORD", "l"), ("QWORD", "o")):
        name = "___%sto%s" % (h, dst)
        rw("CONV", "rw_%sto%s" % (h, dst), ["L." + p, "NOTFLOAT", sz, "!IS_BOOL"],
           "[v %s `(u%s 0 E`%s ]" % (name, dst, t), "-> ( %s (. L `W9N" % name)


o.emit("# Mid-range (KOR14) floating-point rules: 3-byte floats (float, and double")
o.emit("# unless IEEE_DBL) and 4-byte IEEE singles lie in memory like integers of")
o.emit("# their width, low byte first; a constant is its floatBits pattern. The")
o.emit("# widths meet in line: 3 -> 4 appends a zero low byte, 4 -> 3 rounds as")
o.emit("# floatBits does. Arithmetic, compares and conversions from and to the")
o.emit("# integers are rewritten into calls of the run-time helpers.")
o.emit("# Written by genm4float.py beside it: edit the script and run it, not this file.")
for n in (3, 4):
    o.emit("goal fk%d" % n)
    o.emit("goal f%d" % n)
    o.emit("goal fi%d" % n)
for n in (3, 4):
    values(n)
conversions()
const_compares()
for n in (3, 4):
    rewrites(n)
o.write("midrange_m4_float.rules")
