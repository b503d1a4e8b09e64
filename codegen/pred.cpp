// The rule predicates: one table row per id for the size, class and
// operand tests, and the value tests of constants.
#include "pred.h"
#include "alert.h"
#include "cgen.h"
#include "chipinfo.h"
#include "func.h"
#include "interfere.h"
#include "kor1x.h"
#include "match.h"
#include "node.h"
#include "optim/ptrflags.h"
#include "options.h"
#include "psect.h"
#include "ptrgraph.h"
#include "reader.h"
#include "seq.h"
#include "space.h"
#include "stream.h"
#include "sym.h"
#include "types.h"
#include <cstring>
#include <initializer_list>
#ifdef QV_KOR18
#include "hooks18.h"
#endif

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

// Conversions: node size, operand size, the operand's class (SIGNED_ or
// UNSIGNED_ for widening, NOT_FLOAT for narrowing) and whether the node
// must not be floating.
struct ConvTest {
  uint32_t id;
  uint32_t size, lsize;
  Cls lcls;
  bool nodeNotFloat;
};
// clang-format off
const ConvTest convTests[] = {
  {PRED_SIGNBYTE_TO_LONG, 4, 1, SIGNED_, true}, {PRED_SIGNBYTE_TO_LLONG, 8, 1, SIGNED_, true},
  {PRED_SIGNSHLONG_TO_LONG, 4, 3, SIGNED_, true}, {PRED_SIGNSHLONG_TO_LLONG, 8, 3, SIGNED_, true},
  {PRED_SIGNWORD_TO_LONG, 4, 2, SIGNED_, true}, {PRED_SIGNWORD_TO_LLONG, 8, 2, SIGNED_, true},
  {PRED_UNSWORD_TO_LONG, 4, 2, UNSIGNED_, true}, {PRED_UNSWORD_TO_LLONG, 8, 2, UNSIGNED_, true},
  {PRED_UNSSHLONG_TO_LONG, 4, 3, UNSIGNED_, true}, {PRED_UNSSHLONG_TO_LLONG, 8, 3, UNSIGNED_, true},
  {PRED_SIGNBYTE_TO_SHLONG, 3, 1, SIGNED_, true}, {PRED_SIGNWORD_TO_SHLONG, 3, 2, SIGNED_, true},
  {PRED_UNSWORD_TO_SHLONG, 3, 2, UNSIGNED_, true}, {PRED_SIGNLONG_TO_LLONG, 8, 4, SIGNED_, true},
  {PRED_UNSLONG_TO_LLONG, 8, 4, UNSIGNED_, true},
  {PRED_LONG_TO_SHLONG, 3, 4, NOT_FLOAT, true}, {PRED_LONG_TO_WORD, 2, 4, NOT_FLOAT, false},
  {PRED_LONG_TO_BYTE, 1, 4, NOT_FLOAT, false}, {PRED_SHLONG_TO_WORD, 2, 3, NOT_FLOAT, false},
  {PRED_SHLONG_TO_BYTE, 1, 3, NOT_FLOAT, false}, {PRED_LLONG_TO_WORD, 2, 8, NOT_FLOAT, false},
  {PRED_LLONG_TO_LONG, 4, 8, NOT_FLOAT, true}, {PRED_LLONG_TO_BYTE, 1, 8, NOT_FLOAT, false},
  {PRED_LLONG_TO_SHLONG, 3, 8, NOT_FLOAT, true},
};
// Not volatile, of a size (and not floating above 2 bytes).
const struct {
  uint32_t id, size;
} nonvolTests[] = {{PRED_ISBYTE_NONVOL, 1}, {PRED_WORD_NONVOL, 2}, {PRED_SHLONG_NONVOL, 3},
                   {PRED_LONG_NONVOL, 4}, {PRED_LLONG_NONVOL, 8}};
// The register a register node or a register-tracked identifier holds.
const struct {
  uint32_t id, lo, hi, lo2, hi2;
} regTests[] = {{PRED_HASWREG, 1, 1, 1, 1},   {PRED_HASMREG, 78, 79, 78, 79},
                {PRED_HASBTEMP, 11, 22, 11, 22}, {PRED_HASWTEMP, 58, 64, 58, 64},
                {PRED_HASTTEMP, 65, 69, 65, 69}, {PRED_HASLTEMP, 70, 72, 70, 72},
                {PRED_HASLLTEMP, 74, 77, 74, 77}};
// Calls of built-in routines, by the called symbol's name.
const struct {
  uint32_t id;
  const char *names[2];
} builtinTests[] = {{PRED_NOOP, {"___nop", "__nop"}},
                    {PRED_BREAKPOINT, {"___builtin_software_breakpoint", "__builtin_software_breakpoint"}},
                    {PRED_DELAY3, {"___delay3", "__delay3"}}};
// clang-format on

uint32_t heldRegister(const cg_node *n) {
  if (n->t_op == REG) return (uint32_t)n->t_val;
  if (n->t_op == ID && n->t_sym && (n->t_sym->s_track & 2)) return n->t_sym->s_trackval;
  return 0;
}

const char *calledName(const cg_node *n) {
  const cg_node *f = n->t_op == CALL ? n->t_left : n;
  return f && f->t_op == ID && f->t_sym && f->t_sym->s_basename ? f->t_sym->s_basename : "";
}

int firstBitOffset(const cg_node *n) {
  for (; n; n = n->t_left)
    if (n->t_op == BITFIELD) return n->t_member ? (int)n->t_member->s_bitpos : -1;
  return -1;
}

bool reentrantFn(const cg_symbol *f) {
  return f && (f->s_track & TR_STACK);
}

bool popOne(uint64_t v) {
  return v && !(v & (v - 1));
}

uint32_t floatBits32(double d) {
  float f = (float)d;
  uint32_t b;
  memcpy(&b, &f, sizeof b);
  return b;
}

// A shift node ("<<" or ">>").
bool isShift(const cg_node *n) {
  return n && (n->t_op == OP_SHL || n->t_op == OP_SHR);
}

bool endsWith(const char *s, const char *tail) {
  size_t n = strlen(s), m = strlen(tail);
  return n >= m && strcmp(s + n - m, tail) == 0;
}

// A byte helper of the multiply, divide and modulo family, by name.
bool byteMulHelper(const cg_node *n) {
  if (n->t_op != ID || !n->t_sym || !n->t_sym->s_basename) return false;
  for (const char *h : {"___abdiv", "___lbdiv", "___lbmod", "___abmod", "___bmul"})
    if (endsWith(n->t_sym->s_basename, h)) return true;
  return false;
}

// x = x << c | ... and the like: the bit the shift brings in can be set
// with one bsf (a count of 1, 0x80 for ">>", or a variable count).
bool bsfShift(const cg_node *n) {
  const cg_node *L = n->t_left, *R = n->t_right;
  if (sizeOf(n) != 1 || !L || L->t_op != ID || !R || !isShift(R->t_left)) return false;
  const cg_node *sh = R->t_left;
  if (!sh->t_left || sh->t_left->t_op != ID || sh->t_left->t_sym != L->t_sym) return false;
  const cg_node *c = R->t_right;
  if (!c) return false;
  if (c->t_op == CONST) return c->t_val == (sh->t_op == OP_SHR ? 0x80 : 1);
  if (c->t_op == CONV) return sh->t_op == OP_SHL;
  return true;
}

// Two shifts of one value in opposite directions, combined into a byte:
// a nibble swap.
bool swapShifts(const cg_node *n) {
  if (sizeOf(n) != 1) return false;
  const cg_node *a = n->t_left, *b = n->t_right;
  return isShift(a) && isShift(b) && a->t_op != b->t_op && treeEqual(a->t_left, b->t_left);
}
bool useSwapf(const cg_node *n) {
  if (n->t_op != ASSIGN) return swapShifts(n);
  const cg_node *R = n->t_right;
  if (!R || (R->t_op != OP_XOR && R->t_op != OP_OR && R->t_op != OP_PLUS)) return false;
  return R->t_left && isShift(R->t_left) && treeEqual(n->t_left, R->t_left->t_left) &&
         swapShifts(R);
}

// ---- symbols, functions and pointer targets ----------------------------------
// Qualifier bits of the tests below.
constexpr uint64_t Q_FAR_ = Q_FAR, Q_EEPROM_ = Q_EEPROM, Q_CONTROL_ = Q_CONTROL;
// The symbol flags the rules test: an absolute, internal function symbol.
constexpr uint64_t SF_ABSFUNC = SF_ABSADDR | SF_INTERNAL;

const cg_symbol *symOf(const cg_node *n) {
  return n && n->t_op == ID ? n->t_sym : nullptr;
}

// The function a call, an identifier or a dereference names.
const cg_symbol *calledFunc(const cg_node *n) {
  if (!n) return nullptr;
  if (n->t_op == CALL) n = n->t_left;
  if (n && n->t_sym) return n->t_sym;
  return nullptr;
}

// The pointer-target record of the value a node computes, its final form
// once the graph is complete. A record made after completion (it names no
// symbol) already stands for the node's value. A symbol's record carries
// an indirection level (a tree built while the program was read): level 0
// is the symbol's address, level 1 the symbol's own value (a pointer's
// record holds its targets), each further level one dereference, as the
// dereference of such a node built after completion would have it. A
// dereference record made here is classified once, as pointer sizes do.
ptr_target *recordOf(const cg_node *n) {
  if (!n || !n->t_point) return nullptr;
  ptr_target *r = n->t_point;
  if (!pointGraphCompleted || !r->p_sym) return r;
  if (n->t_level == 0) return pointUpdated(r);
  for (uint32_t depth = 1; depth < n->t_level && r; depth++) {
    r = pointDeref(r, depth, false);
    if (r && r->p_flags && ptrset_queryEmpty(r->p_flags)) pointSize(r);
  }
  return r;
}

bool isPointer(const cg_node *n) {
  return n && n->t_type && typeIsPtr(n->t_type);
}

// A pointer node and its record (null when either is missing).
ptr_target *pointerRecord(const cg_node *n) {
  return isPointer(n) ? recordOf(n) : nullptr;
}

bool structType(const cg_type *t) {
  while (t && t->t_item == T_ARRAY)
    t = t->t_sub;
  return t && typeIsStruct(t);
}

// Objects of 5 to 255 bytes.
bool bigSize(const cg_node *n) {
  uint32_t z = sizeOf(n);
  return z > 4 && z < 256;
}

// A const or far object, unless const caching moved it to RAM.
bool romObject(const cg_node *n) {
  const cg_symbol *s = n->t_sym;
  if (s && (s->s_flags & SF_CACHED)) return false;
  return n->t_type && (typeQuals(n->t_type) & (Q_CONST | Q_FAR_));
}

bool spaceKind(const cg_symbol *s, int kind) {
  return s && s->s_space && s->s_space->v_space == kind;
}

bool isEeprom(const cg_node *n);
bool eepromPtr(const cg_node *n) {
  ptr_target *p = pointerRecord(n);
  return p && ptr_hasFlag(p, PF_EEPROM);
}
bool isEeprom(const cg_node *n) {
  if (!n) return false;
  // A dereference of an eeprom-qualified type is eeprom too when its
  // pointer has no target record (a pointer computed by a store).
  if (n->t_op == STAR)
    return eepromPtr(n->t_left) || (n->t_type && (typeQuals(n->t_type) & Q_EEPROM_));
  const cg_symbol *s = symOf(n);
  return s && (spaceKind(s, 3) || (s->s_type && (typeQuals(s->s_type) & Q_EEPROM_)));
}

bool isCode(const cg_node *n) {
  if (n->t_op == STAR) {
    ptr_target *p = recordOf(n->t_left);
    return p && ptr_hasFlag(p, PF_CODEM);
  }
  const cg_symbol *s = symOf(n);
  return s && !(s->s_track & 4) && s->s_storage != ST_PARAM && s->s_storage != ST_AUTO &&
         spaceKind(s, 0);
}

// The memcpy built-in and its argument objects, by assembler name.
bool memcpyPart(const cg_node *n, const char *prefix) {
  auto starts = [prefix](const cg_symbol *s) {
    const char *name = s ? symGetName(s) : nullptr;
    return name && strncmp(name, prefix, strlen(prefix)) == 0;
  };
  if (starts(symOf(n))) return true;
  ptr_target *p = recordOf(n);
  return p && starts(pointFirstTarget(p));
}

// A value a function returns in W: one byte from a function that keeps no
// stack, or a reentrant one that returns no memory value.
bool retvInW(const cg_node *n) {
  if (n->t_op == OP_INITASSIGN) return sizeOf(n) == 1;
  const cg_symbol *f = n->t_op == OP_RETURN ? cg_curFunction
                       : n->t_op == CALL    ? calledFunc(n)
                                            : nullptr;
  if (!f) return false;
  if (!reentrantFn(f)) return sizeOf(n) == 1;
  return !retvMemSize(f);
}

// Absolute functions never given a body: calls through them go nowhere.
bool nullFunction(const cg_symbol *f) {
  return f && (f->s_flags & SF_ABSFUNC) == SF_ABSFUNC && pointGraphCompleted;
}

// Identifiers of one owner, both in the current function's parameter area.
bool inParamArea(const cg_symbol *s) {
  const cg_symbol *area = cg_curFunction ? paramAreaSym((cg_symbol *)cg_curFunction) : nullptr;
  return s && area &&
         (s == area || ((s->s_flags & SF_MEMPARAM) && s->s_owner == area->s_owner &&
                        s->s_offset == area->s_offset));
}
bool retCopy(const cg_node *n) {
  const cg_symbol *l = n->t_op == ASSIGN ? symOf(n->t_left) : nullptr;
  const cg_symbol *r = n->t_op == ASSIGN ? symOf(n->t_right) : nullptr;
  return l && r && l->s_owner == r->s_owner && inParamArea(l) && inParamArea(r);
}
// A parameter-area object copied into the current function's own area
// where the two overlap.
bool paramRet(const cg_node *n) {
  const cg_symbol *l = n->t_op == ASSIGN ? symOf(n->t_left) : nullptr;
  const cg_symbol *r = n->t_op == ASSIGN ? symOf(n->t_right) : nullptr;
  if (!l || !r || l->s_owner != r->s_owner || !cg_curFunction) return false;
  cg_symbol *area = paramAreaSym((cg_symbol *)cg_curFunction);
  if (l != area || !(r->s_flags & SF_MEMPARAM) || r->s_paroff == l->s_paroff) return false;
  const cg_symbol *sp = cg_curFunction->s_sp;
  int64_t lo = l->s_paroff, hi = lo + (sp && sp->s_type ? typeSize(sp->s_type) : 0) - 1;
  int64_t rlo = r->s_paroff, rhi = rlo + (r->s_type ? typeSize(r->s_type) : 0) - 1;
  return rlo <= hi && rhi >= lo;
}

// Wide operands whose two objects lie in one bank.
bool sameBank(const cg_node *n, uint32_t size) {
  if (classOf(n) == AR_FLOAT || sizeOf(n) != size) return false;
  const cg_symbol *a = symOf(n->t_left), *b = symOf(n->t_right);
  return a && b && a->s_space && b->s_space && a->s_space->v_bank == b->s_space->v_bank;
}

// An identifier the templates can name directly (no register, no linear
// or stack address).
bool directAddr(const cg_node *n) {
  const cg_symbol *s = symOf(n);
  if (!s || (s->s_track & 4)) return false;
  if (isBaselineCore() && s->s_type && (typeQuals(s->s_type) & Q_CONTROL_)) return false;
  if (s->s_space && (s->s_space->v_flags & 0x10)) return false;
  if (s->s_storage == ST_AUTO) return !(s->s_track & TR_STACK);
  if (s->s_storage == ST_PARAM && !(s->s_track & TR_STACK))
    return !(s->s_owner && (s->s_owner->s_track & TR_STACK));
  if (!s->s_space) return (s->s_flags & SF_UNDEFINED) != 0;
  if (s->s_space->v_space != 1) return false;
  return !(isEnhancedKOR14(writer_chip) && s->s_space->v_name &&
           strcmp(s->s_space->v_name, "BIGRAM") == 0);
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

// The interference and volatility queries only add their cache bits to
// the node's flags.
static bool operandsInterfere(const cg_node *n) {
  return nodeOperandsInterfere(const_cast<cg_node *>(n));
}

ptr_target *pred_record(const cg_node *node) {
  return recordOf(node);
}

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
#ifdef QV_KOR18
  // The 18-series rules number predicates by their own table: a name the
  // shared table also has is tested here, the others by the target.
  id = pred18_sharedId(id);
  if (id & PRED18_OWN) return pred18_eval(node, id & ~PRED18_OWN);
#endif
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
  case PRED_USE_SWAPF:
    return useSwapf(node);
  case PRED_OVERLAP:
    return operandsInterfere(node);
  }
  return pred_target(node, id);
}

bool pred_target(const cg_node *node, uint32_t id) {
  const cg_node *L = node->t_left;
  for (const ConvTest &c : convTests)
    if (c.id == id)
      return L && sizeOf(node) == c.size && sizeOf(L) == c.lsize && classIs(L, c.lcls) &&
             (!c.nodeNotFloat || classOf(node) != AR_FLOAT);
  for (auto &t : nonvolTests)
    if (t.id == id)
      return sizeOf(node) == t.size && !(node->t_type && (typeQuals(node->t_type) & Q_VOLATILE)) &&
             (t.size <= 2 || classOf(node) != AR_FLOAT);
  for (auto &t : regTests)
    if (t.id == id) {
      uint32_t r = heldRegister(node);
      return r && r >= t.lo && r <= t.hi;
    }
  for (auto &t : builtinTests)
    if (t.id == id)
      return strcmp(calledName(node), t.names[0]) == 0 || strcmp(calledName(node), t.names[1]) == 0;
  if (id >= PRED_BITOFF_0 && id <= PRED_BITOFF_7)
    return firstBitOffset(node) == (int)(id - PRED_BITOFF_0);
  switch (id) {
  case PRED_NOVERLAP:
    return !operandsInterfere(node);
  case PRED_LONG_NOVERVOL:
    return sizeOf(node) == 4 && !operandsInterfere(node);
  case PRED_SIDE_EFFECT:
    return nodeVolatility(const_cast<cg_node *>(node)) != 0;
  case PRED_VOLATILE:
    return node->t_type && (typeQuals(node->t_type) & Q_VOLATILE);
  case PRED_BMULOP:
    return byteMulHelper(node);
  case PRED_STRUCT8:
    return sizeOf(node) == 8 && structType(node->t_type);
  case PRED_SMALLSTRUCT:
    return sizeOf(node) < 5 && structType(node->t_type);
  case PRED_STRUCTURE: // a structure or union of any size (through array levels)
    return structType(node->t_type);
  case PRED_STRUCT_HUGE_COPY: {
    if (sizeOf(node) > 15) return true;
    auto deref = [](const cg_node *x) {
      return x && x->t_op == STAR && !(x->t_left && x->t_left->t_op == OP_ADDR);
    };
    return deref(L) && deref(node->t_right) && reentrantFn(cg_curFunction);
  }
  case PRED_ONEBITF:
    return node->t_op == BITFIELD && node->t_val == 1;
  case PRED_CODE_BIG_OBJ:
  case PRED_RAM_BIG_OBJ: {
    const cg_symbol *s = node->t_sym;
    if (!s || !s->s_space || !bigSize(node)) return false;
    return (s->s_space->v_space == 0) == (id == PRED_CODE_BIG_OBJ);
  }
  case PRED_ANY_BIG_OBJ:
    return bigSize(node);
  case PRED_BIG_OBJ:
    return bigSize(node) && !romObject(node);
  case PRED_BIG_OBJ_LIN_ID: {
    const cg_symbol *s = symOf(node);
    if (!s || !s->s_space || romObject(node)) return false;
    return sizeOf(node) > 4 || (s->s_space->v_flags & 0x10);
  }
  case PRED_INLINE_FUNC: {
    const cg_symbol *s = symOf(node);
    return s && (s->s_track & TR_BUILTIN);
  }
  case PRED_MEMCPY: {
    const cg_symbol *s = calledFunc(node);
    return s && s->s_basename && strcmp(s->s_basename, "___builtin_memcpy") == 0;
  }
  case PRED_MEMCPY_DEST:
    return memcpyPart(node, "___builtin_memcpy$0");
  case PRED_MEMCPY_SRC:
    return memcpyPart(node, "___builtin_memcpy$1");
  case PRED_MEMCPY_SZ:
    return memcpyPart(node, "___builtin_memcpy$2");
  case PRED_RETV_IN_WREG:
    return retvInW(node);
  case PRED_RETV_ON_STACK:
    return node->t_op == CALL && calledFunc(node) && retvMemSize(calledFunc(node)) != 0;
  case PRED_USE_HWSTACK: {
    const cg_node *c = node->t_op == OP_INITASSIGN ? node->t_right : node;
    const cg_symbol *f = c && c->t_op == CALL ? calledFunc(c) : nullptr;
    return f && !(f->s_track & TR_NONSTACKCALL);
  }
  case PRED_ABSFUNC: {
    const cg_symbol *s = node->t_sym;
    return s && (s->s_flags & SF_ABSFUNC) == SF_ABSFUNC;
  }
  case PRED_NULLFPTR:
    return node->t_op == CALL && L && (L->t_op == STAR || L->t_op == ID) &&
           nullFunction(calledFunc(node));
  case PRED_INVALID_TARG:
    // Also a pointer whose only targets are the compiler's own (null): no
    // function of the program can be called through it.
    if (node->t_op != CALL || !L || L->t_op != STAR ||
        !(nullFunction(calledFunc(node)) || (pointGraphCompleted && !callAreaFunc(node))))
      return false;
    if (const cg_symbol *p = symOf(L->t_left)) alert_numOnce(1088, symCName(p));
    return true;
  case PRED_INDIRFUNC: {
    if (node->t_op != ID && node->t_op != STAR) return false;
    return node->t_sym && (node->t_sym->s_track & T_ADDR);
  }
  case PRED_STACK_FUNC: {
    const cg_symbol *s = symOf(node);
    return s && (s->s_track & 0x28000000u) == 0x20000000u;
  }
  case PRED_REENT_VA_FUNC:
    if (node->t_op == ID) return node->t_sym && node->t_sym->s_vastart && reentrantFn(node->t_sym);
    if (node->t_op == STAR) {
      ptr_target *p = L ? recordOf(L) : nullptr;
      return p && pointAnyTargetHas(p, TR_STACK, 0);
    }
    return false;
  case PRED_IS_CTRL:
  case PRED_IS_OPTION: {
    // The control link of these cores' symbols is always empty.
    const cg_symbol *s = symOf(node);
    bool ctrl =
        s && node->t_type && (typeQuals(node->t_type) & Q_CONTROL_) && (s->s_flags & SF_ABSADDR);
    return ctrl && id == PRED_IS_OPTION;
  }
  case PRED_RETCOPY:
    return retCopy(node);
  case PRED_PARAMRET:
    return paramRet(node);
  case PRED_DIRECT_ADDR:
    return directAddr(node);
  case PRED_LONG_SAME_BANK:
    return sameBank(node, 4);
  case PRED_LLONG_SAME_BANK:
    return sameBank(node, 8);
  case PRED_SHLONG_SAME_BANK:
    return sameBank(node, 3);
  case PRED_WORD_SAME_BANK: // a two-byte destination and its source in one bank
    return sameBank(node, 2);
  case PRED_OK_PTR_ASSIGN:
    if (node->t_op == ASSIGN) return L && node->t_right && sizeOf(L) == sizeOf(node->t_right);
    if (node->t_op == OP_PUSH) return L && sizeOf(node) == sizeOf(L);
    return true;
  case PRED_IS_DATA_8_PTR:
    return isRamBytePtr(node);
  case PRED_PTR_BANKS_2_3: // a one-byte data pointer into banks 2 and 3 (IRP set)
    return isRamBytePtr(node) && (ptr_hasBank(node->t_point, 2) || ptr_hasBank(node->t_point, 3));
  case PRED_SMALL_CONST_DATA:
    return useSmallStringTable();
  case PRED_ISEEPROM:
    return isEeprom(node);
  case PRED_LISEEPROM:
    return L && isEeprom(L);
  case PRED_EEPROMPTR:
    return eepromPtr(node);
  case PRED_ISCODE:
    return isCode(node);
  case PRED_DIRECT_PTR: {
    ptr_target *p = isPointer(node) ? recordOf(L) : nullptr;
    return p && !ptr_hasFlag(p, PF_ANYBANK) && !ptr_hasFlag(p, PF_CODEM) && ptr_bankCount(p) == 1;
  }
  case PRED_ISBANKPTR: {
    ptr_target *p = pointerRecord(node);
    return p && !ptr_hasFlag(p, PF_CODEM) &&
           (ptr_bankCount(p) || ptr_hasFlag(p, PF_ANYBANK) || ptr_hasFlag(p, PF_COMMON) ||
            ptr_hasFlag(p, PF_NULL));
  }
  case PRED_CONSTPTR: {
    ptr_target *p = pointerRecord(node);
    return p && ptr_hasFlag(p, PF_CODEM) && !ptr_bankCount(p) && !ptr_hasFlag(p, PF_ANYBANK) &&
           !ptr_hasFlag(p, PF_COMMON);
  }
  case PRED_PTR_TO_CONST: {
    ptr_target *p = pointerRecord(node);
    return p && ptr_hasFlag(p, PF_CODEM);
  }
  case PRED_NULLPTR: {
    ptr_target *p = pointGraphCompleted ? pointerRecord(node) : nullptr;
    return p && ptr_isOnlyFlag(p, PF_NULL);
  }
  case PRED_SAMEBANKPTR: {
    ptr_target *a = pointerRecord(L), *b = pointerRecord(node->t_right);
    return a && b && !ptr_hasFlag(a, PF_CODEM) && !ptr_hasFlag(b, PF_CODEM) &&
           ptr_flagsCompatible(a, b);
  }
  case PRED_BSF_SHIFT:
    return bsfShift(node);
  case PRED_IN_REWRITE:
    return match_inRewrite();
  case PRED_REENT:
    return reentrantFn(cg_curFunction);
  case PRED_COMPILED_STACK:
    return cg_opt.stackModel == 0 || cg_opt.stackModel == STACK_COMPILED;
  case PRED_OPTIM_3S_OR_REENT:
  case PRED_OPTIM_3S_OR_KOR12_OR_REENT:
    if (id == PRED_OPTIM_3S_OR_KOR12_OR_REENT && (cg_mode & COND_KOR12)) return true;
    return cg_opt.optLevel > 1 || (cg_opt.stackModel & STACK_REENTRANT) ||
           reentrantFn(cg_curFunction);
  case PRED_REENT_CALL:
  case PRED_REENT_FUNC: {
    const cg_node *f = id == PRED_REENT_CALL && node->t_op == CALL ? node->t_left : node;
    return f && f->t_op == ID && reentrantFn(f->t_sym);
  }
  case PRED_STACKID: {
    if (node->t_op != ID || !node->t_sym) return false;
    const cg_symbol *s = node->t_sym;
    const cg_symbol *fn = s->s_owner;
    while (fn && !typeIsFtn(fn->s_type))
      fn = fn->s_owner;
    return (s->s_storage == ST_PARAM || s->s_storage == ST_AUTO) && reentrantFn(fn);
  }
  case PRED_SIGNCONV:
    return L && sizeOf(node) > sizeOf(L) && sizeOf(L) == 1 && classOf(L) == AR_SIGNED &&
           classOf(node) != AR_FLOAT;
  case PRED_UNSCONV_NOT_PTR:
    if ((node->t_type && typeIsPtr(node->t_type)) || (L && L->t_type && typeIsPtr(L->t_type)))
      return false;
    [[fallthrough]];
  case PRED_UNSCONV:
    return L && sizeOf(node) > sizeOf(L) &&
           (classOf(L) == AR_UNSIGNED || (L->t_type && isBoolType(L->t_type))) &&
           classOf(node) != AR_FLOAT;
  case PRED_WORD_TO_TRI:
    return L && classOf(node) == AR_FLOAT && classOf(L) == AR_FLOAT && sizeOf(node) == 3 &&
           sizeOf(L) == 2;
  case PRED_TRI_TO_DOUBLE:
    return L && classOf(node) == AR_FLOAT && sizeOf(node) == 4 && classOf(L) == AR_FLOAT &&
           sizeOf(L) == 3;
  case PRED_DOUBLE_TO_TRI:
    return L && classOf(L) == AR_FLOAT && sizeOf(node) == 3 && sizeOf(L) == 4;
  case PRED_SAMEID:
    return L && L->t_op == ID && node->t_right && node->t_right->t_left &&
           node->t_right->t_left->t_op == ID && node->t_right->t_left->t_sym == L->t_sym;
  case PRED_RIGHTUSELEFT: {
    const cg_node *R = node->t_right;
    if (L && L->t_op == ID && R && R->t_right && R->t_right->t_op == ID &&
        R->t_right->t_sym == L->t_sym)
      return true;
    return L && L->t_left && L->t_left->t_op == ID && R && R->t_right && R->t_right->t_left &&
           R->t_right->t_left->t_op == ID && R->t_right->t_left->t_sym == L->t_left->t_sym;
  }
  case PRED_INDEXED:
    return node->t_op == CONST && node->t_val >= -32 && node->t_val <= 31;
  case PRED_ISWRITTEN:
    return (node->t_flag & 0x20000000u) != 0;
  case PRED_PTR_TO_PTR:
    return L && node->t_right && L->t_type && typeIsPtr(L->t_type) && node->t_right->t_type &&
           typeIsPtr(node->t_right->t_type);
  case PRED_COMMONMEM: {
    const cg_symbol *s = node->t_op == ID ? node->t_sym : nullptr;
    if (node->t_op == CALL && L && L->t_op == ID && L->t_sym) s = paramAreaSym(L->t_sym);
    return s && !(s->s_track & 2) && s->s_space && s->s_space->v_bank == -1;
  }
  case PRED_SFRMEM: {
    const cg_symbol *s = node->t_op == ID ? node->t_sym : nullptr;
    return s && s->s_space && (s->s_space->v_flags & 4);
  }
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
  case PRED_TRIFLOAT_EQ_K: {
    // A branch on == or != of a 3-byte float object read where it lies and
    // a 3-byte constant whose pattern the in-line byte compare decides as
    // IEEE does: any but a NaN (never equal) and -0.0 (equal to +0.0; the
    // compare masks the sign of +0.0 only).
    const cg_node *c = node->t_op == CBRANCH ? L : nullptr;
    if (!c || (c->t_op != OP_EQ && c->t_op != OP_NE)) return false;
    const cg_node *x = c->t_left, *k = c->t_right;
    if (x && x->t_op == CONV && x->t_left && sizeOf(x->t_left) == 3 && classOf(x) == AR_FLOAT &&
        classOf(x->t_left) == AR_FLOAT)
      x = x->t_left; // float to a 3-byte double: the same bytes
    if (!x || !k || x->t_op != ID || k->t_op != FCONST || sizeOf(x) != 3 || sizeOf(k) != 3 ||
        classOf(x) != AR_FLOAT || isEeprom(x) || isCode(x) || (x->t_type && typeIsFtn(x->t_type)))
      return false;
    uint64_t v = floatBits(3, k->t_fval, true);
    bool nan = (v & 0x7f8000u) == 0x7f8000u && (v & 0x7fffu);
    return !nan && v != 0x800000u;
  }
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
