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
  return tree;
#endif
}

void nb_genStatement(cg_node *tree) {
#ifdef NB_MATCH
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
