// The scan of the start of main: reads mark an object, first assignments
// list it, branches end the scan.
#include "mainentry.h"
#include "space.h"
#include "types.h"
#include <unordered_map>
#include <unordered_set>

namespace {
// The objects moved out of the clearing, in the order they moved, and the
// same objects as a set for the membership test.
Vector *moved;
std::unordered_set<const cg_symbol *> moved_set;
// The bodies the scan is inside (main, then each callee entered): the
// recursion marks are not set yet when the scan runs, so a call back into
// one of them is found here.
Vector *scanning;
// Callee bodies already scanned and whether they were scanned whole: a
// second scan of a body decides nothing new, and a call tree that calls
// the same functions many times is scanned in linear time.
std::unordered_map<const func_rec *, bool> scanned;

bool listed(const cg_symbol *s) {
  return moved_set.count(s) != 0;
}

// Still cleared by the start-up code as far as the scan knows.
bool cleared(const cg_symbol *s) {
  return s && symInitList(s) == IL_BSS && !listed(s);
}

bool candidate(const cg_symbol *s) {
  if (!cleared(s) || (s->s_track & TR_READFIRST) || s->s_section) return false;
  cg_type *t = typeNoQual(s->s_type);
  return t && t->t_item != T_ARRAY && !typeIsStruct(t);
}

// Out of the clearing: onto the list of objects the start-up code leaves
// alone.
void move(cg_symbol *s) {
  if (!moved) moved = vec_newDefault();
  if (moved_set.insert(s).second) vec_add(moved, s);
  symSetInitList(s, IL_NV);
}

bool is_call(const cg_node *n) {
  return n->t_op == CALL || n->t_op == OP_CALLZAP;
}

bool has_operands(const cg_node *n) {
  return opArity(n->t_op) == UNARY || opArity(n->t_op) == BINARY;
}

// Marks every object the tree reads (an assignment's target is not read
// by a plain "=", but is by a compound one).
void mark_reads(const cg_node *n) {
  if (!n) return;
  if (n->t_op == ID) {
    if (cleared(n->t_sym)) n->t_sym->s_track |= TR_READFIRST;
    return;
  }
  for (uint32_t i = 0; n->t_args && i < vec_size(n->t_args); i++)
    mark_reads((const cg_node *)vec_elementAt(n->t_args, i));
  if (opArity(n->t_op) == BINARY) mark_reads(n->t_right);
  if (!has_operands(n)) return;
  const cg_node *l = n->t_left;
  if (n->t_op == ASSIGN && l && l->t_op == ID) return;
  if (is_call(n) && l && l->t_op == ID) return; // the designator
  mark_reads(l);
}

bool volatile_sym(const cg_symbol *s) {
  if (!s) return false;
  if (s->s_flags & SF_VOLACCESS) return true;
  for (const cg_type *t = s->s_type; t && t->t_item == T_QUAL; t = t->t_sub)
    if (t->t_quals & Q_VOLATILE) return true;
  return false;
}

// A volatile or special access (it may enable an interrupt that reads
// the objects), or in-line assembly.
bool special(const cg_node *n) {
  if (!n) return false;
  if ((n->t_flag & NODEVOLATILE) || n->t_op == OP_ASM || volatile_sym(n->t_sym)) return true;
  for (uint32_t i = 0; n->t_args && i < vec_size(n->t_args); i++)
    if (special((const cg_node *)vec_elementAt(n->t_args, i))) return true;
  if (opArity(n->t_op) == BINARY && special(n->t_right)) return true;
  return has_operands(n) && special(n->t_left);
}

// The calls of a statement in evaluation order (arguments first).
void calls_in(cg_node *n, Vector *out) {
  if (!n) return;
  for (uint32_t i = 0; n->t_args && i < vec_size(n->t_args); i++)
    calls_in((cg_node *)vec_elementAt(n->t_args, i), out);
  if (opArity(n->t_op) == BINARY) calls_in(n->t_right, out);
  if (has_operands(n)) calls_in(n->t_left, out);
  if (is_call(n)) vec_add(out, n);
}

// The callee bodies of the statement's calls, scanned in turn; false when
// a call ends the scan.
bool scan_calls(cg_node *t) {
  Vector *calls = vec_newDefault();
  calls_in(t, calls);
  bool ok = true;
  for (uint32_t i = 0; ok && i < vec_size(calls); i++) {
    cg_node *c = (cg_node *)vec_elementAt(calls, i);
    cg_node *l = c->t_left;
    if (!l || l->t_op != ID || (l->t_sym->s_track & (TR_BUILTIN | 0x80000000u))) {
      ok = false;
      break;
    }
    // Arguments are read before the callee runs.
    for (uint32_t k = 0; c->t_args && k < vec_size(c->t_args); k++)
      mark_reads((cg_node *)vec_elementAt(c->t_args, k));
    if (opArity(c->t_op) == BINARY) mark_reads(c->t_right);
    func_rec *body = l->t_sym->s_func;
    if (!body) continue;
    if (scanning && vec_indexOf(scanning, body) >= 0) {
      ok = false; // a recursive call
      break;
    }
    auto done = scanned.find(body);
    if (done == scanned.end()) done = scanned.emplace(body, scanMainEntry(body)).first;
    ok = done->second;
  }
  vec_destroy(calls);
  return ok;
}

// Below an assignment's right operand, to the first node that is not "=".
const cg_node *chain_end(const cg_node *n) {
  while (n && n->t_op == ASSIGN)
    n = n->t_right;
  return n;
}

bool assigns_zero(const cg_node *t) {
  const cg_node *e = chain_end(t->t_right);
  return e && e->t_op == CONST && e->t_val == 0;
}

// The rule for a node that is not "=": a compound assignment or control
// operator of a cleared object reads it.
void mark_compound(const cg_node *t) {
  if ((dopetab[t->t_op] & SIDEFX) && has_operands(t) && t->t_left && t->t_left->t_op == ID &&
      cleared(t->t_left->t_sym))
    t->t_left->t_sym->s_track |= TR_READFIRST;
}
} // namespace

namespace {
// The rule of one statement; rewrite: drop the assignments of 0 that only
// repeat the clearing, else leave the tree as it is.
cg_node *entry_rule(cg_node *t, bool first, bool rewrite) {
  if (!t) return t;
  if (t->t_op != ASSIGN) {
    mark_compound(t);
    return t;
  }
  cg_node *l = t->t_left, *r = t->t_right;
  if (l && l->t_op == ID && candidate(l->t_sym)) {
    if (first && assigns_zero(t)) return entry_rule(r, first, rewrite);
    move(l->t_sym);
  }
  if (!r) return t;
  if (r->t_op != ASSIGN) {
    mark_compound(r);
    return t;
  }
  cg_node *rl = r->t_left;
  if (rl && rl->t_op == ID && candidate(rl->t_sym)) {
    if (first && assigns_zero(r)) {
      cg_node *n = entry_rule(r->t_right, first, rewrite);
      if (rewrite) t->t_right = n;
      return t;
    }
    move(rl->t_sym);
  }
  cg_node *n = entry_rule(r->t_right, first, rewrite);
  if (rewrite) r->t_right = n;
  return t;
}
} // namespace

cg_node *markEntryAssigns(cg_node *t, bool first) {
  return entry_rule(t, first, true);
}

namespace {
bool scan_body(func_rec *body);
}

bool scanMainEntry(func_rec *body) {
  if (!scanning) scanning = vec_newDefault();
  vec_add(scanning, body);
  bool whole = scan_body(body);
  vec_removeAt(scanning, vec_size(scanning) - 1);
  return whole;
}

namespace {
bool scan_body(func_rec *body) {
  bool first = true;
  for (uint32_t i = 0; body && body->f_trees && i < vec_size(body->f_trees); i++) {
    cg_node *t = (cg_node *)vec_elementAt(body->f_trees, i);
    if (!t) continue;
    // The function's own entry label is no label inside the code.
    if (i == 0 && t->t_op == LABEL) continue;
    if (t->t_op == CBRANCH || t->t_op == OP_JUMP || t->t_op == OP_SWITCH || special(t))
      return false;
    if (t->t_op == LABEL) {
      first = false;
      continue;
    }
    if (!scan_calls(t)) return false;
    if (is_call(t)) continue;
    mark_reads(t);
    // The trees stay as they are: only the decisions are kept.
    entry_rule(t, first, false);
  }
  return true;
}
} // namespace

Vector *mainEntryMoved(void) {
  if (!moved) moved = vec_newDefault();
  return moved;
}

void mainEntryReset(void) {
  if (moved) vec_removeAll(moved);
  moved_set.clear();
  scanned.clear();
}
