// Reverse lookup of op rows: operand bits merged into the opcode, the
// first row of a shared opcode, and ops without a row.
#include "keywords18.h"
#include "ops.h"
#include "ops18.h"
#include <gtest/gtest.h>

namespace {

asm_op makeOp(uint32_t group, uint16_t opcode) {
  asm_op op{};
  op.op_kind = group;
  op.op_subop = opcode;
  return op;
}

TEST(Ops18, FindsTheRowOfEachOp) {
  const uint32_t all5 = ST_C | ST_DC | ST_Z | ST_OV | ST_N;
  struct Case {
    uint32_t group;
    uint16_t opcode;
    const char *name;
    uint32_t written, read;
  };
  const Case cases[] = {
      {G18_RET, 0x0011, "retfie", 0, 0}, // fast bit set
      {G18_RET, 0x0012, "return", 0, 0},
      {G18_RET, 0x0013, "return", 0, 0},
      {G18_LFSR, 0xEE20, "lfsr", 0, 0}, // FSR2
      {G18_TBL, 0x000B, "tblrd", 0, 0}, // pre-increment modifier
      {G18_TBLMOD, 0x000B, "tblrdpreinc", 0, 0},
      {G18_BCOND, 0xE600, "bmi", 0, ST_N}, // first of bmi/bn
      {G18_BCOND, 0xE500, "bnv", 0, ST_OV},
      {G18_CALL, 0xEC00, "call", 0, 0}, // before fcall
      {G18_GOTO, 0xEF00, "goto", 0, 0},
      {G18_ADDF, 0x2000, "addwfc", all5, ST_C},
      {G18_NOARG, 0x0007, "daw", ST_C, ST_C | ST_DC},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    asm_op op = makeOp(c.group, c.opcode);
    EXPECT_STREQ(ops_find(&op), c.name);
    EXPECT_EQ(ops_status_written(&op), c.written);
    EXPECT_EQ(ops_status_read(&op), c.read);
  }
}

TEST(Ops18, OpWithoutARowIsReported) {
  struct Case {
    uint32_t group;
    uint16_t opcode;
  };
  // A call with its fast bit, an lfsr bit outside the FSR field, a word
  // of another group.
  const Case cases[] = {
      {G18_CALL, 0xED00}, {G18_LFSR, 0xEE40}, {G18_BRA, 0xE000}, {G18_NOARG, 0x0002}};
  for (const Case &c : cases) {
    asm_op op = makeOp(c.group, c.opcode);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ops_find(&op), nullptr);
    EXPECT_EQ(ops_status_written(&op), 0u);
    EXPECT_EQ(ops_status_read(&op), 0u);
    std::string err = testing::internal::GetCapturedStderr();
    char want[80];
    snprintf(want, sizeof want, "Can't find op (op = %d, subop == %X)\n", (int)c.group,
             (unsigned)c.opcode);
    EXPECT_NE(err.find(want), std::string::npos) << err;
  }
}

} // namespace
