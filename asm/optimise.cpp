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

static bool is_volatile(const asm_op *op) {
  return op->op_flags & OP_VOLATILE;
}

// The op may be rewritten in place (not protected, no table entry).
static bool free_op(const asm_op *op) {
  return !is_end(op) && !is_protected(op) && !(op->op_flags & OP_SWITCH);
}

// The jump's target op is the op at x (labels passed over on both sides).
static bool jumps_to(const asm_op *jump, asm_op *x) {
  asm_op *l = jump_label(jump);
  return l && first_real(l) && first_real(l) == first_real(x);
}

static bool is_btf(const asm_op *op) {
  return !is_end(op) && op->op_kind == TK_BTFSC;
}

static bool plain_goto(const asm_op *op) {
  return !is_end(op) && op->op_kind == TK_GOTO && op->op_subop == SUB_GOTO;
}

// One instruction word whatever the chip: no pseudo-op that sizing may
// widen, no data or directive.
static bool single_insn(const asm_op *op) {
  if (is_end(op) || is_anylabel(op) || is_directive(op)) return false;
  switch (op->op_kind) {
  case TK_FCALL:
  case TK_LCALL:
  case TK_LJMP:
  case TK_PAGESEL:
  case TK_BANKSEL:
  case TK_BANKISEL:
  case TK_DB:
  case TK_DS:
  case TK_DF:
  case TK_ORG:
  case TK_ALIGN:
    return false;
  default:
    return true;
  }
}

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

bool retarget_jump(asm_op *jump, asm_op *label) {
  asm_op *old = jump_label(jump);
  if (old == label) return false;
  if (old) {
    op_dropref(jump, old);
    if (old->op_label->s_refcnt) old->op_label->s_refcnt--;
  }
  jump->op_opnd1.opnd_value.v_base = label->op_label;
  op_addref(jump, label);
  label->op_label->s_refcnt++;
  return true;
}

static void retarget(asm_op *jump, asm_op *label) {
  if (retarget_jump(jump, label)) changed = true;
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
  // A table entry may be reached by computation: it and what follows stay.
  for (asm_op *op = x->op_next, *next;
       !is_end(op) && !is_anylabel(op) && op->op_kind != TK_ORG && !(op->op_flags & OP_SWITCH);
       op = next) {
    next = op->op_next;
    if (!is_directive(op) && op->op_kind != TK_ALIGN && op->op_kind != TK_DS) delete_op(op);
  }
}

// Same polarity: btfsc with bcf, btfss with bsf.
static bool same_polarity(const asm_op *skip, const asm_op *bit) {
  return !is_end(bit) && bit->op_kind == TK_BCF && bit->op_subop + 2 == skip->op_subop;
}

static bool same_operands(const asm_op *a, const asm_op *b) {
  return same_operand(&a->op_opnd1, &b->op_opnd1) && same_operand(&a->op_opnd2, &b->op_opnd2);
}

// Creates a label before op (or takes the one there) and retargets j to it.
static void retarget_before(asm_op *j, asm_op *op) {
  asm_op *l = op_labelbefore(op);
  l->op_psect = op->op_psect;
  retarget(j, l);
}

// The skip rules, for X a btfsc or btfss and N the op after it.  Each
// returns whether it handled X.

// A return, then (past labels) a bit op that writes the value X tests for
// and the same return: X goes, since that path ends the same way.
static bool skip_same_exit(asm_op *x, asm_op *n) {
  if (!is_return_kind(n) || skip_guarded(x)) return false;
  asm_op *b = real_after(n);
  if (!b || !same_polarity(x, b) || !same_operands(x, b) || !same_op(n, real_after(b)))
    return false;
  return delete_op(x);
}

// Both outcomes reach the same jump.
static bool skip_both_jump(asm_op *x, asm_op *n) {
  if (!plain_goto(n) || !free_op(n) || is_volatile(x) || !same_op(n, real_after(n))) return false;
  bool guarded = skip_guarded(x);
  if (!delete_op(x)) return false;
  if (!guarded) delete_op(n);
  return true;
}

// Two tests that jump to the same place share one jump.
static bool skip_shared_jump(asm_op *x, asm_op *n) {
  asm_op *x2 = n->op_next;
  if (is_end(x2) || !op_is_skip(x2) || (x2->op_flags & OP_SWITCH)) return false;
  asm_op *n2 = x2->op_next;
  if (!plain_goto(n2) || !jump_label(n) || !jump_label(n2) ||
      !same_operand(&n->op_opnd1, &n2->op_opnd1))
    return false;
  invert_skip(x);
  delete_op(n);
  return true;
}

// The skip skips a single op directly.  A jump just before X must go
// backward, unless Y is itself a goto right after N.
static bool skip_over_one(asm_op *x, asm_op *n) {
  asm_op *l = jump_label(n);
  if (!l) return false;
  asm_op *y = real_after(n);
  if (!single_insn(y) || op_is_skip(y)) return false;
  if (first_real(l) != real_after(y)) return false;
  asm_op *g = x->op_prev && !is_end(x->op_prev) && jump_label(x->op_prev) ? x->op_prev : nullptr;
  if (!g && x->op_prev && !is_end(x->op_prev) && x->op_prev->op_prev &&
      !is_end(x->op_prev->op_prev) && jump_label(x->op_prev->op_prev))
    g = x->op_prev->op_prev;
  if (g) {
    // Addresses are those of the last sizing: an op made since has none,
    // and the test fails.
    asm_op *gt = first_real(jump_label(g));
    auto sized = [](const asm_op *op) {
      return op->op_addr || op == first_real(ps_first(op->op_psect));
    };
    bool backward =
        gt && gt->op_psect && x->op_psect && sized(gt) && sized(x) && gt->op_addr < x->op_addr;
    if (!backward && !(y == n->op_next && y->op_kind == TK_GOTO)) return false;
  }
  invert_skip(x);
  delete_op(n);
  return true;
}

// One op, then the opposite test of the same bit: X skips the op, and the
// second test then skips what the jump went around.
static bool skip_retest(asm_op *x, asm_op *n) {
  asm_op *l = jump_label(n), *y = n->op_next;
  if (!l || !single_insn(y) || op_is_skip(y) || y->op_kind == TK_FCALL || is_bank_bitop(y))
    return false;
  asm_op *x2 = y->op_next;
  if (!is_btf(x2) || x2->op_subop != (x->op_subop ^ 1) || !same_operands(x, x2) ||
      is_end(x2->op_next) || first_real(l) != real_after(x2->op_next))
    return false;
  invert_skip(x);
  delete_op(n);
  return true;
}

// N and a return after it change places: the skip now guards the return.
static bool skip_return_first(asm_op *x, asm_op *n) {
  asm_op *after = n->op_next;
  if (!free_op(after) || !is_return_kind(after)) return false;
  op_unlink(after);
  op_link(x, after);
  invert_skip(x);
  changed = true;
  return true;
}

// The jump is taken exactly when the bit already holds the value the bit
// op at its target writes: it goes past that op.
static bool skip_past_bitop(asm_op *x, asm_op *n) {
  asm_op *l = jump_label(n);
  asm_op *t = l ? first_real(l) : nullptr;
  if (!t || t->op_kind != TK_BCF || (t->op_subop ^ 1) + 2 != x->op_subop || !same_operands(x, t) ||
      is_end(t->op_next) || t == n->op_next)
    return false;
  retarget_before(n, t->op_next);
  return true;
}

enum { BANK_SCAN_MAXOPS = 8 };

// From l on, the bank bit that b writes is written again before anything
// may depend on it: a bit op on the same bit, with only ops between that
// touch no banked register (no transfer, skip or call).
static bool bank_bit_rewritten(asm_op *l, const asm_op *b) {
  uint32_t n = 0;
  for (asm_op *op = l; !is_end(op) && n < BANK_SCAN_MAXOPS; op = op->op_next) {
    if (is_anylabel(op)) continue;
    n++;
    if (op->op_kind == TK_BCF && same_operand(&op->op_opnd1, &b->op_opnd1) &&
        same_operand(&op->op_opnd2, &b->op_opnd2))
      return true;
    if (is_transfer(op) || is_call(op) || op_is_skip(op) || op->op_kind == TK_RETURN ||
        !single_insn(op) || changes_bank(op) || is_bank_bitop(op))
      return false;
    bool banked = (op->op_opnd1.opnd_mode == OM_FILE && !is_core_sfr(&op->op_opnd1)) ||
                  (op->op_opnd2.opnd_mode == OM_FILE && !is_core_sfr(&op->op_opnd2));
    if (banked) return false;
  }
  return false;
}

// A bank selection the jump goes around moves in front of the test of a
// register present in every bank.  The jump's path then runs it too, so
// the bit it writes must not matter where the jump goes.
static bool skip_hoist_bank(asm_op *x, asm_op *n) {
  asm_op *l = jump_label(n), *b = n->op_next;
  if (!l || !free_op(b) || b->op_kind != TK_BCF || !is_bank_bitop(b) || !is_core_sfr(&x->op_opnd1))
    return false;
  asm_op *c = b->op_next;
  if (is_end(c) || is_anylabel(c) || is_transfer(c) || c->op_kind == TK_BRW ||
      (c->op_kind == TK_BCF && is_bank_bitop(c)) || first_real(l) != real_after(c) ||
      !bank_bit_rewritten(l, b))
    return false;
  op_unlink(b);
  op_link(x->op_prev, b);
  changed = true;
  return true;
}

static bool skip_rules(asm_op *x) {
  asm_op *n = x->op_next;
  if (is_end(n) || (n->op_flags & OP_SWITCH)) return false;
  if (skip_same_exit(x, n) || skip_both_jump(x, n)) return true;
  if (!plain_goto(n) || is_protected(n) || skip_guarded(x)) return false;
  static bool (*const rules[])(asm_op *, asm_op *) = {
      skip_shared_jump,  skip_over_one,   skip_retest,
      skip_return_first, skip_past_bitop, skip_hoist_bank,
  };
  for (auto rule : rules)
    if (rule(x, n)) return true;
  return false;
}

static bool shareable(const asm_op *op) {
  return !is_protected(op) && op->op_kind != TK_LCALL && !(chip_pagebits() && writes_page_reg(op));
}

// Control may reach op from the code before it: op is a label or a table
// entry, or the nearest transfer before it (past plain ops) is guarded.
static bool may_fall_into(const asm_op *op) {
  if (is_end(op) || is_anylabel(op) || (op->op_flags & OP_SWITCH)) return true;
  for (const asm_op *p = op->op_prev; !is_end(p); p = p->op_prev) {
    if (is_anylabel(p) || (p->op_flags & OP_SWITCH)) return true;
    if (p->op_kind == TK_GOTO || p->op_kind == TK_RETURN || p->op_kind == TK_RETLW)
      return skip_guarded(p);
  }
  return false;
}

// Cross-jumping: the ops before X equal those before b_end (its target L,
// or a later jump identical to X); X's copy goes and a jump to the other
// copy takes its place.  A later copy must be live code.
static bool cross_jump(asm_op *x, asm_op *b_end, bool later) {
  if (codecov_in_use()) return false;
  asm_op *l = b_end;
  asm_op *a = x->op_prev, *b = l->op_prev, *first_a = nullptr, *first_b = nullptr;
  while (!is_end(a) && !is_end(b) && a != b && b != x && same_op(a, b) && shareable(a) &&
         shareable(b)) {
    first_a = a;
    first_b = b;
    a = a->op_prev;
    b = b->op_prev;
  }
  if (!first_a || (first_a->op_flags & (OP_VOLATILE | OP_SWITCH | OP_FORCEPAGE)) ||
      skip_guarded(first_a) || (later && !may_fall_into(first_b)))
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

// The block rules below do not run over more ops than this.
enum { BLOCK_MAXOPS = 1000, CROSS_MAXOPS = 400 };

// X is guarded by a test X1 whose other outcome jumps on (G1); before L a
// test X2 of the opposite sense guards a jump G2 to the same place: X
// jumps to X2 unconditionally and X1 goes.
static bool complementary_tests(asm_op *x, asm_op *l) {
  asm_op *x1 = x->op_prev, *g1 = x->op_next, *g2 = l->op_prev;
  if (!is_btf(x1) || !plain_goto(g1) || !jump_label(g1) || !plain_goto(g2) || !jump_label(g2))
    return false;
  asm_op *x2 = g2->op_prev;
  if (!is_btf(x2) || first_real(jump_label(g1)) != first_real(jump_label(g2))) return false;
  if (x1->op_subop != (x2->op_subop ^ 1) || x1->op_dest != x2->op_dest || !same_operands(x1, x2) ||
      ((x1->op_flags | x2->op_flags) & (OP_SWITCH | OP_VOLATILE)) || !free_op(x1) ||
      skip_guarded(x1) || skip_guarded(x2))
    return false;
  retarget_before(x, x2);
  delete_op(x1);
  return true;
}

// A block that can be moved as a whole: no protected op, table entry,
// org or alignment in it, and no page selection that a transfer after the
// block's old place may rely on.
static bool movable_in_block(const asm_op *op) {
  return !is_protected(op) && !(op->op_flags & OP_SWITCH) && op->op_kind != TK_ORG &&
         op->op_kind != TK_ALIGN && !(chip_pagebits() && writes_page_reg(op));
}

// Moves the ops from first up to (not including) stop to just after x.
static void move_after(asm_op *x, asm_op *first, asm_op *stop) {
  asm_op *at = x;
  for (asm_op *op = first, *next; op != stop; op = next) {
    next = op->op_next;
    op_unlink(op);
    op_link(at, op);
    at = op;
  }
  changed = true;
}

// Loop rotation: the block at L ends in a jump G back to the op right
// after X; the block moves there (X then jumps to the next op) and G, left
// where the block was, jumps to it.
static bool rotate_block(asm_op *x, asm_op *l) {
  if (ptrset_contains(indexed_psects, x->op_psect) || skip_guarded(l)) return false;
  asm_op *g = nullptr;
  uint32_t n = 0;
  for (asm_op *op = l; !is_end(op) && n < BLOCK_MAXOPS; op = op->op_next, n++) {
    if (op == x || !movable_in_block(op)) return false;
    if (op_is_skip(op)) {
      op = op->op_next;
      if (is_end(op) || op == x || is_anylabel(op) || !movable_in_block(op)) return false;
      continue;
    }
    if (op->op_kind == TK_GOTO || op->op_kind == TK_LJMP) {
      g = op;
      break;
    }
  }
  asm_op *m = g ? jump_label(g) : nullptr;
  if (!m || m == l || is_protected(g) || (g->op_flags & OP_SWITCH) || g == l->op_next) return false;
  asm_op *before = m->op_prev;
  while (!is_end(before) && is_anylabel(before))
    before = before->op_prev;
  if (before != x) return false;
  move_after(x, l, g);
  retarget(g, l);
  return true;
}

// L is reached by jumps only, and its block ends in a transfer: the block
// moves to just after X, which goes.
static bool move_block(asm_op *x, asm_op *l) {
  if (ptrset_contains(indexed_psects, x->op_psect)) return false;
  asm_op *start = l;
  while (!is_end(start->op_prev) && is_anylabel(start->op_prev))
    start = start->op_prev;
  asm_op *p = start->op_prev;
  if (is_end(p) || p->op_kind == TK_BRW || !(is_transfer(p) || p->op_kind == TK_RETURN) ||
      skip_guarded(p))
    return false;
  asm_op *op = start, *last = nullptr;
  uint32_t n = 0;
  for (; !is_end(op); op = op->op_next) {
    if (is_anylabel(op) && last && (is_transfer(last) || is_return_kind(last))) break;
    if (op == x || !movable_in_block(op) || ++n > BLOCK_MAXOPS) return false;
    if (!is_anylabel(op)) last = op;
  }
  if (n < 2 || !last || last == x || skip_guarded(last) ||
      !(is_return_kind(last) || last->op_kind == TK_RETURN || plain_goto(last)))
    return false;
  move_after(x, start, op);
  delete_op(x);
  return true;
}

static bool cross_jump_back(asm_op *x, asm_op *l) {
  return cross_jump(x, l, false);
}

// The sequence ending in X also ends a later identical jump: the earlier
// copy becomes a jump to the later one.
static bool cross_jump_forward(asm_op *x, asm_op *) {
  uint32_t n = 0;
  for (asm_op *y = x->op_next; !is_end(y) && n < CROSS_MAXOPS; y = y->op_next, n++)
    if (same_op(x, y) && !(y->op_flags & OP_SWITCH)) return cross_jump(x, y, true);
  return false;
}

// Switch padding: X, a padding goto after a table goto G.  The same
// target: G becomes the padding nop.  Otherwise G takes a copy of the one
// op at its target when a jump to X's target follows that op; the op and
// its jump go when nothing else reaches them.
static void switch_padding(asm_op *x) {
  asm_op *g = x->op_prev;
  if (!plain_goto(x) || !has_remark(x, ";switch padding") || !plain_goto(g) || is_protected(x) ||
      is_protected(g))
    return;
  bool xs = x->op_opnd1.opnd_value.v_rtype == VK_SYM, gs = g->op_opnd1.opnd_value.v_rtype == VK_SYM;
  if (xs != gs) return;
  asm_op *gl = jump_label(g);
  if (same_operand(&g->op_opnd1, &x->op_opnd1)) {
    if (gl) {
      op_dropref(g, gl);
      if (gl->op_label->s_refcnt) gl->op_label->s_refcnt--;
    }
    g->op_kind = TK_NOARG;
    g->op_subop = 2;
    g->op_opnd1.opnd_mode = OM_NONE;
    expr_abs(&g->op_opnd1.opnd_value, 0);
    g->op_remark = x->op_remark;
    x->op_remark = nullptr;
    changed = true;
    return;
  }
  if (!gl) return;
  asm_op *a = gl->op_next;
  if (!single_insn(a) || op_is_skip(a) || is_transfer(a) || is_call(a) || a->op_kind == TK_RETURN ||
      !plain_goto(a->op_next) || !same_operand(&a->op_next->op_opnd1, &x->op_opnd1))
    return;
  op_dropref(g, gl);
  uint32_t count = gl->op_label->s_refcnt;
  if (count) gl->op_label->s_refcnt--;
  uint32_t flags = g->op_flags;
  copy_op(g, a);
  g->op_flags = flags;
  x->op_remark = nullptr;
  changed = true;
  asm_op *before = gl->op_prev;
  while (!is_end(before) && is_anylabel(before))
    before = before->op_prev;
  bool entered_above = is_end(before) || !(is_transfer(before) || before->op_kind == TK_RETURN) ||
                       skip_guarded(before);
  if (count <= 2 && !entered_above && (!gl->op_refs || vec_size(gl->op_refs) == 0)) {
    asm_op *j = a->op_next;
    if (delete_op(a)) delete_op(j);
  }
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
  if (x->op_flags & OP_SWITCH) return false;
  if (x->op_kind == TK_GOTO && complementary_tests(x, l)) return true;
  if (guarded) return false;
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
  if (x->op_kind != TK_GOTO) return false;
  static bool (*const rules[])(asm_op *, asm_op *) = {
      rotate_block,
      move_block,
      cross_jump_back,
      cross_jump_forward,
  };
  for (auto rule : rules)
    if (rule(x, l)) return true;
  return false;
}

bool peephole(asm_symbol *p) {
  changed = false;
  for (asm_op *x = ps_first(p), *next; x != ps_end(p); x = next) {
    next = x->op_next;
    switch_padding(x);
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

// Sub-op codes of the file ops the tracking rules tell apart.
enum {
  SUB_SUBWFB = 2,
  SUB_SUBWF = 4,
  SUB_IORWF = 8,
  SUB_ANDWF = 10,
  SUB_XORWF = 12,
  SUB_ADDWF = 14,
  SUB_ADDWFC = 16,
  SUB_MOVF = 16,
  SUB_COMF = 18,
  SUB_CLRW = 0,
  SUB_MOVLW = 11,
};

// What W is known to hold: a literal, or a copy of a file register; the
// known values of the FSR bytes (mask bits of fsr_bit, one slot each);
// the states of bank bits 0 and 1 (BANK_UNKNOWN or BANK_CLEAR).
static asm_operand w_lit, w_reg;
static uint32_t fsr_mask;
static uint8_t fsr_vals[4];
enum { BANK_UNKNOWN = 0, BANK_CLEAR = 2 };
static uint8_t bank_state[2];

static void forget_w(void) {
  w_lit.opnd_mode = OM_NONE;
  w_reg.opnd_mode = OM_NONE;
}
static void forget_wreg(void) {
  w_reg.opnd_mode = OM_NONE;
}
static void forget_banks(void) {
  bank_state[0] = bank_state[1] = BANK_UNKNOWN;
}
static void fsr_forget(uint32_t bits) {
  fsr_mask &= ~bits;
}
static void forget_everything(void) {
  forget_w();
  forget_banks();
  fsr_forget(15);
}

static int fsr_slot(uint32_t bit) {
  return bit == 1 ? 0 : bit == 2 ? 1 : bit == 4 ? 2 : 3;
}
static bool fsr_operand(const asm_operand *o) {
  return o->opnd_mode == OM_FILE && fsr_bit(o) != 0;
}
static bool fsr_known(const asm_operand *o) {
  uint32_t b = fsr_bit(o);
  return b && (fsr_mask & b);
}
static uint8_t fsr_value(const asm_operand *o) {
  return fsr_vals[fsr_slot(fsr_bit(o))];
}
static void fsr_set(const asm_operand *o, uint32_t v) {
  uint32_t b = fsr_bit(o);
  if (!b) return;
  fsr_mask |= b;
  fsr_vals[fsr_slot(b)] = (uint8_t)v;
}
static void fsr_forget_operand(const asm_operand *o) {
  if (o->opnd_mode == OM_FILE) fsr_forget(fsr_bit(o));
}

static void set_wlit(const asm_operand *o) {
  w_lit.opnd_mode = OM_LIT;
  copyexpr(&w_lit.opnd_value, &o->opnd_value);
  w_reg.opnd_mode = OM_NONE;
}

static void set_wreg(const asm_operand *o) {
  if (is_indf(o)) return;
  w_reg = *o;
  copyexpr(&w_reg.opnd_value, &o->opnd_value);
}

static bool w_is(const asm_operand *record, const asm_operand *o) {
  return record->opnd_mode != OM_NONE && same_operand(record, o);
}

static bool w_holds(int64_t value) {
  return w_lit.opnd_mode == OM_LIT && w_lit.opnd_value.v_rtype == VK_ABS &&
         w_lit.opnd_value.v_offs == value;
}

// A write through INDF may reach any register: W mirrors none any more,
// and the FSR values hold only where FSR is known to point away from the
// FSR register (it is mirrored in every bank; the enhanced core's 16-bit
// pointers are not followed).
static void indirect_written(void) {
  forget_wreg();
  asm_operand f;
  f.opnd_mode = OM_FILE;
  expr_abs(&f.opnd_value, REG_FSR);
  if (isEnhancedKOR14() || !fsr_known(&f) || (fsr_value(&f) & 0x1F) == REG_FSR) fsr_forget(15);
}

// A register written: W no longer mirrors it.  A write of STATUS changes
// the bank bits (mid-range), one of FSR the bank bits (baseline) and what
// INDF reaches; a write through INDF may reach any register, FSR included.
static void reg_written(const asm_operand *o) {
  // A write of the bank-select register (STATUS, BSR, baseline FSR): W may
  // mirror a register of another bank now.
  if (w_is(&w_reg, o) || is_bank_reg(o)) forget_wreg();
  if (is_status(o) && !isAnyKOR12()) {
    forget_banks();
    forget_wreg();
  }
  if (is_fsr(o)) {
    // On baseline chips FSR selects the bank too: a mirrored register
    // may now be another one.
    if (isKOR12()) {
      forget_banks();
      forget_wreg();
    }
    if (w_reg.opnd_mode == OM_FILE && is_indf(&w_reg)) forget_wreg();
  }
  if (o->opnd_mode == OM_FILE && is_indf(o)) indirect_written();
}

// The generic update of an op that may change its file operand.
static void generic_update(const asm_op *op) {
  if (op->op_kind != TK_CLRF) fsr_forget_operand(&op->op_opnd1);
  if (op->op_dest == (uint32_t)TK_F)
    reg_written(&op->op_opnd1);
  else
    forget_w();
}

static bool unused_after(track_resource r, const asm_op *op) {
  return !nxtuse(r, op->op_next);
}

static bool is_file_register_constant(const asm_operand *o) {
  return o->opnd_mode == OM_FILE && o->opnd_value.v_rtype == VK_ABS;
}

// Deletes an op the tracking found without effect; never one a skip
// guards (the skip would then guard the op after it).
static bool vt_delete(asm_op *op) {
  return !skip_guarded(op) && delete_op(op);
}

// A dead result of a file op with destination W: W and Z unread, and the
// carry too when the op writes it.  A skip directly before it goes along
// when it guards nothing else.
static bool dead_result(asm_op *op, bool writes_carry) {
  if (!free_op(op) || is_volatile(op) || !unused_after(RES_W, op) || !unused_after(RES_Z, op) ||
      (writes_carry && !unused_after(RES_C, op)))
    return false;
  asm_op *b = op->op_prev;
  if (is_btf(b)) {
    if (!free_op(b) || skip_guarded(b)) return false;
    delete_op(b);
    delete_op(op);
    return true;
  }
  return vt_delete(op);
}

// subwf, subwfb, andwf, iorwf, xorwf, addwf, addwfc.
static void track_arith(asm_op *op, bool cond) {
  uint16_t sub = op->op_subop;
  bool add_sub = op->op_kind == TK_SUBWF || op->op_kind == TK_ADDWF;
  bool dest_w = op->op_dest == (uint32_t)TK_W;
  fsr_forget_operand(&op->op_opnd1);
  if (cond) {
    if (dest_w && !dead_result(op, add_sub)) forget_w();
    if (!dest_w) reg_written(&op->op_opnd1);
    return;
  }
  bool andwf = op->op_kind == TK_LOGWF && sub == SUB_ANDWF;
  if (andwf && free_op(op) && w_holds(0) && unused_after(RES_Z, op)) {
    if (dest_w) {
      if (!is_volatile(op) && vt_delete(op)) return;
    } else {
      op->op_kind = TK_CLRF;
      op->op_subop = SUB_CLRF;
      changed = true;
      reg_written(&op->op_opnd1);
      return;
    }
  }
  bool carry_used = add_sub && nxtuse(RES_C, op->op_next);
  bool zero_kind = (op->op_kind == TK_LOGWF && (sub == SUB_IORWF || sub == SUB_XORWF)) ||
                   (op->op_kind == TK_SUBWF && sub == SUB_SUBWF) ||
                   (op->op_kind == TK_ADDWF && sub == SUB_ADDWF);
  bool identity = (zero_kind && w_holds(0)) || (andwf && w_holds(255));
  if (dest_w) {
    if (carry_used) {
      forget_w();
      return;
    }
    if (identity && free_op(op) && unused_after(RES_Z, op) && !is_wreg(&op->op_opnd1)) {
      op->op_kind = TK_MOVF;
      op->op_subop = SUB_MOVF;
      changed = true;
      forget_w();
      return;
    }
    if (!dead_result(op, add_sub)) forget_w();
    return;
  }
  if (!(add_sub && carry_used) && identity && free_op(op) && !is_volatile(op) &&
      unused_after(RES_Z, op) && unused_after(RES_C, op) && vt_delete(op))
    return;
  reg_written(&op->op_opnd1);
}

static void track_movf(asm_op *op, bool cond) {
  bool dest_w = op->op_dest == (uint32_t)TK_W;
  if (cond || !dest_w) {
    if (dest_w) forget_w();
    return;
  }
  bool movable = free_op(op) && !is_volatile(op);
  if (movable && w_is(&w_reg, &op->op_opnd1) && !is_indf(&op->op_opnd1) &&
      unused_after(RES_Z, op) && vt_delete(op))
    return;
  if (movable && unused_after(RES_W, op) && unused_after(RES_Z, op) && vt_delete(op)) {
    forget_w();
    return;
  }
  // movf s,w then a logic op with W on the register W mirrored: the logic
  // op takes s, the old W being that register's value.
  asm_op *n = op->op_next;
  if (movable && free_op(n) && !is_volatile(n) && n->op_kind == TK_LOGWF &&
      n->op_dest == (uint32_t)TK_W && w_is(&w_reg, &n->op_opnd1) && !skip_guarded(op)) {
    n->op_opnd1 = op->op_opnd1;
    copyexpr(&n->op_opnd1.opnd_value, &op->op_opnd1.opnd_value);
    delete_op(op);
    forget_w();
    return;
  }
  forget_w();
  set_wreg(&op->op_opnd1);
}

// comf, decf, incf.
static void track_incdec(asm_op *op, bool cond) {
  asm_op *n = op->op_next;
  bool dest_f = op->op_dest == (uint32_t)TK_F;
  if (cond) {
    fsr_forget_operand(&op->op_opnd1);
    if (dest_f)
      reg_written(&op->op_opnd1);
    else if (!dead_result(op, false))
      forget_w();
    return;
  }
  // The op set Z from the register already: a test of it after goes.
  if (dest_f && free_op(n) && n->op_kind == TK_MOVF && !is_volatile(n) &&
      same_operand(&n->op_opnd1, &op->op_opnd1) &&
      (n->op_dest == (uint32_t)TK_F || unused_after(RES_W, n))) {
    delete_op(n);
    n = op->op_next;
  }
  // decf/incf then a test of Z: decfsz/incfsz, when Z is not read later on
  // either path of the skip.
  if (free_op(op) && (op->op_subop == SUB_DECF || op->op_subop == SUB_INCF) && free_op(n) &&
      n->op_kind == TK_BTFSC && n->op_subop == SUB_BTFSS && is_status(&n->op_opnd1) &&
      is_abs_value(&n->op_opnd2, 2) && !is_end(n->op_next) && !nxtuse(RES_Z, n->op_next) &&
      unused_after(RES_Z, n->op_next)) {
    delete_op(n);
    op->op_kind = TK_DECFSZ;
    op->op_subop = op->op_subop == SUB_DECF ? SUB_DECFSZ : SUB_INCFSZ;
    changed = true;
  }
  if (fsr_operand(&op->op_opnd1)) {
    // Only a write back changes the byte.
    if (dest_f) {
      bool known =
          op->op_kind == TK_INCF && fsr_known(&op->op_opnd1) && fsr_value(&op->op_opnd1) != 0;
      uint32_t v = fsr_value(&op->op_opnd1);
      if (known && op->op_subop == SUB_INCF)
        fsr_set(&op->op_opnd1, v + 1);
      else if (known && op->op_subop == SUB_DECF)
        fsr_set(&op->op_opnd1, v - 1);
      else
        fsr_forget_operand(&op->op_opnd1);
      reg_written(&op->op_opnd1);
    } else {
      forget_w();
    }
    return;
  }
  if (dest_f)
    reg_written(&op->op_opnd1);
  else if (op->op_kind == TK_DECFSZ || !dead_result(op, false))
    forget_w();
}

// decfsz, incfsz.
static void track_decfsz(asm_op *op, bool cond) {
  asm_op *n1 = op->op_next, *n2 = is_end(n1) ? nullptr : n1->op_next;
  // incfsz r,w whose both outcomes jump, around an add or subtract into a
  // register: with W 0 on the zero path that op changes nothing but flags
  // nobody reads, so it may run there as well and the jumps go.
  if (!cond && op->op_subop == SUB_INCFSZ && op->op_dest == (uint32_t)TK_W && plain_goto(n1) &&
      plain_goto(n2) && free_op(n1) && free_op(n2) && !is_end(n2->op_next)) {
    asm_op *x = n2->op_next, *y = x->op_next;
    bool add_sub = !is_end(y) && ((y->op_kind == TK_ADDWF && y->op_subop == SUB_ADDWF) ||
                                  (y->op_kind == TK_SUBWF && y->op_subop == SUB_SUBWF));
    if (add_sub && y->op_dest == (uint32_t)TK_F && free_op(y) && !is_volatile(y) &&
        jumps_to(n1, x) && !is_end(y->op_next) && jumps_to(n2, y->op_next) &&
        unused_after(RES_C, y) && unused_after(RES_Z, y)) {
      delete_op(n1);
      delete_op(n2);
    }
  }
  fsr_forget_operand(&op->op_opnd1);
  if (op->op_dest == (uint32_t)TK_F)
    reg_written(&op->op_opnd1);
  else
    forget_w();
}

// A call directly followed by a return becomes a jump (the return stays
// behind it); the callee must lie in a code psect of a compatible group.
// A call followed by bank selections and then the return is left: the
// function exits in the bank those selections set.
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
  forget_everything();
}

// The ops after a skip that no later op depends on: whether the ops from
// a leave alone what skip s tests.
static bool skip_rules_hoist(asm_op *s, asm_op *g) {
  asm_op *l = jump_label(g);
  if (!l || !is_core_sfr(&s->op_opnd1)) return false;
  asm_op *a = g->op_next, *b = first_real(l), *last = nullptr;
  uint32_t n = 0;
  while (!is_end(a) && b && b != s && b != g && a != first_real(l)) {
    if (!free_op(a) || !free_op(b) || !same_op(a, b) || is_volatile(a) || a->op_kind == TK_LCALL ||
        (chip_pagebits() && writes_page_reg(a)) || !leaves_alone(s, a) || changes_bank_bit(a, 0) ||
        changes_bank_bit(a, 1) || !single_insn(a))
      break;
    if (op_is_skip(a)) {
      asm_op *an = a->op_next, *bn = b->op_next;
      if (is_end(an) || is_end(bn) || !same_op(an, bn) || !leaves_alone(s, an)) break;
    }
    last = a;
    n++;
    a = a->op_next;
    b = first_real(b->op_next);
  }
  if (!n || op_is_skip(last) || !b) return false;
  asm_op *target = op_labelbefore(b);
  target->op_psect = b->op_psect;
  retarget(g, target);
  for (asm_op *op = g->op_next, *stop = last->op_next, *next; op != stop; op = next) {
    next = op->op_next;
    op_unlink(op);
    op_link(s->op_prev, op);
  }
  changed = true;
  forget_everything();
  return true;
}

// btfsc, btfss that no skip guards.  Returns the op the walk goes on with
// (the op after s, or an op moved in front of s).
static asm_op *track_skip(asm_op *s) {
  asm_op *n = s->op_next;
  if (!free_op(s) || is_end(n)) return n;
  // A return, then one op, then the same return: the skip takes the op.
  if (free_op(n) && n->op_kind == TK_RETURN && single_insn(n->op_next) && !op_is_skip(n->op_next) &&
      !is_end(n->op_next->op_next) && same_op(n, n->op_next->op_next)) {
    delete_op(n);
    invert_skip(s);
    return s->op_next;
  }
  if (!plain_goto(n) || !free_op(n)) return n;
  asm_op *g = n, *m = g->op_next;
  // A load of W over the jump: the load runs first, the skip guards the
  // op that uses it.
  if (!is_status(&s->op_opnd1) && !is_wreg(&s->op_opnd1) && free_op(m) && m->op_kind == TK_MOVF &&
      m->op_dest == (uint32_t)TK_W && !is_volatile(m) && !is_end(m->op_next)) {
    asm_op *z = m->op_next;
    bool user = (z->op_kind == TK_LOGWF || (z->op_kind == TK_SUBWF && z->op_subop == SUB_SUBWF) ||
                 (z->op_kind == TK_ADDWF && z->op_subop == SUB_ADDWF) || z->op_kind == TK_MOVWF) &&
                free_op(z);
    if (user && !is_end(z->op_next) && jumps_to(g, z->op_next) && unused_after(RES_W, z) &&
        unused_after(RES_Z, z)) {
      invert_skip(s);
      delete_op(g);
      op_unlink(m);
      op_link(s->op_prev, m);
      changed = true;
      return m;
    }
  }
  if (!jump_label(g)) return n;
  // Over a retlw to the op after it: the skip guards the retlw.
  if (!is_end(m) && m->op_kind == TK_RETLW && free_op(m) && !is_end(m->op_next) &&
      jumps_to(g, m->op_next)) {
    delete_op(g);
    invert_skip(s);
    return s->op_next;
  }
  // A jump to the op after it under a skip: both go.
  if (!is_end(m) && jumps_to(g, m) && !is_volatile(s)) {
    asm_op *after = g->op_next;
    delete_op(g);
    delete_op(s);
    return after;
  }
  if (skip_rules_hoist(s, g)) return s->op_next;
  return n;
}

// A movlw may stand earlier: in front of the earliest of the ops before
// it that neither read nor write W, select banks, transfer control or
// can be reached other than from the op before them.
static asm_op *movlw_motion(asm_op *mov) {
  asm_op *found = nullptr;
  for (asm_op *op = mov->op_prev; !is_end(op); op = op->op_prev) {
    if (is_anylabel(op) || !single_insn(op) || is_protected(op) || is_volatile(op) ||
        (op->op_flags & OP_SWITCH) || skip_guarded(op) || op_is_skip(op) ||
        is_wreg(&op->op_opnd1) || is_pcl_write(op))
      break;
    uint32_t k = op->op_kind;
    if (k == TK_MOVLW || k == TK_NOARG || k == TK_MOVLB || k == TK_TRAP || k == TK_SETCNT ||
        is_transfer(op) || is_call(op) || k == TK_RETURN || k == TK_RETLW || k == TK_GOTO)
      break;
    if (op->op_dest == (uint32_t)TK_W || k == TK_MOVIW || k == TK_LITOP) break;
    if ((op->op_dest == (uint32_t)TK_F || k == TK_CLRF || k == TK_MOVWF) &&
        is_bank_reg(&op->op_opnd1))
      break;
    if (changes_bank_bit(op, 0) || changes_bank_bit(op, 1) || changes_bank_bit(op, 2)) break;
    if (nxtuse(RES_W, op, op->op_next)) break;
    // Only instructions the scan knows count: anything else may read W.
    if ((has_dest(op) && k != TK_DECFSZ) || k == TK_CLRF || k == TK_BCF) {
      found = op;
      continue;
    }
    break;
  }
  return found;
}

// A movlw: moved earlier, folded into the literal op after it, made a
// retlw before a return, or dropped as a reload or a dead load.  Returns
// the op the walk goes on with, or null for the op after the movlw.
static asm_op *track_movlw(asm_op *op) {
  asm_op *n = op->op_next;
  bool prot = !free_op(op);
  // The movlw stays where a literal op or a return after it would take it.
  bool pairs = !is_end(n) && (n->op_kind == TK_LITOP || n->op_kind == TK_RETURN);
  if (!prot && !pairs) {
    if (asm_op *x = movlw_motion(op)) {
      append_comments(op, op->op_next);
      drop_comments(op);
      op_unlink(op);
      op_link(x->op_prev, op);
      changed = true;
      set_wlit(&op->op_opnd1);
      fsr_forget(15);
      return x;
    }
  }
  if (!prot && free_op(n) && n->op_kind == TK_LITOP && unused_after(RES_C, n) &&
      unused_after(RES_Z, n)) {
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
      return nullptr;
    }
  }
  if (!prot && free_op(n) && n->op_kind == TK_RETURN && n->op_subop == SUB_RETURN) {
    op->op_kind = TK_RETLW;
    op->op_subop = SUB_RETLW;
    delete_op(n);
    changed = true;
    forget_w();
    return nullptr;
  }
  if (!prot && w_is(&w_lit, &op->op_opnd1) && vt_delete(op)) return nullptr;
  // movlw k then a logic or add op with W on a register W mirrors: the
  // literal form of that op on the old W.
  if (!prot && !is_volatile(op) && free_op(n) && !is_volatile(n) && n->op_dest == (uint32_t)TK_W &&
      w_is(&w_reg, &n->op_opnd1)) {
    static const struct {
      uint32_t kind;
      uint16_t sub, literal;
    } forms[] = {{TK_LOGWF, SUB_ANDWF, SUB_ANDLW},
                 {TK_LOGWF, SUB_IORWF, SUB_IORLW},
                 {TK_LOGWF, SUB_XORWF, SUB_XORLW},
                 {TK_ADDWF, SUB_ADDWF, SUB_ADDLW}};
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
      return n;
    }
  }
  if (!prot && !is_volatile(op) && unused_after(RES_W, op) && vt_delete(op)) return nullptr;
  set_wlit(&op->op_opnd1);
  return nullptr;
}

static void track_movwf(asm_op *op, bool cond) {
  const asm_operand *f = &op->op_opnd1;
  if (isKOR12() && is_bank_reg(f)) forget_banks();
  if (fsr_operand(f)) {
    bool lit = w_lit.opnd_mode == OM_LIT && w_lit.opnd_value.v_rtype == VK_ABS;
    uint8_t low = (uint8_t)w_lit.opnd_value.v_offs;
    if (!cond && free_op(op) && lit && low && fsr_known(f) && fsr_value(f) == low && vt_delete(op))
      return;
    if (!cond && lit)
      fsr_set(f, low);
    else
      fsr_forget_operand(f);
  }
  if (cond) {
    reg_written(f);
    return;
  }
  bool movable = free_op(op) && !is_volatile(op);
  if (movable && !is_file_register_constant(f) && w_is(&w_reg, f) && vt_delete(op)) return;
  if (free_op(op) && w_holds(0) && unused_after(RES_Z, op)) {
    op->op_kind = TK_CLRF;
    op->op_subop = SUB_CLRF;
    op->op_dest = (uint32_t)TK_F;
    changed = true;
    reg_written(f);
    return;
  }
  reg_written(f);
  set_wreg(f);
}

static void track_clrf(asm_op *op, bool cond) {
  const asm_operand *f = &op->op_opnd1;
  if (isKOR12() && is_bank_reg(f)) {
    bank_state[0] = bank_state[1] = BANK_CLEAR;
  } else if (changes_bank(op) && !cond && free_op(op) && bank_state[0] == BANK_CLEAR &&
             bank_state[1] == BANK_CLEAR && vt_delete(op)) {
    return;
  }
  if (fsr_operand(f)) {
    if (!cond && free_op(op) && fsr_known(f) && fsr_value(f) == 0 && vt_delete(op)) return;
    if (cond)
      fsr_forget_operand(f);
    else
      fsr_set(f, 0);
  }
  generic_update(op);
}

// Literal ops: a repeated andlw/iorlw, an andlw 0 of a known 0, and an
// identity (iorlw 0, xorlw 0, addlw 0) whose Z nothing reads or that Z
// already reflects.
static void track_literal_op(asm_op *op) {
  bool fr = free_op(op);
  const asm_operand *k = &op->op_opnd1;
  uint16_t sub = op->op_subop;
  if (fr && (sub == SUB_ANDLW || sub == SUB_IORLW) && same_op(op, first_real(op->op_next)) &&
      vt_delete(op))
    return;
  bool zero = k->opnd_value.v_rtype == VK_ABS && k->opnd_value.v_offs == 0;
  if (sub == SUB_ANDLW && zero) {
    if (fr && w_holds(0) && unused_after(RES_Z, op) && vt_delete(op)) return;
    set_wlit(k);
    return;
  }
  if (sub == SUB_ADDLW && nxtuse(RES_C, op->op_next)) {
    forget_w();
    return;
  }
  if (zero && (sub == SUB_IORLW || sub == SUB_XORLW || sub == SUB_ADDLW)) {
    if (fr && (unused_after(RES_Z, op) || z_follows_w(op))) vt_delete(op);
    return; // W keeps its value
  }
  forget_w();
}

// A return after a movlw, also with one or two bank selections between
// (none of which reads W): a retlw.
static void track_return(asm_op *op) {
  if (op->op_subop != SUB_RETURN || !free_op(op)) return;
  asm_op *b = op->op_prev;
  if (!is_end(b) && (b->op_kind == TK_BCF || b->op_kind == TK_CLRF || b->op_kind == TK_MOVLB) &&
      changes_bank(b)) {
    asm_op *c = b->op_prev;
    b = !is_end(c) && (c->op_kind == TK_BCF || c->op_kind == TK_CLRF || c->op_kind == TK_MOVLB) &&
                changes_bank(c)
            ? c->op_prev
            : c;
    if (is_end(b) || b->op_kind != TK_MOVLW || !free_op(b) || skip_guarded(b)) return;
    op->op_kind = TK_RETLW;
    op->op_subop = SUB_RETLW;
    op->op_opnd1 = b->op_opnd1;
    copyexpr(&op->op_opnd1.opnd_value, &b->op_opnd1.opnd_value);
    delete_op(b);
    changed = true;
    return;
  }
  if (!is_end(b) && b->op_kind == TK_MOVLW && free_op(b) && !skip_guarded(b)) {
    b->op_kind = TK_RETLW;
    b->op_subop = SUB_RETLW;
    delete_op(op);
    changed = true;
  }
}

// An op that ends straight-line code: what follows it is reached only
// from elsewhere, so nothing tracked holds there.
static bool ends_flow(const asm_op *op) {
  return (is_transfer(op) || op->op_kind == TK_RETURN || is_pcl_write(op)) && !skip_guarded(op);
}

// Ops the conditional-op update needs to forget for: W, the FSR byte
// operand, the registers written.
static void conditional_update(asm_op *op) {
  switch (op->op_kind) {
  case TK_SUBWF:
  case TK_ADDWF:
  case TK_LOGWF:
    track_arith(op, true);
    return;
  case TK_INCF:
    track_incdec(op, true);
    return;
  case TK_MOVF:
    track_movf(op, true);
    return;
  case TK_MOVWF:
    track_movwf(op, true);
    return;
  case TK_CLRF:
    track_clrf(op, true);
    return;
  case TK_DECFSZ:
    track_decfsz(op, true);
    return;
  case TK_BCF:
  case TK_BTFSC:
  case TK_GOTO:
  case TK_LJMP:
  case TK_PAGESEL:
    break;
  case TK_CALL:
  case TK_LCALL:
  case TK_FCALL:
  case TK_CALLW:
    forget_everything();
    return;
  default:
    forget_w();
    break;
  }
  if (op->op_opnd1.opnd_mode == OM_FILE) {
    fsr_forget_operand(&op->op_opnd1);
    if (is_indf(&op->op_opnd1)) indirect_written();
  }
  if (op->op_kind == TK_BCF && (is_bank_reg(&op->op_opnd1) || is_indf(&op->op_opnd1))) {
    forget_banks();
    forget_wreg();
  }
  if (op->op_kind != TK_BCF && op->op_kind != TK_BTFSC) forget_w();
}

bool value_track(asm_symbol *p) {
  changed = false;
  forget_everything();
  bool cond = false;
  for (asm_op *op = ps_first(p), *next; op != ps_end(p); op = next) {
    next = op->op_next;
    bool after_skip = cond;
    cond = false;
    if (is_anylabel(op)) {
      forget_everything();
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
    // An op a skip guards (directly, or over labels) may not run: its own
    // rules do not apply, only what it might change is forgotten.
    if (after_skip || skip_guarded(op)) {
      conditional_update(op);
      if (op_is_skip(op)) cond = true;
      continue;
    }
    asm_op *resume = nullptr;
    switch (op->op_kind) {
    case TK_SUBWF:
    case TK_ADDWF:
    case TK_LOGWF:
      track_arith(op, false);
      break;
    case TK_BCF:
      if (w_is(&w_reg, &op->op_opnd1)) forget_w();
      if (is_bank_reg(&op->op_opnd1)) {
        forget_wreg();
        forget_banks();
      }
      fsr_forget_operand(&op->op_opnd1);
      if (is_indf(&op->op_opnd1)) indirect_written();
      break;
    case TK_MOVF:
      track_movf(op, false);
      break;
    case TK_SWAPF:
    case TK_ROTF:
    case TK_SHIFTF:
      generic_update(op);
      break;
    case TK_BTFSC:
      resume = track_skip(op);
      cond = resume == op->op_next && op->op_serial;
      if (resume == op->op_next) resume = nullptr;
      break;
    case TK_DECFSZ:
      track_decfsz(op, false);
      cond = true;
      break;
    case TK_INCF:
      track_incdec(op, false);
      // Made a decfsz/incfsz: the op after it is conditional now.
      cond = op->op_kind == TK_DECFSZ;
      break;
    case TK_CALL:
    case TK_LCALL:
    case TK_FCALL:
    case TK_CALLW:
      track_call(op);
      break;
    case TK_ADDFSR: {
      // The pair named by the first operand: its low byte moves (when
      // known), its high byte may carry.
      asm_operand lo;
      lo.opnd_mode = OM_FILE;
      expr_abs(&lo.opnd_value, op->op_opnd1.opnd_value.v_offs == 1 ? 6 : 4);
      asm_operand hi = lo;
      expr_abs(&hi.opnd_value, lo.opnd_value.v_offs + 1);
      const asm_value *k = &op->op_opnd2.opnd_value;
      if (fsr_known(&lo) && fsr_value(&lo) != 0 && k->v_rtype == VK_ABS)
        fsr_set(&lo, fsr_value(&lo) + (uint32_t)(k->v_offs & 0xFF));
      else
        fsr_forget_operand(&lo);
      fsr_forget_operand(&hi);
      break;
    }
    case TK_MOVIW:
    case TK_MOVWI:
      // Either may step its FSR pair; moviw loads W from memory.
      fsr_forget(15);
      if (op->op_kind == TK_MOVIW)
        forget_w();
      else
        forget_wreg();
      break;
    case TK_LITOP:
      track_literal_op(op);
      break;
    case TK_RETURN:
      track_return(op);
      forget_w();
      break;
    case TK_RETLW:
      forget_w();
      break;
    case TK_MOVLW:
      resume = track_movlw(op);
      break;
    case TK_NOARG:
      if (op->op_subop == SUB_CLRW) {
        asm_operand zero;
        zero.opnd_mode = OM_LIT;
        expr_abs(&zero.opnd_value, 0);
        set_wlit(&zero);
      }
      break;
    case TK_MOVLB:
      forget_wreg();
      break;
    case TK_BANKSEL:
    case TK_BANKISEL:
      forget_wreg();
      forget_banks();
      fsr_forget(15);
      break;
    case TK_MOVWF:
      track_movwf(op, false);
      break;
    case TK_CLRF:
      track_clrf(op, false);
      break;
    case TK_GOTO:
    case TK_LJMP:
    case TK_PAGESEL:
    case TK_EQU:
    case TK_SET:
    case TK_TITLE:
    case TK_MESSG:
      break;
    default:
      // Anything else may change W, the registers it mirrors, or an FSR.
      forget_everything();
      break;
    }
    if (resume) {
      next = resume;
      cond = false;
      continue;
    }
    if (op->op_serial && ends_flow(op)) forget_everything();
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

bool (*optimise_extra_rule)(asm_symbol *psect);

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
    if (optimise_extra_rule && optimise_extra_rule(p)) any = true;
    if (!any || stopped) break;
  }
  loopguard_free(passes);
  // Once per psect, also when the psect is optimised again later.
  static PtrSet *stopped_psects;
  if (!stopped_psects) stopped_psects = ptrset_new(nullptr);
  if (stopped && !ptrset_contains(stopped_psects, p)) {
    ptrset_add(stopped_psects, p);
    alert_num(2080, cache_sprintf("optimisation of psect \"%s\" stopped after %u passes", p->s_name,
                                  limit));
  }
}

static void merge_loop(void) {
  for (int i = 0; i < 1000 && !asm_opt.no_merge && merge_psects(); i++) {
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
  rebuild_all_refs();
  for (uint32_t i = 0; i < vec_size(code_psects); i++)
    optimise_psect((asm_symbol *)vec_elementAt(code_psects, i));
  rebuild_all_refs();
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
