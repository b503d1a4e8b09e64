// Expression-tree nodes: the node pool, copying and freeing, the walkers,
// structural equality and the node queries the tree passes share.
//
// A node lives in exactly one tree (or argument list) while NODEINUSE is
// set; freed nodes go to the pool's free list and are reused last-freed
// first, with a new serial number.
#pragma once
#include "cg.h"

extern bool treeChanged;
extern const char *node_curFile; // position given to new nodes
extern uint32_t node_curLine;

cg_node *nodeNew(void);
cg_node *nodeNewType(cg_type *type);
cg_node *nodeConst(int64_t value);
cg_node *nodeConstOfType(int64_t value, cg_type *type);
cg_node *nodeFconst(double value, cg_type *type);
cg_node *nodeId(cg_symbol *sym);
cg_node *nodeCopy(const cg_node *n);
cg_node *treeCopy(const cg_node *t);
void treeFree(cg_node *t);
void nodeFree(cg_node *n);
void nodeFreeAll(void);
uint64_t nodeSerialCount(void);

// Visitor of treeWalk: returns the node that takes the visited node's
// place, or null to stop walking below this node.
typedef cg_node *(*tree_visitor)(void *ctx, cg_node *n, bool cond, bool marked, bool used);
enum : unsigned {
  WALK_POST_RL = 266,
  WALK_POST_LR = 273,
  WALK_PRE_RL = 84,
  WALK_PRE_LR = 140,
  WALK_IN_R = 98,
  WALK_IN_L = 161,
};
// The integer type an index added to pointer node is computed in: after
// pointer-graph completion, the smallest type of class cls holding the
// offsets into the largest object the pointer may reach (unsigned and no
// wider than the pointer when that is wider), widened where the target
// needs it; otherwise the type of the pointer's own size.
cg_type *pointerIndexType(cg_node *node, uint8_t cls);
cg_node *treeWalk(unsigned mode, void *ctx, cg_node *t, tree_visitor v, bool cond, bool marked,
                  bool used);
cg_node *treeFind(cg_node *t, void *ctx, bool (*pred)(cg_node *, void *));
bool treeEqual(const cg_node *a, const cg_node *b);

bool nodeIsConst(const cg_node *n); // CONST or FCONST
bool nodeIsZeroConst(const cg_node *n);
bool nodeHasEffect(const cg_node *n); // any SIDEFX operator in the tree
bool nodeRefersTo(const cg_node *n, const cg_symbol *sym);
// The signature value of a function for the "signat" directive: bits 0-2
// the value's size (at most 7), 3-4 its class (signed 0, unsigned 1,
// floating 2, other 3), 5 the 'f' mark with a non-zero attribute byte,
// 6 AUTOSTATIC (and then 9 for a variadic function), 7 near, 8 far,
// 10 any qualifier bit from 0x8000 up, 12 and up the attribute byte.
uint32_t funcSignat(const cg_symbol *sym);

// The use-before-set check of one compiled function f, run once on its
// final trees. First every object a plain assignment "=" stores as a
// whole gets s_flags SF_WRITTEN and SF_WHOLE (SF_WHOLE is the bit a
// parameter has from its declaration): a named left operand (through a
// bit-field or member selection), or each target of a store through a
// pointer, in the statements as read and as rewritten (f_seqs, f_trees).
// Then every auto the statements name that is no struct, has none of
// SF_WHOLE, SF_INTERNAL and SF_UNSET_WARNED and whose address is never
// taken (T_ADDR) gives warning 1257 without a source position, once
// (SF_UNSET_WARNED). Nothing for a function without a body or read from a
// library.
enum : uint64_t { SF_WRITTEN = 0x4, SF_WHOLE = 0x40 };
void treeCheckUnset(cg_symbol *f);
