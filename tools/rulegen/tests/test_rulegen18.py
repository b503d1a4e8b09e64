"""Tests of the rule generator's 18-series profile (qvgen18): the rule set
kor18.rules, the records it writes for telling rules, the transition
tables read back with the matcher's own step, and the bad rule files the
profile refuses."""
import io
import os
import re
import shutil
import sys
import unittest
from contextlib import redirect_stderr

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import rulegen  # noqa: E402
import test_rulegen  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
DEFS = os.environ.get("RULEGEN_DEFS", os.path.join(ROOT, "codegen", "tables"))
KOR18 = os.environ.get("RULEGEN18_RULES", os.path.join(ROOT, "codegen18", "rules", "kor18.rules"))
PROFILE = rulegen.PROFILES["qvgen18"]

# The pinned goals every 18-series rule file declares.
HEAD = """goal stmt = 96 fixed
goal rewrite = 293 fixed
goal mem1 = 108 fixed access=1
goal mem2 = 129 fixed access=1
goal mem3 = 172 fixed access=1
goal mem4 = 207 fixed access=1
goal stk = 114 fixed access=2
goal fsrp = 152 fixed access=3
goal tbl = 131 fixed access=4
"""


def rule_transition(trans, rules_op, rule_base, state, symbol):
    """The matcher's automaton step: a state at or above the rule base names
    one rule, which accepts its own operator or, as a chain rule (operator
    96 or more), any; other states go through the hash lookup."""
    if state >= rule_base:
        r = state - rule_base
        op = rules_op.get(r, 0)
        return -r if r and (op == symbol or op >= PROFILE["first_goal"]) else 0
    return test_rulegen.py_transition(trans, state, symbol)


def candidates(lst, v):
    return test_rulegen.py_candidates(lst, v) if v else []


class Base(test_rulegen.Base):
    """The temporary directory and file writer of the qvgen profile's tests,
    with runs under the 18-series profile."""

    def run_gen(self, paths, out="out", profile="qvgen18", defs=DEFS):
        err = io.StringIO()
        with redirect_stderr(err):
            rc = rulegen.main(["--profile", profile, "--defs", defs,
                               "--out", os.path.join(self.dir, out), *paths])
        return rc, err.getvalue()

    def generator(self, text):
        path = self.write("g.rules", HEAD + text)
        ps = rulegen.Parser(PROFILE)
        ps.parse_file(path)
        gen = rulegen.Generator(PROFILE, rulegen.Tables(DEFS, PROFILE), ps)
        gen.run()
        return gen


class Kor18RuleSet(Base):
    def test_builds_with_the_pinned_goals_and_identical_runs(self):
        rc, err = self.run_gen([KOR18], "a")
        self.assertEqual((rc, err), (0, ""))
        rc, _ = self.run_gen([KOR18], "b")
        self.assertEqual(rc, 0)
        for name in ("rules_gen.h", "rules_tables.inc", "rules.lst", "rules.json"):
            with open(os.path.join(self.dir, "a", name), "rb") as a, \
                    open(os.path.join(self.dir, "b", name), "rb") as b:
                self.assertEqual(a.read(), b.read(), name)
        with open(os.path.join(self.dir, "a", "rules_gen.h")) as f:
            hdr = f.read()
        for text in ("kStmtGoal = 96;", "kRewriteGoal = 293;", "QV_RULES_FIRST_GOAL 96 "):
            self.assertIn(text, hdr)
        classes = dict((int(g), int(c)) for g, c in re.findall(r"case (\d+): return (\d+);", hdr))
        self.assertEqual(classes, {108: 1, 129: 1, 172: 1, 207: 1, 114: 2, 152: 3, 131: 4})
        # the rule base and hash size come from the tables, nothing fixed
        base = int(re.search(r"kRuleBase = (\d+);", hdr).group(1))
        self.assertGreater(base, 293)

    def test_the_matcher_step_finds_every_candidate_list(self):
        ps = rulegen.Parser(PROFILE)
        ps.parse_file(KOR18)
        gen = rulegen.Generator(PROFILE, rulegen.Tables(DEFS, PROFILE), ps)
        gen.run()
        self.assertEqual(self.run_gen([KOR18])[0], 0)
        with open(os.path.join(self.dir, "out", "rules_tables.inc")) as f:
            trans, lst = test_rulegen.emitted_tables(f.read())
        self.assertEqual(len(trans), gen.slots)
        ops = {r.number: r.op_n for r in gen.ps.rules}
        for (g, s), want in sorted(gen.trans.items()):
            got = candidates(lst, rule_transition(trans, ops, gen.rule_base, g, s))
            self.assertEqual(got, want, (g, s))
        # pairs without candidates answer 0; a rule state accepts its own
        # operator (and a chain rule any)
        self.assertEqual(rule_transition(trans, ops, gen.rule_base, 96, 95), 0)
        self.assertEqual(rule_transition(trans, ops, gen.rule_base, gen.rule_base, 81), 0)
        some = gen.ps.rules[0]
        self.assertEqual(rule_transition(trans, ops, gen.rule_base, gen.rule_base + some.number, some.op_n),
                         -some.number)
        chain = next(r for r in gen.ps.rules if r.op_n >= 96)
        self.assertEqual(rule_transition(trans, ops, gen.rule_base, gen.rule_base + chain.number, 81),
                         -chain.number)

    def test_every_family_of_the_first_stage_has_rules(self):
        ps = rulegen.Parser(PROFILE)
        ps.parse_file(KOR18)
        gen = rulegen.Generator(PROFILE, rulegen.Tables(DEFS, PROFILE), ps)
        gen.run()
        t = gen.t
        covered = {t.opname.get(s) for (g, s) in gen.trans}
        for op in ("LABEL", "ENDLABEL", "JUMP", "CBRANCH", "RETURN", "ASSIGN", "PLUS", "NEG", "COMPL",
                   "AND", "OR", "XOR", "APLUS", "AMINUS", "AAND", "AOR", "AXOR", "EQ", "NE", "LT", "GE",
                   "CONV", "SWITCH", "CALL", "ARGRV", "COMMA", "EMPTY"):
            self.assertIn(op, covered)
        # the comparisons use their extraspecials, every one through an
        # access goal
        used = set()
        for r in gen.ps.rules:
            used |= {int(n) for n in re.findall(r"E(\d+)", r.template or "")}
        self.assertLessEqual({21, 24, 49, 59, 61, 1, 2, 17, 18, 33, 65}, used)
        # a movff names whole addresses: no line of a template selects a
        # bank for it
        for r in gen.ps.rules:
            for line in (r.template or "").splitlines():
                if "movff" in line:
                    self.assertNotRegex(line, r"E(1|13)L", line)


class TellingRules(Base):
    """Rules written in the rule language give the records the 18-series
    tables are stated to hold."""

    def test_fsr_load_with_and_without_lfsr(self):
        gen = self.generator("""
goal sv
rule sv <- ID
  name s13
  pred STRUCTURE
  loc "SN"
  kind none
end
rule stmt <- RETURN(=s13)
  name r14
  cond LFSROK
  pred STRUCTURE
  result fsr0
  kind none
  code lfsr ~XN,L
  loc ""
end
rule sv <- ID
  name s15
  pred STRUCTURE
  loc "SN"
  kind none
end
rule stmt <- RETURN(=s15)
  name r16
  pred STRUCTURE
  result fsr0
  kind none
  code "movlw low(L)\\nmovwf X0N\\nmovlw high(L)\\nmovwf X1N"
  loc ""
  cost 4
end
""")
        r = {x.name: x for x in gen.ps.rules}
        r14, r16 = r["r14"], r["r16"]
        self.assertEqual((r14.op_n, r14.left_n, r14.cond_bits, r14.result, r14.flag_bits),
                         (18, gen.rule_base + r["s13"].number, 0x800, 59, 6))
        self.assertEqual(r14.pred_words, [7])
        self.assertEqual((r14.template, r14.locs), ("lfsr ~XN,L", [""]))
        self.assertEqual(r16.left_n, gen.rule_base + r["s15"].number)
        self.assertEqual(r16.template, "movlw low(L)\nmovwf X0N\nmovlw high(L)\nmovwf X1N")
        # rule 14 before rule 16 in the statement list of ")"; without
        # LFSROK the byte-wise form is the first that applies
        lst = gen.trans[(96, 18)]
        self.assertLess(lst.index(r14.number), lst.index(r16.number))
        mode = 0  # LFSROK clear
        applies = [n for n in lst if gen.ps.rules[n - 1].cond_bits & ~mode == 0]
        self.assertEqual(applies[0], r16.number)

    def test_long_shift_right_through_carry(self):
        gen = self.generator("""
goal g101 = 101 fixed
goal g145 = 145 fixed
rule g101 <- ID end
rule g145 <- CONST in 1..1 end
rule g101 <- SHR(g101, g145)
  name r1000
  pred UNSLONG
  result status
  kind left
  flags LINHERIT
  code "bcf X1N\\rE1Lrrcf (~3/4L)E2L\\nrrcf (~2/4L)E2L\\nrrcf (~1/4L)E2L\\nrrcf (~0/4L)E2L"
  loc "L"
end
""")
        r = next(x for x in gen.ps.rules if x.name == "r1000")
        self.assertEqual((r.op_n, r.left_n, r.right_n, r.result, r.flag_bits), (56, 101, 145, 58, 0x201))
        self.assertEqual(r.pred_words, [39])
        self.assertEqual(r.template, "bcf X1N\rE1Lrrcf (~3/4L)E2L\nrrcf (~2/4L)E2L\n"
                                     "rrcf (~1/4L)E2L\nrrcf (~0/4L)E2L")
        self.assertEqual(r.locs, ["L"])

    def test_constant_one_as_its_own_pattern(self):
        gen = self.generator("""
rule stmt <- CONST in 1..1
  name r166
  kind loc4
end
""")
        r = gen.ps.rules[0]
        # kind 4 in the flag bits, the constant rule as special bit 0
        self.assertEqual((r.op_n, r.low, r.high, r.flag_bits, r.template, r.locs),
                         (82, 1, 1, 0x10004, None, []))

    def test_pointer_bytes_by_kind_with_three_locations(self):
        gen = self.generator("""
goal g234 = 234 fixed
goal ptr3
rule g234 <- ID end
rule ptr3 <- g234
  name r492
  pred BANK0_8_PTR
  flags LINHERIT
  loc "low(L)"
  loc "0"
  loc "020h"
end
rule ptr3 <- g234
  name r496
  pred CODE_24_PTR
  flags LINHERIT
  loc "low(L)"
  loc "high(L)"
  loc "low(highword(L))"
end
""")
        r = {x.name: x for x in gen.ps.rules if x.name}
        self.assertEqual((r["r492"].op_n, r["r492"].flag_bits, r["r492"].pred_words), (234, 0x201, [17]))
        self.assertEqual(r["r492"].locs, ["low(L)", "0", "020h"])
        self.assertEqual((r["r496"].pred_words, r["r496"].locs), ([92], ["low(L)", "high(L)", "low(highword(L))"]))

    def test_signed_long_multiply_assign_is_rewritten_into_a_call(self):
        gen = self.generator("""
rule rewrite <- AMUL(stmt, stmt)
  name r1578
  pred SIGNLONG !RISFLOAT
  kind loc4
  flags LINHERIT RINHERIT
  replace "= L -> ( ___WNON (2 , L R `W9N ]"
end
rule stmt <- ID end
""")
        r = gen.ps.rules[0]
        self.assertEqual((r.goal_n, r.op_n, r.left_n, r.right_n, r.flag_bits), (293, 45, 96, 96, 0x604))
        self.assertEqual(r.pred_words, [134, 0x2000 | 202])
        self.assertEqual((r.template, r.locs), (None, ["= L -> ( ___WNON (2 , L R `W9N ]"]))

    def test_second_fsr1_pair_by_its_own_name(self):
        gen = self.generator("""
rule stmt <- ID
  result fsr1_b
  scratch fsr1
  clobber fsr1l_b fsr1h
  kind none
end
""")
        r = gen.ps.rules[0]
        self.assertEqual((r.result, r.scratch, r.clobber_mask), (61, 60, (1 << 5) | (1 << 4)))


class BadRuleFiles(Base):
    def check_refused(self, text, message, profile="qvgen18", head=HEAD, defs=DEFS):
        path = self.write("bad.rules", head + text)
        rc, err = self.run_gen([path], profile=profile, defs=defs)
        self.assertEqual(rc, 1, err)
        self.assertRegex(err, r"^%s:\d+: error: " % re.escape(path))
        self.assertIn(message, err)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "out")))

    def test_refused_rows(self):
        rows = [
            ("rule stmt <- ID\n  pred ISBYTE WORD LONG TRIWORD\nend\n", "4 predicate words, at most 3"),
            ("rule stmt <- ID \"E0N\" end\n", "unknown special sequence E0"),
            ("rule stmt <- ID \"E19N\" end\n", "unknown special sequence E19"),
            ("rule stmt <- ID \"E127N\" end\n", "unknown special sequence E127"),
            ("goal again = 96 fixed\nrule stmt <- ID end\n", "goal number 96 already taken"),
            ("goal other\nrule other <- ID end\nrule other <- CONST end\n"
             "rule stmt <- LT(other, mem1) \"E49N\" end\nrule mem1 <- ID end\n",
             "E49: operand goal has candidate"),
        ]
        for text, message in rows:
            with self.subTest(message=message):
                self.check_refused(text, message)
                shutil.rmtree(os.path.join(self.dir, "out"), ignore_errors=True)

    def test_stack_marks_only_in_the_18_series_templates(self):
        qvgen_head = ("goal stmt = 97 fixed\ngoal rewrite = 375 fixed\ngoal mem1 = 114 fixed access=1\n"
                      "goal mem1v = 135 fixed access=1\ngoal mem1c = 216 fixed access=1\n"
                      "goal mem2 = 163 fixed access=2\ngoal mem3 = 165 fixed access=3\n"
                      "goal mem4 = 183 fixed access=4\n")
        self.check_refused("rule stmt <- ID \"movwf +GL\" end\n", "'+' before the register escape G",
                           profile="qvgen", head=qvgen_head)
        path = self.write("good.rules", HEAD + "rule stmt <- ID \"movwf +GL\\nlfsr ~XN,L\" end\n")
        self.assertEqual(self.run_gen([path])[0], 0)

    def test_a_register_text_two_registers_share(self):
        defs = os.path.join(self.dir, "defs")
        shutil.copytree(DEFS, defs)
        regs = os.path.join(defs, "registers_18.def")
        with open(regs) as f:
            text = f.read().replace('"fsr1l", "fsr1l_b"', '"fsr1l", "fsr1l"')
        with open(regs, "w") as f:
            f.write(text)
        self.check_refused("rule stmt <- ID\n  clobber fsr1l\n  kind none\nend\n",
                           "register name 'fsr1l' is ambiguous: registers 4 and 6", defs=defs)


if __name__ == "__main__":
    unittest.main()
