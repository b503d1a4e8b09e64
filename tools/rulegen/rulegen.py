#!/usr/bin/env python3
"""Code-selection rule generator.

Reads rule files (codegen/rules/*.rules, language in codegen/rules/RULES.md)
and the name tables (codegen/tables/*.def), checks every rule and writes the
matcher's tables: constexpr C++ records, transitions and candidate lists
(rules_tables.inc), a header of constants (rules_gen.h), a listing
(rules.lst) and a JSON name map (rules.json).

Nothing is written unless every check passed; the same input gives
byte-identical output. Errors are "file:line: error: text", exit status 1.

Usage: rulegen.py --defs DIR --out DIR [--profile NAME | --profile-file F]
                  [--depfile F] RULEFILE...
"""
import argparse
import json
import os
import re
import sys

# ---- target profiles ---------------------------------------------------------
# Everything target-specific the parser and checks read. qvgen's is complete;
# another code generator adds its own entry (or a JSON file of the same keys).
PROFILES = {
    "qvgen": {
        "pred_words": 4,           # predicate words per rule
        "pred_id_bits": 13,        # id field of a predicate word
        "pred_not": 0x2000, "pred_left": 0x4000, "pred_right": 0x8000,
        "first_goal": 97,          # goals start here; symbols are below
        "max_goal": 32767,         # candidate and goal numbers are signed 16-bit
        "tempreg": 100,            # memory temporaries: TEMPREG+n
        "class_base": 89,
        "fixed_goals": {"stmt": 97, "rewrite": 375},
        "access_goals": {"114": 1, "135": 1, "216": 1, "163": 2, "165": 3, "183": 4},
        "access_escapes": [19, 29, 57, 120],   # need an access-goal operand
        "assign_access_escapes": [120],        # left goal must be an access goal
        # The access classes each sequence may read on a core without the
        # enhanced instructions: classes 2 to 4 of E19 and E29, and class 2
        # of E120, write moviw/movwi. A rule whose condition lacks
        # "enhanced_cond" may apply on such a core.
        "plain_core_classes": {"19": [1], "29": [1], "120": [1, 3, 4]},
        "enhanced_cond": "KOR14E",
        "min_slots": 257,
        "max_chain": 8,            # longest chain path (the matcher records 9 rules)
        "switch_ops": ["SWITCH"],  # rules that may use the F escape
        "inline_ops": ["SEQCALL"], # rules that may use the O escape
        # operators the Q escape has a mnemonic for (a list: only with those
        # modifier numbers)
        "q_ops": {"NE": None, "AND": None, "PLUS": None, "APLUS": None, "POSTINC": None,
                  "MINUS": None, "POSTDEC": None, "LT": None, "AAND": None, "AMINUS": None,
                  "EQ": None, "ASHR": None, "AXOR": None, "AOR": None, "GE": None,
                  "SHR": None, "XOR": None, "OR": None, "AMOD": [5], "AMUL": [5],
                  "ADIV": [5], "ASHL": [5]},
        # run-time helpers are called by rewrites, never named by a template
        "helper_name": r"___[al]?[bwtlo](?:mul|div|mod)\b",
        "kinds": {"loc": 0, "left": 1, "right": 2, "own": 3, "loc4": 4,
                  "node": 5, "none": 6, "scratch": 7},
        "flags": {"SAMEREG": 0x8, "CALL": 0x10, "LSHARE": 0x20, "RSHARE": 0x40,
                  "HOLDSCRATCH": 0x80, "LOCREGS": 0x100, "LINHERIT": 0x200,
                  "RINHERIT": 0x400, "SRCREG": 0x800, "RREG": 0x1000,
                  "OWNREG": 0x2000, "VARREG": 0x4000, "NOTABLE": 0x20000},
        "range_flag": 0x10000,
        "warn_preds": ["ISUNSBYTE", "LUNSBYTE"],
        "namespace": "cgrules",
    },
}

# The 18-series code generator (qvgen18): its own name tables (the *_18.def
# files; the operator table is shared), statement goal 96 (operators end at
# 95), three predicate words, registers to 103 with TEMPREG 104, its access
# goals and the extraspecials that read operands through them. Locations
# come in any count; the number form "~" and the software-stack marks
# "+", "<", ">" may stand before a register escape G, X or Y.
PROFILES["qvgen18"] = dict(
    PROFILES["qvgen"],
    pred_words=3,
    first_goal=96,
    tempreg=104,
    class_base=94,
    fixed_goals={"stmt": 96, "rewrite": 293},
    access_goals={"108": 1, "129": 1, "172": 1, "207": 1, "114": 2, "152": 3, "131": 4},
    access_escapes=[21, 24, 49, 59, 61, 100, 101, 102, 103],
    assign_access_escapes=[],
    plain_core_classes={},
    inline_ops=None,     # "O" writes the operator word of any operand
    q_tokens=["!=", "%", "&", "*", "+", "++", "-", "--", "/", "<", "<<", "=%", "=&",
              "=*", "=+", "=-", "=/", "=<<", "==", "=>>", "=^", "=|", ">=", ">>", "^",
              "|", "~", "<<>=", ">><="],
    warn_preds=[],
    def_files={"conditions": "cgmode_18.def", "predicates": "predicates_18.def",
               "registers": "registers_18.def", "classes": "classes_18.def",
               "extraspecial": "extraspecial_18.def"},
    reg_format="named",  # QV_REG(n, "text", "rule name", weight, parts...)
    machine_regs=57,
    loc_counts=None,
    reg_prefixes="+<>~",
    header_first_goal=True,
)

ESCAPE_MODSEL = set("ABCEIKMNOPQSTVWZF~")
SELECTORS = set("NLRUH~")


class RuleError(Exception):
    pass


def fail(where, text):
    raise RuleError("%s:%d: error: %s" % (where[0], where[1], text))


# ---- name tables ---------------------------------------------------------------
def read_def(path, macro):
    """Rows of MACRO(a, b, ...) in a .def file, as lists of raw fields."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("//"):
                continue
            m = re.match(r"%s\((.*)\)$" % macro, line)
            if not m:
                fail((path, n), "expected %s(...)" % macro)
            rows.append(split_fields(m.group(1)))
    return rows


def split_fields(text):
    out, cur, q, i = [], "", False, 0
    while i < len(text):
        c = text[i]
        if q:
            if c == "\\" and i + 1 < len(text):
                cur += text[i + 1]
                i += 2
                continue
            if c == '"':
                q = False
            else:
                cur += c
        elif c == '"':
            q = True
        elif c == ",":
            out.append(cur.strip())
            cur = ""
        else:
            cur += c
        i += 1
    out.append(cur.strip())
    return out


DEF_ROLES = ("operators", "conditions", "predicates", "registers", "classes", "extraspecial")


class Tables:
    def __init__(self, defs, profile=None):
        j = lambda n: os.path.join(defs, n)
        names = dict((r, r + ".def") for r in DEF_ROLES)
        names.update((profile or {}).get("def_files", {}))
        self.files = [j(names[r]) for r in DEF_ROLES]
        named = (profile or {}).get("reg_format") == "named"
        self.ops = {}      # name or token -> code
        self.opname = {}   # code -> name
        self.optoken = {}
        for code, tok, name in read_def(j("operators.def"), "QV_OP"):
            code = int(code)
            self.ops[name] = code
            self.ops['"%s"' % tok] = code
            self.opname[code] = name
            self.optoken[code] = tok
        self.conds = {name: 1 << int(bit) for bit, name in read_def(self.files[1], "QV_COND")}
        self.preds = {name: int(i) for i, name in read_def(self.files[2], "QV_PRED")}
        self.regs = {}
        self.regnames = {}
        self.regparts = {}
        self.regdup = {}      # rule names two registers share (named tables)
        for row in read_def(self.files[3], "QV_REG"):
            n = int(row[0])
            self.regnames[n] = row[1]
            if named:
                # the rule name, then the parts after the weight
                if row[2] in self.regs:
                    self.regdup.setdefault(row[2], [self.regs[row[2]]]).append(n)
                elif row[2]:
                    self.regs[row[2]] = n
                self.regparts[n] = [int(x) for x in row[4:]]
            else:
                self.regs.setdefault(row[1], n)   # a repeated name means the first
                self.regparts[n] = [int(x) for x in row[3:]]
        self.classes = {}
        for row in read_def(self.files[4], "QV_CLASS"):
            self.classes[row[1]] = int(row[0])
        self.eseq = {int(r[0]) for r in read_def(self.files[5], "QV_ESEQ")}


# ---- rule files ----------------------------------------------------------------
class Rule:
    def __init__(self, where, goal, rhs):
        self.where = where
        self.goal = goal          # goal name
        self.rhs = rhs            # ("op", name, [operand goals]) | ("chain", g) | ("range", lo, hi)
        self.name = None
        self.cond = []
        self.preds = []
        self.attrs = {}
        self.flags = []
        self.kind = None
        self.cost = None
        self.template = None
        self.after = None
        self.locs = []
        self.text = ""
        self.number = 0


class Parser:
    def __init__(self, profile):
        self.p = profile
        self.goals = {}        # name -> (number or None, where, access)
        self.goal_order = []
        self.rules = []
        self.stack = []
        self.sources = []

    def parse_file(self, path, where=None):
        real = os.path.realpath(path)
        if real in self.stack:
            fail(where, "include cycle: %s" % " -> ".join(self.stack[self.stack.index(real):] + [real]))
        if not os.path.exists(path):
            fail(where or (path, 0), "cannot read rule file %s" % path)
        self.stack.append(real)
        self.sources.append(path)
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        i = 0
        cur = None
        while i < len(lines):
            raw = lines[i]
            w = (path, i + 1)
            i += 1
            line = strip_comment(raw).strip()
            if not line:
                continue
            if cur is not None:
                if line == "end":
                    self.rules.append(cur)
                    cur = None
                    continue
                cur.text += "\n" + raw.rstrip()
                key, _, rest = line.partition(" ")
                if key in ("code", "after", "pre", "post"):
                    first = rest.strip()
                    if first.startswith("|"):
                        first = first[1:].strip()
                    block = [first] if first else []
                    while i < len(lines) and lines[i].strip().startswith("|"):
                        cur.text += "\n" + lines[i].rstrip()
                        block.append(lines[i].strip()[1:].strip())
                        i += 1
                    text = "\n".join(("\x08" + b[1:].lstrip()) if b.startswith("^") else b for b in block)
                    field = {"code": "template", "pre": "template", "after": "after", "post": "after"}[key]
                    if key in ("pre", "post"):
                        cur.attrs["rewrite"] = True
                    setattr(cur, field, unquote_all(text, w))
                else:
                    self.attr(cur, key, rest.strip(), w)
                continue
            key, _, rest = line.partition(" ")
            if key == "include":
                name = unquote(rest.strip(), w)
                self.parse_file(os.path.join(os.path.dirname(path), name), w)
            elif key == "goal":
                self.goal_decl(rest, w)
            elif key == "rule":
                cur = self.rule_line(rest, w)
                cur.text = raw.rstrip()
                if cur.attrs.get("oneline"):
                    self.rules.append(cur)
                    cur = None
            else:
                fail(w, "unknown statement '%s'" % key)
        if cur is not None:
            fail(cur.where, "rule without 'end'")
        self.stack.pop()

    def goal_decl(self, rest, w):
        m = re.match(r"(\w+)(?:\s*=\s*(\d+)\s+fixed)?(?:\s+access=(\d+))?\s*$", rest.strip())
        if not m:
            fail(w, "bad goal declaration")
        name, num, acc = m.group(1), m.group(2), m.group(3)
        if name in self.goals:
            fail(w, "goal '%s' declared twice" % name)
        num = int(num) if num else None
        if num is not None and (num < self.p["first_goal"] or num > self.p["max_goal"]):
            fail(w, "goal number %d outside %d..%d" % (num, self.p["first_goal"], self.p["max_goal"]))
        self.goals[name] = [num, w, int(acc) if acc else 0]
        self.goal_order.append(name)

    def rule_line(self, rest, w):
        m = re.match(r"(\w+)\s*<-\s*(.*)$", rest)
        if not m:
            fail(w, "expected 'rule GOAL <- RHS'")
        goal, rhs = m.group(1), m.group(2).strip()
        oneline = False
        if re.search(r"(^|\s)end$", rhs):
            oneline = True
            rhs = rhs[:-3].strip()
        tmpl = None
        mt = re.search(r'\s("(?:[^"\\]|\\.)*")$', " " + rhs)
        if mt:
            tmpl = unquote(mt.group(1), w)
            rhs = (" " + rhs)[: mt.start()].strip()
        mr = re.match(r"CONST\s+in\s+(-?\d+)\s*\.\.\s*(-?\d+)$", rhs)
        if mr:
            r = Rule(w, goal, ("range", int(mr.group(1)), int(mr.group(2))))
        else:
            mo = re.match(r'("(?:[^"\\]|\\.)*"|=?[A-Za-z_]\w*)\s*(?:\((.*)\))?$', rhs)
            if not mo:
                fail(w, "bad right-hand side '%s'" % rhs)
            head, args = mo.group(1), mo.group(2)
            if args is not None:
                ops = [a.strip() for a in args.split(",")] if args.strip() else []
                if len(ops) > 2:
                    fail(w, "an operator takes at most two operand goals")
                r = Rule(w, goal, ("op", head, ops))
            else:
                r = Rule(w, goal, ("leaf", head))
        r.template = tmpl
        r.attrs["oneline"] = oneline
        return r

    def attr(self, r, key, val, w):
        words = val.split()
        if key == "name":
            r.name = val
        elif key == "cond":
            r.cond += words
        elif key == "pred":
            r.preds += words
            r.attrs.setdefault("predw", w)
        elif key in ("lwant", "rwant", "result", "scratch"):
            r.attrs[key] = (val, w)
        elif key == "clobber":
            r.attrs["clobber"] = (words, w)
        elif key == "flags":
            r.flags += [(x, w) for x in words]
        elif key == "kind":
            r.kind = (val, w)
        elif key == "cost":
            if not re.match(r"^\d+$", val):
                fail(w, "bad cost '%s'" % val)
            r.cost = int(val)
        elif key in ("loc", "replace"):
            r.locs.append(unquote(val, w))
            if key == "replace":
                r.attrs["rewrite"] = True
        else:
            fail(w, "unknown attribute '%s'" % key)


def strip_comment(line):
    out, q = "", False
    for i, c in enumerate(line):
        if c == '"' and (i == 0 or line[i - 1] != "\\"):
            q = not q
        if c == "#" and not q:
            break
        out += c
    return out


def unquote(s, w):
    s = s.strip()
    if len(s) < 2 or s[0] != '"' or s[-1] != '"':
        fail(w, "expected a quoted text")
    return unescape(s[1:-1])


def unquote_all(text, w):
    return "\n".join(unescape(l[1:-1]) if len(l) >= 2 and l[0] == l[-1] == '"' else l
                     for l in text.split("\n"))


def unescape(s):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t", "b": "\x08", "r": "\r"}.get(m.group(1), m.group(1)), s)


# ---- template scan ---------------------------------------------------------------
def scan_template(text):
    """Yields (letter, modifiers, selector) for each escape of a template."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        i += 1
        if c == ";":
            if i < n and text[i] == ";":
                i += 1
                continue
            # the rest of a location string lists register elements
            continue
        if c in "DH" and i < n and text[i] == c:
            i += 1
            c = c.lower()
        if c in ESCAPE_MODSEL or c in "dh":
            mods, i = scan_mods(text, i)
            sel, i = scan_selector(text, i)
            yield c, mods, sel
        elif c in "GXY":
            j = i
            while i < n and text[i].isdigit():
                i += 1
            digits = text[j:i]
            sel, i = scan_selector(text, i)
            yield c, digits, sel
        elif c == "J":
            sel, i = scan_path(text, i)
            yield "~", "", sel
        elif c in "LRU":
            yield "~", "", c


def scan_selector(text, i):
    """The selector after an escape's modifiers ("" when none follows)."""
    if i < len(text) and text[i] in SELECTORS:
        return text[i], i + 1
    if i < len(text) and text[i] == "J":
        return scan_path(text, i + 1)
    return "", i


def scan_mods(text, i):
    j, n = i, len(text)
    while i < n:
        c = text[i]
        if c in "+-" and i + 1 < n and (text[i + 1].isdigit() or text[i + 1] == "!"):
            i += 2
            while i < n and text[i].isdigit():
                i += 1
        elif c in "<>":
            while i < n and text[i] == c:
                i += 1
        elif c in "=!" and i + 1 < n and text[i + 1].isdigit():
            i += 1
            while i < n and text[i].isdigit():
                i += 1
        elif c.isdigit():
            while i < n and text[i].isdigit():
                i += 1
            if i < n and text[i] == "/":
                i += 1
                while i < n and text[i].isdigit():
                    i += 1
        else:
            break
    return text[j:i], i


def scan_path(text, i):
    j, n = i, len(text)
    while i < n and text[i] not in "N~" and not text[i].isspace() and text[i] not in ",;":
        i += 1
    path = text[j:i]
    if i < n and text[i] in "N~":
        i += 1
    return "J" + path, i


# ---- checks and numbering ------------------------------------------------------------
class Generator:
    def __init__(self, profile, tables, parser):
        self.p, self.t, self.ps = profile, tables, parser
        self.warnings = []

    def goal_number(self, name, w):
        if name.startswith("="):
            r = self.named.get(name[1:])
            if r is None:
                fail(w, "unknown rule name '%s'" % name[1:])
            return ("rule", r)
        if name not in self.ps.goals:
            fail(w, "unknown goal '%s'" % name)
        return self.goal_num[name]

    def run(self):
        p, t, ps = self.p, self.t, self.ps
        self.named = {}
        for r in ps.rules:
            if r.name:
                if r.name in self.named:
                    fail(r.where, "rule name '%s' used twice" % r.name)
                self.named[r.name] = r
        for k, r in enumerate(ps.rules, 1):
            r.number = k
        # goals: fixed numbers first, then the free ones in declaration order
        fixed_by_role = {v: k for k, v in p["fixed_goals"].items()}
        used = {}
        for name in ps.goal_order:
            num, w, _ = ps.goals[name]
            if num is not None:
                if num in used:
                    fail(w, "goal number %d already taken by '%s'" % (num, used[num]))
                used[num] = name
        for role, num in p["fixed_goals"].items():
            if num not in used:
                fail((ps.sources[0], 1), "the %s goal %d is not declared" % (role, num))
        self.goal_num = {}
        nxt = p["first_goal"]
        for name in ps.goal_order:
            num, w, acc = ps.goals[name]
            if num is None:
                while nxt in used:
                    nxt += 1
                num = nxt
                used[num] = name
                ps.goals[name][0] = num
            if acc and str(num) not in p["access_goals"]:
                fail(w, "goal '%s' (%d) is not an access goal of this target" % (name, num))
            self.goal_num[name] = num
        for num, cls in p["access_goals"].items():
            num = int(num)
            if num in used and ps.goals[used[num]][2] != cls:
                fail(ps.goals[used[num]][1], "goal %d must be declared access=%d" % (num, cls))
        self.rule_base = max(used) + 1
        if self.rule_base + len(ps.rules) > p["max_goal"]:
            fail((ps.sources[0], 1), "goal numbers pass %d" % p["max_goal"])
        for r in ps.rules:
            self.check_rule(r)
        self.check_chains()
        self.build_lists()

    def reg_number(self, text, w, allow_class=True):
        text = text.strip()
        if text.startswith('"') and text.endswith('"'):
            text = text[1:-1]
        if text in self.t.regdup:
            fail(w, "register name '%s' is ambiguous: registers %s have it"
                 % (text, " and ".join(str(n) for n in self.t.regdup[text])))
        if text in self.t.regs:
            return self.t.regs[text]
        if allow_class and text in self.t.classes:
            return self.t.classes[text]
        m = re.match(r"TEMPREG(\d*)$", text)
        if m:
            return self.p["tempreg"] + int(m.group(1) or 0)
        fail(w, "unknown register or class '%s'" % text)

    def check_rule(self, r):
        p, t = self.p, self.t
        w = r.where
        r.goal_n = self.goal_number(r.goal, w)
        if isinstance(r.goal_n, tuple):
            fail(w, "a rule's goal must be a declared goal")
        r.left = r.right = 0
        r.low = r.high = 0
        r.flag_bits = 0
        if r.rhs[0] == "range":
            r.op = t.ops["CONST"]
            r.low, r.high = r.rhs[1], r.rhs[2]
            if r.low > r.high:
                fail(w, "range %d..%d: low above high" % (r.low, r.high))
            r.flag_bits |= p["range_flag"]
        elif r.rhs[0] == "leaf":
            if r.rhs[1] in t.ops:
                r.rhs = ("op", r.rhs[1], [])
                r.op = t.ops[r.rhs[1]]
            elif r.rhs[1].startswith("=") or r.rhs[1] in self.ps.goals:
                r.rhs = ("chain", r.rhs[1])
                r.op = self.goal_ref(r.rhs[1], w)
            else:
                fail(w, "unknown operator or goal '%s'" % r.rhs[1])
        else:
            if r.rhs[1] not in t.ops:
                fail(w, "unknown operator %s" % r.rhs[1])
            r.op = t.ops[r.rhs[1]]
            ops = [self.goal_ref(g, w) for g in r.rhs[2]]
            r.left = ops[0] if ops else 0
            r.right = ops[1] if len(ops) > 1 else 0
        r.cond_bits = 0
        for c in r.cond:
            if c not in t.conds:
                fail(w, "unknown condition word '%s'" % c)
            r.cond_bits |= t.conds[c]
        if len(r.preds) > p["pred_words"]:
            fail(r.attrs.get("predw", w), "%d predicate words, at most %d" % (len(r.preds), p["pred_words"]))
        r.pred_words = []
        for word in r.preds:
            # "!", "L." and "R." prefixes in either order
            m = re.match(r"^(!?)(?:([LR])\.)?(!?)(.*)$", word)
            name = m.group(4)
            v = p["pred_not"] if m.group(1) or m.group(3) else 0
            v |= {"L": p["pred_left"], "R": p["pred_right"], None: 0}[m.group(2)]
            if name not in t.preds:
                fail(r.attrs.get("predw", w), "unknown predicate '%s'" % name)
            if name in p["warn_preds"]:
                self.warnings.append("%s:%d: warning: predicate %s tests \"class not 2\", not the sign"
                                     % (w[0], w[1], name))
            r.pred_words.append(v | t.preds[name])
        for key in ("lwant", "rwant", "result", "scratch"):
            val = r.attrs.get(key)
            setattr(r, key, self.reg_number(*val) if val else 0)
        r.clobber_mask = 0
        if "clobber" in r.attrs:
            words, cw = r.attrs["clobber"]
            for x in words:
                n = self.reg_number(x, cw, allow_class=False)
                r.clobber_mask |= self.reg_mask(n)
        for f, fw in r.flags:
            if f not in p["flags"]:
                fail(fw, "unknown flag '%s'" % f)
            r.flag_bits |= p["flags"][f]
        kind = 0
        if r.kind:
            if r.kind[0] not in p["kinds"]:
                fail(r.kind[1], "unknown result kind '%s'" % r.kind[0])
            kind = p["kinds"][r.kind[0]]
        elif r.rhs[0] == "chain":
            kind = p["kinds"]["left"]
        r.flag_bits |= kind
        if kind == p["kinds"]["own"] and not r.result:
            fail(w, "result kind 'own' needs a result register")
        if kind == p["kinds"]["scratch"] and not r.scratch:
            fail(w, "result kind 'scratch' needs a scratch register")
        if r.flag_bits & p["flags"]["SAMEREG"] and not r.right:
            fail(w, "SAMEREG needs two operands")
        counts = p.get("loc_counts", (0, 1, 2, 3, 4))
        if counts is not None and len(r.locs) not in counts:
            fail(w, "a rule has at most 4 location strings")
        # a rewrite rule's texts are p-code text, not templates
        rewrite = r.attrs.get("rewrite") or r.goal_n == p["fixed_goals"]["rewrite"]
        for text in (r.template, r.after, *r.locs):
            if text and not rewrite:
                self.check_template(r, text)

    def goal_ref(self, name, w):
        g = self.goal_number(name, w)
        if isinstance(g, tuple):
            return ("rule", g[1])
        return g

    def reg_mask(self, n):
        if n in self._masks():
            return self._masks()[n]
        return 0

    def _masks(self):
        if hasattr(self, "_mask_cache"):
            return self._mask_cache
        rows = self.t.regparts
        masks = {}
        own = self.p.get("machine_regs", 56)

        def mask(n):
            if n in masks:
                return masks[n]
            if rows[n]:
                m = 0
                for c in rows[n]:
                    m |= mask(c)
            elif n <= own:
                m = 1 << (n - 1)
            elif n == 86 and "machine_regs" not in self.p:
                m = 1 << 56
            else:
                m = 0
            masks[n] = m
            return m

        for n in rows:
            mask(n)
        self._mask_cache = masks
        return masks

    def check_template(self, r, text):
        p, t, w = self.p, self.t, r.where
        unary = not r.right
        for m in re.finditer(r"([+<>~])([GXY])", text):
            # qvgen's byte selection "~" may stand before G as well
            if m.group(1) not in p.get("reg_prefixes", "~"):
                fail(w, "'%s' before the register escape %s: not in this target's templates"
                     % (m.group(1), m.group(2)))
        for letter, mods, sel in scan_template(text):
            if sel == "R" and unary and r.rhs[0] == "op":
                fail(w, "selector R in a rule without a right operand")
            if sel.startswith("J") and not re.match(r"^J[01]*$", sel):
                fail(w, "bad J path '%s' (steps are 0 and 1)" % sel[1:])
            for a, b in re.findall(r"(\d+)/(\d+)", mods):
                if int(b) == 0 or int(a) >= int(b):
                    fail(w, "byte selection %s/%s: part outside the parts" % (a, b))
            if letter == "E":
                m = re.match(r"^(\d+)", mods)
                num = int(m.group(1)) if m else -1
                if num not in t.eseq:
                    fail(w, "unknown special sequence E%s" % (num if num >= 0 else ""))
                if num in p["access_escapes"]:
                    self.check_access(r, num, sel)
            if letter == "O" and p["inline_ops"] is not None and t.opname.get(r.op) not in p["inline_ops"]:
                fail(w, "escape O outside an in-line operator rule")
            if letter == "F" and t.opname.get(r.op) not in p["switch_ops"]:
                fail(w, "escape F outside a switch rule")
            if letter == "Q" and sel in ("N", "~", "U", "H", "") and r.rhs[0] == "op":
                m = re.match(r"^(\d+)", mods)
                k = int(m.group(1)) if m else 0
                name = t.opname.get(r.op)
                qops = p["q_ops"]
                if "q_tokens" in p:
                    qops = {t.opname[t.ops['"%s"' % tok]]: None for tok in p["q_tokens"]}
                ks = qops.get(name, [])
                if name not in qops or (ks is not None and k not in ks):
                    fail(w, "escape Q: operator %s has no mnemonic for %d" % (name, k))
        if re.search(p["helper_name"], text):
            fail(w, "a template names a run-time helper (helpers are called by rewrites)")

    def check_access(self, r, num, sel):
        """The special sequence reads its operand through an access goal."""
        goal = r.right if sel == "R" else r.left
        if sel in ("N", "~", "U", "H", ""):
            goal = r.left
        r.attrs.setdefault("access_checks", []).append((num, goal))
        if num in self.p["assign_access_escapes"] and not self.is_access(r.left):
            fail(r.where, "E%d: left goal is not an access goal" % num)

    def is_access(self, g):
        return not isinstance(g, tuple) and str(g) in self.p["access_goals"]

    def chain_targets(self):
        out = {}
        for r in self.ps.rules:
            if r.rhs[0] == "chain":
                out.setdefault(r.goal_n, []).append(r)
        return out

    def check_chains(self):
        chains = self.chain_targets()
        names = {v: k for k, v in self.goal_num.items()}
        state = {}
        longest = {}

        def visit(g, path):
            if state.get(g) == 1:
                cyc = path[path.index(g):] + [g]
                r = chains[g][0]
                fail(r.where, "chain cycle: %s" % " -> ".join(names.get(x, str(x)) for x in cyc))
            if state.get(g) == 2:
                return longest[g]
            state[g] = 1
            best = 0
            for r in chains.get(g, []):
                tgt = r.op
                if isinstance(tgt, tuple):
                    continue
                best = max(best, 1 + visit(tgt, path + [g]))
            state[g] = 2
            longest[g] = best
            return best

        for g in sorted(chains):
            if visit(g, []) > self.p["max_chain"]:
                r = chains[g][0]
                fail(r.where, "chain path of %d rules from goal '%s', at most %d"
                     % (longest[g], names[g], self.p["max_chain"]))
        # operands of access-reading special sequences
        for r in self.ps.rules:
            for num, goal in r.attrs.get("access_checks", []):
                if not goal:
                    fail(r.where, "E%d needs an operand goal" % num)
                self.check_access_goal(r, num, goal, chains)
                self.check_plain_core(r, num, goal)

    def check_plain_core(self, r, num, goal):
        """A rule that may apply on a core without the enhanced instructions
        reads its sequence's operands only in the classes that core has."""
        allowed = self.p.get("plain_core_classes", {}).get(str(num))
        if allowed is None or self.p.get("enhanced_cond") in r.cond:
            return
        goals = [goal]
        if num in self.p["assign_access_escapes"] and r.right:
            goals.append(r.right)  # the source operand of the assignment
        names = {v: k for k, v in self.goal_num.items()}
        for g in goals:
            for cls in sorted(self.classes_reached(g, 0)):
                if cls not in allowed:
                    fail(r.where, "E%d reads goal '%s' in access class %d, which needs the condition %s"
                         % (num, names.get(g, str(g)), cls, self.p["enhanced_cond"]))

    def classes_reached(self, g, depth):
        """The access classes of the access goals g is or chains into."""
        if isinstance(g, tuple) or depth > self.p["max_chain"]:
            return set()
        if self.is_access(g):
            return {self.p["access_goals"][str(g)]}
        out = set()
        for x in self.ps.rules:
            if x.goal_n == g and x.rhs[0] == "chain":
                out |= self.classes_reached(x.op, depth + 1)
        return out

    def check_access_goal(self, r, num, goal, chains):
        if isinstance(goal, tuple) or self.is_access(goal):
            return
        for x in self.ps.rules:
            if x.goal_n == goal:
                if x.rhs[0] != "chain" or not self.reaches_access(x.op, chains, 0):
                    fail(r.where, "E%d: operand goal has candidate %s (line %d) that is not a chain into an access goal"
                         % (num, self.rule_label(x), x.where[1]))

    def reaches_access(self, g, chains, depth):
        if isinstance(g, tuple) or depth > self.p["max_chain"]:
            return False
        if self.is_access(g):
            return True
        cands = [x for x in self.ps.rules if x.goal_n == g]
        return bool(cands) and all(x.rhs[0] == "chain" and self.reaches_access(x.op, chains, depth + 1)
                                   for x in cands)

    def rule_label(self, r):
        return r.name or "%s <- %s" % (r.goal, rhs_text(r))

    def cost(self, r):
        if r.cost is not None:
            return r.cost
        return len([l for l in (r.template or "").split("\n") if l.strip()])

    def resolve(self, g):
        return self.rule_base + g[1].number if isinstance(g, tuple) else g

    def build_lists(self):
        """Candidate lists per (goal, symbol), cheapest first, then file order."""
        rules = self.ps.rules
        for r in rules:
            r.op_n = self.resolve(r.op)
            r.left_n = self.resolve(r.left)
            r.right_n = self.resolve(r.right)
        direct = {}
        chains = {}
        for r in rules:
            if r.op_n < self.p["first_goal"]:
                direct.setdefault(r.goal_n, {}).setdefault(r.op_n, []).append(r)
            else:
                chains.setdefault(r.goal_n, []).append(r)
        memo = {}

        def symbols(g):
            """Symbols for which goal g has candidates."""
            if g >= self.rule_base:
                x = rules[g - self.rule_base - 1]
                return symbols(x.op_n) if x.op_n >= self.p["first_goal"] else {x.op_n}
            if g in memo:
                return memo[g]
            memo[g] = set()
            s = set(direct.get(g, {}))
            for c in chains.get(g, []):
                s |= symbols(c.op_n)
            memo[g] = s
            return s

        trans = {}
        for g in sorted(set(self.goal_num.values())):
            for s in sorted(symbols(g)):
                cands = list(direct.get(g, {}).get(s, []))
                cands += [c for c in chains.get(g, []) if s in symbols(c.op_n)]
                cands.sort(key=lambda x: (self.cost(x), x.number))
                trans[(g, s)] = [c.number for c in cands]
        self.trans = trans
        # shared tails: longest lists first, a list that is a tail of one already
        # stored points into it
        pool = [0]
        tails = {}
        self.trans_next = {}
        order = sorted((k for k in trans if len(trans[k]) > 1), key=lambda k: (-len(trans[k]), k))
        for k in order:
            lst = tuple(trans[k])
            if lst in tails:
                self.trans_next[k] = tails[lst]
                continue
            start = len(pool)
            pool += list(lst[:-1]) + [-lst[-1]]
            for i in range(len(lst)):
                tails.setdefault(lst[i:], start + i)
            self.trans_next[k] = start
        for k in trans:
            if len(trans[k]) == 1:
                self.trans_next[k] = -trans[k][0]
        self.rulelist = pool
        n = max(self.p["min_slots"], 2 * len(trans))
        while not is_prime(n):
            n += 1
        self.slots = n
        table = [None] * n
        self.probe_max = 0
        for (g, s) in sorted(trans):
            h = (g * s) % (1 << 32) % n
            steps = 1
            while table[h] is not None:
                h = (h + 1) % n
                steps += 1
            table[h] = (g, s, self.trans_next[(g, s)])
            self.probe_max = max(self.probe_max, steps)
        self.table = table


def is_prime(n):
    if n < 2:
        return False
    i = 2
    while i * i <= n:
        if n % i == 0:
            return False
        i += 1
    return True


def rhs_text(r):
    if r.rhs[0] == "range":
        return "CONST in %d..%d" % (r.rhs[1], r.rhs[2])
    if r.rhs[0] == "chain":
        return r.rhs[1]
    return "%s(%s)" % (r.rhs[1], ", ".join(r.rhs[2])) if r.rhs[2] else r.rhs[1]


# ---- output ----------------------------------------------------------------------------
def c_str(s):
    if s is None:
        return "nullptr"
    out = '"'
    for ch in s.encode("utf-8"):
        c = chr(ch)
        if c == "\\":
            out += "\\\\"
        elif c == '"':
            out += '\\"'
        elif c == "\n":
            out += "\\n"
        elif 32 <= ch < 127:
            out += c
        else:
            out += '\\%03o' % ch
    return out + '"'


def emit(gen, out_dir, sources, defs_files):
    p, ps, t = gen.p, gen.ps, gen.t
    ns = p["namespace"]
    rules = ps.rules
    hdr = []
    hdr.append("// Generated by tools/rulegen/rulegen.py from the rule files; do not edit.")
    hdr.append("#pragma once")
    hdr.append("#include <cstdint>")
    hdr.append("namespace %s {" % ns)
    hdr.append("constexpr uint32_t kStmtGoal = %d;" % p["fixed_goals"]["stmt"])
    hdr.append("constexpr uint32_t kRewriteGoal = %d;" % p["fixed_goals"]["rewrite"])
    hdr.append("constexpr uint32_t kRuleBase = %d;" % gen.rule_base)
    hdr.append("constexpr uint32_t kTransSlots = %d;" % gen.slots)
    hdr.append("constexpr uint32_t kRuleCount = %d; // records 0..kRuleCount-1" % (len(rules) + 1))
    hdr.append("constexpr uint32_t kRuleListSize = %d;" % len(gen.rulelist))
    if p.get("header_first_goal"):
        # the matcher's first goal (cgen.h), when it is not qvgen's 97
        hdr.append("#define QV_RULES_FIRST_GOAL %d // operators are below" % p["first_goal"])
    hdr.append("// Access class of an operand goal read by the special sequences; 0 for others.")
    hdr.append("constexpr int accessClassOfGoal(uint32_t goal) {")
    hdr.append("  switch (goal) {")
    for num in sorted(int(x) for x in p["access_goals"]):
        hdr.append("  case %d: return %d;" % (num, p["access_goals"][str(num)]))
    hdr.append("  default: return 0;")
    hdr.append("  }")
    hdr.append("}")
    hdr.append("// Goals by name: kGoal_<name>.")
    for name in ps.goal_order:
        hdr.append("constexpr uint32_t kGoal_%s = %d;" % (name, gen.goal_num[name]))
    hdr.append("// Named rules: kRule_<name>.")
    for r in rules:
        if r.name:
            hdr.append("constexpr uint32_t kRule_%s = %d;" % (r.name, r.number))
    hdr.append("} // namespace %s" % ns)
    inc = []
    inc.append("// Generated by tools/rulegen/rulegen.py from the rule files; do not edit.")
    inc.append("// Included by the matcher's table module inside namespace %s." % ns)
    locpool = [None]
    for r in rules:
        r.locidx = len(locpool) if r.locs else 0
        locpool += r.locs
    inc.append("constexpr const char *kLocPool[] = {")
    for s in locpool:
        inc.append("  %s," % c_str(s))
    inc.append("};")
    inc.append("constexpr RuleRecord kRules[kRuleCount] = {")
    inc.append("  {},")
    for r in rules:
        preds = (r.pred_words + [0] * 4)[:4]
        inc.append("  // %d %s:%d" % (r.number, os.path.basename(r.where[0]), r.where[1]))
        inc.append("  {0x%xu, {%s}, %du, %du, %dll, %dll, %du, %du, 0x%xull, %du, %du, %du, %s, %s, %du, %s, 0x%xu},"
                   % (r.cond_bits, ", ".join("0x%xu" % x for x in preds), r.lwant, r.rwant, r.low, r.high,
                      r.result, r.scratch, r.clobber_mask, r.op_n, r.left_n, r.right_n,
                      c_str(r.template), c_str(r.after), len(r.locs),
                      ("kLocPool + %d" % r.locidx) if r.locs else "nullptr", r.flag_bits))
    inc.append("};")
    inc.append("constexpr Transition kTrans[kTransSlots] = {")
    for e in gen.table:
        inc.append("  {%d, %d, %d}," % e if e else "  {0, 0, 0},")
    inc.append("};")
    inc.append("constexpr int16_t kRuleList[kRuleListSize] = {")
    for i in range(0, len(gen.rulelist), 16):
        inc.append("  " + " ".join("%d," % x for x in gen.rulelist[i:i + 16]))
    inc.append("};")
    inc.append("constexpr const char *kRuleNames[kRuleCount] = {")
    inc.append('  "",')
    for r in rules:
        inc.append("  %s," % c_str(gen.rule_label(r)))
    inc.append("};")
    inc.append("constexpr const char *kPredNames[] = {")
    inc.append('  "",')
    byid = {v: k for k, v in t.preds.items()}
    for i in range(1, max(byid) + 1):
        inc.append("  %s," % c_str(byid.get(i, "")))
    inc.append("};")
    # listing
    lst = ["Code-selection rules: %d rules, %d goals, rule base %d" % (len(rules), len(ps.goals), gen.rule_base), ""]
    names = {v: k for k, v in gen.goal_num.items()}
    gname = lambda g: names.get(g) or ("=%s" % (rules[g - gen.rule_base - 1].name or g - gen.rule_base)
                                       if g >= gen.rule_base else t.opname.get(g, str(g)))
    for r in rules:
        lst.append("rule %d  %s:%d" % (r.number, os.path.relpath(r.where[0]) if False else os.path.basename(r.where[0]), r.where[1]))
        lst.append("  goal %s (%d)  op %s (%d)  left %s  right %s  cost %d" % (
            r.goal, r.goal_n, gname(r.op_n), r.op_n, gname(r.left_n) if r.left_n else "-",
            gname(r.right_n) if r.right_n else "-", gen.cost(r)))
        lst.append("  cond 0x%x  pred %s  flags 0x%x  lwant %d  rwant %d  result %d  scratch %d  clobber 0x%x"
                   % (r.cond_bits, " ".join("0x%x" % x for x in r.pred_words) or "-", r.flag_bits,
                      r.lwant, r.rwant, r.result, r.scratch, r.clobber_mask))
        for line in r.text.split("\n"):
            lst.append("  | " + line)
        lst.append("")
    lst.append("Candidate lists:")
    for (g, s) in sorted(gen.trans):
        lst.append("  (%s, %s) -> %d: %s" % (gname(g), t.opname.get(s, str(s)), gen.trans_next[(g, s)],
                                            " ".join(str(x) for x in gen.trans[(g, s)])))
    used = sum(1 for e in gen.table if e)
    lst.append("")
    lst.append("Hash: %d slots, %d used, longest probe %d, list pool %d entries"
               % (gen.slots, used, gen.probe_max, len(gen.rulelist)))
    covered = {s for (g, s) in gen.trans}
    lst.append("Operators without a rule: " + " ".join(t.opname[c] for c in sorted(t.opname) if c not in covered))
    js = {"goals": {k: gen.goal_num[k] for k in ps.goal_order},
          "rules": {r.name: r.number for r in rules if r.name},
          "ruleBase": gen.rule_base, "transSlots": gen.slots}
    files = {
        "rules_gen.h": "\n".join(hdr) + "\n",
        "rules_tables.inc": "\n".join(inc) + "\n",
        "rules.lst": "\n".join(lst) + "\n",
        "rules.json": json.dumps(js, indent=1, sort_keys=True) + "\n",
    }
    os.makedirs(out_dir, exist_ok=True)
    for name, text in files.items():
        # written every run (the build compares times), each file renamed
        # into place whole
        path = os.path.join(out_dir, name)
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(tmp, path)


def main(argv):
    ap = argparse.ArgumentParser(description="Check code-selection rules and write the matcher's tables.")
    ap.add_argument("--defs", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--profile", default="qvgen")
    ap.add_argument("--profile-file")
    ap.add_argument("rules", nargs="+")
    a = ap.parse_args(argv)
    if a.profile_file:
        with open(a.profile_file, encoding="utf-8") as f:
            profile = dict(PROFILES["qvgen"], **json.load(f))
    else:
        profile = PROFILES[a.profile]
    try:
        tables = Tables(a.defs, profile)
        parser = Parser(profile)
        for f in a.rules:
            parser.parse_file(f)
        gen = Generator(profile, tables, parser)
        gen.run()
    except RuleError as e:
        print(str(e), file=sys.stderr)
        return 1
    for wmsg in gen.warnings:
        print(wmsg, file=sys.stderr)
    emit(gen, a.out, a.rules, tables.files)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
