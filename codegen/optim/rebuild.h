// Function rebuild: a function's statement trees made again from the node
// sequences read from the p-code (never patched in place for long), and
// the functions an allocation pass must rebuild when a symbol changed.
#pragma once
#include "optim.h"

// The trees of one function from its sequences: folded, rewritten and
// lowered as code selection expects them (the first is the entry label);
// a level copy's trees move onto its own locals and labels, a function of
// one interrupt level calls the callees' copies for that level, and return
// values no caller uses are dropped.  The first sequence must give the
// entry label (a developer assertion); whatever it gives takes that
// place.  final: a statement whose lowering dropped a part without effect
// is reported, unless the function came from a library: 759 when nothing
// of it is left, else 760, each once per source line and without it.
void funcRebuildTrees(cg_symbol *f, bool final = false);
// One statement tree made ready for code selection: lowered into simple
// statements, each but a label rewritten, and the statements that remain
// appended to list in order.  take, when given, sees each lowered statement
// first and answers true when it took the statement over (it is then
// neither rewritten nor appended).  The tree is consumed.  True when the
// lowering dropped a part of the statement that had no effect.
bool funcLowerStatement(cg_node *t, Vector *list, bool (*take)(cg_node *s, void *ctx) = nullptr,
                        void *ctx = nullptr);
// Cuts long chains of assignments: among the leading "=" statements
// after the entry label (the first statement of another kind ends the
// search), a chain of more than 5 further "=" below its root loses its
// deepest assignments, each placed as a statement of its own before it
// (deepest first), until 5 are left.  The assignment above a cut takes
// the cut one's value when that is a constant or an object read without
// volatile access, else the cut one's target when that is such an
// object; with neither the chain is left whole at that depth.
void splitAssignChains(cg_symbol *f);
// Argument hoisting, on the trees of one function once the call graph of
// its trees exists: a call to g whose arguments, from one that travels in
// memory on, hold a call related to g (one of the two reaches the other)
// would overwrite g's parameter area as it is filled; that argument's
// value goes first into a temporary of the function (in s_locals and
// s_temps, the same symbol on every rebuild), set by a statement placed
// before the one holding the call.  Run after the call graph is built,
// by reBuild and by the whole-program step's first build.
void hoistFuncArgs(cg_symbol *f);
// Rebuilds the functions of the list.  First the parameter-area sizes of
// each: its parameters laid out again give argsize (their bytes in
// memory) and argfudge 0; s_parsize starts again from argsize when the
// function has a body, is no level copy and no function outside the list
// calls it (the calls of the rebuilt trees raise it again), else it only
// grows; a value returned in memory that a caller uses raises it to the
// value's size (and to its pointer's size), and a reentrant function
// whose value is larger than s_parmin (set to argsize when no call was
// recorded) takes argsize = that size and argfudge = the difference,
// its parameters laid out again after it.  Then the trees of each, the
// call graph, and the arguments of each hoisted; vargsize = s_parsize -
// argsize once the calls are recorded.  dropReturns (the keep flag off):
// the return values no caller uses are dropped, the uses of the new
// trees are counted again (each function's own locals from 0) and its
// local reference total with them; the quiet rebuilds keep both.  Every
// rebuild ends by adding each symbol named from assembly (-B, in-line
// assembly) its extra count, as the first count of uses did.  final off: every non-fatal message is
// muted meanwhile (the quiet rebuild); final on: statements without effect are reported and long
// assignment chains are cut (splitAssignChains). The interrupt-level copies are not made here but
// by the whole-program step, once, right after its reachability count: a rebuild before the count
// knows no levels yet, and making them again in a later rebuild would forget the copies' maps of
// locals and labels that each rebuild of a copy's trees needs (copyTrees).
void reBuild(Vector *list, bool dropReturns, bool final);
// Adds to list (each once) every function that must be rebuilt because s
// changed: s itself when it is a called function, the function owning it,
// and every user of s (s_usedbyAll, then s_usedby) with those users'
// own affected functions.
void collectAffectedFuncs(Vector *list, cg_symbol *s);
