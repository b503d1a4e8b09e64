// Function rebuild and the functions a change affects.
#include "rebuild.h"
#include "alert.h"
#include "dag.h"
#include "dbtrace.h"
#include "fold.h"
#include "func.h"
#include "interfere.h"
#include "levels.h"
#include "neighbours.h"
#include "node.h"
#include "ptrgraph.h"
#include "reach.h"
#include "reader.h"
#include "sym.h"
#include "types.h"
#include <map>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace {
// The temporaries argument hoisting made, by (function, inner callee,
// outer callee, position among the statement's hoisted arguments), so a
// rebuild reuses the same symbols.
std::map<std::tuple<const cg_symbol *, const cg_symbol *, const cg_symbol *, uint32_t>, cg_symbol *>
    arg_temps;

// A function's temporaries leave its locals; hoisting brings back those it
// needs again.
void drop_arg_temps(cg_symbol *f) {
  for (uint32_t i = 0; f->s_temps && i < vec_size(f->s_temps); i++)
    if (f->s_locals) vec_remove(f->s_locals, vec_elementAt(f->s_temps, i));
  if (f->s_temps) vec_removeAll(f->s_temps);
}
} // namespace

namespace {
// 759 for a statement the lowering dropped whole, 760 for one it only
// shortened; once per message, file and line, shown without the line.
void report_no_effect(const char *file, uint32_t line, bool whole) {
  const char *was;
  const unsigned *wasLine;
  const char *const *lineStart, *const *cursor;
  alert_getLocation(&was, &wasLine, &lineStart, &cursor);
  unsigned at = line;
  alert_setLocation(file, file ? &at : nullptr, nullptr, nullptr);
  alert_numOnceNoLine(whole ? 759 : 760);
  alert_setLocation(was, wasLine, lineStart, cursor);
}
} // namespace

namespace {
// A call wrapped by code selection to copy its value out of the parameter
// area (OP_CALLZAP), seen from an old tree.
const cg_node *unwrapped(const cg_node *old, const cg_node *fresh) {
  return old && fresh && old->t_op == OP_CALLZAP && fresh->t_op != OP_CALLZAP ? old->t_left : old;
}

// Whether an old tree has the operators of a new one in the same places
// (the old one may hold the wrappers of selected calls).
bool same_shape(const cg_node *old, const cg_node *fresh) {
  old = unwrapped(old, fresh);
  if (!old || !fresh) return old == fresh;
  if (old->t_op != fresh->t_op) return false;
  uint32_t na = old->t_args ? vec_size(old->t_args) : 0;
  uint32_t nb = fresh->t_args ? vec_size(fresh->t_args) : 0;
  if (na != nb) return false;
  for (uint32_t i = 0; i < na; i++)
    if (!same_shape((const cg_node *)vec_elementAt(old->t_args, i),
                    (const cg_node *)vec_elementAt(fresh->t_args, i)))
      return false;
  uint64_t arity = opArity(old->t_op);
  if ((arity == UNARY || arity == BINARY) && !same_shape(old->t_left, fresh->t_left)) return false;
  return arity != BINARY || same_shape(old->t_right, fresh->t_right);
}

// What code selection learned about a node of the old tree passes to its
// place in the new one (same shape): the operand order, and the wrapper
// of a call whose value the other operand's call would overwrite.
void carry_selection(const cg_node *from, cg_node **slot) {
  cg_node *to = *slot;
  if (!from || !to) return;
  if (const cg_node *inner = unwrapped(from, to); inner != from) {
    // The wrapper again, around the new call.
    cg_node *z = nodeCopy(from);
    z->t_left = to;
    z->t_point = to->t_point;
    *slot = z;
    from = inner;
  }
  to->t_flag = (to->t_flag & ~NODELEFTFIRST) | (from->t_flag & NODELEFTFIRST);
  for (uint32_t i = 0; to->t_args && i < vec_size(to->t_args); i++) {
    cg_node *a = (cg_node *)vec_elementAt(to->t_args, i);
    carry_selection((const cg_node *)vec_elementAt(from->t_args, i), &a);
    vec_setAt(to->t_args, a, i);
  }
  uint64_t arity = opArity(to->t_op);
  if (arity == UNARY || arity == BINARY) carry_selection(from->t_left, &to->t_left);
  if (arity == BINARY) carry_selection(from->t_right, &to->t_right);
}

// The block builder marks each statement's evaluation path from the
// operand order an earlier selection of the statement chose, and a
// selection that needed a call's value kept wraps that call in the
// trees; a statement built again keeps both, else a statement that only
// selects that way is refused again in every pass.  Each new statement
// takes them from the next old one of its shape (hoisted argument
// statements in the old list are passed over).
void carry_selections(Vector *old, Vector *trees) {
  uint32_t o = 0, n = old ? vec_size(old) : 0;
  for (uint32_t i = 0; i < vec_size(trees) && o < n; i++) {
    cg_node *t = (cg_node *)vec_elementAt(trees, i);
    for (uint32_t k = o; k < n; k++) {
      const cg_node *u = (const cg_node *)vec_elementAt(old, k);
      if (!same_shape(u, t)) continue;
      carry_selection(u, &t);
      vec_setAt(trees, t, i);
      o = k + 1;
      break;
    }
  }
}
} // namespace

void funcRebuildTrees(cg_symbol *f, bool final) {
  func_rec *fr = f->s_func;
  if (!fr) return;
  drop_arg_temps(f);
  // The old trees stay until the new ones have taken what selection
  // learned from them.
  Vector *old = fr->f_trees;
  fr->f_trees = vec_newDefault();
  cg_symbol *saved = rd.curFunc;
  rd.curFunc = f;
  bool quiet = !final || (f->s_flags & SF_LIBRARY);
  for (uint32_t j = 0; j < vec_size(fr->f_seqs); j++) {
    cg_node *t = treeFromSeq((Vector *)vec_elementAt(fr->f_seqs, j));
    if (!t) continue;
    DB_ASSERT(vec_size(fr->f_trees) || t->t_op == LABEL);
    const char *file = t->t_file;
    uint32_t line = t->t_line, before = vec_size(fr->f_trees);
    bool dropped = funcLowerStatement(treeRewrite(foldTree(t)), fr->f_trees);
    if (dropped && !quiet) report_no_effect(file, line, vec_size(fr->f_trees) == before);
  }
  rd.curFunc = saved;
  carry_selections(old, fr->f_trees);
  for (uint32_t i = 0; old && i < vec_size(old); i++)
    treeFree((cg_node *)vec_elementAt(old, i));
  if (old) vec_destroy(old);
}

bool funcLowerStatement(cg_node *t, Vector *list, bool (*take)(cg_node *s, void *ctx), void *ctx) {
  Vector *low = vec_newDefault();
  bool dropped = treeLowerInto(t, low) != 0;
  for (uint32_t k = 0; k < vec_size(low); k++) {
    cg_node *s = (cg_node *)vec_elementAt(low, k);
    if (take && take(s, ctx)) continue;
    if (s->t_op != LABEL) s = nb_rewriteTree(s);
    if (s) vec_add(list, s);
  }
  vec_destroy(low);
  return dropped;
}

namespace {
constexpr uint32_t kChainDepth = 5;
constexpr uint32_t kCachedAnswers =
    NODEMEMWRITE | NODEVOLATILE | NODEVOLKNOWN | NODEINTERFERE | NODEINDEPENDENT;

// The "=" nodes below a chain's root, following right operands.
uint32_t chain_depth(const cg_node *t) {
  uint32_t n = 0;
  for (const cg_node *r = t->t_right; r && r->t_op == ASSIGN; r = r->t_right)
    n++;
  return n;
}

// A value another statement may read again: a constant, or an object read
// without volatile or special access.
bool rereadable(cg_node *v) {
  if (v->t_op == CONST) return true;
  return v->t_op == ID && !nodeVolatility(v) && !(typeQuals(v->t_type) & Q_VOLATILE) &&
         !(v->t_sym->s_track & TR_VOLUSE) && !(v->t_sym->s_flags & SF_VOLACCESS);
}
} // namespace

void splitAssignChains(cg_symbol *f) {
  Vector *trees = f->s_func ? f->s_func->f_trees : nullptr;
  // Index 0 holds the entry label.
  for (uint32_t i = 1; trees && i < vec_size(trees); i++) {
    cg_node *t = (cg_node *)vec_elementAt(trees, i);
    if (t->t_op != ASSIGN) break;
    uint32_t at = i;
    for (uint32_t n = chain_depth(t); n > kChainDepth; n--) {
      cg_node *p = t;
      for (uint32_t d = 1; d < n; d++)
        p = p->t_right;
      cg_node *q = p->t_right, *v = q->t_right;
      cg_node *value = rereadable(v) ? v : rereadable(q->t_left) ? q->t_left : nullptr;
      if (!value) continue;
      p->t_right = treeCopy(value);
      vec_insert(trees, q, at++);
      // The answers cached above the cut were about the whole chain.
      for (cg_node *c = t;; c = c->t_right) {
        c->t_flag &= ~kCachedAnswers;
        if (c == p) break;
      }
    }
  }
}

namespace {
// Whether one of the two functions reaches the other over call arcs (each
// reaches itself).
bool related(cg_symbol *g, cg_symbol *h) {
  call_rec *a = symCalls(g), *b = symCalls(h);
  if (!a || !b || !(a->c_flags & CF_FUNCTION) || !(b->c_flags & CF_FUNCTION)) return false;
  return g == h || dag_reaches(a->c_node, b->c_node, ARC_CALL) ||
         dag_reaches(b->c_node, a->c_node, ARC_CALL);
}

using Targets = std::vector<cg_symbol *>;

// Whether a function of one set reaches, or is reached by, one of the
// other.
cg_symbol *related_any(const Targets &inner, const Targets &outer) {
  for (cg_symbol *h : inner)
    for (cg_symbol *g : outer)
      if (related(g, h)) return h;
  return nullptr;
}

// A call inside t (direct or through a pointer) that may call a function
// related to one of the outer call's targets: that function, or null.
cg_symbol *related_call(cg_node *t, const Targets &outer, const cg_symbol *caller) {
  if (!t) return nullptr;
  if (cg_symbol *h = related_any(callTargets(t, caller), outer)) return h;
  uint64_t arity = opArity(t->t_op);
  cg_symbol *h = nullptr;
  if (arity == UNARY || arity == BINARY) h = related_call(t->t_left, outer, caller);
  if (!h && arity == BINARY) h = related_call(t->t_right, outer, caller);
  for (uint32_t i = 0; !h && t->t_args && i < vec_size(t->t_args); i++)
    h = related_call((cg_node *)vec_elementAt(t->t_args, i), outer, caller);
  return h;
}

// The argument leaves of a call's argument list, in order.
void arg_leaves(cg_node *a, std::vector<cg_node *> &out) {
  if (!a || a->t_op == EMPTY) return;
  if (a->t_op == COMMA) {
    arg_leaves(a->t_left, out);
    arg_leaves(a->t_right, out);
    return;
  }
  out.push_back(a);
}

// Whether the k-th argument of a call to g travels in memory (the
// parameter area) rather than in a register.
bool arg_in_memory(const cg_symbol *g, uint32_t k) {
  if (!g->s_paramlist || k >= vec_size(g->s_paramlist)) return true;
  return ((const cg_symbol *)vec_elementAt(g->s_paramlist, k))->s_paroff >= 0;
}

struct hoist_state {
  cg_symbol *f;
  cg_node *statement; // the statement being walked
  Vector *queued;     // assignments to place before it
};

// The value e of a call's argument moves into a temporary of f: the
// assignment is queued before the statement and the temporary's ID is
// returned in e's place.  inner is the related callee found in e, outer
// the callee of the call whose argument e is.
cg_node *arg_temp_copy(hoist_state &st, cg_node *e, cg_symbol *inner, cg_symbol *outer) {
  uint32_t pos = vec_size(st.queued);
  auto key = std::make_tuple((const cg_symbol *)st.f, (const cg_symbol *)inner,
                             (const cg_symbol *)outer, pos);
  cg_symbol *tmp;
  auto it = arg_temps.find(key);
  if (it != arg_temps.end()) {
    tmp = it->second;
    if (!st.f->s_locals) st.f->s_locals = vec_newDefault();
    vec_addNotPresent(st.f->s_locals, tmp);
    if (!st.f->s_temps) st.f->s_temps = vec_newDefault();
    vec_addNotPresent(st.f->s_temps, tmp);
  } else {
    tmp = funcNewTemp(st.f, e, true);
    arg_temps[key] = tmp;
  }
  const char *file = e->t_file;
  uint32_t line = e->t_line;
  cg_node *set = buildtree(ASSIGN, nodeId(tmp), e);
  set->t_file = file;
  set->t_line = line;
  if (st.statement && !pos) {
    set->t_comment = st.statement->t_comment;
    st.statement->t_comment = nullptr;
  }
  vec_add(st.queued, set);
  cg_node *id = nodeId(tmp);
  id->t_file = file;
  id->t_line = line;
  return id;
}

// Children first, then the node: the arguments of a call (direct, or
// through a pointer to any of its targets) that follow one travelling in
// memory, and those passed in a register when any travels in memory, lose
// a call related to a callee (that call could overwrite the parameter area
// filled so far) to a temporary set before the statement.
void hoist_walk(hoist_state &st, cg_node *t) {
  if (!t) return;
  uint64_t arity = opArity(t->t_op);
  if (arity == UNARY || arity == BINARY) hoist_walk(st, t->t_left);
  if (arity == BINARY) hoist_walk(st, t->t_right);
  for (uint32_t i = 0; t->t_args && i < vec_size(t->t_args); i++)
    hoist_walk(st, (cg_node *)vec_elementAt(t->t_args, i));
  // A call through a pointer: its targets share one parameter area, laid
  // out alike, so the first stands for them all.
  Targets outer = callTargets(t, st.f);
  if (outer.empty()) return;
  cg_symbol *g = outer.front();
  std::vector<cg_node *> args;
  arg_leaves(t->t_right, args);
  // Whether argument j holds a related call; it then moves to a
  // temporary (the value an argument marker passes, or the argument
  // itself).
  auto hoisted = [&](uint32_t j) {
    cg_node *a = args[j];
    cg_node **slot = a->t_op == ARGRV && a->t_left ? &a->t_left : nullptr;
    cg_node *value = slot ? *slot : a;
    cg_symbol *h = related_call(value, outer, st.f);
    if (!h) return false;
    if (slot) *slot = arg_temp_copy(st, value, h, g);
    return true;
  };
  bool inMemory = false;
  for (uint32_t i = 0; i < args.size(); i++) {
    if (!arg_in_memory(g, i)) continue;
    inMemory = true;
    for (uint32_t j = i; j < args.size(); j++)
      if (hoisted(j)) break;
  }
  // An argument passed in a register is loaded after every argument in
  // memory is stored (g(f(k), m) stores m, then calls f): a related call
  // in it is computed first as well.
  for (uint32_t j = 0; inMemory && j < args.size(); j++)
    if (!arg_in_memory(g, j)) hoisted(j);
}
} // namespace

void hoistFuncArgs(cg_symbol *f) {
  func_rec *fr = f->s_func;
  if (!fr || !fr->f_trees) return;
  Vector *trees = vec_newDefault();
  hoist_state st{f, nullptr, vec_newDefault()};
  cg_symbol *saved = rd.curFunc;
  rd.curFunc = f;
  for (uint32_t i = 0; i < vec_size(fr->f_trees); i++) {
    cg_node *t = (cg_node *)vec_elementAt(fr->f_trees, i);
    st.statement = t;
    hoist_walk(st, t);
    vec_addAll(trees, st.queued);
    vec_removeAll(st.queued);
    vec_add(trees, t);
  }
  rd.curFunc = saved;
  vec_destroy(st.queued);
  vec_destroy(fr->f_trees);
  fr->f_trees = trees;
}

namespace {
using SymSet = std::unordered_set<const cg_symbol *>;

// The functions called by a function outside the set, as the last build
// of the call graph knows the calls: a rebuild of the set does not record
// the argument bytes of those calls again.
SymSet called_from_outside(const SymSet &in) {
  SymSet out;
  DagUniverse *u = callGraph();
  Vector *nodes = u ? dag_universeNodes(u) : nullptr;
  for (uint32_t i = 0; nodes && i < vec_size(nodes); i++) {
    DagNode *n = (DagNode *)vec_elementAt(nodes, i);
    if (in.count((const cg_symbol *)n->data)) continue;
    Vector *succ = dag_successors(n, ARC_CALL);
    for (uint32_t k = 0; succ && k < vec_size(succ); k++)
      out.insert((const cg_symbol *)((DagNode *)vec_elementAt(succ, k))->data);
    if (succ) vec_destroy(succ);
  }
  return out;
}

// The bytes of the parameter area beyond the arguments laid out.
void set_vargsize(cg_symbol *f) {
  f->s_vargsize = f->s_parsize > f->s_argsize ? f->s_parsize - f->s_argsize : 0;
}

// The parameter-area sizes of f, before its trees are made again.  The
// parameters are laid out again (argsize: their bytes in memory).
// s_parsize restarts from that layout only when restart is set (every
// call of f is recorded again by the rebuild: the calls raise it again);
// otherwise it keeps what the calls of functions outside the rebuild
// recorded, such as a variadic call's extra bytes.  A value returned in
// memory that some caller uses needs its bytes in the area; a reentrant
// function whose value is larger than its smallest call's arguments puts
// the difference (argfudge) between the arguments and the area.
void rebuild_sizes(cg_symbol *f, bool restart) {
  f->s_argfudge = 0;
  uint32_t laid = funcUsedRegs(f);
  f->s_argsize = laid;
  f->s_parsize = restart ? laid : std::max(f->s_parsize, laid);
  const call_rec *c = symCalls(f);
  const cg_type *ft = typeNoQual(f->s_type);
  const cg_type *rt = ft && ft->t_item == T_FTN ? ft->t_sub : nullptr;
  uint32_t r = rt ? (uint32_t)typeSize(rt) : 0;
  if (c && (c->c_flags & CF_RETUSED) && r && retvNeedsMemory(rt, f)) {
    if (f->s_track & TR_STACK) {
      if (f->s_parmin < 0) {
        f->s_parmin = (int32_t)laid;
        DB_TRACEF("reBuild(%s)PGC(%u): s_parmin = %d", symGetName(f), (unsigned)pointGraphCompleted,
                  (int)f->s_parmin);
      }
      if (r > (uint32_t)f->s_parmin) {
        DB_TRACEF("reBuild(%s)PGC(%u): s_parmin = %d, s_parsize = %d", symGetName(f),
                  (unsigned)pointGraphCompleted, (int)f->s_parmin, (int)f->s_parsize);
        f->s_argfudge = r - (uint32_t)f->s_parmin;
        f->s_argsize = r;
        funcUsedRegs(f);
      }
    }
    f->s_parsize = std::max(f->s_parsize, r);
    cg_symbol *area = f->s_area;
    if (area && area->s_point && typeIsPtr(typeNoQual(area->s_type)))
      f->s_parsize = std::max(f->s_parsize, pointSize(area->s_point));
  }
  set_vargsize(f);
}
} // namespace

void reBuild(Vector *list, bool dropReturns, bool final) {
  if (!final) {
    alert_override(0, ALERT_OV_PUSH);
    alert_override(0, ALERT_OV_ALL_NONFATAL);
  }
  SymSet in;
  for (uint32_t i = 0; i < vec_size(list); i++)
    in.insert((const cg_symbol *)vec_elementAt(list, i));
  SymSet outside = called_from_outside(in);
  for (uint32_t i = 0; i < vec_size(list); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(list, i);
    // A level copy is called as its function: the calls record their
    // bytes on the function, never on the copy.
    rebuild_sizes(f, f->s_func && !funcIsLevelCopy(f) && !outside.count(f));
  }
  for (uint32_t i = 0; i < vec_size(list); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(list, i);
    if (!f->s_func) continue;
    funcRebuildTrees(f, final);
    copyTrees(f);
    retargetLevelCalls(f);
    if (final) splitAssignChains(f);
  }
  buildCallGraph();
  for (uint32_t i = 0; i < vec_size(list); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(list, i);
    if (f->s_func && dropReturns) dropUnusedReturns(f);
    hoistFuncArgs(f);
    // The uses of the new trees are counted again (the temporaries and
    // statements they gained or lost), and the function's total with them.
    if (f->s_func && dropReturns) {
      markFuncUses(f);
      saveLocalRefs(f);
    }
    // The calls of the new trees raised s_parsize again.
    set_vargsize(f);
  }
  // Every symbol named from assembly takes its extra count again, as each
  // count of uses does (counts are read right after a count from 0).
  asmNamesAddCounts();
  if (!final) alert_override(0, ALERT_OV_POP);
}

namespace {
bool is_function(const cg_symbol *s) {
  return s && s->s_type && typeIsFtn(s->s_type);
}

void collect(Vector *list, std::unordered_set<const cg_symbol *> &in,
             std::unordered_set<const cg_symbol *> &done, cg_symbol *s) {
  if (!s || !done.insert(s).second) return;
  auto add = [&](cg_symbol *u) {
    if (in.insert(u).second) vec_add(list, u);
  };
  if (is_function(s) && s->s_refcount) add(s);
  for (cg_symbol *o = s->s_owner; o; o = o->s_owner)
    if (is_function(o)) {
      collect(list, in, done, o);
      break;
    }
  for (Vector *users : {s->s_usedbyAll, s->s_usedby})
    for (uint32_t i = 0; users && i < vec_size(users); i++) {
      cg_symbol *u = (cg_symbol *)vec_elementAt(users, i);
      if (!in.count(u)) {
        add(u);
        collect(list, in, done, u);
      }
    }
}
} // namespace

void collectAffectedFuncs(Vector *list, cg_symbol *s) {
  std::unordered_set<const cg_symbol *> in, done;
  for (uint32_t i = 0; i < vec_size(list); i++)
    in.insert((cg_symbol *)vec_elementAt(list, i));
  collect(list, in, done, s);
}
