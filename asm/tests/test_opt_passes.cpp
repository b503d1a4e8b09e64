// The optimiser's pass bound: a rule that changes the list in every pass
// stops the loop, with one warning per psect however often it runs.
#include "cfgdata.h"
#include "front_fixture.h"
#include "optimise.h"
#include <gtest/gtest.h>

static bool always_changes(asm_symbol *) {
  return true;
}

TEST(OptimiserPasses, StoppedLoopWarnsOncePerPsect) {
  cfg_disable();
  MsgCapture messages;
  alert_setWarnLevel(-9);
  parse_ops("\tpsect text,class=CODE,delta=2\n\tglobal _f\n_f:\tmovlw 5\n\tmovwf 0x20\n\treturn\n"
            "\tpsect other,class=CODE,delta=2\n\tglobal _g\n_g:\treturn\n");
  optimise_extra_rule = always_changes;
  asm_symbol *text = sym_find("_f")->s_defop->op_psect, *other = sym_find("_g")->s_defop->op_psect;
  optimise_psect(text);
  optimise_psect(text);
  optimise_psect(other);
  optimise_extra_rule = nullptr;
  EXPECT_EQ(messages.count(2080), 2) << messages.text();
  EXPECT_NE(messages.text().find("optimisation of psect \"text\" stopped after 1004 passes"),
            std::string::npos)
      << messages.text();
  // The list stays correct: the rules that did apply still hold.
  asm_op *first = sym_find("_f")->s_defop->op_next;
  EXPECT_EQ(first->op_kind, (uint32_t)TK_MOVLW);
}
