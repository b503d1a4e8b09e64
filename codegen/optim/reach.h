// Reachability and unused functions and objects.  Roots: the interrupt
// roots first (level 2), main last (the main line).
#pragma once
#include "optim.h"

// Every function of definedFuncs gets the unreached mark and call count 0;
// every function the roots reach over call arcs loses the mark and counts
// once per root; reached-levels masks are raised.
void countReached(Vector *roots);
// 520 (2053 for an inline function) for each user function never called
// whose address is not taken; library functions are silent.
void reportUnreached(void);
// The lines that define an unused function whose address is taken as 0.
void writeAddressTaken(void);
// Reference counts of the objects named by the work list's trees and by
// initial values; a named local needs a frame slot.
void countObjectUses(Vector *work);
// The references of one function's trees counted again (its own locals
// from 0, the objects it names from their counts), as countObjectUses
// counts them.
void markFuncUses(cg_symbol *f);
// The function's local reference total: the counts of its locals and
// parameters.
void saveLocalRefs(cg_symbol *f);
// With -OG9 and speed or space optimisation: 1090 for each plain global
// nobody names, which gets the removed mark.  Volatile, absolute, external
// and assembly-named objects are kept silently.
void removeUnusedObjects(void);
// With the auto-hybrid or reentrant model: a function reached from several
// interrupt levels, and every function it calls, becomes reentrant (and is
// then not copied per level).
void markSharedReentrant(void);
// Functions on a call cycle: error 1089 each under the compiled stack;
// reentrant and recursive marks with the reentrant model or qualifier,
// which then spread through function pointers (spreadPointerMarks).
bool checkRecursion(Vector *roots);
// A function whose value no call uses loses its return statements; their
// side effects stay, and a comment saying the value is never used marks
// the place.  Kept under __minqcg and for functions named from assembly.
void dropUnusedReturns(cg_symbol *f);
