// Compatibility rewriting of ";#" lines.
#include "compat18.h"
#include "cmode.h"
#include "expr.h"
#include "grammar.tab.h"
#include "ops.h"
#include "ops18.h"
#include "strcache.h"
#include "symbols.h"
#include "vector.h"
#include <cstdlib>
#include <cstring>

// sym + n (a symbol with an offset) as low(sym) + n.
static void wrap_low(asm_value *v) {
  // The offset is saved and the node copied before the memset, because v is rebuilt in place and
  // its parent keeps pointing at it.
  int64_t offs = v->v_offs;
  asm_value *leaf = expr_newcopy(v);
  leaf->v_offs = 0;
  memset(v, 0, sizeof *v);
  v->v_rtype = VK_LOW;
  v->v_left = leaf;
  v->v_offs = offs;
}

static bool binary_kind(int k) {
  switch (k) {
  case VK_ADD:
  case VK_SUB:
  case VK_MUL:
  case VK_DIV:
  case VK_SHL:
  case VK_SHR:
  case VK_AND:
  case VK_OR:
  case VK_XOR:
  case VK_MOD:
    return true;
  default:
    return false;
  }
}

// Changes the operand in place. A lone symbol is wrapped directly, and in an expression the walk
// goes down the left side, so (a+b)*2 becomes (low(a)+b)*2.
bool add_low_to_operand(asm_value *v) {
  if (v->v_rtype == VK_SYM && v->v_base) {
    wrap_low(v);
    return true;
  }
  if (!binary_kind(v->v_rtype)) return false;
  asm_value *leaf = v;
  // If the walk stops at 200 levels, leaf is still a binary node and the next test refuses it.
  for (int depth = 0; leaf && binary_kind(leaf->v_rtype) && depth < 200; depth++)
    leaf = leaf->v_left;
  if (!leaf || leaf->v_rtype != VK_SYM || !leaf->v_base) return false;
  wrap_low(leaf);
  return true;
}

static void rewrite(asm_op *op) {
  if (!op->op_remark || strncmp(op->op_remark, ";#", 2) != 0) return;
  asm_value *v = &op->op_opnd1.opnd_value;
  if (op->op_kind == TK_MOVLB_OP) {
    // A movlb of a symbol with an offset, or of a plain number, stays as written.
    if (v->v_rtype != VK_SYM || !v->v_base || v->v_offs) return;
    asm_value *leaf = expr_newcopy(v);
    memset(v, 0, sizeof *v);
    v->v_rtype = VK_HIGH;
    v->v_left = leaf;
    // The new remark still begins with ";#", but a second run would find VK_HIGH here and leave
    // the operand alone.
    op->op_remark = cache_string(";# assembler added high");
    return;
  }
  if (!op18_has_file(op->op_kind) || op->op_access != OA_BANKED || op->op_indexed) return;
  if (add_low_to_operand(v)) op->op_remark = cache_string(";# assembler added low");
}

void compat18_rewrite(Vector *psects) {
  if (!(cmode_get() & (CMODE_Y18 | CMODE_Y18E | CMODE_VASMO))) return;
  for (uint32_t i = 0; psects && i < vec_size(psects); i++) {
    asm_symbol *p = (asm_symbol *)vec_elementAt(psects, i);
    for (asm_op *op = ps_first(p); op != ps_end(p); op = op->op_next)
      rewrite(op);
  }
}
