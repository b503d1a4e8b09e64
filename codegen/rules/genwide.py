#!/usr/bin/env python3
"""Writes codegen/rules/midrange_wide.rules: the wide-integer rule families,
one block per width, from byte-wise recipes.

The rules file is checked in and read by the build like the other rule
files; edit this script, not the file, and run it without arguments to
rewrite the file (--check exits 1 when the file is not what it writes)."""
import os
import sys

W = {
    2: dict(pred="WORD", mem="mem2", tmp="WORDTEMP", vgoal="wv2"),
    3: dict(pred="SHLONG", mem="mem3", tmp="TRITEMP", lo=-8388608, hi=16777215),
    4: dict(pred="LONG", mem="mem4", tmp="LONGTEMP", lo=-2147483648, hi=4294967295),
    8: dict(pred="LLONG", mem="mem8", tmp="LLTEMP", lo=-9223372036854775807, hi=9223372036854775807),
}
SIZEPRED = {1: "ISBYTE", 2: "WORD", 3: "SHLONG", 4: "LONG", 8: "LLONG"}
out = []


def emit(s=""):
    out.append(s)


def sel(i, n):
    return "~%d/%d" % (i, n) if n > 1 else "~"


def J(path):
    return "J%sN" % path


class Dest:
    """Where a computed value goes: an assignment's left operand, the
    function's return area, or the rule's own temporary."""

    def __init__(self, kind, n):
        self.kind, self.n = kind, n
        self.prefix = {"assign": "1", "ret": "0", "temp": ""}[kind]

    def sel(self):
        return {"assign": "E40L", "ret": "E5N", "temp": "E40N"}[self.kind]

    def byte(self, i):
        if self.kind == "assign":
            return "%sL" % sel(i, self.n)
        if self.kind == "ret":
            return "(E6N+%d)E7N" % i
        return "X%dN" % i

    def store(self, i):
        return "%smovwf %s" % (self.sel(), self.byte(i))

    def path(self, steps):
        return J(self.prefix + steps)


def rdW(p, i, n):
    """W = byte i of operand p (an object, a temporary or a constant)."""
    return "E66%smovE33%s %s%sE34%s" % (p, p, sel(i, n), p, p)


def opX(op, p, i, n, sel_=True):
    """op with byte i of operand p: op-wf p,w or op-lw constant."""
    s = "E66%s" % p if sel_ else ""
    return "%s%sE32%s %s%sE34%s" % (s, op, p, sel(i, n), p, p)


def mm(p, i, n):
    return "%s%s" % (sel(i, n), p)


# ---- byte-wise recipes: lists of template lines ----------------------------------------
def r_copy(d, x, n, m=None):
    m = m or n
    return [l for i in range(n) for l in (rdW(x, i, m), d.store(i))]


def carry_add(d, x, i, n):
    """W holds y_i; byte i of x + W + carry into d (carry out in C)."""
    return ["E66%sbtfsc status,0" % x, "addlw 1", "btfsc status,0",
            "movE33%s %s%sE34%s" % (x, sel(i, n), x, x), "btfss status,0", opX("add", x, i, n, False),
            d.store(i)]


def r_add(d, x, y, n):
    t = [rdW(y, 0, n), opX("add", x, 0, n), d.store(0)]
    for i in range(1, n):
        t += [rdW(y, i, n)] + carry_add(d, x, i, n)
    return t


def r_sub(d, x, y, n):
    """x - y, y an object or temporary: x + ~y + 1."""
    t = [rdW(y, 0, n), opX("sub", x, 0, n), d.store(0)]
    for i in range(1, n):
        t += [rdW(y, i, n), "xorlw 0ffh"] + carry_add(d, x, i, n)
    return t


def r_neg(d, x, n):
    t = [rdW(x, 0, n), "sublw 0", d.store(0)]
    for i in range(1, n):
        t += [rdW(x, i, n), "xorlw 0ffh", "btfsc status,0", "addlw 1", d.store(i)]
    return t


def r_compl(d, x, n):
    return [l for i in range(n) for l in (rdW(x, i, n), "xorlw 0ffh", d.store(i))]


def r_logic(op):
    def f(d, x, y, n):
        return [l for i in range(n) for l in (rdW(y, i, n), opX(op, x, i, n), d.store(i))]
    return f


def rot_chain(d, lo, hi, left, fill):
    """One bit through the bytes lo..hi of d; fill: the bit shifted in
    ("0", or "sign": the top bit, or "rot": the bit shifted out)."""
    t = []
    if fill == "0":
        t.append("bcf status,0")
    elif fill == "sign":
        t.append("%srlf %s,w" % (d.sel(), d.byte(hi)))
    elif fill == "rot":
        t.append("%s%s %s,w" % (d.sel(), "rlf" if left else "rrf", d.byte(hi if left else lo)))
    order = range(lo, hi + 1) if left else range(hi, lo - 1, -1)
    for i in order:
        t.append("%s%s %s,f" % (d.sel(), "rlf" if left else "rrf", d.byte(i)))
    return t


def bit_steps(d, r, lo, hi, left, fill):
    """The remaining one-bit steps over bytes lo..hi (r: 0, or "k" for a
    count taken from the constant's low three bits): a loop counted in the
    scratch byte."""
    if not r:
        return []
    chain = rot_chain(d, lo, hi, left, fill)
    # the destination's bank is selected before the loop, so both paths
    # into its head have it
    return ["movlw (VJ%sN)&7" % d.count, d.sel() + "movwf YN", "\buNN0:"] + chain + ["decfsz YN,f", "goto uNN0"]


def r_shift_const(kind, count):
    """Shift by a constant: byte moves, then bit steps (kind shl, shr, sar)."""
    def f(d, x, n):
        q, r = divmod(count, 8)
        t = []
        if q >= n:  # the whole value shifted out
            if kind == "sar":
                t += ["movlw 0", "E40%sbtfsc %s,7" % (x, mm(x, n - 1, n)), "movlw 0ffh"]
                t += [d.store(i) for i in range(n)]
            else:
                t += ["%sclrf %s" % (d.sel(), d.byte(i)) for i in range(n)]
            return t
        if kind == "shl":
            for j in range(n - 1, q - 1, -1):
                t += ["E40%smovf %s,w" % (x, mm(x, j - q, n)), d.store(j)]
            t += ["%sclrf %s" % (d.sel(), d.byte(j)) for j in range(q - 1, -1, -1)]
            t += bit_steps(d, r, q, n - 1, True, "0")
        else:
            for j in range(0, n - q):
                t += ["E40%smovf %s,w" % (x, mm(x, j + q, n)), d.store(j)]
            if q:
                if kind == "sar":
                    t += ["movlw 0", "E40%sbtfsc %s,7" % (x, mm(x, n - 1, n)), "movlw 0ffh"]
                    t += [d.store(j) for j in range(n - q, n)]
                else:
                    t += ["%sclrf %s" % (d.sel(), d.byte(j)) for j in range(n - q, n)]
            t += bit_steps(d, r, 0, n - 1 - q, False, "sign" if kind == "sar" else "0")
        return t
    return f


def r_shift_var(kind):
    """Shift by a variable count: a loop over the count's low byte in the
    scratch byte; a count of 0 leaves the value, a count at or above the
    width shifts every bit out."""
    def f(d, x, c, n):
        t = ["E40%smovf %s,w" % (c, c.replace("N", "~", 1) if False else "%s" % ("~" + c)), "movwf YN"]
        t += r_copy(d, x, n)
        # the copy leaves the destination's bank selected on both paths
        t += ["movf YN,f", "btfsc status,2", "goto uNN1", "\buNN0:"]
        if kind == "shl":
            t += rot_chain(d, 0, n - 1, True, "0")
        elif kind in ("shr", "sar"):
            t += rot_chain(d, 0, n - 1, False, "sign" if kind == "sar" else "0")
        t += ["decfsz YN,f", "goto uNN0", "\buNN1:"]
        return t
    return f


def r_conv(m, signed):
    """A value of m bytes (m 1: in W) widened or cut to the destination."""
    def f(d, x, n):
        t = []
        if m == 1:
            t.append(d.store(0))
            top = d.byte(0)
            topsel = d.sel()
        else:
            for i in range(min(m, n)):
                t += ["E40%smovf %s,w" % (x, mm(x, i, m)), d.store(i)]
            top = mm(x, m - 1, m)
            topsel = "E40%s" % x
        if n > m:
            if signed:
                t += ["movlw 0", "%sbtfsc %s,7" % (topsel, top), "movlw 0ffh"]
                t += [d.store(i) for i in range(m, n)]
            else:
                t += ["%sclrf %s" % (d.sel(), d.byte(i)) for i in range(m, n)]
        return t
    return f


def r_conv_any(m, signed):
    """A value of m bytes (3, 4 or 8: any operand, read byte by byte)
    widened or cut to the destination. The fill bytes are written first,
    from the source's top byte, so a destination holding the source's
    bytes at its start comes out right."""
    def f(d, x, n):
        t = []
        if n > m:
            if signed:
                t += [rdW(x, m - 1, m), "andlw 80h", "btfss status,2", "movlw 0ffh"]
                t += [d.store(i) for i in range(m, n)]
            else:
                t += ["%sclrf %s" % (d.sel(), d.byte(i)) for i in range(m, n)]
        for i in range(min(m, n)):
            t += [rdW(x, i, m), d.store(i)]
        return t
    return f


def conv_any_rules():
    """Conversions of computed 3-, 4- and 8-byte values (temporaries, call
    results) to every other width; those of objects have their own rules
    above, which cost less."""
    for m in (3, 4, 8):
        src = "o%d" % m
        rule("wval", "CONV(%s)" % src, "t_ncv1_%d" % m, pred="ISBYTE L.%s" % SIZEPRED[m],
             lines=[rdW("J0N", 0, m)], result="wreg", kind="own", flags="OWNREG", locs=["XN"],
             clobber="wreg", cost=60)
        rule("wv2", "CONV(%s)" % src, "t_ncv2_%d" % m, pred="WORD L.%s" % SIZEPRED[m],
             lines=[rdW("J0N", 0, m), "E40Nmovwf X0N", rdW("J0N", 1, m), "E40Nmovwf X1N"],
             result="WORDTEMP", kind="own", flags="OWNREG", locs=["X0N", "X1N"], clobber="wreg", cost=60)
        for n in (3, 4, 8):
            if n == m:
                continue
            for signed in ((False, True) if m < n else (False,)):
                sfx = "%d_%d%s" % (n, m, "s" if signed else "")
                g = "cvo" + sfx
                emit("goal %s" % g)
                pr = "%s L.%s %s" % (SIZEPRED[n], SIZEPRED[m],
                                     "" if m > n else ("!L.UNSIGNED" if signed else "L.UNSIGNED"))
                rule(g, "CONV(%s)" % src, g + "_shape", pred=pr.strip())
                rec = r_conv_any(m, signed)
                for kind in ("assign", "ret"):
                    dd = Dest(kind, n)
                    lines = rec(dd, dd.path("0"), n)
                    if kind == "assign":
                        rule("stmt", "ASSIGN(%s, %s)" % (W[n]["mem"], g), "convo" + sfx, pred=SIZEPRED[n],
                             lines=lines, cost=40)
                    else:
                        rule("stmt", "RETURN(%s)" % g, "ret_convo" + sfx, pred=SIZEPRED[n], lines=lines,
                             cost=40)
                dd = Dest("temp", n)
                rule("v%d" % n, "CONV(%s)" % src, "t_convo" + sfx, pred=pr.strip(), lines=rec(dd, "J0N", n),
                     result=W[n]["tmp"], kind="own", flags="OWNREG", locs=["XN"], cost=90)


def code(lines):
    s = ["  code | " + lines[0]]
    s += ["       | " + l for l in lines[1:]]
    return "\n".join(s).replace("\b", "^")


def rule(goal, rhs, name, pred=None, lines=None, kind="none", result=None, scratch=None,
         flags=None, locs=None, clobber='wreg "status,2" "status,0"', cost=None):
    emit("rule %s <- %s" % (goal, rhs))
    emit("  name %s" % name)
    emit("  cond KORMID")
    if pred:
        emit("  pred %s" % pred)
    if cost is not None:
        emit("  cost %d" % cost)
    if lines:
        emit(code(lines))
    if result:
        emit("  result %s" % result)
    if scratch:
        emit('  scratch "%s"' % scratch)
    emit("  kind %s" % kind)
    if flags:
        emit("  flags %s" % flags)
    if lines and clobber:
        emit("  clobber %s" % clobber)
    for l in locs or []:
        emit('  loc "%s"' % l)
    emit("end")


def dest_rules(n, opname, rhs_goal, recipe, args, pred, scratch=None, tcost=None):
    """The three destinations of a computed value: an assignment, a return
    and the rule's own temporary."""
    w = W[n]
    sp = SIZEPRED[n]
    for kind in ("assign", "ret"):
        d = Dest(kind, n)
        paths = [d.path(a) for a in args]
        lines = recipe(d, *paths, n)
        cost = 4 if opname == "copy" else 1
        if kind == "assign":
            rule("stmt", "ASSIGN(%s, %s)" % (w["mem"], rhs_goal), "%s%d" % (opname, n), pred=sp,
                 lines=lines, scratch=scratch, cost=cost)
        else:
            rule("stmt", "RETURN(%s)" % rhs_goal, "ret_%s%d" % (opname, n), pred=sp, lines=lines,
                 scratch=scratch, cost=cost)


def temp_rule(n, opname, rhs, recipe, args, pred, scratch=None):
    w = W[n]
    d = Dest("temp", n)
    paths = [d.path(a) for a in args]
    rule("v%d" % n, rhs, "t_%s%d" % (opname, n), pred=pred, lines=recipe(d, *paths, n),
         result=w["tmp"], kind="own", flags="OWNREG", scratch=scratch, locs=["XN"], cost=50)


def width_block(n):
    w = W[n]
    sp = SIZEPRED[n]
    mem, o, k, v = w["mem"], "o%d" % n, "k%d" % n, "v%d" % n
    emit()
    emit("# ==== %d-byte integers ====================================================" % n)
    emit("# %s: an object; %s: a constant; %s: an operand read byte by byte" % (mem, k, o))
    emit("# (object, constant, temporary or call result); %s: a value computed" % v)
    emit("# into a temporary.")
    if n == 8:
        emit("goal mem8")
    emit("goal %s" % k)
    emit("goal %s" % o)
    emit("goal %s" % v)
    for g in ("add", "sub", "subr", "neg", "compl", "and", "or", "xor", "negm"):
        emit("goal %s%d" % (g, n))
    emit("rule %s <- CONST in %d..%d end" % (k, w["lo"], w["hi"]))
    if n == 8:  # the lowest value lies outside the range the tables can write
        rule(k, "CONST", "k8_top", pred="HEXKK00000000000000")
    rule(mem, "ID", "id%d" % n, pred="%s !ISFTN" % sp, locs=["(SN)E45N"])
    rule(o, mem, "o%d_mem" % n, locs=["L"])
    rule(o, k, "o%d_const" % n, locs=["VL"])
    rule(o, v, "o%d_temp" % n, locs=["L"], kind="left", flags="LINHERIT SRCREG", cost=50)
    rule(o, "CONV(%s)" % o, "o%d_same" % n, pred="%s L.%s" % (sp, sp), locs=["L"], kind="left",
         flags="LINHERIT SRCREG")
    # shapes the assignment and return templates read through J paths
    rule("negm%d" % n, "NEG(%s)" % o, "negm%d" % n, pred=sp)
    for g, op, l, r in (("add", "PLUS", o, o), ("sub", "PLUS", o, "negm%d" % n), ("subr", "PLUS", "negm%d" % n, o),
                        ("and", "AND", o, o), ("or", "OR", o, o), ("xor", "XOR", o, o)):
        rule("%s%d" % (g, n), "%s(%s, %s)" % (op, l, r), "%s%d_shape" % (g, n), pred=sp)
    rule("neg%d" % n, "NEG(%s)" % o, "neg%d_shape" % n, pred=sp)
    rule("compl%d" % n, "COMPL(%s)" % o, "compl%d_shape" % n, pred=sp)

    emit("# moves")
    rule("stmt", "ASSIGN(%s, zero)" % mem, "clear%d" % n, pred=sp,
         lines=["E40Lclrf %s" % mm("L", i, n) for i in range(n)], clobber='"status,2"', cost=1)
    dest_rules(n, "copy", o, lambda d, x, n: r_copy(d, x, n), ["0" if False else ""], sp)
    emit("# arithmetic and logic")
    fam = [("sub", "sub%d" % n, r_sub, ["0", "10"]),
           ("subr", "subr%d" % n, lambda d, y, x, n: r_sub(d, x, y, n), ["00", "1"]),
           ("add", "add%d" % n, r_add, ["0", "1"]),
           ("neg", "neg%d" % n, r_neg, ["0"]), ("compl", "compl%d" % n, r_compl, ["0"]),
           ("and", "and%d" % n, r_logic("and"), ["0", "1"]), ("or", "or%d" % n, r_logic("ior"), ["0", "1"]),
           ("xor", "xor%d" % n, r_logic("xor"), ["0", "1"])]
    for name, g, rec, args in fam:
        dest_rules(n, name, g, rec, args, sp)
    # temporaries
    temp_rule(n, "sub", "PLUS(%s, negm%d)" % (o, n), r_sub, ["0", "10"], sp)
    temp_rule(n, "add", "PLUS(%s, %s)" % (o, o), r_add, ["0", "1"], sp)
    temp_rule(n, "neg", "NEG(%s)" % o, r_neg, ["0"], sp)
    temp_rule(n, "compl", "COMPL(%s)" % o, r_compl, ["0"], sp)
    for nm, op in (("and", "AND"), ("or", "OR"), ("xor", "XOR")):
        temp_rule(n, nm, "%s(%s, %s)" % (op, o, o), r_logic({"or": "ior"}.get(nm, nm)), ["0", "1"], sp)
    emit("# compound assignments, as statements and as values (r = (x += k)):")
    emit("# a value is the updated object, read where it lies, so a volatile one")
    emit("# is not taken (a read of it need not give what was written)")

    def compound(rhs, name, lines, clobber='wreg "status,2" "status,0"'):
        rule("stmt", rhs, name, pred=sp, lines=lines, cost=1, clobber=clobber)
        rule(o, rhs, name + "v", pred=sp + " !L.VOLATILE", lines=lines, cost=1, clobber=clobber,
             locs=["L"])

    compound("APLUS(%s, one)" % mem, "inc%d" % n,
             ["E40Lincf %s,f" % mm("L", 0, n)] + [l for i in range(1, n) for l in
                                                  ("btfsc status,2", "incf %s,f" % mm("L", i, n))],
             clobber='"status,2"')
    d = Dest("assign", n)
    t = [rdW("R", 0, n), "E40Laddwf %s,f" % mm("L", 0, n)]
    for i in range(1, n):
        t += [rdW("R", i, n), "E40Lbtfsc status,0", "addlw 1", "btfss status,0", "addwf %s,f" % mm("L", i, n)]
    compound("APLUS(%s, %s)" % (mem, o), "aplus%d" % n, t)
    t = [rdW("R", 0, n), "E40Lsubwf %s,f" % mm("L", 0, n)]
    for i in range(1, n):
        t += [rdW("R", i, n), "xorlw 0ffh", "E40Lbtfsc status,0", "addlw 1", "btfss status,0",
              "addwf %s,f" % mm("L", i, n)]
    compound("AMINUS(%s, %s)" % (mem, o), "aminus%d" % n, t)
    for nm, op, ins in (("aand", "AAND", "andwf"), ("aor", "AOR", "iorwf"), ("axor", "AXOR", "xorwf")):
        t = [l for i in range(n) for l in (rdW("R", i, n), "E40L%s %s,f" % (ins, mm("L", i, n)))]
        compound("%s(%s, %s)" % (op, mem, o), "%s%d" % (nm, n), t)
    # setting a single bit: bsf on the byte that holds it (T: its bit number)
    for b in range(n):
        rule("stmt", "AOR(%s, %s)" % (mem, k), "abit%d_%d" % (n, b),
             pred="%s R.%s" % (sp, "ONEBIT_IN_1ST" if b == 0 else "ONEBIT_%d" % (8 * b)),
             lines=["E40Lbsf %s,(TR)&7" % mm("L", b, n)], clobber=None, cost=0)
    # clearing a single bit (a constant whose complement at the width has
    # one bit): bcf on the byte that holds it, its offset from the bit
    # number (T gives the complement's bit)
    rule("stmt", "AAND(%s, %s)" % (mem, k), "abitc%d" % n, pred="%s R.ONEBITCOMP" % sp,
         lines=["E40Lbcf (%s)+(TR)/8,(TR)&7" % mm("L", 0, n)], clobber=None, cost=0)
    # the same as plain assignments of the object's own value (x = x | k)
    for b in range(n):
        g = "bset%d_%d" % (n, b)
        emit("goal %s" % g)
        rule(g, "OR(%s, %s)" % (mem, k), g + "_shape",
             pred="%s R.%s" % (sp, "ONEBIT_IN_1ST" if b == 0 else "ONEBIT_%d" % (8 * b)))
        rule("stmt", "ASSIGN(%s, %s)" % (mem, g), "bit%d_%d" % (n, b), pred="%s SAMEID" % sp,
             lines=["E40Lbsf %s,(TJ11N)&7" % mm("L", b, n)], clobber=None, cost=0)
    g = "bclr%d" % n
    emit("goal %s" % g)
    rule(g, "AND(%s, %s)" % (mem, k), g + "_shape", pred="%s R.ONEBITCOMP" % sp)
    rule("stmt", "ASSIGN(%s, %s)" % (mem, g), "bitc%d" % n, pred="%s SAMEID" % sp,
         lines=["E40Lbcf (%s)+(TJ11N)/8,(TJ11N)&7" % mm("L", 0, n)], clobber=None, cost=0)

    emit("# conversions")
    for m in (1, 2, 3, 4, 8):
        if m == n:
            continue
        src = "wval" if m == 1 else "wv2" if m == 2 else W[m]["mem"]
        for signed in ((False, True) if m < n else (False,)):
            g = "cv%d_%d%s" % (n, m, "s" if signed else "u" if m < n else "")
            emit("goal %s" % g)
            pr = "%s L.%s %s" % (sp, SIZEPRED[m], "" if m > n else ("!L.UNSIGNED" if signed else "L.UNSIGNED"))
            rule(g, "CONV(%s)" % src, g + "_shape", pred=pr.strip(),
                 **({"kind": "none"}))
            rec = r_conv(m, signed)
            for kind in ("assign", "ret"):
                dd = Dest(kind, n)
                lines = rec(dd, dd.path("0"), n)
                if kind == "assign":
                    rule("stmt", "ASSIGN(%s, %s)" % (mem, g), "conv%d_%d%s" % (n, m, "s" if signed else ""),
                         pred=sp, lines=lines, cost=1)
                else:
                    rule("stmt", "RETURN(%s)" % g, "ret_conv%d_%d%s" % (n, m, "s" if signed else ""),
                         pred=sp, lines=lines, cost=1)
            dd = Dest("temp", n)
            rule(v, "CONV(%s)" % src, "t_conv%d_%d%s" % (n, m, "s" if signed else ""), pred=pr.strip(),
                 lines=rec(dd, "J0N", n), result=w["tmp"], kind="own", flags="OWNREG", locs=["XN"],
                 cost=50)
    # x + y, y + x and x - y with y a narrower value widened in place
    for m in (2, 3, 4):
        if m >= n:
            continue
        for signed in (False, True):
            g = "cv%d_%d%s" % (n, m, "s" if signed else "u")
            sfx = "%d_%d%s" % (n, m, "s" if signed else "")
            for nm, op, order in (("addw", "PLUS", "ow"), ("addwr", "PLUS", "wo"), ("subw", "PLUS", "on")):
                sg = "%s%s" % (nm, sfx)
                emit("goal %s" % sg)
                if order == "on":
                    emit("goal negw%s" % sfx)
                    rule("negw%s" % sfx, "NEG(%s)" % g, "negw%s_shape" % sfx, pred=sp)
                    rhs = "PLUS(%s, negw%s)" % (o, sfx)
                elif order == "ow":
                    rhs = "PLUS(%s, %s)" % (o, g)
                else:
                    rhs = "PLUS(%s, %s)" % (g, o)
                rule(sg, rhs, sg + "_shape", pred=sp)
                for dk in ("assign", "ret"):
                    d = Dest(dk, n)
                    xo = d.path("0" if order != "wo" else "1")
                    ysrc = d.path({"ow": "10", "wo": "00", "on": "100"}[order])
                    t = []
                    for i in range(n):
                        t += rd_wide(ysrc, i, m, signed)
                        if order == "on" and i:
                            t.append("xorlw 0ffh")
                        if i == 0:
                            t += [opX("sub" if order == "on" else "add", xo, 0, n), d.store(0)]
                        else:
                            t += carry_add(d, xo, i, n)
                    name = "%s%s" % (nm, sfx)
                    if dk == "assign":
                        rule("stmt", "ASSIGN(%s, %s)" % (mem, sg), name, pred=sp, lines=t, cost=1)
                    else:
                        rule("stmt", "RETURN(%s)" % sg, "ret_" + name, pred=sp, lines=t, cost=1)
    # compound add and subtract of a narrower value widened in place: its
    # bytes, then 0 or the sign fill
    for m in (2, 3, 4):
        if m >= n:
            continue
        for signed in (False, True):
            g = "cv%d_%d%s" % (n, m, "s" if signed else "u")
            x = "J10N"
            for nm, op in (("aplusw", "APLUS"), ("aminusw", "AMINUS")):
                t = []
                for i in range(n):
                    if i < m:
                        t.append("E40%smovf %s,w" % (x, mm(x, i, m)))
                    elif signed:
                        t += ["movlw 0", "E40%sbtfsc %s,7" % (x, mm(x, m - 1, m)), "movlw 0ffh"]
                    else:
                        t.append("movlw 0")
                    if nm == "aminusw" and i:
                        t.append("xorlw 0ffh")
                    if i == 0:
                        t.append("E40L%s %s,f" % ("addwf" if nm == "aplusw" else "subwf", mm("L", 0, n)))
                    else:
                        t += ["E40Lbtfsc status,0", "addlw 1", "btfss status,0", "addwf %s,f" % mm("L", i, n)]
                rule("stmt", "%s(%s, %s)" % (op, mem, g), "%s%d_%d%s" % (nm, n, m, "s" if signed else ""),
                     pred=sp, lines=t, cost=1)
    # narrowing to bytes and words: the low bytes in place
    rule("wval", "CONV(%s)" % mem, "narrow%d_1" % n, pred="ISBYTE L.%s" % sp,
         lines=["E40Lmovf %s,w" % mm("L", 0, n)], result="wreg", kind="own", flags="OWNREG",
         locs=["XN"], clobber='wreg "status,2"')
    rule("wv2", "CONV(%s)" % mem, "narrow%d_2" % n, pred="WORD L.%s" % sp,
         locs=[mm("L", 0, n), mm("L", 1, n)])

    emit("# compares: a condition writes its skip (goal cond)")
    cmp_rules(n)
    emit("# shifts")
    shift_rules(n)
    emit("# calls")
    call_rules(n)


def rd_wide(p, i, m, signed):
    """W = byte i of a value of m bytes at p widened: its byte, or 0, or
    the sign fill."""
    if i < m:
        return ["E40%smovf %s,w" % (p, mm(p, i, m))]
    if signed:
        return ["movlw 0", "E40%sbtfsc %s,7" % (p, mm(p, m - 1, m)), "movlw 0ffh"]
    return ["movlw 0"]


def cmp_rules(n):
    w = W[n]
    mem, o = w["mem"], "o%d" % n
    sp = SIZEPRED[n]
    # equality
    for op, skip in (("EQ", "btfsc"), ("NE", "btfss")):
        t = []
        for i in range(n):
            t += [rdW("R", i, n), "E40Lxorwf %s,w" % mm("L", i, n)]
            if i < n - 1:
                t += ["btfss status,2", "goto uNN0"]
        t += ["\buNN0:E60N", "%s status,2" % skip]
        rule("cond", "%s(%s, %s)" % (op, mem, o), "%s%d" % (op.lower(), n), pred="L." + sp, lines=t,
             clobber='wreg "status,2"')
        t = ["E40Lmovf %s,w" % mm("L", 0, n)] + ["iorwf %s,w" % mm("L", i, n) for i in range(1, n)]
        t += ["%s status,2" % skip]
        rule("cond", "%s(%s, zero)" % (op, mem), "%sz%d" % (op.lower(), n), pred="L." + sp, lines=t,
             clobber='wreg "status,2"', cost=1)
        # a computed left operand (a temporary or call result)
        t = []
        for i in range(n):
            t += [rdW("R", i, n), opX("xor", "L", i, n)]
            if i < n - 1:
                t += ["btfss status,2", "goto uNN0"]
        t += ["\buNN0:E60N", "%s status,2" % skip]
        rule("cond", "%s(%s, %s)" % (op, o, o), "%s%do" % (op.lower(), n), pred="L." + sp, lines=t,
             clobber='wreg "status,2"', cost=20)
        t = [rdW("L", 0, n)] + [opX("ior", "L", i, n) for i in range(1, n)] + ["%s status,2" % skip]
        rule("cond", "%s(%s, zero)" % (op, o), "%sz%do" % (op.lower(), n), pred="L." + sp, lines=t,
             clobber='wreg "status,2"', cost=20)
    # order: A - B from the top byte down; C set when A >= B
    for op, a, b, skip in (("LT", "L", "R", "btfss"), ("GE", "L", "R", "btfsc"),
                           ("GT", "R", "L", "btfss"), ("LE", "R", "L", "btfsc")):
        for signed in (False, True):
            t = []
            top = n - 1
            if signed:
                t += [rdW(a, top, n), "xorlw 80h", "movwf YN", rdW(b, top, n), "xorlw 80h", "subwf YN,w"]
            else:
                t += [rdW(b, top, n), opX("sub", a, top, n)]
            for i in range(top - 1, -1, -1):
                t += ["btfss status,2", "goto uNN0", rdW(b, i, n), opX("sub", a, i, n)]
            t += ["\buNN0:E60N", "%s status,0" % skip]
            rule("cond", "%s(%s, %s)" % (op, o, o), "%s%d%s" % (op.lower(), n, "s" if signed else "u"),
                 pred="L.%s %sL.UNSIGNED" % (sp, "!" if signed else ""), lines=t,
                 scratch="btemp+0" if signed else None)
    # an object against a narrower value widened in place (right operand)
    for m in (2, 3, 4):
        if m >= n:
            continue
        for wsigned in (False, True):
            g = "cv%d_%d%s" % (n, m, "s" if wsigned else "u")
            sfx = "%d_%d%s" % (n, m, "s" if wsigned else "")
            src = "J10N"
            for op, skip in (("EQ", "btfsc"), ("NE", "btfss")):
                t = []
                for i in range(n):
                    t += rd_wide(src, i, m, wsigned) + ["E40Lxorwf %s,w" % mm("L", i, n)]
                    if i < n - 1:
                        t += ["btfss status,2", "goto uNN0"]
                t += ["\buNN0:E60N", "%s status,2" % skip]
                rule("cond", "%s(%s, %s)" % (op, mem, g), "%sw%s" % (op.lower(), sfx), pred="L." + sp,
                     lines=t, clobber='wreg "status,2"', cost=1)
            for op, skip in (("LT", "btfss"), ("GE", "btfsc")):
                for signed in (False, True):
                    top = n - 1
                    t = []
                    if signed:
                        t += ["E40Lmovf %s,w" % mm("L", top, n), "xorlw 80h", "movwf YN"]
                        t += rd_wide(src, top, m, wsigned) + ["xorlw 80h", "subwf YN,w"]
                    else:
                        t += rd_wide(src, top, m, wsigned) + ["E40Lsubwf %s,w" % mm("L", top, n)]
                    for i in range(top - 1, -1, -1):
                        t += ["btfss status,2", "goto uNN0"] + rd_wide(src, i, m, wsigned)
                        t += ["E40Lsubwf %s,w" % mm("L", i, n)]
                    t += ["\buNN0:E60N", "%s status,0" % skip]
                    rule("cond", "%s(%s, %s)" % (op, mem, g),
                         "%sw%s%s" % (op.lower(), sfx, "s" if signed else "u"),
                         pred="L.%s %sL.UNSIGNED" % (sp, "!" if signed else ""), lines=t,
                         scratch="btemp+0" if signed else None, cost=1)


def shift_rules(n):
    w = W[n]
    mem, o, v = w["mem"], "o%d" % n, w.get("vgoal", "v%d" % n)
    sp = SIZEPRED[n]
    src = o
    cnt = "scnt"
    for kind, op, signpred in (("shl", "SHL", ""), ("shr", "SHR", " UNSIGNED"), ("sar", "SHR", " !UNSIGNED")):
        # constant counts: one shape per byte offset, exact multiples of 8
        # and the rest (then a bit loop)
        for q in range(n + 1):
            for part in ("0", "r"):
                if q == n and part == "r":
                    continue
                g = "%s%d_%d%s" % (kind, n, q, part)
                emit("goal %s" % g)
                emit("goal %s_k" % g)
                if q == n:
                    emit("rule %s_k <- CONST in %d..2147483647 end" % (g, 8 * n))
                elif part == "0":
                    emit("rule %s_k <- CONST in %d..%d end" % (g, 8 * q, 8 * q))
                else:
                    emit("rule %s_k <- CONST in %d..%d end" % (g, 8 * q + 1, 8 * q + 7))
                cc = 8 * q + (1 if part == "r" else 0)
                rule(g, "%s(%s, %s_k)" % (op, "v%dm" % n, g), g + "_shape", pred=(sp + signpred).strip())
                rec = r_shift_const(kind, cc)
                for dk in ("assign", "ret", "temp"):
                    d = Dest(dk, n)
                    d.count = d.prefix + "1"
                    lines = rec(d, d.path("0"), n)
                    name = "%s%d_%d%s" % (kind, n, q, part)
                    if dk == "assign":
                        rule("stmt", "ASSIGN(%s, %s)" % (mem, g), name, pred=sp, lines=lines, cost=1,
                             scratch="btemp+0" if part == "r" else None)
                    elif dk == "ret":
                        rule("stmt", "RETURN(%s)" % g, "ret_" + name, pred=sp, lines=lines, cost=1,
                             scratch="btemp+0" if part == "r" else None)
                    else:
                        rule(v, "%s(%s, %s_k)" % (op, "v%dm" % n, g), "t_" + name,
                             pred=(sp + signpred).strip(), lines=lines, result=w["tmp"], kind="own",
                             flags="OWNREG", locs=["XN"], cost=50, scratch="btemp+0" if part == "r" else None)
        # variable counts
        g = "%s%d_v" % (kind, n)
        emit("goal %s" % g)
        rule(g, "%s(%s, %s)" % (op, "v%dm" % n, cnt), g + "_shape", pred=(sp + signpred).strip())
        rec = r_shift_var(kind)
        for dk in ("assign", "ret"):
            d = Dest(dk, n)
            lines = rec(d, d.path("0"), d.path("1"), n)
            if dk == "assign":
                rule("stmt", "ASSIGN(%s, %s)" % (mem, g), "%s%d_var" % (kind, n), pred=sp, lines=lines,
                     scratch="btemp+0", cost=1)
            else:
                rule("stmt", "RETURN(%s)" % g, "ret_%s%d_var" % (kind, n), pred=sp, lines=lines,
                     scratch="btemp+0", cost=1)
        d = Dest("temp", n)
        rule(v, "%s(%s, %s)" % (op, "v%dm" % n, cnt), "t_%s%d_var" % (kind, n), pred=(sp + signpred).strip(),
             lines=rec(d, d.path("0"), d.path("1"), n), result=w["tmp"], kind="own", flags="OWNREG",
             scratch="btemp+0", locs=["XN"], cost=50)
    compound_shifts(n, mem, sp)


def compound_shifts(n, mem, sp):
    """Compound shifts and rotations of an object in place, by a variable
    count or a constant one: a loop of one-bit steps counted in the
    scratch byte (a count of 0 leaves the value)."""
    d = Dest("assign", n)
    for kind, op, signpred, left, fill in (("ashl", "ASHL", "", True, "0"), ("ashr", "ASHR", " UNSIGNED", False, "0"),
                                           ("asar", "ASHR", " !UNSIGNED", False, "sign"),
                                           ("rotl", "ROTL", "", True, "rot"), ("rotr", "ROTR", "", False, "rot")):
        # the object's bank is selected before the jump past the loop
        t = ["E40Rmovf R,w", "E40Lmovwf YN", "btfsc status,2", "goto uNN1", "\buNN0:"]
        t += rot_chain(d, 0, n - 1, left, fill)
        t += ["decfsz YN,f", "goto uNN0", "\buNN1:"]
        rule("stmt", "%s(%s, scnt)" % (op, mem), "%s%d_var" % (kind, n), pred=(sp + signpred).strip(), lines=t,
             scratch="btemp+0", cost=3)
        t = ["movlw VR", "E40Lmovwf YN", "movf YN,f", "btfsc status,2", "goto uNN1", "\buNN0:"]
        t += rot_chain(d, 0, n - 1, left, fill)
        t += ["decfsz YN,f", "goto uNN0", "\buNN1:"]
        rule("stmt", "%s(%s, con1)" % (op, mem), "%s%d_k" % (kind, n), pred=(sp + signpred).strip(), lines=t,
             scratch="btemp+0", cost=1)


def call_rules(n):
    w = W[n]
    o, v = "o%d" % n, "v%d" % n
    sp = SIZEPRED[n]
    emit("goal a%d" % n)
    rule("a%d" % n, "ARGRV(%s)" % o, "arg%d" % n, pred=sp, locs=["L"], kind="left", flags="LINHERIT SRCREG")


def common_block():
    emit("# Operands of shifts: the value shifted (an object or temporary of the")
    emit("# shift's width) and a count read through its low byte.")
    emit("goal scnt")
    for g in ("mem1", "mem2", "mem3", "mem4", "mem8"):
        rule("scnt", g, "scnt_%s" % g, locs=["L"])
    rule("scnt", "CONV(scnt)", "scnt_conv", locs=["L"])
    for n in (2, 3, 4, 8):
        emit("goal v%dm" % n)
    rule("v2m", "wv2", "v2m", locs=["L"], kind="left", flags="LINHERIT SRCREG")
    for n in (2, 3, 4, 8):  # a change of sign only
        sp = SIZEPRED[n]
        rule("v%dm" % n, "CONV(v%dm)" % n, "v%dm_same" % n, pred="%s L.%s" % (sp, sp), locs=["L"],
             kind="left", flags="LINHERIT SRCREG")
    for n in (3, 4, 8):
        rule("v%dm" % n, W[n]["mem"], "v%dm_mem" % n, locs=["L"])
        rule("v%dm" % n, "v%d" % n, "v%dm_temp" % n, locs=["L"], kind="left", flags="LINHERIT SRCREG", cost=50)
        rule("v%d" % n, "k%d" % n, "t_const%d" % n,
             lines=["movlw %sR" % ("V%d/%d" % (i, n)) if False else "movlw V%d/%dL" % (i, n) for i in []] or
             [l for i in range(n) for l in ("movlw V%d/%dL" % (i, n), "E40Nmovwf X%dN" % i)],
             result=W[n]["tmp"], kind="own", flags="OWNREG", locs=["XN"], clobber="wreg", cost=60)


def rewrite_block():
    emit()
    emit("# ==== multiply, divide and modulo: calls of the run-time helpers =========")
    emit("# Under the rewrite goal a product, quotient or remainder of integers")
    emit("# becomes the call of \"___\" + A + W + \"mul\", \"div\" or \"mod\" (A: \"a\"")
    emit("# signed, \"l\" unsigned, nothing for the product, whose low half does not")
    emit("# depend on the sign; W: b, w, t, l or o by the width). The statement")
    emit("# before the replacement declares the helper as an external function of")
    emit("# two operands of the operation's type returning that type, unless a")
    emit("# module declared it already. A product of signed operands calls the")
    emit("# unsigned helper through conversions of the same width. Compound forms")
    emit("# of a plain object become x = x op y first.")
    decl = "[v ___%s `(%s 0 E`%s`%s ]"
    for op, name, tok in (("MUL", "mul", "*"), ("DIV", "div", "/"), ("MOD", "mod", "%")):
        for signed in (False, True):
            if name == "mul":
                fn = "___WNmul"
                ty = "uW1N"
                if signed:
                    rep = "-> ( %s , (. -> L `%s (. -> R `%s `W9N" % (fn, ty, ty)
                else:
                    rep = "( %s , (. L (. R" % fn
            else:
                fn = "___ANWN" + name
                ty = "W1N" if signed else "uW1N"
                rep = "( %s , (. L (. R" % fn
            emit("rule rewrite <- %s" % op)
            emit("  name rw_%s_%s" % (name, "s" if signed else "u"))
            emit("  cond KORMID")
            emit("  pred NOTFLOAT %sUNSIGNED" % ("!" if signed else ""))
            emit('  pre "%s"' % (decl % (fn[3:], ty, ty, ty)))
            emit('  replace "%s"' % rep)
            emit("end")
    for op, tok in (("AMUL", "*"), ("ADIV", "/"), ("AMOD", "%")):
        emit("rule rewrite <- %s(anyid)" % op)
        emit("  name rw_%s" % op.lower())
        emit("  cond KORMID")
        emit("  pred NOTFLOAT")
        emit('  replace "= L %s L R"' % tok)
        emit("end")


CMP_WIDTHS = (2, 3, 4, 8)


def const_cmp_rules():
    """Branches on a compare of a directly addressed 3-, 4- or 8-byte
    object with a constant, through the writer's compare sequences: E19
    for == and !=, E29 for < and >=. The tree optimiser puts the constant
    on the right of every compare; it leaves > and <= of a constant, which
    keep the byte-wise rules (E29 takes any operator but < for >=). The
    compare node's rule writes the sequence, which ends in "goto uNN1"
    (the compare holds) and "goto uNN0" (it does not), labels of the
    compare node; the branch writes both after it, the first with the jump
    to its own target. The sequences write no bank selection: the object's
    bank is selected first, and every path to the two labels keeps it. The
    object's last rule chains from goal mem1v, the sequences' class of an
    operand whose bytes are read where it lies. A signed volatile object
    keeps the byte-wise rules (E29 reads its top byte twice). The
    branches cost 0, so they are tried before the byte-wise branch."""
    emit()
    emit("# ==== compares with a constant (E19, E29) ==================================")
    for n in CMP_WIDTHS:
        sp = SIZEPRED[n]
        mem = "mem2" if n == 2 else W[n]["mem"]
        k = "con2" if n == 2 else "k%d" % n
        dx, eq, order = "dx%d" % n, "ceq%d" % n, "cord%d" % n
        for g in (dx, eq, order):
            emit("goal %s" % g)
        rule("mem1v", mem, "dxv%d" % n, pred=sp, locs=["L"])
        rule(dx, "mem1v", "dx%d" % n, pred=sp, locs=["L"])
        for op in ("EQ", "NE"):
            rule(eq, "%s(%s, %s)" % (op, dx, k), "c%s%d" % (op.lower(), n), pred="L." + sp,
                 lines=["E40LE19N"], cost=0)
        for op in ("LT", "GE"):
            rule(order, "%s(%s, %s)" % (op, dx, k), "c%s%du" % (op.lower(), n), pred="L.%s L.UNSIGNED" % sp,
                 lines=["E40LE29N"], cost=0)
            rule(order, "%s(%s, %s)" % (op, dx, k), "c%s%ds" % (op.lower(), n),
                 pred="L.%s !L.UNSIGNED !L.IS_VOLAT" % sp, lines=["E40LE29N"], cost=0)
        for g in (eq, order):
            rule("stmt", "CBRANCH(%s, label)" % g, "b" + g[1:], lines=["\buNL1:", "goto lR", "\buNL0:"],
                 cost=0, clobber=None)


def byte_shift_rules():
    """Compound shifts of a byte object: by a constant 0..7 through the
    writer's byte shift (E16, which takes the count modulo 8), by a larger
    constant 0 (or the sign fill of a signed >>), by a variable count and
    the rotations through the loop of the wider objects."""
    emit()
    emit("# ==== compound shifts of bytes ============================================")
    emit("goal cnt07")
    emit("goal cnt8up")
    emit("rule cnt07 <- CONST in 0..7 end")
    emit("rule cnt8up <- CONST in 8..2147483647 end")
    for op in ("ASHL", "ASHR"):
        rule("stmt", "%s(mem1, cnt07)" % op, "%s1_e16" % op.lower(), pred="ISBYTE", lines=["E40LE16N"], cost=0)
    rule("stmt", "ASHL(mem1, cnt8up)", "ashl1_all", pred="ISBYTE", lines=["E40Lclrf L"], cost=0,
         clobber='"status,2"')
    rule("stmt", "ASHR(mem1, cnt8up)", "ashr1_all", pred="ISBYTE L.UNSIGNED", lines=["E40Lclrf L"], cost=0,
         clobber='"status,2"')
    rule("stmt", "ASHR(mem1, cnt8up)", "asar1_all", pred="ISBYTE !L.UNSIGNED",
         lines=["movlw 0", "E40Lbtfsc L,7", "movlw 0ffh", "movwf L"], cost=0, clobber="wreg")
    compound_shifts(1, "mem1", "ISBYTE")


def calls_block():
    """Calls with wide arguments and results: arguments in the parameter
    area in order (a first byte argument in W), results at its start."""
    emit()
    emit("# ==== calls with wide arguments or results =============================")
    sizes = [1, 2, 3, 4, 8]
    arg = {1: "barg", 2: "warg", 3: "a3", 4: "a4", 8: "a8"}

    def store_arg(path, size, off):
        if size == 1:  # a byte after a wide argument (a first byte travels in W)
            return load_w(path) + ["E5Nmovwf (E6N+%d)E7N" % off]
        t = []
        for i in range(size):
            if size == 2:
                t.append("E40%smovf %s,w" % (path, mm(path, i, 2)))
            else:
                t.append(rdW(path, i, size))
            t += ["E5Nmovwf (E6N+%d)E7N" % (off + i)]
        return t

    def load_w(path):
        return ["E66%s" % path, "movE33%s %s~E34%s" % (path, path.replace("N", ""), path)]

    shapes = []
    for a in sizes:
        shapes.append((a,))
        for b in sizes:
            shapes.append((a, b))
    for sh in shapes:
        if max(sh) < 3:
            continue
        if len(sh) == 1:
            goal, t = arg[sh[0]], store_arg("J10N", sh[0], 0)
            if sh[0] == 1:
                continue
        else:
            a, b = sh
            goal = "args_%d_%d" % sh
            emit("goal %s" % goal)
            rule(goal, "COMMA(%s, %s)" % (arg[a], arg[b]), goal)
            if a == 1:
                t = store_arg("J110N", b, 0) + load_w("J100N")
            else:
                t = store_arg("J100N", a, 0) + store_arg("J110N", b, a)
        t = t + ["fcall L"]
        nm = "_".join(str(x) for x in sh)
        rule("stmt", "CALL(fnid, %s)" % goal, "callw_%s" % nm, lines=t, flags="CALL")
        rule("wval", "CALL(fnid, %s)" % goal, "callw_%s_b" % nm, pred="ISBYTE", lines=t, result="wreg",
             kind="own", flags="OWNREG CALL", locs=["XN"])
        rule("wv2", "CALL(fnid, %s)" % goal, "callw_%s_w" % nm, pred="WORD", lines=t, flags="CALL",
             locs=["(E6N+0)E7N", "(E6N+1)E7N"])
        for r in (3, 4, 8):
            rule("o%d" % r, "CALL(fnid, %s)" % goal, "callw_%s_r%d" % (nm, r), pred=SIZEPRED[r], lines=t,
                 flags="CALL", locs=["(E6N+DN)E7N"])
    # results of calls without wide arguments
    for goal, pre in (("noargs", []), ("barg", load_w("J10N")), ("args2", None), ("wargs2", None)):
        if goal == "args2":
            pre = ["E66J110N", "movE33J110N J110~E34J110N", "E5N", "movwf E6N+0E7N", "E66J100N",
                   "movE33J100N J100~E34J100N"]
        if goal == "wargs2":
            pre = store_arg("J100N", 2, 0) + store_arg("J110N", 2, 2)
        if goal == "warg":
            pre = store_arg("J10N", 2, 0)
        for r in (3, 4, 8):
            rule("o%d" % r, "CALL(fnid, %s)" % goal, "call_%s_%d" % (goal, r), pred=SIZEPRED[r],
                 lines=pre + ["fcall L"], flags="CALL", locs=["(E6N+DN)E7N"])


emit("# Mid-range (KOR14) rules for 3-, 4- and 8-byte integers: moves, arithmetic,")
emit("# logic, shifts, conversions, compares and calls with wide operands, and the")
emit("# rewrites that turn multiply, divide and modulo into calls of the run-time")
emit("# helpers. Read after midrange.rules, whose goals and conventions hold here.")
emit("# Written by genwide.py beside it: edit the script and run it, not this file.")
emit("#")
emit("# Wide values lie in memory and are worked on a byte at a time, low byte")
emit("# first: an operand is read with E66/E33/E34 (movf of an object's byte or")
emit("# movlw of a constant's), so one rule serves objects and constants. A")
emit("# computed value goes straight to its destination (the assignment's left")
emit("# operand or the function's return area, read through J paths), or to a")
emit("# temporary of the width when it feeds another operator. Each byte is read")
emit("# before the destination's byte of the same rank is written, so a")
emit("# destination that is also an operand comes out right. A carry enters the")
emit("# next byte as: W = y; btfsc C; addlw 1 (C now set only when that wrapped,")
emit("# leaving W 0 and the sum x with the carry still set); btfsc C; movf x,w;")
emit("# btfss C; addwf x,w.")
rewrite_block()
common_block()
for n in (3, 4, 8):
    width_block(n)
emit()
emit("# ==== conversions of computed wide values ==================================")
conv_any_rules()
emit()
emit("# ==== comparisons as values ================================================")
emit("# The boolean of a condition (any width) widened to a byte or a word: 1")
emit("# when the instruction after the condition's skip runs, else 0.")
rule("wval", "CONV(cond)", "cond_value1", pred="ISBYTE",
     lines=["goto uNN1", "movlw 0", "goto uNN2", "\buNN1:", "movlw 1", "\buNN2:"], result="wreg",
     kind="own", flags="OWNREG LSHARE", locs=["XN"])
rule("wv2", "CONV(cond)", "cond_value2", pred="WORD",
     lines=["goto uNN1", "movlw 0", "goto uNN2", "\buNN1:", "movlw 1", "\buNN2:", "E40Nmovwf X0N",
            "E40Nclrf X1N"], result="WORDTEMP", kind="own", flags="OWNREG LSHARE", locs=["X0N", "X1N"])
emit()
emit("# ==== bit values and wide integers ==========================================")
emit("# A wide value converted to the bit type is its low bit; as a condition")
emit("# the skip tests it. The boolean of a condition widened to 3, 4 or 8")
emit("# bytes: 1 or 0 in the low byte, the others cleared.")
for n in (3, 4, 8):
    sp = SIZEPRED[n]
    rule("cond", "CONV(%s)" % W[n]["mem"], "bit_of%d" % n, pred="ISQBIT L.%s" % sp,
         lines=["E40Lbtfsc %s,0" % mm("L", 0, n)], clobber=None)
    rule("cond", "CONV(o%d)" % n, "bit_ofo%d" % n, pred="ISQBIT L.%s" % sp,
         lines=[rdW("L", 0, n), "andlw 1", "btfss status,2"], clobber='wreg "status,2"', cost=20)
    g = "cvc%d" % n
    emit("goal %s" % g)
    rule(g, "CONV(cond)", g + "_shape", pred=sp)

    def cond_value(d, n=n):
        t = ["goto uNN1", "movlw 0", "goto uNN2", "\buNN1:", "movlw 1", "\buNN2:", d.store(0)]
        return t + ["%sclrf %s" % (d.sel(), d.byte(i)) for i in range(1, n)]
    rule("stmt", "ASSIGN(%s, %s)" % (W[n]["mem"], g), "cond_value%d" % n, pred=sp, lines=cond_value(Dest("assign", n)),
         cost=1)
    rule("stmt", "RETURN(%s)" % g, "ret_cond_value%d" % n, pred=sp, lines=cond_value(Dest("ret", n)), cost=1)
    rule("v%d" % n, "CONV(cond)", "t_cond_value%d" % n, pred=sp, lines=cond_value(Dest("temp", n)),
         result=W[n]["tmp"], kind="own", flags="OWNREG", locs=["XN"], cost=50)
    # a wide value converted to the bit type as a bit value in W (its low
    # bit, 0 or 1), and a bit object read as a wide number
    rule("bitsrc", "CONV(o%d)" % n, "bitsrc%d" % n, pred="L.%s" % sp, lines=[rdW("L", 0, n), "andlw 1"],
         result="wreg", kind="own", flags="OWNREG", locs=["XN"], clobber='wreg "status,2"')
    g = "cvbit%d" % n
    emit("goal %s" % g)
    rule(g, "CONV(bitsrc)", g + "_shape", pred="%s L.ISQBIT" % sp)

    def bit_value(d, n=n):
        return [d.store(0)] + ["%sclrf %s" % (d.sel(), d.byte(i)) for i in range(1, n)]
    rule("stmt", "ASSIGN(%s, %s)" % (W[n]["mem"], g), "bit_value%d" % n, pred=sp, lines=bit_value(Dest("assign", n)),
         clobber='"status,2"', cost=1)
    rule("stmt", "RETURN(%s)" % g, "ret_bit_value%d" % n, pred=sp, lines=bit_value(Dest("ret", n)),
         clobber='"status,2"', cost=1)
    rule("v%d" % n, "CONV(bitsrc)", "t_bit_value%d" % n, pred="%s L.ISQBIT" % sp,
         lines=bit_value(Dest("temp", n)), result=W[n]["tmp"], kind="own", flags="OWNREG", locs=["XN"],
         clobber='"status,2"', cost=50)
# a bit object given the boolean of a condition of any width
rule("stmt", "ASSIGN(bitobj, cond)", "bit_cond",
     lines=["goto uNN1", "E40Lbcf (L/8)E45L,(L)&7", "goto uNN2", "\buNN1:E60N", "E40Lbsf (L/8)E45L,(L)&7",
            "\buNN2:"], clobber=None, cost=1)
emit()
emit("# ==== shifts and rotations of 2-byte integers ===========================")
shift_rules(2)
calls_block()
const_cmp_rules()
byte_shift_rules()
text = "\n".join(out) + "\n"
path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "midrange_wide.rules")
if sys.argv[1:] == ["--check"]:
    with open(path) as f:
        if f.read() != text:
            sys.exit("%s is not what %s writes: run it to rewrite the file" % (path, sys.argv[0]))
elif sys.argv[1:]:
    sys.exit("usage: genwide.py [--check]")
else:
    with open(path + ".new", "w") as f:
        f.write(text)
    os.replace(path + ".new", path)
