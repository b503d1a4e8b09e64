#!/usr/bin/env python3
"""Runs the p-code of one program from _main and prints the program's
file-level scalar objects (not pointers, whose values are addresses of
this model) as "name=value" words on one line.

Usage: pceval.py [--expect] FILE

With --expect the integer objects among them are printed one a line as the
end-to-end harness's expectation lines, "/* EXPECT _name:size = value */"
(assembler name, size in bytes, value), so a case's expectations can be
compared with this model's values.

Objects live in a byte memory with 2-byte little-endian pointers; values
have the widths of their type codes (two's complement, wrapping): c/uc/a 8
bits, s/us/i/ui/x/ux 16, m/um 24, l/ul 32, o/uo 64; a truth value is 0 or
1; a conversion to the boolean type "a" gives 0 or 1 and one to the bit
type "b" keeps the low bit. Floating types are held as doubles (8 bytes).
Structs and unions follow their "[s"/"[u" records (bit-fields packed into
bytes), arrays their counts and "A<n>" typedefs; switch, string literals,
calls through pointers and aggregate initialisers are run. The built-ins
run too: ___va_start and ___va_arg walk the extra arguments of a variadic
call (laid out one after another in their promoted types),
___builtin_memcpy copies bytes, and ___nop, the ___delay forms and
___builtin_software_breakpoint do nothing. An object whose
class word carries "@<address>" lives at that address (a bit object at that
bit address: byte address / 8, bit address % 8), so objects placed over one
another share their bytes. Written from
cstandin/PCODE.md, independently of the front end's writer.
"""
import re
import struct
import sys

WIDTH = {"c": (8, True), "uc": (8, False), "a": (8, False), "s": (16, True),
         "us": (16, False), "i": (16, True), "ui": (16, False), "x": (16, True),
         "ux": (16, False), "m": (24, True), "um": (24, False), "l": (32, True),
         "ul": (32, False), "o": (64, True), "uo": (64, False), "b": (1, False),
         "v": (64, True)}
ARITY = {"!": 1, "!=": 2, "#": 1, "$": 2, "$U": 1, "$UE": 1, "%": 2, "&": 2,
         "&&": 2, "&U": 1, "(": 2, "(.": 1, ")": 1, "*": 2, "*U": 1, "+": 2,
         "++": 2, ",": 2, "-": 2, "--": 2, "->": 2, "-U": 1, ".": 2, "..": 0,
         "/": 2, ":": 2, ":U": 1, ":UE": 1, ":s": 1, ";": 2, "<": 2, "<<": 2,
         "<=": 2, "=": 2, "=%": 2, "=&": 2, "=*": 2, "=+": 2, "=-": 2, "=/": 2,
         "=<<": 2, "==": 2, "=>>": 2, "=^": 2, "=|": 2, ">": 2, ">=": 2, ">>": 2,
         "?": 2, "[\\": 2, "^": 2, "|": 2, "||": 2, "~": 1, "+U": 1}
LOGICAL = {"!", "!=", "==", "<", "<=", ">", ">=", "&&", "||"}
FLOATS = {"f", "d"}
FUNC_BASE = 0xF000
PLACED_TOP = 0x4000  # placed objects lie below it, all others above
PLACED_RE = re.compile(r"[A-Za-z]+@(\d+)$")


class EvalError(Exception):
    pass


def unqual(t):
    i = 0
    while i < len(t) and t[i].isupper() and not (i + 1 < len(t) and t[i + 1].isdigit()):
        i += 1
    return t[i:]


def wrap(v, t):
    if t in FLOATS:
        return float(v)
    if t == "a":
        return 1 if v else 0
    if t.startswith("*"):
        return int(v) & 0xFFFF
    bits, signed = WIDTH.get(t, (64, True))
    v = int(v) & ((1 << bits) - 1)
    if signed and v >> (bits - 1):
        v -= 1 << bits
    return v


def cdiv(a, b):
    if b == 0:
        raise EvalError("division by zero")
    if isinstance(a, float) or isinstance(b, float):
        return a / b
    q = abs(a) // abs(b)
    return q if (a < 0) == (b < 0) else -q


BINARY = {
    "+": lambda a, b: a + b, "-": lambda a, b: a - b, "*": lambda a, b: a * b,
    "/": cdiv, "%": lambda a, b: a - cdiv(a, b) * b,
    "&": lambda a, b: a & b, "|": lambda a, b: a | b, "^": lambda a, b: a ^ b,
    "<<": lambda a, b: a << (b & 63), ">>": lambda a, b: a >> (b & 63),
}
RELATION = {
    "==": lambda a, b: a == b, "!=": lambda a, b: a != b, "<": lambda a, b: a < b,
    "<=": lambda a, b: a <= b, ">": lambda a, b: a > b, ">=": lambda a, b: a >= b,
}


class Node:
    __slots__ = ("w", "k", "t")

    def __init__(self, w):
        self.w, self.k, self.t = w, [], None


def parse(words, pos=0):
    root = Node(words[pos])
    stack = [root]
    pos += 1
    while stack:
        n = stack[-1]
        if len(n.k) == ARITY.get(n.w, 0):
            stack.pop()
            continue
        kid = Node(words[pos])
        pos += 1
        n.k.append(kid)
        stack.append(kid)
    return root, pos


class Function:
    def __init__(self, name, ret, variadic=False):
        self.name, self.ret, self.variadic = name, ret, variadic
        self.params, self.body, self.labels, self.types = [], [], {}, {}
        self.counts = {}


class Program:
    def __init__(self, text):
        self.types = {}      # global name -> type
        self.addr = {}       # global name -> address
        self.bitpos = {}     # placed bit object -> its bit in the byte at addr
        self.order = []      # file-level scalar objects in order
        self.funcs = {}
        self.structs = {}    # tag -> (union, [(type, count, width)])
        self.typedefs = {}   # A<n> -> (type, count)
        self.mem = bytearray(0x10000)
        self.floats = {}     # address -> float value
        self.top = PLACED_TOP
        self.strings = {}
        self.func_addr, self.addr_func = {}, {}
        self.arrays = set()  # global array objects
        fn, level, fn_level, pending = None, 0, 0, None
        inits = []
        for line in text.split("\n"):
            words = line.split()
            if not words or words[0][0] == '"' or words[0] == "[;":
                continue
            head = words[0]
            if head == "{":
                level += 1
                if pending:
                    fn, fn_level, pending = pending, level, None
                continue
            if head == "}":
                level -= 1
                if fn and level < fn_level:
                    self.funcs[fn.name] = fn
                    fn = None
                continue
            body = words[1:-1]
            if head in ("[s", "[u"):
                mem, pos = [], 1
                while pos < len(body):
                    width = None
                    if body[pos].startswith(":"):
                        width = int(body[pos][1:])
                        pos += 1
                    t = unqual(body[pos][1:])
                    node, pos = parse(body, pos + 1)
                    mem.append((t, self.const_count(node), width))
                self.structs[body[0]] = (head == "[u", mem)
            elif head == "[a":
                data = bytes(int(b) for b in body[1:])
                a = self.alloc(len(data))
                self.mem[a:a + len(data)] = data
                self.strings[body[0]] = a
            elif head == "[v":
                self.declare(body, fn, pending)
                pos = next(i for i in range(2, len(body)) if body[i][0] not in "~@'")
                if body[1][1:].lstrip("ABCDEFGHIJKLMNOPQRSTUVWXYZ").startswith("(") \
                        and body[pos] == "1" and fn is None:
                    cls = re.sub(r"@\d+", "", body[pos + 1])
                    pending = Function(body[0], unqual(body[1][1:]).lstrip("~")[1:],
                                       cls[1:2] == "v")
            elif head == "[i":
                inits.append(body)
            elif head == "[e" and fn:
                node, _ = parse(body)
                if node.w in (":U", ":UE") and node.k[0].w.lstrip("-").isdigit():
                    fn.labels[node.k[0].w] = len(fn.body)
                fn.body.append(node)
        for body in inits:
            self.initialise(body)

    # ---- declarations ----
    def declare(self, body, fn, pending):
        name, t = body[0], unqual(body[1][1:])
        pos = 2
        while pos < len(body) and body[pos][0] in "~@'":
            pos += 1
        node, pos = parse(body, pos)
        cls = body[pos]
        count = self.const_count(node)
        if t.startswith("("):
            self.types.setdefault(name, t)
            if name not in self.func_addr:
                a = FUNC_BASE + len(self.func_addr)
                self.func_addr[name], self.addr_func[a] = a, name
            return
        if cls == "T":
            self.typedefs[name] = (t, count)
            return
        is_array = node.w == "->" or count > 1
        if fn and cls[0] in "PpAa":
            fn.types[name] = t
            fn.counts[name] = count if is_array else 1
            if cls[0] in "Pp":
                fn.params.append(name)
            return
        if is_array:
            self.arrays.add(name)
        if name not in self.addr:
            self.types[name] = t
            size = self.size(t) * (count if is_array else 1) or 1
            self.addr[name] = self.place(name, t, size, PLACED_RE.match(cls))
        if fn is None and name not in self.order and node.w != "0" and name.startswith("_") and not is_array \
                and not t.startswith("S") and not t.startswith("*") \
                and unqual(t) not in self.typedefs:
            self.order.append(name)

    def place(self, name, t, size, at):
        """The address of a new object: its own one when placed, else the next free."""
        if not at:
            return self.alloc(size)
        a = int(at.group(1))
        if t == "b":
            a, self.bitpos[name] = a >> 3, a & 7
            size = 1
        if a + size > PLACED_TOP:
            raise EvalError("placed object %s above the model's placement area" % name)
        return a

    def const_count(self, node):
        if node.w == "->":
            return int(node.k[0].w)
        return int(node.w)

    def alloc(self, n):
        a = self.top
        self.top += max(n, 1)
        if self.top >= FUNC_BASE:
            raise EvalError("out of memory")
        return a

    # ---- layout ----
    def size(self, t):
        t = unqual(t)
        if t.startswith("*"):
            return 2
        if t in FLOATS:
            return 8
        if t in self.typedefs:
            et, n = self.typedefs[t]
            return self.size(et) * n
        if t in self.structs:
            return self.layout(t)[0]
        if t == "b":
            return 1
        return WIDTH.get(t, (16, True))[0] // 8

    def layout(self, tag):
        """(size, [(offset, bit position or None, width, type, count)])."""
        union, mem = self.structs[tag]
        out, off, bits = [], 0, 0
        for t, n, width in mem:
            if union:
                out.append((0, 0 if width else None, width, t, n))
                off = max(off, self.size(t) * n if not width else 1)
                continue
            if width:
                if bits and bits + width > 8:
                    off, bits = off + 1, 0
                out.append((off, bits, width, t, n))
                bits += width
                if bits >= 8:
                    off, bits = off + 1, 0
                continue
            if bits:
                off, bits = off + 1, 0
            out.append((off, None, None, t, n))
            off += self.size(t) * n
        return (off + (1 if bits else 0), out)

    # ---- memory ----
    def load(self, a, t):
        t = unqual(t)
        if t in FLOATS:
            return self.floats.get(a, 0.0)
        n = self.size(t)
        v = int.from_bytes(self.mem[a:a + n], "little")
        return wrap(v, t)

    def store(self, a, v, t):
        t = unqual(t)
        if t in FLOATS:
            self.floats[a] = float(v)
            return
        n = self.size(t)
        self.mem[a:a + n] = (int(v) & ((1 << (8 * n)) - 1)).to_bytes(n, "little")

    # ---- initialisers ----
    def initialise(self, body):
        name = body[0]
        seqs, pos = [], 1
        while pos < len(body):
            node, pos = parse(body, pos)
            seqs.append(node)
        a = self.addr[name]
        t = self.types[name]
        if name in self.bitpos:
            bit = self.bitpos[name]
            v = self.eval(seqs[0], {}, None) & 1
            self.mem[a] = (self.mem[a] & ~(1 << bit)) | (v << bit)
            return
        it = iter(seqs)
        first = seqs[0] if seqs else None
        if first is not None and first.w == ":U" and name in self.arrays:
            # An array object: a level of elements of type t.
            next(it)
            i = 0
            for s in it:
                if s.w == "..":
                    break
                self.init_at(a + i * self.size(t), t, s, it)
                i += 1
            return
        self.init_at(a, t, next(it), it)

    def init_at(self, a, t, s, it):
        t = unqual(t)
        if s.w != ":U":
            v = self.eval(s, {}, None)
            if t in self.structs or t in self.typedefs:
                raise EvalError("scalar initialiser for an aggregate")
            self.store(a, wrap(v, t), t)
            return
        if t in self.typedefs:
            et, n = self.typedefs[t]
            for i in range(n):
                self.init_at(a + i * self.size(et), et, next(it), it)
        elif t in self.structs:
            union = self.structs[t][0]
            for off, bit, width, mt, n in self.layout(t)[1]:
                s = next(it)
                if s.w == "..":
                    return
                if bit is not None:
                    v = self.eval(s, {}, None)
                    old = self.mem[a + off]
                    mask = ((1 << width) - 1) << bit
                    self.mem[a + off] = (old & ~mask) | ((int(v) << bit) & mask)
                elif n > 1:
                    self.init_elements(a + off, mt, n, s, it)
                else:
                    self.init_at(a + off, mt, s, it)
                if union:
                    break
        if next(it).w != "..":
            raise EvalError("initialiser level not closed")

    def init_elements(self, a, t, n, s, it):
        if s.w != ":U":
            raise EvalError("array member without a level")
        for i in range(n):
            self.init_at(a + i * self.size(t), t, next(it), it)
        if next(it).w != "..":
            raise EvalError("initialiser level not closed")

    # ---- types ----
    def typeof(self, n, frame, fn):
        if n.t is not None:
            return n.t
        w = n.w
        if w in LOGICAL:
            t = "b"
        elif w == "->":
            t = unqual(n.k[1].w[1:])
        elif w == "(":
            ft = self.typeof(n.k[0], frame, fn)
            t = unqual(ft.lstrip("*"))[1:] if "(" in ft else "i"
        elif w == ")":
            t = fn.ret
        elif w in ("?", ";"):
            t = self.typeof(n.k[1], frame, fn)
        elif w == "*U":
            t = unqual(self.typeof(n.k[0], frame, fn)[1:])
            if t in self.typedefs:
                t = unqual(self.typedefs[t][0])
        elif w == "&U":
            t = "*" + self.elem(n.k[0], frame, fn)
        elif w == ":s":
            t = "*uc"
        elif w == "#":
            t = "l"
        elif w == ".":
            st = self.typeof(n.k[0], frame, fn)
            t = unqual(self.structs[st][1][int(n.k[1].w)][0])
        elif w in ARITY and n.k:
            t = self.typeof(n.k[0], frame, fn)
        elif w.lstrip("-").isdigit():
            t = "l"
        elif w.startswith("."):
            t = "d"
        elif fn and w in fn.types:
            t = fn.types[w]
        else:
            t = self.types.get(w, "i")
        n.t = unqual(t)
        return n.t

    def elem(self, n, frame, fn):
        """The type "&U n" points to: an array's innermost element."""
        t = self.typeof(n, frame, fn)
        while t in self.typedefs:
            t = unqual(self.typedefs[t][0])
        return t

    # ---- lvalues ----
    def lval(self, n, frame, fn):
        """(address, bit position or None, width) of an object node."""
        w = n.w
        if w == "*U":
            return self.eval(n.k[0], frame, fn), None, None
        if w == ".":
            a, _, _ = self.lval(n.k[0], frame, fn)
            st = self.typeof(n.k[0], frame, fn)
            off, bit, width, _, _ = self.layout(st)[1][int(n.k[1].w)]
            return a + off, bit, width
        if w in frame:
            return frame[w], None, None
        if w in self.addr:
            if w in self.bitpos:
                return self.addr[w], self.bitpos[w], 1
            return self.addr[w], None, None
        if w in self.func_addr:
            return self.func_addr[w], None, None
        raise EvalError("not an object: %s" % w)

    def read(self, n, frame, fn):
        a, bit, width = self.lval(n, frame, fn)
        if bit is not None:
            return (self.mem[a] >> bit) & ((1 << width) - 1)
        return self.load(a, self.typeof(n, frame, fn))

    def write(self, n, v, frame, fn):
        a, bit, width = self.lval(n, frame, fn)
        t = self.typeof(n, frame, fn)
        if t in self.structs or t in self.typedefs:
            size = self.size(t)
            self.mem[a:a + size] = self.mem[v:v + size]
            for i in range(size):
                if v + i in self.floats:
                    self.floats[a + i] = self.floats[v + i]
            return v
        v = wrap(v, t)
        if bit is not None:
            mask = ((1 << width) - 1) << bit
            self.mem[a] = (self.mem[a] & ~mask) | ((int(v) << bit) & mask)
            return int(v) & ((1 << width) - 1)
        self.store(a, v, t)
        return v

    # ---- values ----
    def eval(self, n, frame, fn):
        w, k = n.w, n.k
        t = self.typeof(n, frame, fn)
        if not k:
            if w.lstrip("-").isdigit():
                return int(w)
            if w.startswith("."):
                return float(w[1:])
            if t in self.structs or t in self.typedefs:
                return self.lval(n, frame, fn)[0]  # aggregates by address
            return self.read(n, frame, fn)
        if w in ("*U", "."):
            if t in self.structs or t in self.typedefs:
                return self.lval(n, frame, fn)[0]
            return self.read(n, frame, fn)
        if w == "&U":
            return self.lval(k[0], frame, fn)[0]
        if w == ":s":
            return self.strings[k[0].w]
        if w == "#":
            return self.size(k[0].w[1:])
        if w == "->":
            v = self.eval(k[0], frame, fn)
            if t not in FLOATS and isinstance(v, float):
                v = int(v)
            return wrap(v & 1 if t == "b" else v, t)
        if w in BINARY:
            return wrap(BINARY[w](self.eval(k[0], frame, fn), self.eval(k[1], frame, fn)), t)
        if w in RELATION:
            return int(RELATION[w](self.eval(k[0], frame, fn), self.eval(k[1], frame, fn)))
        if w == "&&":
            return int(bool(self.eval(k[0], frame, fn)) and bool(self.eval(k[1], frame, fn)))
        if w == "||":
            return int(bool(self.eval(k[0], frame, fn)) or bool(self.eval(k[1], frame, fn)))
        if w == "!":
            return int(not self.eval(k[0], frame, fn))
        if w == "-U":
            return wrap(-self.eval(k[0], frame, fn), t)
        if w == "~":
            return wrap(~self.eval(k[0], frame, fn), t)
        if w == "+U":
            return self.eval(k[0], frame, fn)
        if w == "=":
            return self.write(k[0], self.eval(k[1], frame, fn), frame, fn)
        if w[0] == "=" and w[1:] in BINARY:
            old = self.eval(k[0], frame, fn)
            return self.write(k[0], BINARY[w[1:]](old, self.eval(k[1], frame, fn)), frame, fn)
        if w in ("++", "--"):
            old = self.eval(k[0], frame, fn)
            step = self.eval(k[1], frame, fn)
            self.write(k[0], old + step if w == "++" else old - step, frame, fn)
            return old
        if w == "?":
            c = self.eval(k[0], frame, fn)
            return self.eval(k[1].k[0] if c else k[1].k[1], frame, fn)
        if w == ";":
            self.eval(k[0], frame, fn)
            return self.eval(k[1], frame, fn)
        if w == "(":
            nodes, a = [], k[1]
            while a.w == ",":
                nodes.append(a.k[0].k[0])
                a = a.k[1]
            if a.w == "(.":
                nodes.append(a.k[0])
            f = k[0]
            if f.w in BUILTINS:
                return BUILTINS[f.w](self, nodes, frame, fn)
            args = [(self.eval(x, frame, fn), self.typeof(x, frame, fn)) for x in nodes]
            name = f.w if f.w in self.funcs else self.addr_func.get(self.eval(f.k[0], frame, fn))
            return self.call(name, args)
        raise EvalError("cannot evaluate %s" % w)

    # ---- built-ins ----
    def va_start(self, nodes, frame, fn):
        if "$va" not in frame:
            raise EvalError("___va_start outside a variadic function")
        return frame["$va"]

    def va_arg(self, nodes, frame, fn):
        ap = self.eval(nodes[0], frame, fn)
        self.write(nodes[0], ap + self.size(self.typeof(nodes[1], frame, fn)), frame, fn)
        return ap

    def memcpy(self, nodes, frame, fn):
        d, src, n = (self.eval(x, frame, fn) for x in nodes)
        self.mem[d:d + n] = self.mem[src:src + n]
        for i in range(n):
            if src + i in self.floats:
                self.floats[d + i] = self.floats[src + i]
        return d

    def no_effect(self, nodes, frame, fn):
        for x in nodes:
            self.eval(x, frame, fn)
        return 0

    def call(self, name, args, depth=[0]):
        fn = self.funcs.get(name)
        if fn is None:
            raise EvalError("no definition of %s" % name)
        depth[0] += 1
        if depth[0] > 200:
            raise EvalError("calls nested too deep")
        mark = self.top
        frame = {}
        for v, t in fn.types.items():
            frame[v] = self.alloc(self.size(t) * fn.counts[v])
        if fn.variadic:
            # The extra arguments, one after another, for ___va_start.
            extra = args[len(fn.params):]
            frame["$va"] = a = self.alloc(sum(self.size(t) for _, t in extra))
            for v, t in extra:
                self.store(a, wrap(v, t), t)
                a += self.size(t)
        for p, (a, _) in zip(fn.params, args):
            t = fn.types[p]
            if t in self.structs:
                self.mem[frame[p]:frame[p] + self.size(t)] = self.mem[a:a + self.size(t)]
            else:
                self.store(frame[p], wrap(a, t), t)
        ret, pc, steps = 0, 0, 0
        while pc < len(fn.body):
            steps += 1
            if steps > 10**6:
                raise EvalError("%s runs too long" % name)
            n = fn.body[pc]
            pc += 1
            w = n.w
            if w in (":U", ":UE"):
                if w == ":UE":
                    break
                continue
            if w == "$U":
                pc = fn.labels[n.k[0].w]
            elif w == "$UE":
                break
            elif w == "$":
                if self.eval(n.k[0], frame, fn):
                    pc = fn.labels[n.k[1].w]
            elif w == "[\\":
                v = self.eval(n.k[0], frame, fn)
                a, target = n.k[1], None
                while a.w == ",":
                    case = a.k[0]
                    if target is None and wrap(int(case.k[0].w), self.typeof(n.k[0], frame, fn)) == v:
                        target = case.k[1].w
                    a = a.k[1]
                pc = fn.labels[target if target is not None else a.w]
            elif w == ")":
                ret = self.eval(n.k[0], frame, fn)
                if fn.ret in self.structs:
                    size = self.size(fn.ret)
                    buf = self.alloc(size)
                    self.mem[buf:buf + size] = self.mem[ret:ret + size]
                    ret, mark = buf, buf + size
                else:
                    ret = wrap(ret, fn.ret)
            else:
                self.eval(n, frame, fn)
        self.top = mark
        depth[0] -= 1
        return ret


    def value_of(self, name):
        a, t = self.addr[name], self.types[name]
        if name in self.bitpos:
            return (self.mem[a] >> self.bitpos[name]) & 1
        return self.load(a, t)


BUILTINS = {"___va_start": Program.va_start, "___va_arg": Program.va_arg,
            "___builtin_memcpy": Program.memcpy, "___nop": Program.no_effect,
            "___delay": Program.no_effect, "___delaywdt": Program.no_effect,
            "___delay3": Program.no_effect, "___builtin_software_breakpoint": Program.no_effect}


def show(v):
    if isinstance(v, float):
        return "%.17g" % v
    return "%d" % v


def main():
    args = sys.argv[1:]
    expect = args[:1] == ["--expect"]
    if expect:
        args = args[1:]
    if len(args) != 1:
        sys.stderr.write("usage: pceval.py [--expect] FILE\n")
        return 2
    with open(args[0], "rb") as f:
        text = f.read().decode("latin-1")
    try:
        prog = Program(text)
        prog.call("_main", [])
    except (EvalError, KeyError, IndexError, StopIteration, ValueError) as e:
        sys.stderr.write("pceval: %s\n" % e)
        return 1
    if expect:
        for n in prog.order:
            t = unqual(prog.types[n])
            if t in FLOATS or t == "b":
                continue  # not bytes of their own in the target's memory
            print("/* EXPECT %s:%d = %s */" % (n, prog.size(t), show(prog.value_of(n))))
        return 0
    print(" ".join("%s=%s" % (n[1:], show(prog.value_of(n))) for n in prog.order))
    return 0


if __name__ == "__main__":
    sys.exit(main())
