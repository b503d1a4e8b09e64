#!/usr/bin/env python3
"""Seeded C programs for the constant-replacement checks in the simulator.

    gen_programs.py SEED OUT.c

Writes one program of one- and two-byte unsigned arithmetic, compares,
if/else, while, do/while and for loops and calls with up to two arguments,
shaped to give the per-function optimiser work: known constants passed
through joins that agree and joins that disagree, a loop at the start of
main (its first pass reads values the loop sets later), compound
assignments on known values, dead stores of call results, identical
if/else arms, statements after a return and assignment chains.  The program's final globals
are computed here by evaluating the same program, and written as EXPECT
lines for tests/e2e/run_case.py.

Only forms the mid-range code selection handles are written: compares of
two variables of one type (constants in compares go through globals
holding them), operands of the target's own size, no two-byte subtraction
or compound assignment of a constant, chains of targets of one size and no
increment inside an expression.
"""
import random
import sys

BYTE, WORD = 1, 2
MASK = {BYTE: 0xFF, WORD: 0xFFFF}
# Constants written in the program stay below the range of a 2-byte int,
# so no expression becomes a 4-byte one.
KMAX = {BYTE: 0xFF, WORD: 0x7FFF}
CTYPE = {BYTE: "unsigned char", WORD: "unsigned int"}
ARITH = ["+", "-", "&", "|", "^"]
RELS = ["<", ">", "<=", ">=", "==", "!="]


class Return(Exception):
    def __init__(self, value):
        super().__init__()
        self.value = value


def binop(op, a, b):
    return {"+": a + b, "-": a - b, "&": a & b, "|": a | b, "^": a ^ b}[op]


def relop(op, a, b):
    return {"<": a < b, ">": a > b, "<=": a <= b, ">=": a >= b, "==": a == b, "!=": a != b}[op]


class Var:
    def __init__(self, name, size, init=None):
        self.name, self.size, self.init = name, size, init


class Gen:
    def __init__(self, seed):
        self.rnd = random.Random(seed)
        r = self.rnd
        self.globals = [Var("g%d" % i, BYTE) for i in range(6)] + [Var("w%d" % i, WORD) for i in range(2)]
        for v in self.globals:
            if r.random() < 0.4:
                v.init = r.randrange(0, MASK[v.size] + 1) if v.size == BYTE else r.randrange(0, 5000)
        # Loop bounds and compare partners held in initialised globals.
        self.bounds = [Var("n%d" % i, BYTE, r.randrange(1, 4)) for i in range(3)]
        self.counters = []
        self.funcs = []  # (name, params, autos, body), callees after callers
        self.budget = 40  # statements before only simple ones are written

    # ---- expressions: ("k", value) | ("v", Var) | ("b", op, e1, e2) | ("call", fn, args)
    def operand(self, pool, size, const=True):
        r = self.rnd
        same = [v for v in pool if v.size == size]
        if const and r.random() < 0.3:
            return ("k", r.randrange(0, 16 if r.random() < 0.7 else KMAX[size] + 1))
        return ("v", r.choice(same))

    def expr(self, pool, size):
        r = self.rnd
        x = r.random()
        if x < 0.25:
            return ("k", r.randrange(0, KMAX[size] + 1))
        if x < 0.45:
            return self.operand(pool, size)
        op = r.choice(ARITH)
        a = self.operand(pool, size, False)
        # Two-byte subtraction of a constant is not selected yet.
        b = self.operand(pool, size, size == BYTE or op != "-")
        # A two-byte constant comes second.
        if size == BYTE and r.random() < 0.5:
            a, b = b, a
        return ("b", op, a, b)

    def cond(self, pool):
        r = self.rnd
        size = BYTE if r.random() < 0.75 else WORD
        same = [v for v in pool if v.size == size]
        if len(same) < 1:
            size, same = BYTE, [v for v in pool if v.size == BYTE]
        a = r.choice(same)
        b = r.choice(same + (self.bounds if size == BYTE else []))
        return (r.choice(RELS), a, b)

    # ---- statements
    def stmt(self, fn_index, pool, targets, depth):
        r = self.rnd
        self.budget -= 1
        kinds = ["assign"] * 5 + ["compound"] * 2 + ["chain"]
        # Nested statements while the program is still small.
        if self.budget > 0:
            kinds += ["if"] * 2 + ["join", "same_arms"]
        if depth < 2 and self.budget > 0:
            kinds += ["while", "dowhile", "for"]
        if fn_index + 1 < len(self.funcs):
            kinds += ["call"] * 2 + ["deadcall"]
        k = r.choice(kinds)
        t = r.choice(targets)
        if k == "assign":
            return [("set", t, self.expr(pool, t.size))]
        if k == "chain":
            # a = b = ... = value: up to eight targets of t's size.
            same = [v for v in targets if v.size == t.size]
            if len(same) > 1:
                chain = r.sample(same, r.randrange(2, min(len(same), 8) + 1))
                return [("chain", chain, self.expr(pool, t.size))]
            return [("set", t, self.expr(pool, t.size))]
        if k == "compound":
            # Two-byte compound subtraction is not selected yet.
            op = r.choice(ARITH if t.size == BYTE else ["+", "&", "|", "^"])
            # A known value first, so the compound form meets a constant.
            pre = [("set", t, ("k", r.randrange(0, 16)))] if r.random() < 0.5 else []
            # Two-byte compound assignments take a variable.
            return pre + [("cset", op, t, self.operand(pool, t.size, t.size == BYTE))]
        if k in ("if", "same_arms"):
            then = self.block(fn_index, pool, targets, depth + 1, 1, 3)
            other = then if k == "same_arms" else self.block(fn_index, pool, targets, depth + 1, 0, 2)
            return [("if", self.cond(pool), then, other)]
        if k == "join":
            # Both arms set t; the read after the join sees one constant
            # when they agree and none when they differ.
            k1 = r.randrange(0, 16)
            k2 = k1 if r.random() < 0.5 else r.randrange(0, 16)
            u = r.choice([v for v in targets if v.size == t.size])
            return [("if", self.cond(pool), [("set", t, ("k", k1))], [("set", t, ("k", k2))]),
                    ("set", u, ("b", "+", ("v", t), ("k", r.randrange(0, 4))))]
        if k in ("while", "dowhile", "for"):
            i = Var("i%d" % len(self.counters), BYTE)
            self.counters.append(i)
            bound = r.choice(self.bounds)
            body = self.block(fn_index, pool, targets, depth + 1, 1, 3)
            return [(k, i, bound, body)]
        callee = r.randrange(fn_index + 1, len(self.funcs))
        args = [self.operand(pool, BYTE) for _ in self.funcs[callee][1]]
        call = ("call", callee, args)
        if k == "deadcall":
            # The result goes to an auto nobody reads again.
            return [("dead", call)]
        byte_targets = [v for v in targets if v.size == BYTE]
        return [("set", r.choice(byte_targets or targets), call)]

    def block(self, fn_index, pool, targets, depth, lo, hi):
        out = []
        for _ in range(self.rnd.randrange(lo, hi + 1)):
            out += self.stmt(fn_index, pool, targets, depth)
        return out

    def build(self):
        r = self.rnd
        nfun = r.randrange(2, 5)
        # Placeholders first, so calls know each callee's parameters.
        for f in range(nfun):
            name = "main" if f == 0 else "f%d" % f
            params = [] if f == 0 else [Var("p%d" % k, BYTE) for k in range(r.randrange(0, 3))]
            self.funcs.append([name, params, [], []])
        for f in range(nfun - 1, -1, -1):
            name, params, _, _ = self.funcs[f]
            autos = [Var("t%d" % k, BYTE) for k in range(r.randrange(1, 3))]
            if r.random() < 0.4:
                autos.append(Var("u0", WORD))
            body = []
            if f == 0:
                # A loop at the function's start: its first pass reads the
                # values the loop itself sets later.
                i = Var("i%d" % len(self.counters), BYTE)
                self.counters.append(i)
                a, b, n = self.globals[0], self.globals[1], self.globals[2]
                body.append(("dowhile", i, self.bounds[1],
                             [("set", b, ("v", a)), ("set", a, ("v", n)), ("set", n, ("k", 5))], "start"))
            for v in autos:
                body.append(("set", v, ("k", r.randrange(0, 10))))
            pool = self.globals + params + autos
            targets = self.globals[3:] + params + autos
            body += self.block(f, pool, targets, 0, 3, 7)
            # Every function leaves a side effect, so a call result nobody
            # reads still has to be made.
            body.append(("set", r.choice(self.globals[3:6]), self.expr(pool, BYTE)))
            if f:
                body.append(("ret", self.expr(pool, BYTE)))
                # Statements after the return are never reached.
                body.append(("set", r.choice(self.globals[3:]), ("k", 0x5A)))
            self.funcs[f][2], self.funcs[f][3] = autos, body

    # ---- C text
    def c_expr(self, e):
        if e[0] == "k":
            return str(e[1])
        if e[0] == "v":
            return e[1].name
        if e[0] == "b":
            return "%s %s %s" % (self.c_expr(e[2]), e[1], self.c_expr(e[3]))
        return "%s(%s)" % (self.funcs[e[1]][0], ", ".join(self.c_expr(a) for a in e[2]))

    def c_block(self, body, ind):
        out = []
        pad = "  " * ind
        for s in body:
            if s[0] == "set":
                out.append("%s%s = %s;" % (pad, s[1].name, self.c_expr(s[2])))
            elif s[0] == "chain":
                out.append("%s%s = %s;" % (pad, " = ".join(v.name for v in s[1]), self.c_expr(s[2])))
            elif s[0] == "cset":
                out.append("%s%s %s= %s;" % (pad, s[2].name, s[1], self.c_expr(s[3])))
            elif s[0] == "dead":
                out.append("%sdead = %s;" % (pad, self.c_expr(s[1])))
            elif s[0] == "ret":
                out.append("%sreturn %s;" % (pad, self.c_expr(s[1])))
            elif s[0] == "if":
                c = s[1]
                out.append("%sif (%s %s %s) {" % (pad, c[1].name, c[0], c[2].name))
                out += self.c_block(s[2], ind + 1)
                if s[3]:
                    out.append("%s} else {" % pad)
                    out += self.c_block(s[3], ind + 1)
                out.append("%s}" % pad)
            elif s[0] == "while":
                out.append("%s%s = 0;" % (pad, s[1].name))
                out.append("%swhile (%s != %s) {" % (pad, s[1].name, s[2].name))
                out += self.c_block(s[3], ind + 1)
                out.append("%s  %s = %s + 1;" % (pad, s[1].name, s[1].name))
                out.append("%s}" % pad)
            elif s[0] == "dowhile":
                if len(s) < 5:
                    out.append("%s%s = 0;" % (pad, s[1].name))
                out.append("%sdo {" % pad)
                out += self.c_block(s[3], ind + 1)
                out.append("%s  %s = %s + 1;" % (pad, s[1].name, s[1].name))
                out.append("%s} while (%s != %s);" % (pad, s[1].name, s[2].name))
            elif s[0] == "for":
                out.append("%sfor (%s = 0; %s != %s; %s++) {" % (pad, s[1].name, s[1].name, s[2].name, s[1].name))
                out += self.c_block(s[3], ind + 1)
                out.append("%s}" % pad)
        return out

    def c_text(self, seed):
        out = ["/* Generated by gen_programs.py with seed %d. */" % seed]
        for v in self.globals + self.bounds + self.counters:
            out.append("%s %s%s;" % (CTYPE[v.size], v.name, "" if v.init is None else " = %d" % v.init))
        for f in range(len(self.funcs) - 1, 0, -1):
            name, params, _, _ = self.funcs[f]
            out.append("unsigned char %s(%s);" % (name, ", ".join("unsigned char " + p.name for p in params) or "void"))
        for f in range(len(self.funcs) - 1, -1, -1):
            name, params, autos, body = self.funcs[f]
            ret = "void" if f == 0 else "unsigned char"
            out.append("%s %s(%s) {" % (ret, name, ", ".join("unsigned char " + p.name for p in params) or "void"))
            decl = ["%s %s;" % (CTYPE[v.size], v.name) for v in autos]
            if any(s[0] == "dead" for s in self.walk(body)):
                decl.append("unsigned char dead;")
            out += ["  " + d for d in decl]
            out += self.c_block(body, 1)
            out.append("}")
        return out

    def walk(self, body):
        for s in body:
            yield s
            if s[0] == "if":
                yield from self.walk(s[2])
                yield from self.walk(s[3])
            elif s[0] in ("while", "dowhile", "for"):
                yield from self.walk(s[3])

    # ---- evaluation
    def ev(self, e, env):
        if e[0] == "k":
            return e[1]
        if e[0] == "v":
            return env[e[1].name]
        if e[0] == "b":
            return binop(e[1], self.ev(e[2], env), self.ev(e[3], env))
        name, params, autos, body = self.funcs[e[1]]
        args = [self.ev(a, env) & 0xFF for a in e[2]]
        local = dict(self.genv)
        for p, a in zip(params, args):
            local[p.name] = a
        try:
            self.run(body, local)
            value = 0
        except Return as r:
            value = r.value
        for g in self.genv:
            self.genv[g] = local[g]
            env[g] = local[g]
        return value & 0xFF

    def run(self, body, env):
        for s in body:
            if s[0] == "set":
                v = self.ev(s[2], env)
                self.store(env, s[1], v)
            elif s[0] == "chain":
                # Each assignment's value is what its target holds after it.
                v = self.ev(s[2], env)
                for var in reversed(s[1]):
                    self.store(env, var, v)
                    v = env[var.name]
            elif s[0] == "cset":
                self.store(env, s[2], binop(s[1], env[s[2].name], self.ev(s[3], env)))
            elif s[0] == "dead":
                env["dead"] = self.ev(s[1], env) & 0xFF
            elif s[0] == "ret":
                raise Return(self.ev(s[1], env))
            elif s[0] == "if":
                c = s[1]
                self.run(s[2] if relop(c[0], env[c[1].name], env[c[2].name]) else s[3], env)
            elif s[0] == "while" or s[0] == "for":
                self.store(env, s[1], 0)
                while env[s[1].name] != env[s[2].name]:
                    self.run(s[3], env)
                    self.store(env, s[1], env[s[1].name] + 1)
            elif s[0] == "dowhile":
                if len(s) < 5:
                    self.store(env, s[1], 0)
                while True:
                    self.run(s[3], env)
                    self.store(env, s[1], env[s[1].name] + 1)
                    if env[s[1].name] == env[s[2].name]:
                        break

    def store(self, env, var, value):
        env[var.name] = value & MASK[var.size]
        if var.name in self.genv:
            self.genv[var.name] = env[var.name]

    def evaluate(self):
        self.genv = {v.name: (v.init or 0) for v in self.globals + self.bounds + self.counters}
        env = dict(self.genv)
        self.run(self.funcs[0][3], env)
        return self.genv


def write(seed, path):
    g = Gen(seed)
    g.build()
    lines = g.c_text(seed)
    final = g.evaluate()
    for v in g.globals + g.counters:
        lines.append("/* EXPECT _%s:%d = %d */" % (v.name, v.size, final[v.name]))
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    write(int(sys.argv[1]), sys.argv[2])
