// Errata NOP insertion (errata18.h).
#include "errata18.h"
#include "expr.h"
#include "grammar.tab.h"
#include "ops.h"
#include "size18.h"
#include "strcache.h"
#include "symbols.h"
#include "vector.h"

static uint32_t nop_count;

uint32_t errata_nop_count(void) {
  return nop_count;
}

static bool is_end(const asm_op *op) {
  return !op || op->op_kind == 0;
}

static bool is_errata_nop(const asm_op *op) {
  return !is_end(op) && op->op_kind == TK_DB && op->op_subop == 2 && op->op_data &&
         op->op_data->value.v_rtype == VK_ABS && op->op_data->value.v_offs == 0xFFFF;
}

static asm_op *new_nop(void) {
  asm_op *n = op_new();
  n->op_kind = TK_DB;
  n->op_subop = 2;
  asm_dbitem *item = (asm_dbitem *)xmalloc(sizeof(asm_dbitem));
  item->next = nullptr;
  expr_abs(&item->value, 0xFFFF);
  n->op_data = item;
  n->op_remark = cache_string("; assembler added errata NOP");
  n->op_flags |= OP_REACHED;
  return n;
}

// The first op after op that is no label, set or equ.
static asm_op *first_after(asm_op *op) {
  asm_op *x = op->op_next;
  while (!is_end(x) && (x->op_kind == TK_IDENT || x->op_kind == TK_NUMBER || x->op_kind == TK_SET ||
                        x->op_kind == TK_EQU))
    x = x->op_next;
  return x;
}

// A NOP before x (after the labels and directives before it), unless x
// is one already or a computed-jump entry.
static asm_op *nop_before(asm_op *x) {
  if (is_end(x) || is_errata_nop(x) || (x->op_flags & OP_SWITCH)) return nullptr;
  return op_insert_after(x->op_prev, new_nop());
}

// bra to label, after op.
static asm_op *bra_after(asm_op *op, asm_op *label) {
  asm_op *b = op_new();
  b->op_kind = TK_BRA_OP;
  b->op_subop = 0xD000;
  b->op_opnd1.opnd_mode = OM_ADDR;
  expr_symref(&b->op_opnd1.opnd_value, label->op_label);
  b->op_flags |= OP_REACHED;
  op_insert_after(op, b);
  op_addref(b, label);
  if (label->op_label->s_refcnt < SYM_PINNED) label->op_label->s_refcnt++;
  return b;
}

static asm_op *prev_nonlabel(asm_op *op) {
  asm_op *p = op->op_prev;
  while (p && p->op_kind && (p->op_kind == TK_IDENT || p->op_kind == TK_NUMBER))
    p = p->op_prev;
  return p && p->op_kind ? p : nullptr;
}

// The skip before the target label t now controls the NOP: turned round
// over a bra to the op after the instruction i it controlled.
static void repair_skip(asm_op *skip, asm_op *i) {
  asm_op *after = i->op_next;
  while (!is_end(after) && (after->op_kind == TK_IDENT || after->op_kind == TK_NUMBER))
    after = after->op_next;
  asm_op *m = op_labelbefore(after);
  op_addref(skip, m);
  switch (skip->op_kind) {
  case TK_SKIPF_OP: {
    static const uint16_t pairs[][2] = {{0x2C00, 0x4C00}, {0x3C00, 0x4800}};
    for (const auto &p : pairs)
      if (skip->op_subop == p[0] || skip->op_subop == p[1]) {
        skip->op_subop = skip->op_subop == p[0] ? p[1] : p[0];
        break;
      }
    bra_after(skip, m);
    break;
  }
  case TK_BTFSX_OP:
    skip->op_subop ^= 0x1000;
    bra_after(skip, m);
    break;
  default: { // a compare skip cannot be turned round
    asm_op *n = op_labelbefore(i);
    bra_after(skip, m);
    bra_after(skip, n);
    break;
  }
  }
}

static void at_target(asm_op *jump) {
  const asm_value *v = &jump->op_opnd1.opnd_value;
  if (v->v_rtype != VK_SYM || !v->v_base || v->v_offs) return;
  asm_op *t = v->v_base->s_defop;
  if (!t || (t->op_flags & OP_DELETED)) return;
  asm_op *x = first_after(t);
  if (is_end(x) || is_errata_nop(x) || (x->op_flags & OP_SWITCH)) return;
  asm_op *nop = op_insert_after(t, new_nop());
  asm_op *p = prev_nonlabel(t);
  if (p && op_is_skip(p)) repair_skip(p, first_after(nop));
}

void insert_errata_nops(asm_symbol *p) {
  size18_mark_fixed_forms(p);
  for (asm_op *op = ps_first(p); !is_end(op); op = op->op_next) {
    if ((op->op_flags & OP_DELETED) || is_errata_nop(op)) continue;
    switch (op->op_kind) {
    case TK_GOTO_OP:
    case TK_CALL_OP:
      at_target(op);
      break;
    case TK_RET_OP:
    case TK_RETLW_OP:
      if (!(op->op_flags & OP_SWITCH)) nop_before(first_after(op));
      break;
    case TK_IDENT: {
      asm_symbol *s = op->op_label;
      if (s && (s->s_flags & S_GLOBAL) && (!op->op_refs || !vec_size(op->op_refs)))
        nop_before(first_after(op));
      break;
    }
    default:
      break;
    }
  }
  // Every NOP of the psect, wherever the walk put it and the source's own.
  for (asm_op *op = ps_first(p); !is_end(op); op = op->op_next)
    if (!(op->op_flags & OP_DELETED) && is_errata_nop(op)) nop_count++;
}
