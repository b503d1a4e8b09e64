// Constant folding and the statement-tree rewrites run on every tree that
// is read: treeCanon folds constants bottom-up; treeRewrite adds the
// canonical shapes (a - b as a + -b, constants to the right of commutative
// operators, power-of-two multiplies and unsigned divides as shifts and
// masks); treeLowerList lowers a statement into the forms code selection
// matches.  No fold has host undefined behaviour: values wrap, and division
// of the most negative value by -1 keeps it.
#pragma once
#include "cg.h"

cg_node *foldTree(cg_node *t); // treeCanon
// treeRewrite first marks the calls that are values of ":=" (markInitCall)
// and records each call's parameter bytes (callSetParsize).
cg_node *treeRewrite(cg_node *t);
// Visitor: the CALL right of ":=" gets NODEINITCALL.
cg_node *markInitCall(void *ctx, cg_node *n, bool cond, bool marked, bool used);
// The tree optimiser: folding, then the rewrites until nothing changes.
cg_node *optimiseTree(cg_node *t);
// Lowers one statement into the statements appended to list; returns 1
// when a part of it had no effect and was dropped.
int treeLowerInto(cg_node *t, Vector *list);
// A constant in place of n, keeping the effects of n's operands.
cg_node *nodeConstResult(cg_node *n, int64_t value);
// Gate: assignments x = x op y become compound assignments (optimiser).
extern bool fold_assignGate;
// Message noted by the folds (768), issued by the caller.
extern unsigned pendingTreeMessage;
