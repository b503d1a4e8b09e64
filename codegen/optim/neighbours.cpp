// See neighbours.h.
#include "neighbours.h"
#if __has_include("match.h")
#include "match.h"
#define NB_MATCH 1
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

void nb_resetFunction(void) {
#ifdef NB_MATCH
  match_resetFunction();
#endif
}

void nb_emitProgramData(void) {
#ifdef NB_DATA
  emitProgramData();
#endif
}
