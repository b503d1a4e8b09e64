// 18-series sizing: per-op sizes, distances and the relaxation sweeps.
#include "size18.h"
#include "alert.h"
#include "chip.h"
#include "dirsize.h"
#include "expr.h"
#include "grammar.tab.h"
#include "loopguard.h"
#include "ops.h"
#include "ops18.h"
#include "symbols.h"
#include "vector.h"

size18_options size18_opt;

enum { SIZE18_MAXSWEEPS = 100 };

bool size18_abs_psect(const asm_symbol *p) {
  return p && (p->s_flags & S_ABS);
}

// Replaces every "$" in the tree by the op's address.
static void replace_dollar(asm_value *v, const asm_op *op, int depth) {
  if (!v || depth > 200) return;
  if (v->v_rtype == VK_DOLLAR) {
    asm_symbol *p = op->op_psect;
    int64_t a = (int64_t)op->op_addr + v->v_offs;
    if (!p || size18_abs_psect(p))
      expr_abs(v, a);
    else
      expr_psectrel(v, p, a);
    return;
  }
  replace_dollar(v->v_left, op, depth + 1);
  replace_dollar(v->v_right, op, depth + 1);
}

void size18_resolve(asm_value *v, const asm_op *op) {
  resolve_operand(v);
  replace_dollar(v, op, 0);
  simplify(v);
}

bool size18_distance(const asm_op *op, const asm_value *target, uint32_t addr, int64_t *d) {
  asm_symbol *p = op->op_psect;
  // "$" is the op's own address, also for a field in a later word.
  int64_t later = (int64_t)addr - (int64_t)op->op_addr;
  if (target->v_rtype == VK_DOLLAR) {
    *d = target->v_offs - 2 - later;
    return true;
  }
  asm_value v;
  copyexpr(&v, target);
  resolve_operand(&v);
  if (v.v_rtype == VK_DOLLAR) {
    *d = v.v_offs - 2 - later;
    return true;
  }
  if (size18_abs_psect(p)) {
    if (v.v_rtype != VK_ABS) return false;
  } else if (v.v_rtype != VK_PSECT || v.v_base != p) {
    return false;
  }
  *d = v.v_offs - ((int64_t)addr + 2);
  return true;
}

// Ops the grammar protects (";#" lines, regions with optimisation off).
static bool is_protected(const asm_op *op) {
  return (op->op_flags & OP_ASIS) != 0;
}

// A movff operand that lies below 1000h: an absolute address, a symbol of
// such a value, or an address in a lowdata psect.
static bool low_operand(const asm_value *o) {
  asm_value v;
  copyexpr(&v, o);
  resolve_operand(&v);
  if (v.v_rtype == VK_ABS) return v.v_offs >= 0 && v.v_offs < 0x1000;
  if (v.v_rtype == VK_PSECT && v.v_base) return v.v_base->s_psect.p_lowdata != 0;
  if (v.v_rtype == VK_SYM && v.v_base && v.v_base->s_labpsect)
    return v.v_base->s_labpsect->s_psect.p_lowdata != 0;
  return false;
}

static bool big_chip(void) {
  return chip_archcode() & 0x100;
}

// The size of a variable-size op at addr, never below its last size.
static uint32_t variable_size(asm_op *op, uint32_t addr) {
  int64_t d = 0;
  bool measured = size18_distance(op, &op->op_opnd1.opnd_value, addr, &d);
  uint32_t n;
  switch (op->op_kind) {
  case TK_BCOND_OP:
    if (size18_opt.no_trans || (op->op_flags & OP_ASIS) || (op->op_flags & OP_SKIPJMP))
      n = 2;
    else if (!measured)
      n = 6;
    else if (d >= -256 && d <= 255)
      n = 2;
    else if (d >= -2044 && d <= 2043)
      n = 4;
    else
      n = 6;
    break;
  case TK_GOTO_OP:
    n = size18_opt.optimise && !is_protected(op) && !(op->op_flags & OP_SWITCH) && measured &&
                d >= -2048 && d <= 2047
            ? 2
            : 4;
    break;
  case TK_CALL_OP:
    n = !size18_opt.no_trans && !(op->op_subop & 0x100) && !is_protected(op) &&
                !(op->op_flags & OP_SWITCH) && measured && d >= -2048 && d <= 2047
            ? 2
            : 4;
    break;
  default:
    n = 2;
  }
  return n > op->op_form ? n : op->op_form;
}

// Sizes of the ops whose size does not depend on their place.
static uint32_t fixed_size(asm_op *op, uint32_t delta, uint64_t addr) {
  switch (op->op_kind) {
  case TK_LFSR_OP:
  case TK_MOVSF_OP:
  case TK_MOVSS_OP:
    return 4;
  case TK_MOVFFL_OP:
  case TK_MOVSFL_OP:
    return 6;
  case TK_MOVFF_OP:
    return big_chip() &&
                   !(low_operand(&op->op_opnd1.opnd_value) && low_operand(&op->op_opnd2.opnd_value))
               ? 6
               : 4;
  case TK_NOARG_OP:
    return op->op_subop == 0xFFFF && (size18_opt.errata & ERRATA_BRKNOP2) ? 4 : 2;
  case TK_ADDF_OP:
  case TK_LOGF_OP:
  case TK_INCF_OP:
  case TK_SKIPF_OP:
  case TK_MOVF_OP:
  case TK_ROTF_OP:
  case TK_SUBWF_OP:
  case TK_SWAPF_OP:
  case TK_BRA_OP:
  case TK_RCALL_OP:
  case TK_CLRF_OP:
  case TK_MOVWF_OP:
  case TK_CPFS_OP:
  case TK_MULWF_OP:
  case TK_TBL_OP:
  case TK_TRAP_OP:
  case TK_TRET_OP:
  case TK_DEBUG_OP:
  case TK_STACK_OP:
  case TK_RET_OP:
  case TK_BITF_OP:
  case TK_BTFSX_OP:
  case TK_LITW_OP:
  case TK_MOVLW_OP:
  case TK_SETCNT_OP:
  case TK_RETLW_OP:
  case TK_CALLW_OP:
  case TK_FSRARITH_OP:
  case TK_MOVLB_OP:
  case TK_ULNK_OP:
  case TK_PUSHL_OP:
  case TK_BANKSEL:
    return 2;
  default: {
    uint64_t n = 0;
    if (!dir_size(op, delta, addr, &n)) alert_num(813, (unsigned)op->op_kind);
    return (uint32_t)n;
  }
  }
}

static bool is_variable(const asm_op *op) {
  return op->op_kind == TK_BCOND_OP || op->op_kind == TK_GOTO_OP || op->op_kind == TK_CALL_OP;
}

static void label_value(asm_symbol *p, asm_op *op, uint64_t addr, uint32_t delta) {
  asm_symbol *l = op->op_label;
  if (!l) return;
  int64_t v = (int64_t)(addr / delta);
  if (size18_abs_psect(p))
    expr_abs(&l->s_value, v);
  else
    expr_psectrel(&l->s_value, p, v);
  l->s_flags &= ~(uint64_t)S_UNDEF;
  l->s_labpsect = p;
}

// True for an op that writes PCL (a computed jump follows it).
static bool writes_pcl(const asm_op *op) {
  const asm_value *v = nullptr;
  if (op18_has_dest(op->op_kind)) {
    if (op->op_dest != (uint32_t)TK_F) return false;
    v = &op->op_opnd1.opnd_value;
  } else if (op->op_kind == TK_MOVWF_OP || op->op_kind == TK_CLRF_OP) {
    v = &op->op_opnd1.opnd_value;
  } else if (op->op_kind == TK_MOVFF_OP || op->op_kind == TK_MOVFFL_OP) {
    v = &op->op_opnd2.opnd_value;
  } else {
    return false;
  }
  asm_value r;
  copyexpr(&r, v);
  resolve_operand(&r);
  return r.v_rtype == VK_ABS && (r.v_offs & 0xFFF) == 0xFF9;
}

// Marks the transfers that keep their written form: a conditional branch
// right after a skip (its long form would put the bra or goto alone under
// the skip), and the jumps of a computed table after a PCL write.  A psect
// with "$" at a non-zero offset keeps call and goto long throughout.
void size18_mark_fixed_forms(asm_symbol *p) {
  bool table = false, dollar = false;
  const asm_op *prev = nullptr;
  for (asm_op *op = ps_first(p); op && op->op_kind; op = op->op_next) {
    if (op->op_flags & OP_DELETED) continue;
    if (op->op_kind == TK_IDENT || op->op_kind == TK_NUMBER) continue;
    const asm_value *t = &op->op_opnd1.opnd_value;
    if (op->op_opnd1.opnd_mode == OM_ADDR && t->v_rtype == VK_DOLLAR && t->v_offs != 0)
      dollar = true;
    op->op_flags &= ~(uint32_t)(OP_SKIPJMP | OP_SWITCH);
    if (prev && op_is_skip(prev)) op->op_flags |= OP_SKIPJMP;
    bool transfer = op->op_kind == TK_GOTO_OP || op->op_kind == TK_CALL_OP ||
                    op->op_kind == TK_BRA_OP || op->op_kind == TK_RETLW_OP;
    if (table && transfer) op->op_flags |= OP_SWITCH;
    if (!transfer) table = false;
    if (writes_pcl(op)) table = true;
    prev = op;
  }
  if (!dollar) return;
  for (asm_op *op = ps_first(p); op && op->op_kind; op = op->op_next)
    if (op->op_kind == TK_GOTO_OP || op->op_kind == TK_CALL_OP) op->op_flags |= OP_SWITCH;
}

// One sweep: addresses from the current sizes (grown where a target is
// out of reach when grow is set); true when an op grew.
static bool size_sweep(asm_symbol *p, uint32_t delta, bool grow) {
  bool grew = false;
  uint64_t addr = 0;
  bool based = false;
  p->s_psect.p_base = 0;
  for (asm_op *op = ps_first(p); op && op->op_kind; op = op->op_next) {
    op->op_psect = p;
    if (op->op_kind == TK_ORG && !(op->op_flags & OP_DELETED)) {
      addr = (uint64_t)op->op_value * delta;
      if (!based) p->s_psect.p_base = addr;
    }
    op->op_addr = (uint32_t)addr;
    if (op->op_flags & OP_DELETED) continue;
    if (op->op_kind == TK_IDENT) {
      label_value(p, op, addr, delta);
      continue;
    }
    uint32_t n;
    if (is_variable(op)) {
      n = grow ? variable_size(op, (uint32_t)addr) : op->op_form;
      if (n != op->op_form) grew = true;
    } else {
      n = fixed_size(op, delta, addr);
    }
    op->op_form = (uint8_t)(n < 255 ? n : 255);
    if (n) {
      if (!based || addr < p->s_psect.p_base) p->s_psect.p_base = addr;
      based = true;
      addr += n;
    }
  }
  p->s_psect.p_top = addr;
  p->s_psect.p_curr = 0;
  return grew;
}

void size_psect(asm_symbol *p) {
  uint32_t delta = p->s_psect.p_delta ? p->s_psect.p_delta : 1;
  size18_mark_fixed_forms(p);
  for (asm_op *op = ps_first(p); op && op->op_kind; op = op->op_next)
    op->op_form = is_variable(op) ? 2 : 0;
  loopguard *guard = loopguard_new(SIZE18_MAXSWEEPS);
  // Labels get their values in the first sweep; sizes only grow after it.
  size_sweep(p, delta, false);
  while (size_sweep(p, delta, true))
    if (!loopguard_increment(guard)) break;
  loopguard_free(guard);
}

void size_one_psect(asm_symbol *p) {
  if (p && p->s_psect.p_node && !ps_empty(p)) size_psect(p);
}

void size_all_psects(void) {
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    asm_symbol *p = ((psect_node *)vec_elementAt(ps_list, i))->pn_psect;
    if (p->s_psect.p_delta == 0) p->s_psect.p_delta = 1;
  }
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++)
    size_one_psect(((psect_node *)vec_elementAt(ps_list, i))->pn_psect);
}
