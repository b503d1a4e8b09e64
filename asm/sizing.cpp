// Sizing: gives every op of a psect its address and size and every label
// its value, repeating until no address moves.  Page selections are
// planned for far calls and "pagesel"; far jumps get none here, so a
// cross-page jump on a multi-page chip fails its link-time field check.
#include "sizing.h"
#include "alert.h"
#include "strcache.h"
#include "loopguard.h"
#include "vector.h"
#include "chip.h"
#include "driver.h"
#include "ops.h"
#include "symbols.h"
#include "tokens.h"

uint32_t pagesel_words(void) {
  if (isEnhancedKOR14()) return 1;
  return chip_pagebits();
}

bool jump_is_local(asm_op *op) {
  asm_symbol *p = op->op_psect;
  if (p && cache_hasPrefix(p->s_name, "fpp_")) return false;
  if (chip_pagebits() == 0) return true;
  if (op->op_flags & OP_FORCEPAGE) return false;
  asm_symbol *t = expr_psect(&op->op_opnd1.opnd_value);
  if (t) return t == p;
  return p == nullptr;
}

void merge_exit_lists(Vector *exits, Vector *pending) {
  if (!exits || !pending) return;
  for (uint32_t i = 0; i < vec_size(pending); i++) {
    asm_symbol *l = (asm_symbol *)vec_elementAt(pending, i);
    if (!l->s_exits) l->s_exits = vec_newDefault();
    vec_addAllNotPresent(l->s_exits, exits);
  }
}

// The first op before op that is not a label.
static asm_op *prev_insn(asm_op *op) {
  asm_op *p = op->op_prev;
  while (p && p->op_kind && (op_is_label(p) || p->op_kind == TK_NUMBER)) p = p->op_prev;
  return p && p->op_kind ? p : nullptr;
}

// Words of an "addfsr" or indexed "moviw"/"movwi"; out-of-range offsets
// are refused (1339) or, with -QuellStack, split into steps.
static uint32_t fsr_words(asm_op *op) {
  bool indexed = op->op_kind != TK_ADDFSR;
  const asm_value *k = indexed ? &op->op_opnd1.opnd_value : &op->op_opnd2.opnd_value;
  if (indexed && op->op_opnd1.opnd_mode == OM_FSRINC) return 1;
  if (k->v_rtype != VK_ABS || (k->v_offs >= -32 && k->v_offs <= 31)) return 1;
  if (!asm_opt.quellstack) {
    alert_numOnce(1339, 6u, "signed");
    return 1;
  }
  int64_t n = fsr_split_steps(k->v_offs);
  uint32_t an = (uint32_t)(n < 0 ? -n : n);
  uint32_t words = indexed ? 2 * an + 1 : an + 1;
  asm_op *before = prev_insn(op);
  if (before && op_is_skip(before)) words += 2;
  return words;
}

static uint32_t banksel_words(bool indirect) {
  if (indirect) {
    if (isKOR12()) return banksel_words(false);
    if (isKOR14() && chip_banks() > 2) return 1;
    return 0;
  }
  if (isKOR12E() || isKOR12IE() || isEnhancedKOR14()) return 1;
  uint32_t b = chip_banks();
  if (b == 2) return 1;
  if (b == 3 || b == 4) return 2;
  if (b >= 5 && b <= 8) return 3;
  return 0;
}

static uint32_t db_bytes(asm_op *op, uint32_t delta) {
  uint32_t width = op->op_subop ? op->op_subop : 1;
  if (width < delta) width = delta;
  uint32_t n = 0;
  for (asm_dbitem *d = op->op_data; d; d = d->next) n += width;
  return n;
}

struct size_state {
  asm_symbol *psect;
  uint32_t delta;
  uint64_t addr;
  asm_symbol *ctx;     // running page context
  Vector *pending;     // labels reached by fall-through
};

static void give_label_value(size_state *st, asm_op *op) {
  asm_symbol *l = op->op_label;
  if (!l) return;
  vec_add(st->pending, l);
  if (l->s_exits) vec_removeAll(l->s_exits);
  asm_symbol *p = st->psect;
  uint64_t v = st->delta ? st->addr / st->delta : st->addr;
  if ((p->s_flags & S_ABS) && (p->s_flags & S_OVRLD))
    expr_abs(&l->s_value, (int64_t)v);
  else
    expr_psectrel(&l->s_value, p, (int64_t)v);
  l->s_flags &= ~(uint64_t)S_UNDEF;
  l->s_labpsect = p;
  if (st->ctx != p) {
    st->ctx = nullptr;
    op->op_pagectx = nullptr;
  }
}

// Far calls: without the assembler optimiser a page selection goes both
// before and after the call, whatever psect the target lies in.
static uint32_t far_call(size_state *st, asm_op *op) {
  uint32_t words = 1;
  op->op_flags |= OP_PAGEBEFORE | OP_PAGEAFTER;
  words += 2 * pagesel_words();
  st->ctx = st->psect;
  op->op_pagectx = st->ctx;
  return words;
}

// Size of one op in bytes; org and align move the address themselves.
static uint64_t op_size(size_state *st, asm_op *op) {
  uint32_t d = st->delta;
  switch (op->op_kind) {
  case TK_SUBWF: case TK_BCF: case TK_MOVF: case TK_SWAPF: case TK_ROTF: case TK_LOGWF:
  case TK_INCF: case TK_ADDWF: case TK_SHIFTF: case TK_MOVLP: case TK_CALLW: case TK_MOVI_OP:
  case TK_MOVI_OFF: case TK_LITOP: case TK_CALL: case TK_MOVLW: case TK_NOARG: case TK_MOVLB:
  case TK_TRIS: case TK_MOVWF: case TK_CLRF: case TK_TRAP: case TK_SETCNT: case TK_TULO_IRQ:
  case TK_TULO_RET: case TK_TULO_PUSH: case TK_TULO_POP:
    return d;
  case TK_RETURN: case TK_RETLW:
    vec_removeAll(st->pending);
    return d;
  case TK_BRW:
    if (asm_opt.no_bra) alert_num(1484);
    vec_removeAll(st->pending);
    return d;
  case TK_ADDFSR: case TK_MOVIW: case TK_MOVWI:
    return (uint64_t)fsr_words(op) * d;
  case TK_BTFSC: case TK_DECFSZ:
    op->op_pagectx = st->ctx;
    return d;
  case TK_GOTO: case TK_LJMP:
    vec_removeAll(st->pending);
    return d;
  case TK_LCALL: case TK_FCALL:
    return (uint64_t)far_call(st, op) * d;
  case TK_PAGESEL:
    if (op->op_flags & OP_NOPAGESEL) return 0;
    op->op_flags |= OP_PAGEAFTER;
    st->ctx = expr_psect(&op->op_opnd1.opnd_value);
    return (uint64_t)pagesel_words() * d;
  case TK_BANKSEL:
    return (uint64_t)banksel_words(false) * d;
  case TK_BANKISEL:
    return (uint64_t)banksel_words(true) * d;
  case TK_DB:
    return db_bytes(op, d);
  case TK_DS: {
    const asm_value *n = &op->op_opnd1.opnd_value;
    return n->v_rtype == VK_ABS && n->v_offs > 0 ? (uint64_t)n->v_offs * d : 0;
  }
  case TK_ELSE: case TK_ENDIF: case TK_ENDM: case TK_ELSIF: case TK_EQU: case TK_IF:
  case TK_INCLUDE: case TK_MESSG: case TK_SET: case TK_TITLE: case TK_NUMBER: case TK_IDENT:
  case TK_ORG:
    return 0;
  case TK_ALIGN: {
    uint64_t n = op->op_value > 0 ? (uint64_t)op->op_value : 1;
    uint64_t pad = (n - st->addr % n) % n;
    return align_fits(st->addr, pad) ? pad : 0;
  }
  default:
    alert_num(813, (unsigned)op->op_kind);
    return 0;
  }
}

// One pass over the ops; true when some op's address changed.
static bool size_pass(size_state *st) {
  asm_symbol *p = st->psect;
  bool changed = false;
  st->addr = 0;
  st->ctx = nullptr;
  vec_removeAll(st->pending);
  for (asm_op *op = ps_first(p); op && op->op_kind; op = op->op_next) {
    if (op->op_kind == TK_ORG && !(op->op_flags & OP_DELETED)) {
      uint64_t a = st->delta ? (uint64_t)op->op_value * st->delta : (uint64_t)op->op_value;
      st->addr = a;
      p->s_psect.p_curr = a;
      if (!(p->s_flags & S_BASESET)) p->s_psect.p_base = a;
    }
    op->op_psect = p;
    if (op->op_addr != (uint32_t)st->addr) changed = true;
    op->op_addr = (uint32_t)st->addr;
    if (op->op_flags & OP_DELETED) continue;
    op->op_pagectx = st->ctx;
    op->op_flags &= ~(uint32_t)(OP_PAGEBEFORE | OP_PAGEAFTER);
    if (op->op_kind == TK_IDENT) {
      give_label_value(st, op);
      continue;
    }
    uint64_t size = op_size(st, op);
    if (size) {
      if (!(p->s_flags & S_BASESET) || st->addr < p->s_psect.p_base) {
        p->s_psect.p_base = st->addr;
        p->s_flags |= S_BASESET;
      }
      st->addr += size;
      p->s_psect.p_curr = st->addr;
    }
  }
  p->s_psect.p_curr = 0;
  p->s_psect.p_top = st->addr;
  return changed;
}

void size_psect(asm_symbol *p) {
  size_state st = {};
  st.psect = p;
  st.delta = p->s_psect.p_delta;
  st.pending = vec_newDefault();
  p->s_flags &= ~(uint64_t)S_BASESET;
  p->s_psect.p_base = 0;
  loopguard *guard = loopguard_new(SIZE_MAXPASSES);
  bool changed = true;
  size_pass(&st);
  while (changed) {
    if (!loopguard_increment(guard)) {
      alert_numOnce(840);
      break;
    }
    changed = size_pass(&st);
  }
  loopguard_free(guard);
  // Exit contexts: the common page context of a label's exits, if any.
  for (asm_op *op = ps_first(p); op && op->op_kind; op = op->op_next) {
    if (op->op_kind != TK_IDENT || (op->op_flags & OP_DELETED) || !op->op_label) continue;
    asm_symbol *l = op->op_label;
    l->s_exitctx = nullptr;
    if (!l->s_exits || vec_size(l->s_exits) == 0) continue;
    asm_symbol *ctx = ((asm_op *)vec_elementAt(l->s_exits, 0))->op_pagectx;
    bool same = true;
    for (uint32_t i = 1; i < vec_size(l->s_exits) && same; i++)
      same = ((asm_op *)vec_elementAt(l->s_exits, i))->op_pagectx == ctx;
    if (same) l->s_exitctx = ctx;
  }
  vec_destroy(st.pending);
}

void resize_psect(asm_symbol *p) {
  if (!p || !p->s_psect.p_node || ps_empty(p)) return;
  size_psect(p);
}

void size_all_psects(void) {
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    asm_symbol *p = ((psect_node *)vec_elementAt(ps_list, i))->pn_psect;
    if (p->s_psect.p_delta == 0) p->s_psect.p_delta = 1;
  }
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++)
    resize_psect(((psect_node *)vec_elementAt(ps_list, i))->pn_psect);
}

// ---- FSR adjustments ----

int64_t fsr_split_steps(int64_t k) {
  int64_t a = k < 0 ? -k : k;
  int64_t n = a / 31;
  if (a != 0 && a % 31 == 0 && a > 30) n--;
  return k < 0 ? -n : n;
}

int64_t fsr_split_remainder(int64_t k) {
  int64_t n = fsr_split_steps(k);
  int64_t a = k < 0 ? -k : k;
  int64_t r = a - 31 * (n < 0 ? -n : n);
  return k < 0 ? (-r) & 0x3F : r;
}
