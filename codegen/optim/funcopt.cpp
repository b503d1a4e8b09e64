// The per-function optimiser of one allocation pass: blocks, linking, the
// flow-graph passes (with the constant-replacement hook), the register
// candidates, block tracking and one silent emission that measures the
// function's code.
#include "alert.h"
#include "blocks.h"
#include "dataflow.h"
#include "fold.h"
#include "intr.h"
#include "neighbours.h"
#include "node.h"
#include "optim.h"
#include "options.h"
#include "output.h"
#include "reader.h"
#include "reg.h"
#include "seq.h"
#include "sym.h"
#include "types.h"

namespace {
// Flow-graph passes of one function at most: each pass that changes the
// graph removes a block, a branch or a label forward, so a function
// settles long before this.
constexpr uint32_t kFlowPasses = 100000;

basic_block *block_at(Vector *v, uint32_t i) {
  return (basic_block *)vec_elementAt(v, i);
}

const BitSet *U(const BitSet *a, const BitSet *b) {
  return regUnion(a, b);
}

// The function whose blocks are tracked.
func_rec *track_func;

bool in_register(const cg_symbol *p) {
  return p->s_paroff < 0;
}
} // namespace

bool funcMinqcg(const cg_symbol *fn) {
  return (typeQuals(fn->s_type) & Q_MINQCG) || (cg_opt.minqcg & 2);
}

void funcRegCandidates(func_rec *f) {
  if (!f->f_vars) return;
  for (uint32_t i = vec_size(f->f_vars); i-- > 0;) {
    cg_symbol *v = (cg_symbol *)vec_elementAt(f->f_vars, i);
    // The target offers no register to any variable, so only those that
    // arrive in one stay candidates (and get none for a block).
    if (!(v->s_storage == ST_PARAM && in_register(v))) vec_removeAt(f->f_vars, i);
  }
}

uint32_t funcTrackValues(basic_block *b, cg_symbol *var) {
  (void)var;
  const BitSet *regs = nullptr;
  for (uint32_t i = 0; b->b_stmts && i < vec_size(b->b_stmts); i++) {
    cg_node *t = (cg_node *)vec_elementAt(b->b_stmts, i);
    if (!t || t->t_op == EMPTY) continue;
    blockSelect(track_func, t, nullptr);
    regs = U(regs, nb_statementRegs(t));
  }
  b->b_regs = regs;
  return 0;
}

void funcMarkStorage(Vector *vars, Vector *blocks) {
  for (uint32_t i = 0; vars && i < vec_size(vars); i++) {
    cg_symbol *v = (cg_symbol *)vec_elementAt(vars, i);
    if (v->s_storage == ST_AUTO) v->s_flags &= ~(uint64_t)0x1;
  }
  for (uint32_t i = 0; blocks && i < vec_size(blocks); i++) {
    basic_block *b = block_at(blocks, i);
    for (uint32_t k = 0; b->b_vars && k < vec_size(b->b_vars); k++) {
      var_rec *r = (var_rec *)vec_elementAt(b->b_vars, k);
      if (!r->v_count) continue;
      r->v_sym->s_track |= 0x1;
      break;
    }
  }
}

void func_constReplace(cg_symbol *fn) {
  opt_sym *o = optSym(fn);
  call_rec *c = symCalls(fn);
  // 1. The function's interrupt level.
  uint16_t saved_level = intlevel;
  if (o->reachedLevels) intlevel = o->reachedLevels & (uint16_t) - (int16_t)o->reachedLevels;
  // 2. A function-pointer record uses what its targets use.
  if (c && (c->c_flags & CF_POINTER)) {
    const BitSet *regs = nullptr;
    for (uint32_t i = 0; i < vec_size(c->c_node->arcs); i++) {
      DagArc *a = (DagArc *)vec_elementAt(c->c_node->arcs, i);
      if (a->labels & ARC_ARG) continue;
      cg_symbol *g = (cg_symbol *)a->target->data;
      regs = U(regs, g->s_regs);
    }
    if (regs) fn->s_regs = bitset_clone(regs);
  }
  // 3. Only functions with bodies.
  if (!c || !(c->c_flags & CF_FUNCTION)) {
    intlevel = saved_level;
    return;
  }
  if (fn->s_track & TR_STACK)
    optim_reentrantSeen = true;
  else
    optim_nonReentrantSeen = true;
  func_rec *f = fn->s_func;
  if (!f || !f->f_trees) {
    intlevel = saved_level;
    return;
  }
  // 4. Blocks; referenced autos need storage.
  funcBuildBlocks(f);
  for (uint32_t i = 0; fn->s_locals && i < vec_size(fn->s_locals); i++) {
    cg_symbol *a = (cg_symbol *)vec_elementAt(fn->s_locals, i);
    if (a->s_refcount) a->s_track |= 0x1;
  }
  // 5. Linking.
  blockLink(f);
  // 6. Passes until the graph settles (and nothing more is replaced).
  bool minq = funcMinqcg(fn) || !optim_constPass;
  for (uint32_t pass = 0; pass < kFlowPasses; pass++) {
    bool changed = blockFlowPass(f);
    if (minq) {
      if (!changed) break;
      continue;
    }
    bool replaced = optim_constPass(f);
    if (!changed && !replaced) break;
    if (optim_constReoptimise) optim_constReoptimise(f);
  }
  // 7. Clamp the last references to the block's trees.
  for (uint32_t i = 0; i < vec_size(f->f_blocks); i++) {
    basic_block *b = block_at(f->f_blocks, i);
    int32_t n = b->b_stmts ? (int32_t)vec_size(b->b_stmts) : 0;
    for (uint32_t k = 0; b->b_vars && k < vec_size(b->b_vars); k++) {
      var_rec *r = (var_rec *)vec_elementAt(b->b_vars, k);
      if (r->v_last >= n) r->v_last = n ? n - 1 : 0;
    }
  }
  // 8. Dead single stores.
  if (!minq && optim_deadStores) optim_deadStores(f);
  // 9. Register candidates.
  funcRegCandidates(f);
  // 10. Tracking and one silent emission that measures the function.
  nb_startFunction(fn);
  track_func = f;
  const BitSet *regs = nullptr;
  for (uint32_t i = 0; i < vec_size(f->f_blocks); i++) {
    basic_block *b = block_at(f->f_blocks, i);
    if (!b->b_stmts || !vec_size(b->b_stmts)) continue;
    funcTrackValues(b, nullptr);
    regs = U(regs, b->b_regs);
  }
  for (uint32_t i = 0; fn->s_paramlist && i < vec_size(fn->s_paramlist); i++) {
    cg_symbol *p = (cg_symbol *)vec_elementAt(fn->s_paramlist, i);
    if (in_register(p)) regs = U(regs, reg_setOf(REG_WREG));
  }
  // The function's used registers: what its blocks' code uses.
  if (fn->s_regs) bitset_destroy(fn->s_regs);
  fn->s_regs = regs ? bitset_clone(regs) : nullptr;
  // One silent emission with the select-register tracking, and the
  // passes that settle the block start states.
  // The emission also measures the most bytes the function's own code
  // pushes on the software stack (a reentrant function's frame is counted
  // besides).
  if (!optim_graphOnly) {
    bankTrackStart();
    seq_incstackPeak = 0;
    blockEmit(f);
    blockEmitSettle(f);
    o->swPushes = seq_incstackPeak < 0 ? 0 : (uint32_t)seq_incstackPeak;
  }
  intlevel = saved_level;
}
