// Function inlining.
#include "inline.h"
#include "alert.h"
#include "chip.h"
#include "driver.h"
#include "expr.h"
#include "hash.h"
#include "opquery.h"
#include "ops.h"
#include "sizing.h"
#include "strcache.h"
#include "symbols.h"
#include "tokens.h"
#include "track.h"
#include "vector.h"
#include <cstdlib>
#include <cstring>

// Replaces calls by copies of the called function's ops, editing the linked op lists in place.
// inline_psect walks one caller: is_inlinable judges the caller and its callees, chosen picks the
// calls, and inline_copy writes the body between two new labels that take the call's place.
// Verdicts stay in p_inlinestate on the psect, and copied bodies are queued in inlined_psects.
// inline_finish empties the queued psects that need not be kept, so it has to run after the last
// inline_psect, which still copies from those bodies.
enum { INLINE_ROUNDS = 8, INLINE_OK = 1, INLINE_NOT = 2 };

static Vector *inlined_psects;
// Numbers the copies, so that the labels of two copies of one function get different names.
static uint32_t inline_instance;
static Vector *warned; // callees named by 1433 already

static bool is_end(const asm_op *op) {
  return !op || !op->op_kind;
}

static void warn_once(const char *name, const asm_op *at) {
  if (!warned) warned = vec_newDefault();
  name = cache_string(name);
  if (vec_indexOf(warned, name) >= 0) return;
  vec_add(warned, name);
  if (at) op_report_at(at, true);
  alert_num(1433, name);
  alert_use_cposition(nullptr, 0);
}

// Searches the whole expression tree for a TLAB value; VK_ABS and VK_SYM are leaves, and a missing
// child counts as no match.
static bool tlab_operand(const asm_value *v) {
  if (!v) return false;
  if (v->v_rtype == VK_TLABFWD || v->v_rtype == VK_TLABBACK) return true;
  if (v->v_rtype == VK_ABS || v->v_rtype == VK_SYM) return false;
  return tlab_operand(v->v_left) || tlab_operand(v->v_right);
}

// Whether psect p holds a function that can be copied (mode 1: as a
// callee).  Decided once per psect.
static bool is_inlinable(int mode, asm_symbol *p, const char *name) {
  // Zero means not yet decided; later calls get the stored verdict and skip the scan and its
  // warning.
  if (p->s_psect.p_inlinestate) return p->s_psect.p_inlinestate == INLINE_OK;
  bool kor12 = isAnyKOR12(), ok = false;
  asm_op *fnlabel = nullptr;
  for (asm_op *op = ps_first(p); !ok && op != ps_end(p); op = op->op_next) {
    if (kor12 && fnlabel) break;
    // Leaves the scan with ok still false, which ends in INLINE_NOT.
    if (tlab_operand(&op->op_opnd1.opnd_value)) break;
    switch (op->op_kind) {
    case TK_RETURN:
      // Subop 5 is retfie in the keyword table. inline_copy turns returns into plain jumps, which
      // would lose what retfie does beyond returning.
      if (mode == 1 && op->op_subop == 5) goto fail;
      continue;
    case TK_RETLW:
      // Its copy is two ops (movlw, ljmp): a skip before it would skip
      // only the first.
      if (skip_guarded(op)) goto fail;
      continue;
    // Any of these ahead of the end label rules the psect out in both modes, so a caller holding
    // one gets no calls inlined either.
    case TK_DS:
    case TK_DB:
    case TK_ORG:
    case TK_ALIGN:
    case TK_NUMBER:
      goto fail;
    case TK_GOTO:
    case TK_LJMP:
      // inline_copy finds the new target of a jump by its symbol's name, so the target must be a
      // plain symbol. A jump to a global label that has a defining op is refused as well.
      if (mode == 1) {
        const asm_value *v = &op->op_opnd1.opnd_value;
        if (v->v_rtype != VK_SYM || !v->v_base) goto fail;
        asm_op *l = v->v_base->s_defop;
        if (l && op_is_label(l) && (v->v_base->s_flags & S_GLOBAL)) goto fail;
      }
      continue;
    case TK_IDENT: {
      const char *n = op->op_label ? op->op_label->s_name : "";
      // Only this label makes a body complete: the loop stops on it, and a psect without one is
      // never inlinable.
      if (cache_hasPrefix(n, "__end_of"))
        ok = true;
      else if (name && strcmp(n, name) == 0)
        fnlabel = op;
      if (inline_names && hash_haskey(inline_names, n)) p->s_psect.p_keep = 1;
      continue;
    }
    default:
      continue;
    }
  }
  if (ok && mode == 1 && vec_indexOf(pa_default_group, p) < 0) ok = false;
  // On a KOR12 chip even a complete body falls through to INLINE_NOT, without the warning.
  if (ok && !kor12) {
    p->s_psect.p_inlinestate = INLINE_OK;
    return true;
  }
fail:
  p->s_psect.p_inlinestate = INLINE_NOT;
  if (p->s_psect.p_inline && name && !kor12) warn_once(name, fnlabel);
  return false;
}

static asm_symbol *callee_psect(const asm_op *c) {
  switch (c->op_kind) {
  case TK_CALL:
  case TK_CALLW:
  case TK_LCALL:
  case TK_FCALL:
    break;
  default:
    return nullptr;
  }
  asm_symbol *q = expr_psect(&c->op_opnd1.opnd_value);
  if (!q || !c->op_psect || !psect_compat(q, c->op_psect) || (q->s_flags & S_NOTE)) return nullptr;
  return q;
}

static const char *callee_name(const asm_op *c) {
  const asm_value *v = &c->op_opnd1.opnd_value;
  return v->v_rtype == VK_SYM && v->v_base ? v->v_base->s_name : nullptr;
}

static bool inline_candidate(const asm_op *c) {
  asm_symbol *q = callee_psect(c);
  return q && is_inlinable(1, q, callee_name(c)) && q->s_psect.p_inline;
}

// More than a test: accepting a callee sets p_keep, so its own body survives inline_finish. The
// size compared is p_top less one: with a far call cost of 4, a p_top of 5 is accepted and 6 is
// refused.
static bool auto_inline_candidate(const asm_op *c) {
  asm_symbol *q = callee_psect(c);
  if (!asm_opt.auto_inline || !q || q->s_psect.p_inline || !is_inlinable(1, q, nullptr))
    return false;
  if (vec_indexOf(pa_default_group, q) < 0) return false;
  resize_psect(q);
  if (q->s_psect.p_top && q->s_psect.p_top - 1 > far_call_cost()) return false;
  q->s_psect.p_keep = 1;
  return true;
}

// A new label op (not linked) of a symbol outside the symbol table.
static asm_op *make_label(const char *name, bool global) {
  asm_op *l = op_fresh(TK_IDENT);
  l->op_flags = OP_REACHED;
  asm_symbol *s = sym_newlabel();
  s->s_name = name;
  s->s_flags = global ? S_GLOBAL | S_GLOBALSEEN : 0;
  s->s_refcnt = SYM_PINNED;
  s->s_defop = l;
  l->op_label = s;
  return l;
}

// The new op takes its psect and call stack from at, so copied code belongs to the caller.
// Returning op lets the caller chain insertions in order.
static asm_op *insert(asm_op *after, asm_op *op, const asm_op *at) {
  op_link(after, op);
  op->op_psect = at->op_psect;
  op->op_callstack = at->op_callstack;
  op->op_flags |= OP_REACHED;
  return op;
}

struct copied_label {
  const char *name;
  asm_op *copy;
};

static asm_op *copy_of(Vector *table, const char *name) {
  for (uint32_t i = 0; i < vec_size(table); i++) {
    copied_label *c = (copied_label *)vec_elementAt(table, i);
    if (strcmp(c->name, name) == 0) return c->copy;
  }
  return nullptr;
}

// The operand, the symbol's count and the op reference must change together, or the jump and its
// label disagree about who uses whom.
static void retarget_copy(asm_op *j, asm_op *label) {
  j->op_opnd1.opnd_value.v_base = label->op_label;
  label->op_label->s_refcnt++;
  op_addref(j, label);
}

// Copies the body from f (to its "__end_of" label) after a, returns and
// retlw becoming jumps to e; true when the copy holds a call still chosen.
static bool inline_copy(asm_op *f, asm_op *a, asm_op *e) {
  asm_symbol *q = f->op_psect;
  if (!inlined_psects) inlined_psects = vec_newDefault();
  // A kept psect is not queued for emptying, and the search keeps a psect from being queued twice.
  if (!q->s_psect.p_keep && vec_indexOf(inlined_psects, q) < 0) vec_add(inlined_psects, q);
  uint32_t n = ++inline_instance;
  Vector *table = vec_newDefault(), *fixups = vec_newDefault();
  bool nested = false, ended = false;
  asm_op *prev = a;
  for (asm_op *op = f; !is_end(op); op = op->op_next) {
    if (op_is_label(op) && op->op_label && cache_hasPrefix(op->op_label->s_name, "__end_of")) {
      ended = true;
      break;
    }
    if (op->op_flags & OP_DELETED) continue;
    switch (op->op_kind) {
    case TK_IDENT: {
      const char *name = op->op_label ? op->op_label->s_name : "";
      // In the third copy made, label "_add" becomes "i3L_add". The table still files it under
      // "_add", the name the body's jumps use.
      asm_op *l = make_label(cache_sprintf("i%uL%s", n, name), true);
      prev = insert(prev, l, a);
      copied_label *c = (copied_label *)xmalloc(sizeof(copied_label));
      *c = {name, l};
      vec_add(table, c);
      break;
    }
    // "retlw 5" becomes "movlw 5" and a jump to e; 11 is the subop of movlw in the keyword table.
    case TK_RETLW: {
      asm_op *m = op_new();
      copy_op(m, op);
      m->op_flags = 0;
      m->op_kind = TK_MOVLW;
      m->op_subop = 11;
      prev = insert(prev, m, a);
      prev = insert(prev, new_jump(TK_LJMP, e), a);
      break;
    }
    case TK_RETURN:
      prev = insert(prev, new_jump(TK_LJMP, e), a);
      break;
    case TK_GOTO:
    case TK_LJMP: {
      const asm_value *v = &op->op_opnd1.opnd_value;
      asm_op *j = op_fresh(TK_LJMP);
      j->op_opnd1.opnd_mode = OM_ADDR;
      j->op_opnd1.opnd_value = *v;
      // A backward jump finds its label already copied. A forward one does not yet, so it waits in
      // fixups until the whole body has been read.
      if (asm_op *l = v->v_base ? copy_of(table, v->v_base->s_name) : nullptr)
        retarget_copy(j, l);
      else
        vec_add(fixups, j);
      prev = insert(prev, j, a);
      break;
    }
    default: {
      // One such call is enough to ask for another round, so testing stops at the first.
      if (!nested && (op->op_kind == TK_CALL || op->op_kind == TK_FCALL))
        nested = inline_candidate(op) || auto_inline_candidate(op);
      asm_op *c = op_new();
      copy_op(c, op);
      c->op_flags = op->op_flags & (OP_ASIS | OP_VOLSFR | OP_VOLATILE);
      if (op->op_label) c->op_label = sym_clone(op->op_label);
      prev = insert(prev, c, a);
      break;
    }
    }
  }
  // A jump whose target is still not in the table leaves the body and keeps its original symbol.
  if (ended) {
    for (uint32_t i = 0; i < vec_size(fixups); i++) {
      asm_op *j = (asm_op *)vec_elementAt(fixups, i);
      const asm_value *v = &j->op_opnd1.opnd_value;
      if (asm_op *l = v->v_base ? copy_of(table, v->v_base->s_name) : nullptr) retarget_copy(j, l);
    }
  }
  for (uint32_t i = 0; i < vec_size(table); i++)
    free(vec_elementAt(table, i));
  vec_destroy(table);
  vec_destroy(fixups);
  return nested;
}

static uint32_t anon_labels;

// The calls of p chosen for inlining this round.
static bool chosen(const asm_op *c) {
  asm_symbol *q = callee_psect(c);
  if (!q) return false;
  // The explicit test comes first, so a psect flagged inline is not marked kept by the automatic
  // one.
  bool explicit_ = is_inlinable(1, q, callee_name(c)) && q->s_psect.p_inline;
  return explicit_ || auto_inline_candidate(c);
}

void inline_psect(asm_symbol *p) {
  if ((p->s_flags & S_NOTE) || !p->s_psect.p_node || !is_inlinable(0, p, nullptr)) return;
  // If a calls b and b calls c, round one puts b's body into a with its call of c, and round two
  // replaces that call. The limit also stops mutually recursive functions from growing without
  // end.
  for (int round = 0; round < INLINE_ROUNDS; round++) {
    bool nested = false;
    for (asm_op *c = ps_first(p), *next; c != ps_end(p); c = next) {
      next = c->op_next;
      if (!chosen(c)) continue;
      asm_symbol *q = callee_psect(c);
      // A function copied into its own psect would copy its own copy.
      if (q == p) {
        warn_once(callee_name(c) ? callee_name(c) : q->s_name, nullptr);
        continue;
      }
      asm_op *l1 = make_label(cache_sprintf("iL%u", ++anon_labels), false);
      asm_op *l2 = make_label(cache_sprintf("iL%u", ++anon_labels), false);
      // The order becomes c, l1, l2. The body goes in after l1, and its returns jump to l2.
      insert(c, l1, c);
      insert(l1, l2, c);
      nested |= inline_copy(ps_first(q), l1, l2);
      if (asm_symbol *fn = c->op_opnd1.opnd_value.v_base) note_inlined(fn, q, 1);
      // The call's reference to its target must be dropped while c still exists.
      asm_op *t = jump_target(c);
      if (t) op_dropref(c, t);
      op_release(c);
      // The walk resumes behind the copy, so calls inside it wait for the next round.
      next = l2->op_next;
    }
    if (!nested) return;
  }
  // Calls still chosen after the last round stay calls.
  for (asm_op *c = ps_first(p); c != ps_end(p); c = c->op_next)
    if (callee_psect(c) && chosen(c)) warn_once(callee_name(c) ? callee_name(c) : "", nullptr);
}

static bool reaches_into(const asm_op *op, const asm_symbol *q) {
  switch (op->op_kind) {
  case TK_GOTO:
  case TK_LJMP:
  case TK_CALL:
  case TK_CALLW:
  case TK_LCALL:
  case TK_FCALL: {
    asm_op *t = jump_target((asm_op *)op);
    return (t && t->op_psect == q) || expr_psect(&op->op_opnd1.opnd_value) == q;
  }
  default:
    return false;
  }
}

void inline_finish(void) {
  rebuild_all_refs();
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    asm_symbol *q = ((psect_node *)vec_elementAt(ps_list, i))->pn_psect;
    if (!q->s_psect.p_inline) continue;
    // Setting p_keep also ends this loop, as one outside reference is enough. References from
    // within q do not count.
    for (uint32_t k = 0; k < vec_size(ps_list) && !q->s_psect.p_keep; k++) {
      asm_symbol *p = ((psect_node *)vec_elementAt(ps_list, k))->pn_psect;
      if (p == q) continue;
      for (asm_op *op = ps_first(p); op != ps_end(p); op = op->op_next)
        if (reaches_into(op, q)) {
          q->s_psect.p_keep = 1;
          break;
        }
    }
  }
  for (uint32_t i = 0; inlined_psects && i < vec_size(inlined_psects); i++) {
    asm_symbol *q = (asm_symbol *)vec_elementAt(inlined_psects, i);
    // p_keep may have been set after the psect was queued, by the search above or by a later
    // automatic choice.
    if (q->s_psect.p_keep || vec_indexOf(ps_list, q->s_psect.p_node) < 0) continue;
    for (asm_op *op = ps_first(q), *next; op != ps_end(q); op = next) {
      next = op->op_next;
      const char *name = op_is_label(op) && op->op_label ? op->op_label->s_name : nullptr;
      // A global "_main" and an end label such as "iL7" stay, while a copied label such as
      // "i3L_add" is released.
      bool keep = name && (((op->op_label->s_flags & S_GLOBAL) && name[0] == '_') ||
                           cache_hasPrefix(name, "iL"));
      if (!keep) op_release_linked(op);
    }
  }
}
