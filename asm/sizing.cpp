// Sizing and page-selection planning: gives every op of a psect its
// address and size and every label its value, and plans the page
// selections far jumps and calls need, repeating until no address moves.
// The plan lives in op flags and page contexts, which the encoder follows.
#include "sizing.h"
#include "alert.h"
#include "chip.h"
#include "dirsize.h"
#include "driver.h"
#include "loopguard.h"
#include "opquery.h"
#include "ops.h"
#include "skiplist.h"
#include "strcache.h"
#include "symbols.h"
#include "tokens.h"
#include "track.h"
#include "vector.h"
#include <cstring>

uint32_t pagesel_words(void) {
  if (isEnhancedKOR14()) return 1;
  return chip_pagebits();
}

// Marked ops: ";#" lines, ";volsfr" lines and ops made under asmopt off.
static bool marked(const asm_op *op) {
  return op->op_flags & (OP_ASIS | OP_VOLSFR);
}

bool jump_is_local(asm_op *op) {
  asm_symbol *p = op->op_psect;
  if (p && cache_hasPrefix(p->s_name, "fpp_")) return false;
  if (p && asm_opt.optimise && !marked(op)) {
    const char *u = strchr(p->s_name, '_');
    if (u && strcmp(u, "_text") == 0) return false;
  }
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
  while (p && p->op_kind && (op_is_label(p) || p->op_kind == TK_NUMBER))
    p = p->op_prev;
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

struct size_state {
  asm_symbol *psect;
  uint32_t delta;
  uint64_t addr;
  asm_symbol *ctx;  // running page context
  Vector *pending;  // labels reached by fall-through
  bool call_before; // the most recent far call selected the page before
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

// ---- classification ----

static Vector *emptied(Vector *v) {
  if (!v) return vec_newDefault();
  vec_removeAll(v);
  return v;
}

static bool follows_skip(const asm_op *op) {
  const asm_op *p = op->op_prev;
  return p && p->op_kind && !op_is_label(p) && p->op_kind != TK_NUMBER && op_is_skip(p);
}

// Collects the psect's far jumps, returns and far calls and marks the
// transfers that directly follow a skip, and the first skip of each chain
// that guards a far jump or call.
static void classify(asm_symbol *p) {
  if (chip_pagebits() == 0 || ps_empty(p) || cache_hasPrefix(p->s_name, "fpp_") ||
      cache_hasPrefix(p->s_name, "string"))
    return;
  p->s_psect.p_jumps = emptied(p->s_psect.p_jumps);
  p->s_psect.p_returns = emptied(p->s_psect.p_returns);
  p->s_psect.p_calls = emptied(p->s_psect.p_calls);
  for (asm_op *op = ps_first(p); op && op->op_kind; op = op->op_next) {
    switch (op->op_kind) {
    case TK_RETURN:
    case TK_RETLW:
      vec_add(p->s_psect.p_returns, op);
      op->op_flags &= ~(uint32_t)OP_CJMP;
      if (follows_skip(op)) op->op_flags |= OP_CJMP;
      break;
    case TK_GOTO:
    case TK_LJMP:
    case TK_LCALL:
    case TK_FCALL: {
      bool jump = op->op_kind == TK_GOTO || op->op_kind == TK_LJMP;
      vec_add(jump ? p->s_psect.p_jumps : p->s_psect.p_calls, op);
      op->op_flags &= ~(uint32_t)OP_CJMP;
      if (!follows_skip(op)) break;
      op->op_flags |= OP_CJMP;
      asm_op *first = op->op_prev;
      while (follows_skip(first))
        first = first->op_prev;
      first->op_flags |= OP_SKIPJMP;
      first->op_guarded = op;
      break;
    }
    case TK_BTFSC:
    case TK_DECFSZ:
      op->op_flags &= ~(uint32_t)OP_SKIPJMP;
      op->op_guarded = nullptr;
      break;
    default:
      break;
    }
  }
}

// ---- planning ----

// Counts n more page selections that reach psect t.
static void count_selections(asm_symbol *p, asm_symbol *t, uintptr_t n) {
  if (!t || t == p || !n) return;
  if (!p->s_psect.p_pagestats) p->s_psect.p_pagestats = skiplist_new(nullptr, nullptr, nullptr);
  uintptr_t had = (uintptr_t)skiplist_remove(p->s_psect.p_pagestats, t);
  skiplist_insert(p->s_psect.p_pagestats, t, (void *)(had + n));
}

// From op up to the first return: a call, or a write of the page register,
// comes first.
static bool call_or_page_write_first(const asm_op *op) {
  for (; op && op->op_kind; op = op->op_next) {
    if (op->op_kind == TK_RETURN || op->op_kind == TK_RETLW) return false;
    if (op->op_kind == TK_CALL || op->op_kind == TK_FCALL || writes_page_reg(op)) return true;
  }
  return false;
}

// A skip that guards a far jump or call selects the target's page before
// it, unless the running context addresses that page already.
static uint32_t skip_words(size_state *st, asm_op *op) {
  uint32_t words = 1;
  asm_op *j = op->op_guarded;
  if (!asm_opt.no_trans && (op->op_flags & OP_SKIPJMP) && !(op->op_flags & OP_ASIS) && j &&
      !jump_is_local(j)) {
    asm_symbol *t = expr_psect(&j->op_opnd1.opnd_value);
    // An operand in no psect never matches the context: its page is unknown.
    if (!t || t != st->ctx) {
      op->op_flags |= OP_PAGEBEFORE;
      words += pagesel_words();
      st->ctx = t;
    }
  }
  op->op_pagectx = st->ctx;
  return words;
}

// An entry of a jump table after a write of the program counter: the
// computed jump counts one word per entry, so the entry stays the one-word
// goto (the link refuses it when its target is outside the table's page).
static bool table_entry(const asm_op *op) {
  if (!(op->op_flags & OP_SWITCH)) return false;
  const asm_op *p = op->op_prev;
  while (p && p->op_kind &&
         (op_is_label(p) || (p->op_kind == TK_GOTO && (p->op_flags & OP_SWITCH))))
    p = p->op_prev;
  if (!p || !p->op_kind || !(p->op_flags & OP_SWITCH)) return false;
  const asm_value &v = p->op_opnd1.opnd_value;
  bool write = p->op_kind == TK_MOVWF || (p->op_kind == TK_ADDWF && p->op_dest == (uint32_t)TK_F);
  return write && v.v_rtype == VK_ABS && v.v_offs == 2;
}

static uint32_t far_jump(size_state *st, asm_op *op) {
  vec_removeAll(st->pending);
  bool asis = op->op_flags & OP_ASIS;
  if (chip_pagebits() == 0 || (!asm_opt.no_trans && !asis && jump_is_local(op))) return 1;
  asm_symbol *p = st->psect, *t = expr_psect(&op->op_opnd1.opnd_value);
  count_selections(p, t, 1);
  bool both = asm_opt.no_trans || asis;
  if (op->op_flags & OP_CJMP) {
    // The skip before selected the target's page; select back after the
    // jump only when something after it reads the page register.
    if (both)
      op->op_flags |= OP_PAGEAFTER | OP_PAGEBEFORE;
    else if (nxtuse(RES_PCLATH, op->op_next))
      op->op_flags |= OP_PAGEAFTER;
    else
      return 1;
  } else {
    op->op_flags |= OP_PAGEBEFORE;
    if (both) op->op_flags |= OP_PAGEAFTER;
  }
  st->ctx = (op->op_flags & OP_PAGEAFTER) ? p : (op->op_flags & OP_PAGEBEFORE) ? t : st->ctx;
  op->op_pagectx = st->ctx;
  uint32_t n = ((op->op_flags & OP_PAGEBEFORE) ? 1 : 0) + ((op->op_flags & OP_PAGEAFTER) ? 1 : 0);
  return 1 + n * pagesel_words();
}

// Far calls: without the assembler optimiser a page selection goes both
// before and after the call; with it only where the target's page or a
// later reader of the page register needs one.
static uint32_t far_call(size_state *st, asm_op *op) {
  asm_symbol *p = st->psect, *t = expr_psect(&op->op_opnd1.opnd_value);
  const asm_value *v = &op->op_opnd1.opnd_value;
  asm_symbol *callee = v->v_rtype == VK_SYM ? v->v_base : nullptr;
  asm_symbol *exitctx = callee ? callee->s_exitctx : nullptr;
  uint32_t bits = chip_pagebits();
  bool mark = marked(op), before = true, after = true;
  if (asm_opt.optimise) {
    asm_op *prev = op->op_prev;
    before =
        mark || (t != p && bits != 0) || (prev && prev->op_kind && (prev->op_flags & OP_NOPAGESEL));
    if (mark || bits == 0 || isAnyKOR12())
      after = true;
    else if (before && call_or_page_write_first(op->op_next))
      after = true;
    else if (exitctx == p)
      after = false;
    else
      after = nxtuse(RES_PCLATH, op->op_next);
    if (!mark && bits == 0) after = false;
  }
  if (op->op_flags & OP_FORCEPAGE) before = true;
  st->call_before = before;
  if (!psect_compat(p, t)) before = after = true;
  if (asm_opt.no_trans || (op->op_flags & OP_ASIS)) before = after = true;
  uint32_t n = (before ? 1 : 0) + (after ? 1 : 0);
  count_selections(p, t, n);
  if (before) op->op_flags |= OP_PAGEBEFORE;
  if (after) op->op_flags |= OP_PAGEAFTER;
  st->ctx = after ? p : exitctx;
  op->op_pagectx = st->ctx;
  return 1 + n * pagesel_words();
}

// "pagesel": dropped on the plain cores, with the optimiser, when nothing
// later reads the page register (unless the last far call selected before
// and a call or page write comes before the next return); else emitted.
static uint32_t pagesel_size(size_state *st, asm_op *op) {
  if (op->op_flags & OP_NOPAGESEL) return 0;
  if ((isAnyKOR12() || isKOR14()) && asm_opt.optimise && !marked(op) && chip_pagebits() != 0 &&
      !nxtuse(RES_PCLATH, op->op_next) &&
      !(st->call_before && call_or_page_write_first(op->op_next)))
    return 0;
  op->op_flags |= OP_PAGEAFTER;
  st->ctx = expr_psect(&op->op_opnd1.opnd_value);
  return pagesel_words();
}

// Size of one op in bytes; org and align move the address themselves.
static uint64_t op_size(size_state *st, asm_op *op) {
  uint32_t d = st->delta;
  switch (op->op_kind) {
  case TK_SUBWF:
  case TK_BCF:
  case TK_MOVF:
  case TK_SWAPF:
  case TK_ROTF:
  case TK_LOGWF:
  case TK_INCF:
  case TK_ADDWF:
  case TK_SHIFTF:
  case TK_MOVLP:
  case TK_CALLW:
  case TK_MOVI_OP:
  case TK_MOVI_OFF:
  case TK_LITOP:
  case TK_CALL:
  case TK_MOVLW:
  case TK_NOARG:
  case TK_MOVLB:
  case TK_TRIS:
  case TK_MOVWF:
  case TK_CLRF:
  case TK_TRAP:
  case TK_SETCNT:
  case TK_TULO_IRQ:
  case TK_TULO_RET:
  case TK_TULO_PUSH:
  case TK_TULO_POP:
    return d;
  case TK_RETURN:
  case TK_RETLW:
    vec_removeAll(st->pending);
    return d;
  case TK_BRW:
    if (asm_opt.no_bra) alert_num(1484);
    vec_removeAll(st->pending);
    return d;
  case TK_ADDFSR:
  case TK_MOVIW:
  case TK_MOVWI:
    return (uint64_t)fsr_words(op) * d;
  case TK_BTFSC:
  case TK_DECFSZ:
    return (uint64_t)skip_words(st, op) * d;
  case TK_GOTO:
  case TK_LJMP: {
    // A "bra" stays a relative branch; a marked goto, a jump-table entry,
    // or any goto with -no_gotobits, is the plain instruction.
    bool bra = op->op_kind == TK_GOTO && op->op_subop == 23 && isEnhancedKOR14() && !asm_opt.no_bra;
    bool plain = op->op_kind == TK_GOTO &&
                 ((op->op_flags & OP_ASIS) || asm_opt.no_gotobits || table_entry(op));
    if (bra || plain) {
      vec_removeAll(st->pending);
      return d;
    }
    return (uint64_t)far_jump(st, op) * d;
  }
  case TK_LCALL:
  case TK_FCALL:
    return (uint64_t)far_call(st, op) * d;
  case TK_PAGESEL:
    return (uint64_t)pagesel_size(st, op) * d;
  case TK_BANKSEL:
    return (uint64_t)banksel_words(false) * d;
  case TK_BANKISEL:
    return (uint64_t)banksel_words(true) * d;
  default: {
    uint64_t n = 0;
    if (!dir_size(op, d, st->addr, &n)) alert_num(813, (unsigned)op->op_kind);
    return n;
  }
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
  classify(p);
  if (p->s_psect.p_pagestats) skiplist_removeAll(p->s_psect.p_pagestats);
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
