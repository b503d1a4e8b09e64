// Per-block variable records, the variable data flow and constant
// replacement: the recording walk, the fixed point over the flow graph,
// the replacement of known reads, re-optimisation, identical blocks and
// dead single stores.
#include "dataflow.h"
#include "alert.h"
#include "blocks.h"
#include "dbtrace.h"
#include "fold.h"
#include "neighbours.h"
#include "node.h"
#include "ptrgraph.h"
#include "reader.h"
#include "rebuild.h"
#include "sets.h"
#include "sym.h"
#include "types.h"
#include <unordered_map>
#include <vector>

namespace {
uint32_t sym_hash(const void *key) {
  return ((const cg_symbol *)key)->s_serial;
}
int sym_cmp(const void *a, const void *b) {
  return a == b ? 0 : 1;
}

basic_block *block_at(Vector *v, uint32_t i) {
  return (basic_block *)vec_elementAt(v, i);
}
var_rec *var_at(Vector *v, uint32_t i) {
  return (var_rec *)vec_elementAt(v, i);
}
cg_node *tree_at(basic_block *b, uint32_t i) {
  return (cg_node *)vec_elementAt(b->b_stmts, i);
}
uint32_t tree_count(const basic_block *b) {
  return b->b_stmts ? vec_size(b->b_stmts) : 0;
}

bool is_assign_class(const cg_node *n) {
  return (dopetab[n->t_op] & (SIDEFX | CONTROL)) == SIDEFX && opArity(n->t_op) != NULLARY &&
         n->t_left;
}

bool has_qual(const cg_type *t, uint64_t bits) {
  for (; t && t->t_item == T_QUAL; t = t->t_sub)
    if (t->t_quals & bits) return true;
  return false;
}

// The pointee records of the pointer operand of a STAR node, or null.
Vector *star_targets(const cg_node *star) {
  const cg_node *p = star->t_left;
  if (!p) return nullptr;
  ptr_target *r = p->t_point;
  if (!r || !r->p_pointees || ptrset_queryEmpty(r->p_pointees)) return nullptr;
  return ptrset_vector(r->p_pointees);
}

// A read of the variable at the block's current tree.
void note_read(basic_block *b, const cg_symbol *sym) {
  var_rec *v = blockVar(b, sym);
  if (!v) return;
  if (v->v_count++ == 0) v->v_first = (int32_t)b->b_cur;
  v->v_last = (int32_t)b->b_cur;
  v->v_flags |= V_USED;
}

// The node becomes the constant, fitted to its type: a value, not an
// object, so it loses the object's symbol, record, indirection level and
// the storage qualifiers of its type.
void make_const(cg_node *n, int64_t value) {
  n->t_op = CONST;
  n->t_sym = nullptr;
  n->t_point = nullptr;
  n->t_level = 0;
  n->t_ret[0] = 0;
  if (n->t_type) n->t_type = typeNoQual(n->t_type);
  n->t_val = constValueFor(n->t_type, value);
}

// The binary operator of a compound assignment, or OP_NONE.
uint32_t compound_base(uint32_t op) {
  static const uint32_t pairs[][2] = {
      {OP_AMOD, OP_MOD},     {OP_AAND, OP_AND}, {OP_AMUL, OP_MUL}, {OP_APLUS, OP_PLUS},
      {OP_AMINUS, OP_MINUS}, {OP_ADIV, OP_DIV}, {OP_ASHL, OP_SHL}, {OP_ASHR, OP_SHR},
      {OP_AXOR, OP_XOR},     {OP_AOR, OP_OR},
  };
  for (const auto &p : pairs)
    if (p[0] == op) return p[1];
  return OP_NONE;
}

bool is_call(uint32_t op) {
  return op == CALL || op == OP_CALLZAP;
}

struct repl_ctx {
  cg_symbol *sym;
  int64_t value;
};

bool repl_node(const repl_ctx &c, cg_node *n);

// The operand of n examined as repltree's step 4 says; true on a change.
bool repl_operand(const repl_ctx &c, cg_node *n) {
  cg_node *l = n->t_left;
  if (!l) return false;
  if (l->t_op != ID) return repl_node(c, l);
  if (l->t_sym != c.sym) return false;
  if (is_call(n->t_op)) return false; // the function designator stays
  if (is_assign_class(n)) {
    uint32_t base = compound_base(n->t_op);
    if (base == OP_NONE) return false; // "=", "++", "--": the target stays
    cg_node *k = nodeCopy(l);
    make_const(k, c.value);
    n->t_ret[0] = 0;
    n->t_right = buildtree(base, k, n->t_right);
    n->t_op = ASSIGN;
    n->t_flag |= NODENOWARN;
    return true;
  }
  n->t_flag |= NODENOWARN;
  make_const(l, c.value);
  return true;
}

bool repl_node(const repl_ctx &c, cg_node *n) {
  if (!n) return false;
  if (n->t_op == OP_ADDR) return false; // nothing below an address-of
  if (n->t_op == ID) {
    if (n->t_sym != c.sym) return false;
    make_const(n, c.value);
    return true;
  }
  uint64_t ar = opArity(n->t_op);
  bool changed = false;
  if (n->t_args)
    for (uint32_t i = 0; i < vec_size(n->t_args); i++)
      changed |= repl_node(c, (cg_node *)vec_elementAt(n->t_args, i));
  if (ar == NULLARY) return changed;
  if (ar == BINARY) changed |= repl_node(c, n->t_right);
  return repl_operand(c, n) || changed;
}

bool is_struct_var(const cg_symbol *s) {
  return typeIsStruct(typeNoQual(s->s_type));
}
} // namespace

var_rec *blockVar(basic_block *b, const cg_symbol *sym) {
  if (!b->b_varmap || !sym) return nullptr;
  return (var_rec *)hash_get(b->b_varmap, sym);
}

var_rec *blockVarAdd(basic_block *b, cg_symbol *sym) {
  if (!b->b_varmap) b->b_varmap = hash_new(71, sym_hash, sym_cmp);
  var_rec *v = blockVar(b, sym);
  if (v) return v;
  v = (var_rec *)xmalloc(sizeof(var_rec));
  v->v_sym = sym;
  v->v_kind = sym->s_storage == ST_PARAM ? (int32_t)ST_AUTO : (int32_t)sym->s_storage;
  hash_insert(b->b_varmap, sym, v);
  return v;
}

void blockVarsRebuild(func_rec *f) {
  for (uint32_t i = 0; f->f_blocks && i < vec_size(f->f_blocks); i++) {
    basic_block *b = block_at(f->f_blocks, i);
    if (!b->b_vars) b->b_vars = vec_newDefault();
    vec_removeAll(b->b_vars);
    for (uint32_t k = 0; f->f_vars && k < vec_size(f->f_vars); k++)
      vec_add(b->b_vars, blockVarAdd(b, (cg_symbol *)vec_elementAt(f->f_vars, k)));
  }
}

void blockLinkPreds(func_rec *f) {
  uint32_t n = vec_size(f->f_blocks);
  for (uint32_t i = 0; i < n; i++) {
    basic_block *b = block_at(f->f_blocks, i);
    if (!b->b_pred) b->b_pred = vec_newDefault();
    vec_removeAll(b->b_pred);
  }
  // Visiting the blocks in order keeps each predecessor list in order.
  for (uint32_t i = 0; i < n; i++) {
    basic_block *b = block_at(f->f_blocks, i);
    for (uint32_t k = 0; b->b_succ && k < vec_size(b->b_succ); k++)
      vec_addNotPresent(block_at(b->b_succ, k)->b_pred, b);
  }
}

bool varPinned(const cg_symbol *sym) {
  return (sym->s_track & T_ADDR) || has_qual(sym->s_type, Q_VOLATILE) ||
         (sym->s_flags & SF_VOLACCESS) || isAsmName(symGetName(sym));
}

void constApplyBudget(func_rec *f) {
  uint32_t blocks = vec_size(f->f_blocks);
  uint32_t vars = f->f_vars ? vec_size(f->f_vars) : 0;
  uint64_t pairs = (uint64_t)blocks * vars;
  uint32_t share = blocks ? CONST_BUDGET / blocks : 0;
  for (uint32_t i = 0; i < blocks; i++) {
    basic_block *b = block_at(f->f_blocks, i);
    b->b_flags &= ~(uint32_t)B_SKIP;
    if (pairs <= CONST_BUDGET) continue;
    if (blocks >= CONST_BUDGET) {
      b->b_flags |= B_SKIP;
      continue;
    }
    for (uint32_t k = share; b->b_vars && k < vec_size(b->b_vars); k++)
      var_at(b->b_vars, k)->v_skip |= V_SKIP;
  }
}

void constNoteSet(basic_block *b, cg_symbol *sym, cg_node *assign, bool partial) {
  var_rec *v = blockVar(b, sym);
  if (!v) return;
  int32_t i = (int32_t)b->b_cur;
  bool plain = assign->t_op == ASSIGN;
  if (v->v_count++ == 0) {
    v->v_first = i;
    if (!partial && plain) v->v_flags |= V_DEADIN;
  }
  v->v_last = i;
  v->v_lastset = i;
  // The first set of either kind: a full set after a partial one leaves
  // it where it is, so no read after the partial set is replaced.
  if (!(v->v_flags & (V_SET | V_PARTSET))) v->v_firstset = i;
  bool full = !partial && typeSize(assign->t_type) == typeSize(sym->s_type);
  if (full) {
    v->v_flags |= V_SET;
    const cg_node *r = assign->t_right;
    if (!plain) {
      v->v_xflags &= ~VX_OUTKNOWN;
      v->v_flags |= V_USED;
    } else if (assign->t_left->t_op == ID && r && r->t_op == CONST && !is_struct_var(sym)) {
      v->v_xflags |= VX_OUTKNOWN;
      v->v_outval = r->t_val;
    } else {
      v->v_xflags &= ~VX_OUTKNOWN;
    }
    return;
  }
  if (!(v->v_flags & V_PARTSET)) {
    v->v_flags &= ~V_SET;
    v->v_flags |= V_PARTSET;
  }
  v->v_xflags &= ~VX_OUTKNOWN;
  if (!plain) v->v_flags |= V_USED;
}

cg_node *constUseVisitor(void *ctx, cg_node *n, bool cond, bool, bool) {
  basic_block *b = (basic_block *)ctx;
  if (n->t_op == ID) {
    note_read(b, n->t_sym);
    return n;
  }
  if (n->t_op == STAR) {
    if (Vector *t = star_targets(n)) {
      for (uint32_t i = 0; i < vec_size(t); i++) {
        ptr_target *pt = (ptr_target *)vec_elementAt(t, i);
        DB_ASSERT(pt->p_sym);
        if (pt->p_sym) note_read(b, pt->p_sym);
      }
      vec_destroy(t);
    }
    return n;
  }
  if (!is_assign_class(n)) return n;
  cg_node *l = n->t_left;
  if (l->t_op == ID) {
    constNoteSet(b, l->t_sym, n, cond);
    return nullptr;
  }
  if (l->t_op == BITFIELD && l->t_left && l->t_left->t_op == ID) {
    constNoteSet(b, l->t_left->t_sym, n, n->t_op == ASSIGN ? true : cond);
    return nullptr;
  }
  if (l->t_op == STAR) {
    if (Vector *t = star_targets(l)) {
      bool one = vec_size(t) == 1;
      for (uint32_t i = 0; i < vec_size(t); i++) {
        ptr_target *pt = (ptr_target *)vec_elementAt(t, i);
        DB_ASSERT(pt->p_sym);
        if (pt->p_sym) constNoteSet(b, pt->p_sym, n, one ? cond : true);
      }
      vec_destroy(t);
    }
  }
  return n;
}

void constRecordFunc(func_rec *f) {
  for (uint32_t i = 0; i < vec_size(f->f_blocks); i++) {
    basic_block *b = block_at(f->f_blocks, i);
    if (b->b_flags & B_SKIP) continue;
    for (uint32_t k = 0; b->b_vars && k < vec_size(b->b_vars); k++) {
      var_rec *v = var_at(b->b_vars, k);
      if (v->v_skip & V_SKIP) continue;
      v->v_count = 0;
      v->v_first = V_NONE;
      v->v_last = V_END;
      v->v_firstset = V_NONE;
      v->v_lastset = V_END;
      v->v_flags = 0;
      v->v_xflags = v->v_kind == (int32_t)ST_AUTO ? (uint32_t)VX_DEADOUT : 0u;
    }
    for (uint32_t t = 0; t < tree_count(b); t++) {
      b->b_cur = t;
      vec_setAt(b->b_stmts,
                treeWalk(WALK_IN_R, b, tree_at(b, t), constUseVisitor, false, false, true), t);
    }
  }
}

uint32_t varDataFlow(func_rec *f) {
  uint32_t sweeps = 0;
  for (bool changed = true; changed;) {
    changed = false;
    sweeps++;
    for (uint32_t i = 0; i < vec_size(f->f_blocks); i++) {
      basic_block *b = block_at(f->f_blocks, i);
      if ((b->b_flags & B_SKIP) || !b->b_vars) continue;
      for (uint32_t k = 0; k < vec_size(b->b_vars); k++) {
        var_rec *v = var_at(b->b_vars, k);
        if (v->v_skip & V_SKIP) continue;
        if (!(v->v_flags & (V_USED | V_DEADIN)) && (v->v_xflags & VX_DEADOUT)) {
          v->v_flags |= V_DEADIN;
          changed = true;
        }
        if ((v->v_flags & V_INKNOWN) && !(v->v_flags & (V_SET | V_PARTSET)) &&
            !(v->v_xflags & VX_OUTKNOWN)) {
          v->v_xflags |= VX_OUTKNOWN;
          v->v_outval = v->v_inval;
          changed = true;
        }
      }
      for (uint32_t k = 0; k < vec_size(b->b_vars); k++) {
        var_rec *v = var_at(b->b_vars, k);
        if (v->v_skip & V_SKIP) continue;
        // The entry block is also entered from the function's start, where
        // nothing is known: its entry value never becomes known.
        bool start = b->b_index == 0;
        v->v_flags |= V_FIRSTPRED;
        if (start) v->v_flags &= ~V_SAMEIN;
        for (uint32_t q = 0; b->b_pred && q < vec_size(b->b_pred); q++) {
          basic_block *pb = block_at(b->b_pred, q);
          if (pb->b_flags & B_SKIP) continue;
          var_rec *p = blockVar(pb, v->v_sym);
          if (!p || (p->v_skip & V_SKIP)) continue;
          if ((p->v_xflags & VX_DEADOUT) && !(v->v_flags & V_DEADIN)) {
            p->v_xflags &= ~VX_DEADOUT;
            if (!(p->v_flags & V_SET)) p->v_flags &= ~V_DEADIN;
            changed = true;
          }
          if (start) continue;
          // A self-loop adds nothing only when the block leaves the
          // variable alone; a partial or conditional set counts.
          if (pb == b && !(v->v_flags & (V_SET | V_PARTSET))) continue;
          if (v->v_flags & V_FIRSTPRED) {
            if (!(p->v_xflags & VX_OUTKNOWN)) {
              v->v_flags &= ~V_SAMEIN;
            } else if (!(v->v_flags & V_INKNOWN)) {
              v->v_flags |= V_SAMEIN;
              v->v_inval = p->v_outval;
            } else if ((v->v_flags & V_SAMEIN) && p->v_outval != v->v_inval) {
              v->v_flags &= ~V_SAMEIN;
            }
          } else if (v->v_flags & V_SAMEIN) {
            if (!(p->v_xflags & VX_OUTKNOWN) || p->v_outval != v->v_inval) v->v_flags &= ~V_SAMEIN;
          }
          v->v_flags &= ~V_FIRSTPRED;
        }
        v->v_flags &= ~V_FIRSTPRED;
        if (v->v_flags & V_SAMEIN) {
          v->v_flags &= ~V_SAMEIN;
          if (!(v->v_flags & V_INKNOWN)) {
            v->v_flags |= V_INKNOWN;
            changed = true;
          }
        }
      }
    }
  }
  return sweeps;
}

bool repltree(func_rec *, cg_node *t, cg_symbol *sym, int64_t value) {
  return repl_node(repl_ctx{sym, value}, t);
}

bool constReplaceBlocks(func_rec *f) {
  bool replaced = false;
  for (uint32_t i = 0; i < vec_size(f->f_blocks); i++) {
    basic_block *b = block_at(f->f_blocks, i);
    if ((b->b_flags & B_SKIP) || !tree_count(b) || !b->b_vars) continue;
    for (uint32_t k = 0; k < vec_size(b->b_vars); k++) {
      var_rec *v = var_at(b->b_vars, k);
      // Volatile and assembly-named variables are skipped like those whose
      // address is taken: their reads must happen.
      if (varPinned(v->v_sym) || (v->v_skip & V_SKIP)) continue;
      uint32_t fl = v->v_flags;
      if ((v->v_xflags & VX_OUTKNOWN) && (fl & V_SET) && !(fl & V_PARTSET) &&
          v->v_lastset < v->v_last) {
        for (int32_t t = v->v_lastset + 1; t <= v->v_last && t < (int32_t)tree_count(b); t++)
          if (repltree(f, tree_at(b, t), v->v_sym, v->v_outval)) {
            tree_at(b, t)->t_flag |= NODENOWARN;
            replaced = true;
          }
        v->v_last = v->v_lastset;
      }
      if ((fl & V_INKNOWN) && (fl & V_USED) && !(fl & V_DEADIN)) {
        if (!(fl & (V_SET | V_PARTSET))) v->v_firstset = (int32_t)tree_count(b);
        for (int32_t t = v->v_first; t >= 0 && t < v->v_firstset && t < (int32_t)tree_count(b); t++)
          replaced |= repltree(f, tree_at(b, t), v->v_sym, v->v_inval);
      }
    }
  }
  return replaced;
}

namespace {
struct jump_ctx {
  func_rec *f;
  basic_block *b;
};
// Lowering turns a branch on a constant into a jump or nothing: the jump
// goes, and the block of its label becomes the block's b_next.
bool take_jump(cg_node *s, void *ctx) {
  if (s->t_op != OP_JUMP) return false;
  jump_ctx *c = (jump_ctx *)ctx;
  if (basic_block *to = blockOfLabel(c->f, blockBranchLabel(s, 0))) c->b->b_next = to;
  treeFree(s);
  return true;
}
} // namespace

void constReoptimise(func_rec *f) {
  cg_symbol *saved = rd.curFunc;
  rd.curFunc = f->f_sym;
  for (uint32_t i = 0; i < vec_size(f->f_blocks); i++) {
    basic_block *b = block_at(f->f_blocks, i);
    if ((b->b_flags & B_SKIP) || !tree_count(b)) continue;
    Vector *list = vec_newDefault();
    jump_ctx ctx = {f, b};
    for (uint32_t t = 0; t < tree_count(b); t++)
      if (cg_node *n = optimiseTree(tree_at(b, t))) funcLowerStatement(n, list, take_jump, &ctx);
    vec_destroy(b->b_stmts);
    b->b_stmts = list;
  }
  rd.curFunc = saved;
}

namespace {
// A hash of the top of a tree that equal trees (treeEqual) share.
uint64_t tree_hash(const cg_node *n, int depth) {
  if (!n) return 0;
  uint64_t h = (n->t_op + 1) * 0x9E3779B97F4A7C15ull;
  switch (n->t_op) {
  case CONST:
  case REG:
    return h ^ (uint64_t)n->t_val;
  case ID:
    return h ^ (uint64_t)(uintptr_t)n->t_sym;
  case OP_ASM:
    return h ^ (uint64_t)(uintptr_t)n->t_text;
  case FCONST:
  case TYPE:
    return h;
  default:
    break;
  }
  uint64_t ar = opArity(n->t_op);
  if (ar == NULLARY) return h ^ (uint64_t)n->t_val;
  if (depth == 0) return h;
  h = h * 31 + tree_hash(n->t_left, depth - 1);
  return ar == BINARY ? h * 31 + tree_hash(n->t_right, depth - 1) : h;
}

bool same_blocks(basic_block *a, basic_block *c) {
  if (tree_count(a) != tree_count(c) || a->b_next != c->b_next) return false;
  for (uint32_t t = 0; t < tree_count(a); t++)
    if (!treeEqual(tree_at(a, t), tree_at(c, t))) return false;
  return true;
}
} // namespace

uint32_t findIdenticalBlocks(func_rec *f) {
  uint32_t n = vec_size(f->f_blocks), found = 0;
  if (n <= 2) return 0;
  // Each block is compared only with the first block of each group of
  // equal blocks met so far under its key (successor, tree count, tree
  // hashes): equality is an equivalence, so a block is mapped to the
  // earliest block equal to it, as comparing every pair in order does.
  std::unordered_map<uint64_t, std::vector<basic_block *>> firsts;
  for (uint32_t j = 0; j < n; j++) {
    basic_block *c = block_at(f->f_blocks, j);
    uint64_t key = (uint64_t)(uintptr_t)c->b_next * 31 + tree_count(c);
    for (uint32_t t = 0; t < tree_count(c); t++)
      key = key * 1000003 + tree_hash(tree_at(c, t), 3);
    std::vector<basic_block *> &group = firsts[key];
    basic_block *same = nullptr;
    for (basic_block *a : group)
      if (same_blocks(a, c)) {
        same = a;
        break;
      }
    if (!same) {
      group.push_back(c);
    } else if (!c->b_merged) {
      c->b_merged = same;
      found++;
    }
  }
  return found;
}

uint32_t removeDeadStores(func_rec *f) {
  uint32_t removed = 0;
  Vector *dead = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(f->f_blocks); i++) {
    basic_block *b = block_at(f->f_blocks, i);
    // The stores first, by tree, so that removing one does not move the
    // indexes the other records give.
    vec_removeAll(dead);
    for (uint32_t k = 0; b->b_vars && k < vec_size(b->b_vars); k++) {
      var_rec *v = var_at(b->b_vars, k);
      const uint32_t need = V_DEADIN | V_SET;
      if ((v->v_flags & need) != need || !(v->v_xflags & VX_DEADOUT) || v->v_count != 1) continue;
      // A store another reader may see stays: through a saved address,
      // from assembly code or the hardware, or past the analysis budget.
      if ((v->v_skip & V_SKIP) || varPinned(v->v_sym)) continue;
      if (v->v_firstset < 0 || v->v_firstset >= (int32_t)tree_count(b)) continue;
      cg_node *t = tree_at(b, (uint32_t)v->v_firstset);
      if (t->t_op != ASSIGN || !t->t_left || t->t_left->t_op != ID || t->t_left->t_sym != v->v_sym)
        continue;
      const var_rec *vp = v;
      DB_ASSERT(vp->v_firstset == vp->v_first);
      vec_add(dead, t);
      v->v_count = 0;
    }
    for (uint32_t d = 0; d < vec_size(dead); d++) {
      cg_node *t = (cg_node *)vec_elementAt(dead, d);
      int32_t at = vec_indexOf(b->b_stmts, t);
      if (at < 0) continue;
      cg_node *right = t->t_right;
      t->t_right = nullptr;
      treeFree(t->t_left);
      t->t_left = nullptr;
      Vector *list = vec_newDefault();
      if (right) treeLowerInto(right, list);
      nodeFree(t);
      if (vec_size(list) == 1) {
        vec_setAt(b->b_stmts, vec_elementAt(list, 0), (uint32_t)at);
      } else {
        vec_removeAt(b->b_stmts, (uint32_t)at);
        for (uint32_t s = 0; s < vec_size(list); s++)
          vec_insert(b->b_stmts, vec_elementAt(list, s), (uint32_t)at + s);
      }
      vec_destroy(list);
      removed++;
    }
  }
  vec_destroy(dead);
  return removed;
}

bool constPass(func_rec *f) {
  // No variable is taken to be held in a register while its uses are
  // recorded; the next block formation sets the mark again for the
  // parameters that arrive in one.
  for (uint32_t i = 0; f->f_vars && i < vec_size(f->f_vars); i++)
    symClearTrack((cg_symbol *)vec_elementAt(f->f_vars, i));
  constApplyBudget(f);
  constRecordFunc(f);
  varDataFlow(f);
  bool replaced = constReplaceBlocks(f);
  findIdenticalBlocks(f);
  return replaced;
}

void constDeadStores(func_rec *f) {
  removeDeadStores(f);
}
