// The assembly optimiser: driver, reachability, jump and peephole
// patterns, and the value-tracking walk.
#include "optimise.h"
#include "alert.h"
#include "chip.h"
#include "driver.h"
#include "expr.h"
#include "inline.h"
#include "loopguard.h"
#include "merge.h"
#include "opquery.h"
#include "ops.h"
#include "pa.h"
#include "sets.h"
#include "sizing.h"
#include "strcache.h"
#include "symbols.h"
#include "tokens.h"
#include "track.h"
#include "vector.h"
#include <cstring>

// Sub-op codes of the instructions the rules rewrite (keyword values).
enum {
  SUB_BTFSC = 6,
  SUB_BTFSS = 7,
  SUB_RETURN = 6,
  SUB_RETLW = 13,
  SUB_DECF = 6,
  SUB_INCF = 20,
  SUB_DECFSZ = 22,
  SUB_INCFSZ = 30,
  SUB_ADDLW = 7,
  SUB_SUBLW = 8,
  SUB_ANDLW = 9,
  SUB_IORLW = 10,
  SUB_XORLW = 12,
  SUB_CLRF = 3,
  SUB_GOTO = 0,
};

// ---- op helpers ----

static bool is_protected(const asm_op *op) {
  return op->op_flags & (OP_ASIS | OP_VOLSFR);
}
static bool is_end(const asm_op *op) {
  return !op || !op->op_kind;
}
static bool is_anylabel(const asm_op *op) {
  return op_is_label(op) || op->op_kind == TK_NUMBER;
}

// The op itself, or the first op after it, that is no label; null at the end.
static asm_op *first_real(asm_op *op) {
  while (!is_end(op) && is_anylabel(op))
    op = op->op_next;
  return is_end(op) ? nullptr : op;
}

static asm_op *real_after(asm_op *op) {
  return is_end(op) ? nullptr : first_real(op->op_next);
}

static bool is_return_kind(const asm_op *op) {
  return op && (op->op_kind == TK_RETURN || op->op_kind == TK_RETLW);
}

// A goto or ljmp to a label, by name and without offset.
static asm_op *jump_label(const asm_op *op) {
  if (!op || (op->op_kind != TK_GOTO && op->op_kind != TK_LJMP)) return nullptr;
  if (op->op_kind == TK_GOTO && op->op_subop != SUB_GOTO) return nullptr; // bra
  const asm_value *v = &op->op_opnd1.opnd_value;
  if (v->v_rtype != VK_SYM || !v->v_base || v->v_offs) return nullptr;
  asm_op *l = v->v_base->s_defop;
  return l && op_is_label(l) && l->op_serial ? l : nullptr;
}

static bool changed;

static bool has_remark(const asm_op *op, const char *text) {
  return op && op->op_remark && strcmp(op->op_remark, text) == 0;
}

// Deletes op unless a rule may not (protected, jump-table entry, temporary
// label); true when deleted.
static bool delete_op(asm_op *op) {
  if (is_end(op) || is_protected(op) || (op->op_flags & OP_SWITCH) || op->op_kind == TK_NUMBER)
    return false;
  op_release(op);
  changed = true;
  return true;
}

static void retarget(asm_op *jump, asm_op *label) {
  asm_op *old = jump_label(jump);
  if (old == label) return;
  if (old) {
    op_dropref(jump, old);
    if (old->op_label->s_refcnt) old->op_label->s_refcnt--;
  }
  jump->op_opnd1.opnd_value.v_base = label->op_label;
  op_addref(jump, label);
  label->op_label->s_refcnt++;
  changed = true;
}

static void invert_skip(asm_op *op) {
  op->op_subop ^= 1;
}

// ---- symbols used other than as jump targets ----

// Labels whose symbols occur in an operand, a data item or a symbol value
// other than as the plain target of a jump: never removed, since their
// users would become undefined.
static PtrSet *value_refs;

// Psects holding a label that some operand names with an offset (an
// entry of a table reached by computation): no code after a transfer
// there is known to be unreachable.
static PtrSet *indexed_psects;

static void note_value(const asm_value *v) {
  if (!v) return;
  if ((v->v_rtype & ~VK_SEG) == VK_SYM && v->v_base) {
    ptrset_add(value_refs, v->v_base);
    if (v->v_offs && v->v_base->s_defop && v->v_base->s_defop->op_psect)
      ptrset_add(indexed_psects, v->v_base->s_defop->op_psect);
  }
  if (v->v_rtype != VK_SYM && v->v_rtype != VK_ABS) {
    note_value(v->v_left);
    note_value(v->v_right);
  }
}

static void note_symbol_value(asm_symbol *s, void *) {
  if (s->s_flags & (S_EQU | S_SET)) note_value(&s->s_value);
}

static void collect_value_refs(void) {
  if (value_refs) ptrset_destroy(value_refs);
  if (indexed_psects) ptrset_destroy(indexed_psects);
  value_refs = ptrset_new(nullptr);
  indexed_psects = ptrset_new(nullptr);
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    asm_symbol *p = ((psect_node *)vec_elementAt(ps_list, i))->pn_psect;
    for (asm_op *op = ps_first(p); op != ps_end(p); op = op->op_next) {
      bool plain_target = jump_target(op) && op->op_opnd1.opnd_value.v_rtype == VK_SYM &&
                          !op->op_opnd1.opnd_value.v_offs;
      if (!plain_target) note_value(&op->op_opnd1.opnd_value);
      note_value(&op->op_opnd2.opnd_value);
      for (asm_dbitem *d = op->op_data; d; d = d->next)
        note_value(&d->value);
    }
  }
  sym_each(note_symbol_value, nullptr);
}

static bool value_used(const asm_symbol *s) {
  return value_refs && ptrset_contains(value_refs, s);
}

// ---- reachability ----

void mark_reached(asm_op *start) {
  Vector *work = vec_newDefault();
  vec_add(work, start);
  while (vec_size(work)) {
    asm_op *op = (asm_op *)vec_pop(work);
    while (!is_end(op) && !(op->op_flags & OP_REACHED)) {
      op->op_flags |= OP_REACHED;
      if (op_is_skip(op)) {
        if (asm_op *after = jump_target(op)) vec_add(work, after);
      } else if (op->op_kind == TK_GOTO || op->op_kind == TK_LJMP) {
        const asm_value *v = &op->op_opnd1.opnd_value;
        op = v->v_rtype == VK_SYM && v->v_base ? v->v_base->s_defop : nullptr;
        continue;
      } else if (op->op_kind == TK_CALL || op->op_kind == TK_LCALL || op->op_kind == TK_FCALL) {
        const asm_value *v = &op->op_opnd1.opnd_value;
        if (v->v_rtype == VK_SYM && v->v_base && v->v_base->s_defop)
          vec_add(work, v->v_base->s_defop);
      }
      op = op->op_next;
    }
  }
  vec_destroy(work);
}

static asm_symbol *reach_psect;

static void mark_entry(asm_symbol *s, void *) {
  if (!((s->s_flags & S_GLOBAL) || s->s_refcnt > 1) || !s->s_defop) return;
  if (s->s_defop->op_psect == reach_psect && s->s_defop->op_serial) mark_reached(s->s_defop);
}

// ---- the "$" guard ----

static bool holds_offset_dollar(const asm_value *v) {
  if (!v) return false;
  if (v->v_rtype == VK_DOLLAR) return v->v_offs != 0;
  if (v->v_rtype == VK_ABS || v->v_rtype == VK_SYM) return false;
  bool inside = (v->v_left && v->v_left->v_rtype == VK_DOLLAR) ||
                (v->v_right && v->v_right->v_rtype == VK_DOLLAR);
  return inside || holds_offset_dollar(v->v_left) || holds_offset_dollar(v->v_right);
}

bool optimise_leaves_alone(asm_symbol *p) {
  for (asm_op *op = ps_first(p); op != ps_end(p); op = op->op_next) {
    if (holds_offset_dollar(&op->op_opnd1.opnd_value) ||
        holds_offset_dollar(&op->op_opnd2.opnd_value))
      return true;
    for (asm_dbitem *d = op->op_data; d; d = d->next)
      if (holds_offset_dollar(&d->value)) return true;
  }
  return false;
}

// ---- jump and peephole patterns ----

static bool same_op(const asm_op *a, const asm_op *b) {
  if (!a || !b || is_anylabel(a)) return false;
  switch (a->op_kind) {
  case TK_ORG:
  case TK_ALIGN:
  case TK_TITLE:
  case TK_INCLUDE:
  case TK_MOVIW:
  case TK_MOVWI:
  case TK_DB:
    return false;
  default:
    break;
  }
  if (a->op_kind != b->op_kind || a->op_subop != b->op_subop || a->op_dest != b->op_dest)
    return false;
  if ((a->op_flags | b->op_flags) & OP_SWITCH) return false;
  return a == b ||
         (same_operand(&a->op_opnd1, &b->op_opnd1) && same_operand(&a->op_opnd2, &b->op_opnd2));
}

static bool is_pcl_write(const asm_op *op) {
  switch (op->op_kind) {
  case TK_SUBWF:
  case TK_MOVF:
  case TK_LOGWF:
  case TK_INCF:
  case TK_ADDWF:
    return op->op_dest == (uint32_t)TK_F && is_abs_value(&op->op_opnd1, REG_PCL);
  default:
    return false;
  }
}

// Rule: a table after a write of PCL, or after brw, keeps every entry.
static void mark_table(asm_op *x) {
  if (x->op_prev && op_is_label(x->op_prev) && !(x->op_prev->op_flags & OP_SWITCH)) {
    x->op_prev->op_flags |= OP_SWITCH;
    changed = true;
  }
  for (asm_op *op = x->op_next; !is_end(op); op = op->op_next) {
    // A label right after the table op does not end the table.
    if (op_is_label(op) && op == x->op_next) continue;
    if (!(op->op_kind == TK_GOTO || op->op_kind == TK_RETURN || op->op_kind == TK_RETLW)) break;
    if (!(op->op_flags & OP_SWITCH)) {
      op->op_flags |= OP_SWITCH;
      changed = true;
    }
  }
}

// Deletes the unreachable ops after a transfer, up to the next label, org
// or end; directives (conditions, equates, titles) stay.
static void drop_unreachable(asm_op *x) {
  for (asm_op *op = x->op_next, *next; !is_end(op) && !is_anylabel(op) && op->op_kind != TK_ORG;
       op = next) {
    next = op->op_next;
    if (!is_directive(op) && op->op_kind != TK_ALIGN && op->op_kind != TK_DS) delete_op(op);
  }
}

// The skip rules for X a btfsc/btfss followed by a goto N.  True when X
// was handled.
static bool skip_rules(asm_op *x) {
  asm_op *n = x->op_next;
  if (is_end(n) || n->op_kind != TK_GOTO || n->op_subop != SUB_GOTO || is_protected(n) ||
      (n->op_flags & OP_SWITCH) || skip_guarded(x))
    return false;
  asm_op *after = n->op_next;
  // N and a return after it change places: the skip now guards the return.
  if (!is_end(after) && is_return_kind(after) && !is_protected(after) &&
      !(after->op_flags & OP_SWITCH)) {
    op_unlink(after);
    op_link(x, after);
    invert_skip(x);
    changed = true;
    return true;
  }
  asm_op *l = jump_label(n);
  if (!l) return false;
  asm_op *y = real_after(n);
  if (!y || y->op_kind == TK_FCALL || y->op_kind == TK_LJMP || op_is_skip(y)) return false;
  if (first_real(l) != real_after(y)) return false;
  // A jump just before X must go backward, unless Y is itself a goto
  // right after N.
  asm_op *g = x->op_prev && !is_end(x->op_prev) && jump_label(x->op_prev) ? x->op_prev : nullptr;
  if (!g && x->op_prev && !is_end(x->op_prev) && x->op_prev->op_prev &&
      !is_end(x->op_prev->op_prev) && jump_label(x->op_prev->op_prev))
    g = x->op_prev->op_prev;
  if (g) {
    asm_op *gt = first_real(jump_label(g));
    bool backward = gt && gt->op_addr < x->op_addr;
    if (!backward && !(y == n->op_next && y->op_kind == TK_GOTO)) return false;
  }
  invert_skip(x);
  delete_op(n);
  return true;
}

static bool shareable(const asm_op *op) {
  return !is_protected(op) && op->op_kind != TK_LCALL && !(chip_pagebits() && writes_page_reg(op));
}

// Cross-jumping: the ops before X equal those before its target L; X's
// copy goes and a jump to the other copy takes its place.
static bool cross_jump(asm_op *x, asm_op *l) {
  if (codecov_in_use()) return false;
  asm_op *a = x->op_prev, *b = l->op_prev, *first_a = nullptr, *first_b = nullptr;
  while (!is_end(a) && !is_end(b) && a != b && b != x && same_op(a, b) && shareable(a) &&
         shareable(b)) {
    first_a = a;
    first_b = b;
    a = a->op_prev;
    b = b->op_prev;
  }
  if (!first_a || (first_a->op_flags & (OP_VOLATILE | OP_SWITCH | OP_FORCEPAGE)) ||
      skip_guarded(first_a))
    return false;
  // The two copies may not overlap.
  for (asm_op *op = first_b; op != l; op = op->op_next)
    if (op == x || op == first_a) return false;
  for (asm_op *op = first_a; op != x; op = op->op_next)
    if (op == first_b) return false;
  asm_op *target = op_labelbefore(first_b);
  target->op_psect = first_b->op_psect;
  asm_op *g = new_jump(TK_GOTO, target);
  op_link(first_a->op_prev, g);
  g->op_psect = x->op_psect;
  g->op_flags |= OP_REACHED;
  for (asm_op *op = first_a, *next; op != x; op = next) {
    next = op->op_next;
    op_release(op);
  }
  asm_op *after = x->op_next;
  op_release(x);
  changed = true;
  for (asm_op *op = after, *next; !is_end(op) && !is_anylabel(op); op = next) {
    next = op->op_next;
    if (!is_directive(op)) delete_op(op);
  }
  return true;
}

// The jump rules for X a goto or ljmp to label L.  True when X was handled.
static bool jump_rules(asm_op *x, asm_op *l) {
  asm_op *t = first_real(l);
  bool guarded = skip_guarded(x);
  // A goto to a return becomes that return.
  if (x->op_kind == TK_GOTO && t && is_return_kind(t) && !(x->op_flags & OP_SWITCH)) {
    op_dropref(x, l);
    if (l->op_label->s_refcnt) l->op_label->s_refcnt--;
    x->op_kind = t->op_kind;
    x->op_subop = t->op_subop;
    x->op_opnd1 = t->op_opnd1;
    x->op_flags &= ~(uint32_t)(OP_CJMP | OP_PAGEBEFORE | OP_PAGEAFTER);
    changed = true;
    if (x->op_kind == TK_RETURN && !guarded && !is_end(x->op_next) &&
        x->op_next->op_kind == TK_RETURN)
      delete_op(x);
    return true;
  }
  // A jump to a jump goes straight to the second one's target.
  asm_op *tl = t ? jump_label(t) : nullptr;
  if (t && t->op_kind == x->op_kind && tl && first_real(tl) != t && tl != l &&
      !(t->op_remark && strcmp(t->op_remark, ";#") == 0)) {
    retarget(x, tl);
    return true;
  }
  if (guarded || (x->op_flags & OP_SWITCH)) return false;
  // A jump to the next op, also over labels.
  asm_op *before = l->op_prev;
  while (!is_end(before) && is_anylabel(before))
    before = before->op_prev;
  if (before == x && !(l->op_flags & OP_SWITCH)) {
    delete_op(x);
    return true;
  }
  // A run of labels: the jump takes the last of them.
  asm_op *last = l;
  while (!is_end(last->op_next) && op_is_label(last->op_next))
    last = last->op_next;
  if (last != l) {
    retarget(x, last);
    return true;
  }
  return x->op_kind == TK_GOTO && cross_jump(x, l);
}

bool peephole(asm_symbol *p) {
  changed = false;
  for (asm_op *x = ps_first(p), *next; x != ps_end(p); x = next) {
    next = x->op_next;
    if (is_protected(x)) continue;
    if (op_is_label(x)) {
      asm_symbol *s = x->op_label;
      bool unreferenced = !x->op_refs || vec_size(x->op_refs) == 0;
      if (s && unreferenced && !(s->s_flags & (S_GLOBAL | S_GLOBALSEEN)) && !value_used(s) &&
          !(x->op_flags & OP_SWITCH) && remove_label(x))
        changed = true;
      continue;
    }
    if (is_pcl_write(x) || x->op_kind == TK_BRW) {
      mark_table(x);
      continue;
    }
    if (x->op_kind == TK_BTFSC) {
      if (skip_rules(x)) next = x->op_next;
      continue;
    }
    bool transfer = x->op_kind == TK_GOTO || x->op_kind == TK_LJMP || is_return_kind(x);
    if (transfer && !skip_guarded(x) && !(x->op_flags & OP_SWITCH)) {
      if (!ptrset_contains(indexed_psects, p)) drop_unreachable(x);
      next = x->op_next;
    }
    if (x->op_kind == TK_GOTO || x->op_kind == TK_LJMP) {
      // The same jump again right after: the first goes.
      if (!skip_guarded(x) && !(x->op_flags & OP_SWITCH) && same_op(x, real_after(x))) {
        delete_op(x);
        continue;
      }
      if (asm_op *l = jump_label(x)) {
        asm_op *keep = x->op_next;
        if (jump_rules(x, l) && !x->op_serial) next = keep;
      }
    }
  }
  return changed;
}

// ---- value tracking ----

// What W is known to hold: a literal, or a copy of a file register.
static asm_operand w_lit, w_reg;

static void forget_w(void) {
  w_lit.opnd_mode = OM_NONE;
  w_reg.opnd_mode = OM_NONE;
}

static void set_wlit(const asm_operand *o) {
  w_lit.opnd_mode = OM_LIT;
  copyexpr(&w_lit.opnd_value, &o->opnd_value);
  w_reg.opnd_mode = OM_NONE;
}

static bool w_is(const asm_operand *record, const asm_operand *o) {
  return record->opnd_mode != OM_NONE && same_operand(record, o);
}

// A register written: W no longer mirrors it (nor anything, when the
// write goes through INDF to a register the walk cannot name).
static void reg_written(const asm_operand *o) {
  if (w_is(&w_reg, o) || is_indf(o) || is_status(o) || is_fsr(o)) w_reg.opnd_mode = OM_NONE;
}

static bool unused_after(track_resource r, const asm_op *op) {
  return !nxtuse(r, op->op_next);
}

static bool is_file_register_constant(const asm_operand *o) {
  return o->opnd_mode == OM_FILE && o->opnd_value.v_rtype == VK_ABS;
}

// A movlw: folded into the literal op after it, made a retlw before a
// return, or dropped as a reload or a dead load.
static void track_movlw(asm_op *op) {
  asm_op *n = op->op_next;
  bool prot = is_protected(op);
  if (!prot && !is_end(n) && !is_protected(n) && n->op_kind == TK_LITOP &&
      !(n->op_flags & OP_SWITCH) && unused_after(RES_C, n) && unused_after(RES_Z, n)) {
    static const struct {
      uint16_t sub;
      int code;
      bool reversed;
    } folds[] = {{SUB_ADDLW, OPC_ADD, false},
                 {SUB_SUBLW, OPC_SUB, true},
                 {SUB_ANDLW, OPC_AND, false},
                 {SUB_IORLW, OPC_OR, false},
                 {SUB_XORLW, OPC_XOR, false}};
    for (const auto &f : folds) {
      if (n->op_subop != f.sub) continue;
      asm_value l, r;
      copyexpr(&l, f.reversed ? &n->op_opnd1.opnd_value : &op->op_opnd1.opnd_value);
      copyexpr(&r, f.reversed ? &op->op_opnd1.opnd_value : &n->op_opnd1.opnd_value);
      binaryop(f.code, &l, &r);
      op->op_opnd1.opnd_value = l;
      delete_op(n);
      forget_w();
      return;
    }
  }
  if (!prot && !is_end(n) && !is_protected(n) && n->op_kind == TK_RETURN &&
      n->op_subop == SUB_RETURN && !(n->op_flags & OP_SWITCH)) {
    op->op_kind = TK_RETLW;
    op->op_subop = SUB_RETLW;
    delete_op(n);
    changed = true;
    forget_w();
    return;
  }
  if (!prot && w_is(&w_lit, &op->op_opnd1) && delete_op(op)) return;
  // movlw k then a logic or add op with W on a register W mirrors: the
  // literal form of that op on the old W.
  if (!prot && !(op->op_flags & OP_VOLATILE) && !is_end(n) && !is_protected(n) &&
      !(n->op_flags & (OP_VOLATILE | OP_SWITCH)) && n->op_dest == (uint32_t)TK_W &&
      w_is(&w_reg, &n->op_opnd1)) {
    static const struct {
      uint32_t kind;
      uint16_t sub, literal;
    } forms[] = {{TK_LOGWF, 10, SUB_ANDLW},
                 {TK_LOGWF, 8, SUB_IORLW},
                 {TK_LOGWF, 12, SUB_XORLW},
                 {TK_ADDWF, 14, SUB_ADDLW}};
    for (const auto &f : forms) {
      if (n->op_kind != f.kind || n->op_subop != f.sub || (f.kind == TK_ADDWF && isAnyKOR12()))
        continue;
      n->op_kind = TK_LITOP;
      n->op_subop = f.literal;
      n->op_dest = 0;
      n->op_opnd1 = op->op_opnd1;
      copyexpr(&n->op_opnd1.opnd_value, &op->op_opnd1.opnd_value);
      delete_op(op);
      forget_w();
      return;
    }
  }
  if (!prot && !(op->op_flags & OP_VOLATILE) && unused_after(RES_W, op) && delete_op(op)) return;
  set_wlit(&op->op_opnd1);
}

static void track_movwf(asm_op *op) {
  bool free_op = !is_protected(op) && !(op->op_flags & OP_VOLATILE);
  if (free_op && !is_file_register_constant(&op->op_opnd1) && w_is(&w_reg, &op->op_opnd1) &&
      delete_op(op))
    return;
  if (free_op && w_lit.opnd_mode == OM_LIT && w_lit.opnd_value.v_rtype == VK_ABS &&
      w_lit.opnd_value.v_offs == 0 && unused_after(RES_Z, op)) {
    op->op_kind = TK_CLRF;
    op->op_subop = SUB_CLRF;
    op->op_dest = (uint32_t)TK_F;
    changed = true;
    reg_written(&op->op_opnd1);
    return;
  }
  reg_written(&op->op_opnd1);
  if (is_indf(&op->op_opnd1)) return;
  w_reg = op->op_opnd1;
  copyexpr(&w_reg.opnd_value, &op->op_opnd1.opnd_value);
}

static void track_movf(asm_op *op) {
  if (op->op_dest != (uint32_t)TK_W) return;
  bool free_op = !is_protected(op) && !(op->op_flags & OP_VOLATILE);
  if (free_op && w_is(&w_reg, &op->op_opnd1) && !is_indf(&op->op_opnd1) &&
      unused_after(RES_Z, op) && delete_op(op))
    return;
  forget_w();
  if (is_indf(&op->op_opnd1)) return;
  w_reg = op->op_opnd1;
  copyexpr(&w_reg.opnd_value, &op->op_opnd1.opnd_value);
}

// decf/incf then a test of Z: decfsz/incfsz, when Z is not read later on
// either path of the skip (the op after it and its successor: a goto's
// target is followed).
static void track_incdec(asm_op *op) {
  asm_op *n = op->op_next;
  if (!is_protected(op) && (op->op_subop == SUB_DECF || op->op_subop == SUB_INCF) && !is_end(n) &&
      !is_protected(n) && !(n->op_flags & OP_SWITCH) && n->op_kind == TK_BTFSC &&
      n->op_subop == SUB_BTFSS && is_status(&n->op_opnd1) && is_abs_value(&n->op_opnd2, 2) &&
      !is_end(n->op_next) && !nxtuse(RES_Z, n->op_next) && unused_after(RES_Z, n->op_next)) {
    delete_op(n);
    op->op_kind = TK_DECFSZ;
    op->op_subop = op->op_subop == SUB_DECF ? SUB_DECFSZ : SUB_INCFSZ;
    changed = true;
  }
  if (op->op_dest == (uint32_t)TK_F)
    reg_written(&op->op_opnd1);
  else
    forget_w();
}

// A call directly followed by a return becomes a jump (the return stays
// behind it); the callee must lie in a code psect of a compatible group.
static void track_call(asm_op *op) {
  asm_op *r = op->op_next;
  // A call of the function-pointer table keeps its own page selection.
  const asm_value *fv = &op->op_opnd1.opnd_value;
  asm_op *pb = op->op_prev;
  if (op->op_kind == TK_FCALL && fv->v_rtype == VK_SYM && fv->v_base &&
      strcmp(fv->v_base->s_name, "fptable") == 0 && !is_end(pb) && pb->op_kind == TK_PAGESEL &&
      has_remark(pb, ";select current page") && !(pb->op_flags & OP_NOPAGESEL)) {
    pb->op_flags |= OP_NOPAGESEL;
    changed = true;
  }
  const asm_value *v = &op->op_opnd1.opnd_value;
  asm_symbol *callee = v->v_rtype == VK_SYM ? v->v_base : nullptr;
  asm_symbol *cp = expr_psect(v);
  asm_op *before = op->op_prev;
  if (!is_protected(op) && op->op_kind != TK_CALLW && callee && callee->s_name[0] == '_' && cp &&
      strstr(cp->s_name, "text") && op->op_psect && psect_compat(op->op_psect, cp) && !is_end(r) &&
      r->op_kind == TK_RETURN && r->op_subop == SUB_RETURN &&
      !(before && !is_end(before) && op_is_skip(before))) {
    asm_op *target = jump_target(op);
    if (target) op_dropref(op, target);
    op->op_kind = op->op_kind == TK_CALL ? TK_GOTO : TK_LJMP;
    op->op_subop = 0;
    op->op_flags &= ~(uint32_t)(OP_PAGEBEFORE | OP_PAGEAFTER | OP_CJMP);
    if ((target = jump_target(op))) op_addref(op, target);
    changed = true;
  }
  forget_w();
}

static bool w_holds(int64_t value) {
  return w_lit.opnd_mode == OM_LIT && w_lit.opnd_value.v_rtype == VK_ABS &&
         w_lit.opnd_value.v_offs == value;
}

// Literal ops: a repeated andlw/iorlw, an andlw 0 of a known 0, and an
// identity (iorlw 0, xorlw 0, addlw 0) whose Z nothing reads.
static void track_literal_op(asm_op *op) {
  bool free_op = !is_protected(op) && !(op->op_flags & OP_SWITCH);
  const asm_operand *k = &op->op_opnd1;
  uint16_t sub = op->op_subop;
  if (free_op && (sub == SUB_ANDLW || sub == SUB_IORLW) && same_op(op, first_real(op->op_next)) &&
      delete_op(op))
    return;
  bool zero = k->opnd_value.v_rtype == VK_ABS && k->opnd_value.v_offs == 0;
  if (sub == SUB_ANDLW && zero) {
    if (free_op && w_holds(0) && unused_after(RES_Z, op) && delete_op(op)) return;
    set_wlit(k);
    return;
  }
  bool identity = zero && (sub == SUB_IORLW || sub == SUB_XORLW ||
                           (sub == SUB_ADDLW && unused_after(RES_C, op)));
  if (identity) {
    if (free_op && unused_after(RES_Z, op)) delete_op(op);
    return; // W keeps its value
  }
  forget_w();
}

bool value_track(asm_symbol *p) {
  changed = false;
  forget_w();
  bool cond = false;
  for (asm_op *op = ps_first(p), *next; op != ps_end(p); op = next) {
    next = op->op_next;
    bool after_skip = cond;
    cond = false;
    if (is_anylabel(op)) {
      forget_w();
      // A lower-case label ends the jump table before it.
      if (op_is_label(op) && op->op_label && op->op_label->s_name[0] >= 'a' &&
          op->op_label->s_name[0] <= 'z') {
        for (asm_op *b = op->op_prev; !is_end(b) && (b->op_flags & OP_SWITCH) && !is_transfer(b);
             b = b->op_prev) {
          b->op_flags &= ~(uint32_t)OP_SWITCH;
          changed = true;
        }
      }
      continue;
    }
    if (op->op_flags & OP_DELETED) continue;
    if (after_skip) {
      // The op may not run: only what it might change is forgotten.
      forget_w();
      if (op_is_skip(op)) cond = true;
      continue;
    }
    switch (op->op_kind) {
    case TK_MOVLW:
      track_movlw(op);
      break;
    case TK_MOVWF:
      track_movwf(op);
      break;
    case TK_MOVF:
      track_movf(op);
      break;
    case TK_INCF:
      track_incdec(op);
      // Made a decfsz/incfsz: the op after it is conditional now.
      cond = op->op_kind == TK_DECFSZ;
      break;
    case TK_RETURN: {
      asm_op *b = op->op_prev;
      if (op->op_subop == SUB_RETURN && !is_protected(op) && !(op->op_flags & OP_SWITCH) &&
          !is_end(b) && b->op_kind == TK_MOVLW && !is_protected(b) && !skip_guarded(b)) {
        b->op_kind = TK_RETLW;
        b->op_subop = SUB_RETLW;
        delete_op(op);
        changed = true;
      }
      forget_w();
      break;
    }
    case TK_CALL:
    case TK_LCALL:
    case TK_FCALL:
    case TK_CALLW:
      track_call(op);
      break;
    case TK_BTFSC:
      cond = true;
      break;
    case TK_DECFSZ:
      if (op->op_dest == (uint32_t)TK_F)
        reg_written(&op->op_opnd1);
      else
        forget_w();
      cond = true;
      break;
    case TK_LITOP:
      track_literal_op(op);
      break;
    case TK_GOTO:
    case TK_LJMP:
    case TK_PAGESEL:
    case TK_BANKSEL:
    case TK_BANKISEL:
    case TK_EQU:
    case TK_SET:
    case TK_TITLE:
    case TK_MESSG:
      break;
    default:
      // Anything else may change W or the registers it mirrors.
      forget_w();
      break;
    }
    next = op->op_serial ? op->op_next : next;
  }
  return changed;
}

// ---- bank and page selection ----

static bool is_bcf_status(const asm_op *op) {
  return op->op_kind == TK_BCF && op->op_subop == 4 && is_abs_value(&op->op_opnd1, REG_STATUS) &&
         op->op_opnd2.opnd_value.v_rtype == VK_ABS;
}

// n ops from s that together clear every bank bit of STATUS (n the
// page-bit count, at least 2), none skip-guarded.
static bool clears_banks(asm_op *s) {
  uint32_t n = chip_pagebits();
  if (n < 2) return false;
  uint32_t mask = ((1u << n) - 1) << 5;
  asm_op *op = s;
  for (uint32_t i = 0; i < n; i++, op = op->op_next) {
    if (is_end(op) || skip_guarded(op) || !is_bcf_status(op) || is_protected(op) ||
        (op->op_flags & OP_SWITCH))
      return false;
    int64_t bit = op->op_opnd2.opnd_value.v_offs;
    if (bit >= 0 && bit < 32) mask &= ~(1u << bit);
  }
  return mask == 0;
}

// The run becomes one clrf of STATUS (which clears the flags as well).
static void select_bank0(asm_op *s) {
  asm_op *next = s->op_next;
  delete_op(s);
  next->op_kind = TK_CLRF;
  next->op_subop = SUB_CLRF;
  next->op_dest = (uint32_t)TK_F;
  next->op_opnd2.opnd_mode = OM_NONE;
  next->op_remark = ";select bank 0";
  reg_written(&next->op_opnd1);
  changed = true;
}

static bool bank0_step(asm_symbol *p) {
  changed = false;
  asm_op *f = ps_first(p);
  if (op_is_label(f) && f->op_label && f->op_label->s_name[0] == '_' &&
      strcmp(f->op_label->s_name, "_main")) {
    asm_op *c = f->op_next;
    while (!is_end(c) && (is_anylabel(c) || c->op_kind == TK_EQU || c->op_kind == TK_SET))
      c = c->op_next;
    if (!is_end(c) && c->op_kind == TK_MOVLW) c = c->op_next;
    if (!is_end(c) && !is_end(c->op_next) && clears_banks(c)) {
      select_bank0(c);
      return true;
    }
  }
  for (asm_op *x = f; x != ps_end(p); x = x->op_next) {
    asm_op *n = x->op_next;
    if (x->op_kind == TK_CALL || x->op_kind == TK_FCALL || is_end(n) || !is_return_kind(n->op_next))
      continue;
    if (!has_remark(x, ";carry unused") && !has_remark(n, ";carry unused")) continue;
    if (clears_banks(x)) {
      select_bank0(x);
      return true;
    }
  }
  return false;
}

// The bank bit of STATUS a bcf or bsf writes, or -1.
static int bank_bit(const asm_op *op) {
  if (op->op_kind != TK_BCF || !is_abs_value(&op->op_opnd1, isKOR12() ? REG_FSR : REG_STATUS))
    return -1;
  const asm_value *b = &op->op_opnd2.opnd_value;
  if (b->v_rtype != VK_ABS || b->v_offs < 5 || b->v_offs > 7) return -1;
  int n = (int)b->v_offs - 5;
  return n == 2 || chip_pagebits() > (uint32_t)n ? n : -1;
}

// A bank selection that the op right after it overwrites whole.
static bool drop_bank_reselects(asm_symbol *p) {
  changed = false;
  for (asm_op *x = ps_first(p), *next; x != ps_end(p); x = next) {
    next = x->op_next;
    asm_op *y = next;
    if (is_end(y) || is_protected(x) || skip_guarded(x)) continue;
    bool both_movlb = x->op_kind == TK_MOVLB && y->op_kind == TK_MOVLB;
    int bit = bank_bit(x);
    bool overwritten =
        bit >= 0 && ((bank_bit(y) == bit && same_operand(&x->op_opnd1, &y->op_opnd1)) ||
                     ((y->op_kind == TK_CLRF || y->op_kind == TK_MOVWF) &&
                      same_operand(&x->op_opnd1, &y->op_opnd1)));
    if (both_movlb || overwritten) delete_op(x);
  }
  return changed;
}

// Enhanced cores: a pagesel whose selection nothing reads goes; the
// transfers after it select their own page.
static void drop_unused_pagesels(asm_symbol *p) {
  for (asm_op *x = ps_first(p), *next; x != ps_end(p); x = next) {
    next = x->op_next;
    if (x->op_kind != TK_PAGESEL || is_protected(x) || nxtuse(RES_PCLATH, x->op_next, x) ||
        nxtuse(RES_PAGESEL, x->op_next, x) || !delete_op(x))
      continue;
    for (asm_op *op = next; !is_end(op); op = op->op_next) {
      op->op_flags |= OP_FORCEPAGE;
      if (is_return_kind(op) || op->op_kind == TK_LJMP || op->op_kind == TK_FCALL) break;
    }
  }
}

// ---- initialiser fetch ----

static bool fetch_marked(const asm_op *op) {
  return op && op->op_kind == TK_FCALL && has_remark(op, ";fetch initializer");
}

// The table psect of a fetch: an "idata" psect.
static asm_symbol *fetch_table(const asm_op *f) {
  asm_symbol *t = expr_psect(&f->op_opnd1.opnd_value);
  return t && cache_hasPrefix(t->s_name, "idata") && t->s_psect.p_node ? t : nullptr;
}

// The retlw entry a fetch names: its label's position among the table's
// entries plus the offset; -1 when the operand names no label of t.
static int64_t named_entry(const asm_op *f, asm_symbol *t) {
  const asm_value *v = &f->op_opnd1.opnd_value;
  if (v->v_rtype != VK_SYM || !v->v_base || !v->v_base->s_defop) return -1;
  int64_t before = 0;
  for (asm_op *op = ps_first(t); op != ps_end(t); op = op->op_next) {
    if (op == v->v_base->s_defop) return before + v->v_offs;
    if (op->op_kind == TK_RETLW) before++;
  }
  return -1;
}

static bool refers_into(const asm_value *v, asm_symbol *t) {
  if (!v || v->v_rtype == VK_ABS) return false;
  if (expr_psect(v) == t) return true;
  return refers_into(v->v_left, t) || refers_into(v->v_right, t);
}

// Whether any op outside t still refers into t.
static bool table_used(asm_symbol *t) {
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    asm_symbol *p = ((psect_node *)vec_elementAt(ps_list, i))->pn_psect;
    if (p == t) continue;
    for (asm_op *op = ps_first(p); op != ps_end(p); op = op->op_next) {
      if (refers_into(&op->op_opnd1.opnd_value, t) || refers_into(&op->op_opnd2.opnd_value, t))
        return true;
      for (asm_dbitem *d = op->op_data; d; d = d->next)
        if (refers_into(&d->value, t)) return true;
    }
  }
  return false;
}

// Each run of fetches from an initialiser table becomes a run of movlw of
// the table's values; a fetch that does not name the next entry ends the
// run.  The entries taken go once nothing refers into the table any more.
static void fetch_initializers(asm_symbol *p) {
  Vector *tables = vec_newDefault(), *taken = vec_newDefault(), *broken = vec_newDefault();
  for (asm_op *f = ps_first(p); f != ps_end(p); f = f->op_next) {
    asm_symbol *t = fetch_marked(f) ? fetch_table(f) : nullptr;
    // Once a fetch has not named the next entry, the table is read out of
    // order: no later fetch from it is rewritten.
    if (!t || is_protected(f) || vec_indexOf(broken, t) >= 0) continue;
    Vector *entries = vec_newDefault();
    for (asm_op *op = ps_first(t); op != ps_end(t); op = op->op_next)
      if (op->op_kind == TK_RETLW) vec_add(entries, op);
    // Entries of this table already taken by an earlier run.
    int64_t next = 0;
    for (uint32_t i = 0; i < vec_size(taken); i++)
      if (((asm_op *)vec_elementAt(taken, i))->op_psect == t) next++;
    for (asm_op *cur = f; fetch_marked(cur) && !is_protected(cur);
         cur = cur->op_next ? cur->op_next->op_next : nullptr) {
      if (next >= (int64_t)vec_size(entries) || named_entry(cur, t) != next) {
        vec_add(broken, t);
        break;
      }
      asm_op *r = (asm_op *)vec_elementAt(entries, (uint32_t)next++);
      asm_op *target = jump_target(cur);
      if (target) op_dropref(cur, target);
      cur->op_kind = TK_MOVLW;
      cur->op_subop = 11;
      cur->op_opnd1 = r->op_opnd1;
      copyexpr(&cur->op_opnd1.opnd_value, &r->op_opnd1.opnd_value);
      cur->op_remark = nullptr;
      vec_add(taken, r);
      f = cur;
      if (is_end(cur->op_next)) break;
    }
    vec_destroy(entries);
    if (vec_indexOf(tables, t) < 0) vec_add(tables, t);
  }
  for (uint32_t i = 0; i < vec_size(tables); i++) {
    asm_symbol *t = (asm_symbol *)vec_elementAt(tables, i);
    if (table_used(t)) continue;
    for (uint32_t k = 0; k < vec_size(taken); k++) {
      asm_op *r = (asm_op *)vec_elementAt(taken, k);
      if (r->op_psect != t) continue;
      drop_comments(r);
      op_release(r);
    }
  }
  vec_destroy(tables);
  vec_destroy(taken);
  vec_destroy(broken);
}

// ---- the driver ----

// Deletes unreached ops at the head of the list (an org is reached by
// definition; a protected op stops the removal).
static bool drop_leading_unreached(asm_symbol *p) {
  bool any = false;
  for (asm_op *op = ps_first(p); op != ps_end(p) && !(op->op_flags & OP_REACHED);) {
    if (op->op_kind == TK_ORG) {
      mark_reached(op);
      break;
    }
    asm_op *next = op->op_next;
    if (is_protected(op) || !delete_op(op)) break;
    any = true;
    op = next;
  }
  return any;
}

static uint32_t op_count(asm_symbol *p) {
  uint32_t n = 0;
  for (asm_op *op = ps_first(p); op != ps_end(p); op = op->op_next)
    n++;
  return n;
}

// Repeats step until it changes nothing, at most limit times; false when
// the limit stopped it.
static bool settle(bool (*step)(asm_symbol *), asm_symbol *p, uint32_t limit, bool *any) {
  loopguard *g = loopguard_new(limit);
  bool done = false;
  while (loopguard_increment(g)) {
    if (!step(p)) {
      done = true;
      break;
    }
    *any = true;
  }
  loopguard_free(g);
  return done;
}

static bool allows(asm_symbol *p, uint32_t bit) {
  uint32_t o = p->s_psect.p_optim;
  return !(o & 0x1) || (o & bit);
}

// A label's value is its address from the last sizing, which the rules
// change: an operand naming a label keeps the name.
static bool names_label(const asm_value *v) {
  if (!v) return false;
  if ((v->v_rtype & ~VK_SEG) == VK_SYM) return v->v_base && v->v_base->s_defop;
  if (v->v_rtype == VK_ABS) return false;
  return names_label(v->v_left) || names_label(v->v_right);
}

static void clean_operand(asm_value *v) {
  if (!names_label(v)) simplify(v);
}

static bool jump_step(asm_symbol *p) {
  bool a = drop_leading_unreached(p);
  bool b = peephole(p);
  return a || b;
}

void optimise_psect(asm_symbol *p) {
  if (!p || !p->s_psect.p_node || ps_empty(p) || optimise_leaves_alone(p)) return;
  asm_op *first = ps_first(p);
  if (op_is_label(first) || first->op_kind == TK_RETLW)
    for (asm_op *op = first; op != ps_end(p) && (op_is_label(op) || op->op_kind == TK_RETLW);
         op = op->op_next)
      op->op_flags |= OP_SWITCH;
  for (asm_op *op = first; op != ps_end(p); op = op->op_next) {
    op->op_flags &= ~(uint32_t)OP_REACHED;
    clean_operand(&op->op_opnd1.opnd_value);
    clean_operand(&op->op_opnd2.opnd_value);
  }
  reach_psect = p;
  sym_each(mark_entry, nullptr);
  mark_reached(ps_first(p));
  collect_value_refs();
  uint32_t limit = 1000 + op_count(p);
  loopguard *passes = loopguard_new(limit);
  bool stopped = false;
  for (;;) {
    if (!loopguard_increment(passes)) {
      stopped = true;
      break;
    }
    bool any = false;
    if (allows(p, 0x40) && !settle(value_track, p, limit, &any)) stopped = true;
    if (allows(p, 0x20) && !settle(jump_step, p, limit, &any)) stopped = true;
    if (!asm_opt.no_bankop && !isAnyKOR12() && bank0_step(p)) any = true;
    if (isAnyKOR14() && drop_bank_reselects(p)) any = true;
    if (!any || stopped) break;
  }
  loopguard_free(passes);
  if (stopped)
    alert_num(2080, cache_sprintf("optimisation of psect \"%s\" stopped after %u passes", p->s_name,
                                  limit));
}

static void merge_loop(void) {
  for (int i = 0; i < 1000 && !asm_opt.no_merge && merge_psects(); i++) {
  }
}

static void rebuild_refs(void) {
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    psect_node *n = (psect_node *)vec_elementAt(ps_list, i);
    clear_refs(n);
    build_refs(n);
  }
}

// One abstraction run over a group of psects; its psects join the code
// psects.
static void abstract_group(Vector *psects) {
  pa_start();
  for (uint32_t i = 0; i < vec_size(psects); i++) {
    asm_symbol *p = (asm_symbol *)vec_elementAt(psects, i);
    clear_refs(p->s_psect.p_node);
    pa_addpsect(p);
  }
  for (uint32_t i = 0; i < vec_size(psects); i++)
    build_refs(((asm_symbol *)vec_elementAt(psects, i))->s_psect.p_node);
  Vector *group = pa_abstract();
  for (uint32_t i = 0; i < vec_size(group); i++)
    if (vec_indexOf(code_psects, vec_elementAt(group, i)) < 0)
      vec_add(code_psects, vec_elementAt(group, i));
}

static void abstract_procedures(void) {
  pa_use_midrange();
  abstract_group(pa_default_group);
  for (uint32_t i = 0; minqcg_groups && i < vec_size(minqcg_groups); i++)
    abstract_group(((psect_group *)vec_elementAt(minqcg_groups, i))->psects);
  rebuild_refs();
  for (uint32_t i = 0; i < vec_size(code_psects); i++)
    optimise_psect((asm_symbol *)vec_elementAt(code_psects, i));
  rebuild_refs();
  collect_value_refs();
  for (uint32_t i = 0; i < vec_size(code_psects); i++)
    remove_unused_labels(((asm_symbol *)vec_elementAt(code_psects, i))->s_psect.p_node, value_used);
}

void optimise_program(void) {
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    psect_node *n = (psect_node *)vec_elementAt(ps_list, i);
    build_refs(n);
    resize_psect(n->pn_psect);
  }
  if (!asm_opt.no_inline && !asm_opt.opt_debug) {
    for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++)
      inline_psect(((psect_node *)vec_elementAt(ps_list, i))->pn_psect);
    inline_finish();
  }
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    asm_symbol *p = ((psect_node *)vec_elementAt(ps_list, i))->pn_psect;
    resize_psect(p);
    bool cinit = strcmp(p->s_name, "cinit") == 0;
    if (cinit) fetch_initializers(p);
    if (cinit || is_code_psect(p)) optimise_psect(p);
  }
  // The merge step, before and after procedural abstraction.
  merge_loop();
  if (!asm_opt.no_pa && !asm_opt.opt_debug && !isAnyKOR12()) abstract_procedures();
  merge_loop();
  if (!isEnhancedKOR14()) return;
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    asm_symbol *p = ((psect_node *)vec_elementAt(ps_list, i))->pn_psect;
    const char *n = p->s_name;
    if (strstr(n, "text") && !cache_hasPrefix(n, "swtext") && !cache_hasPrefix(n, "string") &&
        !optimise_leaves_alone(p))
      drop_unused_pagesels(p);
  }
}
