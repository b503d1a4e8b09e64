// Directed graphs: nodes, labelled arcs, cached topological orders,
// reachability and the arcs that lie on cycles.
#include "dag.h"

#include <cstdlib>

#include "adt.h"
#include "alert.h"
#include "dbtrace.h"
#include "hash.h"

// Keeps nodes and labelled arcs and answers order, reachability and cycle questions over the arcs
// a mask selects. Changing an arc only marks the universe as changed and the source node as
// unsorted; dag_order later drops the cached results of all nodes before it sorts again. The order
// and reach queries share one topological sort, which keeps its counters in the nodes themselves,
// so two sorts cannot overlap on one graph. The cycle search has its own records and leaves only
// the DAG_CYCLE flag in the nodes.
static uint32_t g_nextSerial = 1;

static inline int dag_selected(const DagArc *a, uint32_t mask) {
  return (a->labels & mask) == mask;
}

DagUniverse *dag_newUniverse(DagArcCompare arcCompare) {
  DagUniverse *u = static_cast<DagUniverse *>(xmalloc(sizeof(DagUniverse)));
  u->nodes = vec_newDefault();
  u->arcCompare = arcCompare;
  return u;
}

Vector *dag_universeNodes(DagUniverse *u) {
  return u->nodes;
}

void dag_destroyUniverse(DagUniverse *u) {
  if (!u) return;
  dag_clearArcs(u);
  vec_destroy(u->nodes);
  free(u);
}

DagNode *dag_newNode(DagUniverse *u, const void *data) {
  DagNode *n = static_cast<DagNode *>(xmalloc(sizeof(DagNode)));
  n->data = const_cast<void *>(data);
  n->arcs = vec_newDefault();
  n->universe = u;
  n->level = 1;
  n->serial = g_nextSerial++;
  vec_add(u->nodes, n);
  return n;
}

static void dag_dropCaches(DagNode *n) {
  set_destroy(n->reach);
  n->reach = nullptr;
  vec_destroy(n->order);
  n->order = nullptr;
}

// Frees a node's arcs (their targets lose an in-arc each) and empties its
// arc list.
static void dag_freeArcs(DagNode *n) {
  for (uint32_t i = 0; i < vec_size(n->arcs); i++) {
    DagArc *a = static_cast<DagArc *>(vec_elementAt(n->arcs, i));
    if (a->target->inArcs) a->target->inArcs--;
    free(a);
  }
  vec_removeAll(n->arcs);
}

void dag_deleteNode(DagNode *n) {
  vec_remove(n->universe->nodes, n);
  n->universe->changed = 1;
  dag_freeArcs(n);
  vec_destroy(n->arcs);
  dag_dropCaches(n);
  free(n);
}

static int dag_sameUniverse(DagNode *source, DagNode *target) {
  if (source->universe == target->universe) return 1;
  alert_raw("attempt to mix DAG universes");
  return 0;
}

// Index of the arc to target with kind and labels, searched from the last
// arc to the first; -1 when there is none.
static int32_t dag_findArc(DagNode *source, DagNode *target, uint32_t kind, uint32_t labels) {
  for (uint32_t i = vec_size(source->arcs); i-- > 0;) {
    DagArc *a = static_cast<DagArc *>(vec_elementAt(source->arcs, i));
    if (a->target == target && a->kind == kind && a->labels == labels)
      return static_cast<int32_t>(i);
  }
  return -1;
}

// An arc is identified by target, kind and labels. Adding the same one again only merges its flags
// and returns 0, leaving the changed mark and the sort state alone; a new arc returns 1.
int dag_addArc(DagNode *source, DagNode *target, uint32_t kind, uint32_t labels, uint32_t flags) {
  dag_sameUniverse(source, target);
  int32_t at = dag_findArc(source, target, kind, labels);
  if (at >= 0) {
    static_cast<DagArc *>(vec_elementAt(source->arcs, static_cast<uint32_t>(at)))->flags |= flags;
    return 0;
  }
  DagArc *a = static_cast<DagArc *>(xmalloc(sizeof(DagArc)));
  a->target = target;
  a->source = source;
  a->kind = kind;
  a->labels = labels;
  a->flags = flags;
  vec_add(source->arcs, a);
  target->inArcs++;
  source->universe->changed = 1;
  source->state &= ~DAG_SORTED;
  return 1;
}

int dag_removeArc(DagNode *source, DagNode *target, uint32_t kind, uint32_t labels) {
  dag_sameUniverse(source, target);
  int32_t at = dag_findArc(source, target, kind, labels);
  if (at < 0) return 0;
  DagArc *a = static_cast<DagArc *>(vec_elementAt(source->arcs, static_cast<uint32_t>(at)));
  vec_removeAt(source->arcs, static_cast<uint32_t>(at));
  free(a);
  target->inArcs--;
  source->universe->changed = 1;
  source->state &= ~DAG_SORTED;
  return 1;
}

void dag_clearArcs(DagUniverse *u) {
  for (uint32_t i = 0; i < vec_size(u->nodes); i++) {
    DagNode *n = static_cast<DagNode *>(vec_elementAt(u->nodes, i));
    for (uint32_t k = 0; k < vec_size(n->arcs); k++)
      free(vec_elementAt(n->arcs, k));
    vec_removeAll(n->arcs);
    n->state = 0;
    n->inArcs = 0;
  }
  u->changed = 1;
}

Vector *dag_successors(DagNode *n, uint32_t mask) {
  Vector *v = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(n->arcs); i++) {
    DagArc *a = static_cast<DagArc *>(vec_elementAt(n->arcs, i));
    if (dag_selected(a, mask)) vec_add(v, a->target);
  }
  return v;
}

// The arc compare of the universe being sorted (qsort passes no context).
static DagArcCompare g_arcCompare;

// The universe's own compare decides first, then target serial, kind and labels. As dag_addArc
// admits no second arc with the same three, different arcs never compare equal and the result does
// not depend on how the sort treats ties.
static int dag_arcOrder(const void *l, const void *r) {
  DagArc *la = *static_cast<DagArc *const *>(l);
  DagArc *ra = *static_cast<DagArc *const *>(r);
  DB_ASSERT(la->source == ra->source);
  if (g_arcCompare)
    if (int c = g_arcCompare(la->target, ra->target, la, ra)) return c;
  if (la->target->serial != ra->target->serial)
    return la->target->serial < ra->target->serial ? -1 : 1;
  if (la->kind != ra->kind) return la->kind < ra->kind ? -1 : 1;
  if (la->labels != ra->labels) return la->labels < ra->labels ? -1 : 1;
  DB_ASSERT(la == ra);
  return 0;
}

static void dag_sortArcs(DagNode *n) {
  if (n->state & DAG_SORTED) return;
  g_arcCompare = n->universe->arcCompare;
  vec_sort(n->arcs, dag_arcOrder);
  n->state |= DAG_SORTED;
}

// Break-cycle list order: level, higher first; then serial, higher first.
static int dag_blockOrder(const void *l, const void *r) {
  const DagNode *a = *static_cast<DagNode *const *>(l);
  const DagNode *b = *static_cast<DagNode *const *>(r);
  if (a->level != b->level) return a->level > b->level ? -1 : 1;
  if (a->serial != b->serial) return a->serial > b->serial ? -1 : 1;
  return 0;
}

// Topological order of the nodes reachable from start through the arcs
// that mask selects.  When every remaining node waits on a cycle, the
// lowest-level (then lowest-serial) waiting node is taken to break it; such
// a node may appear again when its last predecessor is emitted.
static Vector *dag_topoSort(DagNode *start, uint32_t mask) {
  // Reach.
  Vector *reached = vec_newDefault();
  Set *seen = set_new(nullptr);
  vec_add(reached, start);
  set_add(seen, start);
  for (uint32_t i = 0; i < vec_size(reached); i++) {
    DagNode *n = static_cast<DagNode *>(vec_elementAt(reached, i));
    n->inDegree = 0;
    n->level = 1;
    n->pathFlags = 0;
    dag_sortArcs(n);
    for (uint32_t k = 0; k < vec_size(n->arcs); k++) {
      DagArc *a = static_cast<DagArc *>(vec_elementAt(n->arcs, k));
      if (dag_selected(a, mask) && !set_contains(seen, a->target)) {
        set_add(seen, a->target);
        vec_add(reached, a->target);
      }
    }
  }
  // Count.
  for (uint32_t i = 0; i < vec_size(reached); i++) {
    // In-degrees need a second pass because the first one zeroes each node as it gets to it, which
    // would wipe counts already made. Only arcs from reached nodes count, so an arc from outside
    // cannot hold a node back.
    DagNode *n = static_cast<DagNode *>(vec_elementAt(reached, i));
    for (uint32_t k = 0; k < vec_size(n->arcs); k++) {
      DagArc *a = static_cast<DagArc *>(vec_elementAt(n->arcs, k));
      if (dag_selected(a, mask)) a->target->inDegree++;
    }
  }
  // Emit.
  Vector *result = vec_newDefault();
  Vector *stack = vec_newDefault();
  Set *emitted = set_new(nullptr);
  Vector *blocked = nullptr;
  uint32_t emittedCount = 0;
  int broken = 0;
  // The start goes in whatever its in-degree. With arcs A to B and B to A, starting at A, A is
  // emitted and frees B, then B frees A again, so the order is A, B, A.
  vec_add(stack, start);
  for (;;) {
    if (!vec_size(stack)) {
      if (emittedCount == vec_size(reached)) break;
      if (!blocked) {
        blocked = vec_newDefault();
        for (uint32_t i = 0; i < vec_size(reached); i++)
          if (!set_contains(emitted, vec_elementAt(reached, i)))
            vec_add(blocked, vec_elementAt(reached, i));
        vec_sort(blocked, dag_blockOrder);
      }
      ADT_ASSERT(vec_size(blocked) != 0);
      // Popping takes the last entry, the one with the lowest level and then the lowest serial.
      // With arcs S to A, A to B and B to A, S leaves A waiting at level 2 and B at level 1, so B
      // is taken; it frees A, A frees B, and the order is S, B, A, B.
      vec_add(stack, vec_pop(blocked));
      broken = 1;
    }
    DagNode *n = static_cast<DagNode *>(vec_pop(stack));
    if (!set_contains(emitted, n)) {
      set_add(emitted, n);
      emittedCount++;
    }
    vec_add(result, n);
    for (uint32_t k = 0; k < vec_size(n->arcs); k++) {
      DagArc *a = static_cast<DagArc *>(vec_elementAt(n->arcs, k));
      DagNode *t = a->target;
      // A node can be emitted twice, so a target already at 0 is skipped to keep the unsigned
      // count from wrapping.
      if (!dag_selected(a, mask) || t->inDegree == 0) continue;
      t->inDegree--;
      // Until the first cycle is broken, a level is one above the highest predecessor emitted so
      // far; after that the levels stay as they were when the waiting list was sorted.
      if (!broken && t->level <= n->level) t->level = n->level + 1;
      if (t->inDegree == 0) vec_add(stack, t);
    }
  }
  vec_destroy(blocked);
  vec_destroy(stack);
  vec_destroy(reached);
  set_destroy(seen);
  set_destroy(emitted);
  return result;
}

// The cached vector holds the order as computed and reversal happens on the way out, so the caller
// owns the result. For S with arcs to A and B, A made before B and no compare function, mode 1
// gives S, B, A, because the node freed last is emitted first; other modes give A, B, S.
Vector *dag_order(DagNode *n, int mode, uint32_t mask) {
  DagUniverse *u = n->universe;
  // A change at one node can alter the order of another, so all nodes lose their caches, not just
  // n.
  if (u->changed) {
    for (uint32_t i = 0; i < vec_size(u->nodes); i++)
      dag_dropCaches(static_cast<DagNode *>(vec_elementAt(u->nodes, i)));
    u->changed = 0;
  }
  if (!n->order || n->orderMode != mode || n->orderMask != mask) {
    vec_destroy(n->order);
    n->order = dag_topoSort(n, mask);
    n->orderMode = mode;
    n->orderMask = mask;
  }
  if (mode == 1) return vec_copy(n->order);
  Vector *v = vec_new(vec_size(n->order) ? vec_size(n->order) : 1);
  for (uint32_t i = vec_size(n->order); i-- > 0;)
    vec_add(v, vec_elementAt(n->order, i));
  return v;
}

// The first question for a node and mask runs the topological sort and keeps its nodes as a set,
// which also folds the repeats that cycles cause; later ones are lookups. n itself is always in
// the set.
int dag_reaches(DagNode *n, DagNode *other, uint32_t mask) {
  if (!n->reach || n->reachMask != mask) {
    set_destroy(n->reach);
    Vector *nodes = n->universe->nodes;
    for (uint32_t i = 0; i < vec_size(nodes); i++) {
      DagNode *m = static_cast<DagNode *>(vec_elementAt(nodes, i));
      // A cache miss clears DAG_CYCLE across the universe, so flags set by dag_cycleArcs have to
      // be read before such a call.
      m->flags &= ~DAG_CYCLE;
      m->level = 1;
      m->pathFlags = 0;
      m->inDegree = 0;
    }
    Vector *order = dag_topoSort(n, mask);
    n->reach = set_new(nullptr);
    for (uint32_t i = 0; i < vec_size(order); i++)
      set_add(n->reach, vec_elementAt(order, i));
    vec_destroy(order);
    n->reachMask = mask;
  }
  return set_contains(n->reach, other);
}

// Per-node record of the strongly-connected-component search.
struct DagScc {
  uint32_t index, low, component;
  int onStack;
};

// Arcs on cycles are the selected arcs whose two ends lie in one strongly
// connected component of the graph reachable from n (a self-loop counts);
// their ends get the cycle flag.  Tarjan's search visits every node and
// arc once, where walking every path could take exponential time.
uint32_t dag_cycleArcs(DagNode *n, uint32_t mask, Vector *out) {
  HashTable *info = hash_new(199, nullptr, nullptr);
  Vector *records = vec_newDefault(); // every DagScc, to free them
  Vector *frames = vec_newDefault();  // DFS path: node, then its next arc index
  Vector *stack = vec_newDefault();   // Tarjan's stack
  Vector *reached = vec_newDefault();
  uint32_t nextIndex = 0, nextComponent = 0;

  // Opens a node: its low value starts equal to its index, it goes on both stacks, and its frame
  // starts at arc 0.
  auto enter = [&](DagNode *m) {
    DagScc *r = static_cast<DagScc *>(xmalloc(sizeof(DagScc)));
    r->index = r->low = nextIndex++;
    r->onStack = 1;
    hash_insert(info, m, r);
    vec_add(records, r);
    vec_add(stack, m);
    vec_add(reached, m);
    vec_add(frames, m);
    vec_add(frames, reinterpret_cast<void *>(uintptr_t(0)));
  };
  enter(n);
  while (vec_size(frames)) {
    uint32_t top = vec_size(frames) - 2;
    DagNode *m = static_cast<DagNode *>(vec_elementAt(frames, top));
    uint32_t k = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(vec_elementAt(frames, top + 1)));
    DagScc *rm = static_cast<DagScc *>(hash_get(info, m));
    if (k < vec_size(m->arcs)) {
      // The next index is stored before the arc is followed, because entering the target puts a
      // new pair on top and this node later resumes from here.
      vec_setAt(frames, reinterpret_cast<void *>(uintptr_t(k + 1)), top + 1);
      DagArc *a = static_cast<DagArc *>(vec_elementAt(m->arcs, k));
      if (!dag_selected(a, mask)) continue;
      // A target that is off the stack belongs to a finished component and must not lower the low
      // value, or separate components would merge.
      DagScc *rt = static_cast<DagScc *>(hash_get(info, a->target));
      if (!rt)
        enter(a->target);
      else if (rt->onStack && rt->index < rm->low)
        rm->low = rt->index;
      continue;
    }
    vec_pop(frames);
    vec_pop(frames);
    if (vec_size(frames)) {
      DagScc *rp =
          static_cast<DagScc *>(hash_get(info, vec_elementAt(frames, vec_size(frames) - 2)));
      if (rm->low < rp->low) rp->low = rm->low;
    }
    // A low value still equal to the index means no arc led back above m, so everything on the
    // stack down to m is one component.
    if (rm->low == rm->index) {
      for (;;) {
        DagNode *w = static_cast<DagNode *>(vec_pop(stack));
        DagScc *rw = static_cast<DagScc *>(hash_get(info, w));
        rw->onStack = 0;
        rw->component = nextComponent;
        if (w == m) break;
      }
      nextComponent++;
    }
  }

  PtrSet *found = ptrset_new(nullptr);
  for (uint32_t i = 0; i < vec_size(reached); i++) {
    DagNode *m = static_cast<DagNode *>(vec_elementAt(reached, i));
    DagScc *rm = static_cast<DagScc *>(hash_get(info, m));
    for (uint32_t k = 0; k < vec_size(m->arcs); k++) {
      DagArc *a = static_cast<DagArc *>(vec_elementAt(m->arcs, k));
      if (!dag_selected(a, mask)) continue;
      // With arcs A to B, B to C and C to B, nodes B and C form component 0 and A forms component
      // 1, so two arcs are reported and A to B is not. A single node without a self-loop has no
      // arc that passes.
      if (static_cast<DagScc *>(hash_get(info, a->target))->component != rm->component) continue;
      ptrset_add(found, a);
      m->flags |= DAG_CYCLE;
      a->target->flags |= DAG_CYCLE;
    }
  }
  uint32_t count = ptrset_size(found);
  // Arcs are appended, so what out already holds stays; with a null out the caller still gets the
  // count and the flags.
  if (out) {
    Vector *arcs = ptrset_vector(found);
    vec_addAll(out, arcs);
    vec_destroy(arcs);
  }
  ptrset_destroy(found);
  for (uint32_t i = 0; i < vec_size(records); i++)
    free(vec_elementAt(records, i));
  vec_destroy(records);
  vec_destroy(frames);
  vec_destroy(stack);
  vec_destroy(reached);
  hash_destroy(info);
  return count;
}
