#!/usr/bin/env python3
"""Runs the integer p-code of one program from _main and prints the
program's file-level objects as "name=value" words on one line.

Usage: pceval.py FILE

Values have the widths of their type codes (two's complement, wrapping):
c/uc/a 8 bits, s/us/i/ui 16, l/ul 32, o/uo 64; a truth value is 0 or 1;
a conversion to the boolean type "a" gives 0 or 1 and one to the bit type
"b" keeps the low bit. Written from cstandin/PCODE.md, independently of the
front end's writer.
"""
import sys

WIDTH = {"c": (8, True), "uc": (8, False), "a": (8, False), "s": (16, True),
         "us": (16, False), "i": (16, True), "ui": (16, False), "l": (32, True),
         "ul": (32, False), "o": (64, True), "uo": (64, False), "b": (1, False),
         "v": (64, True)}
ARITY = {"!": 1, "!=": 2, "$": 2, "$U": 1, "$UE": 1, "%": 2, "&": 2, "&&": 2,
         "(": 2, "(.": 1, ")": 1, "*": 2, "+": 2, "++": 2, ",": 2, "-": 2,
         "--": 2, "->": 2, "-U": 1, "..": 0, "/": 2, ":": 2, ":U": 1,
         ":UE": 1, ";": 2, "<": 2, "<<": 2, "<=": 2, "=": 2, "=%": 2, "=&": 2,
         "=*": 2, "=+": 2, "=-": 2, "=/": 2, "=<<": 2, "==": 2, "=>>": 2,
         "=^": 2, "=|": 2, ">": 2, ">=": 2, ">>": 2, "?": 2, "^": 2, "|": 2,
         "||": 2, "~": 1, "+U": 1}
LOGICAL = {"!", "!=", "==", "<", "<=", ">", ">=", "&&", "||"}


class EvalError(Exception):
    pass


def unqual(t):
    i = 0
    while i < len(t) and t[i].isupper():
        i += 1
    return t[i:]


def wrap(v, t):
    if t == "a":
        return 1 if v else 0
    bits, signed = WIDTH.get(t, (64, True))
    v &= (1 << bits) - 1
    if signed and v >> (bits - 1):
        v -= 1 << bits
    return v


def cdiv(a, b):
    if b == 0:
        raise EvalError("division by zero")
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
    def __init__(self, name, ret):
        self.name, self.ret = name, ret
        self.params, self.body, self.labels, self.types = [], [], {}, {}


class Program:
    def __init__(self, text):
        self.types = {}      # global name -> type
        self.values = {}     # global name -> value
        self.order = []      # file-level objects in order
        self.funcs = {}
        fn, level, fn_level, pending = None, 0, 0, None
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
            if head == "[v":
                name, t, cls = body[0], unqual(body[1][1:]), body[-1]
                if len(body) >= 5 and cls[0] != "`" and body[3][0] in "Ss":
                    cls = body[3]
                if t.startswith("("):
                    if body[2] == "1":
                        pending = Function(name, t[1:])
                    self.types.setdefault(name, t)
                elif fn and cls[0] in "Pp":
                    fn.params.append(name)
                    fn.types[name] = t
                elif fn and cls[0] in "Aa":
                    fn.types[name] = t
                else:
                    self.types[name] = t
                    self.values.setdefault(name, 0)
                    if fn is None and body[2] != "0" and name.startswith("_") \
                            and name not in self.order:
                        self.order.append(name)
            elif head == "[i":
                node, _ = parse(body, 1)
                self.values[body[0]] = self.eval(node, {}, None)
            elif head == "[e" and fn:
                node, _ = parse(body)
                if node.w in (":U", ":UE") and node.k[0].w.lstrip("-").isdigit():
                    fn.labels[node.k[0].w] = len(fn.body)
                fn.body.append(node)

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
            t = self.types[n.k[0].w][1:]
        elif w == ")":
            t = fn.ret
        elif w in ("?", ";"):
            t = self.typeof(n.k[1], frame, fn)
        elif w in ARITY and n.k:
            t = self.typeof(n.k[0], frame, fn)
        elif w.lstrip("-").isdigit():
            t = "l"
        elif fn and w in fn.types:
            t = fn.types[w]
        else:
            t = self.types.get(w, "i")
        n.t = t
        return t

    # ---- values ----
    def load(self, name, frame):
        return frame[name] if name in frame else self.values[name]

    def store(self, name, v, frame):
        if name in frame:
            frame[name] = v
        else:
            self.values[name] = v

    def eval(self, n, frame, fn):
        w, k = n.w, n.k
        t = self.typeof(n, frame, fn)
        if not k:
            if w.lstrip("-").isdigit():
                return int(w)
            return self.load(w, frame)
        if w == "->":
            v = self.eval(k[0], frame, fn)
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
            v = wrap(self.eval(k[1], frame, fn), t)
            self.store(k[0].w, v, frame)
            return v
        if w[0] == "=" and w[1:] in BINARY:
            old = self.load(k[0].w, frame)
            v = wrap(BINARY[w[1:]](old, self.eval(k[1], frame, fn)), t)
            self.store(k[0].w, v, frame)
            return v
        if w in ("++", "--"):
            old = self.load(k[0].w, frame)
            step = self.eval(k[1], frame, fn)
            self.store(k[0].w, wrap(old + step if w == "++" else old - step, t), frame)
            return old
        if w == "?":
            c = self.eval(k[0], frame, fn)
            return self.eval(k[1].k[0] if c else k[1].k[1], frame, fn)
        if w == ";":
            self.eval(k[0], frame, fn)
            return self.eval(k[1], frame, fn)
        if w == "(":
            args, a = [], k[1]
            while a.w == ",":
                args.append(self.eval(a.k[0].k[0], frame, fn))
                a = a.k[1]
            if a.w == "(.":
                args.append(self.eval(a.k[0], frame, fn))
            return self.call(k[0].w, args)
        raise EvalError("cannot evaluate %s" % w)

    def call(self, name, args, depth=[0]):
        fn = self.funcs.get(name)
        if fn is None:
            raise EvalError("no definition of %s" % name)
        depth[0] += 1
        if depth[0] > 200:
            raise EvalError("calls nested too deep")
        frame = {p: wrap(a, fn.types[p]) for p, a in zip(fn.params, args)}
        for v in fn.types:
            frame.setdefault(v, 0)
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
            elif w == ")":
                ret = wrap(self.eval(n.k[0], frame, fn), fn.ret)
            else:
                self.eval(n, frame, fn)
        depth[0] -= 1
        return ret


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: pceval.py FILE\n")
        return 2
    with open(sys.argv[1], "rb") as f:
        prog = Program(f.read().decode("latin-1"))
    try:
        prog.call("_main", [])
    except (EvalError, KeyError) as e:
        sys.stderr.write("pceval: %s\n" % e)
        return 1
    print(" ".join("%s=%d" % (n[1:], prog.values[n]) for n in prog.order))
    return 0


if __name__ == "__main__":
    sys.exit(main())
