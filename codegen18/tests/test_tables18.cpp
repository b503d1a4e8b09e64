// The generated 18-series rule tables through the shared lookups.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "cgen.h"

namespace {

TEST(Tables18, FixedGoalsAndTheFirstGoal) {
  EXPECT_EQ(kFirstGoal, 96u);
  EXPECT_EQ(cgrules::kStmtGoal, 96u);
  EXPECT_EQ(cgrules::kRewriteGoal, 293u);
  // Goals and rules are both passed to ruleTransition as states, a rule as the base plus its
  // number, so the base must lie above the fixed goals to keep the two apart.
  EXPECT_GT(cgrules::kRuleBase, 293u);
  // accessClassOfGoal follows the access goals and answers 0 otherwise
  EXPECT_EQ(cgrules::accessClassOfGoal(108), 1);
  EXPECT_EQ(cgrules::accessClassOfGoal(207), 1);
  EXPECT_EQ(cgrules::accessClassOfGoal(114), 2);
  EXPECT_EQ(cgrules::accessClassOfGoal(152), 3);
  EXPECT_EQ(cgrules::accessClassOfGoal(131), 4);
  EXPECT_EQ(cgrules::accessClassOfGoal(96), 0);
  // Goal 109 has no class though its neighbour 108 has, so a class cannot be read off a range of
  // goal numbers.
  EXPECT_EQ(cgrules::accessClassOfGoal(109), 0);
}

TEST(Tables18, PredicateNamesAreTheTable) {
  const cg_ruletables &t = cgen_generatedTables();
  // The count includes the unused index 0: names run from 1 to 292, and an index on either side
  // gives an empty string.
  ASSERT_EQ(t.npreds, 293u);
  EXPECT_STREQ(cgen_predName(1), "ISBYTE");
  EXPECT_STREQ(cgen_predName(86), "TRANSBANK_ID");
  EXPECT_STREQ(cgen_predName(273), "TBLPTRU_IS_ZERO");
  EXPECT_STREQ(cgen_predName(292), "IS_BOOL_OP");
  EXPECT_STREQ(cgen_predName(0), "");
  EXPECT_STREQ(cgen_predName(293), "");
}

TEST(Tables18, RuleStatesAcceptTheirOperatorOrAnyForAChain) {
  const cg_ruletables &t = cgen_generatedTables();
  EXPECT_EQ(ruleTransition(t.ruleBase, 81), 0); // rule 0 is never a candidate
  bool sawChain = false, sawOp = false;
  // Starts at 1 because 0 means "no transition" and also ends a candidate list.
  for (uint32_t r = 1; r < t.nrules; r++) {
    const auto &rec = t.rules[r];
    if (rec.r_op >= kFirstGoal) {
      sawChain = true;
      // A chain rule has a goal in r_op, so its state must accept whatever operator comes; these
      // samples reach from 1 up to 95, the last symbol below the goals.
      for (uint32_t s : {1u, 42u, 81u, 95u})
        EXPECT_EQ(ruleTransition(t.ruleBase + r, s), -(int)r) << r;
    } else {
      sawOp = true;
      EXPECT_EQ(ruleTransition(t.ruleBase + r, rec.r_op), -(int)r) << r;
      // Probes with an operator that is surely not the rule's own: 1, or 2 when the rule's is 1.
      EXPECT_EQ(ruleTransition(t.ruleBase + r, rec.r_op == 1 ? 2 : 1), 0) << r;
    }
  }
  EXPECT_TRUE(sawChain && sawOp);
}

TEST(Tables18, EveryCandidateIsARuleForItsGoalAndSymbol) {
  const cg_ruletables &t = cgen_generatedTables();
  std::set<std::pair<int, int>> seen;
  for (uint32_t i = 0; i < t.nslots; i++) {
    const cgrules::Transition &e = t.trans[i];
    if (!e.next) continue;
    // A second slot with the same goal and symbol could not be reached, since a lookup stops at
    // the first match.
    EXPECT_TRUE(seen.insert({e.goal, e.symbol}).second);
    int v = ruleTransition((uint32_t)e.goal, (uint32_t)e.symbol);
    ASSERT_EQ(v, e.next);
    cg_candidates c = cgen_candidates(v);
    uint32_t n = 0;
    for (uint32_t r; (r = cgen_nextCandidate(&c));) {
      ASSERT_LT(r, t.nrules);
      const auto &rec = t.rules[r];
      EXPECT_TRUE(rec.r_op == (uint32_t)e.symbol || rec.r_op >= kFirstGoal) << r;
      n++;
    }
    EXPECT_GT(n, 0u);
  }
  EXPECT_GT(seen.size(), 0u);
  EXPECT_EQ(ruleTransition(96, 95), 0); // Pushsp: no rule in the first stage
}

TEST(Tables18, ProbesWrapAndListsAreReadFromTheMiddle) {
  // A table of three slots whose probe for (3, 1) starts at the last
  // slot and finds its entry at slot 0; the list pool shares a tail.
  static const cgrules::RuleRecord rules[4] = {{}, {}, {}, {}};
  static const cgrules::Transition trans[3] = {{3, 1, 2}, {0, 0, 0}, {5, 1, -3}};
  // A negative entry is the last of its list. Reading from index 2 gives rules 2 and 3, then 0; a
  // list starting at index 1 would share that tail. In a transition, a negative value such as -3
  // names one rule directly.
  static const int16_t list[] = {0, 1, 2, -3};
  cg_ruletables toy = cgen_generatedTables();
  toy.rules = rules;
  toy.nrules = 4;
  toy.trans = trans;
  toy.nslots = 3;
  toy.list = list;
  toy.nlist = 4;
  cgen_useTables(&toy);
  EXPECT_EQ(ruleTransition(5, 1), -3); // (5 x 1) mod 3 = 2
  EXPECT_EQ(ruleTransition(3, 1), 2);  // 0 first: found at once
  EXPECT_EQ(ruleTransition(2, 1), 0);  // slot 2, then 0, then the empty 1
  cg_candidates c = cgen_candidates(2);
  EXPECT_EQ(cgen_nextCandidate(&c), 2u);
  EXPECT_EQ(cgen_nextCandidate(&c), 3u);
  EXPECT_EQ(cgen_nextCandidate(&c), 0u);
  // Drops the toy tables before they go out of scope, so that later tests do not look rules up in
  // them.
  cgen_useTables(nullptr);
}

TEST(Tables18, LfsrRulesApplyOnlyUnderTheirConditionWord) {
  const cg_ruletables &t = cgen_generatedTables();
  // cg_mode is a global that cgen_ruleApplies reads. The loop uses EXPECT, which does not leave
  // the test early, so the restore at the end is reached; an ASSERT could leave the mode changed
  // for other tests.
  uint32_t saved = cg_mode;
  for (uint32_t r = 1; r < t.nrules; r++) {
    cg_mode = 0;
    EXPECT_EQ(cgen_ruleApplies(r), t.rules[r].r_cond == 0) << r;
    // These bits together must satisfy the condition word of each rule, whereas mode 0 admits only
    // rules without one.
    cg_mode = 0x1FFFF0;
    EXPECT_TRUE(cgen_ruleApplies(r)) << r;
  }
  cg_mode = saved;
}

} // namespace
