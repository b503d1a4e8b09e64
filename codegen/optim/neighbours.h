// The code-selection and program-data services the optimiser calls, in
// one place: code selection's rewrites and statement output, and the
// program-data writer.  Each stands for the neighbour's operation of the
// same name and does nothing while that module is not part of the build.
#pragma once
#include "cg.h"

cg_node *nb_rewriteTree(cg_node *tree); // rewriteTree
void nb_genStatement(cg_node *tree);    // genStatement
void nb_resetFunction(void);            // match_resetFunction
void nb_emitProgramData(void);          // emitProgramData
