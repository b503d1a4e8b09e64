// Function rebuild: a function's statement trees made again from the node
// sequences read from the p-code (never patched in place for long), and
// the functions an allocation pass must rebuild when a symbol changed.
#pragma once
#include "optim.h"

// The trees of one function from its sequences: folded, rewritten and
// lowered as code selection expects them (the first is the entry label);
// a level copy's trees move onto its own locals and labels, a function of
// one interrupt level calls the callees' copies for that level, and return
// values no caller uses are dropped.
void funcRebuildTrees(cg_symbol *f);
// Rebuilds each function of the list, then the call graph.  final off:
// every non-fatal message is muted meanwhile (the quiet rebuild).
void reBuild(Vector *list, bool keep, bool final);
// Adds to list (each once) every function that must be rebuilt because s
// changed: s itself when it is a called function, the function owning it,
// and every user of s (s_usedbyAll, then s_usedby) with those users'
// own affected functions.
void collectAffectedFuncs(Vector *list, cg_symbol *s);
