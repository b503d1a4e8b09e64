// The optimiser's side table of symbols, the call records and the
// program-wide call graph, the FNCALL lines and the orderings.
#include "alert.h"
#include "blocks.h"
#include "code.h"
#include "dbtrace.h"
#include "hash.h"
#include "intr.h"
#include "levels.h"
#include "node.h"
#include "optim.h"
#include "options.h"
#include "psect.h"
#include "ptrgraph.h"
#include "reader.h"
#include "sets.h"
#include "space.h"
#include "sym.h"
#include "types.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unordered_set>
#include <vector>

namespace {
HashTable *opt_table;
DagUniverse *call_graph;

uint32_t sym_hash(const void *k) {
  return ((const cg_symbol *)k)->s_serial * 2654435761u;
}
int sym_cmp(const void *a, const void *b) {
  return a == b ? 0 : 1;
}

bool is_function(const cg_symbol *s) {
  return s && typeIsFtn(s->s_type);
}

int arc_order(DagNode *lt, DagNode *rt, DagArc *, DagArc *) {
  return strcmp(symGetName((cg_symbol *)lt->data), symGetName((cg_symbol *)rt->data));
}

// The functions a call through a pointer may reach: the targets of the
// pointer expression under its STAR, each as its copy for the caller's
// levels, in serial order.
std::vector<cg_symbol *> indirect_callees(const cg_node *n, const cg_symbol *caller) {
  std::vector<cg_symbol *> out;
  const cg_node *l = n->t_left;
  if (!l || l->t_op != STAR || !l->t_left || !l->t_left->t_point) return out;
  PtrSet *set = ptrset_new(nullptr);
  pointTargetsAtDepth(set, l->t_left->t_point, l->t_left->t_level);
  Vector *v = ptrset_vector(set);
  opt_sym *co = optSymFind(caller);
  uint16_t levels = co ? co->reachedLevels : 0;
  for (uint32_t i = 0; i < vec_size(v); i++) {
    cg_symbol *f = ((ptr_target *)vec_elementAt(v, i))->p_sym;
    if (is_function(f)) out.push_back(symForLevel(f, levels));
  }
  vec_destroy(v);
  ptrset_destroy(set);
  std::sort(out.begin(), out.end(),
            [](const cg_symbol *a, const cg_symbol *b) { return a->s_serial < b->s_serial; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The targets of one indirect call site become each other's partners.
void note_partners(const std::vector<cg_symbol *> &site) {
  for (cg_symbol *f : site) {
    opt_sym *o = optSym(f);
    if (!o->partners) o->partners = vec_newDefault();
    for (cg_symbol *g : site)
      if (g != f) vec_addNotPresent(o->partners, g);
  }
}

// Records every call of a statement (through a pointer: one arc to each
// target that has a call record); a call inside the arguments of another
// call adds the argument-order arcs from each function the outer call may
// reach to each the inner one may (its frame must lie below the outer
// callee's parameter area, which is being filled while it runs).
void add_call_arcs(cg_symbol *caller, cg_node *t, const std::vector<cg_symbol *> *outer,
                   bool used) {
  if (!t) return;
  cg_symbol *callee = nullptr;
  std::vector<cg_symbol *> site; // the functions this call may reach
  if (t->t_op == CALL || t->t_op == OP_CALLZAP) {
    callee = callDirectCallee(t);
    if (!callee) {
      std::vector<cg_symbol *> all = indirect_callees(t, caller);
      for (cg_symbol *f : all)
        if (symCalls(f)) site.push_back(f);
      for (cg_symbol *f : site)
        funcAddCall(caller, f, used, ARCF_INDIRECT);
      note_partners(all);
    } else {
      new_callrec(callee);
      funcAddCall(caller, callee, used, 0);
      site.push_back(callee);
    }
    for (uint32_t i = 0; outer && i < outer->size(); i++)
      for (cg_symbol *g : site)
        if ((*outer)[i] != g) {
          call_rec *a = new_callrec((*outer)[i]), *b = new_callrec(g);
          dag_addArc(a->c_node, b->c_node, 1, ARC_ARG, 0);
        }
  }
  const std::vector<cg_symbol *> *inner = site.empty() ? outer : &site;
  uint64_t arity = opArity(t->t_op);
  bool seq = t->t_op == OP_SEQ || t->t_op == COMMA;
  if (arity == UNARY || arity == BINARY) {
    // The callee designator itself is no argument.
    if (!(callee && t->t_left && t->t_left->t_op == ID))
      add_call_arcs(caller, t->t_left, inner, !seq);
  }
  if (arity == BINARY) add_call_arcs(caller, t->t_right, inner, true);
  for (uint32_t i = 0; t->t_args && i < vec_size(t->t_args); i++)
    add_call_arcs(caller, (cg_node *)vec_elementAt(t->t_args, i), inner, true);
}
} // namespace

namespace {
int free_state(void *, void *, void *value) {
  opt_sym *o = (opt_sym *)value;
  if (o->partners) vec_destroy(o->partners);
  if (o->calls) {
    for (uint32_t i = 0; o->calls->c_usage && i < vec_size(o->calls->c_usage); i++)
      free(vec_elementAt(o->calls->c_usage, i));
    if (o->calls->c_usage) vec_destroy(o->calls->c_usage);
    free(o->calls);
  }
  free(o);
  return 0;
}
} // namespace

void optim_reset(void) {
  if (opt_table) {
    hash_foreach(opt_table, nullptr, free_state);
    hash_destroy(opt_table);
  }
  if (call_graph) dag_destroyUniverse(call_graph);
  opt_table = nullptr;
  call_graph = nullptr;
}

opt_sym *optSymFind(const cg_symbol *sym) {
  return opt_table && sym ? (opt_sym *)hash_get(opt_table, sym) : nullptr;
}

opt_sym *optSym(const cg_symbol *sym) {
  if (!opt_table) opt_table = hash_new(1024, sym_hash, sym_cmp);
  opt_sym *o = (opt_sym *)hash_get(opt_table, sym);
  if (!o) {
    o = (opt_sym *)xmalloc(sizeof(opt_sym));
    hash_insert_func(opt_table, sym, o, __FILE__, __LINE__);
  }
  return o;
}

DagUniverse *callGraph(void) {
  return call_graph;
}

call_rec *symCalls(const cg_symbol *sym) {
  opt_sym *o = optSymFind(sym);
  return o ? o->calls : nullptr;
}

call_rec *new_callrec(cg_symbol *sym) {
  if (!call_graph) call_graph = dag_newUniverse(arc_order);
  uint16_t kind = is_function(sym) ? CF_FUNCTION : CF_POINTER;
  opt_sym *o = optSym(sym);
  if (!o->calls) {
    call_rec *c = (call_rec *)xmalloc(sizeof(call_rec));
    c->c_sym = sym;
    c->c_flags = kind;
    c->c_node = dag_newNode(call_graph, sym);
    o->calls = c;
  } else if (sym->s_func) {
    DB_ASSERT(o->calls->c_flags & kind);
  }
  return o->calls;
}

bool funcAddCall(cg_symbol *caller, cg_symbol *callee, bool valueUsed, uint32_t arcFlags) {
  call_rec *cc = symCalls(callee);
  if (!cc) return false;
  if (valueUsed || (typeQuals(callee->s_type) & Q_MINQCG)) {
    cc->c_flags |= CF_RETUSED;
    callee->s_flags |= 0x20;
  }
  opt_sym *co = optSym(callee);
  if (!callee->s_func && !co->extIndex) {
    vec_add(externFuncs, callee);
    co->extIndex = vec_size(externFuncs);
  }
  callee->s_refcount++;
  call_rec *from = new_callrec(caller);
  return dag_addArc(from->c_node, cc->c_node, 1, ARC_CALL, arcFlags) != 0;
}

namespace {
// Calls made outside C (-Q caller:callee, in option order): both ends get
// call records (a function without a body the type function returning
// int), and the arc is recorded with every rebuild of the graph.
void add_extra_calls(void) {
  if (!cg_opt.asmCalls || !cg_opt.asmRefOrder) return;
  std::unordered_set<const char *> done;
  for (uint32_t i = 0; i < vec_size(cg_opt.asmRefOrder); i++) {
    const char *name = (const char *)vec_elementAt(cg_opt.asmRefOrder, i);
    auto *e = (const asm_name_entry *)hash_get(cg_opt.asmCalls, name);
    if (!e || !done.insert(e->name).second) continue;
    cg_symbol *callee = symFindOrAdd(e->callee), *caller = symFindOrAdd(e->name);
    for (cg_symbol *s : {callee, caller}) {
      if (!s->s_func && !is_function(s)) s->s_type = typeDerive(typeBasic("i"), T_FTN);
      new_callrec(s);
    }
    funcAddCall(caller, callee, false, 0);
  }
}
} // namespace

namespace {
// Whether to is reached from from over arcs of any kind.
bool reaches_any(DagNode *from, DagNode *to) {
  std::unordered_set<DagNode *> seen = {from};
  std::vector<DagNode *> todo = {from};
  while (!todo.empty()) {
    DagNode *n = todo.back();
    todo.pop_back();
    if (n == to) return true;
    for (uint32_t k = 0; k < vec_size(n->arcs); k++) {
      DagNode *t = ((DagArc *)vec_elementAt(n->arcs, k))->target;
      if (seen.insert(t).second) todo.push_back(t);
    }
  }
  return false;
}

// An argument-order arc whose inner call reaches the outer callee again
// (g(x, f(y)) where f calls g) asks for g's frame above f's while the
// call asks for the opposite; no placement meets both, and keeping the
// cycle orders the frames by a broken depth (a caller placed below its
// callees).  The code evaluates such an inner call before it stores any
// of the outer call's arguments, so the arc is dropped.  One pass in node
// order leaves no cycle: an arc kept had no way back when it was looked
// at, and arcs are only removed after that.
void drop_cyclic_arg_arcs(void) {
  if (!call_graph) return;
  Vector *nodes = dag_universeNodes(call_graph);
  for (uint32_t i = 0; i < vec_size(nodes); i++) {
    DagNode *n = (DagNode *)vec_elementAt(nodes, i);
    for (uint32_t k = 0; k < vec_size(n->arcs);) {
      DagArc *a = (DagArc *)vec_elementAt(n->arcs, k);
      if (a->labels == ARC_ARG && reaches_any(a->target, n) &&
          dag_removeArc(n, a->target, a->kind, a->labels))
        continue;
      k++;
    }
  }
}
} // namespace

namespace {
constexpr uint64_t kRecursive = 0x80000000ull;

// The function targets of a pointer record, in set order.
std::vector<cg_symbol *> function_targets(ptr_target *r) {
  std::vector<cg_symbol *> out;
  for (ptr_target *t : pointSetMembers(r->p_pointees))
    if (is_function(t->p_sym)) out.push_back(t->p_sym);
  return out;
}

// A call through a pointer enters every function the pointer may hold in
// one way: when some of those (not the compiler's own) keep their frames
// on the software stack and others in the compiled stack, all move to the
// software stack.  Each target of a pointer with several is address-taken.
void mark_mixed_targets(void) {
  for (ptr_target *r : pointSetMembers(pointGlobalSet())) {
    std::vector<ptr_target *> targets = pointSetMembers(r->p_pointees);
    if (targets.size() < 2) continue;
    for (ptr_target *t : targets)
      if (t->p_sym) t->p_sym->s_track |= T_ADDR;
    std::vector<cg_symbol *> funcs;
    bool reentrant = false, compiled = false;
    for (cg_symbol *f : function_targets(r)) {
      if (f->s_flags & SF_INTERNAL) continue;
      funcs.push_back(f);
      (f->s_track & TR_STACK ? reentrant : compiled) = true;
    }
    if (reentrant && compiled)
      for (cg_symbol *f : funcs)
        markCalledFunc(f);
  }
}
} // namespace

void spreadPointerMarks(void) {
  for (ptr_target *r : pointSetMembers(pointGlobalSet())) {
    cg_symbol *p = r->p_sym;
    if (!p || !pointIsFtnPtr(r)) continue;
    std::vector<cg_symbol *> targets = function_targets(r);
    // From the targets to the pointer first, so that what one target
    // brings reaches all the others.
    for (cg_symbol *t : targets) {
      if ((t->s_track & kRecursive) && !(p->s_track & kRecursive)) markReachedFunc(p);
      if ((t->s_track & TR_STACK) && !(p->s_track & TR_STACK)) markCalledFunc(p);
    }
    for (cg_symbol *t : targets) {
      if ((p->s_track & kRecursive) && !(t->s_track & kRecursive)) markReachedFunc(t);
      if ((p->s_track & TR_STACK) && !(t->s_track & TR_STACK)) markCalledFunc(t);
      // Only pointers carry targets.
      uint32_t n = p->s_paramlist ? vec_size(p->s_paramlist) : 0;
      if (!n || !t->s_paramlist || vec_size(t->s_paramlist) != n) continue;
      for (uint32_t i = 0; i < n; i++) {
        cg_symbol *from = (cg_symbol *)vec_elementAt(p->s_paramlist, i);
        cg_symbol *to = (cg_symbol *)vec_elementAt(t->s_paramlist, i);
        if (typeIsPtr(from->s_type) && typeIsPtr(to->s_type))
          pointAddTargetAt(symTarget(to), 1, symTarget(from), 1);
      }
    }
  }
}

void buildCallGraph(void) {
  mark_mixed_targets();
  blocks_callGraphChanged();
  if (call_graph) dag_clearArcs(call_graph);
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, i);
    new_callrec(f);
    if (optSym(f)->partners) vec_removeAll(optSym(f)->partners);
  }
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, i);
    Vector *trees = f->s_func ? f->s_func->f_trees : nullptr;
    for (uint32_t j = 0; trees && j < vec_size(trees); j++) {
      cg_node *t = (cg_node *)vec_elementAt(trees, j);
      add_call_arcs(f, t, nullptr, false);
    }
  }
  add_extra_calls();
  drop_cyclic_arg_arcs();
  spreadPointerMarks();
}

Vector *callOrder(cg_symbol *root, uint32_t mask) {
  Vector *order = dag_order(new_callrec(root)->c_node, 1, mask);
  for (uint32_t i = 0; i < vec_size(order); i++)
    symCalls((cg_symbol *)((DagNode *)vec_elementAt(order, i))->data)->c_depth = 0;
  symCalls(root)->c_depth = 1;
  // Depths follow the arcs forward in the order only, so a cycle ends.
  for (uint32_t i = 0; i < vec_size(order); i++) {
    DagNode *n = (DagNode *)vec_elementAt(order, i);
    uint32_t d = symCalls((cg_symbol *)n->data)->c_depth;
    for (uint32_t k = 0; k < vec_size(n->arcs); k++) {
      DagArc *a = (DagArc *)vec_elementAt(n->arcs, k);
      if ((a->labels & mask) != mask) continue;
      int32_t at = vec_indexOf(order, a->target);
      call_rec *t = symCalls((cg_symbol *)a->target->data);
      if (at > (int32_t)i && t->c_depth < d + 1) t->c_depth = d + 1;
    }
  }
  return order;
}

bool funcCallArcs(const cg_symbol *sym) {
  if (!is_function(sym) || sym->s_class == C_TYPENAME) return false;
  call_rec *c = symCalls(sym);
  DB_ASSERT(c && c->c_node && c->c_node->arcs);
  if (!c || !c->c_node) return false;
  for (uint32_t i = 0; i < vec_size(c->c_node->arcs); i++)
    if (((DagArc *)vec_elementAt(c->c_node->arcs, i))->labels & ARC_CALL) return false;
  return true;
}

bool symOwnerFunc(const cg_symbol *sym) {
  for (const cg_symbol *o = sym ? sym->s_owner : nullptr; o; o = o->s_owner)
    if (o->s_track & TR_STACK) return true;
  return false;
}

uint32_t funcFlagMask(const cg_symbol *fn, uint32_t value) {
  uint32_t levels = fn && fn->s_func && fn->s_func->f_levels ? fn->s_func->f_levels : 1;
  return (value & ~0xffu) | (value & levels & 0xffu);
}

usage_rec *findUsage(const cg_symbol *fn, const varspace *space) {
  if (fn->s_flags & (SF_INTERNAL | SF_UNDEFINED)) return nullptr;
  call_rec *c = symCalls(fn);
  DB_ASSERT(c && c->c_usage);
  if (!c || !c->c_usage) return nullptr;
  for (uint32_t i = 0; i < vec_size(c->c_usage); i++) {
    usage_rec *u = (usage_rec *)vec_elementAt(c->c_usage, i);
    if (u->u_space == space) return u;
  }
  return nullptr;
}

bool emitFnCalls(cg_symbol *root, Vector *locals) {
  if (!root || !symCalls(root)) return false;
  Vector *order = callOrder(root, ARC_CALL);
  bool any = false;
  for (uint32_t i = 0; i < vec_size(order); i++) {
    cg_symbol *f = (cg_symbol *)((DagNode *)vec_elementAt(order, i))->data;
    call_rec *c = symCalls(f);
    if ((f->s_track & (TR_BUILTIN | TR_NOLATERUSE)) || (f->s_flags & 0x100000) || !c) continue;
    if (c->c_flags & CF_FUNCTION) {
      Vector *arcs = c->c_node->arcs;
      for (uint32_t j = 0; j < vec_size(arcs); j++) {
        DagArc *a = (DagArc *)vec_elementAt(arcs, j);
        if (!(a->labels & ARC_CALL)) continue;
        cg_symbol *g = (cg_symbol *)a->target->data;
        call_rec *gc = symCalls(g);
        if (!gc || !(gc->c_flags & CF_FUNCTION) || (g->s_track & TR_BUILTIN) ||
            (g->s_flags & SF_INTERNAL) || strcmp(symGetName(g), "Fake") == 0)
          continue;
        // A function that runs at several levels without copies is its
        // own root for the linker's check: the calls to it are breaks.
        asm_printf("\t%s\t%s,%s\n", funcSharedLevels(g) ? "FNBREAK" : "FNCALL", symGetName(f),
                   symGetName(g));
      }
      if (!(f->s_track & TR_STACK)) {
        // What the list holds is kept in a set too, so that a test is not
        // a search of the growing list; a new or empty list starts afresh.
        static PtrSet *held = ptrset_new(nullptr);
        static Vector *held_for;
        if (locals != held_for || !vec_size(locals)) ptrset_empty(held);
        held_for = locals;
        auto add = [&](cg_symbol *l) {
          if (!l || !l->s_space || ptrset_contains(held, l)) return;
          ptrset_add(held, l);
          vec_add(locals, l);
        };
        for (Vector *v : {f->s_locals, f->s_paramlist})
          for (uint32_t j = 0; v && j < vec_size(v); j++)
            add((cg_symbol *)vec_elementAt(v, j));
        add(f->s_area);
        add(f->s_block);
      }
    }
    any = true;
  }
  vec_destroy(order);
  return any;
}

// ---- orderings ----
int cmpFuncName(const void *a, const void *b) {
  return strcmp(symGetName(*(cg_symbol *const *)a), symGetName(*(cg_symbol *const *)b));
}

int cmpDepthDesc(const void *a, const void *b) {
  const DagNode *x = *(DagNode *const *)a, *y = *(DagNode *const *)b;
  uint32_t dx = symCalls((cg_symbol *)x->data)->c_depth;
  uint32_t dy = symCalls((cg_symbol *)y->data)->c_depth;
  if (dx != dy) return dx > dy ? -1 : 1;
  return x->serial < y->serial ? -1 : x->serial > y->serial;
}

int cmpFuncDepthDesc(const void *a, const void *b) {
  DagNode *x = symCalls(*(cg_symbol *const *)a)->c_node;
  DagNode *y = symCalls(*(cg_symbol *const *)b)->c_node;
  return cmpDepthDesc(&x, &y);
}

namespace {
int cmp_u(uint64_t a, uint64_t b) {
  return a < b ? -1 : a > b;
}
} // namespace

int cmpPlacedLocals(const void *a, const void *b) {
  const cg_symbol *x = *(cg_symbol *const *)a, *y = *(cg_symbol *const *)b;
  if (x->s_space == y->s_space) {
    if (x->s_offset != y->s_offset) return cmp_u(x->s_offset, y->s_offset);
    bool qx = symGetName(x)[0] == '?', qy = symGetName(y)[0] == '?';
    if (qx != qy) return qx ? -1 : 1;
    if (typeSize(x->s_type) != typeSize(y->s_type))
      return cmp_u(typeSize(x->s_type), typeSize(y->s_type));
    return cmp_u(x->s_serial, y->s_serial);
  }
  if (x->s_space->v_base != y->s_space->v_base)
    return -cmp_u(x->s_space->v_base, y->s_space->v_base);
  return -cmp_u(x->s_space->v_serial, y->s_space->v_serial);
}

int cmpGlobalsForDebug(const void *a, const void *b) {
  const cg_symbol *x = *(cg_symbol *const *)a, *y = *(cg_symbol *const *)b;
  bool fx = is_function(x), fy = is_function(y);
  if (fx != fy) return fx ? 1 : -1;
  int c = strcmp(x->s_filename ? x->s_filename : "", y->s_filename ? y->s_filename : "");
  if (c) return c;
  if (x->s_line != y->s_line) return cmp_u(x->s_line, y->s_line);
  return cmp_u(x->s_serial, y->s_serial);
}

int cmpLocalsForInfo(const void *a, const void *b) {
  const cg_symbol *x = *(cg_symbol *const *)a, *y = *(cg_symbol *const *)b;
  // The register a local arrives in first (0 for those in memory).
  uint64_t kx[] = {x->s_reg,      x->s_level, x->s_line, typeSize(x->s_type),
                   x->s_refcount, x->s_serial};
  uint64_t ky[] = {y->s_reg,      y->s_level, y->s_line, typeSize(y->s_type),
                   y->s_refcount, y->s_serial};
  for (unsigned i = 0; i < 6; i++)
    if (kx[i] != ky[i]) return -cmp_u(kx[i], ky[i]);
  return 0;
}

namespace {
// The types funcMarkLevels has met (each is walked once in a run).
PtrSet *marked_types;
} // namespace

// The reentrant qualifier and the reentrant stack model mark a symbol and
// what its type leads to (the return-value symbol of a function, the
// target of a pointer or array, the members of a structure) reentrant.
// Baseline and plain mid-range cores keep no software stack, so there the
// qualifier gives nothing and the frames stay in the compiled stack.
void funcMarkLevels(cg_symbol *sym, cg_type *type) {
  if (!sym || !type || isBaselineCore() || isMidrangeCore()) return;
  if (!marked_types) marked_types = ptrset_new(nullptr);
  if (ptrset_contains(marked_types, type)) return;
  ptrset_add(marked_types, type);
  if (int_isISR(sym)) return;
  if ((typeQuals(sym->s_type) & Q_MINQCG) ||
      (sym->s_owner && (typeQuals(sym->s_owner->s_type) & Q_MINQCG))) {
    func_minqcgSeen = true;
    cg_opt.minqcg |= 1;
  }
  cg_type *t = typeNoQual(type);
  switch (t->t_item) {
  case T_FTN:
    if (sym->s_track & TR_BUILTIN) return;
    func_reentSeen = true;
    sym->s_track |= TR_STACK;
    // The return-value symbol matters only when it points somewhere (any
    // other type ends the walk), so it is made only then.
    if (typeIsPtr(t->t_sub) || sym->s_sp) {
      cg_symbol *sp = funcSpSym(sym);
      funcMarkLevels(sp, sp->s_type);
    }
    return;
  case T_PTR:
  case T_ARRAY:
    funcMarkLevels(sym, t->t_sub);
    return;
  case T_STRUCT:
    for (uint32_t i = 0; t->t_members && i < vec_size(t->t_members); i++) {
      cg_symbol *m = (cg_symbol *)vec_elementAt(t->t_members, i);
      funcMarkLevels(m, m->s_type);
    }
    return;
  default:
    return;
  }
}

cg_symbol *callDirectCallee(const cg_node *n) {
  if (!n || (n->t_op != CALL && n->t_op != OP_CALLZAP)) return nullptr;
  const cg_node *l = n->t_left;
  if (l && l->t_op == ID && is_function(l->t_sym)) return l->t_sym;
  return nullptr;
}

std::vector<cg_symbol *> callTargets(const cg_node *n, const cg_symbol *caller) {
  if (!n || (n->t_op != CALL && n->t_op != OP_CALLZAP)) return {};
  if (cg_symbol *f = callDirectCallee(n)) return {f};
  return indirect_callees(n, caller);
}

Vector *funcPartners(const cg_symbol *fn) {
  opt_sym *o = optSymFind(fn);
  return o ? o->partners : nullptr;
}

void checkPartnerCalls(Vector *roots) {
  std::unordered_set<const cg_symbol *> seen;
  for (uint32_t r = 0; r < vec_size(roots); r++) {
    Vector *order = callOrder((cg_symbol *)vec_elementAt(roots, r), ARC_CALL);
    for (uint32_t i = 0; i < vec_size(order); i++) {
      DagNode *n = (DagNode *)vec_elementAt(order, i);
      cg_symbol *f = (cg_symbol *)n->data;
      Vector *partners = funcPartners(f);
      if (!seen.insert(f).second || !partners || !vec_size(partners) || (f->s_track & TR_STACK))
        continue;
      // The first partner (in partner order) the function can reach.
      for (uint32_t k = 0; k < vec_size(partners); k++) {
        cg_symbol *g = (cg_symbol *)vec_elementAt(partners, k);
        call_rec *gc = symCalls(g);
        if (!gc || !dag_reaches(n, gc->c_node, ARC_CALL)) continue;
        if (g->s_paramlist && vec_size(g->s_paramlist))
          alert_numNoLine(1481, symGetName(f), symGetName(g));
        break;
      }
    }
    vec_destroy(order);
  }
}
