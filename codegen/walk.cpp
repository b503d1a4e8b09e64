// Tree walkers and node queries.
#include "alert.h"
#include "cgen.h"
#include "dbtrace.h"
#include "func.h"
#include "node.h"
#include "options.h"
#include "ptrgraph.h"
#include "types.h"
#include <cstring>

namespace {
// Gives the left-to-right counterpart of a right-to-left mode and leaves other modes alone.
// treeWalk uses it on OP_SEQ nodes, whose operands have to be met in statement order whatever
// order the rest of the tree is walked in.
unsigned twin(unsigned mode) {
  switch (mode) {
  case WALK_IN_R:
    return WALK_IN_L;
  case WALK_POST_RL:
    return WALK_POST_LR;
  case WALK_PRE_RL:
    return WALK_PRE_LR;
  default:
    return mode;
  }
}
} // namespace

// The mode is a program of 3-bit steps taken from the low end: 4 calls the visitor, 2 walks the
// arguments and the right operand, 1 walks the left. Octal 0124 thus visits the node, then right,
// then left. The visitor may replace a node, so the result must be stored back by the caller, as
// the recursive calls do with each operand.
cg_node *treeWalk(unsigned mode, void *ctx, cg_node *t, tree_visitor v, bool cond, bool marked,
                  bool used) {
  if (!t) return t;
  // The mark is inherited: once set here it is passed to everything below this node.
  if (t->t_flag & NODEWALKMARK) marked = true;
  unsigned m = t->t_op == OP_SEQ ? twin(mode) : mode;
  uint64_t ar = opArity(t->t_op);
  // With both bits set, the right operand may not be executed at all, so it is walked with cond
  // true; the left operand keeps the caller's cond.
  bool rightCond = (dopetab[t->t_op] & (SEQPT | FLOW)) == (SEQPT | FLOW);
  bool leftMarked = marked || (dopetab[t->t_op] & CONTROL);
  for (; m; m >>= 3) {
    unsigned step = m & 7;
    if (step & 4) {
      cg_node *r = v(ctx, t, cond, marked, used);
      // A null result from the visitor ends the steps of this node only. Operands not yet walked
      // are skipped, and the parent carries on with its own steps.
      if (!r) return t;
      t = r;
      // The replacement may have another operator, and the remaining steps must not touch an
      // operand it lacks.
      ar = opArity(t->t_op);
    } else if (step & 2) {
      if (t->t_args)
        for (uint32_t i = 0; i < vec_size(t->t_args); i++)
          vec_setAt(
              t->t_args,
              treeWalk(mode, ctx, (cg_node *)vec_elementAt(t->t_args, i), v, cond, marked, true),
              i);
      if (ar == BINARY)
        t->t_right = treeWalk(mode, ctx, t->t_right, v, cond || rightCond, marked, true);
    } else if (step & 1) {
      // Only the left operand of OP_SEQ has its value dropped, so it alone is walked with used
      // false.
      if (ar == UNARY || ar == BINARY)
        t->t_left = treeWalk(mode, ctx, t->t_left, v, cond, leftMarked, t->t_op != OP_SEQ);
    }
  }
  return t;
}

// The first match is in the order node, arguments, right operand, left operand, which is not
// source order when several nodes match.
cg_node *treeFind(cg_node *t, void *ctx, bool (*pred)(cg_node *, void *)) {
  if (!t) return nullptr;
  if (pred(t, ctx)) return t;
  uint64_t ar = opArity(t->t_op);
  if (t->t_args)
    for (uint32_t i = 0; i < vec_size(t->t_args); i++)
      if (cg_node *f = treeFind((cg_node *)vec_elementAt(t->t_args, i), ctx, pred)) return f;
  if (ar == BINARY)
    if (cg_node *f = treeFind(t->t_right, ctx, pred)) return f;
  if (ar == UNARY || ar == BINARY) return treeFind(t->t_left, ctx, pred);
  return nullptr;
}

bool treeEqual(const cg_node *a, const cg_node *b) {
  if (a == b) return true;
  if (!a || !b || a->t_op != b->t_op) return false;
  switch (a->t_op) {
  case CONST:
    // Signedness is not compared: equal values in types of equal size are the same constant.
    return a->t_val == b->t_val && typeSize(a->t_type) == typeSize(b->t_type);
  case FCONST:
    // Comparing the bytes keeps 0.0 and -0.0 apart, which == would not, and lets a NaN equal an
    // identical NaN.
    return memcmp(&a->t_fval, &b->t_fval, sizeof(double)) == 0;
  case ID:
    return a->t_sym == b->t_sym;
  case TYPE:
    return typeEqual(a->t_type, b->t_type, true);
  case OP_ASM:
    return a->t_text == b->t_text;
  case REG:
    return a->t_val == b->t_val;
  default:
    break;
  }
  // A MEMBER node is exempt from the type test and is told apart by its symbol instead.
  if (!typeEqual(a->t_type, b->t_type, false) && a->t_op != MEMBER) return false;
  if (a->t_op == MEMBER && a->t_sym != b->t_sym) return false;
  uint64_t ar = opArity(a->t_op);
  if (ar == NULLARY) return a->t_val == b->t_val;
  if (!treeEqual(a->t_left, b->t_left)) return false;
  return ar != BINARY || treeEqual(a->t_right, b->t_right);
}

bool nodeIsConst(const cg_node *n) {
  return n && (n->t_op == CONST || n->t_op == FCONST);
}

// Conversions are skipped, not applied: 256 converted to a one-byte type is judged by the 256 and
// gives false. A floating -0.0 counts as zero, since == is used.
bool nodeIsZeroConst(const cg_node *n) {
  while (n && n->t_op == CONV)
    n = n->t_left;
  if (!n) return false;
  if (n->t_op == CONST) return n->t_val == 0;
  if (n->t_op == FCONST) return n->t_fval == 0.0;
  return false;
}

// A volatile read counts as an effect, whether the volatility comes from the symbol's flag or from
// the node's type, so such an expression can't be dropped as unused.
bool nodeHasEffect(const cg_node *n) {
  if (!n) return false;
  if (dopetab[n->t_op] & SIDEFX) return true;
  if (n->t_sym && (n->t_sym->s_flags & SF_VOLACCESS) && n->t_op == ID) return true;
  if (typeQuals(n->t_type) & Q_VOLATILE) return true;
  uint64_t ar = opArity(n->t_op);
  if (ar == UNARY || ar == BINARY)
    if (nodeHasEffect(n->t_left)) return true;
  return ar == BINARY && nodeHasEffect(n->t_right);
}

// Looks for the symbol by identity in ID nodes of the operands; an access through a pointer to the
// object isn't noticed.
bool nodeRefersTo(const cg_node *n, const cg_symbol *sym) {
  if (!n) return false;
  if (n->t_op == ID && n->t_sym == sym) return true;
  uint64_t ar = opArity(n->t_op);
  if (ar == UNARY || ar == BINARY)
    if (nodeRefersTo(n->t_left, sym)) return true;
  return ar == BINARY && nodeRefersTo(n->t_right, sym);
}

namespace {
// An auto whose use warrants 1257: not assigned as a whole, not a struct,
// its address never taken, not made by the compiler and not reported yet.
bool never_set(const cg_symbol *s) {
  return s && s->s_storage == ST_AUTO && s->s_type && !typeIsStruct(s->s_type) &&
         !(s->s_flags & (SF_WHOLE | SF_INTERNAL | SF_UNSET_WARNED)) && !(s->s_track & T_ADDR);
}

void mark_whole(cg_symbol *s) {
  if (s) s->s_flags |= SF_WRITTEN | SF_WHOLE;
}

// Every element of f's node sequences, with its successor (null at the end
// of a sequence).
template <typename Visit> void seq_elements(const func_rec *fr, Visit visit) {
  // The caller must have checked that f_seqs is not null; a null sequence inside it counts as
  // empty.
  for (uint32_t j = 0; j < vec_size(fr->f_seqs); j++) {
    Vector *seq = (Vector *)vec_elementAt(fr->f_seqs, j);
    uint32_t n = seq ? vec_size(seq) : 0;
    for (uint32_t i = 0; i < n; i++)
      visit((cg_node *)vec_elementAt(seq, i),
            i + 1 < n ? (cg_node *)vec_elementAt(seq, i + 1) : nullptr);
  }
}

// The objects the plain assignments of tree t store as a whole: the
// left operand (through a bit-field or member selection) names one, or is
// a store through a pointer to each of the pointer's targets.
void mark_assigned(cg_node *t) {
  if (!t) return;
  if (t->t_op == ASSIGN && t->t_left) {
    cg_node *l = t->t_left;
    while ((l->t_op == BITFIELD || l->t_op == MEMBER) && l->t_left)
      l = l->t_left;
    if (l->t_op == ID) mark_whole(l->t_sym);
    if (l->t_op == STAR && l->t_left && l->t_left->t_point) {
      // An object's record stands for the object at depth 0 (an address)
      // and for its targets one level down; a value's own record (once
      // the graph is complete) holds the value's targets.
      ptr_target *rec = l->t_left->t_point;
      uint32_t depth = l->t_left->t_level;
      PtrSet *set = ptrset_new(nullptr);
      // A record without a symbol at level 0 is asked for depth 1, its targets. One with a symbol
      // at level 0 stays at 0, the object itself, and level 2 stays 2 in both cases.
      pointTargetsAtDepth(set, rec, rec->p_sym || depth ? depth : 1);
      Vector *v = ptrset_vector(set);
      for (uint32_t i = 0; i < vec_size(v); i++)
        mark_whole(((ptr_target *)vec_elementAt(v, i))->p_sym);
      vec_destroy(v);
      ptrset_destroy(set);
    }
  }
  uint64_t ar = opArity(t->t_op);
  if (ar == UNARY || ar == BINARY) mark_assigned(t->t_left);
  if (ar == BINARY) mark_assigned(t->t_right);
  for (uint32_t i = 0; t->t_args && i < vec_size(t->t_args); i++)
    mark_assigned((cg_node *)vec_elementAt(t->t_args, i));
}
} // namespace

// Both marking passes must finish before the reporting pass, because an assignment found late in a
// sequence, or only in a tree, still has to silence the alert for an earlier use.
void treeCheckUnset(cg_symbol *f) {
  const func_rec *fr = f ? f->s_func : nullptr;
  if (!fr || !fr->f_seqs || (f->s_flags & SF_LIBRARY)) return;
  // The statements as read (a sequence is prefix: the left operand of "="
  // follows it) and as rewritten and lowered.
  seq_elements(fr, [](cg_node *e, cg_node *next) {
    if (e && e->t_op == ASSIGN && next && next->t_op == ID) mark_whole(next->t_sym);
  });
  for (uint32_t i = 0; fr->f_trees && i < vec_size(fr->f_trees); i++)
    mark_assigned((cg_node *)vec_elementAt(fr->f_trees, i));
  seq_elements(fr, [](cg_node *e, cg_node *) {
    if (!e || e->t_op != ID || !never_set(e->t_sym)) return;
    alert_numNoLine(1257, e->t_sym->s_lexname);
    // The flag makes never_set false for later occurrences, so a variable used many times is
    // reported once.
    e->t_sym->s_flags |= SF_UNSET_WARNED;
  });
}

// Packs a function's interface into one word: size in bits 0-2, arithmetic class in 3-4, single
// flags in 5-10, and the low byte of t_dim from bit 12. Size 2, unsigned, t_dim 3 and no flags
// give 2 + 8 + 0x3000 = 0x300A.
uint32_t funcSignat(const cg_symbol *sym) {
  cg_type *ft = typeNoQual(sym->s_type);
  DB_ASSERT(ft && ft->t_item == T_FTN);
  if (!ft || ft->t_item != T_FTN) return 0;
  uint32_t size = typeSize(sym->s_type);
  uint8_t cls = typeArith(sym->s_type);
  uint64_t quals = typeQuals(sym->s_type);
  uint32_t n = ft->t_dim & 0xff;
  uint64_t f = (ft->t_flags & 0x50) | sym->s_flags;
  // Sizes of 7 and above share the value 7, so the field never spills into the class bits.
  uint32_t v = size > 7 ? 7 : size;
  v |= (cls == AR_SIGNED ? 0u : cls == AR_UNSIGNED ? 1u : cls == AR_FLOAT ? 2u : 3u) << 3;
  if ((f & 0x40) && n) v |= 1u << 5;
  if ((cg_mode | cg_opt.condWord) & COND_AUTOSTATIC) {
    v |= 1u << 6;
    if (f & 0x10) v |= 1u << 9;
  }
  if (quals & Q_NEAR) v |= 1u << 7;
  if (quals & Q_FAR) v |= 1u << 8;
  if (quals & ~(uint64_t)Q_LOW_BITS) v |= 1u << 10;
  return v | n << 12;
}

// Chooses the integer type for indexing through a pointer. Until the pointer graph is complete, or
// when the largest target size is 0, the node's own size decides.
cg_type *pointerIndexType(cg_node *node, uint8_t cls) {
  uint32_t own = typeSize(node->t_type);
  uint32_t size = own ? own : 1;
  if (pointGraphCompleted && node->t_point && typeIsPtr(node->t_type)) {
    uint64_t m = node->t_point->p_maxsize;
    if (m > 0) {
      // A signed index needs its positive half to reach m - 1. For m = 200 the unsigned reach is
      // 199, one byte, while the signed reach is 399, two bytes.
      uint64_t reach = cls == AR_SIGNED ? 2 * m - 1 : m - 1;
      size = reach <= 0xFF ? 1 : reach <= 0xFFFF ? 2 : 4;
      // An index wider than the pointer gains nothing, so it falls back to unsigned at the
      // pointer's own size.
      if (size > own) {
        cls = AR_UNSIGNED;
        size = own;
      }
    }
#ifdef QV_KOR18
    // The 18-series width: at least that of the node's own pointer.
    uint32_t own18 = pointSize(node->t_point);
    if (own18 > size) size = own18;
#else
    size = widenPtrSize(size, node->t_op == ID ? node->t_sym : nullptr);
#endif
    // The own size may have been 0, and the clamp above would then carry it through; the type
    // lookup needs at least 1.
    if (!size) size = 1;
  }
  cg_type *t = typeForSizeArith(size, cls);
  return t ? t : typeForSizeArith(size, AR_UNSIGNED);
}
