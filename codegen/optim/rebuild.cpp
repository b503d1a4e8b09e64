// Function rebuild and the functions a change affects.
#include "rebuild.h"
#include "alert.h"
#include "fold.h"
#include "levels.h"
#include "neighbours.h"
#include "node.h"
#include "reach.h"
#include "reader.h"
#include "types.h"
#include <unordered_set>

void funcRebuildTrees(cg_symbol *f) {
  func_rec *fr = f->s_func;
  if (!fr) return;
  if (!fr->f_trees) fr->f_trees = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(fr->f_trees); i++)
    treeFree((cg_node *)vec_elementAt(fr->f_trees, i));
  vec_removeAll(fr->f_trees);
  cg_symbol *saved = rd.curFunc;
  rd.curFunc = f;
  for (uint32_t j = 0; j < vec_size(fr->f_seqs); j++) {
    cg_node *t = treeFromSeq((Vector *)vec_elementAt(fr->f_seqs, j));
    if (!t) continue;
    t = treeRewrite(foldTree(t));
    Vector *list = vec_newDefault();
    treeLowerInto(t, list);
    for (uint32_t k = 0; k < vec_size(list); k++) {
      cg_node *s = (cg_node *)vec_elementAt(list, k);
      if (s->t_op != LABEL) s = nb_rewriteTree(s);
      if (s) vec_add(fr->f_trees, s);
    }
    vec_destroy(list);
  }
  rd.curFunc = saved;
}

void reBuild(Vector *list, bool keep, bool final) {
  if (!final) {
    alert_override(0, ALERT_OV_PUSH);
    alert_override(0, ALERT_OV_ALL_NONFATAL);
  }
  for (uint32_t i = 0; i < vec_size(list); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(list, i);
    if (!f->s_func) continue;
    funcRebuildTrees(f);
    copyTrees(f);
    retargetLevelCalls(f);
  }
  buildCallGraph();
  for (uint32_t i = 0; i < vec_size(list); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(list, i);
    if (f->s_func && keep) dropUnusedReturns(f);
  }
  if (!final) alert_override(0, ALERT_OV_POP);
}

namespace {
bool is_function(const cg_symbol *s) {
  return s && s->s_type && typeIsFtn(s->s_type);
}

void collect(Vector *list, std::unordered_set<const cg_symbol *> &in,
             std::unordered_set<const cg_symbol *> &done, cg_symbol *s) {
  if (!s || !done.insert(s).second) return;
  auto add = [&](cg_symbol *u) {
    if (in.insert(u).second) vec_add(list, u);
  };
  if (is_function(s) && s->s_refcount) add(s);
  for (cg_symbol *o = s->s_owner; o; o = o->s_owner)
    if (is_function(o)) {
      collect(list, in, done, o);
      break;
    }
  for (Vector *users : {s->s_usedbyAll, s->s_usedby})
    for (uint32_t i = 0; users && i < vec_size(users); i++) {
      cg_symbol *u = (cg_symbol *)vec_elementAt(users, i);
      if (!in.count(u)) {
        add(u);
        collect(list, in, done, u);
      }
    }
}
} // namespace

void collectAffectedFuncs(Vector *list, cg_symbol *s) {
  std::unordered_set<const cg_symbol *> in, done;
  for (uint32_t i = 0; i < vec_size(list); i++)
    in.insert((cg_symbol *)vec_elementAt(list, i));
  collect(list, in, done, s);
}
