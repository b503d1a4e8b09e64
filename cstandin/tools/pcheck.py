#!/usr/bin/env python3
"""Checks p-code files against cstandin/PCODE.md and the code generator's
reading of the records, operators and typed trees.

Usage: pcheck.py FILE...

Exits 0 without output when every file is good; otherwise prints one
"file:line: finding" line per fault and exits 1. Written independently of
the writer in cstandin/pcw: it shares no code with it.
"""
import re
import sys

# The first line of every p-code file.
FIRST_LINE = "Version 4.0 TAL-ZEN Software Intermediate Code"

# Operand counts of the operator tokens (the reader's operator table).
ARITY = {
    "!": 1, "!=": 2, "#": 1, "#T": 1, "$": 2, "$U": 1, "$UE": 1, "%": 2,
    "&": 2, "&&": 2, "&U": 1, "(": 2, "(.": 1, "(1": 1, "(2": 1, "(3": 1,
    "(4": 1, ")": 1, "*": 2, "*U": 1, "+": 2, "++": 2, "+U": 1, ",": 2,
    "-": 2, "--": 2, "->": 2, "-U": 1, ".": 2, "..": 0, "/": 2, ":": 2,
    ":=": 2, ":U": 1, ":UE": 1, ":s": 1, ";": 2, "<": 2, "<<": 2, "<=": 2,
    "=": 2, "=%": 2, "=&": 2, "=*": 2, "=+": 2, "=-": 2, "=/": 2, "=<<": 2,
    "==": 2, "=>>": 2, "=^": 2, "=|": 2, ">": 2, ">=": 2, ">>": 2, "?": 2,
    "@": 1, "[\\": 2, "^": 2, "|": 2, "||": 2, "~": 1,
}
LOGICAL = {"!", "!=", "==", "<", "<=", ">", ">=", "&&", "||"}
SAME_TYPE = {"+", "-", "*", "/", "%", "&", "|", "^", "<<", ">>",
             "==", "!=", "<", "<=", ">", ">="}
ASSIGN = {"=", "=+", "=-", "=*", "=/", "=%", "=&", "=|", "=^", "=<<", "=>>",
          "++", "--"}
LABEL_OPS = {"$U", "$UE", ":U", ":UE", ":s"}
BASIC = {"i", "s", "c", "l", "o", "ui", "us", "uc", "ul", "uo", "f", "d",
         "x", "ux", "nx", "unx", "a", "b", "v", "m", "um"}
QUAL_LETTERS = set("DVFNISTQJUEHLAWPXYZCRBMK")
HEADS = {"[;", "[a", "[c", "[e", "[f", "[i", "[n", "[p", "[s", "[t", "[u",
         "[v", "[x", "{", "}"}
NUMBER = re.compile(r"^-?[0-9]+[A-Z]*$")
NAME = re.compile(r"^[A-Za-z_]")
MAX_LABEL = 2**31 - 1


class Fault(Exception):
    pass


def unqual(t):
    i = 0
    while i < len(t) and t[i].isupper() and not (i + 1 < len(t) and t[i + 1].isdigit()):
        i += 1
    return t[i:]


def check_type(t):
    """True when t is a well-formed type string."""
    depth = 0
    while True:
        depth += 1
        if depth > 1000:
            return False
        q = 0
        while q < len(t) and t[q].isupper() and not (q + 1 < len(t) and t[q + 1].isdigit()):
            if t[q] not in QUAL_LETTERS:
                return False
            q += 1
        t = t[q:]
        if not t:
            return False
        if t[0] in "(*":
            t = t[1:]
            continue
        return t in BASIC or re.fullmatch(r"[A-Z][0-9]+", t) is not None


class Node:
    __slots__ = ("word", "kids", "type")

    def __init__(self, word):
        self.word, self.kids, self.type = word, [], None


class Checker:
    def __init__(self, path):
        self.path = path
        self.findings = []
        self.scopes = [{}]       # name -> type string (qualified)
        self.classes = {}        # function name -> class word
        self.fn = None           # the function whose body is open
        self.fn_level = 0
        self.expect_brace = None
        self.line = 0
        self.members = {}        # struct or union tag -> member types
        self.typedefs = {}       # A<n> -> element type string

    def find(self, msg, line=None):
        self.findings.append("%s:%d: %s" % (self.path, line or self.line, msg))

    # ---- names ----
    def lookup(self, name):
        for s in reversed(self.scopes):
            if name in s:
                return s[name]
        return None

    # ---- expressions ----
    def parse(self, words, pos):
        """Prefix expression from words[pos]; returns (node, next pos)."""
        if pos >= len(words):
            raise Fault("expression cut off")
        root = Node(words[pos])
        stack = [(root, ARITY.get(words[pos], 0) if words[pos] in ARITY else 0)]
        pos += 1
        self.leaf_check(root)
        while stack:
            node, need = stack[-1]
            if len(node.kids) == need:
                stack.pop()
                continue
            if len(stack) > 1000:
                raise Fault("expression nested deeper than 1000 levels")
            if pos >= len(words):
                raise Fault("expression cut off")
            kid = Node(words[pos])
            pos += 1
            self.leaf_check(kid)
            node.kids.append(kid)
            if kid.word in ARITY:
                stack.append((kid, ARITY[kid.word]))
        return root, pos

    def leaf_check(self, n):
        w = n.word
        if w in ARITY or NUMBER.match(w):
            return
        if w[0] in "`'":
            if not check_type(w[1:]):
                self.find("bad type string %s" % w)
            return
        if NAME.match(w):
            return
        if w[0] == "." and len(w) > 1:
            return
        self.find("unknown word %s" % w)

    def typeof(self, n, ret):
        w = n.word
        if n.type is not None:
            return n.type
        if w in ARITY:
            k = [self.typeof(c, ret) for c in n.kids]
            if w in LOGICAL:
                t = "b"
            elif w == "..":
                t = "v"
            elif w == "->":
                t = k[1]
            elif w == "*U":
                t = unqual(self.resolve(k[0])[1:]) if self.resolve(k[0]).startswith("*") else "?"
                if t in self.typedefs:
                    t = unqual(self.typedefs[t])
            elif w == "&U":
                t = "*" + self.inner(n.kids[0])
            elif w == ":s":
                t = "*uc"
            elif w == "#":
                t = "l"
            elif w == ".":
                t = self.member(n, k[0])
            elif w == "(":
                t = k[0][1:] if k[0].startswith("(") else "?"
            elif w == ")":
                t = ret
            elif w in ("?", ";"):
                t = k[1]
            else:
                t = k[0] if k else "v"
        elif NUMBER.match(w):
            t = "l"
        elif w[0] in "`'":
            t = unqual(w[1:])
        elif NAME.match(w):
            d = self.lookup(w)
            t = unqual(d) if d is not None else "?"
        else:
            t = "?"
        n.type = t
        return t

    def resolve(self, t):
        return t

    def inner(self, n):
        """The type "&U n" points to: an array object's innermost element."""
        w = n.word
        d = self.lookup(w) if NAME.match(w) and w[0] not in "`'" else None
        if d is not None:
            t = d
            while unqual(t) in self.typedefs:
                t = self.typedefs[unqual(t)]
            return t
        return n.type

    def member(self, n, left):
        """The type of member n.kids[1] of the struct left is, or of the
        struct a type word names (a member offset)."""
        idx = n.kids[1].word
        if not NUMBER.match(idx):
            self.find("member index %s is not a number" % idx)
            return "?"
        tag = left
        mem = self.members.get(tag)
        if mem is None or int(idx) >= len(mem):
            self.find("member %s of %s that has no such member" % (idx, tag))
            return "?"
        if n.kids[0].word[0] == "`":
            return "l"
        t = unqual(mem[int(idx)])
        while t in self.typedefs:
            t = unqual(self.typedefs[t])
        return t

    def check_switch(self, n):
        """"[\ SEL , $ v L ... Ldefault": case values and labels bare."""
        a = n.kids[1]
        while a.word == ",":
            c = a.kids[0]
            if c.word != "$" or not all(NUMBER.match(x.word) for x in c.kids):
                self.find("bad case of a switch")
            else:
                self.jumps.append(("$", c.kids[1].word, self.line))
            a = a.kids[1]
        if not NUMBER.match(a.word):
            self.find("switch without its default label")
        else:
            self.jumps.append(("$U", a.word, self.line))

    def check_expr(self, root, ret):
        """Typing and operand rules over the whole tree (iteratively)."""
        self.typeof_all(root, ret)
        todo = [root]
        while todo:
            n = todo.pop()
            w = n.word
            if w == "[\\":
                self.check_switch(n)
                todo.append(n.kids[0])
                continue
            todo.extend(n.kids)
            if w not in ARITY:
                if NAME.match(w) and w[0] not in "`'" and not NUMBER.match(w):
                    if self.lookup(w) is None:
                        self.find("%s used before its declaration" % w)
                continue
            k = n.kids
            for i, c in enumerate(k):
                if NUMBER.match(c.word):
                    ok = (w == "->" and i == 0) or w in LABEL_OPS or (w == "$" and i == 1) \
                        or (w == "." and i == 1)
                    if not ok:
                        self.find("bare constant %s as an operand of %s" % (c.word, w))
            ptr_step = w in ("+", "-", "=+", "=-", "++", "--") and k[0].type.startswith("*") \
                and k[1].type == "x"
            if w in SAME_TYPE and k[0].type != k[1].type and not ptr_step:
                self.find("operands of different types (%s, %s) for %s" % (k[0].type, k[1].type, w))
            if w in ASSIGN and k[0].type != k[1].type and not ptr_step:
                self.find("%s of a %s value to a %s" % (w, k[1].type, k[0].type))
            if w == ":" and k[0].type != k[1].type and "v" not in (k[0].type, k[1].type):
                self.find("alternatives of different types (%s, %s)" % (k[0].type, k[1].type))
            if w == ")" and k[0].type != ret:
                self.find("return of a %s value from a function returning %s" % (k[0].type, ret))
            if w == "->" and k[1].word[0] not in "`'":
                self.find("conversion without a type operand")
            conds = {"$": [0], "?": [0], "&&": [0, 1], "||": [0, 1], "!": [0]}.get(w, [])
            for i in conds:
                if k[i].word not in LOGICAL:
                    self.find("condition of %s is not logical" % w)
            if w == "(":
                self.check_call(n)

    def typeof_all(self, root, ret):
        order, todo = [], [root]
        while todo:
            n = todo.pop()
            order.append(n)
            todo.extend(n.kids)
        for n in reversed(order):
            self.typeof(n, ret)

    def check_call(self, n):
        fn = n.kids[0].word
        cls = self.classes.get(fn)
        if cls is None or "?" in cls:
            return
        params = cls.split("`")[1:]
        variadic = "v" in cls.split("`")[0]
        args, a = [], n.kids[1]
        while a.word == ",":
            args.append(a.kids[0])
            a = a.kids[1]
        if a.word == "(.":
            args.append(a)
        elif a.word != "..":
            self.find("bad argument list of %s" % fn)
        if len(args) < len(params) or (len(args) > len(params) and not variadic):
            self.find("%s called with %d arguments for %d parameters" % (fn, len(args), len(params)))
        for arg, p in zip(args, params):
            if arg.type != unqual(p):
                self.find("argument of type %s for a %s parameter of %s" % (arg.type, unqual(p), fn))

    # ---- records ----
    def record(self, words):
        head = words[0]
        if head not in HEADS:
            raise Fault("unknown record head %s" % head)
        if self.expect_brace and head != "{":
            self.find("function %s has no body after its definition" % self.expect_brace[0])
            self.expect_brace = None
        if head == "[;":
            if len(words) > 1 and words[1] == '<"' and words[-1] != '">':
                self.find("assembly record not closed by \">")
            if len(words) > 1 and words[1] == '<"' and '">' in words[2:-1]:
                self.find("assembly record with a word \"> inside")
            return
        if head == "{":
            self.scopes.append({})
            if self.expect_brace:
                self.open_function(*self.expect_brace)
                self.expect_brace = None
            elif self.fn is None:
                self.find("block outside a function")
            return
        if head == "}":
            if len(self.scopes) == 1:
                raise Fault("} without {")
            self.scopes.pop()
            if self.fn and len(self.scopes) == self.fn_level:
                self.close_function()
            return
        if words[-1] != "]":
            raise Fault("record without ]")
        body = words[1:-1]
        if head in ("[s", "[u"):
            self.aggregate(body)
        elif head == "[a":
            if not body or not all(NUMBER.match(b) for b in body) or body[-1] != "0":
                self.find("bad string literal record")
        elif head == "[v":
            self.var(body)
        elif head == "[e":
            self.stmt(body)
        elif head == "[i":
            if not body:
                raise Fault("initialiser without a name")
            if self.lookup(body[0]) is None:
                self.find("initialiser of undeclared %s" % body[0])
            pos = 1
            while pos < len(body):
                node, pos = self.parse(body, pos)
                self.check_expr(node, "v")

    def aggregate(self, body):
        if not body:
            raise Fault("struct record without a tag")
        tag, mem, pos = body[0], [], 1
        while pos < len(body):
            if body[pos].startswith(":"):
                if not re.fullmatch(r":[1-8]", body[pos]):
                    self.find("bad bit-field width %s" % body[pos])
                pos += 1
            if pos >= len(body) or body[pos][0] != "`" or not check_type(body[pos][1:]):
                raise Fault("bad member of %s" % tag)
            t = body[pos][1:]
            self.check_named(t)
            _, pos = self.parse(body, pos + 1)
            mem.append(t)
        self.members[tag] = mem

    def check_named(self, t):
        """A typedef name A<n> must be declared before it is used."""
        m = re.search(r"A[0-9]+$", t)
        if m and m.group(0) not in self.typedefs:
            self.find("%s used before its declaration" % m.group(0))

    def var(self, body):
        if len(body) < 3:
            raise Fault("declaration too short")
        name, tw = body[0], body[1]
        if tw[0] != "`" or not check_type(tw[1:]):
            self.find("bad type word %s" % tw)
        pos = 2
        while pos < len(body) and (body[pos] == "'" or body[pos][0] in "~@"):
            pos += 1
        count, pos = self.parse(body, pos)
        if pos >= len(body):
            raise Fault("declaration without a class word")
        cls = body[pos]
        rest = body[pos + 1:]
        t = tw[1:]
        self.check_named(t)
        if cls == "T":
            self.typedefs[name] = t
        is_fn = unqual(t).startswith("(")
        if is_fn:
            if not re.fullmatch(r"[EeSsAaTt](\?|f?[0-9]*v?)(@[0-9]+)?(`[^`]+)*", cls):
                self.find("bad function class word %s" % cls)
            for p in cls.split("`")[1:]:
                if not check_type(p):
                    self.find("bad parameter type %s" % p)
            old = self.classes.get(name)
            if old is not None and old != cls:
                self.find("class word %s of %s differs from %s" % (cls, name, old))
            self.classes[name] = cls
        elif not re.fullmatch(r"([EeSsAaTt]|[PpRr][0-9]+)(@.*)?", cls):
            self.find("bad class word %s" % cls)
        if rest and not (cls[0] in "Ss" and len(rest) == 1):
            self.find("extra words in declaration of %s" % name)
        if cls[0] in "PpRr" and (self.fn is None or len(self.scopes) <= self.fn_level):
            self.find("parameter %s outside a function body" % name)
        if count.word not in ("0", "1") and not is_fn:
            self.typeof_all(count, "v")
        self.scopes[-1][name] = t
        if is_fn and count.word == "1":
            if self.fn:
                self.find("function %s defined inside %s" % (name, self.fn))
            self.expect_brace = (name, unqual(t)[1:], self.line)

    def open_function(self, name, ret, line):
        self.fn, self.ret, self.fn_level = name, ret, len(self.scopes) - 1
        self.stmts = 0
        self.labels, self.jumps, self.ends, self.last_ue = {}, [], [], False

    def stmt(self, body):
        node, pos = self.parse(body, 0)
        if pos != len(body):
            raise Fault("extra words after the statement")
        if self.fn is None:
            self.find("statement outside a function")
            return
        self.stmts += 1
        w = node.word
        if self.stmts == 1 and not (w == ":U" and node.kids[0].word == self.fn):
            self.find("first statement of %s is not its entry label" % self.fn)
        self.last_ue = w == ":UE"
        if w == ":UE":
            self.ends.append(node.kids[0].word)
        elif w == ":U" and NUMBER.match(node.kids[0].word):
            lab = node.kids[0].word
            if lab in self.labels:
                self.find("label %s placed twice" % lab)
            self.labels[lab] = self.line
        elif w in ("$U", "$UE"):
            self.jumps.append((w, node.kids[0].word, self.line))
        elif w == "$":
            self.jumps.append((w, node.kids[1].word, self.line))
        for lab in [j[1] for j in self.jumps[-1:]] + ([node.kids[0].word] if w in (":U", ":UE") and NUMBER.match(node.kids[0].word) else []):
            if NUMBER.match(lab) and not 1 <= int(lab) <= MAX_LABEL:
                self.find("label %s out of range" % lab)
        self.check_expr(node, self.ret)

    def close_function(self):
        name = self.fn
        if len(self.ends) != 1:
            self.find("function %s has %d end labels" % (name, len(self.ends)))
        elif not self.last_ue:
            self.find("last statement of %s is not its end label" % name)
        for kind, lab, line in self.jumps:
            if kind == "$UE":
                if not self.ends or lab != self.ends[0]:
                    self.find("return jump to %s, not the end label" % lab, line)
            elif lab not in self.labels:
                self.find("jump to undefined label %s" % lab, line)
        self.fn = None

    # ---- the file ----
    def run(self, text):
        lines = text.split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        if not lines or lines[0] != FIRST_LINE:
            self.line = 1
            self.find("first line is not " + FIRST_LINE)
        if len(lines) < 2 or not re.fullmatch(r"\[p k\S* \]", lines[1]):
            self.line = 2
            self.find("second line is not the stamp record")
        for i, l in enumerate(lines[2:], 3):
            self.line = i
            if l.startswith('"'):
                m = re.fullmatch(r'"([0-9]+)( .+)?', l)
                if not m or not 1 <= int(m.group(1)) <= MAX_LABEL:
                    self.find("bad marker %s" % l)
                continue
            words = l.split()
            if not words:
                self.find("empty line")
                continue
            if any(len(w) > 510 for w in words):
                self.find("word over 510 characters")
            try:
                self.record(words)
            except Fault as f:
                self.find(str(f))
        self.line = len(lines)
        if self.fn or self.expect_brace:
            self.find("function body not closed")
        if len(self.scopes) != 1:
            self.find("block not closed")
        return self.findings


def main():
    sys.setrecursionlimit(10000)
    if len(sys.argv) < 2:
        sys.stderr.write("usage: pcheck.py FILE...\n")
        return 2
    bad = False
    for p in sys.argv[1:]:
        try:
            with open(p, "rb") as f:
                text = f.read().decode("latin-1")
        except OSError as e:
            print("%s:0: cannot read: %s" % (p, e.strerror))
            bad = True
            continue
        findings = Checker(p).run(text)
        for f in findings:
            print(f)
        bad = bad or bool(findings)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
