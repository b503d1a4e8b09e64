// The 18-series rule predicates, family by family, over small trees: a
// node of a type with optional left and right operands (missing operands
// and untyped nodes answer false), and ids without a test (fatal 689).
#include "../../../codegen/tests/cgunit.h"
#include "cgen.h"
#include "chipinfo.h"
#include "chipopt18.h"
#include "errata18.h"
#include "func.h"
#include "hooks18.h"
#include "match.h"
#include "mode18.h"
#include "optim/ptrflags.h"
#include "options.h"
#include "pred.h"
#include "psect.h"
#include "ptrgraph.h"
#include "space.h"
#include "tblptr18.h"
#include <string>

namespace {

// Each QV_PRED(id, name) entry of the table becomes a constant P_name with that id, so the rows
// below follow the table by name: renumbering an entry needs no change here, while renaming or
// removing one that a row uses stops the build.
enum : uint32_t {
#define QV_PRED(id, name) P_##name = id,
#include "tables/predicates_18.def"
#undef QV_PRED
};

// A type from its p-code string; null for "" (no type record).
cg_type *ty(const char *s) {
  return s && *s ? typeParse(s) : nullptr;
}
// The value is stored whole and is not cut to the size of the type, so a row can hold a constant
// wider than its type, such as 0xffff in a "uc". The node has no symbol or operands of its own
// making; the callers attach those and release the lot with treeFree.
cg_node *leaf(const char *type, int64_t v = 0) {
  cg_node *n = nodeNew();
  n->t_op = CONST;
  n->t_type = ty(type);
  n->t_val = v;
  return n;
}
// A node of an operator and a type over operands of the given types
// (nullptr: the operand is missing).
cg_node *tree(uint32_t op, const char *type, const char *l, const char *r) {
  // Built as a constant leaf first and then given its operator, so the node's own value stays 0
  // until a test sets it.
  cg_node *n = leaf(type);
  n->t_op = op;
  // The test is on the pointer, not on the string: "" passes it and gives an operand that exists
  // but has no type record, while nullptr leaves the link unset. The rows use both, since a
  // predicate has to answer false for either one.
  if (l) n->t_left = leaf(l);
  if (r) n->t_right = leaf(r);
  return n;
}

// The type strings of the tables are parsed only inside the test bodies, so cgu_init has run by
// then. The long long setting is process-wide state: TearDown clears it so that tests outside this
// fixture do not inherit 8-byte words.
struct Pred18 : ::testing::Test {
  void SetUp() override {
    cgu_init();
    // The two variables are changed as a pair throughout. A test that needs 32-bit words clears
    // both in its body, and this line sets them again for the next test, so such a test may end
    // without restoring them.
    type_llSetting = 1, type_llUsed = true; // 8-byte long long
  }
  void TearDown() override { type_llSetting = 0, type_llUsed = false; }
};

// One question to a predicate: the node's own type, the types of its two operands and the expected
// answer. Which of the three types counts depends on the predicate, so many rows give the node and
// the operand different sizes to show which one was read.
struct Row {
  uint32_t id;
  const char *type, *l, *r;
  bool want;
};
// Builds a fresh tree for each row and frees it after the check, so no row sees another's node.
// The operator applies to the whole table; it is a conversion unless the caller names another,
// which matters for predicates whose answer depends on the operator.
void check(const Row *rows, size_t n, uint32_t op = CONV) {
  for (size_t i = 0; i < n; i++) {
    const Row &w = rows[i];
    cg_node *t = tree(op, w.type, w.l, w.r);
    EXPECT_EQ(pred18_eval(t, w.id), w.want)
        << "id " << w.id << " on " << w.type << " (" << (w.l ? w.l : "-") << ", "
        << (w.r ? w.r : "-") << ")";
    treeFree(t);
  }
}

// Sizes, signedness and pointer classes, mostly as a row that passes beside a near miss that must
// not. The strings used here are one byte for c and uc, two for i and ui, three for m, um and the
// float f, four for l and ul, and eight for o and uo. P_OBJ_LARGERTHAN_4, for instance, is true at
// 8 bytes and false at exactly 4.
TEST_F(Pred18, SizesClassesAndPointers) {
  const Row rows[] = {
      {P_WORD_OR_MORE, "i", "", "", true},
      {P_WORD_OR_MORE, "uc", "", "", false},
      {P_WORD_OR_MORE, "", "", "", false}, // no type record
      {P_NOTBYTE, "l", "", "", true},
      {P_NOTBYTE, "c", "", "", false},
      {P_OBJ_GREATERTHAN_2_BYTES, "m", "", "", true},
      {P_OBJ_GREATERTHAN_2_BYTES, "ui", "", "", false},
      {P_OBJ_LARGERTHAN_4, "o", "", "", true},
      {P_OBJ_LARGERTHAN_4, "ul", "", "", false},
      {P_OBJ_LARGERTHAN_256, "o", "", "", false},
      {P_OBJ_LESSTHAN_256_BYTES, "o", "", "", true},
      {P_OBJ_5_TO_128, "i", "o", "", true},
      {P_OBJ_5_TO_128, "o", "l", "", false},     // the left operand's size counts
      {P_OBJ_5_TO_256, "o", nullptr, "", false}, // no left operand
      {P_LBYTE, "i", "uc", "", true},
      {P_LBYTE, "uc", "i", "", false},
      {P_RBYTE, "i", "i", "c", true},
      {P_RBYTE, "i", "c", nullptr, false},
      {P_RWORD, "c", "c", "ui", true},
      {P_SIGNBYTE, "c", "", "", true},
      {P_SIGNBYTE, "uc", "", "", false},
      {P_SIGNBYTE, "i", "", "", false},
      {P_OBJ_3_BYTES_SIGN, "m", "", "", true},
      {P_OBJ_3_BYTES_SIGN, "um", "", "", false},
      {P_OBJ_3_BYTES_UNSIGN, "um", "", "", true},
      {P_OBJ_3_BYTES_UNSIGN, "f", "", "", false}, // a 3-byte float
      {P_OBJ_4_BYTES_UNSIGN, "ul", "", "", true},
      {P_OBJ_4_BYTES_UNSIGN, "l", "", "", false},
      {P_OBJ_8_BYTES_UNSIGN, "uo", "", "", true},
      {P_OBJ_8_BYTES_UNSIGN, "o", "", "", false},
      {P_UNSBYTE, "uc", "", "", true},
      {P_UNSBYTE, "a", "", "", true}, // the boolean type
      {P_UNSBYTE, "c", "", "", false},
      {P_UNSBYTE, "ui", "", "", false},
      {P_RUNSBYTE, "i", "i", "uc", true},
      {P_RUNSBYTE, "uc", "uc", "c", false},
      {P_RSIGNBYTE, "uc", "uc", "c", true},
      {P_RSIGNBYTE, "c", "c", "i", false},
      {P_LSIGNTRIWORD, "i", "m", "", true},
      {P_LSIGNTRIWORD, "i", "um", "", false},
      {P_LUNSTRIWORD, "i", "um", "", true},
      {P_LUNSTRIWORD, "i", "ui", "", false},
      {P_LSIGNED, "uc", "l", "", true},
      {P_LSIGNED, "c", "ul", "", false},
      {P_LUNSIGNED, "c", "a", "", true},
      {P_LUNSIGNED, "uc", "c", "", false},
      {P_RISFLOAT, "i", "i", "f", true},
      {P_RISFLOAT, "f", "f", "l", false},
      {P_LISPTR, "i", "*uc", "", true},
      {P_LISPTR, "*uc", "ui", "", false},
      {P_NOT_PTR, "ui", "", "", true},
      {P_NOT_PTR, "*uc", "", "", false},
      {P_LEFT_NOT_PTR, "*uc", "ui", "", true},
      {P_LEFT_NOT_PTR, "ui", "*uc", "", false},
      {P_ANY_16_PTR, "*uc", "", "", true},
      {P_ANY_16_PTR, "ui", "", "", false},
      {P_TRIPTR, "*uc", "", "", false}, // a 2-byte pointer
      {P_BIT_TYPE, "b", "", "", true},
      {P_BIT_TYPE, "uc", "", "", false},
      {P_BYTE_VOLATILE, "Vuc", "", "", true},
      {P_BYTE_VOLATILE, "Vi", "", "", false},
      {P_BYTE_VOLATILE, "uc", "", "", false},
      {P_NONVOLATILE, "Cuc", "", "", true},
      {P_NONVOLATILE, "uc", "", "", true},
      {P_NONVOLATILE, "Vuc", "", "", false},
      {P_LBYTE_NONVOL, "uc", "i", "", true}, // the node's size, the operand's qualifiers
      {P_LBYTE_NONVOL, "uc", "Vi", "", false},
      {P_LWORD_NONVOL, "i", "uc", "", true},
      {P_LWORD_NONVOL, "uc", "uc", "", false},
      {P_OK_PTR_COMPARE, "a", "*uc", "ui", true},
      {P_OK_PTR_COMPARE, "a", "*uc", "uc", false},
      {P_OK_PTR_COMPARE, "a", "*uc", nullptr, false},
      {P_SAMESIZE, "a", "ui", "i", true}, // the two operands, not the node
      {P_SAMESIZE, "i", "i", "uc", false},
      {P_LUNSBYTE, "i", "uc", "", true},
      {P_LUNSBYTE, "i", "a", "", true},
      {P_LUNSBYTE, "i", "c", "", false},
      {P_LUNSBYTE, "i", "ui", "", false},
  };
  check(rows, std::size(rows));
}

// The node's type is the destination and the left operand's type is the source. For the widening
// rows the signedness of the source decides, not that of the destination: ui to m is an unsigned
// word widened although m is signed, and i to um is a signed one although um is unsigned. Floats
// of the right size are still refused by the integer conversions.
TEST_F(Pred18, Conversions) {
  const Row rows[] = {
      {P_TRI_TO_WORD, "i", "um", "", true},
      {P_TRI_TO_WORD, "i", "f", "", false}, // a 3-byte float is no integer
      {P_TRI_TO_BYTE, "uc", "m", "", true},
      {P_TRI_TO_BYTE, "uc", "i", "", false},
      {P_LONG_TO_TRI, "m", "ul", "", true},
      {P_LONG_TO_TRI, "f", "l", "", false},
      {P_LLONG_TO_TRI, "um", "o", "", true},
      {P_LLONG_TO_TRI, "um", "l", "", false},
      {P_LONG_TO_FARPTR, "Cum", "l", "", true},
      {P_LONG_TO_FARPTR, "um", "l", "", false}, // neither const nor far
      {P_LLONG_TO_FARPTR, "Cum", "uo", "", true},
      {P_TRI_TO_LONG, "l", "m", "", true},
      {P_TRI_TO_LONG, "l", "f", "", false},
      {P_TRI_TO_LLONG, "uo", "um", "", true},
      {P_UNSWORD_TO_TRI, "m", "ui", "", true},
      {P_UNSWORD_TO_TRI, "m", "i", "", false},
      {P_SIGNWORD_TO_TRI, "um", "i", "", true},
      {P_SIGNWORD_TO_TRI, "f", "i", "", false},
      {P_UNSBYTE_TO_TRI, "m", "uc", "", true},
      {P_UNSBYTE_TO_TRI, "m", "a", "", true},
      {P_UNSBYTE_TO_TRI, "m", "c", "", false},
      {P_SIGNBYTE_TO_TRI, "m", "c", "", true},
      {P_SIGNBYTE_TO_TRI, "m", "uc", "", false},
      {P_SIGNBYTE_TO_TRI, "m", nullptr, "", false},
      {P_NONPTR_TO_PTR, "*uc", "ui", "", true},
      {P_NONPTR_TO_PTR, "*uc", "*c", "", false},
      {P_PTR_TO_NONPTR, "ui", "*uc", "", true},
      {P_PTR_TO_NONPTR, "uc", "*uc", "", false}, // sizes differ
      {P_TRIPTR_TO_NONPTR, "ui", "*uc", "", false},
      {P_OK_PTR_CONV, "ui", "*uc", "", true},
      {P_OK_PTR_CONV, "f", "um", "", false}, // a float only from a float
      {P_OK_PTR_CONV, "um", "f", "", true},
      {P_OK_PTR_CONV, "uc", "ui", "", false},
      {P_ZFILL_BYTE_SHIFT, "uc", "", "", true},
      {P_ZFILL_BYTE_SHIFT, "c", "", "", false},
      {P_ZFILL_BYTE_SHIFT, "ui", "", "", false},
  };
  check(rows, std::size(rows));
  // a signed byte shifted left fills with zeros too
  const Row shl[] = {{P_ZFILL_BYTE_SHIFT, "c", "c", "uc", true}};
  // The same signed byte type answered false under the conversion operator in the table above.
  // Only the operator differs here, so these two calls show that a left shift lifts the demand for
  // an unsigned type.
  check(shl, 1, OP_SHL);
  check(shl, 1, OP_ASHL);
}

// A constant of a given value and type with the expected answer. The type matters because several
// predicates look only at the bits that fit its size.
struct ValueRow {
  uint32_t id;
  int64_t v;
  const char *type;
  bool want;
};
// The failure message adds the current long long width, because the same value can have a
// different answer with 64-bit and 32-bit words and the tables are run under both.
void checkValues(const ValueRow *rows, size_t n) {
  for (size_t i = 0; i < n; i++) {
    const ValueRow &w = rows[i];
    cg_node *t = leaf(w.type, w.v);
    EXPECT_EQ(pred18_eval(t, w.id), w.want)
        << "id " << w.id << " on " << w.v << " of " << w.type << " ll64 " << longLongIs64();
    treeFree(t);
  }
}

// The rows pin down what each test reads. P_ISONE takes the whole value, so 257 fails although its
// low byte is 1. P_MINUS_ONE looks at the bits within the size: 0xffff passes as a one-byte type,
// while 0xff fails as a two-byte type because the upper byte is zero. P_WORDCONST covers 1 to
// 65535 and leaves out zero.
TEST_F(Pred18, ConstantValues) {
  // For the P_ONEBYTESET rows no bit may be set outside the named byte, counted from 0 within the
  // type's size. So -256 passes for byte 1 as a two-byte value, 0xff00, but fails as a four-byte
  // one, 0xffffff00, where bytes 2 and 3 are set too. In the same way 0x1ff000000 fails for byte 3
  // of an 8-byte type because bit 32 is set.
  const ValueRow rows[] = {
      {P_ISONE, 1, "uc", true},
      {P_ISONE, 257, "i", false},
      {P_ISTWO, 2, "i", true},
      {P_ISTHREE, 3, "i", true},
      {P_FOUR, 4, "i", true},
      {P_FIVE, 5, "i", true},
      {P_SIX, 6, "i", true},
      {P_SEVEN, 7, "i", true},
      {P_SEVEN, 8, "i", false},
      {P_EIGHT, 8, "i", true},
      {P_ISTEN, 10, "i", true},
      {P_TWELVE, 12, "i", true},
      {P_FIFTEEN, 15, "i", true},
      {P_SIXTEEN, 16, "i", true},
      {P_TWENTYTHREE, 23, "i", true},
      {P_TWENTYFOUR, 24, "i", true},
      {P_THIRTYONE, 31, "i", true},
      {P_THIRTYTWO, 32, "i", true},
      {P_FORTY, 40, "i", true},
      {P_FORTYEIGHT, 48, "i", true},
      {P_FIFTYFIVE, 55, "i", true},
      {P_FIFTYSIX, 56, "i", true},
      {P_SIXTYTHREE, 63, "i", true},
      {P_SIXTYFOUR, 64, "i", true},
      {P_ONETWENTYSEVEN, 127, "i", true},
      {P_ONETWENTYEIGHT, 128, "i", true},
      {P_ONETWENTYEIGHT, -128, "c", false},
      {P_HEX80, 128, "i", true},
      {P_BYTE_FF, 255, "i", true},
      {P_BYTE_FF, -1, "c", false}, // the value, not its byte
      {P_BYTE_FF00, 65280, "ui", true},
      {P_BYTE_FF00, 255, "ui", false},
      {P_MINUS_ONE, 255, "uc", true}, // every bit of the size
      {P_MINUS_ONE, 0xffff, "uc", true},
      {P_MINUS_ONE, 0xff, "ui", false},
      {P_MINUS_ONE, -1, "o", true},
      {P_MINUS_ONE, 0x7fffffffffffffff, "uo", false},
      {P_MINUS_ONE, -1, "", false}, // no size
      {P_EIGHTHBYTE, 0, "uo", true},
      {P_EIGHTHBYTE, (int64_t)0xab00000000000000ull, "uo", true},
      {P_EIGHTHBYTE, (int64_t)0xab00000000000001ull, "uo", false},
      {P_WORDCONST, 1, "l", true},
      {P_WORDCONST, 65535, "l", true},
      {P_WORDCONST, 0, "l", false},
      {P_WORDCONST, 65536, "l", false},
      {P_WORDCONST, -1, "l", false},
      {P_ONE_TO_THREE, 3, "i", true},
      {P_ONE_TO_THREE, 0, "i", false},
      {P_ONE_TO_THREE, 4, "i", false},
      {P_LOWFF, 0x12ff, "i", true},
      {P_LOWFF, 0xff7f, "ui", false},
      {P_EVENCONST, 0, "i", true},
      {P_EVENCONST, -3, "i", false},
      {P_ONEBYTESET_0, 0x7f, "i", true},
      {P_ONEBYTESET_0, 0x100, "i", false},
      {P_ONEBYTESET_1, 0, "i", true}, // zero qualifies
      {P_ONEBYTESET_1, 0x1200, "i", true},
      {P_ONEBYTESET_1, -256, "i", true}, // 0xff00 within the int's two bytes
      {P_ONEBYTESET_1, -256, "l", false},
      {P_ONEBYTESET_2, 0x120000, "l", true},
      {P_ONEBYTESET_2, 0x120001, "l", false},
      {P_ONEBYTESET_3, (int64_t)0xff000000ull, "ul", true},
      {P_ONEBYTESET_3, (int64_t)0xff000000ull, "uo", true},
      {P_ONEBYTESET_3, (int64_t)0x1ff000000ull, "uo", false},
      {P_POWER_OF_TWO, 1, "i", true},
      {P_POWER_OF_TWO, 64, "i", true},
      {P_POWER_OF_TWO, 0, "i", false},
      {P_POWER_OF_TWO, 6, "i", false},
      {P_POWER_OF_TWO, INT64_MIN, "o", true}, // 2^63
      {P_POWER_OF_TWO, INT64_MIN + 1, "o", false},
      {P_POWER_OF_TWO, -2, "o", false},
      {P_ONE_LESS_POWER_OF_TWO, 0, "i", true},
      {P_ONE_LESS_POWER_OF_TWO, 0x7f, "i", true},
      {P_ONE_LESS_POWER_OF_TWO, 0x7e, "i", false},
      {P_ONE_LESS_POWER_OF_TWO, -1, "i", false},
      {P_ONE_LESS_POWER_OF_TWO, INT64_MAX, "o", true},
  };
  checkValues(rows, std::size(rows));
}

TEST_F(Pred18, TheBitCountsAtBothWordWidths) {
  // P_TWOBIT wants exactly two set bits: 5 has bits 0 and 2, 7 has three. P_ONEBITCOMP_n wants
  // exactly one clear bit, and it must lie in the byte that starts at bit n: 0xfeff clears bit 8
  // and passes for 8, 0xfffe clears bit 0 and fails. For -0x1000001 the four bytes are 0xfeffffff,
  // so the clear bit is 24. A value of -1 has no clear bit and fails.
  const ValueRow w64[] = {
      {P_TWOBIT, 5, "i", true},
      {P_TWOBIT, 4, "i", false},
      {P_TWOBIT, 7, "i", false},
      {P_TWOBIT, 0, "i", false},
      {P_TWOBIT, -3, "o", false}, // negative: no counted bit
      {P_TWOBIT, INT64_MIN, "o", false},
      {P_TWOBIT, (int64_t)0x4000000000000001ull, "o", true},
      {P_ONEBITCOMP_8, 0xfeff, "ui", true},
      {P_ONEBITCOMP_8, 0xfffe, "ui", false}, // bit 0
      {P_ONEBITCOMP_8, 0xfcff, "ui", false}, // two clear bits
      {P_ONEBITCOMP_16, 0xfffbffff, "ul", true},
      {P_ONEBITCOMP_24, 0x7fffffff, "ul", true},
      {P_ONEBITCOMP_24, -0x1000001, "l", true}, // a negative value in its size
      {P_ONEBITCOMP_32, (int64_t)0xfffffffeffffffffull, "uo", true},
      {P_ONEBITCOMP_40, (int64_t)0xfffffeffffffffffull, "uo", true},
      {P_ONEBITCOMP_40, (int64_t)0xfffeffffffffffffull, "uo", false}, // bit 48
      {P_ONEBITCOMP_48, (int64_t)0xff7fffffffffffffull, "uo", true},
      {P_ONEBITCOMP_48, (int64_t)0xfeffffffffffffffull, "uo", false},
      {P_ONEBITCOMP_56, 0x7fffffffffffffff, "uo", true}, // bit 63 alone
      {P_ONEBITCOMP_56, (int64_t)0xfeffffffffffffffull, "uo", true},
      {P_ONEBITCOMP_56, -1, "uo", false},
  };
  checkValues(w64, std::size(w64));
  // From here values count only up to bit 31. 0x100000003 has bits 0, 1 and 32 set; bit 32 drops
  // out and two remain, so it passes. 0x180000000 has bits 31 and 32 and keeps one, so it fails.
  // The clear bit 63 that satisfied P_ONEBITCOMP_56 above is now outside the word.
  type_llSetting = 0, type_llUsed = false; // 32-bit words
  const ValueRow w32[] = {
      {P_TWOBIT, (int64_t)0x80000001ull, "ul", true},
      {P_TWOBIT, (int64_t)0x100000003ull, "ul", true},  // bits above the width do not count
      {P_TWOBIT, (int64_t)0x180000000ull, "ul", false}, // bit 31 alone counts one
      {P_ONEBITCOMP_24, 0x7fffffff, "ul", true},
      {P_ONEBITCOMP_56, 0x7fffffffffffffff, "uo", false},
  };
  checkValues(w32, std::size(w32));
}

TEST_F(Pred18, ValueTestsAskForAConstant) {
  cg_node *t = tree(OP_PLUS, "i", "i", "i");
  // The value 8 would satisfy each of the five predicates on a constant node: it is even, a power
  // of two, within the low byte and within 1 to 65535. The false answers therefore come from the
  // operator alone.
  t->t_val = 8;
  for (uint32_t id : {P_EIGHT, P_EVENCONST, P_ONEBYTESET_0, P_POWER_OF_TWO, P_WORDCONST})
    EXPECT_FALSE(pred18_eval(t, id)) << id;
  // the stack adjustment of a Pushsp node goes through W from 5 bytes
  t->t_op = OP_PUSHSP;
  // The limit matches the code written for extraspecial 84, which steps FSR1 with one move per
  // byte up to 4 and above that adds a literal loaded with movlw, overwriting W. If that limit
  // moves, this predicate has to move with it, or W would be taken as free when it is not.
  t->t_val = 5;
  EXPECT_TRUE(pred18_eval(t, P_PUSHSPACE_USES_W));
  t->t_val = 4;
  EXPECT_FALSE(pred18_eval(t, P_PUSHSPACE_USES_W));
  // 9 is past the limit, so only the changed operator can make this false.
  t->t_op = CONST, t->t_val = 9;
  EXPECT_FALSE(pred18_eval(t, P_PUSHSPACE_USES_W));
  treeFree(t);
}

// An identifier of a new symbol of a type, storage class and name.
cg_node *ident(const char *type, uint32_t storage, const char *name) {
  // The node is given the symbol's own type record, so a predicate gets the same type whether it
  // reads the node or the symbol. The symbol starts unplaced; a test that needs an address sets
  // both SF_ABSADDR and s_absaddr.
  cg_symbol *s = symNew();
  s->s_type = ty(type);
  s->s_storage = storage;
  s->s_basename = name;
  cg_node *n = nodeId(s);
  n->t_type = s->s_type;
  return n;
}

TEST_F(Pred18, IdentifiersAndRegisters) {
  // x and y stay outside the trees built below, which hold copies of them. Freeing such a tree
  // leaves both usable for the later checks, and x is used again for the register tests.
  cg_node *x = ident("uc", ST_GLOBAL, "_x");
  cg_node *y = ident("uc", ST_GLOBAL, "_y");
  // x = 3 op x against x = x op 3, and the same trees on both sides
  cg_node *asg = tree(ASSIGN, "uc", nullptr, nullptr);
  asg->t_left = nodeCopy(x);
  asg->t_right = tree(OP_PLUS, "uc", "uc", nullptr);
  asg->t_right->t_right = nodeCopy(x);
  EXPECT_TRUE(pred18_eval(asg, P_X_EQ_CONST_OP_X));
  // Only the symbol changes; operator, type and shape stay as they were. The comparison therefore
  // has to look at which object an identifier names, not just at the form of the tree.
  asg->t_right->t_right->t_sym = y->t_sym;
  EXPECT_FALSE(pred18_eval(asg, P_X_EQ_CONST_OP_X));
  EXPECT_FALSE(pred18_eval(asg, P_SAME_SUBTREES));
  EXPECT_TRUE(pred18_eval(asg, P_NOT_REG_ON_LEFT));
  // Turning the left operand into a register node in place is enough to flip the answer, and it
  // comes last because the tree no longer stands for the assignment after it.
  asg->t_left->t_op = REG;
  EXPECT_FALSE(pred18_eval(asg, P_NOT_REG_ON_LEFT));
  treeFree(asg);
  cg_node *same = tree(OP_PLUS, "uc", nullptr, nullptr);
  same->t_left = nodeCopy(x), same->t_right = nodeCopy(x);
  EXPECT_TRUE(pred18_eval(same, P_SAME_SUBTREES));
  same->t_right->t_sym = y->t_sym;
  EXPECT_FALSE(pred18_eval(same, P_SAME_SUBTREES));
  treeFree(same);
  // With both links null each of these must answer false without following them. That holds for
  // the negative one too: P_NOT_REG_ON_LEFT is false here, so its false answer does not prove that
  // a register is on the left.
  cg_node *lone = tree(OP_PLUS, "uc", nullptr, nullptr); // no operands
  for (uint32_t id : {P_SAME_SUBTREES, P_X_EQ_CONST_OP_X, P_NOT_REG_ON_LEFT, P_STARINC})
    EXPECT_FALSE(pred18_eval(lone, id)) << id;
  treeFree(lone);

  // registers: a register node, or an identifier kept in one
  cg_node *reg = tree(REG, "ui", nullptr, nullptr);
  EXPECT_TRUE(pred18_eval(reg, P_HASWORDREG));
  EXPECT_FALSE(pred18_eval(reg, P_HASBYTEREG));
  EXPECT_FALSE(pred18_eval(x, P_HASBYTEREG));
  // Bit 2 of s_track marks an identifier kept in a register. The size still comes from the type,
  // so the one-byte x becomes a byte register and not a word one. The bit is cleared again below
  // because it sits on the symbol, which outlives this check.
  x->t_sym->s_track |= 2;
  EXPECT_TRUE(pred18_eval(x, P_HASBYTEREG));
  EXPECT_FALSE(pred18_eval(x, P_HASWORDREG));
  x->t_sym->s_track &= ~2ull;
  treeFree(reg);

  // helpers and built-ins by name
  cg_node *div = ident("(uc", ST_GLOBAL, "___lbdiv");
  // The helper is recognised by its complete name: renaming the same symbol moves the answer from
  // division to modulus, and a single extra letter, as in ___lbmodx, makes it neither.
  EXPECT_TRUE(pred18_eval(div, P_BDIVOP));
  EXPECT_FALSE(pred18_eval(div, P_BMODOP));
  div->t_sym->s_basename = "___lbmod";
  EXPECT_TRUE(pred18_eval(div, P_BMODOP));
  div->t_sym->s_basename = "___lbmodx";
  EXPECT_FALSE(pred18_eval(div, P_BMODOP));
  cg_node *va = ident("(v", ST_GLOBAL, "___va_start");
  EXPECT_TRUE(pred18_eval(va, P_NOT_VA_START)); // not the inline built-in yet
  EXPECT_FALSE(pred18_eval(va, P_VA_START));
  // P_VA_START has a side effect: when it answers true it sets s_vastart on the symbol. This check
  // makes sure that a false answer leaves the mark alone, and the loop further down that asking
  // twice changes nothing more.
  EXPECT_EQ(va->t_sym->s_vastart, 0);
  va->t_sym->s_track |= TR_BUILTIN;
  EXPECT_FALSE(pred18_eval(va, P_NOT_VA_START));
  for (int i = 0; i < 2; i++) { // true every time, and the mark stays
    EXPECT_TRUE(pred18_eval(va, P_VA_START));
    EXPECT_EQ(va->t_sym->s_vastart, 1);
  }
  treeFree(div), treeFree(va);

  // the working register by name, placed in the access area
  static const arch_desc k18{0x80, "KOR18"};
  chipinfo_t chip{};
  chip.arch = &k18;
  chip.accessram.lo = 0, chip.accessram.hi = 0x5f;
  chip.accesssfr.lo = 0xf60, chip.accesssfr.hi = 0xfff;
  // The chip record is a local variable, so the saved pointer has to go back into writer_chip
  // before the test returns; otherwise the global would point to a dead stack object.
  const chipinfo_t *was = writer_chip;
  writer_chip = &chip;
  cg_node *w = ident("uc", ST_GLOBAL, "_WREG");
  // Three conditions have to hold together: the name, a fixed address, and an address in one of
  // the two access ranges. 0xfe8 lies in 0xf60 to 0xfff and passes, 0x1e8 lies in neither range,
  // and the last case has a good address, 0x10, but another name.
  EXPECT_FALSE(pred18_eval(w, P_ISWREG)); // not placed
  w->t_sym->s_flags |= SF_ABSADDR;
  w->t_sym->s_absaddr = 0xfe8;
  EXPECT_TRUE(pred18_eval(w, P_ISWREG));
  w->t_sym->s_absaddr = 0x1e8; // banked
  EXPECT_FALSE(pred18_eval(w, P_ISWREG));
  w->t_sym->s_absaddr = 0x10;
  w->t_sym->s_basename = "_WREG2";
  EXPECT_FALSE(pred18_eval(w, P_ISWREG));
  // a placed bit: its address counts bits
  cg_node *bit = ident("b", ST_GLOBAL, "_flag");
  EXPECT_FALSE(pred18_eval(bit, P_ISCOMBIT)); // not placed
  bit->t_sym->s_flags |= SF_ABSADDR;
  // Byte 0xfd0, bit 3, is stored as 0x7e83. Dividing by 8 gives back 0xfd0, which is inside the
  // upper access range; taken as a byte address, 0x7e83 would be outside both ranges and the
  // answer would be wrong.
  bit->t_sym->s_absaddr = 0xfd0 * 8 + 3;
  EXPECT_TRUE(pred18_eval(bit, P_ISCOMBIT));
  bit->t_sym->s_absaddr = 0x100 * 8; // byte 0x100: banked
  EXPECT_FALSE(pred18_eval(bit, P_ISCOMBIT));
  bit->t_sym->s_absaddr = 0x20 * 8;
  EXPECT_TRUE(pred18_eval(bit, P_ISCOMBIT));
  // in a minimal-context function only a bit of an SFR space
  cg_symbol *fn = symNew();
  // The qualifier is carried by the function's type and read through cg_curFunction, so the
  // current function has to be saved and put back. The bit at byte 0x20 that passed just above now
  // fails, and passes again only once its space has the flag value 4.
  fn->s_type = typeQualify(ty("(v"), Q_MINQCG);
  cg_symbol *cur = cg_curFunction;
  cg_curFunction = fn;
  EXPECT_FALSE(pred18_eval(bit, P_ISCOMBIT));
  varspace sfr{};
  sfr.v_flags = 4;
  bit->t_sym->s_space = &sfr;
  EXPECT_TRUE(pred18_eval(bit, P_ISCOMBIT));
  // The space record is a local variable, so the symbol lets go of it before going on.
  bit->t_sym->s_space = nullptr;
  cg_curFunction = cur;
  cg_node *byte = ident("uc", ST_GLOBAL, "_b");
  byte->t_sym->s_flags |= SF_ABSADDR;
  // The same number that made the bit object pass. Here the type is a byte, so the type is checked
  // as well as the address.
  byte->t_sym->s_absaddr = 0x20 * 8;
  EXPECT_FALSE(pred18_eval(byte, P_ISCOMBIT)); // not a bit
  writer_chip = was;
  treeFree(bit), treeFree(byte);
  treeFree(w), treeFree(x), treeFree(y);
}

TEST_F(Pred18, ProgramMemoryObjectsAndSteps) {
  // *p++ of a RAM object steps by its size; a program-memory one never
  cg_node *star = tree(STAR, "i", "*i", "");
  // The step is the right operand of the pointer expression under the dereference. The object has
  // two bytes, so a step of 2 passes and a step of 1 does not. Making the target const then
  // refuses the matching step, since the object is taken to be in program memory.
  star->t_left->t_right = leaf("i", 2);
  EXPECT_TRUE(pred18_eval(star, P_STARINC));
  star->t_left->t_right->t_val = 1;
  EXPECT_FALSE(pred18_eval(star, P_STARINC));
  star->t_left->t_right->t_val = 2;
  star->t_type = ty("Ci");
  EXPECT_FALSE(pred18_eval(star, P_STARINC));
  treeFree(star);

  cg_node *c = ident("Cuc", ST_GLOBAL, "_tab");
  EXPECT_FALSE(pred18_eval(c, P_ISRAM));
  // The flag outweighs the type: the object is still const, yet counts as data memory once it is
  // cached. Without that, a cached object would go on being treated as one in program memory.
  c->t_sym->s_flags |= SF_CACHED; // moved to data memory by const caching
  EXPECT_TRUE(pred18_eval(c, P_ISRAM));
  cg_node *a = ident("Cuc", ST_AUTO, "_loc");
  EXPECT_TRUE(pred18_eval(a, P_ISRAM)); // an auto is in RAM whatever its type
  cg_node *g = ident("uc", ST_GLOBAL, "_g");
  EXPECT_TRUE(pred18_eval(g, P_ISRAM));
  treeFree(c), treeFree(a), treeFree(g);
}

TEST_F(Pred18, StructuresAndOptimisation) {
  // S181 is a single byte and S185 five bytes, a long and a byte. P_NEAR_STRUCTURE needs both the
  // near qualifier and more than one byte, in a structure: S185 fails without the qualifier, NS181
  // for its size, and Nl because it is a plain long.
  cgu_decls("[s S181 `uc 1 ]\n[s S185 `l 1 `uc 1 ]\n");
  const Row rows[] = {
      {P_BYTESTRUCT, "S181", "", "", true},      {P_BYTESTRUCT, "S185", "", "", false},
      {P_BYTESTRUCT, "uc", "", "", false},       {P_NEAR_STRUCTURE, "NS185", "", "", true},
      {P_NEAR_STRUCTURE, "S185", "", "", false}, {P_NEAR_STRUCTURE, "NS181", "", "", false},
      {P_NEAR_STRUCTURE, "Nl", "", "", false},   {P_OPTIM_3S_OR_LLONG, "o", "", "", true},
      {P_OPTIM_3S_OR_LLONG, "l", "", "", false},
  };
  check(rows, std::size(rows));
  // The mode word is global, so it is saved here and restored after the two checks; a changed
  // value left behind would alter the answers of later tests that read the options.
  uint32_t mode = cg_mode;
  cg_node *n = leaf("uc");
  cg_mode = 0;
  EXPECT_FALSE(pred18_eval(n, P_SPEED_OPTIM));
  cg_mode = MODE18_SPEEDOPT;
  EXPECT_TRUE(pred18_eval(n, P_SPEED_OPTIM));
  cg_mode = mode;
  treeFree(n);
}

TEST_F(Pred18, BitFieldWidths) {
  struct {
    uint32_t id;
    int64_t width;
    bool want;
  } rows[] = {
      {P_BITF_3BIT, 3, true},    {P_BITF_3BIT, 4, false},    {P_BITF_4BIT, 4, true},
      {P_BITF_5BIT, 5, true},    {P_BITF_6BIT, 6, true},     {P_BITF_7BIT, 7, true},
      {P_BITF_7BIT, 6, false},   {P_BITF_GE_3BIT, 2, false}, {P_BITF_GE_3BIT, 3, true},
      {P_BITF_GE_3BIT, 8, true}, {P_BITF_GE_5BIT, 4, false}, {P_BITF_GE_5BIT, 5, true},
  };
  for (const auto &r : rows) {
    cg_node *f = tree(BITFIELD, "uc", "uc", nullptr);
    // On a bit-field node the value is the width of the field in bits. The second check keeps the
    // same value and changes only the operator, so a constant that happens to be 3 is not mistaken
    // for a 3-bit field.
    f->t_val = r.width;
    EXPECT_EQ(pred18_eval(f, r.id), r.want) << r.id << " width " << r.width;
    f->t_op = CONV; // a field width only on a bit-field node
    EXPECT_FALSE(pred18_eval(f, r.id)) << r.id;
    treeFree(f);
  }
}

TEST_F(Pred18, TablePointerBytes) {
  // no evidence: no table-pointer byte is needed yet
  tblptr18_reset(tblptr18_chip{});
  // Both predicates are upper limits on the width rather than exact matches: at width 0 both hold,
  // and at width 3 only P_TBLPTR_3 does.
  cg_node *n = leaf("uc");
  EXPECT_TRUE(pred18_eval(n, P_TBLPTR_2));
  EXPECT_TRUE(pred18_eval(n, P_TBLPTR_3));
  // a function of the minimal-context qualifier reads all three
  cg_symbol *fn = symNew();
  // Under this qualifier the predicates read the width as 3 whatever the evidence says. The
  // evidence itself is not raised by asking: once the old function is back, P_TBLPTR_2 is true
  // again.
  fn->s_type = typeQualify(ty("(v"), Q_MINQCG);
  cg_symbol *was = cg_curFunction;
  cg_curFunction = fn;
  EXPECT_FALSE(pred18_eval(n, P_TBLPTR_2));
  EXPECT_TRUE(pred18_eval(n, P_TBLPTR_3));
  cg_curFunction = was;
  EXPECT_TRUE(pred18_eval(n, P_TBLPTR_2));
  tblptr18_noteThreeBytes();
  EXPECT_FALSE(pred18_eval(n, P_TBLPTR_2));
  EXPECT_TRUE(pred18_eval(n, P_TBLPTR_3));
  // The width only grows while evidence is gathered, so a reset is the one way back from three
  // bytes; without it the tests that follow would start with this test's evidence.
  tblptr18_reset(tblptr18_chip{});
  treeFree(n);
}

TEST_F(Pred18, PointersByTheirTargetType) {
  cgu_decls("[s S182 `uc 1 `uc 1 ]\n");
  // The class of the pointer follows from its target's type. Volatile does not matter for
  // P_ISRAM_PTR, while a const or far target rules it out, because such an object may be in
  // program memory. The L form asks the same about the left operand and is false when there is
  // none.
  const Row rows[] = {
      {P_PTR_TO_STRUCT, "*S182", "", "", true},
      {P_PTR_TO_STRUCT, "*CS182", "", "", true}, // qualifiers stripped
      {P_PTR_TO_STRUCT, "*uc", "", "", false},
      {P_PTR_TO_STRUCT, "S182", "", "", false},
      {P_ISRAM_PTR, "*uc", "", "", true},
      {P_ISRAM_PTR, "*Vuc", "", "", true},
      {P_ISRAM_PTR, "*Cuc", "", "", false},
      {P_ISRAM_PTR, "*Fuc", "", "", false},
      {P_ISRAM_PTR, "ui", "", "", false},
      {P_LISRAM_PTR, "uc", "*uc", "", true},
      {P_LISRAM_PTR, "uc", "*Cuc", "", false},
      {P_LISRAM_PTR, "uc", nullptr, "", false},
      {P_LISNEAR_PTR, "uc", "*Nuc", "", false}, // a near pointer of two bytes
  };
  check(rows, std::size(rows));
  // a far address constant, unless const caching moved its object
  cg_node *k = leaf("*Fuc", 0x1000);
  EXPECT_TRUE(pred18_eval(k, P_ISFAR));
  // The type is still far; only the operator changes, which shows that the predicate applies to
  // address constants and not to identifiers.
  k->t_op = ID;
  EXPECT_FALSE(pred18_eval(k, P_ISFAR));
  k->t_op = CONST;
  cg_symbol *s = symNew();
  s->s_flags = SF_CACHED;
  // The cached object is found through the symbol attached to the constant. It overrides the
  // pointer's type both ways: the far constant is no longer far, and below a pointer to const
  // counts as a RAM pointer.
  k->t_sym = s;
  EXPECT_FALSE(pred18_eval(k, P_ISFAR));
  k->t_type = ty("*Cuc");
  EXPECT_TRUE(pred18_eval(k, P_ISRAM_PTR)); // cached: in data memory
  treeFree(k);
}

// ---- pointers by their target record ------------------------------------------
enum : uint32_t { B0 = PF_BANK0, B1 = PF_BANK0 + 1, END = 0 };
// A pointer of size bytes to a target type.
cg_type *pointerOf(const char *target, uint32_t size) {
  // The size is written over the one the type would normally have, which is two bytes for *uc.
  // That gives one-byte and three-byte pointers directly, without setting up the conditions under
  // which the generator would choose them.
  cg_type *t = typeDerive(ty(target), T_PTR);
  t->t_size = size;
  return t;
}
// A record holding the flags (up to END) and, when given, a target set
// of that many members.
ptr_target *record(const uint32_t *flags, uint32_t targets = 0) {
  ptr_target *p = pointNew();
  p->p_flags = ptrflags_newSet();
  // The list ends at the first 0, so it has to be closed by END or by the zero fill of a longer
  // array, and a flag of value 0 could not be passed.
  for (; *flags; flags++)
    ptr_addFlag(p, *flags);
  if (targets) {
    // The members are separate new records, so the set really has the requested size. Without
    // targets the set is not created at all, which is a different case from an empty one.
    p->p_pointees = ptrflags_newSet();
    for (uint32_t i = 0; i < targets; i++)
      ptrset_add(p->p_pointees, pointNew());
  }
  return p;
}

TEST_F(Pred18, PointersByTheirTargetRecord) {
  // The flag tables are process-wide: they are cleared first and then set up for 16 banks before a
  // record is made, because B0 and B1 are bank flags counted from PF_BANK0. The reset at the end
  // keeps these flags from reaching later tests.
  ptrflags_reset();
  ptrflags_initBanks(16);
  static const arch_desc k18{0x80, "KOR18"};
  chipinfo_t chip{};
  chip.arch = &k18;
  // One below the limit that the end of this test tries. With a last address of 0xfffe a two-byte
  // pointer to code or bank 0 has a zero TBLPTRU, and with 0xffff the same pointer does not.
  chip.romtop = 0xfffe;
  const chipinfo_t *was = writer_chip;
  writer_chip = &chip;
  // the pointer is the node (N), its left (L) or right (R) operand;
  // record false: the pointer has none
  enum On { N, L, R };
  struct {
    uint32_t id;
    On on;
    uint32_t size;
    // Unused places are zero-filled, which is the END that closes the list, so a row can name
    // three flags at most.
    uint32_t flags[4];
    bool want;
    // With false here the flags of the row are ignored and the node gets no record. Most classes
    // then answer false, but P_MIXED_24_PTR answers true: a three-byte pointer about which nothing
    // is known, with no record, no flag or only the null one, has to be handled as if it could
    // point to either memory.
    bool record = true;
    uint32_t targets = 0;
  } rows[] = {
      {P_DATA_16_PTR, N, 2, {B1, PF_NULL}, true},
      {P_DATA_16_PTR, N, 2, {PF_CODEM, B1}, false},
      {P_DATA_16_PTR, N, 2, {PF_FAR}, false},
      {P_DATA_16_PTR, N, 1, {B1}, false},
      {P_DATA_16_PTR, N, 2, {B1}, false, false},
      {P_BANK0_8_PTR, N, 1, {B0, PF_NULL}, true},
      {P_BANK0_8_PTR, N, 1, {B0, B1}, false}, // another bank as well
      {P_BANK0_8_PTR, N, 1, {PF_NULL}, false},
      {P_BANK0_8_PTR, N, 2, {B0}, false},
      {P_RIGHT_BANK0_8_PTR, R, 1, {B0}, true},
      {P_RIGHT_BANK0_8_PTR, N, 1, {B0}, false}, // on the node, not the right
      {P_CODE_8_PTR, N, 1, {PF_CODEM, PF_NULL}, true},
      {P_CODE_8_PTR, N, 1, {PF_CODEM, PF_SECCONST}, false},
      {P_CODE_8_PTR, N, 1, {PF_CODEM, PF_COMMON}, false},
      {P_RIGHT_CODE_8_PTR, R, 1, {PF_CODEM}, true},
      {P_RIGHT_CODE_8_PTR, R, 1, {PF_CODEM, PF_WARNED}, false},
      {P_CODE_16_PTR, N, 2, {PF_CODEM}, true},
      {P_CODE_16_PTR, N, 2, {PF_CODEM, PF_FAR}, false},
      {P_CODE_16_PTR, N, 2, {PF_CODEM, PF_ANYBANK}, false},
      {P_CODE_24_PTR, N, 3, {PF_ABSCONST}, true},
      {P_CODE_24_PTR, N, 3, {PF_SECCONST, PF_NULL}, true},
      {P_CODE_24_PTR, N, 3, {PF_CODEM, B1}, false},
      {P_CODE_24_PTR, N, 3, {PF_NULL}, false},
      {P_MIXED_16_PTR, N, 2, {PF_CODEM, PF_COMMON}, true},
      {P_MIXED_16_PTR, N, 2, {PF_CODEM}, false},
      {P_MIXED_16_PTR, N, 3, {PF_CODEM, B0}, false},
      {P_MIXED_24_PTR, N, 3, {PF_FAR, PF_ANYBANK}, true},
      {P_MIXED_24_PTR, N, 3, {END}, true},       // no flag yet
      {P_MIXED_24_PTR, N, 3, {B1}, true, false}, // no record
      {P_MIXED_24_PTR, N, 3, {PF_NULL}, true},
      {P_MIXED_24_PTR, N, 3, {B1}, false}, // data only
      {P_MIXED_24_PTR, N, 3, {PF_CODEM}, false},
      {P_CODE_PTR, N, 2, {PF_CODEM, PF_NULL}, true},
      {P_CODE_PTR, N, 2, {PF_NULL}, true, true, 2},
      {P_CODE_PTR, N, 2, {PF_NULL}, false, true, 1}, // the lone null target
      {P_CODE_PTR, N, 2, {END}, false},
      {P_CODE_PTR, N, 2, {PF_CODEM, PF_ANYBANK}, false},
      {P_LEFT_CODE_PTR, L, 3, {PF_FAR}, true},
      {P_LEFT_CODE_PTR, L, 3, {B0}, false},
      {P_ANY_RAM_PTR, N, 2, {B1, PF_EEPROM}, true},
      {P_ANY_RAM_PTR, N, 3, {B1}, false},
      {P_ANY_RAM_PTR, N, 2, {PF_CODEM, B1}, false},
      {P_ANY_RAM_PTR, N, 2, {B1}, false, false},
      {P_RIGHT_ANY_RAM_PTR, R, 1, {B0}, true},
      {P_RIGHT_ANY_RAM_PTR, R, 1, {PF_FAR}, false},
      {P_FAR_PTR, N, 2, {PF_FAR}, true},
      {P_FAR_PTR, N, 2, {PF_FAR, PF_NULL}, false},
      {P_FAR_16_PTR, N, 2, {PF_FAR}, true},
      {P_FAR_16_PTR, N, 3, {PF_FAR}, false},
      {P_FAR_24_PTR, N, 3, {PF_FAR}, true},
      {P_R_NULL_PTR, R, 2, {PF_NULL}, true, true, 1},
      {P_R_NULL_PTR, R, 2, {PF_NULL}, false, true, 2},
      {P_R_NULL_PTR, R, 2, {PF_NULL, B0}, false, true, 1},
      {P_TBLPTRU_IS_ZERO, N, 2, {PF_CODEM, B0}, true}, // below 64 KB
      {P_TBLPTRU_IS_ZERO, N, 2, {PF_FAR, PF_NULL}, true},
      {P_TBLPTRU_IS_ZERO, N, 2, {PF_FAR, B1}, false},
      {P_TBLPTRU_IS_ZERO, N, 2, {PF_FAR, PF_CODEM}, false},
      {P_TBLPTRU_IS_ZERO, N, 3, {PF_FAR, B0}, false},
  };
  for (const auto &w : rows) {
    cg_node *p = leaf("uc");
    p->t_type = pointerOf("uc", w.size);
    if (w.record) p->t_point = record(w.flags, w.targets);
    cg_node *t = p;
    if (w.on != N) {
      t = tree(OP_PLUS, "uc", "uc", "uc");
      // The placeholder operand is freed before the pointer takes its place, so the tree owns p
      // and the one treeFree at the end releases everything. The root has type uc, so a predicate
      // that looked at the root instead of the operand would find no pointer.
      treeFree(w.on == L ? t->t_left : t->t_right);
      (w.on == L ? t->t_left : t->t_right) = p;
    }
    EXPECT_EQ(pred18_eval(t, w.id), w.want)
        << "id " << w.id << " size " << w.size << " flag " << w.flags[0] << "," << w.flags[1];
    // The record stays attached and only the type changes to a word. The flags alone must not make
    // a class, not even for the rows that expect true without any flags.
    if (w.on == N) { // not a pointer: no class
      p->t_type = ty("ui");
      EXPECT_FALSE(pred18_eval(t, w.id)) << w.id;
    }
    treeFree(t);
  }
  // a device whose program memory ends at 0xFFFF: the upper byte varies
  chip.romtop = 0xffff;
  cg_node *m = leaf("uc");
  m->t_type = pointerOf("uc", 2);
  const uint32_t mixed[] = {PF_CODEM, B0, END};
  m->t_point = record(mixed);
  EXPECT_FALSE(pred18_eval(m, P_TBLPTRU_IS_ZERO));
  treeFree(m);
  writer_chip = was;
  ptrflags_reset();
}

TEST_F(Pred18, StoresAndOperandSizesOfPointers) {
  ptrflags_reset();
  ptrflags_initBanks(16);
  // Both lists carry their own END because they are passed as bare pointers, with no zero fill
  // behind them.
  const uint32_t null[] = {PF_NULL, END}, data[] = {B1, END};
  // op, the node's size, the source's size and flags (the right operand
  // of a store, the left one of a push)
  struct {
    uint32_t id, op, size, srcSize;
    const uint32_t *flags;
    bool want;
  } rows[] = {
      {P_OK_PTR_ASSIGN, ASSIGN, 2, 2, data, true},
      {P_OK_PTR_ASSIGN, ASSIGN, 2, 3, null, false},
      {P_OK_PTR_ASSIGN, OP_PUSH, 1, 1, data, true},
      {P_OK_PTR_ASSIGN, OP_PUSH, 1, 2, data, false},
      {P_OK_PTR_ASSIGN, OP_PLUS, 1, 2, data, true}, // any other node
      {P_OK_PTR_ASSIGN_SRC_NULL, ASSIGN, 2, 3, null, true},
      {P_OK_PTR_ASSIGN_SRC_NULL, ASSIGN, 2, 3, data, false},
      {P_OK_PTR_ASSIGN_SRC_NULL, ASSIGN, 3, 2, null, false}, // widening is no null case
      {P_OK_PTR_ASSIGN_SRC_NULL, OP_PUSH, 1, 2, null, true},
  };
  for (const auto &w : rows) {
    cg_node *t = tree(w.op, "uc", "uc", "uc");
    t->t_type = pointerOf("uc", w.size);
    // A push has its source on the left and a store has it on the right, so the record has to go
    // to a different operand for each operator.
    cg_node *src = w.op == OP_PUSH ? t->t_left : t->t_right;
    src->t_type = pointerOf("uc", w.srcSize);
    src->t_point = record(w.flags);
    // The destination gets the node's pointer type, so the size on the left agrees with the size
    // of the store itself and only the source can differ.
    if (w.op == ASSIGN) t->t_left->t_type = t->t_type;
    EXPECT_EQ(pred18_eval(t, w.id), w.want)
        << w.id << " op " << w.op << " " << w.size << "<-" << w.srcSize;
    treeFree(t);
  }
  // the operands' common size: equal sizes, or the null pointer takes
  // the other's
  struct {
    uint32_t l, r;
    const uint32_t *lf, *rf;
    bool want;
  } zop[] = {{2, 2, data, data, true},
             {3, 2, null, data, true},
             {2, 3, data, null, true},
             {3, 2, data, null, false},
             {2, 1, data, data, false}};
  // A null pointer may be cut down to the other's size but is not widened to it. Null in 3 bytes
  // against data in 2 passes, on either side; data in 3 bytes against null in 2 fails, and so do
  // two data pointers of different sizes.
  for (const auto &z : zop) {
    cg_node *t = tree(OP_PLUS, "a", "uc", "uc");
    t->t_left->t_type = pointerOf("uc", z.l), t->t_left->t_point = record(z.lf);
    t->t_right->t_type = pointerOf("uc", z.r), t->t_right->t_point = record(z.rf);
    EXPECT_EQ(pred18_eval(t, P_OK_PTR_ZOP), z.want) << z.l << "," << z.r;
    treeFree(t);
  }
  // a byte widened to a word: an integer unless signed, a pointer from
  // a null or bank-0 byte pointer
  const uint32_t bank0[] = {B0, END};
  struct {
    const char *type;
    uint32_t lsize;
    const uint32_t *lflags;
    bool want;
  } widen[] = {{"ui", 0, nullptr, true},
               {"i", 0, nullptr, true},
               {"*uc", 1, bank0, true},
               {"*uc", 1, null, true},
               {"*uc", 1, data, false}};
  // Widening fills the upper byte with zero. A bank-0 pointer 0x50 becomes 0x0050 and still names
  // the same byte, and null stays null, but for bank 1 the address should have been 0x0150, so
  // that row is refused.
  for (const auto &w : widen) {
    cg_node *t = tree(CONV, w.type, "uc", nullptr);
    if (w.lflags)
      t->t_left->t_type = pointerOf("uc", w.lsize), t->t_left->t_point = record(w.lflags);
    EXPECT_EQ(pred18_eval(t, P_SAFE_UNSCOV_BYTE_TO_WORD), w.want) << w.type;
    t->t_left->t_type = ty("c"); // a signed byte
    // A negative byte would need its sign copied into the upper byte, so zero fill is wrong for
    // it. Only the integer rows are asked again; in the pointer rows the operand has just lost its
    // pointer type and the question no longer applies.
    if (!w.lflags) {
      EXPECT_FALSE(pred18_eval(t, P_SAFE_UNSCOV_BYTE_TO_WORD)) << w.type;
    }
    treeFree(t);
  }
  ptrflags_reset();
}

// ---- banks of identifiers --------------------------------------------------------
TEST_F(Pred18, BanksOfIdentifiers) {
  static const arch_desc k18{0x80, "KOR18"};
  chipinfo_t chip{};
  chip.arch = &k18;
  chip.accessram.lo = 0, chip.accessram.hi = 0x5f;
  chip.accesssfr.lo = 0xf60, chip.accesssfr.hi = 0xfff;
  const chipinfo_t *was = writer_chip;
  writer_chip = &chip;
  // an object placed at addr (0: not placed) of a type and storage class
  struct Obj {
    const char *type;
    uint32_t storage;
    uint64_t addr;
  };
  // Only the first two lie in the access ranges. The word at 0x1ff takes 0x1ff and 0x200 and so
  // touches banks 1 and 2, while the word at 0xf10 stays in bank 15 below the access SFRs. The
  // const object and the function share the address of bank1, so only their type can set them
  // apart.
  const Obj access{"uc", ST_GLOBAL, 0x20}, sfr{"uc", ST_GLOBAL, 0xf80},
      bank1{"uc", ST_GLOBAL, 0x150}, bank15{"ui", ST_STATIC, 0xf10}, across{"ui", ST_GLOBAL, 0x1ff},
      nowhere{"uc", ST_GLOBAL, 0}, rom{"Cuc", ST_GLOBAL, 0x150}, fn{"(v", ST_GLOBAL, 0x150};
  // a placed bit: its address counts bits (byte 0xF10, bank 15)
  const Obj bit15{"b", ST_GLOBAL, 0xf10 * 8 + 3};
  // The errata word decides how a banked object in bank 15 is classed: without this bit it is an
  // ordinary object of one bank, with it the same object moves to the class of objects that may
  // span banks. An object without an address goes there too, since its bank is not known.
  const uint64_t bsr15 = ERRATA_BSR15;
  struct {
    uint32_t id;
    Obj o;
    uint64_t errata;
    bool want;
  } rows[] = {
      {P_TRANSBANK_ID, across, 0, true},
      {P_TRANSBANK_ID, nowhere, 0, true},
      {P_TRANSBANK_ID, bank15, bsr15, true},
      {P_TRANSBANK_ID, bank15, 0, false},
      {P_TRANSBANK_ID, bank1, bsr15, false},
      {P_TRANSBANK_ID, rom, 0, false}, // not data RAM
      {P_TRANSBANK_ID, fn, 0, false},
      {P_INTRABANK_ID, bank1, 0, true},
      {P_INTRABANK_ID, access, 0, true},
      {P_INTRABANK_ID, bank15, 0, true},
      {P_INTRABANK_ID, bank15, bsr15, false},
      {P_INTRABANK_ID, across, 0, false},
      {P_INTRABANK_ID, nowhere, 0, false},
      {P_INTRABANK_ID, rom, 0, false},
      {P_COMMON_ID, access, 0, true},
      {P_COMMON_ID, sfr, 0, true},
      {P_COMMON_ID, bank1, 0, false},
      {P_COMMON_ID, nowhere, 0, false},
      {P_COMMON_HI_ID, sfr, 0, true},
      {P_COMMON_HI_ID, access, 0, false},
      {P_COMMON_HI_ID, bank1, 0, false},
      {P_BSR1563_ERRATA_ID, bank15, bsr15, true},
      {P_BSR1563_ERRATA_ID, bank15, 0, false},
      {P_BSR1563_ERRATA_ID, bank1, bsr15, false},
      {P_BSR1563_ERRATA_ID, bit15, bsr15, true},
      {P_INTRABANK_ID, bit15, 0, true},
  };
  for (const auto &w : rows) {
    // Set anew for each row, because the predicates read the errata from this global and not from
    // the node. It is put back to 0 at the end of the test.
    chipopt18.errata = w.errata;
    cg_node *n = ident(w.o.type, w.o.storage, "_o");
    // Address 0 stands for an object that was not placed, so a row cannot describe one placed at
    // 0.
    if (w.o.addr) n->t_sym->s_flags |= SF_ABSADDR, n->t_sym->s_absaddr = w.o.addr;
    EXPECT_EQ(pred18_eval(n, w.id), w.want) << w.id << " at 0x" << std::hex << w.o.addr;
    treeFree(n);
  }
  // an access object in a minimal-context function is no common one
  cg_symbol *f = symNew();
  f->s_type = typeQualify(ty("(v"), Q_MINQCG);
  cg_symbol *cur = cg_curFunction;
  cg_curFunction = f;
  cg_node *a = ident("uc", ST_GLOBAL, "_a");
  a->t_sym->s_flags |= SF_ABSADDR, a->t_sym->s_absaddr = 0x20;
  EXPECT_FALSE(pred18_eval(a, P_COMMON_ID));
  // The same object is still within one bank; the qualifier takes away only its standing as an
  // access object.
  EXPECT_TRUE(pred18_eval(a, P_INTRABANK_ID));
  cg_curFunction = cur;

  // two operands: either in the access bank, or both in one bank
  struct {
    uint64_t l, r;
    bool want;
  } pairs[] = {{0x150, 0x1a0, true},
               {0x150, 0x250, false},
               {0x20, 0x250, true},
               {0x250, 0xf80, true},
               {0x1ff, 0x1ff, false}}; // words across two banks
  // Both operands are words. 0x150 and 0x1a0 share bank 1, and an operand at 0x20 or 0xf80 needs
  // no bank selection, so the other may be anywhere. Two operands at 0x1ff have the same address
  // and still fail, because each one runs from bank 1 into bank 2.
  for (const auto &p : pairs) {
    cg_node *t = tree(ASSIGN, "ui", nullptr, nullptr);
    t->t_left = ident("ui", ST_GLOBAL, "_l"), t->t_right = ident("ui", ST_GLOBAL, "_r");
    t->t_left->t_sym->s_flags |= SF_ABSADDR, t->t_left->t_sym->s_absaddr = p.l;
    t->t_right->t_sym->s_flags |= SF_ABSADDR, t->t_right->t_sym->s_absaddr = p.r;
    EXPECT_EQ(pred18_eval(t, P_SAMEBANK), p.want) << std::hex << p.l << "," << p.r;
    treeFree(t);
  }
  // bits: the address counts bits; only a bit outside the access area in
  // an errata bank
  struct {
    uint64_t byte;
    uint64_t errata;
    bool bsrBit, qbit;
  } bits[] = {{0xf10, bsr15, true, false},
              {0xf10, 0, false, true},
              {0x150, bsr15, false, true},
              {0xf80, bsr15, false, true}}; // an access SFR: external, so reached as a Q bit
  for (const auto &b : bits) {
    chipopt18.errata = b.errata;
    cg_node *n = ident("b", ST_GLOBAL, "_bit");
    // Bit 5 of the byte. For 0xf10 that is 0x7885, which has to be divided by 8 before the bank is
    // worked out.
    n->t_sym->s_flags |= SF_ABSADDR, n->t_sym->s_absaddr = b.byte * 8 + 5;
    EXPECT_EQ(pred18_eval(n, P_ISBSR1563BIT), b.bsrBit) << std::hex << b.byte;
    EXPECT_EQ(pred18_eval(n, P_ISQBIT), b.qbit) << std::hex << b.byte;
    // As an auto the SFR bit loses its answer, while the bits at 0xf10 and 0x150 keep theirs: for
    // an address in the access area the storage class counts as well.
    n->t_sym->s_storage = ST_AUTO;
    EXPECT_EQ(pred18_eval(n, P_ISQBIT), b.qbit && b.byte != 0xf80) << std::hex << b.byte;
    treeFree(n);
  }
  chipopt18.errata = 0;
  treeFree(a);
  writer_chip = was;
}

// ---- registers and frames ----------------------------------------------------------
TEST_F(Pred18, RegistersAndFrames) {
  // fsr0, fsr1 and fsr2 by their register numbers
  struct {
    uint32_t reg;
    bool want;
  } fsrs[] = {{59, true}, {60, true}, {62, true}, {61, false}, {1, false}};
  for (const auto &f : fsrs) {
    cg_node *r = ident("ui", ST_GLOBAL, "fsr");
    // Bit 4 of s_track says that the symbol stands for a register and s_trackval gives its number.
    // Clearing the bit further down leaves the number in place, and the answer must turn false,
    // since a number without the mark means nothing.
    r->t_sym->s_track |= 4, r->t_sym->s_trackval = f.reg;
    EXPECT_EQ(pred18_eval(r, P_ISFSR), f.want) << f.reg;
    cg_node *t = tree(ASSIGN, "ui", nullptr, "ui");
    t->t_left = r;
    EXPECT_EQ(pred18_eval(t, P_ISFSR_LEFT), f.want) << f.reg;
    // The plain form looks at the node itself, which is an assignment here, and does not go down
    // to its left operand.
    EXPECT_FALSE(pred18_eval(t, P_ISFSR));
    r->t_sym->s_track &= ~4ull; // no register symbol
    EXPECT_FALSE(pred18_eval(t, P_ISFSR_LEFT)) << f.reg;
    treeFree(t);
  }
  // the register the node's last recorded rule left it in
  cg_node *n = leaf("uc");
  EXPECT_FALSE(pred18_eval(n, P_HAS_RETURN_REG));
  // Only the entry of the last rule counts, t_ret[1] for two rules. The 1 left in the first entry
  // must not be taken for the result, which is why it is not zero.
  n->t_nrules = 2, n->t_ret[0] = 1, n->t_ret[1] = 0;
  EXPECT_FALSE(pred18_eval(n, P_HAS_RETURN_REG));
  n->t_ret[1] = 104;
  EXPECT_TRUE(pred18_eval(n, P_HAS_RETURN_REG));
  treeFree(n);

  // x = !(converted field): the same bit of the field
  cg_symbol *f0 = symNew(), *f0b = symNew(), *f3 = symNew();
  // f0 and f0b are separate symbols at the same bit position and have to match, so the fields are
  // compared by position and not by identity.
  f0->s_bitpos = 0, f0b->s_bitpos = 0, f3->s_bitpos = 3;
  struct {
    cg_symbol *left, *conv;
    uint32_t notOp, convOp;
    bool want;
  } nots[] = {{f0, f0b, OP_NOT, CONV, true},
              {f0, f3, OP_NOT, CONV, false},
              {f0, f0, OP_PLUS, CONV, false},
              {f0, f0, OP_NOT, OP_PLUS, false},
              {nullptr, f0, OP_NOT, CONV, false}};
  for (const auto &w : nots) {
    cg_node *t = tree(ASSIGN, "uc", "uc", nullptr);
    t->t_left->t_op = BITFIELD, t->t_left->t_member = w.left;
    t->t_right = tree(w.notOp, "uc", "uc", nullptr);
    // The field is reached through the right operand, then its left, then that one's left, where
    // the conversion holds the member. A row fails when either operator on this path is another
    // one, when the positions differ, or when the destination has no member.
    t->t_right->t_left->t_left = tree(w.convOp, "uc", "uc", nullptr);
    t->t_right->t_left->t_left->t_member = w.conv;
    EXPECT_EQ(pred18_eval(t, P_SAME_NOTBIT), w.want) << w.notOp << " " << w.convOp;
    treeFree(t);
  }

  // frame offsets within a signed byte, biased in a reentrant owner by
  // its autos, temporaries and the pushed bytes
  cg_symbol *owner = symNew();
  owner->s_type = ty("(v");
  // Offsets are read as signed 16-bit numbers: 0xff80 is -128 and fits a signed byte, 0xff7f is
  // -129 and does not. In a reentrant owner the autos and temporaries are subtracted first: 130 -
  // 2 - 1 is 127 and fits, 0 - 120 - 9 is -129 and does not, 0 - 120 - 8 is -128 and fits.
  struct {
    uint32_t offset;
    bool reentrant;
    uint32_t autos, temps;
    bool want;
  } offs[] = {{127, false, 0, 0, true},     {128, false, 0, 0, false}, {0xff80, false, 0, 0, true},
              {0xff7f, false, 0, 0, false}, {130, true, 2, 1, true},   {0, true, 120, 9, false},
              {0, true, 120, 8, true}};
  for (const auto &o : offs) {
    owner->s_track = o.reentrant ? (uint64_t)TR_STACK : 0;
    owner->s_autosize = o.autos, owner->s_tempsize = o.temps;
    cg_node *x = ident("uc", ST_AUTO, "_x");
    x->t_sym->s_owner = owner, x->t_sym->s_offset = o.offset;
    // Checks the setup before the predicate: if the mark on the owner stopped meaning reentrant,
    // the rows would go wrong for a reason that has nothing to do with the range test.
    ASSERT_EQ(func_isReentrant(owner), o.reentrant);
    EXPECT_EQ(pred18_eval(x, P_STKID_IN_RANGE), o.want) << o.offset << " " << o.autos;
    treeFree(x);
  }
}

// ---- shared names with the 18-series answers ---------------------------------------
TEST_F(Pred18, SharedNamesWithTheirOwnAnswers) {
  cgu_decls("[s S183 `l 1 `uc 1 ]\n[s S184 `l 1 ]\n");
  // P_SMALLCONST takes the value as it is, from 0 to 255, so -1 fails although its byte would be
  // 0xff.
  const ValueRow values[] = {
      {P_SMALLCONST, 0, "uc", true},
      {P_SMALLCONST, 255, "uc", true},
      {P_SMALLCONST, 256, "ui", false},
      {P_SMALLCONST, -1, "c", false},
      // the complement at the word width: bit 63 alone is no bit of a 32-bit word
      {P_ONEBITCOMP, (int64_t)0xfffffffffffffffeull, "uo", true},
  };
  checkValues(values, std::size(values));
  // With 32-bit words the value 0x7fffffffffffffff is all ones in its low 32 bits, so no clear bit
  // is left to find. The pair is set back after this table because the rest of the test runs with
  // 8-byte long longs.
  type_llSetting = 0, type_llUsed = false;
  const ValueRow w32[] = {{P_ONEBITCOMP, 0x7fffffffffffffff, "uo", false},
                          {P_ONEBITCOMP, 0xfffffffe, "ul", true}};
  checkValues(w32, std::size(w32));
  type_llSetting = 1, type_llUsed = true;

  // S183 has five bytes and S184 four. P_SAMESAME ignores the sign but not the kind: ui and i
  // match, while a word and a two-byte pointer do not, although their sizes are equal.
  const Row rows[] = {
      {P_STRUCTURE, "S183", "", "", true},   {P_STRUCTURE, "S184", "", "", false}, // 4 bytes
      {P_STRUCTURE, "CS183", "", "", false}, // in program memory
      {P_SAMESAME, "ui", "i", "", true},     {P_SAMESAME, "ui", "f", "", false},
      {P_SAMESAME, "ui", "uc", "", false},   {P_SAMESAME, "ui", "*uc", "", false},
  };
  check(rows, std::size(rows));
  // pointers: the same target flags
  ptrflags_reset();
  ptrflags_initBanks(16);
  const uint32_t b1[] = {B1, END}, b1n[] = {B1, PF_NULL, END};
  cg_node *t = tree(CONV, "*uc", "*uc", nullptr);
  // Two records with equal flags, not one shared record, so the contents are compared. One flag
  // more on either side breaks the match, even the null flag, and a missing record never counts as
  // equal.
  t->t_point = record(b1), t->t_left->t_point = record(b1);
  EXPECT_TRUE(pred18_eval(t, P_SAMESAME));
  t->t_left->t_point = record(b1n);
  EXPECT_FALSE(pred18_eval(t, P_SAMESAME));
  t->t_left->t_point = nullptr;
  EXPECT_FALSE(pred18_eval(t, P_SAMESAME));
  treeFree(t);
  ptrflags_reset();

  // the stack model and the optimisation words
  cg_node *n = leaf("uc");
  // Options shared by the whole program, read by the two tables below and restored together after
  // them.
  uint32_t model = cg_opt.stackModel, mode = cg_mode;
  int8_t level = cg_opt.optLevel;
  struct {
    uint32_t model;
    bool compiled;
  } models[] = {{0, true},
                {STACK_COMPILED, true},
                {STACK_COMPILED | STACK_HYBRID, true},
                {STACK_REENTRANT, false}};
  for (const auto &m : models) {
    cg_opt.stackModel = m.model;
    EXPECT_EQ(pred18_eval(n, P_COMPILED_STACK), m.compiled) << m.model;
  }
  struct {
    int8_t level;
    uint32_t mode, model;
    bool want;
  } optim[] = {{2, MODE18_SPEEDOPT, 0, true},
               {2, MODE18_SPACEOPT, 0, true},
               {2, 0, 0, false},
               {1, MODE18_SPEEDOPT, 0, false},
               {0, 0, STACK_REENTRANT, true}};
  for (const auto &o : optim) {
    // All three are set for each row because the answer combines them: level 2 needs a speed or
    // space mode beside it, level 1 is too low even with one, and the reentrant stack is enough by
    // itself at level 0.
    cg_opt.optLevel = o.level, cg_mode = o.mode, cg_opt.stackModel = o.model;
    EXPECT_EQ(pred18_eval(n, P_OPTIM_3S_OR_REENT), o.want) << (int)o.level << " " << o.mode;
  }
  cg_opt.stackModel = model, cg_mode = mode, cg_opt.optLevel = level;
  treeFree(n);

  // an absolute function at a non-zero address, once the graph is complete
  cg_node *f = ident("(v", ST_GLOBAL, "_f");
  f->t_sym->s_flags |= SF_ABSADDR | SF_INTERNAL, f->t_sym->s_absaddr = 0x200;
  bool done = pointGraphCompleted;
  // While the graph is incomplete the answer is false even for a function with a fixed address, so
  // a caller that asks too early simply does not get the absolute form. Address 0 is refused in
  // the complete graph too.
  pointGraphCompleted = false;
  EXPECT_FALSE(pred18_eval(f, P_ABSFUNC));
  pointGraphCompleted = true;
  EXPECT_TRUE(pred18_eval(f, P_ABSFUNC));
  f->t_sym->s_absaddr = 0;
  EXPECT_FALSE(pred18_eval(f, P_ABSFUNC));
  pointGraphCompleted = done;
  treeFree(f);

  // program memory: CODE objects, far objects of ABS, const address constants
  varspace code{}, abs{}, data{};
  // ABS and DATA have the same space number and differ only in name, so for a far object the name
  // decides. A plain object in ABS still fails, which shows that the far type is needed as well.
  code.v_space = 0, abs.v_space = 1, abs.v_name = "ABS", data.v_space = 1, data.v_name = "DATA";
  struct {
    const char *type;
    varspace *space;
    bool want;
  } ids[] = {{"Cuc", &code, true}, {"Fuc", &abs, true}, {"uc", &abs, false}, {"Fuc", &data, false}};
  for (const auto &w : ids) {
    cg_node *x = ident(w.type, ST_GLOBAL, "_x");
    x->t_sym->s_space = w.space;
    EXPECT_EQ(pred18_eval(x, P_ISCODE), w.want) << w.type << " " << w.space->v_space;
    // The storage class comes first: an auto is not in program memory, whatever its type and space
    // say.
    x->t_sym->s_storage = ST_AUTO;
    EXPECT_FALSE(pred18_eval(x, P_ISCODE));
    treeFree(x);
  }
  cg_node *k = leaf("*Cuc", 0x100);
  EXPECT_TRUE(pred18_eval(k, P_ISCODE));
  k->t_type = ty("*uc");
  EXPECT_FALSE(pred18_eval(k, P_ISCODE));
  treeFree(k);
}

TEST_F(Pred18, EveryIdOfTheTableHasATest) {
  // no id of the table is fatal 689, on a constant and on a store
  cg_node *k = leaf("*uc", 1);
  cg_node *t = tree(ASSIGN, "ui", "ui", "ui");
  // There is no expected value here. A missing test would end the process through the fatal error,
  // so reaching the end of the loop is the check. The ids go through pred_eval, because a shared
  // id such as P_ISBYTE is fatal when it is given to pred18_eval directly.
  for (uint32_t id = 1; id < 293; id++) {
    pred_eval(k, id);
    pred_eval(t, id);
  }
  treeFree(k), treeFree(t);
}

TEST_F(Pred18, AnIdWithoutATestIsFatal689) {
  cg_node *t = tree(CONV, "uc", nullptr, nullptr);
  // 0, a shared name reaching the target directly, and ids past the table
  struct {
    uint32_t id;
    const char *message;
  } rows[] = {{0, "\\(689\\)"}, {P_ISBYTE, "\\(689\\).*ISBYTE"}, {293, "\\(689\\).*293"}};
  // Each case runs in a child process, since the fatal error exits with code 1 and would otherwise
  // end the whole test program. The pattern is matched against the child's error output, and
  // changes made in the child do not reach this process.
  for (const auto &r : rows)
    EXPECT_EXIT(
        {
          alert_setOutputHook(nullptr); // the message on stderr
          pred18_eval(t, r.id);
        },
        testing::ExitedWithCode(1), r.message)
        << r.id;
  // A null node with a valid id is an ordinary false and not a fatal error.
  EXPECT_FALSE(pred18_eval(nullptr, P_WORD_OR_MORE));
  treeFree(t);
}

} // namespace
