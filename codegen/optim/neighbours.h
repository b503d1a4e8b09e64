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
// Code selection of one statement without writing it (matchTree, goal 97):
// 0 on success, else the matcher's status; the registers the last failure
// wanted; the registers a matched statement uses; the registers the
// current function's statements may use.
// Both start from a tree without the rules an earlier selection recorded
// (nb_clearSelection), since the matcher records on top of them.
uint32_t nb_matchStatement(cg_node *tree, const BitSet *free);
void nb_clearSelection(cg_node *tree);
const BitSet *nb_matchConflicts(void);
const BitSet *nb_statementRegs(const cg_node *tree);
const BitSet *nb_freeRegisters(void);
// Forgets the selected bank (bank_reset) and the tracked register
// contents at a label (forgetAtLabel).
void nb_bankReset(void);
