// Sharing far jumps: of the far jumps of a psect to one target, the one
// after a label pays for the page selection and the others jump to it.
#include "cfgdata.h"
#include "front_fixture.h"
#include "ops.h"
#include "sizing.h"
#include "split.h"
#include <gtest/gtest.h>

// The label op a jump names.
static asm_op *target(asm_op *j) {
  return j->op_opnd1.opnd_value.v_base->s_defop;
}

TEST(ShareFarJumps, OneJumpPaysForTheTarget) {
  cfg_disable();
  // (a lower-case label first: the ops at a psect's start are a table
  // until one)
  parse_ops("\tpsect a,class=CODE,delta=2\n\tglobal _a\nx:\tnop\n_a:\tgoto _t\n\tnop\n\tgoto _t\n"
            "\tbtfsc 3,0\n\tgoto _t\n\tgoto _a\n\treturn\n"
            "\tpsect b,class=CODE,delta=2\n\tglobal _t\n_t:\treturn\n",
            "K14P");
  asm_op *a = sym_find("_a")->s_defop, *t = sym_find("_t")->s_defop;
  asm_symbol *p = a->op_psect;
  size_psect(p);
  uint32_t before = (uint32_t)p->s_psect.p_top;
  share_far_jumps(p);
  asm_op *rep = a->op_next, *second = rep->op_next->op_next, *guarded = second->op_next->op_next;
  EXPECT_EQ(target(rep), t);
  EXPECT_EQ(target(second), a);
  EXPECT_EQ(target(guarded), a);
  // Two selections of two words each are gone.
  EXPECT_EQ((uint32_t)p->s_psect.p_top, before - 8);
}

TEST(ShareFarJumps, OnePageChipAndLocalJumpsUnchanged) {
  cfg_disable();
  parse_ops("\tpsect a,class=CODE,delta=2\n\tglobal _a\nx:\n_a:\tgoto _t\n\tgoto _t\n\treturn\n"
            "\tpsect b,class=CODE,delta=2\n\tglobal _t\n_t:\treturn\n",
            "K14A");
  asm_op *a = sym_find("_a")->s_defop, *t = sym_find("_t")->s_defop;
  size_psect(a->op_psect);
  share_far_jumps(a->op_psect);
  EXPECT_EQ(target(a->op_next->op_next), t);
}
