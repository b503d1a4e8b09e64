// Op and psect queries.
#include "opquery.h"
#include "chip.h"
#include "expr.h"
#include "ops.h"
#include "symbols.h"
#include "tokens.h"
#include <cstring>

bool is_transfer(const asm_op *op) {
  switch (op->op_kind) {
  case TK_BRW:
  case TK_GOTO:
  case TK_RETURN:
  case TK_RETLW:
  case TK_LJMP:
    return true;
  default:
    return false;
  }
}

bool is_jump(const asm_op *op) {
  return op && (op->op_kind == TK_GOTO || op->op_kind == TK_LJMP);
}

bool is_return(const asm_op *op) {
  return op && (op->op_kind == TK_RETURN || op->op_kind == TK_RETLW);
}

bool is_call(const asm_op *op) {
  return op && (op->op_kind == TK_CALL || op->op_kind == TK_CALLW || op->op_kind == TK_LCALL ||
                op->op_kind == TK_FCALL);
}

bool is_directive(const asm_op *op) {
  switch (op->op_kind) {
  case TK_IF:
  case TK_ELSIF:
  case TK_ELSE:
  case TK_ENDIF:
  case TK_EQU:
  case TK_SET:
  case TK_ENDM:
  case TK_TITLE:
  case TK_INCLUDE:
  case TK_MESSG:
    return true;
  default:
    return false;
  }
}

enum { OPTIM_MINQCG = 0x100 };

bool psect_compat(const asm_symbol *a, const asm_symbol *b) {
  if (!a || !b) return false;
  bool qa = a->s_psect.p_optim & OPTIM_MINQCG, qb = b->s_psect.p_optim & OPTIM_MINQCG;
  if (qa != qb) return false;
  return !qa || a->s_psect.p_group == b->s_psect.p_group;
}

bool split_eligible(const asm_symbol *p) {
  if (p->s_flags & S_NOTE) return false;
  if (p->s_psect.p_split) return p->s_psect.p_split == 1;
  if (!p->s_name || !*p->s_name) return false;
  if (p->s_flags & (S_ABS | S_OVRLD | S_NOTE | S_MERGED)) return false;
  const asm_symbol *c = p->s_psect.p_class;
  return !p->s_psect.p_reloc && c && c->s_name && strcmp(c->s_name, "CODE") == 0 &&
         p->s_psect.p_merge;
}

// Cost of a transfer (base: its cost on one or two pages) with its page
// selections: one word per page bit beyond the first on the plain cores,
// up to 2 bits on the baseline and 5 on mid-range; beyond those limits the
// transfer word alone (base - 2).
static uint32_t transfer_cost(uint32_t base) {
  uint32_t n = chip_pagebits();
  if (isEnhancedKOR14()) return base;
  uint32_t most = isAnyKOR12() ? 2 : isKOR14() ? 5 : 0;
  if (n < 2 && most) return base;
  return n <= most ? base + 2 * (n - 1) : base - 2;
}

uint32_t far_call_cost(void) {
  static uint32_t cost;
  if (!cost) cost = transfer_cost(8);
  return cost;
}

uint32_t far_jump_cost(void) {
  return transfer_cost(4);
}

asm_op *new_jump(int kind, asm_op *l) {
  asm_op *j = op_fresh(kind);
  j->op_opnd1.opnd_mode = OM_ADDR;
  expr_symref(&j->op_opnd1.opnd_value, l->op_label);
  l->op_label->s_refcnt++;
  op_addref(j, l);
  return j;
}
