// The rule predicates of the 18-series rule set: ids mapped to the shared
// evaluator by name, and the tests only this rule set has, as tables by
// family (one operand's size and kind, conversions, constant values) and
// the rest by id. An id without a test is fatal 689 with its name (above
// the table, its number); a null node is false for every id.
#include "alert.h"
#include "bank18.h"
#include "cg.h"
#include "cgen.h"
#include "chipinfo.h"
#include "chipopt18.h"
#include "errata18.h"
#include "func.h"
#include "hooks18.h"
#include "match.h"
#include "mode18.h"
#include "node.h"
#include "optim/ptrflags.h"
#include "options.h"
#include "pred.h"
#include "psect.h"
#include "ptrgraph.h"
#include "ptrkind18.h"
#include "reader.h"
#include "space.h"
#include "strcache.h"
#include "sym.h"
#include "tblptr18.h"
#include "types.h"
#include <bit>
#include <cstring>

namespace {

struct Named {
  uint32_t id;
  const char *name;
};
#define QV_PRED(id, name) {id, #name},
const Named ids18[] = {
#include "tables/predicates_18.def"
};
const Named idsShared[] = {
#include "tables/predicates.def"
};
#undef QV_PRED
constexpr uint32_t kMax18 = 293;

uint32_t sharedOf[kMax18];
bool mapped;

// Names the shared table has with another test.  Here LUNSBYTE is an
// unsigned byte (or boolean) on the left; SAMESIZE compares the two
// operands; OK_PTR_ASSIGN sizes the store's node against its source;
// SMALLCONST takes 0; STRUCTURE is a RAM structure of 5 bytes or more;
// COMPILED_STACK asks the model's compiled part; OPTIM_3S_OR_REENT the
// speed and space words; ISQBIT a bit reached through BSR; ABSFUNC an
// absolute function at a non-zero address once the pointer graph is
// complete; SAMESAME the pointers' target flags; ISCODE far absolute
// objects and const address constants too; ONEBITCOMP counts at the word
// width.
const char *const ownTests[] = {
    "LUNSBYTE",          "SAMESIZE", "OK_PTR_ASSIGN", "SMALLCONST", "STRUCTURE", "COMPILED_STACK",
    "OPTIM_3S_OR_REENT", "ISQBIT",   "ABSFUNC",       "SAMESAME",   "ISCODE",    "ONEBITCOMP"};

void buildMap() {
  mapped = true;
  for (const Named &a : ids18) {
    if (a.id >= kMax18) continue;
    sharedOf[a.id] = PRED18_OWN | a.id;
    bool own = false;
    for (const char *name : ownTests)
      own = own || strcmp(a.name, name) == 0;
    if (own) continue;
    for (const Named &b : idsShared)
      if (strcmp(a.name, b.name) == 0) {
        sharedOf[a.id] = b.id;
        break;
      }
  }
}

const char *name18(uint32_t id) {
  for (const Named &a : ids18)
    if (a.id == id) return a.name;
  return nullptr;
}

enum : uint32_t {
#define QV_PRED(id, name) P18_##name = id,
#include "tables/predicates_18.def"
#undef QV_PRED
};

// ---- sizes, classes and pointers of one node or operand ----------------------
// The node a test reads: the node under test or one of its operands.
enum Opd : uint8_t { ON_N, ON_L, ON_R };
// What a test asks of an operand's type besides its size.
enum Kind : uint8_t {
  K_ANY,
  K_SIGNED,
  K_UNSIGNED,    // class 2 only
  K_UNS_OR_BOOL, // class 2, or the boolean type
  K_UNSBYTE,     // one unsigned byte, or the boolean type (any size)
  K_FLOAT,
  K_NOT_FLOAT,
  K_PTR,
  K_NOT_PTR,
  K_VOLATILE,
  K_NOT_VOLATILE, // a type not qualified volatile
  K_BIT,
  K_ROM_INT, // not floating, and qualified const or far
};
constexpr uint32_t kAnySize = 0xffffffffu;

const cg_node *operand(const cg_node *n, Opd o) {
  return o == ON_N ? n : o == ON_L ? n->t_left : n->t_right;
}
uint32_t sizeOf(const cg_node *n) {
  return n && n->t_type ? typeSize(n->t_type) : 0;
}
bool kindIs(const cg_node *n, Kind k) {
  if (!n || !n->t_type) return false;
  uint8_t cls = typeArith(n->t_type);
  bool isBool = isBoolType(n->t_type);
  uint64_t quals = typeQuals(n->t_type);
  switch (k) {
  case K_ANY:
    return true;
  case K_SIGNED:
    return cls == AR_SIGNED;
  case K_UNSIGNED:
    return cls == AR_UNSIGNED;
  case K_UNS_OR_BOOL:
    return cls == AR_UNSIGNED || isBool;
  case K_UNSBYTE:
    return (cls == AR_UNSIGNED && typeSize(n->t_type) == 1) || isBool;
  case K_FLOAT:
    return cls == AR_FLOAT;
  case K_NOT_FLOAT:
    return cls != AR_FLOAT;
  case K_PTR:
    return typeIsPtr(n->t_type);
  case K_NOT_PTR:
    return !typeIsPtr(n->t_type);
  case K_VOLATILE:
    return quals & Q_VOLATILE;
  case K_NOT_VOLATILE:
    return !(quals & Q_VOLATILE);
  case K_BIT:
    return typeIsBit(n->t_type);
  case K_ROM_INT:
    return cls != AR_FLOAT && (quals & ((uint64_t)Q_CONST | Q_FAR));
  }
  return false;
}

// One operand: its size within lo..hi and a kind test on an operand
// (the same one, or another: LBYTE_NONVOL sizes the node and asks the
// left operand's type).
struct Shape {
  uint32_t id;
  Opd sizeOn;
  uint32_t lo, hi;
  Opd kindOn;
  Kind kind;
};
// clang-format off
const Shape shapes[] = {
  {P18_BIT_TYPE, ON_N, 0, kAnySize, ON_N, K_BIT},
  {P18_WORD_OR_MORE, ON_N, 2, kAnySize, ON_N, K_ANY},
  {P18_NOTBYTE, ON_N, 2, kAnySize, ON_N, K_ANY}, // a node without a size is no operand
  {P18_OBJ_GREATERTHAN_2_BYTES, ON_N, 3, kAnySize, ON_N, K_ANY},
  {P18_OBJ_LARGERTHAN_4, ON_N, 5, kAnySize, ON_N, K_ANY},
  {P18_OBJ_LARGERTHAN_256, ON_N, 257, kAnySize, ON_N, K_ANY},
  {P18_OBJ_LESSTHAN_256_BYTES, ON_N, 0, 255, ON_N, K_ANY},
  {P18_OBJ_5_TO_128, ON_L, 5, 128, ON_L, K_ANY},
  {P18_OBJ_5_TO_256, ON_L, 5, 256, ON_L, K_ANY},
  {P18_LBYTE, ON_L, 1, 1, ON_L, K_ANY},
  {P18_RBYTE, ON_R, 1, 1, ON_R, K_ANY},
  {P18_RWORD, ON_R, 2, 2, ON_R, K_ANY},
  {P18_SIGNBYTE, ON_N, 1, 1, ON_N, K_SIGNED},
  {P18_OBJ_3_BYTES_SIGN, ON_N, 3, 3, ON_N, K_SIGNED},
  {P18_OBJ_3_BYTES_UNSIGN, ON_N, 3, 3, ON_N, K_UNS_OR_BOOL},
  {P18_OBJ_4_BYTES_UNSIGN, ON_N, 4, 4, ON_N, K_UNS_OR_BOOL},
  {P18_OBJ_8_BYTES_UNSIGN, ON_N, 8, 8, ON_N, K_UNS_OR_BOOL},
  {P18_UNSBYTE, ON_N, 0, kAnySize, ON_N, K_UNSBYTE},
  {P18_RUNSBYTE, ON_R, 0, kAnySize, ON_R, K_UNSBYTE},
  {P18_LUNSBYTE, ON_L, 0, kAnySize, ON_L, K_UNSBYTE},
  {P18_RSIGNBYTE, ON_R, 1, 1, ON_R, K_SIGNED},
  {P18_LSIGNTRIWORD, ON_L, 3, 3, ON_L, K_SIGNED},
  {P18_LUNSTRIWORD, ON_L, 3, 3, ON_L, K_UNSIGNED},
  {P18_LSIGNED, ON_L, 0, kAnySize, ON_L, K_SIGNED},
  {P18_LUNSIGNED, ON_L, 0, kAnySize, ON_L, K_UNS_OR_BOOL},
  {P18_RISFLOAT, ON_R, 0, kAnySize, ON_R, K_FLOAT},
  {P18_LISPTR, ON_L, 0, kAnySize, ON_L, K_PTR},
  {P18_NOT_PTR, ON_N, 0, kAnySize, ON_N, K_NOT_PTR},
  {P18_LEFT_NOT_PTR, ON_L, 0, kAnySize, ON_L, K_NOT_PTR},
  {P18_TRIPTR, ON_N, 3, 3, ON_N, K_PTR},
  {P18_ANY_16_PTR, ON_N, 2, 2, ON_N, K_PTR},
  {P18_BYTE_VOLATILE, ON_N, 1, 1, ON_N, K_VOLATILE},
  {P18_NONVOLATILE, ON_N, 0, kAnySize, ON_N, K_NOT_VOLATILE},
  {P18_LBYTE_NONVOL, ON_N, 1, 1, ON_L, K_NOT_VOLATILE},
  {P18_LWORD_NONVOL, ON_N, 2, 2, ON_L, K_NOT_VOLATILE},
};
// clang-format on

bool shapeHolds(const cg_node *node, const Shape &t) {
  const cg_node *s = operand(node, t.sizeOn), *k = operand(node, t.kindOn);
  if (!s || !k) return false;
  uint32_t z = sizeOf(s);
  return z >= t.lo && z <= t.hi && kindIs(k, t.kind);
}

// ---- conversions: the node (the result) and its left operand (the value) ----
// A size of 0 takes any size; kSameSize asks the size of the other side.
constexpr uint32_t kSameSize = 0xfffffffeu;
struct Conv {
  uint32_t id;
  uint32_t size, lsize;
  Kind kind, lkind;
};
// clang-format off
const Conv convs[] = {
  {P18_TRI_TO_WORD, 2, 3, K_ANY, K_NOT_FLOAT},
  {P18_TRI_TO_BYTE, 1, 3, K_ANY, K_NOT_FLOAT},
  {P18_LONG_TO_TRI, 3, 4, K_NOT_FLOAT, K_NOT_FLOAT},
  {P18_LLONG_TO_TRI, 3, 8, K_NOT_FLOAT, K_NOT_FLOAT},
  {P18_LONG_TO_FARPTR, 3, 4, K_ROM_INT, K_ANY},
  {P18_LLONG_TO_FARPTR, 3, 8, K_ROM_INT, K_ANY},
  {P18_TRI_TO_LONG, 4, 3, K_NOT_FLOAT, K_NOT_FLOAT},
  {P18_TRI_TO_LLONG, 8, 3, K_NOT_FLOAT, K_NOT_FLOAT},
  {P18_UNSWORD_TO_TRI, 3, 2, K_NOT_FLOAT, K_UNSIGNED},
  {P18_SIGNWORD_TO_TRI, 3, 2, K_NOT_FLOAT, K_SIGNED},
  {P18_UNSBYTE_TO_TRI, 3, 0, K_NOT_FLOAT, K_UNSBYTE},
  {P18_SIGNBYTE_TO_TRI, 3, 1, K_NOT_FLOAT, K_SIGNED},
  {P18_NONPTR_TO_PTR, 0, 0, K_PTR, K_NOT_PTR},
  {P18_PTR_TO_NONPTR, kSameSize, kSameSize, K_ANY, K_PTR},
  {P18_TRIPTR_TO_NONPTR, 0, 3, K_ANY, K_PTR},
};
// clang-format on

bool sizeFits(uint32_t want, uint32_t have, uint32_t other) {
  return !want || (want == kSameSize ? have == other : have == want);
}
bool convHolds(const cg_node *node, const Conv &c) {
  const cg_node *L = node->t_left;
  if (!L || !node->t_type) return false;
  uint32_t n = sizeOf(node), l = sizeOf(L);
  return sizeFits(c.size, n, l) && sizeFits(c.lsize, l, n) && kindIs(node, c.kind) &&
         kindIs(L, c.lkind);
}

// ---- constant values ------------------------------------------------------------
// A constant equal to a number.
const struct {
  uint32_t id;
  int64_t v;
} equals[] = {
    {P18_ISONE, 1},
    {P18_ISTWO, 2},
    {P18_ISTHREE, 3},
    {P18_FOUR, 4},
    {P18_FIVE, 5},
    {P18_SIX, 6},
    {P18_SEVEN, 7},
    {P18_EIGHT, 8},
    {P18_ISTEN, 10},
    {P18_TWELVE, 12},
    {P18_FIFTEEN, 15},
    {P18_SIXTEEN, 16},
    {P18_TWENTYTHREE, 23},
    {P18_TWENTYFOUR, 24},
    {P18_THIRTYONE, 31},
    {P18_THIRTYTWO, 32},
    {P18_FORTY, 40},
    {P18_FORTYEIGHT, 48},
    {P18_FIFTYFIVE, 55},
    {P18_FIFTYSIX, 56},
    {P18_SIXTYTHREE, 63},
    {P18_SIXTYFOUR, 64},
    {P18_ONETWENTYSEVEN, 127},
    {P18_ONETWENTYEIGHT, 128},
    {P18_HEX80, 128},
    {P18_BYTE_FF, 255},
    {P18_BYTE_FF00, 65280},
};
// A complemented constant with one set bit in bits lo..lo+7 (or above 56).
const struct {
  uint32_t id;
  int lo;
} compBits[] = {{P18_ONEBITCOMP_8, 8},   {P18_ONEBITCOMP_16, 16}, {P18_ONEBITCOMP_24, 24},
                {P18_ONEBITCOMP_32, 32}, {P18_ONEBITCOMP_40, 40}, {P18_ONEBITCOMP_48, 48},
                {P18_ONEBITCOMP_56, 56}};

// The bits of a node's size (all 64 from 8 bytes up; none without a size).
uint64_t sizeMask(const cg_node *n) {
  uint32_t z = sizeOf(n);
  return z >= 8 ? ~0ull : (1ull << (8 * z)) - 1;
}

// The set bits of v at the word width (64 bits when long long is 64-bit,
// else 32): the word holding only the width's top bit counts one, any
// other word of 0 or less none, a positive one its bits below the width.
int bitCount(int64_t v) {
  int width = longLongIs64() ? 64 : 32;
  if (pred_singleBit(v) >= 0) return 1;
  if (v <= 0) return 0;
  uint64_t u = width == 64 ? (uint64_t)v : (uint64_t)v & 0xffffffffull;
  return std::popcount(u);
}

// Value tests of an integer constant; *known clear when id is none.
bool valueTest(const cg_node *n, uint32_t id, bool *known) {
  *known = true;
  int64_t v = n->t_val;
  uint64_t u = (uint64_t)v;
  for (const auto &e : equals)
    if (e.id == id) return v == e.v;
  for (const auto &c : compBits)
    if (c.id == id) {
      int p = pred_singleBit((int64_t)(~u & sizeMask(n)));
      return p >= c.lo && p < c.lo + 8;
    }
  if (id >= P18_ONEBYTESET_0 && id <= P18_ONEBYTESET_3)
    return !(u & sizeMask(n) & ~(0xffull << (8 * (id - P18_ONEBYTESET_0))));
  switch (id) {
  case P18_MINUS_ONE: // every bit of the node's size set
    return sizeOf(n) && !((u + 1) & sizeMask(n));
  case P18_EIGHTHBYTE:
    return !(u & ~0xff00000000000000ull);
  case P18_WORDCONST:
    return u >= 1 && u <= 0xffff;
  case P18_ONE_TO_THREE:
    return v >= 1 && v <= 3;
  case P18_LOWFF:
    return (u & 0xff) == 0xff;
  case P18_EVENCONST:
    return !(u & 1);
  case P18_POWER_OF_TWO:
    return std::has_single_bit(u);
  case P18_ONE_LESS_POWER_OF_TWO:
    return std::has_single_bit(u + 1);
  case P18_TWOBIT:
    return bitCount(v) == 2;
  case P18_SMALLCONST:
    return u < 256;
  case P18_ONEBITCOMP:
    return pred_singleBit((int64_t)(~u & sizeMask(n))) >= 0;
  }
  *known = false;
  return false;
}

// ---- identifiers, symbols and registers -------------------------------------------
const cg_symbol *symOf(const cg_node *n) {
  return n && n->t_op == ID ? n->t_sym : nullptr;
}
bool nameIs(const cg_symbol *s, const char *name) {
  return s && s->s_basename && strcmp(s->s_basename, name) == 0;
}
// A const or far object, unless const caching moved it to data memory.
bool progMemObject(const cg_node *n) {
  if (n->t_sym && (n->t_sym->s_flags & SF_CACHED)) return false;
  return n->t_type && (typeQuals(n->t_type) & ((uint64_t)Q_CONST | Q_FAR));
}
// A register node, or an identifier kept in a register.
bool inRegister(const cg_node *n) {
  return n->t_op == REG || (n->t_op == ID && n->t_sym && (n->t_sym->s_track & 2));
}
bool sameSymbol(const cg_node *a, const cg_node *b) {
  return symOf(a) && symOf(a) == symOf(b);
}
// The inline built-in va_start.
bool vaStart(const cg_node *n) {
  const cg_symbol *s = symOf(n);
  return s && (s->s_track & TR_BUILTIN) && nameIs(s, "___va_start");
}
// A byte address in the access RAM or the access SFR area.
bool inAccessArea(uint64_t addr) {
  return writer_chip && addr <= 0xffffffffu && chip_inAccessBank(writer_chip, (uint32_t)addr);
}

// The current function carries the minimal-context qualifier.
bool minqcgFunction() {
  return cg_curFunction && cg_curFunction->s_type && (typeQuals(cg_curFunction->s_type) & Q_MINQCG);
}

// ---- pointers by their target type ----------------------------------------------
// The qualifiers of what a pointer node points to (0 for no pointer).
bool pointerNode(const cg_node *n) {
  return n && n->t_type && typeIsPtr(n->t_type);
}
uint64_t targetQuals(const cg_node *n) {
  return pointerNode(n) ? typeQuals(typeSub(n->t_type)) : 0;
}
bool cachedSym(const cg_node *n) {
  return n->t_sym && (n->t_sym->s_flags & SF_CACHED);
}
// A pointer into data memory: its target neither const nor far, or its
// object moved to data memory by const caching.
bool ramPointer(const cg_node *n) {
  return pointerNode(n) && (!(targetQuals(n) & ((uint64_t)Q_CONST | Q_FAR)) || cachedSym(n));
}

// The banks the BSR errata spoil: 15 and 63, each under its erratum.
bool errataBank(int32_t b) {
  return (b == 15 && (chipopt18.errata & ERRATA_BSR15)) ||
         (b == 63 && (chipopt18.errata & ERRATA_BSR63));
}

// An absolute object in several banks one of whose bytes lies in a bank
// an erratum spoils (a word at 0xEFF under bsr15): reached byte by byte
// with movff, as an object wholly in that bank is, since a per-byte
// selection would still write movlb 15 for its high byte.
bool spansErrataBank(const cg_node *n) {
  const cg_symbol *s = n->t_sym;
  if (!s || !(s->s_flags & SF_ABSADDR) || !n->t_type || typeIsBit(n->t_type)) return false;
  for (uint64_t a = s->s_absaddr, end = a + sizeOf(n); a < end; a++)
    if (!inAccessArea(a) && errataBank((int32_t)(a >> 8))) return true;
  return false;
}

bool structThroughArrays(const cg_type *t) {
  while (t && t->t_item == T_ARRAY)
    t = t->t_sub;
  return t && typeIsStruct(t);
}

// A bit reached through BSR: placed outside the access area and outside
// a bank an erratum spoils, or not placed (or placed in the access area)
// and external or static.
bool bitThroughBsr(const cg_node *n) {
  const cg_symbol *s = n->t_sym;
  if (!s || !n->t_type || !typeIsBit(n->t_type)) return false;
  uint64_t byte = s->s_absaddr / 8;
  if ((s->s_flags & SF_ABSADDR) && !inAccessArea(byte)) return !errataBank((int32_t)(byte >> 8));
  return s->s_storage == ST_GLOBAL || s->s_storage == ST_STATIC;
}

// A conversion between two integers (or pointers) of one size: a pointer
// only from a pointer with the same target flags.
bool sameSame(const cg_node *n) {
  const cg_node *L = n->t_left;
  if (!L || !n->t_type || !L->t_type || sizeOf(n) != sizeOf(L)) return false;
  for (const cg_node *x : {n, L}) {
    uint8_t k = typeArith(x->t_type);
    if (k == AR_VOID || k == AR_FLOAT) return false;
  }
  if (!pointerNode(n)) return !pointerNode(L);
  ptr_target *a = pred_record(n), *b = pointerNode(L) ? pred_record(L) : nullptr;
  return a && b && a->p_flags && b->p_flags && ptrset_queryEqual(a->p_flags, b->p_flags);
}

// An object in program memory: read through a pointer that may reach it,
// an object of the CODE space (or a far one at a fixed address), or the
// address of a const object that const caching left there.
bool inCode(const cg_node *n) {
  if (n->t_op == STAR) {
    ptr_target *p = n->t_left ? pred_record(n->t_left) : nullptr;
    return p && ptr_hasFlag(p, PF_CODEM);
  }
  if (n->t_op == CONST) return pointerNode(n) && (targetQuals(n) & Q_CONST) && !cachedSym(n);
  const cg_symbol *s = symOf(n);
  if (!s || (s->s_track & 4) || s->s_storage == ST_PARAM || s->s_storage == ST_AUTO || !s->s_space)
    return false;
  if (s->s_space->v_space == 0) return true;
  return s->s_space->v_name && strcmp(s->s_space->v_name, "ABS") == 0 && n->t_type &&
         (typeQuals(n->t_type) & Q_FAR);
}

bool symbolTest(const cg_node *node, uint32_t id, bool *known) {
  *known = true;
  const cg_node *L = node->t_left, *R = node->t_right;
  const cg_symbol *s = symOf(node);
  switch (id) {
  case P18_NOT_REG_ON_LEFT:
    return L && L->t_op != REG;
  case P18_HASWORDREG:
    return sizeOf(node) == 2 && inRegister(node);
  case P18_HASBYTEREG:
    return sizeOf(node) == 1 && inRegister(node);
  case P18_BDIVOP:
    return nameIs(s, "___lbdiv");
  case P18_BMODOP:
    return nameIs(s, "___lbmod");
  case P18_NOT_VA_START:
    return !vaStart(node);
  case P18_VA_START: // marks the function that uses it
    if (!vaStart(node)) return false;
    node->t_sym->s_vastart = 1;
    return true;
  case P18_SAME_SUBTREES:
    return L && R && treeEqual(L, R);
  case P18_X_EQ_CONST_OP_X:
    return symOf(L) && R && sameSymbol(L, R->t_right);
  case P18_STARINC: // *p++ steps by the size of the object
    return !progMemObject(node) && L && L->t_right && L->t_right->t_op == CONST &&
           L->t_right->t_val == (int64_t)sizeOf(node);
  case P18_ISRAM:
    if (s && ((s->s_track & 4) || s->s_storage == ST_AUTO)) return true;
    return !progMemObject(node);
  case P18_ISCOMBIT: // a placed bit (its address counts bits) in the access area; in a
                     // minimal-context function only in an SFR space
    return s && node->t_type && typeIsBit(node->t_type) && (s->s_flags & SF_ABSADDR) &&
           inAccessArea(s->s_absaddr / 8) &&
           (!minqcgFunction() || (s->s_space && (s->s_space->v_flags & 4)));
  case P18_ISWREG:
    return s && (s->s_flags & SF_ABSADDR) && nameIs(s, "_WREG") && inAccessArea(s->s_absaddr);
  case P18_IS_PARAM_BASE:
    if (!s || !cg_curFunction) return false;
    return s == paramAreaSym(cg_curFunction) ||
           (s->s_storage == ST_PARAM && s->s_owner != cg_curFunction);
  // Structures and optimisation.
  case P18_BYTESTRUCT:
    return sizeOf(node) == 1 && pred_eval(node, P18_SMALLSTRUCT);
  case P18_NEAR_STRUCTURE:
    return node->t_type && (typeQuals(node->t_type) & Q_NEAR) && sizeOf(node) >= 5 &&
           pred_eval(node, P18_STRUCTURE);
  case P18_OPTIM_3S_OR_LLONG:
    return pred_eval(node, P18_LLONG) || pred_eval(node, P18_OPTIM_3S_OR_REENT);
  case P18_SPEED_OPTIM:
    return (cg_mode & MODE18_SPEEDOPT) != 0;
  case P18_STRUCTURE:
    return !progMemObject(node) && sizeOf(node) >= 5 && structThroughArrays(node->t_type);
  case P18_COMPILED_STACK: // no --stack: the compiled stack
    return !cg_opt.stackModel || (cg_opt.stackModel & STACK_COMPILED);
  case P18_OPTIM_3S_OR_REENT:
    return (cg_opt.optLevel > 1 && (cg_mode & (MODE18_SPEEDOPT | MODE18_SPACEOPT))) ||
           (cg_opt.stackModel & STACK_REENTRANT) ||
           (cg_curFunction && func_isReentrant(cg_curFunction));
  case P18_ISQBIT:
    return bitThroughBsr(node);
  case P18_ABSFUNC:
    return node->t_sym &&
           (node->t_sym->s_flags & (SF_ABSADDR | SF_INTERNAL)) == (SF_ABSADDR | SF_INTERNAL) &&
           node->t_sym->s_absaddr && pointGraphCompleted;
  case P18_SAMESAME:
    return sameSame(node);
  case P18_ISCODE:
    return inCode(node);
  }
  *known = false;
  return false;
}

// ---- bit-fields ----------------------------------------------------------------
// The width of a bit-field node's field within lo..hi.
const struct {
  uint32_t id, lo, hi;
} fieldWidths[] = {
    {P18_BITF_3BIT, 3, 3},           {P18_BITF_4BIT, 4, 4}, {P18_BITF_5BIT, 5, 5},
    {P18_BITF_6BIT, 6, 6},           {P18_BITF_7BIT, 7, 7}, {P18_BITF_GE_3BIT, 3, kAnySize},
    {P18_BITF_GE_5BIT, 5, kAnySize},
};

// The table-pointer bytes the predicates read: all three in a function
// of the minimal-context qualifier.
uint32_t tblptrBytes() {
  return activeTblptrBytesForPredicates(minqcgFunction());
}

bool pointerTypeTest(const cg_node *node, uint32_t id, bool *known) {
  *known = true;
  const cg_node *L = node->t_left;
  switch (id) {
  case P18_PTR_TO_STRUCT:
    return pointerNode(node) && typeIsStruct(typeNoQual(typeSub(node->t_type)));
  case P18_ISFAR:
    return node->t_op == CONST && (targetQuals(node) & Q_FAR) && !cachedSym(node);
  case P18_ISRAM_PTR:
    return ramPointer(node);
  case P18_LISRAM_PTR:
    return sizeOf(L) == 2 && ramPointer(L);
  case P18_LISNEAR_PTR:
    return sizeOf(L) == 1 && (targetQuals(L) & Q_NEAR);
  }
  *known = false;
  return false;
}

// Tests that are no row of a table; false when the id is none of them
// (*known then clear).
bool otherTest(const cg_node *node, uint32_t id, bool *known) {
  *known = true;
  const cg_node *L = node->t_left, *R = node->t_right;
  switch (id) {
  case P18_OK_PTR_COMPARE:
  case P18_SAMESIZE:
    return L && R && L->t_type && R->t_type && sizeOf(L) == sizeOf(R);
  case P18_OK_PTR_CONV: // the same size, and a floating result only from a floating value
    return L && node->t_type && L->t_type && sizeOf(node) == sizeOf(L) &&
           (!kindIs(node, K_FLOAT) || kindIs(L, K_FLOAT));
  case P18_TBLPTR_2:
    return tblptrBytes() < 3;
  case P18_TBLPTR_3:
    return tblptrBytes() < 4;
  case P18_PUSHSPACE_USES_W: // a stack adjustment of 5 bytes or more goes through W
    return node->t_op == OP_PUSHSP && node->t_val >= 5;
  case P18_ZFILL_BYTE_SHIFT:
    return sizeOf(node) == 1 &&
           (kindIs(node, K_UNS_OR_BOOL) || node->t_op == OP_SHL || node->t_op == OP_ASHL);
  }
  *known = false;
  return false;
}

// ---- banks of identifiers -------------------------------------------------------
// An identifier of an object in data memory: a parameter or auto, a
// parameter area, or anything but a function and a program-memory object
// (a const-cached object included).
bool dataRamId(const cg_node *n) {
  const cg_symbol *s = symOf(n);
  if (!s) return false;
  if (s->s_storage == ST_PARAM || s->s_storage == ST_AUTO || (s->s_flags & SF_AREA)) return true;
  return !(s->s_type && typeIsFtn(s->s_type)) && !progMemObject(n);
}
bool bankTest(const cg_node *node, uint32_t id, bool *known) {
  *known = true;
  const cg_node *L = node->t_left, *R = node->t_right;
  switch (id) {
  case P18_SAMEBANK: {
    if (!L || !R) return false;
    int32_t l = eseq18_objectBank(L), r = eseq18_objectBank(R);
    return l == BANK18_ACCESS || r == BANK18_ACCESS || (l == r && l != BANK18_MULTI);
  }
  case P18_ISBSR1563BIT: { // a placed bit outside the access area, in an errata bank
    const cg_symbol *s = symOf(node);
    if (!s || !node->t_type || !typeIsBit(node->t_type) || !(s->s_flags & SF_ABSADDR)) return false;
    uint64_t byte = s->s_absaddr / 8;
    return !inAccessArea(byte) && errataBank((int32_t)(byte >> 8));
  }
  case P18_TRANSBANK_ID:
  case P18_COMMON_ID:
  case P18_INTRABANK_ID:
  case P18_COMMON_HI_ID:
  case P18_BSR1563_ERRATA_ID:
    break;
  default:
    *known = false;
    return false;
  }
  if (!dataRamId(node)) return false; // an interrupt function is none either
  int32_t b = eseq18_objectBank(node);
  const bool banked = b != BANK18_MULTI && b != BANK18_UNKNOWN;
  const bool spoilt = errataBank(b) || (b == BANK18_MULTI && spansErrataBank(node));
  switch (id) {
  case P18_TRANSBANK_ID:
    return spoilt || !banked;
  case P18_COMMON_ID:
    return !minqcgFunction() && b == BANK18_ACCESS;
  case P18_INTRABANK_ID:
    return banked && !errataBank(b);
  case P18_COMMON_HI_ID:
    return b == BANK18_ACCESS && (node->t_sym->s_flags & SF_ABSADDR) && writer_chip &&
           chip_inAccessSFR(writer_chip, (uint32_t)node->t_sym->s_absaddr);
  default: // BSR1563_ERRATA_ID
    return spoilt;
  }
}

// ---- pointers by their target record -------------------------------------------
ptr_target *recordOfPointer(const cg_node *n) {
  return pointerNode(n) ? pred_record(n) : nullptr;
}
// A pointer of one of the named classes, on the node or an operand.
const struct {
  uint32_t id;
  Opd on;
  ptrkind18_class cls;
} ptrClasses[] = {
    {P18_DATA_16_PTR, ON_N, PK18_DATA_WORD},        {P18_BANK0_8_PTR, ON_N, PK18_BANK0_BYTE},
    {P18_RIGHT_BANK0_8_PTR, ON_R, PK18_BANK0_BYTE}, {P18_CODE_8_PTR, ON_N, PK18_CODE_BYTE},
    {P18_RIGHT_CODE_8_PTR, ON_R, PK18_CODE_BYTE},   {P18_CODE_16_PTR, ON_N, PK18_CODE_WORD},
    {P18_CODE_24_PTR, ON_N, PK18_CODE_TRI},         {P18_MIXED_16_PTR, ON_N, PK18_MIXED_WORD},
    {P18_MIXED_24_PTR, ON_N, PK18_MIXED_TRI},
};
bool classHolds(const cg_node *n, ptrkind18_class c) {
  if (!pointerNode(n)) return false;
  ptr_target *p = pred_record(n);
  return (p || c == PK18_MIXED_TRI) && ptrkind18_is(p, sizeOf(n), c);
}
bool nullPtr(const cg_node *n) {
  return classHolds(n, PK18_NULL);
}
// A null pointer with one member in its target set.
bool loneNull(const cg_node *n) {
  ptr_target *p = recordOfPointer(n);
  return nullPtr(n) && p->p_pointees && ptrset_size(p->p_pointees) == 1;
}
// Program memory only: a flag, and no data-RAM flag; the lone null target
// is none.
bool codePtr(const cg_node *n) {
  ptr_target *p = recordOfPointer(n);
  return p && p->p_flags && !ptrset_queryEmpty(p->p_flags) && !ptrkind18_mayTargetRam(p) &&
         !loneNull(n);
}
bool anyRamPtr(const cg_node *n) {
  ptr_target *p = recordOfPointer(n);
  return p && sizeOf(n) != 3 && !ptr_hasAnyFlags(p, PF_CODEM, PF_FAR, 0u);
}
bool farPtr(const cg_node *n) {
  ptr_target *p = recordOfPointer(n);
  return p && ptr_isOnlyFlag(p, PF_FAR);
}
// The size both operands of a binary node take: their common size, or
// the other's where the smaller one is a null pointer; 0 when neither.
uint32_t commonSize(const cg_node *n) {
  uint32_t l = sizeOf(n->t_left), r = sizeOf(n->t_right);
  if (l == r) return l;
  if (l > r && nullPtr(n->t_left)) return r;
  if (l < r && nullPtr(n->t_right)) return l;
  return 0;
}

bool pointerRecordTest(const cg_node *node, uint32_t id, bool *known) {
  *known = true;
  for (const auto &c : ptrClasses)
    if (c.id == id) return classHolds(operand(node, c.on), c.cls);
  const cg_node *L = node->t_left, *R = node->t_right;
  switch (id) {
  case P18_CODE_PTR:
    return codePtr(node);
  case P18_LEFT_CODE_PTR:
    return codePtr(L);
  case P18_ANY_RAM_PTR:
    return anyRamPtr(node);
  case P18_RIGHT_ANY_RAM_PTR:
    return anyRamPtr(R);
  case P18_FAR_PTR:
    return farPtr(node);
  case P18_FAR_16_PTR:
    return farPtr(node) && sizeOf(node) == 2;
  case P18_FAR_24_PTR:
    return farPtr(node) && sizeOf(node) == 3;
  case P18_R_NULL_PTR:
    return loneNull(R);
  case P18_OK_PTR_ASSIGN:
  case P18_OK_PTR_ASSIGN_SRC_NULL: {
    // the source of a store or a push against the destination's size
    const cg_node *src = node->t_op == ASSIGN ? R : node->t_op == OP_PUSH ? L : nullptr;
    if (!src) return node->t_op != ASSIGN && node->t_op != OP_PUSH;
    uint32_t d = sizeOf(node), s = sizeOf(src);
    if (s == d || s == 0) return true;
    return id == P18_OK_PTR_ASSIGN_SRC_NULL && s > d && pointerNode(src) && pred_record(src) &&
           ptr_isOnlyFlag(pred_record(src), PF_NULL);
  }
  case P18_OK_PTR_ZOP:
    return L && R && commonSize(node);
  case P18_SAFE_UNSCOV_BYTE_TO_WORD:
    if (!L) return false;
    if (!pointerNode(node)) return L->t_type && typeArith(L->t_type) != AR_SIGNED;
    return nullPtr(L) || classHolds(L, PK18_BANK0_BYTE);
  case P18_TBLPTRU_IS_ZERO: {
    // the upper table-pointer byte stays zero: a mixed word pointer below
    // 64 KB of program memory, or a far word pointer that may hold data
    if (classHolds(node, PK18_MIXED_WORD)) return writer_chip && writer_chip->romtop < 0xffff;
    ptr_target *p = recordOfPointer(node);
    return p && sizeOf(node) == 2 && ptr_hasFlag(p, PF_FAR) && !ptr_hasFlag(p, PF_CODEM) &&
           ptr_hasAnyFlags(p, PF_BANK0, PF_ANYBANK, PF_COMMON, PF_WARNED, PF_NULL, 0u);
  }
  }
  *known = false;
  return false;
}

// ---- registers and frames ---------------------------------------------------------
// fsr0, fsr1 and fsr2 of the register table.
bool fsrSymbol(const cg_node *n) {
  const cg_symbol *s = symOf(n);
  return s && (s->s_track & 4) &&
         (s->s_trackval == 59 || s->s_trackval == 60 || s->s_trackval == 62);
}
// The function a parameter or auto belongs to.
const cg_symbol *ownerFunction(const cg_symbol *s) {
  const cg_symbol *fn = s->s_owner;
  while (fn && !(fn->s_type && typeIsFtn(fn->s_type)))
    fn = fn->s_owner;
  return fn;
}

bool frameTest(const cg_node *node, uint32_t id, bool *known) {
  *known = true;
  const cg_node *L = node->t_left, *R = node->t_right;
  switch (id) {
  case P18_ISFSR:
    return fsrSymbol(node);
  case P18_ISFSR_LEFT:
    return fsrSymbol(L);
  case P18_HAS_RETURN_REG: // the register the node's last recorded rule left it in
    return node->t_nrules && node->t_nrules <= 9 && node->t_ret[node->t_nrules - 1] != 0;
  case P18_SAME_NOTBIT: { // L = !(the same bit of a converted field)
    if (!L || !R || R->t_op != OP_NOT || !R->t_left || !R->t_left->t_left) return false;
    const cg_node *conv = R->t_left->t_left;
    return conv->t_op == CONV && conv->t_member && L->t_member &&
           conv->t_member->s_bitpos == L->t_member->s_bitpos;
  }
  case P18_STKID_IN_RANGE: {
    // The object's offset from the frame pointer, which a reentrant owner
    // places below its autos, temporaries and the pushed bytes.
    const cg_symbol *s = symOf(node);
    if (!s) return false;
    const cg_symbol *fn = ownerFunction(s);
    int64_t bias = fn && func_isReentrant(fn)
                       ? -((int64_t)fn->s_autosize + fn->s_tempsize + (int16_t)func_incstack)
                       : 0;
    int16_t off = (int16_t)(uint16_t)((int64_t)s->s_offset + bias);
    return off >= -128 && off <= 127;
  }
  }
  *known = false;
  return false;
}
} // namespace

uint32_t pred18_sharedId(uint32_t id18) {
  if (!mapped) buildMap();
  return id18 && id18 < kMax18 ? sharedOf[id18] : PRED18_OWN | id18;
}

bool pred18_eval(const cg_node *node, uint32_t id) {
  if (!node) return false; // as the shared evaluator: no node, no test
  for (const Shape &t : shapes)
    if (t.id == id) return shapeHolds(node, t);
  for (const Conv &c : convs)
    if (c.id == id) return convHolds(node, c);
  for (const auto &f : fieldWidths)
    if (f.id == id)
      return node->t_op == BITFIELD && node->t_val >= f.lo && (uint64_t)node->t_val <= f.hi;
  bool known;
  bool r = otherTest(node, id, &known);
  if (known) return r;
  r = symbolTest(node, id, &known);
  if (known) return r;
  r = pointerTypeTest(node, id, &known);
  if (known) return r;
  r = bankTest(node, id, &known);
  if (known) return r;
  r = pointerRecordTest(node, id, &known);
  if (known) return r;
  r = frameTest(node, id, &known);
  if (known) return r;
  cg_node zero{};
  r = valueTest(node->t_op == CONST ? node : &zero, id, &known);
  if (known) return node->t_op == CONST && r; // a value test on anything but a constant
  const char *name = name18(id);
  if (name)
    alert_num(689, name);
  else
    alert_num(689, cache_sprintf("%u", id));
  return false;
}
