// Volatility and operand interference of expression trees.
#include "interfere.h"
#include "alert.h"
#include "match.h"
#include "ptrgraph.h"
#include "space.h"
#include "sym.h"
#include "types.h"
#include <cstring>

namespace {

// Works out whether an expression tree has effects or volatile accesses, and whether two operands
// may touch the same object. nodeVolatility merges bits upwards from the operands, while
// nodeOperandsInterfere collects each operand's symbols, adds what its dereferences may point at
// and compares the two sets. Answers are kept in the node's t_flag. Both depend on
// pointGraphCompleted: before it is set, stores through pointers count and dereferences are
// unresolved, so answers cached early can be more cautious than later ones.
bool volatileType(const cg_type *t) {
  return t && (typeQuals(t) & Q_VOLATILE);
}

bool inStackSpace(const cg_symbol *s) {
  return s && s->s_space && s->s_space->v_name && strcmp(s->s_space->v_name, "STACK") == 0;
}

// The store of an assignment: not counted when it goes through a pointer
// known to have no targets, or to an object on the stack.
bool storeCounts(const cg_node *target) {
  if (!target) return true;
  if (target->t_op == STAR && pointGraphCompleted) {
    const ptr_target *rec = target->t_left ? target->t_left->t_point : nullptr;
    if (!rec || !rec->p_pointees || ptrset_queryEmpty(rec->p_pointees)) {
      const char *name = rec && rec->p_sym ? symCName(rec->p_sym) : "unknown";
      alert_numOnce(1498, name);
      return false;
    }
    return true;
  }
  // A dereference before completion also ends up here and counts, since it is not an ID.
  return !(target->t_op == ID && inStackSpace(target->t_sym));
}

// The parameter-area symbol of the function a symbol belongs to.
const cg_symbol *ownerArea(const cg_symbol *s) {
  return s && s->s_owner ? s->s_owner->s_area : nullptr;
}

// The loop follows left operands and recurses only into arguments and right operands, so a long
// left chain uses no extra call depth. The walk stops at a NULLARY node before its t_left is
// followed.
void accessWalk(const cg_node *n, PtrSet *symbols, PtrSet *targets, uint32_t *bits) {
  for (; n; n = n->t_left) {
    if (n->t_op == CALL) *bits |= ACC_CALL;
    if (n->t_op == STAR) {
      const cg_node *p = n->t_left;
      if (!pointGraphCompleted)
        *bits |= ACC_UNRESOLVED;
      else if (p && p->t_point)
        ptrset_add(targets, p->t_point);
    }
    if (n->t_op == ID && n->t_sym) {
      const cg_symbol *s = n->t_sym;
      ptrset_add(symbols, s);
      if ((s->s_storage == ST_PARAM || (s->s_flags & SF_AREA)) && s->s_owner != cg_curFunction)
        *bits |= ACC_FOREIGN;
    }
    for (uint32_t i = 0; n->t_args && i < vec_size(n->t_args); i++)
      accessWalk((const cg_node *)vec_elementAt(n->t_args, i), symbols, targets, bits);
    if (opArity(n->t_op) == BINARY) accessWalk(n->t_right, symbols, targets, bits);
    if (opArity(n->t_op) == NULLARY) break;
  }
}

// One operand's accesses: its symbols and the objects its dereferences
// may reach.
uint32_t collect(const cg_node *operand, PtrSet *symbols, PtrSet *targets) {
  ptrset_empty(symbols);
  ptrset_empty(targets);
  uint32_t bits = treeAccesses(operand, symbols, targets);
  Vector *recs = ptrset_vector(targets);
  for (uint32_t i = 0; i < vec_size(recs); i++) {
    const ptr_target *rec = (const ptr_target *)vec_elementAt(recs, i);
    if (!rec->p_pointees) continue;
    Vector *pointees = ptrset_vector(rec->p_pointees);
    for (uint32_t j = 0; j < vec_size(pointees); j++) {
      const ptr_target *t = (const ptr_target *)vec_elementAt(pointees, j);
      if (t->p_sym) ptrset_add(symbols, t->p_sym);
    }
    vec_destroy(pointees);
  }
  vec_destroy(recs);
  return bits;
}

bool cache(cg_node *node, bool interfere) {
  node->t_flag |= interfere ? NODEINTERFERE : NODEINDEPENDENT;
  return interfere;
}

// The search stops at the first hit, so areaSeen is complete only when the result is false; the
// caller reads it only then.
bool anyMember(PtrSet *set, bool (*test)(const cg_symbol *, PtrSet *), PtrSet *other,
               bool *areaSeen) {
  Vector *v = ptrset_vector(set);
  bool hit = false;
  for (uint32_t i = 0; i < vec_size(v) && !hit; i++) {
    const cg_symbol *s = (const cg_symbol *)vec_elementAt(v, i);
    hit = test(s, other);
    if (areaSeen && (s->s_flags & SF_AREA)) *areaSeen = true;
  }
  vec_destroy(v);
  return hit;
}

// Besides a symbol common to both sides, a memory parameter clashes with the area symbol of its
// function, because the two are different symbols for overlapping storage.
bool sharedWith(const cg_symbol *s, PtrSet *other) {
  if (ptrset_contains(other, s)) return true;
  const cg_symbol *area = (s->s_flags & SF_MEMPARAM) ? ownerArea(s) : nullptr;
  return area && ptrset_contains(other, area);
}

bool paramOfAreaIn(const cg_symbol *r, PtrSet *other) {
  const cg_symbol *area = r->s_storage == ST_PARAM ? ownerArea(r) : nullptr;
  return area && ptrset_contains(other, area);
}

} // namespace

uint32_t nodeVolatility(cg_node *node) {
  if (node->t_op == LABEL) return VOL_LABEL;
  // NODEVOLKNOWN marks a computed answer of zero; a non-zero answer is recognised by its own bits.
  if (node->t_flag & (NODEMEMWRITE | NODEVOLATILE | NODEVOLKNOWN))
    return node->t_flag & (NODEMEMWRITE | NODEVOLATILE);
  uint32_t own = 0, store = VOL_MEMWRITE;
  const cg_symbol *s = node->t_op == ID ? node->t_sym : nullptr;
  bool volObj = s && (s->s_flags & (SF_ABSADDR | SF_UNDEFINED)) &&
                ((s->s_track & TR_VOLUSE) || volatileType(node->t_type));
  if (volObj || (node->t_op == STAR && volatileType(node->t_type)))
    store = VOL_MEMWRITE | VOL_VOLATILE, own = VOL_VOLATILE;
  uint64_t dope = node->t_op < OP_COUNT ? dopetab[node->t_op] : 0;
  // Replacing own loses nothing, as store already includes the volatile bit when the node has it.
  // For an assignment through a pointer to volatile, with the store counted, the assignment gives
  // 1 and its left operand 2, so the result is 3.
  if (dope & SIDEFX) {
    if ((dope & (CONTROL | DOPTYPE)) || storeCounts(node->t_left)) own = store;
  }
  uint64_t arity = dope & ARITY;
  if ((arity == UNARY || arity == BINARY) && node->t_left) own |= nodeVolatility(node->t_left);
  if (arity == BINARY && node->t_right) own |= nodeVolatility(node->t_right);
  // Drops the label bit that an operand may have returned, so only a LABEL node itself answers
  // VOL_LABEL.
  own &= VOL_MEMWRITE | VOL_VOLATILE;
  node->t_flag |= own ? own : NODEVOLKNOWN;
  return own;
}

uint32_t treeAccesses(const cg_node *tree, PtrSet *symbols, PtrSet *targets) {
  uint32_t bits = 0;
  accessWalk(tree, symbols, targets, &bits);
  return bits;
}

bool nodeOperandsInterfere(cg_node *node) {
  if (node->t_flag & NODEINTERFERE) return true;
  if (node->t_flag & NODEINDEPENDENT) return false;
  if (opArity(node->t_op) != BINARY) return false;
  // The scratch sets live across calls and are overwritten by each one, so a nested call from
  // within the collection would destroy them.
  static PtrSet *left = ptrset_new(nullptr), *right = ptrset_new(nullptr),
                *targets = ptrset_new(nullptr);
  // The right operand's collection first empties the target set, so the
  // left's symbols are complete before it is reused.
  uint32_t lbits = collect(node->t_left, left, targets);
  uint32_t rbits = collect(node->t_right, right, targets);
  // Tested before the unresolved bit: an operand that names no symbol, such as a constant, is
  // independent even of an unresolved dereference.
  if (ptrset_queryEmpty(left) || ptrset_queryEmpty(right)) return cache(node, false);
  if ((lbits | rbits) & ACC_UNRESOLVED) return cache(node, true);
  // A call on the right may overwrite another function's parameters that the left operand uses,
  // even when no symbol is common.
  if ((lbits & ACC_FOREIGN) && (rbits & ACC_CALL)) return cache(node, true);
  bool areaSeen = false;
  if (anyMember(left, sharedWith, right, &areaSeen)) return cache(node, true);
  if (!areaSeen) return cache(node, false);
  // The reverse case: the left names a whole parameter area and the right one of its parameters.
  // Without an area on the left this second search cannot hit, hence the early return.
  return cache(node, anyMember(right, paramOfAreaIn, left, nullptr));
}
