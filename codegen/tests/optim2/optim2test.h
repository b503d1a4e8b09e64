// Helpers of the per-function optimiser tests: byte variables, small trees
// and blocks made by hand.
#pragma once
#include "../cgunit.h"
#include "optim/dataflow.h"
#include "strcache.h"

inline cg_type *o2_uc(void) {
  return typeBasic("uc");
}

// A fresh unsigned-char variable of the storage kind, qualified as given.
inline cg_symbol *o2_var(const char *name, uint32_t storage, uint64_t quals = 0) {
  cgu_init();
  cg_symbol *s = symNewBlank();
  s->s_basename = cache_string(name);
  s->s_storage = storage;
  s->s_type = quals ? typeQualify(o2_uc(), quals) : o2_uc();
  return s;
}

// A node of the operator over the operands, typed as the left one unless
// a type is given.
inline cg_node *o2_bin(uint32_t op, cg_node *l, cg_node *r, cg_type *t = nullptr) {
  cg_node *n = nodeNewType(t ? t : l->t_type);
  n->t_op = op;
  n->t_left = l;
  n->t_right = r;
  return n;
}

inline cg_node *o2_k(int64_t v) {
  return nodeConstOfType(v, o2_uc());
}

// An empty block appended to the function.
inline basic_block *o2_block(func_rec *f) {
  basic_block *b = (basic_block *)xmalloc(sizeof(basic_block));
  b->b_index = vec_size(f->f_blocks);
  b->b_stmts = vec_newDefault();
  b->b_succ = vec_newDefault();
  vec_add(f->f_blocks, b);
  return b;
}
