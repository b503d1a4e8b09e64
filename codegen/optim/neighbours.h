// The code-selection, function-writer and program-data services the
// optimiser calls, in one place.  Each stands for the neighbour's
// operation named beside it and does nothing while that module is not
// part of the build.
#pragma once
#include "cg.h"

cg_node *nb_rewriteTree(cg_node *tree); // rewriteTree
void nb_genStatement(cg_node *tree);    // genStatement
void nb_emitProgramData(void);          // emitProgramData
// Bank selection and tracking into the function writer, the template
// expander into the delay writer, and the rule condition word.
void nb_installHooks(void);
// The function whose statements are selected next, with fresh register
// sets (cg_curFunction, match_resetFunction, initRegSets).
void nb_startFunction(cg_symbol *fn);
