// 18-series instruction statements: the actions of the 18-series grammar
// fragment (grammar18.y).  Each builds one op in the current psect (the
// shared gr_make_op): op_kind the instruction group (TK_*_OP, equal to
// the keyword group of keywords18.h), op_subop the opcode with the fast
// bit, FSR number or table modifier merged in, operands with their modes
// (OM_*), op_dest TK_W/TK_F, op_access and op_indexed.
#pragma once
#include <cstdint>

struct asm_value;

// A mnemonic: its group and opcode packed into one grammar value.
#define G18M(kind, code) (((int64_t)(kind) << 16) | ((int64_t)(code)&0xFFFF))

// Tail items and packed tails: a destination bit, an access bit, or an
// integer (G18T_NUM with the value in the low 16 bits).
enum : int64_t {
  G18T_W = 0x10000,
  G18T_F = 0x20000,
  G18T_B = 0x40000,
  G18T_C = 0x80000,
  G18T_NUM = 0x100000,
};

// The mnemonic's group and opcode, after the instruction check (849);
// starts a statement (forgets a "c:" of the statement before).
int64_t gr18_mnem(int kind, int64_t code);
// The check of callw, addfsr and subfsr: only without --xinst.
void gr18_check_x(void);
// "c:" before a primary: the operand is an access-bank address.
asm_value *gr18_access(asm_value *v);

// Tails: fda (destination and access, one or two items), fa (access
// only), dest (after an indexed operand); the fast option's integer.
int64_t gr18_tail(int64_t a, int64_t b);
int64_t gr18_access_tail(int64_t a);
int64_t gr18_dest_tail(int64_t a);
int64_t gr18_fast_number(int64_t n);

void gr18_op0(int64_t mnem);
void gr18_tblmod(int64_t code);
void gr18_tbl(int64_t code, int64_t modifier);
void gr18_ret(int64_t code, int64_t fast);
void gr18_fileop(int64_t mnem, asm_value *reg, int64_t tail);
void gr18_fileop_indexed(int64_t mnem, asm_value *k, int64_t dest);
void gr18_bitop(int64_t mnem, asm_value *reg, asm_value *bit, int64_t tail);
void gr18_bitop_indexed(int64_t mnem, asm_value *k, asm_value *bit);
void gr18_movff(int kind, int64_t code, asm_value *src, asm_value *dst);
void gr18_addr(int64_t mnem, asm_value *target);
void gr18_call(int64_t code, asm_value *target, int64_t fast);
void gr18_lit(int64_t mnem, asm_value *k);
void gr18_lfsr(int64_t code, asm_value *n, asm_value *k);
void gr18_fsrarith(int64_t code, asm_value *n, asm_value *k);
void gr18_ulnk(int kind, int64_t code, asm_value *k);
void gr18_movsf(int kind, int64_t code, asm_value *zs, asm_value *fd);
void gr18_movss(int64_t code, asm_value *zs, asm_value *zd);
void gr18_banksel(asm_value *v);
void gr18_bankisel(void);

// Psect flags limit= and lowdata of the PSECT directive being read.
void gr18_limit(asm_value *v);
void gr18_lowdata(void);

// The options the statements depend on (set by the driver).
struct insn18_options {
  bool xinst;      // --xinst
  bool no_trans;   // -no_trans
  uint32_t errata; // --errata= mask
};
extern insn18_options insn18_opt;
