// The matcher, the template expander and the special-sequence dispatcher
// in process, over hand-made rule tables: lines and escapes of templates,
// byte selection of constants, muted output, the refused sequence numbers,
// emission order of chain rules, the fatal templates and the rewrite loop
// limit, and the access classes of the fixed goals.
#include "cgen.h"
#include "cgunit.h"
#include "code.h"
#include "func.h"
#include "match.h"
#include "options.h"
#include "pred.h"
#include "reg.h"
#include "seq.h"
#include "stream.h"
#include "support/cgtest_unit.h"
#include <algorithm>
#include <gtest/gtest.h>

using cgrules::RuleRecord;
using cgrules::Transition;

namespace {

using Capture = AsmCapture;

// The errors a test provokes are reported as warnings while it runs, so
// that the process's error count stays clean for the tests after it.
struct ErrorsAsWarnings {
  std::vector<unsigned> nums;
  explicit ErrorsAsWarnings(std::vector<unsigned> n) : nums(std::move(n)) {
    for (unsigned x : nums)
      alert_override(x, ALERT_OV_ERR2WARN);
  }
  ~ErrorsAsWarnings() {
    for (unsigned x : nums)
      alert_override(x, ALERT_OV_NONE);
  }
};

// Template letters on a constant: byte selection, value formats.
TEST(Templates, LinesEscapesAndByteSelection) {
  struct Row {
    const char *tmpl;
    const char *want;
    bool decimal;
  } rows[] = {
      {"movlw V1/4N", "movlw\t056h", false},
      {"movlw V1/4N", "movlw\t86", true},
      {"movlw V0/2N", "movlw\t05678h", false},
      {"movlw V3/4N", "movlw\t012h", false},
      {"movlw VN", "movlw\t012345678h", false},
      {"a;b", "a", false},
      {"a;;b", "a;", false},
      {"x `c", "x\t;c", false},
      {"x y z", "x\ty z", false},
  };
  cg_node *k = cgt_tree("-> 305419896 `ul");
  for (const Row &r : rows) {
    cg_opt.decimalConsts = r.decimal;
    Capture c;
    expandTemplate(k, r.tmpl, 0);
    asm_newline();
    EXPECT_EQ(c.text(), std::string(r.want) + "\n") << r.tmpl;
  }
  cg_opt.decimalConsts = false;
  treeFree(k);
}

TEST(Templates, TemplateLinesGetATabLabelLinesNone) {
  cg_node *k = cgt_tree("-> 5 `uc");
  Capture c;
  expandTemplateLine(k, "movlw VN\n\bu1:\nnop", 0);
  expandTemplateLine(k, "\bl2:", 0);
  EXPECT_EQ(c.text(), "\tmovlw\t05h\nu1:\n\tnop\nl2:\n");
  treeFree(k);
}

// V- repeats its line while the count runs down; beyond 4096 passes the
// line is cut off with error 712 once.
TEST(Templates, RepeatCounts) {
  cg_node *three = cgt_tree("-> 3 `uc"), *many = cgt_tree("-> 5000 `i");
  ErrorsAsWarnings quiet({712});
  {
    Capture c;
    expandTemplateLine(three, "nop V-N", 0);
    EXPECT_EQ(c.text(), "\tnop\t\n\tnop\t\n\tnop\t\n");
  }
  cgu_messages().clear();
  Capture c;
  expandTemplateLine(many, "nop V-N", 0);
  std::string out = c.text();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 4096);
  EXPECT_EQ(cgu_numbers(), "(712)");
  treeFree(three);
  treeFree(many);
}

// Muted: nothing written, but a node still gets its label number.
TEST(Templates, MutedOutputStillNumbersLabels) {
  cg_node *k = cgt_tree("-> 5 `uc");
  Capture c;
  asm_setMuted(true);
  expandTemplateLine(k, "goto uNN0", 0);
  asm_setMuted(false);
  EXPECT_EQ(c.text(), "");
  uint64_t label = k->t_label;
  EXPECT_NE(label, 0u);
  expandTemplateLine(k, "goto uNN0", 0);
  EXPECT_EQ(c.text(), "\tgoto\tu" + std::to_string(label) + "0\n");
  treeFree(k);
}

// Numbers the dispatcher does not list are error 679 and write nothing.
TEST(Sequences, UnlistedNumbersAre679) {
  cgu_init();
  ErrorsAsWarnings quiet({679});
  for (int n : {10, 302, 2, 500}) {
    cgu_messages().clear();
    Capture c;
    EXPECT_EQ(doExtraSpecial(nullptr, n, 3, 0), 3u);
    EXPECT_EQ(cgu_numbers(), "(679)") << n;
    EXPECT_EQ(c.text(), "");
  }
  // The table is sorted by number, each number once.
  uint32_t count;
  const eseq_row *t = eseq_table(&count);
  for (uint32_t i = 1; i < count; i++)
    EXPECT_LT(t[i - 1].n, t[i].n);
}

// E34 writes nothing on a literal operand and ",w" on a file operand.
TEST(Sequences, LiteralOperands) {
  cg_node *k = cgt_tree("-> 5 `uc");
  cgu_decls("[v _sq `uc 1 E ]\n");
  cg_node *id = cgt_tree("_sq");
  Capture c;
  doExtraSpecial(k, 34, 0, 0);
  asm_printf("|");
  doExtraSpecial(id, 34, 0, 0);
  asm_newline();
  EXPECT_EQ(c.text(), "|,w\n");
  treeFree(k);
  treeFree(id);
}

// Conversion, volatility and built-in call predicates on read trees.
TEST(Predicates, ConversionsVolatilityAndBuiltins) {
  cgu_decls("[v _psb `c 1 E ]\n[v _pul `ul 1 E ]\n[v _pvu `Vuc 1 E ]\n[v _pub `uc 1 E ]\n"
            "[v ___nop `(v 0 E? ]\n");
  struct Row {
    const char *expr;
    uint32_t id;
    bool want;
  } rows[] = {
      {"-> _psb `l", PRED_SIGNBYTE_TO_LONG, true},
      {"-> _pub `l", PRED_SIGNBYTE_TO_LONG, false},
      {"-> _pul `uc", PRED_LONG_TO_BYTE, true},
      {"-> _pul `ui", PRED_LONG_TO_BYTE, false},
      {"-> _psb `i", PRED_SIGNCONV, true},
      {"-> _pub `i", PRED_UNSCONV, true},
      {"-> _psb `i", PRED_UNSCONV, false},
      {"_pvu", PRED_ISBYTE_NONVOL, false},
      {"_pub", PRED_ISBYTE_NONVOL, true},
      {"_pvu", PRED_VOLATILE, true},
      {"( ___nop ..", PRED_NOOP, true},
      {"( ___nop ..", PRED_DELAY, false},
      {"-> 31 `i", PRED_INDEXED, true},
      {"-> 32 `i", PRED_INDEXED, false},
  };
  for (const Row &r : rows) {
    cg_node *t = cgt_tree(r.expr);
    EXPECT_EQ(pred_eval(t, r.id), r.want) << r.expr << " " << cgen_predName(r.id);
    treeFree(t);
  }
}

// The software-stack accounting follows the bytes a call leaves on FSR1.
TEST(Sequences, StackAccountingAroundCalls) {
  cgu_decls("[v _rf `(uc 1 E ]\n");
  cg_node *call = cgt_tree("( _rf ..");
  cg_symbol *f = call->t_left->t_sym;
  f->s_argfudge = 2;
  call->t_val = 3;
  func_incstack = 0;
  Capture c;
  doExtraSpecial(call, 81, 0, 0);
  EXPECT_EQ(func_incstack, 2);
  doExtraSpecial(call, 82, 0, 0);
  EXPECT_EQ(func_incstack, 0);
  cg_node *push = nodeConst(4);
  push->t_op = OP_PUSHSP;
  doExtraSpecial(push, 84, 0, 0);
  EXPECT_EQ(func_incstack, 4);
  EXPECT_EQ(c.text(), "\taddfsr fsr1,4\n");
  func_incstack = 0;
  f->s_argfudge = 0;
  treeFree(call);
  nodeFree(push);
}

TEST(Goals, AccessClassesOfTheFixedGoals) {
  struct {
    uint32_t goal;
    int cls;
  } rows[] = {{114, 1}, {135, 1}, {216, 1}, {163, 2}, {165, 3},
              {183, 4}, {97, 0},  {375, 0}, {98, 0}};
  for (auto r : rows)
    EXPECT_EQ(cgrules::accessClassOfGoal(r.goal), r.cls) << r.goal;
}

// Toy tables: goal 97 covers LABEL (rule 1, a chain to goal 98) and a CONST
// label (rule 2, goal 98); rule 3 is an "#error" rule for JUMP; rule 4 a
// rewrite of CONST under goal 375 that replaces a constant by the same.
const char *const locs[] = {"SN", "1"};
const RuleRecord toyRules[] = {
    {},
    {0, {}, 0, 0, 0, 0, 0, 0, 0, 98, 0, 0, "chain", nullptr, 0, nullptr, RK_LEFT},
    {0, {}, 0, 0, 0, 0, 0, 0, 0, LABEL, 99, 0, "op", nullptr, 0, nullptr, RK_NONE},
    {0, {}, 0, 0, 0, 0, 0, 0, 0, OP_JUMP, 99, 0, "#error not here", nullptr, 0, nullptr, RK_NONE},
    {0, {}, 0, 0, 0, 0, 0, 0, 0, CONST, 0, 0, nullptr, nullptr, 1, locs + 1, RK_NONE},
    {0, {}, 0, 0, 0, 0, 0, 0, 0, CONST, 0, 0, nullptr, nullptr, 1, locs, RK_NONE},
};
// Home slots (goal x symbol) mod 11: (97,34) 9, (98,34) 10, (97,6) 10 and
// wraps to 0, (375,82) 5, (99,82) 0 and moves on to 1.
const int16_t toyList[] = {0};
const Transition toyTrans[11] = {
    {97, 6, -3}, {99, 82, -5}, {}, {}, {}, {375, 82, -4}, {}, {}, {}, {97, 34, -1}, {98, 34, -2},
};
const cg_ruletables toy = {toyRules, 6, toyTrans, 11, toyList, 1, 400, nullptr, 0, nullptr};

struct ToyMatch : ::testing::Test {
  void SetUp() override {
    cgu_init();
    cgen_useTables(&toy);
  }
  void TearDown() override { cgen_useTables(nullptr); }
};

// A chain is emitted bottom-up: the operator rule first, then the chain.
TEST_F(ToyMatch, ChainRulesEmitBottomUp) {
  cg_node *t = cgt_tree(":U 3");
  ASSERT_EQ(matchTree(t, 97, reg_freeSet()), 0u);
  ASSERT_EQ(t->t_nrules, 2u);
  EXPECT_EQ(t->t_rules[0], 2);
  EXPECT_EQ(t->t_rules[1], 1);
  Capture c;
  emitMatchedTree(t);
  EXPECT_EQ(c.text(), "\top\n\tchain\n");
  treeFree(t);
}

// No transition for the statement's operator: status 1, and 712 once per
// line from genStatement with nothing written.
TEST_F(ToyMatch, NoTransitionIs712) {
  ErrorsAsWarnings quiet({712});
  cgu_decls("[v _sq2 `uc 1 E ]\n");
  cg_node *t = cgt_tree("= _sq2 -> 1 `uc");
  t->t_file = "nt.c";
  t->t_line = 777;
  EXPECT_EQ(matchTree(t, 97, reg_freeSet()), 1u);
  cgu_messages().clear();
  Capture c;
  genStatement(t);
  genStatement(t);
  EXPECT_EQ(cgu_numbers(), "(712)");
  EXPECT_EQ(c.text(), "");
  treeFree(t);
}

TEST_F(ToyMatch, ErrorTemplateIsFatal1137) {
  cg_node *t = cgt_tree("$U 3");
  EXPECT_EXIT(
      {
        alert_setOutputHook(nullptr);
        genStatement(t);
      },
      ::testing::ExitedWithCode(1), "1137");
  treeFree(t);
}

TEST_F(ToyMatch, ThirtiethRewriteIsFatal1059) {
  cg_node *t = cgt_tree("-> 1 `i");
  EXPECT_EXIT(
      {
        alert_setOutputHook(nullptr);
        rewriteTree(t);
      },
      ::testing::ExitedWithCode(1), "1059");
}

} // namespace

namespace {

// A chain rule whose own register is W over an operand rule that keeps W
// as its scratch register: the own register is not free beside the inner
// cover, the operand matched again keeps it still, and the candidate fails
// with status 2 naming W (missing, not merely unacceptable), so that the
// callers' retries (argument swaps, re-matches with other wanted sets)
// see the conflict.
const RuleRecord feasRules[] = {
    {},
    {0, {}, 0, 0, 0, 0, REG_WREG, 0, 0, 98, 0, 0, nullptr, nullptr, 0, nullptr, RK_OWN | RF_OWNREG},
    {0,
     {},
     0,
     0,
     0,
     0,
     0,
     REG_WREG,
     0,
     LABEL,
     99,
     0,
     nullptr,
     nullptr,
     0,
     nullptr,
     RK_NONE | RF_HOLDSCRATCH},
    {0, {}, 0, 0, 0, 0, 0, 0, 0, CONST, 0, 0, nullptr, nullptr, 0, nullptr, RK_NONE},
};
// Home slots mod 11: (99,82) 0, (97,34) 9, (98,34) 10.
const Transition feasTrans[11] = {{99, 82, -3}, {}, {}, {},           {},          {},
                                  {},           {}, {}, {97, 34, -1}, {98, 34, -2}};
const int16_t feasList[] = {0};
const cg_ruletables feas = {feasRules, 4, feasTrans, 11, feasList, 1, 400, nullptr, 0, nullptr};

TEST(ChainFeasibility, OwnRegisterHeldByTheInnerCoverIsMissing) {
  cgu_init();
  cgen_useTables(&feas);
  cg_node *t = cgt_tree(":U 3");
  EXPECT_EQ(matchTree(t, 97, reg_freeSet()), (uint32_t)MATCH_NOREGS);
  EXPECT_TRUE(reg_setMeets(match_conflicts(), REG_WREG));
  treeFree(t);
  cgen_useTables(nullptr);
}

} // namespace
