// Coverage labels: their kinds by name, and the order of the labels at
// one address in a "codecov" psect.
#include "cfgdata.h"
#include "front_fixture.h"
#include "ops.h"
#include "split.h"
#include <gtest/gtest.h>

TEST(CoverageLabels, Kinds) {
  const struct {
    const char *name;
    int kind;
  } cases[] = {
      {"__ccov12_end_blk3", CCOV_BLOCK_END},
      {"__ccov12_end_blk", CCOV_OTHER},
      {"__ccov_end_blk3", CCOV_OTHER},
      {"__ccov4_start_blk0", CCOV_BLOCK_START},
      {"__ccov4_start_blk0x", CCOV_OTHER},
      {"__end_of_f", CCOV_END_OF},
      {"__end_of___ccov1_end_blk1", CCOV_END_OF},
      {"_main", CCOV_OTHER},
  };
  for (const auto &c : cases) {
    asm_symbol s = {};
    s.s_name = c.name;
    EXPECT_EQ(ccov_labelKind(&s), c.kind) << c.name;
  }
}

// The label names of the psect holding label "s", in list order.
static std::string label_order(const char *source) {
  cfg_disable();
  parse_ops(std::string("\tpsect text,class=CODE,delta=2,codecov\n") + source);
  asm_symbol *p = sym_find("s")->s_defop->op_psect;
  ccov_rearrageLabels(p);
  std::string out;
  for (asm_op *op = ps_first(p); op != ps_end(p); op = op->op_next)
    out += op_is_label(op) ? std::string(op->op_label->s_name) + " " : std::string("| ");
  return out;
}

TEST(CoverageLabels, BlockEndGoesFirst) {
  EXPECT_EQ(label_order("s:\tnop\na:\n__ccov1_end_blk1:\n__ccov1_start_blk2:\n\tnop\n"),
            "s | __ccov1_end_blk1 a __ccov1_start_blk2 | ");
  // Of a longer run only the last two consecutive ordinary labels move.
  EXPECT_EQ(label_order("s:\tnop\na:\nb:\nc:\n__ccov1_end_blk1:\n\tnop\n"),
            "s | a b __ccov1_end_blk1 c | ");
  EXPECT_EQ(label_order("s:\tnop\n__ccov1_start_blk1:\na:\n\tnop\n"),
            "s | __ccov1_start_blk1 a | ");
}
