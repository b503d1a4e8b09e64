// Instruction statements: the operand forms of each mnemonic and the op
// each one makes.
#include "alert.h"
#include "gram.h"
#include "ops.h"
#include "parse.h"
#include "tokens.h"

// Builds one op for each instruction statement from operands that are already parsed. The gr_
// functions get the op from insn_op, which stores the keyword's value as op_subop, and then fill
// in operands and destination. Operand values are copied by structure assignment, so pointers
// inside them are shared with the caller's value.
static asm_op *insn_op(int kind, int64_t code) {
  asm_op *op = gr_make_op(kind);
  op->op_subop = (uint16_t)code;
  return op;
}

static void set_operand(asm_operand *o, int mode, const asm_value *v) {
  o->opnd_mode = (uint32_t)mode;
  o->opnd_value = *v;
}

static void set_abs_operand(asm_operand *o, int mode, int64_t n) {
  o->opnd_mode = (uint32_t)mode;
  expr_abs(&o->opnd_value, n);
}

void gr_insn0(int kind, int64_t code) {
  insn_op(kind, code);
}

void gr_insn1(int kind, int64_t code, int mode, asm_value *v) {
  asm_op *op = insn_op(kind, code);
  set_operand(&op->op_opnd1, mode, v);
}

void gr_fileop(int kind, int64_t code, asm_value *reg, int64_t dest, bool pclRule) {
  asm_op *op = insn_op(kind, code);
  set_operand(&op->op_opnd1, OM_FILE, reg);
  op->op_dest = (uint32_t)dest;
  if (!pclRule) return;
  // Reduces the expression first, so that an address written as 1+1 is also recognized as 2 below.
  simplify(&op->op_opnd1.opnd_value);
  // A write to the low byte of the program counter starts a jump table:
  // it and the ops after it carry OP_SWITCH until a label ends the table.
  const asm_value &v = op->op_opnd1.opnd_value;
  if (dest == TK_F && v.v_rtype == VK_ABS && v.v_offs == 2) {
    op->op_flags |= OP_SWITCH;
    ps.op_flags |= OP_SWITCH;
  }
}

void gr_bitop(int kind, int64_t code, asm_value *reg, asm_value *bit) {
  asm_op *op = insn_op(kind, code);
  set_operand(&op->op_opnd1, OM_FILE, reg);
  set_operand(&op->op_opnd2, OM_BIT, bit);
}

void gr_addfsr(int64_t code, int64_t fsr, asm_value *v) {
  asm_op *op = insn_op(TK_ADDFSR, code);
  set_abs_operand(&op->op_opnd1, OM_LIT, fsr);
  set_operand(&op->op_opnd2, OM_LIT, v);
}

void gr_movi(int kind, int64_t code, int form, int fsr, asm_value *index) {
  asm_op *op = insn_op(kind, code);
  // A form of zero or more is stored as a number and index is not read; with a negative form index
  // must be valid.
  if (form >= 0)
    set_abs_operand(&op->op_opnd1, OM_FSRINC, form);
  else
    set_operand(&op->op_opnd1, OM_FILE, index);
  set_abs_operand(&op->op_opnd2, OM_LIT, fsr);
  op->op_dest = kind == TK_MOVIW ? (uint32_t)TK_W : 0;
}

void gr_movi_op(int kind, int64_t code, asm_value *sel, asm_value *a, asm_value *b) {
  if (sel->v_rtype != VK_ABS || (sel->v_offs != 0 && sel->v_offs != 1)) alert_num(1338, 1u);
  asm_op *op = insn_op(kind, code);
  // Selector 0 gives TK_W and anything else gives 0.
  op->op_dest = sel->v_rtype == VK_ABS && sel->v_offs == 0 ? (uint32_t)TK_W : 0;
  set_operand(&op->op_opnd1, OM_FILE, a);
  set_operand(&op->op_opnd2, OM_FILE, b);
}

// Maps 0 to TK_W and 1 to TK_F; other numbers draw alert 876 and then count as TK_F.
int64_t gr_dest_number(int64_t n) {
  if (n == 0) return TK_W;
  if (n != 1) alert_num(876);
  return TK_F;
}

int64_t gr_fsr_number(int64_t n) {
  if (n >= 2) alert_num(847);
  return n;
}
