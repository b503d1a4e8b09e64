// The rule tables: ruleTransition over small hand-made tables and the
// generated ones, candidate iteration, and the name tables the generator
// reads agreeing with the code generator's own.
#include "cg.h"
#include "cgen.h"
#include "node.h"
#include "options.h"
#include "pred.h"
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using cgrules::RuleRecord;
using cgrules::Transition;

namespace {

// Toy tables: rule 1 a "=" rule, rule 2 a chain rule, rule 3 a KOR14E-only
// "+" rule. (97, 1) and (97, 8) both hash to the last slot (6): the second
// is stored after a wrap in slot 0, which pushes (97, 42) from its home slot
// 0 into slot 1.
const RuleRecord toyRules[] = {
    {},
    {0, {}, 0, 0, 0, 0, 0, 0, 0, 42, 98, 98, "movwf L", nullptr, 0, nullptr, RK_NONE},
    {0, {}, 0, 0, 0, 0, 0, 0, 0, 98, 0, 0, nullptr, nullptr, 0, nullptr, RK_LEFT | RF_LINHERIT},
    {COND_KOR14E, {}, 0, 0, 0, 0, 0, 0, 0, 21, 98, 98, "addwf L,w", nullptr, 0, nullptr, RK_NONE},
};
const int16_t toyList[] = {0, 3, -2, 1, -2};
const Transition toyTrans[7] = {
    {97, 8, -2}, {97, 42, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {97, 1, -1},
};
const char *const toyPreds[] = {"", "ISBYTE"};
const cg_ruletables toy = {toyRules, 4, toyTrans, 7, toyList, 5, 200, toyPreds, 2, nullptr};

struct ToyTables : ::testing::Test {
  void SetUp() override { cgen_useTables(&toy); }
  void TearDown() override {
    cgen_useTables(nullptr);
    cg_mode = 0;
  }
};

std::vector<uint32_t> cands(int v) {
  std::vector<uint32_t> out;
  cg_candidates c = cgen_candidates(v);
  while (uint32_t r = cgen_nextCandidate(&c))
    out.push_back(r);
  return out;
}

TEST_F(ToyTables, Transitions) {
  struct {
    uint32_t goal, symbol;
    int want;
  } cases[] = {
      {97, 42, 3},                 // list in the pool
      {97, 21, 0},                 // empty slot: no rule
      {200, 42, 0},                // goal of exactly the base: rule 0 is never a candidate
      {201, 42, -1},               // single-rule goal with its operator
      {201, 21, 0},                // ... and with another operator
      {202, 21, -2},               // single-rule goal of a chain rule: any symbol
      {202, 88, -2}, {204, 42, 0}, // beyond the last rule
  };
  for (auto &c : cases)
    EXPECT_EQ(ruleTransition(c.goal, c.symbol), c.want) << c.goal << "," << c.symbol;
}

TEST_F(ToyTables, ProbeWrapsPastLastSlot) {
  EXPECT_EQ((97u * 8u) % 7u, 6u); // home slot taken by (97, 1)
  EXPECT_EQ(ruleTransition(97, 1), -1);
  EXPECT_EQ(ruleTransition(97, 8), -2);
  EXPECT_EQ(ruleTransition(97, 15), 0); // home 6, stops at the empty slot 2
  EXPECT_EQ(cands(-2), std::vector<uint32_t>{2});
}

TEST_F(ToyTables, CandidateListsAndTails) {
  EXPECT_EQ(cands(ruleTransition(97, 42)), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(cands(1), (std::vector<uint32_t>{3, 2})); // a list sharing its tail
  EXPECT_TRUE(cands(0).empty());
}

TEST_F(ToyTables, ConditionsAndFields) {
  cg_mode = COND_KOR14 | COND_KORMID;
  EXPECT_TRUE(cgen_ruleApplies(1)); // condition 0 applies always
  EXPECT_FALSE(cgen_ruleApplies(3));
  cg_mode |= COND_KOR14E;
  EXPECT_TRUE(cgen_ruleApplies(3));
  EXPECT_EQ(cgen_resultKind(2), RK_LEFT);
  EXPECT_EQ(cgen_ruleLoc(1, 0), nullptr);
  EXPECT_STREQ(cgen_predName(1), "ISBYTE");
  EXPECT_STREQ(cgen_predName(7), "");
}

// The generated tables: fixed goals, the single-rule base and every stored
// transition found again by the lookup.
TEST(GeneratedTables, ConstantsAndEveryTransition) {
  const cg_ruletables &t = cgen_generatedTables();
  EXPECT_EQ(cgrules::kStmtGoal, 97u);
  EXPECT_EQ(cgrules::kRewriteGoal, 375u);
  EXPECT_GT(cgrules::kRuleBase, cgrules::kRewriteGoal);
  EXPECT_GE(t.nslots, 257u);
  unsigned used = 0;
  for (uint32_t i = 0; i < t.nslots; i++) {
    const Transition &e = t.trans[i];
    if (!e.next) continue;
    used++;
    EXPECT_EQ(ruleTransition(e.goal, e.symbol), e.next);
    for (uint32_t r : cands(e.next)) {
      ASSERT_GT(r, 0u);
      ASSERT_LT(r, t.nrules);
      const RuleRecord &rec = cgen_rule(r);
      EXPECT_TRUE(rec.r_op == (uint32_t)e.symbol || rec.r_op >= kFirstGoal) << r;
    }
  }
  EXPECT_LE(2 * used, t.nslots);
  EXPECT_EQ(ruleTransition(cgrules::kRuleBase, OP_NOT), 0);
}

TEST(GeneratedTables, AccessClassOfGoal) {
  struct {
    uint32_t goal;
    int cls;
  } cases[] = {{114, 1}, {135, 1}, {216, 1}, {163, 2}, {165, 3},
               {183, 4}, {97, 0},  {375, 0}, {115, 0}};
  for (auto &c : cases)
    EXPECT_EQ(cgrules::accessClassOfGoal(c.goal), c.cls) << c.goal;
}

// The .def files the generator reads agree with the tree's operator table,
// the command line's condition words and the predicate count.
TEST(GeneratedTables, NameTablesAgree) {
  struct Op {
    unsigned code;
    const char *token;
  };
  static const Op ops[] = {
#define QV_OP(code, token, name) {code, token},
#include "../tables/operators.def"
#undef QV_OP
  };
  ASSERT_EQ(sizeof ops / sizeof ops[0], (size_t)OP_COUNT - 1);
  for (const Op &o : ops)
    EXPECT_STREQ(opnames[o.code], o.token) << o.code;

  struct Cond {
    unsigned bit;
    const char *name;
  };
  static const Cond conds[] = {
#define QV_COND(bit, name) {bit, #name},
#include "../tables/conditions.def"
#undef QV_COND
  };
  ASSERT_EQ(sizeof conds / sizeof conds[0], (size_t)cond_word_count);
  for (unsigned i = 0; i < cond_word_count; i++) {
    EXPECT_STREQ(cond_words[i].name, conds[i].name);
    EXPECT_EQ(cond_words[i].bit, 1u << conds[i].bit);
  }
  const cg_ruletables &t = cgen_generatedTables();
  EXPECT_EQ(t.npreds, 230u);
  EXPECT_EQ(PRED_COUNT, t.npreds);
  EXPECT_STREQ(cgen_predName(1), "ISBYTE");
  EXPECT_STREQ(cgen_predName(225), "IS_BOOL_OP");
  EXPECT_STREQ(cgen_predName(226), "PTR_BANKS_2_3");
  EXPECT_STREQ(cgen_predName(227), "STRUCTURE");
  EXPECT_STREQ(cgen_predName(228), "WORD_SAME_BANK");
  EXPECT_STREQ(cgen_predName(229), "TRIFLOAT_EQ_K");
}

} // namespace
