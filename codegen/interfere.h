// Volatility and operand interference of expression trees: what code
// selection (the OVERLAP, NOVERLAP, LONG_NOVERVOL and SIDE_EFFECT
// predicates) and the tree passes ask before they reorder or drop an
// operand.
//
// Both node queries cache their answer in the node's t_flag
// (NODEMEMWRITE/NODEVOLATILE/NODEVOLKNOWN, NODEINTERFERE/NODEINDEPENDENT)
// and answer from the cache afterwards: a caller that changes a tree below
// a node clears those bits itself.  Before the pointer graph is completed
// a dereference counts as unresolved (it may reach anything).
#pragma once
#include "cg.h"
#include "sets.h"
#include <cstdint>

// Bits of nodeVolatility.
enum : uint32_t { VOL_MEMWRITE = 0x1, VOL_VOLATILE = 0x2, VOL_LABEL = 0x4 };

// 1: the expression writes memory outside the STACK space or has a
// control effect; 2: it accesses a volatile object (an absolute or
// undefined object used as volatile, a volatile-qualified dereference).
// A LABEL answers 4 and is not cached.  A store through a pointer that
// has no targets after completion is not counted and warns 1498 once.
uint32_t nodeVolatility(cg_node *node);

// Bits of treeAccesses.
enum : uint32_t { ACC_UNRESOLVED = 0x1, ACC_CALL = 0x2, ACC_FOREIGN = 0x4 };

// Walks the whole tree (operands and argument lists): adds the symbol of
// every ID to `symbols` and, after completion, the pointer record of every
// dereference to `targets`.  Bits: 1 a dereference before completion,
// 2 a call, 4 a parameter or parameter area of a function other than the
// current one.
uint32_t treeAccesses(const cg_node *tree, PtrSet *symbols, PtrSet *targets);

// True when the two operands of a binary node may access a common object,
// so their order of evaluation matters; false for any other node (not
// cached).
bool nodeOperandsInterfere(cg_node *node);
