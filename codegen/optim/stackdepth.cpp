// The stack-depth estimate: a depth-first walk below each root that raises
// the levels and bytes below every function, then a walk down from each
// root that sets the levels in use when every function is entered.
#include "stackdepth.h"
#include "optim.h"
#include "sets.h"
#include <unordered_map>
#include <vector>

namespace {
struct fn_state {
  uint32_t hwBelow, swBelow;
  bool onWalk;
  bool entered;   // given its levels when called by this estimate
  uint32_t entry; // the deepest of them
};
std::unordered_map<const cg_symbol *, fn_state> states;
PtrSet *cycle_nodes; // call-graph nodes on a cycle of call arcs
uint32_t carried;    // hardware depth carried from the levels below

fn_state &st(const cg_symbol *f) {
  return states[f];
}

bool external(const cg_symbol *f) {
  return (f->s_flags & (SF_ABSADDR | SF_UNDEFINED)) == (SF_ABSADDR | SF_UNDEFINED);
}

uint32_t levels(const cg_symbol *f) {
  return f->s_levelcost;
}

// A function reached along several paths is entered with the deepest of
// them in use: a shallower later visit leaves it (and what lies below it)
// as it is.  True when the levels are taken.
bool enter(cg_symbol *f, uint32_t levels) {
  fn_state &s = states[f];
  bool deeper = s.entry != DEPTH_UNKNOWN && (levels == DEPTH_UNKNOWN || levels > s.entry);
  if (s.entered && !deeper) return false;
  s.entered = true;
  s.entry = levels;
  f->s_entrydepth = levels;
  return true;
}

bool in_cycle(const DagNode *n) {
  return cycle_nodes && ptrset_contains(cycle_nodes, n);
}

// The arcs below a function the walks follow: call arcs to function
// records that are reached and have a frame, from a function of this
// program.
bool followed(const cg_symbol *f, const DagArc *a, const cg_symbol *c) {
  call_rec *cr = symCalls(c);
  return (a->labels & ARC_CALL) && cr && (cr->c_flags & CF_FUNCTION) && !external(f) &&
         !(c->s_track & (TR_NOLATERUSE | TR_BUILTIN));
}

// A recursive arc: it enters a cycle through a function that uses levels.
bool recursive_arc(const DagArc *a, const cg_symbol *c) {
  return in_cycle(a->target) && levels(c) != 0;
}

// The callee of an arc, or null when the arc is skipped: an arc in the
// recursion set is skipped once and leaves it.  An arc into a cycle
// through a function that uses levels is recursive and joins the set.
cg_symbol *arc_callee(DagArc *a, PtrSet *rec, bool *recursive) {
  if (ptrset_contains(rec, a)) {
    ptrset_remove(rec, a);
    return nullptr;
  }
  cg_symbol *c = (cg_symbol *)a->target->data;
  *recursive = recursive_arc(a, c);
  if (*recursive) ptrset_add(rec, a);
  return c;
}

Vector *arcs_of(const cg_symbol *f) {
  call_rec *c = symCalls(f);
  return c && c->c_node ? c->c_node->arcs : nullptr;
}

void note_cycles(const cg_symbol *root) {
  call_rec *c = symCalls(root);
  if (!c || !c->c_node) return;
  Vector *arcs = vec_newDefault();
  dag_cycleArcs(c->c_node, ARC_CALL, arcs);
  for (uint32_t i = 0; i < vec_size(arcs); i++) {
    DagArc *a = (DagArc *)vec_elementAt(arcs, i);
    ptrset_add(cycle_nodes, a->source);
    ptrset_add(cycle_nodes, a->target);
  }
  vec_destroy(arcs);
}

void set_depth(cg_symbol *f, uint32_t d) {
  f->s_stackdepth = d;
}
} // namespace

// False when f is already on the walk.
bool computeStackDepth(cg_symbol *f, PtrSet *rec) {
  fn_state &s = st(f);
  if (s.onWalk) return false;
  s.onWalk = true;
  set_depth(f, carried);
  uint32_t h = 0, d = 0, w = 0;
  Vector *arcs = arcs_of(f);
  for (uint32_t i = 0; arcs && i < vec_size(arcs); i++) {
    DagArc *a = (DagArc *)vec_elementAt(arcs, i);
    bool recursive;
    cg_symbol *c = arc_callee(a, rec, &recursive);
    if (!c || !followed(f, a, c) || !computeStackDepth(c, rec)) continue;
    if (recursive) {
      h = d = w = DEPTH_UNKNOWN;
      continue;
    }
    const fn_state &cs = st(c);
    h = depthMax(h, depthAdd(levels(c), cs.hwBelow));
    d = depthMax(d, depthAdd(levels(c), c->s_stackdepth));
    w = depthMax(w, depthAdd(optSym(c)->swNeed, cs.swBelow));
  }
  s.hwBelow = depthMax(s.hwBelow, h);
  if (d == DEPTH_UNKNOWN || (carried != DEPTH_UNKNOWN && d > carried)) set_depth(f, d);
  s.swBelow = depthMax(s.swBelow, w);
  s.onWalk = false;
  return true;
}

// Sets the levels in use when each function below f is entered.
void propagateCallDepth(cg_symbol *f, PtrSet *rec) {
  Vector *arcs = arcs_of(f);
  for (uint32_t i = 0; arcs && i < vec_size(arcs); i++) {
    DagArc *a = (DagArc *)vec_elementAt(arcs, i);
    bool recursive;
    cg_symbol *c = arc_callee(a, rec, &recursive);
    if (!c || !followed(f, a, c) || external(c) || st(c).onWalk) continue;
    if (!enter(c, recursive ? DEPTH_UNKNOWN : depthAdd(f->s_entrydepth, levels(c)))) continue;
    st(c).onWalk = true;
    propagateCallDepth(c, rec);
  }
  st(f).onWalk = false;
}

namespace {
// Starts the downward walk at a root whose entry depth is given.
void propagate_root(cg_symbol *r, uint32_t entry, PtrSet *rec) {
  if (st(r).onWalk) return;
  st(r).onWalk = true;
  call_rec *c = symCalls(r);
  st(r).entered = false;
  enter(r, c && in_cycle(c->c_node) && levels(r) ? DEPTH_UNKNOWN : entry);
  ptrset_empty(rec);
  propagateCallDepth(r, rec);
}
} // namespace

void stackEstimate(Vector *roots) {
  states.clear();
  cycle_nodes = ptrset_new(nullptr);
  PtrSet *rec = ptrset_new(nullptr);
  cg_symbol *main = nullptr;
  std::vector<cg_symbol *> irqs;
  for (uint32_t i = 0; roots && i < vec_size(roots); i++) {
    cg_symbol *r = (cg_symbol *)vec_elementAt(roots, i);
    note_cycles(r);
    if (i + 1 == vec_size(roots) && r == mainFunc)
      main = r;
    else if (!(r->s_flags & SF_UNDEFINED))
      irqs.push_back(r);
  }
  // The interrupt level first: its deepest root is carried into main.
  carried = 0;
  uint32_t hwMax = 0, belowMax = 0;
  for (cg_symbol *r : irqs) {
    ptrset_empty(rec);
    if (!computeStackDepth(r, rec)) continue;
    hwMax = depthMax(hwMax, depthAdd(levels(r), r->s_stackdepth));
    belowMax = depthMax(belowMax, depthAdd(levels(r), st(r).hwBelow));
  }
  carried = irqs.empty() ? 0 : hwMax;
  if (main) {
    ptrset_empty(rec);
    computeStackDepth(main, rec);
    propagate_root(main, levels(main), rec);
    carried = st(main).hwBelow;
  }
  // An interrupt root is entered on top of the deepest main-line use.
  for (cg_symbol *r : irqs)
    propagate_root(r, depthAdd(levels(r), carried), rec);
  (void)belowMax;
  ptrset_destroy(rec);
  ptrset_destroy(cycle_nodes);
  cycle_nodes = nullptr;
}

uint32_t stackLevelsBelow(const cg_symbol *f) {
  uint32_t below = 0;
  Vector *arcs = arcs_of(f);
  for (uint32_t i = 0; arcs && i < vec_size(arcs); i++) {
    DagArc *a = (DagArc *)vec_elementAt(arcs, i);
    cg_symbol *c = (cg_symbol *)a->target->data;
    if (!followed(f, a, c) || external(c)) continue;
    if (c == f || (c->s_track & 0x80000000u)) return DEPTH_UNKNOWN;
    below = depthMax(below, depthAdd(levels(c), c->s_stackdepth));
  }
  return below;
}

stack_figures stackFigures(const cg_symbol *fn) {
  auto it = states.find(fn);
  if (it == states.end()) return {0, 0};
  return {it->second.hwBelow, it->second.swBelow};
}

uint32_t stackRootLevels(const cg_symbol *root) {
  return depthAdd(levels(root), stackFigures(root).hwBelow);
}

uint32_t stackRootBytes(const cg_symbol *root) {
  const opt_sym *o = optSymFind(root);
  return depthAdd(o ? o->swNeed : 0, stackFigures(root).swBelow);
}
