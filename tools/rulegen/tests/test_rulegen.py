"""Tests of the code-selection rule generator over small rule files."""
import io
import json
import os
import re
import shutil
import sys
import tempfile
import unittest
from contextlib import redirect_stderr

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import rulegen  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
DEFS = os.environ.get("RULEGEN_DEFS", os.path.join(ROOT, "codegen", "tables"))
RULES = os.environ.get("RULEGEN_RULES", os.path.join(ROOT, "codegen", "rules"))

# The fixed goals every rule file of this target declares.
HEAD = """goal stmt = 97 fixed
goal rewrite = 375 fixed
goal mem1 = 114 fixed access=1
goal mem1v = 135 fixed access=1
goal mem1c = 216 fixed access=1
goal mem2 = 163 fixed access=2
goal mem3 = 165 fixed access=3
goal mem4 = 183 fixed access=4
"""


class Base(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="rulegen")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write(self, name, text):
        path = os.path.join(self.dir, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def run_gen(self, text, out="out", extra=(), name="t.rules"):
        path = self.write(name, text)
        err = io.StringIO()
        with redirect_stderr(err):
            rc = rulegen.main(["--defs", DEFS, "--out", os.path.join(self.dir, out), *extra, path])
        return rc, err.getvalue(), path

    def generator(self, text):
        path = self.write("g.rules", text)
        prof = rulegen.PROFILES["qvgen"]
        ps = rulegen.Parser(prof)
        ps.parse_file(path)
        gen = rulegen.Generator(prof, rulegen.Tables(DEFS), ps)
        gen.run()
        return gen

    def read(self, name, out="out"):
        with open(os.path.join(self.dir, out, name)) as f:
            return f.read()


def emitted_tables(inc):
    """kTrans and kRuleList as written into rules_tables.inc."""
    trans = re.search(r"kTrans\[kTransSlots\] = \{(.*?)\n\};", inc, re.S).group(1)
    slots = [tuple(int(x) for x in m) for m in re.findall(r"\{(-?\d+), (-?\d+), (-?\d+)\}", trans)]
    lst = re.search(r"kRuleList\[kRuleListSize\] = \{(.*?)\n\};", inc, re.S).group(1)
    return slots, [int(x) for x in re.findall(r"-?\d+", lst)]


def py_transition(slots, goal, symbol):
    """The matcher's lookup, for automaton goals."""
    n = len(slots)
    h = (goal * symbol) % (1 << 32) % n
    for _ in range(n):
        g, s, nxt = slots[h]
        if nxt == 0:
            return 0
        if g == goal and s == symbol:
            return nxt
        h = (h + 1) % n
    return 0


def py_candidates(lst, v):
    if v < 0:
        return [-v]
    out = []
    while True:
        e = lst[v]
        out.append(abs(e))
        if e < 0:
            return out
        v += 1


class Generation(Base):
    def test_project_rules_build(self):
        rc, err, _ = self.run_gen('include "%s"\n' % os.path.join(RULES, "midrange.rules"))
        self.assertEqual(rc, 0, err)
        names = json.loads(self.read("rules.json"))
        self.assertEqual(names["goals"]["stmt"], 97)
        self.assertEqual(names["goals"]["rewrite"], 375)
        self.assertIn("kStmtGoal = 97;", self.read("rules_gen.h"))

    def test_fixed_goals_amid_free_ones_and_rule_base(self):
        gen = self.generator(HEAD + "goal a\ngoal b = 98 fixed\ngoal c\n"
                             "rule a <- CONST in 0..1 end\nrule c <- a end\nrule b <- c end\n")
        self.assertEqual(gen.goal_num["a"], 99)
        self.assertEqual(gen.goal_num["b"], 98)
        self.assertEqual(gen.goal_num["c"], 100)
        self.assertEqual(gen.rule_base, 376)  # one above the highest automaton goal

    def test_lookup_over_emitted_arrays_and_probe_wrap(self):
        # Pick goals whose transitions share the last home slot so the probe
        # must wrap to slot 0.
        ops = rulegen.Tables(DEFS).opname
        pairs = [(g, s) for g in range(98, 113) for s in sorted(ops) if g * s % 257 == 256]
        self.assertGreaterEqual(len(pairs), 2)
        text = HEAD
        for k, (g, s) in enumerate(pairs[:2]):
            text += "goal w%d = %d fixed\nrule w%d <- %s end\n" % (k, g, k, ops[s])
        text += ("goal v\nrule v <- PLUS(mem1, mem1) \"addwf L,w\" end\n"
                 "rule v <- PLUS(mem1, v) \"a\\nb\" end\nrule v <- MINUS(mem1, v) end\n"
                 "rule mem1 <- ID end\n")
        rc, err, _ = self.run_gen(text)
        self.assertEqual(rc, 0, err)
        slots, lst = emitted_tables(self.read("rules_tables.inc"))
        self.assertEqual(len(slots), 257)
        gen = self.generator(text)
        for (g, s), want in gen.trans.items():
            self.assertEqual(py_candidates(lst, py_transition(slots, g, s)), want, (g, s))
        self.assertEqual(slots[0][:2], pairs[1])  # stored after the wrap
        self.assertEqual(py_transition(slots, 97, 3), 0)

    def test_cost_order_and_shared_tails(self):
        gen = self.generator(HEAD + """goal e
goal f
rule e <- PLUS(mem1, mem1)
  code | a
       | b
       | c
end
rule e <- PLUS(mem1, mem1) "a" end
rule e <- PLUS(mem1, mem1)
  cost 2
end
rule mem1 <- ID end
rule stmt <- PLUS(mem1, mem1) "x" end
rule stmt <- MINUS(mem1, mem1) "y" end
rule e <- MUL(mem1, mem1) "m" end
rule f <- PLUS(mem1, mem1) "p" end
rule f <- MUL(mem1, mem1) "q" end
rule stmt <- e
  cost 50
end
rule stmt <- f
  cost 60
end
""")
        self.assertEqual(gen.trans[(gen.goal_num["e"], 21)], [2, 3, 1])  # by cost
        # Both statement lists end with the two fallback chains (rules 10
        # and 11); the MUL list is the PLUS list's tail and is stored inside it.
        self.assertEqual(gen.trans[(97, 21)], [5, 10, 11])
        self.assertEqual(gen.trans[(97, 19)], [10, 11])
        pool = gen.rulelist
        plus = gen.trans_next[(97, 21)]
        self.assertEqual(pool[plus:plus + 3], [5, 10, -11])
        self.assertEqual(gen.trans_next[(97, 19)], plus + 1)

    def test_two_runs_identical(self):
        with open(os.path.join(RULES, "midrange.rules")) as f:
            text = f.read()
        for name in os.listdir(RULES):
            if name.endswith(".rules") and name != "midrange.rules":
                shutil.copy(os.path.join(RULES, name), self.dir)
        self.assertEqual(self.run_gen(text, "a", name="midrange.rules")[0], 0)
        self.assertEqual(self.run_gen(text, "b", name="midrange.rules")[0], 0)
        for f in ("rules_gen.h", "rules_tables.inc", "rules.lst", "rules.json"):
            self.assertEqual(self.read(f, "a"), self.read(f, "b"), f)

    def test_worked_examples_are_expressible(self):
        gen = self.generator(HEAD + r"""goal val
goal any
rule val <- mem1 end
rule stmt <- RETURN(val)
  name ret_reent
  cond KOR14E
  pred REENT ISBYTE !RETV_IN_WREG
  result "btemp+0"
  kind none
  code movwf XN
  loc ""
end
rule val <- "++"(mem1, val)
  name inc_reent
  pred REENT ISBYTE
  result BYTETEMP
  clobber wreg status,2 status,0
  kind own
  flags OWNREG
  code | movf ~GL,w
       | movwf XN
       | movlw Q1NR
       | addwf ~GL,f
  loc "XN"
end
rule val <- CONST in 0..255 end
rule any <- val
  pred !STRUCT8
  kind left
  flags LINHERIT
  loc "L"
end
rule val <- STAR(mem2) "#error - eeprom qualified pointers with side effects are not accepted for this expression" end
rule stmt <- any
  name boolchain
  pred !IS_BOOL_OP !IS_BOOLEAN_BIT
end
rule rewrite <- CONV(=boolchain)
  pred IS_BOOL
  replace "-> != L -> -> 0 `i `W9L `a"
end
rule mem1 <- ID end
rule mem2 <- ID end
""")
        r = {x.name: x for x in gen.ps.rules if x.name}
        ret = r["ret_reent"]
        self.assertEqual((ret.op_n, ret.result, ret.flag_bits & 7, ret.locs), (18, 11, 6, [""]))
        self.assertEqual(ret.pred_words, [2, 1, 0x2000 | 3])
        inc = r["inc_reent"]
        self.assertEqual((inc.result, inc.flag_bits, inc.clobber_mask), (89, 3 | 0x2000, 0x301))
        self.assertEqual(inc.template, "movf ~GL,w\nmovwf XN\nmovlw Q1NR\naddwf ~GL,f")
        rw = gen.ps.rules[-3]
        self.assertEqual(rw.left_n, gen.rule_base + r["boolchain"].number)
        self.assertEqual(rw.locs[0], "-> != L -> -> 0 `i `W9L `a")

    def test_rewrite_texts_are_not_templates(self):
        # O, selectors and helper names belong to p-code text: no template check.
        gen = self.generator(HEAD + r"""rule rewrite <- MUL(mem1, mem1)
  name mul_helper
  replace "( ___W2Nmul (. , L R `O9N"
end
rule mem1 <- ID end
rule stmt <- AMUL(mem1, mem1) "Q5N" end
""")
        self.assertEqual(gen.ps.rules[0].locs[0], "( ___W2Nmul (. , L R `O9N")

    def test_toy_profile_reuses_parser_and_checks(self):
        # Another code generator: three predicate words, other fixed goals.
        prof = self.write("p.json", json.dumps({"pred_words": 3, "fixed_goals": {"stmt": 97, "rewrite": 120},
                                                "access_goals": {"101": 1}, "namespace": "toyrules"}))
        text = ("goal stmt = 97 fixed\ngoal rewrite = 120 fixed\ngoal m = 101 fixed access=1\n"
                "rule m <- ID end\nrule stmt <- ASSIGN(m, m)\n  pred ISBYTE WORD ISPTR\nend\n")
        rc, err, _ = self.run_gen(text, extra=["--profile-file", prof])
        self.assertEqual(rc, 0, err)
        h = self.read("rules_gen.h")
        self.assertIn("namespace toyrules", h)
        self.assertIn("kRuleBase = 121;", h)
        rc, err, _ = self.run_gen(text.replace("ISPTR", "ISPTR DWORD"), out="o2",
                                  extra=["--profile-file", prof])
        self.assertEqual(rc, 1)
        self.assertIn("4 predicate words, at most 3", err)


BAD = [
    # (rule text after HEAD, line of the error, words of the message)
    ("rule nogoal <- ID end\n", 1, "unknown goal 'nogoal'"),
    ("rule stmt <- FOO(mem1) end\n", 1, "unknown operator FOO"),
    ("rule stmt <- ID\n pred ISBYTEE\nend\n", 2, "unknown predicate 'ISBYTEE'"),
    ("rule stmt <- ID\n result wregg\nend\n", 2, "unknown register or class 'wregg'"),
    ("rule stmt <- ID\n cond KOR15\nend\n", 1, "unknown condition word 'KOR15'"),
    ("rule stmt <- ID\n flags SAMEREGG\nend\n", 2, "unknown flag 'SAMEREGG'"),
    ("rule stmt <- ID \"movf E10N,w\" end\n", 1, "unknown special sequence E10"),
    ("rule stmt <- ID \"E302N\" end\n", 1, "unknown special sequence E302"),
    ("goal a\ngoal b\nrule a <- b end\nrule b <- a end\n", 3, "chain cycle: a -> b -> a"),
    ("rule stmt <- ID\n kind own\nend\n", 1, "result kind 'own' needs a result register"),
    ("rule stmt <- NEG(mem1)\n flags SAMEREG\nend\n", 1, "SAMEREG needs two operands"),
    ("rule stmt <- ID\n pred ISBYTE WORD ISPTR DWORD QWORD\nend\n", 2, "5 predicate words, at most 4"),
    ("rule mem1 <- CONST in 5..4 end\n", 1, "range 5..4: low above high"),
    ("rule stmt <- NEG(mem1) \"movf R,w\" end\n", 1, "selector R in a rule without a right operand"),
    ("rule stmt <- ID \"movf S2/2N,w\" end\n", 1, "byte selection 2/2"),
    ("rule stmt <- ID \"movf J012N,w\" end\n", 1, "bad J path '012'"),
    ("rule stmt <- ID \"ON\" end\n", 1, "escape O outside an in-line operator rule"),
    ("rule stmt <- ID \"FN\" end\n", 1, "escape F outside a switch rule"),
    ("goal v\nrule v <- ID end\nrule stmt <- EQ(v, v) \"E19N\" end\n", 3,
     "E19: operand goal has candidate v <- ID (line 10) that is not a chain into an access goal"),
    ("goal v\nrule v <- ID end\nrule stmt <- ASSIGN(v, mem2) \"E120N\" end\n", 3,
     "E120: left goal is not an access goal"),
    # Without the enhanced core's condition, E19 and E29 read class 1 only
    # and E120 no class 2 (moviw/movwi); a chain into such a goal counts.
    ("rule stmt <- EQ(mem3, mem1) \"E19N\"\n cond KORMID\nend\n", 1,
     "E19 reads goal 'mem3' in access class 3, which needs the condition KOR14E"),
    ("goal v\nrule v <- mem4 end\nrule stmt <- LT(v, mem1) \"E29N\" end\n", 3,
     "E29 reads goal 'v' in access class 4, which needs the condition KOR14E"),
    ("rule stmt <- ASSIGN(mem2, mem1) \"E120N\" end\n", 1,
     "E120 reads goal 'mem2' in access class 2, which needs the condition KOR14E"),
    ("goal v\nrule v <- mem2 end\nrule stmt <- ASSIGN(mem3, v) \"E120N\" end\n", 3,
     "E120 reads goal 'v' in access class 2, which needs the condition KOR14E"),
    ("".join("goal g%d\n" % i for i in range(10)) + "".join("rule g%d <- g%d end\n" % (i, i + 1) for i in range(9))
     + "rule g9 <- ID end\n", 11, "chain path of 9 rules from goal 'g0', at most 8"),
    ("goal big = 32768 fixed\n", 1, "goal number 32768 outside 97..32767"),
    ("rule stmt <- ID\n", 1, "rule without 'end'"),
    ("rule stmt <- ID\n colour red\nend\n", 2, "unknown attribute 'colour'"),
    ("rule stmt <- ID \"movlw Q1N\" end\n", 1, "escape Q: operator ID has no mnemonic"),
    ("rule stmt <- AMUL(mem1, mem1) \"Q2N\" end\n", 1, "escape Q: operator AMUL has no mnemonic for 2"),
    ("rule stmt <- ID \"fcall ___awdiv\" end\n", 1, "a template names a run-time helper"),
]


class BadRules(Base):
    def test_each_bad_file_names_file_and_line_and_writes_nothing(self):
        for k, (text, line, words) in enumerate(BAD):
            with self.subTest(words):
                out = "out%d" % k
                rc, err, path = self.run_gen(HEAD + text, out=out)
                self.assertEqual(rc, 1, err)
                want = "%s:%d: error: %s" % (path, line + HEAD.count("\n"), words)
                self.assertTrue(err.startswith(want), err)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertFalse(os.path.exists(os.path.join(self.dir, out)))

    def test_include_cycle(self):
        self.write("a.rules", 'include "b.rules"\n')
        self.write("b.rules", 'include "a.rules"\n')
        err = io.StringIO()
        with redirect_stderr(err):
            rc = rulegen.main(["--defs", DEFS, "--out", os.path.join(self.dir, "out"),
                               os.path.join(self.dir, "a.rules")])
        self.assertEqual(rc, 1)
        self.assertRegex(err.getvalue(), r"b\.rules:1: error: include cycle: .*a\.rules -> .*b\.rules -> .*a\.rules")
        self.assertFalse(os.path.exists(os.path.join(self.dir, "out")))

    def test_enhanced_core_rules_read_every_access_class(self):
        text = ("rule stmt <- EQ(mem3, mem1) \"E19N\"\n cond KOR14E\nend\n"
                "rule stmt <- ASSIGN(mem2, mem4) \"E120N\"\n cond KOR14E\nend\n"
                "rule stmt <- EQ(mem1c, mem1) \"E19N\" end\n"
                "rule stmt <- ASSIGN(mem3, mem1v) \"E120N\" end\n")
        rc, err, _ = self.run_gen(HEAD + text)
        self.assertEqual(rc, 0, err)

    def test_unsigned_byte_predicates_warn(self):
        rc, err, _ = self.run_gen(HEAD + "rule stmt <- ID\n pred ISUNSBYTE\nend\n")
        self.assertEqual(rc, 0)
        self.assertIn("warning: predicate ISUNSBYTE", err)


if __name__ == "__main__":
    unittest.main()
