// Expression values: a plain number or a small operator tree over symbols,
// psects and numbers that the linker finishes.  Constant parts are folded
// as the parser reduces; the rest stays a tree that the object writer turns
// into relocation byte code.  Also the table of numeric temporary labels.
#pragma once
#include <cstdint>

struct asm_symbol;
struct asm_op;

// Kinds (v_rtype); the operator kinds use the numbering of the object
// format's relocation expressions.
enum {
  VK_ABS = 0,
  VK_LOW = 1,
  VK_HIGH = 2,
  VK_ADD = 4,
  VK_SUB = 5,
  VK_MUL = 6,
  VK_DIV = 7,
  VK_SHL = 8,
  VK_SHR = 9,
  VK_AND = 10,
  VK_OR = 11,
  VK_XOR = 12,
  VK_NOT = 13,
  VK_NEG = 14,
  VK_PSECT = 16,
  VK_MOD = 17,
  VK_DEFINED = 20,
  VK_SYM = 32,
  VK_TLABFWD = 35,
  VK_TLABBACK = 36,
  VK_DOLLAR = 37,
  VK_SEG = 0x80,
};

// Operator codes handed to unaryop / binaryop (keyword values; the grammar
// supplies 9, 11 and 13 for "-", "*" and "+").
enum {
  OPC_AND = 1,
  OPC_DIV = 2,
  OPC_EQ = 3,
  OPC_GE = 5,
  OPC_GT = 6,
  OPC_LE = 7,
  OPC_LT = 8,
  OPC_SUB = 9,
  OPC_MOD = 10,
  OPC_MUL = 11,
  OPC_NE = 12,
  OPC_ADD = 13,
  OPC_SHL = 15,
  OPC_SHR = 16,
  OPC_XOR = 18,
  OPC_ROR = 23,
  OPC_ROL = 24,
  OPC_OR = 25,
  // unary
  OPC_NEG = 9,
  OPC_SEG = 14,
  OPC_NOT = 19,
  OPC_LOW = 20,
  OPC_HIGH = 21,
  OPC_HIGHWORD = 22,
  OPC_FLOAT24 = 26,
  OPC_NORMALIZE32 = 27,
};

struct asm_value {
  int64_t v_offs;
  uint8_t v_rtype;
  asm_symbol *v_base;
  asm_value *v_left, *v_right;
  const char *v_name;
  // Temporary-label references: the number of label definitions made before
  // the reference; forward searches start there, backward ones just below.
  uint32_t v_tlabpos;
};

// Constructors for the grammar's terms (fill *v completely).
void expr_abs(asm_value *v, int64_t n);
void expr_symref(asm_value *v, asm_symbol *sym); // kind 32, offset 0
void expr_psectrel(asm_value *v, asm_symbol *psect, int64_t offs);
void expr_dollar(asm_value *v, asm_symbol *psect); // "$" of that psect
void expr_defined(asm_value *v, const char *name); // defined(name)
// A reference "Nf" (forward true) or "Nb" to temporary label number n.
void tlab_ref(asm_value *v, int64_t n, bool forward);
// A new zeroed node of the run's expression pool.  Trees share subtrees
// (a copy of a record keeps its operands, operands are copied into ops
// and symbols by value), so no single holder could free a node: the pool
// owns every node until the program ends and keeps it reachable.
asm_value *expr_node(void);
// A new pool copy of *v (the record only; subtrees are shared).
asm_value *expr_newcopy(const asm_value *v);

// The symbols whose definitions are being expanded in place of their
// references, innermost last.  A symbol met again inside its own
// definition (a cycle of EQUs, also through an operator: "z equ 1/z"), or
// one more than EXPAND_MAXDEPTH levels down, is not expanded: it stays a
// reference, so every expansion ends and grows at most linearly.
enum { EXPAND_MAXDEPTH = 200 };
struct expr_expansion {
  const asm_symbol *syms[EXPAND_MAXDEPTH];
  int depth;
};
// True (s pushed) when s may be expanded; expr_leave pops it again.
bool expr_enter(expr_expansion *e, const asm_symbol *s);
// True when s is being expanded already (met again: a cycle).
bool expr_expanding(const expr_expansion *e, const asm_symbol *s);
void expr_leave(expr_expansion *e);

void unaryop(int code, asm_value *v);
void binaryop(int code, asm_value *l, const asm_value *r);
void simplify(asm_value *v);
void copyexpr(asm_value *d, const asm_value *s);
bool sameexpr(asm_value *a, asm_value *b);
// sameexpr on deep copies: neither value (a symbol's stored definition, an
// op's operand) is rewritten by the folding the comparison does.
bool expr_same(const asm_value *a, const asm_value *b);
// The psect a value lies in: a psect-relative value's psect, or that of
// the label a symbol reference names; null for any other value.
asm_symbol *expr_psect(const asm_value *v);
// Resolves an operand in place for encoding: temporary-label references
// become their labels, labels their psect-relative values, and the tree is
// folded.
void resolve_operand(asm_value *v);
// IEEE single (low 32 bits of bits) to the 24-bit float pattern.
uint32_t float24(uint64_t bits);

// Temporary labels.
void tlab_init(void);
void tlab_reset(void);
void tlab_define(uint16_t number, asm_op *op);
// Resolves number in the given direction from the cursor; the result lives
// in a static value that the next call overwrites.
asm_value *tlab_find(uint16_t number, bool forward);
// Replaces a temporary-label reference in place by the label it names.
void tlab_resolve(asm_value *v);
