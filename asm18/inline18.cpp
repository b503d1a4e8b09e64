// Function inlining of qvasm18 (inline18.h).
#include "inline18.h"
#include "alert.h"
#include "driver.h"
#include "expr.h"
#include "grammar.tab.h"
#include "hash.h"
#include "ops.h"
#include "size18.h"
#include "strcache.h"
#include "symbols.h"
#include "target.h"
#include "vector.h"
#include <cstring>
#include <initializer_list>

// INLINE_OK and INLINE_NOT are both nonzero, so that 0 in p_inlinestate can mean not judged yet.
enum { INLINE_SWEEPS = 8, INLINE_OK = 1, INLINE_NOT = 2, AUTO_MAX_BYTES = 7 };

// Functions copied at least once and not marked to be kept, gathered by copy_body for
// inline_finish to delete.
static Vector *inlined_psects;
// instance numbers the copied bodies and label_counter the "iL" labels, so names stay distinct
// across psects. Neither is reset here.
static uint32_t instance, label_counter;

static bool is_end(const asm_op *op) {
  return !op || op->op_kind == 0;
}
static bool is_label(const asm_op *op) {
  return op->op_kind == TK_IDENT || op->op_kind == TK_NUMBER;
}
static bool end_label(const asm_op *op) {
  return op->op_kind == TK_IDENT && op->op_label &&
         cache_hasPrefix(op->op_label->s_name, "__end_of");
}
static asm_op *prev_insn(asm_op *op) {
  asm_op *p = op->op_prev;
  while (p && p->op_kind && is_label(p))
    p = p->op_prev;
  return p && p->op_kind ? p : nullptr;
}
// Labels between the skip and op are passed over, since they make no code. A skip passes over one
// instruction, so what it controls must not be replaced by several.
static bool follows_skip(asm_op *op) {
  asm_op *p = prev_insn(op);
  return p && op_is_skip(p);
}
static bool indir(const asm_op *op) {
  return op->op_remark && strncmp(op->op_remark, ";indir", 6) == 0;
}

bool plain_code_psect(const asm_symbol *p) {
  if (!p->s_name || !*p->s_name || (p->s_flags & (S_ABS | S_OVRLD | S_NOTE))) return false;
  uint32_t o = p->s_psect.p_optim;
  // With an optim list given (bit 0), the list must include 0x10.
  if ((o & 0x1) && !(o & 0x10)) return false;
  const char *cls = p->s_psect.p_class ? p->s_psect.p_class->s_name : "";
  return strcmp(cls, "CODE") == 0 && strstr(p->s_name, "text") &&
         !cache_hasPrefix(p->s_name, "swtext");
}

// True for an op that would not work when copied to another place or with its returns turned into
// jumps. One such op rules out the whole function.
static bool fails_strict(asm_op *op) {
  // "$" is the op's own address and would mean another place in the copy.
  for (const asm_operand *o : {&op->op_opnd1, &op->op_opnd2})
    if (o->opnd_mode != OM_NONE && o->opnd_value.v_rtype == VK_DOLLAR) return true;
  switch (op->op_kind) {
  case TK_RCALL_OP:
  case TK_CALLW_OP:
  case TK_DS:
  case TK_ALIGN:
  case TK_ORG:
  case TK_NUMBER:
    return true;
  case TK_RET_OP:
    return op->op_subop != 0x0012; // retfie, or a fast return
  case TK_RETLW_OP:
    return follows_skip(op); // its copy is two ops
  case TK_BRA_OP:
  case TK_BCOND_OP:
  case TK_GOTO_OP: {
    const asm_value *v = &op->op_opnd1.opnd_value;
    // Jumps have to go to a plain local label, which copy_body can exchange for its copy. Offsets
    // from other expressions and global targets are refused.
    return v->v_rtype != VK_SYM || !v->v_base || (v->v_base->s_flags & S_GLOBAL);
  }
  case TK_DB:
    // A dw whose first value is 0FFFFh passes, being the word used as an errata NOP. Other data is
    // refused.
    return !(op->op_subop == 2 && op->op_data && op->op_data->value.v_rtype == VK_ABS &&
             op->op_data->value.v_offs == 0xFFFF);
  default:
    return false;
  }
}

// Strict judges p as a function to be copied and remembers the answer. Otherwise p is the caller,
// which merely needs an "__end_of" label.
static bool can_inline(bool strict, asm_symbol *p, const char *name) {
  asm_psect &pp = p->s_psect;
  // Because of the stored answer, 1433 is given once for a function and not at every call to it.
  if (strict && pp.p_inlinestate) return pp.p_inlinestate == INLINE_OK;
  bool ok = false;
  const asm_op *failed = nullptr;
  for (asm_op *op = ps_first(p); !is_end(op); op = op->op_next) {
    // The scan ends here, so ops after the end label are not judged. A psect without such a label
    // leaves ok false.
    if (end_label(op)) {
      ok = !strict || plain_code_psect(p);
      break;
    }
    if (op->op_kind == TK_IDENT && op->op_label && inline_names &&
        hash_haskey(inline_names, op->op_label->s_name))
      pp.p_keep = 1;
    if (strict && fails_strict(op)) {
      failed = op;
      break;
    }
  }
  if (!strict) return ok;
  pp.p_inlinestate = ok ? INLINE_OK : INLINE_NOT;
  // Reported just for functions marked inline. failed stays null when the psect was refused for
  // its name, class or flags or has no end label, and then no op is pointed at.
  if (!ok && pp.p_inline && name) {
    if (failed) op_report_at(failed, true);
    alert_num(1433, name);
    alert_use_cposition(nullptr, 0);
  }
  return ok;
}

static asm_op *callee_label(const asm_op *c) {
  const asm_value *v = &c->op_opnd1.opnd_value;
  if (v->v_rtype != VK_SYM || !v->v_base || v->v_offs) return nullptr;
  return v->v_base->s_defop;
}

// Both psects have the 0x100 bit clear, or both have it set and share a group number.
static bool same_group(const asm_symbol *a, const asm_symbol *b) {
  bool ga = (a->s_psect.p_optim & 0x100) != 0, gb = (b->s_psect.p_optim & 0x100) != 0;
  if (!ga && !gb) return true;
  return ga && gb && a->s_psect.p_group == b->s_psect.p_group;
}

// The psect of the function a call would copy, or null.
static asm_symbol *candidate(asm_op *c, asm_symbol *caller) {
  // A call with the fast bit 0x100 is left alone, as its return would have to restore the shadow
  // registers.
  if (c->op_kind != TK_CALL_OP || (c->op_subop & 0x100)) return nullptr;
  asm_op *l = callee_label(c);
  asm_symbol *f = l ? l->op_psect : nullptr;
  if (!f || f == caller || (f->s_flags & S_NOTE) || !same_group(f, caller)) return nullptr;
  const char *name = c->op_opnd1.opnd_value.v_base->s_name;
  if (f->s_psect.p_inline) return can_inline(true, f, name) ? f : nullptr;
  if (!asm_opt.auto_inline || !can_inline(true, f, name) || !plain_code_psect(f)) return nullptr;
  // p_top must be current before it is compared. The limit of 7 bytes lets through at most three
  // instruction words.
  size_one_psect(f);
  if (f->s_psect.p_top > AUTO_MAX_BYTES) return nullptr;
  // A function inlined for its size alone stays in the program, unlike one marked inline, which
  // may be deleted.
  f->s_psect.p_keep = 1;
  return f;
}

// A new label op after op, of a pinned symbol.
static asm_op *new_label(asm_op *after, const char *name, const asm_op *site) {
  asm_symbol *s = sym_add(name, 0);
  s->s_refcnt = SYM_PINNED;
  asm_op *l = op_new();
  l->op_kind = TK_IDENT;
  l->op_label = s;
  l->op_flags |= OP_REACHED;
  l->op_callstack = site->op_callstack;
  l->op_file = site->op_file;
  l->op_line = site->op_line;
  // The op is put into the list first, and its op_psect is then read for the symbol.
  op_insert_after(after, l);
  s->s_defop = l;
  s->s_labpsect = l->op_psect;
  s->s_flags &= ~(uint64_t)S_UNDEF;
  return l;
}

// The copy keeps the file and line of its source but takes the call stack of the call site. Of the
// flags just the three named here are carried over; label references are not.
static asm_op *copy_op(const asm_op *src, const asm_op *site) {
  asm_op *n = op_new();
  n->op_kind = src->op_kind;
  n->op_subop = src->op_subop;
  n->op_dest = src->op_dest;
  n->op_access = src->op_access;
  n->op_indexed = src->op_indexed;
  n->op_remark = src->op_remark;
  n->op_file = src->op_file;
  n->op_line = src->op_line;
  n->op_value = src->op_value;
  n->op_text = src->op_text;
  n->op_flags = (src->op_flags & (OP_VOLATILE | OP_ASIS | OP_VOLSFR)) | OP_REACHED;
  n->op_callstack = site->op_callstack;
  n->op_opnd1.opnd_mode = src->op_opnd1.opnd_mode;
  copyexpr(&n->op_opnd1.opnd_value, &src->op_opnd1.opnd_value);
  n->op_opnd2.opnd_mode = src->op_opnd2.opnd_mode;
  copyexpr(&n->op_opnd2.opnd_value, &src->op_opnd2.opnd_value);
  // tail points at the link to fill next, which keeps the data items in their order.
  asm_dbitem **tail = &n->op_data;
  for (const asm_dbitem *d = src->op_data; d; d = d->next) {
    asm_dbitem *c = (asm_dbitem *)xmalloc(sizeof(asm_dbitem));
    c->next = nullptr;
    copyexpr(&c->value, &d->value);
    *tail = c;
    tail = &c->next;
  }
  return n;
}

static asm_op *jump_to(int kind, uint16_t code, asm_symbol *target) {
  asm_op *j = op_new();
  j->op_kind = (uint32_t)kind;
  j->op_subop = code;
  j->op_opnd1.opnd_mode = OM_ADDR;
  expr_symref(&j->op_opnd1.opnd_value, target);
  j->op_flags |= OP_REACHED;
  return j;
}

// Copies f's body after l1 (up to its "__end_of" label); its returns jump
// to l2.  True when the copy holds calls that may be inlined in turn.
static bool copy_body(asm_symbol *f, asm_op *l1, asm_op *l2, asm_op *site) {
  instance++;
  // Queued once, however many calls are replaced, and not at all when the function is to be kept.
  if (!f->s_psect.p_keep && vec_indexOf(inlined_psects, f) < 0) vec_add(inlined_psects, f);
  HashTable *names = hash_new(127, hash_strHash, hash_strCmp);
  Vector *jumps = vec_newDefault();
  bool more = false;
  asm_op *prev = l1;
  for (asm_op *op = ps_first(f); !is_end(op) && !end_label(op); op = op->op_next) {
    if (op->op_kind == TK_IDENT && op->op_label) {
      const char *name = op->op_label->s_name;
      // Each body label gets a copy with the instance in its name: in instance 3, "l5" becomes
      // "i3Ll5". The map from old name to new symbol serves the fix-up at the end.
      prev = new_label(prev, cache_sprintf("i%luL%s", (unsigned long)instance, name), site);
      hash_replace(names, name, prev->op_label);
      continue;
    }
    asm_op *n = nullptr;
    // A return with an ";indir" remark is not turned into a jump but copied as it is.
    if (op->op_kind == TK_RET_OP && !indir(op)) {
      n = jump_to(TK_GOTO_OP, 0xEF00, l2->op_label);
    } else if (op->op_kind == TK_RETLW_OP && !indir(op)) {
      // retlw k becomes movlw k and a goto to l2, so that W still holds k. These two ops are why
      // fails_strict refuses a retlw under a skip.
      asm_op *m = copy_op(op, site);
      m->op_kind = TK_MOVLW_OP;
      m->op_subop = 0x0E00;
      prev = op_insert_after(prev, m);
      n = jump_to(TK_GOTO_OP, 0xEF00, l2->op_label);
    } else {
      n = copy_op(op, site);
      bool jump = n->op_kind == TK_GOTO_OP || n->op_kind == TK_BRA_OP ||
                  n->op_kind == TK_BCOND_OP || n->op_kind == TK_CALL_OP;
      // Jumps are gathered and not mended at once, as a forward target has no copy yet.
      if (jump && n->op_opnd1.opnd_value.v_rtype == VK_SYM) vec_add(jumps, n);
      // Tested against the psect that receives the copy, so a call back to the caller itself does
      // not ask for another sweep.
      if (n->op_kind == TK_CALL_OP && candidate(n, site->op_psect)) more = true;
    }
    prev = op_insert_after(prev, n);
  }
  // Jumps to labels of the body go to their copies.
  for (uint32_t i = 0; i < vec_size(jumps); i++) {
    asm_op *j = (asm_op *)vec_elementAt(jumps, i);
    asm_value *v = &j->op_opnd1.opnd_value;
    // A name not in the map lies outside the body, as for a call to another function, and the
    // target stays.
    if (asm_symbol *c = (asm_symbol *)hash_get(names, v->v_base->s_name)) v->v_base = c;
  }
  vec_destroy(jumps);
  hash_destroy(names);
  return more;
}

void inline_psect_calls(asm_symbol *p) {
  if (!inlined_psects) inlined_psects = vec_newDefault();
  if ((p->s_flags & S_NOTE) || !can_inline(false, p, nullptr)) return;
  // Each sweep inlines the calls that the one before copied in. The limit ends what functions
  // calling each other could otherwise continue without end.
  for (int sweep = 0; sweep < INLINE_SWEEPS; sweep++) {
    bool more = false, any = false;
    for (asm_op *op = ps_first(p), *next; !is_end(op); op = next) {
      next = op->op_next;
      if (op->op_kind != TK_CALL_OP || follows_skip(op)) continue;
      asm_symbol *f = candidate(op, p);
      if (!f) continue;
      // l1 marks the start of the copy and l2 the place after it, where the returns go. Both stand
      // after the call until it is released.
      asm_op *l1 = new_label(op, cache_sprintf("iL%u", ++label_counter), op);
      asm_op *l2 = new_label(l1, cache_sprintf("iL%u", ++label_counter), op);
      if (copy_body(f, l1, l2, op)) more = true;
      // The walk resumes behind the copy, leaving the calls inside it to the next sweep.
      next = l2->op_next;
      // Released last, since copy_body still reads the call as its site.
      op_release(op);
      any = true;
    }
    if (!more || !any) break;
  }
}

// A label of psect q named anywhere in the tree.
static bool names_label_of(const asm_value *v, const asm_symbol *q, int depth) {
  if (!v || depth > 200) return false;
  // The VK_SEG bit is masked off, so that form of a symbol counts as a reference too.
  if ((v->v_rtype & ~VK_SEG) == VK_SYM && v->v_base) {
    const asm_op *l = v->v_base->s_defop;
    if ((l && l->op_psect == q) || v->v_base->s_labpsect == q) return true;
  }
  return names_label_of(v->v_left, q, depth + 1) || names_label_of(v->v_right, q, depth + 1);
}

// Whether op names a label of q: a jump, a call, an operand or a datum.
static bool names_into(const asm_op *op, const asm_symbol *q) {
  if (names_label_of(&op->op_opnd1.opnd_value, q, 0) ||
      names_label_of(&op->op_opnd2.opnd_value, q, 0))
    return true;
  for (const asm_dbitem *d = op->op_data; d; d = d->next)
    if (names_label_of(&d->value, q, 0)) return true;
  return false;
}

static bool reached_from_elsewhere(const asm_symbol *q) {
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    asm_symbol *p = ((psect_node *)vec_elementAt(ps_list, i))->pn_psect;
    // References from within q do not count, so a function that calls itself can still be deleted.
    if (p == q) continue;
    for (asm_op *op = ps_first(p); !is_end(op); op = op->op_next)
      if (op->op_kind != TK_IDENT && names_into(op, q)) return true;
  }
  return false;
}

void inline_finish(void) {
  for (uint32_t i = 0; inlined_psects && i < vec_size(inlined_psects); i++) {
    asm_symbol *q = (asm_symbol *)vec_elementAt(inlined_psects, i);
    if (q->s_psect.p_keep || reached_from_elsewhere(q)) {
      // Recorded so that the function keeps its code when some other psect still names one of its
      // labels.
      q->s_psect.p_keep = 1;
      continue;
    }
    for (asm_op *op = ps_first(q), *next; !is_end(op); op = next) {
      next = op->op_next;
      const char *n = op->op_kind == TK_IDENT && op->op_label ? op->op_label->s_name : nullptr;
      // Labels that begin with "_" or "iL" stay in the emptied psect, and the other labels and all
      // other ops go.
      if (n && (n[0] == '_' || cache_hasPrefix(n, "iL"))) continue;
      if (op->op_kind == TK_IDENT)
        remove_label(op);
      else
        op_release(op);
    }
    // Without its code the psect also leaves the list of code psects.
    if (code_psects) vec_remove(code_psects, q);
  }
}
