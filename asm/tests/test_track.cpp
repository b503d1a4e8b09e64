// Resource tracking: the forward scan nxtuse over small op lists.
#include "cfgdata.h"
#include "front_fixture.h"
#include "track.h"
#include <gtest/gtest.h>

// Returns n copies of line, used to build runs of ops close to the scan's limit.
static std::string repeat(const char *line, int n) {
  std::string s;
  for (int i = 0; i < n; i++)
    s += line;
  return s;
}

// The op after label "s" of psect "p" in source (the scan's start).
static const asm_op *start_of(const std::string &source, const char *chip) {
  parse_ops("\tpsect p,class=CODE,delta=2\n" + source, chip);
  asm_symbol *s = sym_find("s");
  // Null when s is missing or has no defining op; the callers assert on it before they scan.
  return s && s->s_defop ? s->s_defop->op_next : nullptr;
}

TEST(Track, NextUse) {
  cfg_disable();
  struct Case {
    const char *chip;
    std::string source; // the scan starts after label s
    track_resource res;
    // The expected answer: true means the resource may still be read.
    bool used;
  };
  // The first two rows straddle the limit: 41 nops use up the whole scan, while after 39 nops the
  // movlw is op 40 and still gets examined. Pairs that differ only in the chip or the resource
  // show which of the two decides the answer.
  const Case cases[] = {
      // 41 ops examined without an answer: may be read.
      {"K14A", "s:" + repeat("\tnop\n", 41), RES_W, true},
      {"K14A", "s:" + repeat("\tnop\n", 39) + "\tmovlw 1\n", RES_W, false},
      {"K14A", "s:\treturn ;W free\n", RES_W, false},
      {"K14A", "s:\treturn\n", RES_W, true},
      {"K14A", "s:\tretlw 1\n", RES_W, false},
      {"K14A", "s:\trlf 0x21,f\n", RES_C, true},
      {"K14A", "s:\taddwf 0x21,f\n\tmovlw 1\n", RES_C, false},
      {"K14A", "s:\tmovwf 10\n\tcall x\n", RES_PCLATH, false},
      {"K12A", "s:\tmovwf 10\n\tcall x\n", RES_PCLATH, true},
      {"K14A", "s:\treturn\n", RES_PCLATH, false},
      // After a skip an overwrite may not happen.
      {"K14A", "s:\tbtfsc 3,0\n\tmovlw 1\n\tmovwf 0x20\n", RES_W, true},
      {"K14A", "s:\tbtfsc 3,0\n\tmovlw 1\n\tmovlw 2\n", RES_W, false},
      {"K14A", "s:\tbtfsc 3,2\n\tnop\n", RES_Z, true},
      // Jumps are followed; a guarded one on both paths.
      {"K14A", "s:\tgoto L\n\tmovwf 0x20\nL:\tmovlw 1\n", RES_W, false},
      {"K14A", "s:\tbtfsc 3,0\n\tgoto L\n\tmovwf 0x20\nL:\tmovlw 1\n", RES_W, true},
      {"K14A", "s:\tgoto 0x10\n", RES_W, true},
      {"K14A", "s:\tgoto 0x10\n", RES_Z, false},
      // Calls: the callee, then the code after the call.
      {"K14A", "s:\tfcall g\n\treturn\ng:\tmovwf 0x20\n\treturn\n", RES_W, true},
      {"K14A", "s:\tfcall g\n\tmovlw 1\n\treturn\ng:\tmovlw 2\n\treturn\n", RES_W, false},
      {"K14A", "s:\tfcall g\n\tmovlw 1\n\treturn\ng:\treturn\n", RES_W, true},
      {"K14A", "s:\tfcall ext\n\tmovlw 1\n", RES_W, true},
      {"K14A", "s:\tpagesel g\n\treturn\ng:\treturn\n", RES_PAGESEL, false},
      {"K14E", "s:\tbrw\n", RES_Z, true},
  };
  for (const Case &c : cases) {
    // A new capture for each case, so a message is charged to the source that caused it.
    MsgCapture msgs;
    const asm_op *start = start_of(c.source, c.chip);
    ASSERT_NE(start, nullptr) << c.source;
    EXPECT_EQ(nxtuse(c.res, start), c.used) << c.chip << " " << c.res << ":\n" << c.source;
    // No message may appear at all, neither from parsing nor the 982 that the scan gives for an op
    // kind it does not know.
    EXPECT_EQ(msgs.text(), "") << c.source;
  }
}

// The same instruction can answer differently by chip: movwf 10 writes the page register on K14P
// but not on K14A. Only writes of the whole register count for page_write, so bsf 10,3 is false,
// whereas for bank_change a single bit is enough, as in bsf 3,5.
TEST(Track, RegisterPredicates) {
  struct Case {
    const char *chip, *insn;
    bool page_write, bank_change;
  };
  const Case cases[] = {
      {"K14P", "\tmovwf 10\n", true, false},  {"K14P", "\tbsf 10,3\n", false, false},
      {"K14A", "\tmovwf 10\n", false, false}, {"K14P", "\tbsf 3,5\n", false, true},
      {"K14P", "\tclrf 3\n", false, true},    {"K14E", "\tmovlb 2\n", false, true},
      {"K14Q", "\tmovlp 8\n", true, false},   {"K12P", "\tmovwf 2\n", true, false},
      {"K14P", "\tpagesel $\n", true, false}, {"K14P", "\tmovf 10,w\n", false, false},
  };
  for (const Case &c : cases) {
    MsgCapture msgs;
    // The label goes in front so that start_of returns the op made from insn itself.
    const asm_op *op = start_of(std::string("s:") + c.insn, c.chip);
    ASSERT_NE(op, nullptr) << c.insn;
    EXPECT_EQ(writes_page_reg(op), c.page_write) << c.chip << c.insn;
    EXPECT_EQ(changes_bank(op), c.bank_change) << c.chip << c.insn;
  }
}
