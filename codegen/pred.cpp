// The rule predicates: one table row per id for the size, class and
// operand tests, and the value tests of constants.
#include "pred.h"
#include "alert.h"
#include "cgen.h"
#include "kor1x.h"
#include "node.h"
#include "types.h"
#include <cstring>

namespace {

uint32_t sizeOf(const cg_node *n) {
  return n && n->t_type ? typeSize(n->t_type) : 0;
}
uint8_t classOf(const cg_node *n) {
  return n && n->t_type ? typeArith(n->t_type) : (uint8_t)AR_VOID;
}

// Size and class tests: on the node or its left operand, a size (0: any)
// and a class test.
enum Cls : uint8_t { ANY, SIGNED_, UNSIGNED_, FLOAT_, NOT_FLOAT, NOT_UNSIGNED, LLONG_CLASS };
struct SizeTest {
  uint32_t id;
  bool left;
  uint32_t size;
  Cls cls;
};
// clang-format off
const SizeTest sizeTests[] = {
  {PRED_ISBYTE, 0, 1, ANY}, {PRED_OBJ_1_BYTES, 0, 1, ANY},
  {PRED_WORD, 0, 2, ANY}, {PRED_OBJ_2_BYTES, 0, 2, ANY},
  {PRED_TRIWORD, 0, 3, ANY}, {PRED_OBJ_3_BYTES, 0, 3, ANY},
  {PRED_DWORD, 0, 4, ANY}, {PRED_OBJ_4_BYTES, 0, 4, ANY},
  {PRED_QWORD, 0, 8, ANY}, {PRED_OBJ_8_BYTES, 0, 8, ANY},
  {PRED_STRUCT2, 0, 2, ANY}, {PRED_STRUCT3, 0, 3, ANY}, {PRED_STRUCT4, 0, 4, ANY},
  {PRED_STRUCT5, 0, 5, ANY}, {PRED_STRUCT6, 0, 6, ANY},
  {PRED_LONG, 0, 4, NOT_FLOAT}, {PRED_LLONG, 0, 8, LLONG_CLASS}, {PRED_SHLONG, 0, 3, NOT_FLOAT},
  {PRED_SIGNSHLONG, 0, 3, SIGNED_}, {PRED_SIGNWORD, 0, 2, SIGNED_}, {PRED_SIGNLONG, 0, 4, SIGNED_},
  {PRED_SIGNLLONG, 0, 8, SIGNED_}, {PRED_ISSIGNBYTE, 0, 1, SIGNED_},
  {PRED_UNSSHLONG, 0, 3, UNSIGNED_}, {PRED_UNSWORD, 0, 2, UNSIGNED_}, {PRED_UNSLONG, 0, 4, UNSIGNED_},
  {PRED_UNSLLONG, 0, 8, UNSIGNED_},
  {PRED_SIGNED, 0, 0, SIGNED_}, {PRED_NOTFLOAT, 0, 0, NOT_FLOAT}, {PRED_ISFLOAT, 0, 0, FLOAT_},
  {PRED_ISDOUBLE, 0, 4, FLOAT_}, {PRED_TRIFLOAT, 0, 3, FLOAT_},
  {PRED_LISFLOAT, 1, 0, FLOAT_}, {PRED_LISDOUBLE, 1, 4, FLOAT_},
  {PRED_LISBYTE, 1, 1, ANY}, {PRED_LWORD, 1, 2, ANY}, {PRED_LTRIWORD, 1, 3, ANY},
  {PRED_LSIGNBYTE, 1, 1, SIGNED_}, {PRED_LSIGNWORD, 1, 2, SIGNED_}, {PRED_LSHLONG, 1, 3, ANY},
  {PRED_LUNSWORD, 1, 2, UNSIGNED_}, {PRED_LUNSSHLONG, 1, 3, UNSIGNED_},
};
// clang-format on

bool classIs(const cg_node *n, Cls c) {
  uint8_t k = classOf(n);
  switch (c) {
  case ANY:
    return true;
  case SIGNED_:
    return k == AR_SIGNED;
  case UNSIGNED_:
    return k == AR_UNSIGNED;
  case FLOAT_:
    return k == AR_FLOAT;
  case NOT_FLOAT:
    return k != AR_FLOAT;
  case NOT_UNSIGNED:
    return k != AR_UNSIGNED;
  case LLONG_CLASS:
    return k == AR_UNSIGNED || k == AR_SIGNED || isBoolType(n->t_type);
  }
  return false;
}

// "Byte or bit": class not 2 and one byte, or the boolean type (the test
// as the rule set has always used it; the generator warns where it is
// named).
bool byteOrBit(const cg_node *n) {
  return n &&
         ((classOf(n) != AR_UNSIGNED && sizeOf(n) == 1) || (n->t_type && isBoolType(n->t_type)));
}

// Size bounds: below (or, with above set, above) a number of bytes.
struct Bound {
  uint32_t id;
  uint32_t bytes;
  bool above;
};
const Bound bounds[] = {
    {PRED_OBJ_LESSTHAN_5_BYTES, 5, false},
    {PRED_OBJ_LESSTHAN_33_BYTES, 33, false},
    {PRED_OBJ_LESSTHAN_3_BYTES, 3, false},
    {PRED_OBJ_LESSTHAN_7_BYTES, 7, false},
    {PRED_OBJ_LESSTHAN_16_BYTES, 16, false},
    {PRED_OBJ_LESSTHAN_32_BYTES, 32, false},
    {PRED_OBJ_GREATERTHAN_4_BYTES, 4, true},
    {PRED_OBJ_GREATERTHAN_31_BYTES, 31, true},
    {PRED_INDEX_OBJ, 64, false},
};

// Single-bit tests: the set bit lies in lo..lo+7 (ONEBIT_n) or anywhere.
struct BitRange {
  uint32_t id;
  int lo;
};
const BitRange bitRanges[] = {
    {PRED_ONEBIT_56, 56}, {PRED_ONEBIT_48, 48}, {PRED_ONEBIT_40, 40}, {PRED_ONEBIT_32, 32},
    {PRED_ONEBIT_24, 24}, {PRED_ONEBIT_16, 16}, {PRED_ONEBIT_8, 8},
};

bool popOne(uint64_t v) {
  return v && !(v & (v - 1));
}

uint32_t floatBits32(double d) {
  float f = (float)d;
  uint32_t b;
  memcpy(&b, &f, sizeof b);
  return b;
}

// Tests on a constant's value; false when the node is not an integer constant.
bool valueTest(const cg_node *n, uint32_t id, bool *known) {
  *known = true;
  int64_t v = n->t_val;
  uint64_t u = (uint64_t)v;
  for (const BitRange &b : bitRanges)
    if (b.id == id) {
      int p = pred_singleBit(v);
      return p >= b.lo && p < b.lo + 8;
    }
  switch (id) {
  case PRED_EIGHTBIT:
    return u < 256;
  case PRED_SMALLCONST:
    return v && u < 256;
  case PRED_MINUSONE:
  case PRED_HEXFFFFFFFFFFFFFFFF:
    return v == -1;
  case PRED_SECONDBYTE:
    return !(u & ~0xff00ull);
  case PRED_THIRDBYTE:
    return !(u & ~0xff0000ull);
  case PRED_FOURTHBYTE:
    return !(u & ~0xff000000ull);
  case PRED_BYTE256:
    return v == 0x100;
  case PRED_BYTE65536:
    return v == 0x10000;
  case PRED_BYTE16777216:
    return v == 0x1000000;
  case PRED_HEX800000:
    return v == 0x800000;
  case PRED_HEX8000:
    return v == 0x8000;
  case PRED_HEXFFFF:
    return v == 0xffff;
  case PRED_HEXKK00000000000000:
    return !(u & 0xffffffffffffffull);
  case PRED_ONEBIT:
    return pred_singleBit(v) >= 0;
  case PRED_ONEBITCOMP: {
    uint32_t s = sizeOf(n);
    uint64_t mask = s >= 8 || !s ? ~0ull : (1ull << (8 * s)) - 1;
    return popOne(~u & mask);
  }
  case PRED_ONEBIT_IN_1ST:
    return u < 0x100 && popOne(u);
  case PRED_ONEBIT_IN_2ND:
    return !(u & ~0xff00ull) && popOne(u);
  case PRED_NIBBLE:
    return u < 16;
  case PRED_FIVEBIT:
    return v >= 1 && v <= 31;
  case PRED_POSITIVE:
    return v >= 0;
  case PRED_SMALLNEG:
    return v >= -256 && v <= -1;
  case PRED_CONST_LOW_ZERO:
    return !(u & 0xff);
  case PRED_DWORDSAMEBYTECONST:
    return (u & 0xffffffff) == (u & 0xff) * 0x01010101ull;
  case PRED_QWORDSAMEBYTECONST:
    return u == (u & 0xff) * 0x0101010101010101ull;
  }
  *known = false;
  return false;
}

} // namespace

int pred_singleBit(int64_t v) {
  int width = longLongIs64() ? 64 : 32;
  uint64_t u = width == 64 ? (uint64_t)v : (uint64_t)(uint32_t)v;
  int64_t s = width == 64 ? v : (int64_t)(int32_t)(uint32_t)v;
  if (u == 1ull << (width - 1)) return width - 1;
  if (s <= 0 || !popOne(u)) return -1;
  return __builtin_ctzll(u);
}

bool pred_eval(const cg_node *node, uint32_t id) {
  if (!node) return false;
  for (const SizeTest &t : sizeTests)
    if (t.id == id) {
      const cg_node *n = t.left ? node->t_left : node;
      return n && (!t.size || sizeOf(n) == t.size) && classIs(n, t.cls);
    }
  for (const Bound &b : bounds)
    if (b.id == id) return b.above ? sizeOf(node) > b.bytes : sizeOf(node) < b.bytes;
  switch (id) {
  case PRED_NOLOOP:
  case PRED_ONELOOP:
  case PRED_TWOLOOP:
  case PRED_THREELOOP: {
    bool isConst;
    uint64_t n = delayConstArg(node, &isConst);
    static const uint64_t limits[] = {8, 1792, 197126, DELAY_MAX};
    if (n <= limits[id - PRED_NOLOOP]) return true;
    if (id == PRED_THREELOOP) alert_numOnce(1274, (unsigned long)DELAY_MAX);
    return false;
  }
  case PRED_UNSIGNED:
    return classOf(node) == AR_UNSIGNED || (node->t_type && isBoolType(node->t_type));
  case PRED_IS_BOOL:
    return node->t_type && isBoolType(node->t_type);
  case PRED_IS_BOOL_OP:
    return (dopetab[node->t_op < OP_COUNT ? node->t_op : 0] & 0x20) != 0;
  }
  return pred_target(node, id);
}

bool pred_target(const cg_node *node, uint32_t id) {
  switch (id) {
  case PRED_ISUNSBYTE:
    return byteOrBit(node);
  case PRED_LUNSBYTE:
    return byteOrBit(node->t_left);
  case PRED_LPTR:
    return node->t_left && node->t_left->t_type && typeIsPtr(node->t_left->t_type);
  case PRED_ISPTR:
    return node->t_type && typeIsPtr(node->t_type);
  case PRED_ISFTN:
    return node->t_type && typeIsFtn(node->t_type);
  case PRED_DELAY:
  case PRED_DELAYWDT: {
    const cg_node *f = node->t_op == CALL ? node->t_left : nullptr;
    const char *want = id == PRED_DELAY ? "___delay" : "___delaywdt";
    return f && f->t_op == ID && f->t_sym && f->t_sym->s_basename &&
           strcmp(f->t_sym->s_basename, want) == 0;
  }
  case PRED_IS_VOLAT:
    return node->t_type && (typeQuals(node->t_type) & Q_VOLATILE);
  case PRED_ISQBIT:
    return node->t_type && typeIsBit(node->t_type);
  case PRED_IS_BOOLEAN_BIT:
    return (node->t_type && typeIsBit(node->t_type)) ||
           (node->t_op == BITFIELD && node->t_val == 1);
  case PRED_SAMESIZE:
    return node->t_left && sizeOf(node) == sizeOf(node->t_left);
  case PRED_SAMESAME: {
    const cg_node *l = node->t_left;
    auto real = [](uint8_t k) { return k != AR_FLOAT && k != AR_VOID; };
    return l && real(classOf(node)) && real(classOf(l)) && sizeOf(node) == sizeOf(l);
  }
  case PRED_WORD_TO_BYTE:
    return node->t_left && sizeOf(node) == 1 && sizeOf(node->t_left) == 2;
  case PRED_ISZERO:
    if (node->t_op == FCONST) {
      if (sizeOf(node) == 4 && !(floatBits32(node->t_fval) & 0x7f800000u)) return true;
      return node->t_fval == 0.0;
    }
    return node->t_val == 0;
  case PRED_ISFLNEGZERO:
    return node->t_op == FCONST && sizeOf(node) == 4 &&
           (floatBits32(node->t_fval) & 0xff800000u) == 0x80000000u;
  }
  if (node->t_op == CONST) {
    bool known;
    bool r = valueTest(node, id, &known);
    if (known) return r;
  } else {
    bool known;
    cg_node zero{};
    valueTest(&zero, id, &known);
    if (known) return false; // a value test on anything but an integer constant
  }
  if (id && id < PRED_COUNT) return false; // a test whose module is not built yet
  alert_num(689, cgen_predName(id));
  return false;
}
