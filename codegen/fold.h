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
// The assignment split: the statement x = y op z (x a variable that is not
// volatile; y, z and y op z integers of x's size; op one with a compound
// form; z neither reading x, nor reading through an address, nor calling,
// nor with another effect) becomes ;(x = y, x op= z) when the target's
// decision take(y op z) says so; otherwise null, t unchanged.  Only the
// 18-series build asks it.
cg_node *foldSplitAssign(cg_node *t, bool (*take)(const cg_node *e));
// Gate: assignments x = x op y become compound assignments (optimiser).
extern bool fold_assignGate;
// Message noted by the folds (768), issued by the caller.
extern unsigned pendingTreeMessage;
// Argument placement: a call's argument list (the front end's COMMA and
// argument-marker tree) becomes a CALLARGS node whose t_args holds one
// placement per argument, last argument first: a parameter arriving in a
// register is loaded into it ("="(REG, value)), a memory parameter is
// stored into (its refcount raised), and a variable argument goes into
// the parameter area at the callee's running s_parcur; a reentrant
// callee's arguments are pushed instead ("Push"(value) of the parameter's
// type), its s_parcur counting their bytes. A ";" in the list
// lifts its left operand out before the call. argsPlace walks the tree,
// argPlace places one argument.
void argsPlace(cg_node *call, cg_node *callargs, cg_node *tree);
void argPlace(cg_node *callargs, cg_symbol *fn, cg_node *a);
// The arguments of every direct call in t placed (the statement keeps its root node); false when t
// has no such call.
bool treePlaceArgs(cg_node *t);
// Code selection's second try at a statement it cannot cover in the front
// end's call shapes: a copy of t with its calls' arguments placed, or null
// when t has no call to place. treeAdopt moves from's contents into t
// (which keeps its serial) and frees what t held.
cg_node *treeArgsPlaced(const cg_node *t);
void treeAdopt(cg_node *t, cg_node *from);
// True when a call of t in the front end's shape has an argument whose
// size is not its parameter's (a pointer the pointer graph made wider at
// the callee than at the call): the rules for that shape lay arguments out
// by their own sizes, so such a call is covered only with its arguments
// placed.
bool treeArgsMustBePlaced(const cg_node *t);
