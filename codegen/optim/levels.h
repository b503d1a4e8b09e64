// Function copies per interrupt level.  A non-reentrant function with a
// body that the roots of several levels reach keeps its lowest level and
// gets a copy for each further one, named with the level prefix ("i1_f"),
// with copies of its parameters and autos and fresh labels; message 1510
// names it once, and the metadata records the copy as its duplicate.  The
// copies live in the function's duplicates vector (s_dupgroup, indexed by
// level, shared by the function and its copies), where symForLevel finds
// them.
//
// A function whose body was declared for several levels (the
// interrupt_level pragma: the main line and an interrupt level) is not
// copied for those levels when everything it calls may run there too
// (declared as well, reentrant, built in or external): the programmer
// keeps its levels from being active together.  Its frame lies with the
// frames of its highest declared level, and its code is written once.

#include "optim.h"

struct Metadata;

// Makes the copies from the reached-levels masks of the last count; true
// when any was made.  The copies are appended to definedFuncs.
bool duplicateFuncs(Metadata *md);
// The levels a function runs at without copies (0: none): the declared
// levels that reach it, when there are two or more of them and it was not
// copied.
uint32_t funcSharedLevels(const cg_symbol *f);
// A copy's trees (built from the shared sequences) moved onto its own
// locals, labels and level callees.
void copyTrees(cg_symbol *copy);
// Whether f is a copy made for a further interrupt level.
bool funcIsLevelCopy(const cg_symbol *f);
// Whether f, a function of this program with a body that keeps a frame
// (not reentrant, not named from assembly), has code for other levels
// only (no level of its s_intlevel is in mask) and some level of mask has
// no copy of it yet.
bool funcNeedsLevelCopy(const cg_symbol *f, uint32_t mask);
// The calls of a function that runs at one interrupt level only go to the
// callees' copies for that level.
void retargetLevelCalls(cg_symbol *f);
// The level mask of roots[r] (interrupt functions first, the main line
// last): 1 for the main line; for an interrupt function its own level's,
// on the 18-series cores 4 for the high and 2 for the low priority (the
// two may be active at once, so neither may share a frame with the
// other), on the mid-range cores 2.
uint16_t levelsRootMask(Vector *roots, uint32_t r);
// Every function's reached-levels mask made again from the call graph: the
// levels of the roots (levelsRootMask) whose call trees hold it.  An
// allocation pass starts with it, since constant replacement may have
// removed calls.  Every function but an interrupt function takes that mask
// as the levels its code is compiled for (s_intlevel).
void levelsRefresh(Vector *roots);
// The linker's call-graph roots of the interrupt levels: for each level
// number n from 1 up (the level of each root's mask, so on the
// 18-series cores 1 for the low and 2 for the high priority), every root
// of that level whose calls emitFnCalls writes gets "FNCALL intlevel<n>,"
// and its name, and a level with any gets its "global" and "FNROOT
// intlevel<n>".  The main line (the last root) is not among them; the
// placed locals go to locals.
void levelsWriteRoots(Vector *roots, Vector *locals);
