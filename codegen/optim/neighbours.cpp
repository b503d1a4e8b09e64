// See neighbours.h.
#include "neighbours.h"
#if __has_include("match.h")
#include "match.h"
#define NB_MATCH 1
#endif
#if __has_include("bank.h") && __has_include("stream.h") && __has_include("cgen.h")
#include "bank.h"
#include "cgen.h"
#include "options.h"
#include "psect.h"
#include "reg.h"
#include "stream.h"
// Set only when all three headers are found; with one missing, the hooks, register sets and bank
// reset below compile to nothing.
#define NB_SELECT 1
#endif
#if __has_include("data.h")
#include "data.h"
#define NB_DATA 1
#endif

cg_node *nb_rewriteTree(cg_node *tree) {
#ifdef NB_MATCH
  return rewriteTree(tree);
#else
  // The caller gets its own tree back, so it can use the result in either build.
  return tree;
#endif
}

void nb_genStatement(cg_node *tree) {
#ifdef NB_MATCH
  nb_clearSelection(tree);
  genStatement(tree);
#else
  (void)tree;
#endif
}

void nb_emitProgramData(void) {
#ifdef NB_DATA
  emitProgramData();
#endif
}

void nb_installHooks(void) {
#ifdef NB_SELECT
  bank_installWriterHooks();
  tmpl_installDelayHooks();
  // ORed in, so mode bits set earlier stay set.
  cg_mode |= cg_opt.condWord;
#endif
}

void nb_startFunction(cg_symbol *fn) {
#ifdef NB_MATCH
  cg_curFunction = fn;
  match_resetFunction();
#endif
#ifdef NB_SELECT
  initRegSets(cg_opt.stackModel, isBaselineCore(), nullptr);
#endif
  (void)fn;
}

void nb_clearSelection(cg_node *t) {
  if (!t) return;
  // A zero count also makes nb_statementRegs return null for this node until a new match records
  // rules.
  t->t_nrules = 0;
  // Only the pointers are dropped; the register sets they named are not freed here.
  t->t_clob = t->t_hold = t->t_keep = nullptr;
  nb_clearSelection(t->t_left);
  nb_clearSelection(t->t_right);
  for (uint32_t i = 0; t->t_args && i < vec_size(t->t_args); i++)
    nb_clearSelection((cg_node *)vec_elementAt(t->t_args, i));
}

uint32_t nb_matchStatement(cg_node *tree, const BitSet *free) {
#ifdef NB_MATCH
  nb_clearSelection(tree);
  return matchTree(tree, cgrules::kStmtGoal, free);
#else
  (void)tree;
  (void)free;
  // Same value as a successful match, so callers carry on as if the statement had been selected.
  return 0;
#endif
}

const BitSet *nb_matchConflicts(void) {
#ifdef NB_MATCH
  return match_conflicts();
#else
  return nullptr;
#endif
}

const BitSet *nb_statementRegs(const cg_node *tree) {
  // The count is tested first because t_clob describes a selection only once rules are recorded.
  return tree && tree->t_nrules ? tree->t_clob : nullptr;
}

const BitSet *nb_freeRegisters(void) {
#ifdef NB_SELECT
  return reg_freeSet();
#else
  return nullptr;
#endif
}

void nb_bankReset(void) {
#ifdef NB_SELECT
  bank_reset();
#endif
}
