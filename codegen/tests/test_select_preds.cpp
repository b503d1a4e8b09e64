// Rule predicates over small nodes: sizes and classes, constant values at
// both long-long widths, floating zeros and the unknown id.
#include "cgen.h"
#include "cgunit.h"
#include "pred.h"
#include <string>

namespace {

cg_node *konst(int64_t v, const char *type) {
  return nodeConstOfType(v, typeBasic(type));
}

struct Preds : ::testing::Test {
  void SetUp() override {
    cgu_init();
    cgu_messages().clear();
  }
  void TearDown() override { type_llSetting = 0, type_llUsed = false; }
};

TEST_F(Preds, SizesAndClasses) {
  struct {
    uint32_t id;
    const char *type;
    bool want;
  } cases[] = {
      {PRED_ISBYTE, "uc", true},
      {PRED_ISBYTE, "i", false},
      {PRED_WORD, "ui", true},
      {PRED_DWORD, "l", true},
      {PRED_LONG, "ul", true},
      {PRED_LONG, "i", false},
      {PRED_SIGNWORD, "i", true},
      {PRED_SIGNWORD, "ui", false},
      {PRED_UNSWORD, "ui", true},
      {PRED_ISSIGNBYTE, "c", true},
      {PRED_ISSIGNBYTE, "uc", false},
      {PRED_SIGNED, "c", true},
      {PRED_UNSIGNED, "uc", true},
      {PRED_UNSIGNED, "c", false},
      {PRED_NOTFLOAT, "f", false},
      {PRED_ISFLOAT, "f", true},
      {PRED_TRIFLOAT, "f", true},
      {PRED_OBJ_LESSTHAN_3_BYTES, "i", true},
      {PRED_OBJ_LESSTHAN_3_BYTES, "m", false},
      {PRED_OBJ_GREATERTHAN_4_BYTES, "o", true},
      // "class not 2": a signed byte passes, an unsigned one does not
      {PRED_ISUNSBYTE, "c", true},
      {PRED_ISUNSBYTE, "uc", false},
  };
  for (auto &c : cases) {
    cg_node *n = konst(0, c.type);
    EXPECT_EQ(pred_eval(n, c.id), c.want) << cgen_predName(c.id) << " " << c.type;
    treeFree(n);
  }
  EXPECT_FALSE(pred_eval(nullptr, PRED_ISBYTE));
}

TEST_F(Preds, LeftOperandTests) {
  cg_node *n = nodeNewType(typeBasic("uc"));
  n->t_op = CONV;
  n->t_left = konst(5, "i");
  EXPECT_TRUE(pred_eval(n, PRED_WORD_TO_BYTE));
  EXPECT_TRUE(pred_eval(n, PRED_LWORD));
  EXPECT_TRUE(pred_eval(n, PRED_LSIGNWORD));
  EXPECT_FALSE(pred_eval(n, PRED_LISBYTE));
  EXPECT_FALSE(pred_eval(n, PRED_SAMESIZE));
  treeFree(n);
}

TEST_F(Preds, ConstantValues) {
  struct {
    uint32_t id;
    int64_t v;
    bool want;
  } cases[] = {
      {PRED_EIGHTBIT, 255, true},
      {PRED_EIGHTBIT, 256, false},
      {PRED_SMALLCONST, 0, false},
      {PRED_MINUSONE, -1, true},
      {PRED_SECONDBYTE, 0x1200, true},
      {PRED_SECONDBYTE, 0x1201, false},
      {PRED_HEX8000, 0x8000, true},
      {PRED_ONEBIT, 0x40, true},
      {PRED_ONEBIT, 0x41, false},
      {PRED_ONEBIT, 0, false},
      {PRED_ONEBIT_8, 0x100, true},
      {PRED_ONEBIT_8, 0x80, false},
      {PRED_ONEBIT_IN_2ND, 0x800, true},
      {PRED_ONEBIT_IN_1ST, 0x800, false},
      {PRED_FIVEBIT, 32, false},
      {PRED_SMALLNEG, -256, true},
      {PRED_SMALLNEG, -257, false},
      {PRED_CONST_LOW_ZERO, 0x300, true},
      {PRED_DWORDSAMEBYTECONST, 0x5a5a5a5a, true},
      {PRED_DWORDSAMEBYTECONST, 0x5a5a5a5b, false},
      {PRED_ISZERO, 0, true},
      {PRED_ISZERO, 1, false},
  };
  for (auto &c : cases) {
    cg_node *n = konst(c.v, "l");
    EXPECT_EQ(pred_eval(n, c.id), c.want) << cgen_predName(c.id) << " " << c.v;
    treeFree(n);
  }
  cg_node *n = konst(0xfe, "uc");
  EXPECT_TRUE(pred_eval(n, PRED_ONEBITCOMP)); // ~0xfe within one byte is bit 0
  treeFree(n);
  cg_node *id = nodeNewType(typeBasic("uc"));
  id->t_op = ID;
  EXPECT_FALSE(pred_eval(id, PRED_EIGHTBIT)); // value tests need a constant
  treeFree(id);
}

// The most negative 32-bit value counts as bit 31 only while long long is
// 32 bits wide; as a 64-bit value it is just negative.
TEST_F(Preds, SingleBitAtBothWidths) {
  struct {
    int64_t v;
    bool ll64;
    bool want;
  } cases[] = {
      {-0x80000000ll, false, true}, {-0x80000000ll, true, false}, {0x80000000ll, false, true},
      {0x80000000ll, true, true},   {0x1000000, false, true},     {0x100000000ll, true, false},
  };
  for (auto &c : cases) {
    type_llSetting = c.ll64 ? 1 : 0;
    type_llUsed = c.ll64;
    cg_node *n = konst(c.v, "o");
    EXPECT_EQ(pred_eval(n, PRED_ONEBIT_24), c.want) << c.v << " ll64=" << c.ll64;
    treeFree(n);
  }
  type_llSetting = 1, type_llUsed = true;
  EXPECT_EQ(pred_singleBit(INT64_MIN), 63);
}

TEST_F(Preds, FloatingZeros) {
  static cg_type f4 = *typeBasic("f");
  f4.t_size = 4;
  struct {
    double v;
    cg_type *t;
    bool zero, negZero;
  } cases[] = {
      {-0.0, &f4, true, true},
      {0.0, &f4, true, false},
      {1e-40, &f4, true, false},
      {1.0, &f4, false, false},
      {-0.0, typeBasic("f"), true, false},
      {1e-40, typeBasic("f"), false, false},
  };
  for (auto &c : cases) {
    cg_node *n = nodeFconst(c.v, c.t);
    EXPECT_EQ(pred_eval(n, PRED_ISZERO), c.zero) << c.v;
    EXPECT_EQ(pred_eval(n, PRED_ISFLNEGZERO), c.negZero) << c.v;
    treeFree(n);
  }
}

TEST_F(Preds, UnknownIdIsFatal) {
  cg_node *n = konst(0, "uc");
  for (uint32_t id : {0u, 300u})
    EXPECT_EXIT(
        {
          alert_setOutputHook(nullptr);
          pred_eval(n, id);
        },
        ::testing::ExitedWithCode(1), "unknown predicate")
        << id;
  treeFree(n);
}

} // namespace
