// Directed graphs: a DagUniverse owns the nodes of one graph; each node
// carries the caller's value and its outgoing arcs; each arc a kind, label
// bits and flag bits.  On top: a cached topological order of the nodes
// reachable from a node (with a deterministic way of breaking cycles),
// reachability questions, and the arcs that lie on cycles.  Cycles are
// accepted.
//
// A traversal mask m selects an arc when (labels & m) == m; 0 selects all.
#pragma once
#include <cstdint>

#include "sets.h"
#include "vector.h"

struct DagNode;
struct DagArc;

// Orders two arcs of one node: (left target, right target, left arc, right
// arc); a non-zero result decides.
typedef int (*DagArcCompare)(DagNode *lt, DagNode *rt, DagArc *la, DagArc *ra);

struct DagUniverse {
  Vector *nodes; // in creation order
  int changed;   // set by every change, cleared when dag_order drops caches
  DagArcCompare arcCompare;
};

struct DagArc {
  DagNode *target;
  DagNode *source;
  uint32_t kind;
  uint32_t labels; // the bits that traversal masks test
  uint32_t flags;
};

// Node flag and path-flag bit of the cycle search.
enum : uint32_t { DAG_CYCLE = 0x8000 };

struct DagNode {
  void *data;
  Vector *arcs;    // outgoing arcs
  uint32_t level;  // scratch of the topological sort
  uint32_t flags;  // low bits are the caller's; DAG_CYCLE marks a cycle node
  uint32_t inArcs; // arcs that lead here
  DagUniverse *universe;
  uint32_t pathFlags; // DAG_CYCLE while on the cycle search's path
  Set *reach;         // reachability cache, or null
  uint32_t reachMask;
  Vector *order; // order cache, or null
  uint32_t orderMask;
  int orderMode;
  uint32_t serial;   // the first node made gets 1
  uint32_t inDegree; // scratch of the topological sort
  uint32_t state;    // DAG_SORTED, DAG_VISITING
};

enum : uint32_t { DAG_SORTED = 1, DAG_VISITING = 2 };

DagUniverse *dag_newUniverse(DagArcCompare arcCompare);
Vector *dag_universeNodes(DagUniverse *u);
void dag_destroyUniverse(DagUniverse *u);
DagNode *dag_newNode(DagUniverse *u, const void *data);
void dag_deleteNode(DagNode *n);
int dag_addArc(DagNode *source, DagNode *target, uint32_t kind, uint32_t labels, uint32_t flags);
int dag_removeArc(DagNode *source, DagNode *target, uint32_t kind, uint32_t labels);
void dag_clearArcs(DagUniverse *u);
Vector *dag_successors(DagNode *n, uint32_t mask);
// Mode 1: the order as computed; any other mode: reversed.  A new vector.
Vector *dag_order(DagNode *n, int mode, uint32_t mask);
int dag_reaches(DagNode *n, DagNode *other, uint32_t mask);
uint32_t dag_cycleArcs(DagNode *n, uint32_t mask, Vector *out);
