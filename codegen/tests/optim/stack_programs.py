#!/usr/bin/env python3
"""Property check of the compiled stack over seeded C programs.

    stack_programs.py gen SEED OUT.c
    stack_programs.py check --stage S --ksim K --mdtool M --source SRC
                            --work DIR [--chip K14M1] [--seeds A:B] [--run-every N]
                            [--jobs N]

"gen" writes one program: a random call graph without cycles of up to 30
functions, each with 0-3 parameters and 0-6 autos of 1, 2 or 4 bytes,
some calls among another call's arguments (f(g(x))), and in some programs
an interrupt function that calls into the same graph.  The values every
call leaves in main's result globals are computed here by evaluating the
program, and written as EXPECT lines for tests/e2e/run_case.py.

"check" compiles each seed's program with qvgen (through the staged qvpre
and qvfront, as tests/e2e/run_case.py runs them) and reads back the FNCALL
lines, the call-graph table (each function's Base and Used per space) and
the placement lines of the locals.  It asserts:
  - the frames of every pair of functions that can be live together are
    disjoint in each space: a caller and everything it reaches, a call
    among another call's arguments and the function whose arguments are
    being computed (with everything the argument's call reaches), and
    functions of different interrupt levels;
  - every local lies inside its own function's frame;
  - no frame extends past its space's size.
Every N-th program (--run-every) also runs through the harness in all
eight cells, so the frames are checked by what the code computes too.  A
program code selection refuses (712) is listed, not checked.  Before the
programs, the checker must find the faults of a made-up output.
Exit status 0 when every program holds, 1 otherwise, 77 while qvgen or a
stage before it is not built.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

CTYPE = {1: "unsigned char", 2: "unsigned int", 4: "unsigned long"}
OPS = ["+", "-", "^", "&", "|"]
MAX_FUNCS = 30
# The global void functions add to, and main's results by size (each call's
# result is added to the one of its size).
VS = ("vs", 2)
RESULTS = {1: "s1", 2: "s2", 4: "s4"}
# The program's calls at run time stay few, so each run is short.
MAX_DYNAMIC_CALLS = 400
# The guessed frame bytes (frame_guess) along the deepest call chain:
# K14M1's bank of 80 bytes holds the globals too.  With an interrupt
# function each level's chains get half.
FRAME_BUDGET = 32
# Calls nested at most this deep, so the return stack's 8 levels hold them
# (with an interrupt function: main's calls, the interrupt and its calls).
CALL_CHAIN = 7
ISR_CALL_CHAIN = 3


def mask(size):
    return (1 << (8 * size)) - 1


class Func:
    def __init__(self, name):
        self.name = name
        self.ret = 0  # result size, 0 for void
        self.params = []  # sizes
        self.autos = []  # sizes
        self.body = []  # statements (tuples)
        self.sites = []  # call sites: (callee, per parameter an inner callee or None)


def callees(f):
    """Every function f calls: the call sites' and their arguments'."""
    return [j for j, inner in f.sites] + [k for _, inner in f.sites for k in inner if k is not None]


def frame_guess(fs, f):
    """About the bytes of f's frame: parameters, autos, the results of
    calls among arguments (held while the other arguments are computed)
    and the temporaries of its widest operation."""
    inner = sum(fs[k].ret for _, ks in f.sites for k in ks if k is not None)
    wide = max(f.params + f.autos + [f.ret, 1])
    return sum(f.params) + sum(f.autos) + inner + wide


class Gen:
    def __init__(self, seed):
        self.r = random.Random(seed)
        self.seed = seed
        self.globals = []  # (name, size, initial value)

    def var_size(self):
        return self.r.choice([1, 1, 2, 2, 4])

    def program(self):
        r = self.r
        n = r.randint(1, MAX_FUNCS) if r.random() < 0.5 else r.randint(15, MAX_FUNCS)
        self.globals = [("g%d" % i, s, r.randint(0, mask(s))) for i, s in
                        enumerate([1, 1, 2, 2, 4])] + [(VS[0], VS[1], 0)]
        fs = [Func("f%d" % i) for i in range(n)]
        for f in fs:
            f.ret = r.choice([0, 1, 1, 2, 2, 4])
            # (A two-byte result of a function without parameters is
            # refused by code selection (712) today.)
            f.params = [self.var_size() for _ in range(r.randint(1 if f.ret == 2 else 0, 3))]
            f.autos = [self.var_size() for _ in range(r.randint(0, 6))]
        # Call sites: f_i calls only f_j with j > i, so there is no cycle;
        # some arguments are calls of their own (f(g(x))), of functions
        # that return a value.
        # The arguments of one call are evaluated in an order C leaves
        # open, so a call among them is one whose call tree writes no
        # global (every function of it returns a value).
        memo = {}
        for i, f in reversed(list(enumerate(fs))):
            later = list(range(i + 1, n))
            valued = [k for k in later if self.returns_all(fs, k, memo)]
            for _ in range(r.randint(0, 3) if later else 0):
                j = r.choice(later)
                # (A call of f among f's own arguments is refused by code
                # selection (712) today.)
                others = [k for k in valued if k != j]
                inner = [r.choice(others) if others and r.random() < 0.3 else None
                         for _ in fs[j].params]
                f.sites.append((j, inner))
        # With an interrupt function, its call tree's frames come on top
        # of the main line's.
        want_isr = r.random() < 0.35
        self.fit(fs, FRAME_BUDGET // 2 if want_isr else FRAME_BUDGET,
                 ISR_CALL_CHAIN if want_isr else CALL_CHAIN)
        called = {j for f in fs for j in callees(f)}
        roots = [i for i in range(n) if i not in called]
        # An interrupt function in some programs: it calls functions whose
        # whole call tree returns values (void functions write a global,
        # which the interrupt must leave alone).
        self.isr = []
        if want_isr:
            pure = [i for i in range(n) if self.returns_all(fs, i, {})]
            if pure:
                self.isr = sorted(set(r.choice(pure) for _ in range(r.randint(1, 2))))
        self.fs = fs
        for f in fs:
            self.body(f)
        main_calls = roots + [r.randrange(n) for _ in range(r.randint(0, 2))]
        r.shuffle(main_calls)
        return main_calls

    def returns_all(self, fs, i, memo):
        if i not in memo:
            memo[i] = fs[i].ret != 0 and all(self.returns_all(fs, j, memo) for j in callees(fs[i]))
        return memo[i]

    def fit(self, fs, budget, chain_limit):
        """Drops call sites while the program makes too many calls at run
        time or a call chain is longer than chain_limit, and autos while a
        call chain holds too many bytes."""
        r = self.r
        while True:
            memo = {}
            def length(i):
                if i not in memo:
                    memo[i] = 1 + max([length(j) for j in callees(fs[i])] or [0])
                return memo[i]
            i = max(range(len(fs)), key=length)
            if length(i) <= chain_limit:
                break
            # The longest chain's first call that leads on along it goes.
            for k, (j, inner) in enumerate(fs[i].sites):
                if max([length(x) for x in [j] + [y for y in inner if y is not None]]) == length(i) - 1:
                    del fs[i].sites[k]
                    break
        while True:
            memo = {}
            def calls(i):
                if i not in memo:
                    memo[i] = 1 + sum(calls(j) for j in callees(fs[i]))
                return memo[i]
            worst = max(range(len(fs)), key=calls)
            if calls(worst) * 2 <= MAX_DYNAMIC_CALLS:
                break
            sites = [(i, k) for i, f in enumerate(fs) for k in range(len(f.sites))]
            i, k = r.choice([s for s in sites if calls(fs[s[0]].sites[s[1]][0]) > 1] or sites)
            del fs[i].sites[k]
        while True:
            memo = {}
            def depth(i):
                if i not in memo:
                    own = frame_guess(fs, fs[i])
                    memo[i] = own + max([depth(j) for j in callees(fs[i])] or [0])
                return memo[i]
            i = max(range(len(fs)), key=depth)
            if depth(i) <= budget:
                break
            # Something on the deepest chain gets smaller.
            chain = []
            while True:
                if fs[i].autos or fs[i].params:
                    chain.append(i)
                below = callees(fs[i])
                if not below:
                    break
                i = max(below, key=depth)
            if not chain:
                # Nothing left to shrink: the chain gets shorter.
                i = max(range(len(fs)), key=depth)
                while not fs[i].sites:
                    i = max(callees(fs[i]), key=depth)
                del fs[i].sites[r.randrange(len(fs[i].sites))]
                continue
            i = r.choice(chain)
            if fs[i].autos:
                fs[i].autos.pop()
                continue
            # A parameter goes from the function and from its calls.
            if len(fs[i].params) == 1 and fs[i].ret == 2:
                fs[i].ret = 4
            fs[i].params.pop()
            for f in fs:
                f.sites = [(j, inner[:-1] if j == i else inner) for j, inner in f.sites]

    def body(self, f):
        """Statements: the autos set from parameters and globals, the calls
        (their results kept in autos), the autos combined after the calls
        (so a frame that overlaps a callee's changes what they hold) and
        the result."""
        r = self.r
        # Only parameters and autos already set are read.
        locs = [("p%d" % i, s) for i, s in enumerate(f.params)]
        autos = [("a%d" % i, s) for i, s in enumerate(f.autos)]
        globs = [(g, s) for g, s, _ in self.globals]
        src = lambda: r.choice(locs + globs) if locs and r.random() < 0.8 else r.choice(globs)
        for a in autos:
            f.body.append(("set", a, src()))
            locs.append(a)
        for j, inner in f.sites:
            g = self.fs[j]
            args = [src() if k is None else ("call", k, [src() for _ in self.fs[k].params])
                    for k in inner]
            dest = r.choice(autos) if autos and g.ret and r.random() < 0.8 else None
            f.body.append(("call", dest, j, args))
        for _ in range(r.randint(1, 3) if autos else 0):
            d = r.choice(autos)
            same = [l for l in locs if l[1] == d[1]] + [g for g in globs if g[1] == d[1]]
            f.body.append(("op", d, r.choice(OPS), r.choice(same), r.choice(same)))
        if f.ret:
            f.body.append(("ret", r.choice(autos) if autos and r.random() < 0.7 else src()))
        else:
            # A void function adds a value to the global vs.
            f.body.append(("op", VS, "+", VS, (r.choice(locs) if locs else r.choice(globs))))


# ---- the program's text ----

def expr_text(e, fs):
    if e[0] == "call":
        _, k, args = e
        return "%s(%s)" % (fs[k].name, ", ".join(expr_text(a, fs) for a in args))
    return e[0]


def func_text(f, fs):
    ps = ", ".join("%s p%d" % (CTYPE[s], i) for i, s in enumerate(f.params)) or "void"
    out = ["%s %s(%s) {" % (CTYPE[f.ret] if f.ret else "void", f.name, ps)]
    for i, s in enumerate(f.autos):
        out.append("  %s a%d;" % (CTYPE[s], i))
    for st in f.body:
        if st[0] == "set":
            out.append("  %s = %s;" % (st[1][0], st[2][0]))
        elif st[0] == "call":
            _, dest, j, args = st
            call = "%s(%s)" % (fs[j].name, ", ".join(expr_text(a, fs) for a in args))
            out.append("  %s%s;" % (dest[0] + " = " if dest else "", call))
        elif st[0] == "op":
            _, d, op, a, b = st
            if a[1] != d[1] or b[1] != d[1]:
                # A void function's sum of a value of another size: the
                # value is converted first.
                out.append("  %s = %s %s (%s)%s;" % (d[0], a[0], op, CTYPE[d[1]], b[0]))
            else:
                out.append("  %s = %s %s %s;" % (d[0], a[0], op, b[0]))
        elif st[0] == "ret":
            out.append("  return %s;" % st[1][0])
    out.append("}")
    return "\n".join(out)


def program_text(g, main_calls):
    fs = g.fs
    lines = ["/* Seeded program %d of codegen/tests/optim/stack_programs.py. */" % g.seed]
    if g.isr:
        lines.append("/* OPTIONS qvfront: -QI_,0,interrupt */")
        lines.append("volatile unsigned char INTCON @ 0x0B;")
        lines.append("unsigned char ticks;")
        lines.append("unsigned long isum;")
    for name, size, init in g.globals:
        lines.append("%s %s = %d%s;" % (CTYPE[size], name, init, {1: "", 2: "U", 4: "UL"}[size])
                     if init else "%s %s;" % (CTYPE[size], name))
    for size, name in sorted(RESULTS.items()):
        lines.append("%s %s;" % (CTYPE[size], name))
    for f in reversed(fs):
        lines.append(func_text(f, fs))
    if g.isr:
        lines.append("void interrupt isr(void) {")
        lines.append("  INTCON = INTCON & 0xFB;")
        lines.append("  ticks = ticks + 1;")
        for i in g.isr:
            f = fs[i]
            args = ", ".join("g%d" % (0 if s == 1 else 2 if s == 2 else 4) for s in f.params)
            lines.append("  isum = isum + %s(%s);" % (f.name, args))
        lines.append("}")
    lines.append("void main(void) {")
    if g.isr:
        lines.append("  INTCON = 0xA0;")
    for k, i in enumerate(main_calls):
        f = fs[i]
        args = ", ".join(name for name, _ in main_args(g, f))
        call = "%s(%s)" % (f.name, args)
        if f.ret:
            lines.append("  %s = %s + %s;" % (RESULTS[f.ret], RESULTS[f.ret], call))
        else:
            lines.append("  %s;" % call)
    if g.isr:
        lines.append("  INTCON = 0;")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main_args(g, f):
    """main passes the first global of each parameter's size."""
    first = {}
    for name, size, _ in g.globals:
        first.setdefault(size, name)
    return [(first[s], s) for s in f.params]


# ---- evaluation ----

class Machine:
    def __init__(self, g):
        self.g = g
        self.mem = {name: init for name, _, init in g.globals}

    def value(self, e, env):
        if e[0] == "call":
            _, k, args = e
            f = self.g.fs[k]
            vals = [self.value(a, env) for a in args]
            return self.call(k, vals) & mask(f.ret)
        name, size = e
        return (env[name] if name in env else self.mem[name]) & mask(size)

    def store(self, d, v, env):
        name, size = d
        if name in env:
            env[name] = v & mask(size)
        else:
            self.mem[name] = v & mask(size)

    def call(self, i, args):
        f = self.g.fs[i]
        env = {"p%d" % k: args[k] & mask(s) for k, s in enumerate(f.params)}
        for k in range(len(f.autos)):
            env["a%d" % k] = 0
        for st in f.body:
            if st[0] == "set":
                self.store(st[1], self.value(st[2], env), env)
            elif st[0] == "call":
                _, dest, j, a = st
                vals = [self.value(x, env) for x in a]
                v = self.call(j, vals)
                if dest:
                    self.store(dest, v, env)
            elif st[0] == "op":
                _, d, op, a, b = st
                x, y = self.value(a, env), self.value(b, env) & mask(d[1])
                v = {"+": x + y, "-": x - y, "^": x ^ y, "&": x & y, "|": x | y}[op]
                self.store(d, v, env)
            elif st[0] == "ret":
                return self.value(st[1], env) & mask(f.ret)
        return 0


def generate(seed):
    """The program's text and its expectations."""
    g = Gen(seed)
    main_calls = g.program()
    m = Machine(g)
    results = {size: 0 for size in RESULTS}
    for i in main_calls:
        f = g.fs[i]
        v = m.call(i, [m.mem[n] for n, _ in main_args(g, f)])
        if f.ret:
            results[f.ret] = (results[f.ret] + v) & mask(f.ret)
    text = program_text(g, main_calls)
    exp = [("_" + RESULTS[size], size, results[size]) for size in sorted(RESULTS)]
    exp.append(("_" + VS[0], VS[1], m.mem[VS[0]]))
    text += "".join("/* EXPECT %s:%d = %d */\n" % e for e in exp)
    if g.isr:
        # Interrupts land all through main's run.
        text += "/* OPTIONS ksim: %s */\n" % " ".join("--irq-at %d" % (300 + 211 * k) for k in range(40))
    return text


# ---- reading qvgen's output ----

TABLE_HEAD_RE = re.compile(r"^;! \((\d+)\) (\S+)")
TABLE_SPACE_RE = re.compile(r"^;!\s+(\d+) (\S+)\s+(\d+)\s+(\d+)\s+(\d+)\s*$")
TABLE_ARG_RE = re.compile(r"^;!\s+(\S+) \(ARG\)\s*$")
PLACE_RE = re.compile(r"^([^\s:;]+):\t; (\d+) bytes @ 0x([0-9A-Fa-f]+)$")
SPACE_SIZE_RE = re.compile(r"^;!    (\S+)\s+(\d+)\s+(\d+)\s+(\d+)\s*$")


def read_output(text):
    calls, arg_arcs, frames, places, sizes = {}, [], {}, [], {}
    lines = text.splitlines()
    in_table, in_spaces, current, psect = False, False, None, None
    for line in lines:
        m = re.match(r"^\t(FNCALL|FNBREAK)\t([^,]+),(\S+)$", line)
        if m:
            calls.setdefault(m.group(2), set()).add(m.group(3))
            continue
        if line.startswith("psect\t"):
            psect = line.split("\t")[1].split(",")[0]
            continue
        m = PLACE_RE.match(line)
        if m and psect and psect.startswith("cstack"):
            places.append((m.group(1), psect[len("cstack"):], int(m.group(2)), int(m.group(3), 16)))
            continue
        if line.startswith(";!Auto Spaces:"):
            in_spaces = True
            continue
        if in_spaces:
            m = SPACE_SIZE_RE.match(line)
            if m:
                sizes[m.group(1)] = int(m.group(2))
                continue
            if "Space" in line:
                continue
            in_spaces = False
        if line.startswith(";!Call Graph Tables:"):
            in_table = True
            continue
        if in_table:
            # One table per interrupt level, then the main line's.
            if line.startswith(";! Call Graph Graphs:"):
                in_table = False
                continue
            m = TABLE_HEAD_RE.match(line)
            if m:
                current = m.group(2)
                frames.setdefault(current, {})
                continue
            m = TABLE_SPACE_RE.match(line)
            if m and current:
                frames[current][m.group(2)] = (int(m.group(1)), int(m.group(3)))
                continue
            m = TABLE_ARG_RE.match(line)
            if m and current:
                arg_arcs.append((current, m.group(1)))
    return calls, arg_arcs, frames, places, sizes


def reach(calls, start):
    seen, todo = set(), [start]
    while todo:
        f = todo.pop()
        for g in calls.get(f, ()):
            if g not in seen:
                seen.add(g)
                todo.append(g)
    return seen


def local_owner(name):
    """The function a placement line's local belongs to: f@x is _f's,
    i1f@x is i1_f's (a copy for interrupt level 1), the temporary _f$12
    is _f's; None for the frame's own labels (?_f, ??_f)."""
    if "$" in name:
        return name.split("$")[0]
    if "@" not in name:
        return None
    fn = name.split("@")[0]
    m = re.match(r"^(i\d+)(.*)$", fn)
    return m.group(1) + "_" + m.group(2) if m else "_" + fn


def check_output(text):
    """The properties that do not hold, as text lines."""
    calls, arg_arcs, frames, places, sizes = read_output(text)
    bad = []
    if not frames:
        return ["no call-graph table"]
    def overlap(f, g, why):
        for space, (b1, u1) in frames.get(f, {}).items():
            b2, u2 = frames.get(g, {}).get(space, (0, 0))
            if u1 and u2 and b1 < b2 + u2 and b2 < b1 + u1:
                bad.append("%s: frames of %s [%d,%d) and %s [%d,%d) overlap in %s" %
                           (why, f, b1, b1 + u1, g, b2, b2 + u2, space))
    names = set(frames)
    for f in sorted(names):
        for g in sorted(reach(calls, f) & names):
            if g != f:
                overlap(f, g, "caller and callee")
    for f, g in arg_arcs:
        for h in sorted(({g} | reach(calls, g)) & names):
            if h != f:
                overlap(f, h, "argument order")
    levels = [reach(calls, root) | ({root} if root in names else set())
              for root in ("_main", "intlevel1")]
    if calls.get("intlevel1"):
        for f in sorted(levels[0] - levels[1]):
            for g in sorted(levels[1] - levels[0]):
                overlap(f, g, "interrupt levels")
    for name, space, size, addr in places:
        owner = local_owner(name)
        if owner is None or size == 0:
            continue
        b, u = frames.get(owner, {}).get(space, (None, 0))
        if b is None or addr < b or addr + size > b + u:
            bad.append("local %s [%d,%d) in %s lies outside %s's frame %s" %
                       (name, addr, addr + size, space, owner,
                        "(none)" if b is None else "[%d,%d)" % (b, b + u)))
    for f, spaces in sorted(frames.items()):
        for space, (b, u) in spaces.items():
            if space in sizes and b + u > sizes[space]:
                bad.append("frame of %s [%d,%d) extends past %s's %d bytes" %
                           (f, b, b + u, space, sizes[space]))
    return bad


# A made-up output whose frames break each property once: main's frame
# overlaps its callee's, a local lies outside its frame, a frame passes
# its space's end.  The checker must find all three before it is trusted
# with the programs.
SELF_CHECK = """\tFNCALL\t_main,_f
psect\tcstackBANK0,class=BANK0,space=1,noexec
f@x:\t; 1 bytes @ 0x0
main@m:\t; 1 bytes @ 0x4
;!Auto Spaces:
;!    Space          Size  Autos    Used
;!    BANK0             4      2       0
;!Call Graph Tables:
;! (0) _main                                                 2     2      0       0
;!                                              0 BANK0      2     2      0
;!                                  _f
;! (1) _f                                                    5     5      0       0
;!                                              0 BANK0      5     5      0
;! Call Graph Graphs:
"""


def self_check():
    bad = check_output(SELF_CHECK)
    kinds = ["caller and callee", "lies outside", "extends past"]
    return [k for k in kinds if not any(k in b for b in bad)]


# ---- the check ----

def load_harness(source):
    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.join(source, "tests", "e2e"))
    import run_case  # noqa: E402
    return run_case


# A program code selection refuses (712) says nothing of the frames: it is
# listed, not failed.
REFUSED = "refused"


def compile_one(rc, a, seed, work):
    """qvgen's assembly of the seed's program (or None and the failure)."""
    d = os.path.join(work, "s%d" % seed)
    os.makedirs(d, exist_ok=True)
    case = os.path.join(d, "gen%d.c" % seed)
    with open(case, "w") as f:
        f.write(generate(seed))
    ns = argparse.Namespace(**vars(a))
    ns.case = case
    chain = rc.Chain(ns)
    try:
        chain.cell(d, case, [], [], "0x00", "qvgen", [])
    except rc.StageFailed as e:
        if e.stage == "qvgen" and "(712)" in e.err:
            return None, REFUSED
        return None, "%s failed (%s): %s" % (e.stage, e.status, e.err.strip()[:400])
    with open(os.path.join(d, "prog.as"), encoding="utf-8", errors="replace") as f:
        return f.read(), None


def run_harness(a, seed, work):
    case = os.path.join(work, "s%d" % seed, "gen%d.c" % seed)
    cmd = [sys.executable, os.path.join(a.source, "tests", "e2e", "run_case.py"),
           "--stage", a.stage, "--ksim", a.ksim, "--mdtool", a.mdtool, "--source", a.source,
           "--chip", a.chip, "--work", os.path.join(work, "h%d" % seed), case]
    p = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
    return p.returncode, p.stdout + p.stderr


def check(a):
    missed = self_check()
    if missed:
        print("the checker misses: %s" % ", ".join(missed))
        return 1
    rc = load_harness(a.source)
    for name, default in (("chips", "codegen/tests/chips"), ("startup", "codegen/tests/startup")):
        if not getattr(a, name):
            setattr(a, name, os.path.join(a.source, default))
    missing = rc.Chain(argparse.Namespace(**dict(vars(a), case=__file__))).missing()
    if missing and rc.STAGES.index(missing[0]) <= rc.STAGES.index("qvgen"):
        print("skipped: %s" % missing[1])
        return rc.SKIP
    lo, hi = (int(x) for x in a.seeds.split(":"))
    seeds = list(range(lo, hi))
    os.makedirs(a.work, exist_ok=True)
    work = tempfile.mkdtemp(prefix="stack", dir=a.work)
    failed, refused = [], []

    def one(seed):
        text, why = compile_one(rc, a, seed, work)
        if why == REFUSED:
            return seed, why
        if text is None:
            return seed, [why]
        bad = check_output(text)
        if not bad and a.run_every and seed % a.run_every == 0 and not missing:
            status, out = run_harness(a, seed, work)
            if status != 0:
                bad.append("harness (status %d):\n%s" % (status, out.strip()))
        return seed, bad

    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for seed, bad in pool.map(one, seeds):
            if bad == REFUSED:
                refused.append(seed)
            elif bad:
                failed.append(seed)
                print("seed %d:" % seed)
                for b in bad[:20]:
                    print("  " + b)
    if failed:
        print("%d of %d programs fail: seeds %s; their work is kept in %s" %
              (len(failed), len(seeds), " ".join(map(str, failed)), work))
        return 1
    shutil.rmtree(work, ignore_errors=True)
    ran = sum(1 for s in seeds if a.run_every and s % a.run_every == 0 and s not in refused)
    print("%d programs hold the compiled-stack properties; %d ran in the harness%s" %
          (len(seeds) - len(refused), 0 if missing else ran,
           "" if not missing else " (%s)" % missing[1]))
    if refused:
        print("not checked, code selection refuses them (712): seeds %s" %
              " ".join(map(str, refused)))
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = ap.add_subparsers(dest="cmd", required=True)
    g = sub.add_parser("gen")
    g.add_argument("seed", type=int)
    g.add_argument("out")
    c = sub.add_parser("check")
    c.add_argument("--stage", required=True)
    c.add_argument("--ksim", default="")
    c.add_argument("--mdtool", required=True)
    c.add_argument("--source", required=True)
    c.add_argument("--chips")
    c.add_argument("--chipdb", default="k14m.ini")
    c.add_argument("--startup")
    c.add_argument("--chip", default="K14M1")
    c.add_argument("--core", default="m14")
    c.add_argument("--no-intlib", action="store_true")
    c.add_argument("--work", required=True)
    c.add_argument("--seeds", default="0:200")
    c.add_argument("--run-every", type=int, default=0)
    c.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    if a.cmd == "gen":
        with open(a.out, "w") as f:
            f.write(generate(a.seed))
        return 0
    return check(a)


if __name__ == "__main__":
    sys.exit(main())
