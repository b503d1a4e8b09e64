// Rule predicates over small nodes: sizes and classes, constant values at
// both long-long widths, floating zeros and the unknown id.
#include "cgen.h"
#include "cgunit.h"
#include "optim/ptrflags.h"
#include "pred.h"
#include "ptrgraph.h"
#include "support/cgtest_unit.h"
#include <string>
#include <vector>

namespace {

// Builds a constant node of the basic type that has this p-code letter code ("uc", "i", "l" and so
// on). The caller owns the node and releases it with treeFree.
cg_node *konst(int64_t v, const char *type) {
  return nodeConstOfType(v, typeBasic(type));
}

struct Preds : ::testing::Test {
  void SetUp() override {
    cgu_init();
    cgu_messages().clear();
  }
  // The long long width lives in globals that SingleBitAtBothWidths changes. Resetting them here,
  // even after a failed expectation, keeps a 64-bit setting from reaching later tests.
  void TearDown() override { type_llSetting = 0, type_llUsed = false; }
};

// The constant is 0 in each row, so the outcomes here depend on the type alone.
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
  // A missing node is an ordinary false, not a fatal error as an unknown id is.
  EXPECT_FALSE(pred_eval(nullptr, PRED_ISBYTE));
}

// The tree narrows a two-byte signed constant to one byte. PRED_LISBYTE must be false although the
// node itself is a byte, which shows that it looks at the operand's type and not at the result's.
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

// Many rows sit on either side of a limit: 0x100 is bit 8 and passes PRED_ONEBIT_8, 0x80 is bit 7
// and fails; 32 is the first value too large for five bits. Zero is no single bit, since none is
// set.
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
  // This one needs the byte type: at the four bytes used in the loop the complement of 0xfe would
  // be 0xffffff01, with 25 bits set instead of one.
  cg_node *n = konst(0xfe, "uc");
  EXPECT_TRUE(pred_eval(n, PRED_ONEBITCOMP)); // ~0xfe within one byte is bit 0
  treeFree(n);
  // Only the type and operator are filled in, so the answer has to come from the operator; being a
  // byte is not enough for a value test.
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
    // Both globals are set on each pass because the rows alternate between widths and would
    // otherwise inherit the previous one.
    type_llSetting = c.ll64 ? 1 : 0;
    type_llUsed = c.ll64;
    cg_node *n = konst(c.v, "o");
    EXPECT_EQ(pred_eval(n, PRED_ONEBIT_24), c.want) << c.v << " ll64=" << c.ll64;
    treeFree(n);
  }
  type_llSetting = 1, type_llUsed = true;
  // At 64 bits the minimum value is bit 63 alone, whereas -0x80000000 sign-extends to bits 31 to
  // 63 and so is no single bit.
  EXPECT_EQ(pred_singleBit(INT64_MIN), 63);
}

TEST_F(Preds, FloatingZeros) {
  // A copy is resized, so the type that typeBasic returned stays as it was. At four bytes 1e-40
  // lies below the smallest normal single, about 1.18e-38, and counts as zero; with the basic type
  // it does not, and -0.0 is no negative zero there.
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
  // EXPECT_EXIT runs the block in a child process and matches its stderr, so the output hook is
  // dropped in the child only and the parent can still use and free n.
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

namespace {

// Objects, structures and functions: sizes of aggregates, ROM objects,
// EEPROM objects, the memcpy built-in and what a call's function returns
// in W.
TEST_F(Preds, ObjectsAndFunctions) {
  // The declarations must come before the trees that name them. S91 has two four-byte members, 8
  // bytes in all, and S92 two single bytes. _oc10 differs from _ob10 only in its C qualifier,
  // which is what separates PRED_BIG_OBJ from PRED_ANY_BIG_OBJ.
  cgu_decls("[s S91 `l 1 `l 1 ]\n[s S92 `uc 1 `uc 1 ]\n[v _st8 `S91 1 E ]\n[v _st2 `S92 2 E ]\n"
            "[v _ob10 `uc 10 E ]\n[v _oc10 `Cuc 10 E ]\n[v _ob300 `uc 300 E ]\n[v _oee `Euc 1 E ]\n"
            "[v _ol `l 1 E ]\n[v _ob `uc 1 E ]\n[v _frb `(uc 0 E ]\n[v _fri `(i 0 E ]\n"
            "[v ___builtin_memcpy `(v 0 E ]\n");
  struct {
    const char *expr;
    uint32_t id;
    bool want;
  } rows[] = {
      {"_st8", PRED_STRUCT8, true},
      {"_ol", PRED_STRUCT8, false},
      {"_st8", PRED_SMALLSTRUCT, false},
      {"_st2", PRED_SMALLSTRUCT, true},
      {"_ob10", PRED_ANY_BIG_OBJ, true},
      {"_ob10", PRED_BIG_OBJ, true},
      {"_oc10", PRED_BIG_OBJ, false},
      {"_oc10", PRED_ANY_BIG_OBJ, true},
      {"_ob300", PRED_ANY_BIG_OBJ, false},
      {"_ol", PRED_ANY_BIG_OBJ, false},
      {"_oee", PRED_ISEEPROM, true},
      {"_ob", PRED_ISEEPROM, false},
      {"-> _oee `i", PRED_LISEEPROM, true},
      {"( _frb ..", PRED_RETV_IN_WREG, true},
      {"( _fri ..", PRED_RETV_IN_WREG, false},
      {"( ___builtin_memcpy ..", PRED_MEMCPY, true},
      {"( _frb ..", PRED_MEMCPY, false},
      {"( _frb ..", PRED_USE_HWSTACK, true},
      {"( _frb ..", PRED_RETV_ON_STACK, false},
      {"= _ol _ol", PRED_OK_PTR_ASSIGN, true},
      {"+ _ol _ol", PRED_OK_PTR_ASSIGN, true},
  };
  for (auto &r : rows) {
    cg_node *t = cgt_tree(r.expr);
    EXPECT_EQ(pred_eval(t, r.id), r.want) << r.expr << " " << cgen_predName(r.id);
    treeFree(t);
  }
  // Symbol marks: built-in (in-line) functions, stack calls, absolute
  // functions.
  cg_node *f = cgt_tree("_frb");
  // The marks go on the symbol, not on this node, so the call tree built further down sees them
  // too: PRED_USE_HWSTACK, true for the same call in the table, is then false.
  cg_symbol *s = f->t_sym;
  s->s_track |= TR_BUILTIN | 0x20000000u;
  s->s_flags |= SF_ABSADDR | SF_INTERNAL;
  EXPECT_TRUE(pred_eval(f, PRED_INLINE_FUNC));
  EXPECT_TRUE(pred_eval(f, PRED_STACK_FUNC));
  EXPECT_TRUE(pred_eval(f, PRED_ABSFUNC));
  // This bit overrides 0x20000000, which is still set when PRED_STACK_FUNC turns false.
  s->s_track |= 0x8000000u; // a non-stack-call function
  EXPECT_FALSE(pred_eval(f, PRED_STACK_FUNC));
  cg_node *call = cgt_tree("( _frb ..");
  EXPECT_FALSE(pred_eval(call, PRED_USE_HWSTACK));
  // 0x28000000 takes away both stack-call bits, 0x20000000 and 0x8000000. The cast comes before
  // the complement because a 32-bit complement would widen with zeros and also clear marks in the
  // upper half of a 64-bit field.
  s->s_track &= ~(uint64_t)(TR_BUILTIN | 0x28000000u);
  s->s_flags &= ~(uint64_t)(SF_ABSADDR | SF_INTERNAL);
  treeFree(call);
  treeFree(f);
}

// Pointer-target flags: program memory, banks, EEPROM and both operands'
// banks agreeing.
TEST_F(Preds, PointerTargets) {
  ptrflags_initBanks(4);
  cgu_decls("[v _pp1 `*uc 1 E ]\n[v _pp2 `*uc 1 E ]\n");
  struct {
    std::vector<uint32_t> flags;
    uint32_t id;
    bool want;
  } rows[] = {
      {{PF_CODEM}, PRED_CONSTPTR, true},
      {{PF_CODEM, PF_BANK0}, PRED_CONSTPTR, false},
      {{PF_CODEM, PF_BANK0}, PRED_PTR_TO_CONST, true},
      {{PF_BANK0 + 2}, PRED_ISBANKPTR, true},
      {{PF_COMMON}, PRED_ISBANKPTR, true},
      {{PF_CODEM, PF_COMMON}, PRED_ISBANKPTR, false},
      {{PF_EEPROM}, PRED_EEPROMPTR, true},
      {{PF_BANK0}, PRED_EEPROMPTR, false},
  };
  for (auto &r : rows) {
    cg_node *t = cgt_tree("_pp1");
    // Flags add up in a target set, so each row starts with a new one. PRED_CONSTPTR holds for
    // program memory alone, while PRED_PTR_TO_CONST still holds once bank 0 has joined it.
    t->t_point = pointNew();
    for (uint32_t f : r.flags)
      ptr_addFlag(t->t_point, f);
    EXPECT_EQ(pred_eval(t, r.id), r.want) << cgen_predName(r.id) << " " << r.flags[0];
    treeFree(t);
  }
  cg_node *a = cgt_tree("= _pp1 _pp2");
  // Each operand gets its own set, so PF_CODEM can be added to the right one only. Both still
  // share bank 1 afterwards, yet PRED_SAMEBANKPTR fails: a common bank is not enough when one side
  // may also point elsewhere.
  a->t_left->t_point = pointNew();
  a->t_right->t_point = pointNew();
  ptr_addFlag(a->t_left->t_point, PF_BANK0 + 1);
  ptr_addFlag(a->t_right->t_point, PF_BANK0 + 1);
  EXPECT_TRUE(pred_eval(a, PRED_SAMEBANKPTR));
  ptr_addFlag(a->t_right->t_point, PF_CODEM);
  EXPECT_FALSE(pred_eval(a, PRED_SAMEBANKPTR));
  treeFree(a);
}

} // namespace
