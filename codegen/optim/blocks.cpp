// Basic blocks: formation from a function's statement trees, the
// references each block records, linking, the flow-graph update with the
// removal of redundant branches and unreachable blocks, and the
// per-function step that drives them.
#include "blocks.h"
#include "alert.h"
#include "dataflow.h"
#include "dbtrace.h"
#include "fold.h"
#include "neighbours.h"
#include "node.h"
#include "optim.h"
#include "options.h"
#include "ptrgraph.h"
#include "reader.h"
#include "reg.h"
#include "sets.h"
#include "sym.h"
#include "types.h"
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Cuts a function's statement trees into basic blocks and keeps the flow graph over them up to
// date. Formation copies each statement, selects code for it, walks it to record variable
// references, and closes the block at labels, branches and certain register changes. Linking then
// turns a final jump into b_next, and the flow pass rebuilds arcs, forwards empty blocks and drops
// unreachable ones. Formation has to come first, then one linking, then flow passes repeated while
// they report a change. The block being built lives in the shared state bs, so one function is
// built at a time, while the user sets and the call-closure cache last across functions until they
// are reset.
bool (*optim_constPass)(func_rec *f);
void (*optim_constReoptimise)(func_rec *f);
void (*optim_deadStores)(func_rec *f);
bool optim_reentrantSeen, optim_nonReentrantSeen;

namespace {
// Registers of the call-clobbered class: a statement that starts using
// one of them opens a new block.
constexpr uint32_t kClobberClass = REG_ALLREG;
// Block-formation mask bits: 0x2 skips the early selection, 0x8 splits
// blocks by the registers each statement adds.
constexpr uint32_t kFormMask = 15;

// State of the function whose blocks are being built.
struct build_state {
  func_rec *f = nullptr;
  cg_symbol *fn = nullptr;
  // Not yet in f_blocks: blockClose appends it there and puts a fresh block here, so a pointer
  // taken before a close names the closed block.
  basic_block *cur = nullptr;
  bool open = false; // the open block has a label or statements
  // Union of the registers added by the open block's statements; null is the empty set. blockClose
  // moves it to b_regs and starts again from null.
  const BitSet *blkRegs = nullptr;
  std::unordered_set<const cg_symbol *> vars; // members of f_vars
} bs;

// Users recorded by symNoteUser, for constant-time membership.
std::unordered_map<const cg_symbol *, std::unordered_set<const cg_symbol *>> users, usersAll;
// Functions with bodies each function reaches over call arcs (itself
// included), cached until the call graph is built again.
std::unordered_map<const cg_symbol *, std::vector<cg_symbol *>> reach_cache;
// Blocks removed as unreachable: labels and merge links may still name
// them, so they are freed only with the function's other blocks (or by
// blocks_reset).  Like the functions' own blocks they live to the end of
// the run: the table is never destroyed, so that a static destructor does
// not drop the last reference to blocks still owned by a function.
std::unordered_map<const func_rec *, std::vector<basic_block *>> &removed =
    *new std::unordered_map<const func_rec *, std::vector<basic_block *>>();

basic_block *block_at(Vector *v, uint32_t i) {
  return (basic_block *)vec_elementAt(v, i);
}
uint32_t tree_count(const basic_block *b) {
  return b->b_stmts ? vec_size(b->b_stmts) : 0;
}
cg_node *last_tree(const basic_block *b) {
  return tree_count(b) ? (cg_node *)vec_top(b->b_stmts) : nullptr;
}

// Keys are label numbers stored in the pointer itself, not addresses of anything, so hashing and
// comparing use the pointer value and never dereference it.
uint32_t label_hash(const void *k) {
  return (uint32_t)(uintptr_t)k * 2654435761u;
}
int label_cmp(const void *a, const void *b) {
  return a == b ? 0 : 1;
}
// The label table has a fixed bucket count: about one bucket per statement
// of the function (a block holds one statement or more and has one label),
// so lookups stay short in a function of any length.
void label_map(func_rec *f, uint64_t label, basic_block *b) {
  if (!f->f_labels) {
    // With 1000 statements the table gets 1000 | 1 = 1001 buckets; with 100 it gets 257. The size
    // is fixed when the table is first made, because funcFreeBlocks empties the table but keeps
    // it.
    uint32_t n = f->f_trees ? vec_size(f->f_trees) : 0;
    f->f_labels = hash_new(n > 257 ? n | 1 : 257, label_hash, label_cmp);
  }
  const void *key = (const void *)(uintptr_t)label;
  // The old entry is taken out first, so a label has one mapping when the flow pass points it at
  // another block.
  hash_remove(f->f_labels, key);
  hash_insert(f->f_labels, key, b);
}
basic_block *label_get(func_rec *f, uint64_t label) {
  // Label 0 means "no label" and is answered without a lookup.
  if (!f->f_labels || !label) return nullptr;
  return (basic_block *)hash_get(f->f_labels, (const void *)(uintptr_t)label);
}

} // namespace

// A null operand returns the other one as it is, so the result is interned as long as the
// arguments are. The scratch union is destroyed here; callers get the interned set and do not free
// it.
const BitSet *regUnion(const BitSet *a, const BitSet *b) {
  if (!a) return b;
  if (!b) return a;
  BitSet *u = bitset_newUnion(a, b);
  const BitSet *r = reg_internSet(u);
  bitset_destroy(u);
  return r;
}

// Taking nothing away returns a itself. When b covers all of a, the result is an empty set and
// need not be null, so callers test it with reg_setIsEmpty.
const BitSet *regMinus(const BitSet *a, const BitSet *b) {
  if (!a || !b) return a;
  BitSet *d = bitset_newComplement(a, b);
  const BitSet *r = reg_internSet(d);
  bitset_destroy(d);
  return r;
}

namespace {
const BitSet *U(const BitSet *a, const BitSet *b) {
  return regUnion(a, b);
}
const BitSet *D(const BitSet *a, const BitSet *b) {
  return regMinus(a, b);
}

// True for operators with a side effect but no control transfer that have a left operand, which
// covers plain and compound assignments. The visitor relies on t_left being non-null after this
// test.
bool is_assign_class(const cg_node *n) {
  return (dopetab[n->t_op] & (SIDEFX | CONTROL)) == SIDEFX && opArity(n->t_op) != NULLARY &&
         n->t_left;
}
bool is_control(const cg_node *n) {
  return (dopetab[n->t_op] & (SIDEFX | CONTROL)) == (SIDEFX | CONTROL);
}
bool is_jump(uint32_t op) {
  return op == OP_JUMP || op == OP_JUMPEND;
}

// Frees what the block owns: statement trees, variable records and its tables. For the arc and
// covered lists just the vectors go, since the blocks they name are freed by their own owners.
void free_block(basic_block *b) {
  for (uint32_t i = 0; i < tree_count(b); i++)
    treeFree((cg_node *)vec_elementAt(b->b_stmts, i));
  if (b->b_stmts) vec_destroy(b->b_stmts);
  if (b->b_vars) {
    for (uint32_t i = 0; i < vec_size(b->b_vars); i++)
      free(vec_elementAt(b->b_vars, i));
    vec_destroy(b->b_vars);
  }
  if (b->b_varmap) hash_destroy(b->b_varmap);
  for (Vector *v : {b->b_succ, b->b_pred, b->b_covered})
    if (v) vec_destroy(v);
  free(b);
}

basic_block *new_block(void) {
  basic_block *b = (basic_block *)xmalloc(sizeof(basic_block));
  b->b_stmts = vec_newDefault();
  b->b_succ = vec_newDefault();
  b->b_pred = vec_newDefault();
  b->b_vars = vec_newDefault();
  return b;
}

// The pointee records of the pointer operand of a STAR node, or null.
Vector *star_targets(const cg_node *star) {
  const cg_node *p = star->t_left;
  // For a binary pointer expression such as p + i the left operand carries the pointee records.
  if (p && opArity(p->t_op) == BINARY && p->t_left) p = p->t_left;
  if (!p || !p->t_point || !p->t_point->p_pointees || ptrset_queryEmpty(p->t_point->p_pointees))
    return nullptr;
  // The vector is handed to the caller, which destroys it.
  return ptrset_vector(p->t_point->p_pointees);
}

// Records a read (assign null) or a store for each object the pointer may reach. With one target
// the reference keeps its own condition. With several, only one of them is really touched, so each
// is recorded as conditional: *p = 1 with p reaching a and b is a partial set of both, never a
// definite set of either.
void note_targets(basic_block *b, const cg_node *star, cg_node *assign, bool cond) {
  Vector *t = star_targets(star);
  if (!t) return;
  bool one = vec_size(t) == 1;
  for (uint32_t i = 0; i < vec_size(t); i++) {
    ptr_target *pt = (ptr_target *)vec_elementAt(t, i);
    DB_ASSERT(pt->p_sym);
    if (pt->p_sym) blockNoteRef(b, pt->p_sym, assign, one ? cond : true);
  }
  vec_destroy(t);
}

// The returned reference stays good while other functions are added to the cache, as unordered_map
// does not move its elements, but it dies when the cache is cleared. A function without a call
// record gets a cached empty list, so it is not examined again.
const std::vector<cg_symbol *> &reached_bodies(cg_symbol *fn) {
  auto it = reach_cache.find(fn);
  if (it != reach_cache.end()) return it->second;
  std::vector<cg_symbol *> &out = reach_cache[fn];
  if (!symCalls(fn)) return out;
  Vector *order = callOrder(fn, ARC_CALL);
  for (uint32_t i = 0; i < vec_size(order); i++) {
    cg_symbol *g = (cg_symbol *)((DagNode *)vec_elementAt(order, i))->data;
    if (g->s_func) out.push_back(g);
  }
  vec_destroy(order);
  return out;
}

// The member set of a user list; it starts from what the list held when
// the symbol was first seen here.
std::unordered_set<const cg_symbol *> &
user_set(std::unordered_map<const cg_symbol *, std::unordered_set<const cg_symbol *>> &map,
         const cg_symbol *s, Vector *list) {
  // The list is read only the first time; after that the set is trusted to match it. Additions
  // must therefore go through add_user, or the two drift apart and duplicates appear.
  auto found = map.find(s);
  if (found != map.end()) return found->second;
  auto &set = map[s];
  for (uint32_t i = 0; list && i < vec_size(list); i++)
    set.insert((cg_symbol *)vec_elementAt(list, i));
  return set;
}

// The set decides whether u is new and the list keeps first-use order. The list is created with
// its first member, so a symbol without users keeps a null list.
void add_user(Vector **list, std::unordered_set<const cg_symbol *> &seen, cg_symbol *u) {
  if (!seen.insert(u).second) return;
  if (!*list) *list = vec_newDefault();
  vec_add(*list, u);
}
} // namespace

void blocks_reset(void) {
  for (auto &r : removed)
    for (basic_block *b : r.second)
      free_block(b);
  removed.clear();
  users.clear();
  usersAll.clear();
  reach_cache.clear();
  bs = build_state{};
}

// Called when the call graph is built again: the cached closures go.
void blocks_callGraphChanged(void) {
  reach_cache.clear();
}

// A pair already recorded returns at once, which keeps the call cheap when it is made for every
// reference. For a new pair, fn goes into both lists, and for an object s the functions with
// bodies reached from fn join s_usedbyAll too.
void symNoteUser(cg_symbol *s, cg_symbol *fn) {
  if (!s || !fn) return;
  auto &seen = user_set(users, s, s->s_usedby);
  if (seen.count(fn)) return;
  add_user(&s->s_usedby, seen, fn);
  auto &all = user_set(usersAll, s, s->s_usedbyAll);
  add_user(&s->s_usedbyAll, all, fn);
  if (typeIsFtn(s->s_type)) return;
  for (cg_symbol *g : reached_bodies(fn))
    add_user(&s->s_usedbyAll, all, g);
}

// ---- formation -------------------------------------------------------------------
void funcFreeBlocks(func_rec *f) {
  if (f->f_blocks) {
    for (uint32_t i = 0; i < vec_size(f->f_blocks); i++)
      free_block(block_at(f->f_blocks, i));
    vec_removeAll(f->f_blocks);
  }
  // Blocks dropped by earlier flow passes go now, together with the label map that could still
  // lead to them.
  auto it = removed.find(f);
  if (it != removed.end()) {
    for (basic_block *b : it->second)
      free_block(b);
    removed.erase(it);
  }
  if (f->f_vars) vec_removeAll(f->f_vars);
  if (f->f_labels) hash_removeAll(f->f_labels);
}

// Gives the open block its number and label, files it in f_blocks and the label map, and opens an
// empty successor. The index is read before the append, so the first block closed becomes number
// 0, the entry block.
void blockClose(func_rec *f) {
  basic_block *b = bs.cur;
  DB_ASSERT(b);
  if (!b) return;
  b->b_index = vec_size(f->f_blocks);
  b->b_regs = bs.blkRegs;
  vec_add(f->f_blocks, b);
  // A block that no label statement opened gets a fresh label, because the flow pass resolves
  // blocks through their labels.
  if (!b->b_label) b->b_label = labelFor(0, 0);
  label_map(f, b->b_label, b);
  bs.blkRegs = nullptr;
  bs.open = false;
  bs.cur = new_block();
}

uint32_t blockSelect(func_rec *f, cg_node *t, Vector *regVars) {
  if (!t || t->t_op == EMPTY) return 0;
  // The test tool's runs write no code: statements code selection cannot
  // cover yet are no failure there.
  if (optim_graphOnly) return 1;
  const BitSet *free = nb_freeRegisters();
  // At most two matches are tried. If the first fails, the first variable of regVars held in a
  // conflicting register is dropped and its registers are added to the free set; once retried is
  // set, no second variable is given up.
  for (bool retried = false;; retried = true) {
    if (nb_matchStatement(t, free) == 0) return 1;
    const BitSet *want = nb_matchConflicts();
    // A variable whose value sits in a wanted register gives it up.
    cg_symbol *drop = nullptr;
    for (uint32_t i = 0; !retried && regVars && i < vec_size(regVars) && !drop; i++) {
      cg_symbol *v = (cg_symbol *)vec_elementAt(regVars, i);
      if ((v->s_track & 0x2) && v->s_regs && reg_setsIntersect(v->s_regs, want)) drop = v;
    }
    if (!drop) {
      cg_symbol *fn = f ? f->f_sym : nullptr;
      // In passes 1 to 3 a failed match queues the function for another pass and still answers 1;
      // from pass 4 on it is reported. Error 1466 is used when particular registers were in
      // conflict, 712 when the matcher named none.
      if (allocPass > 3) {
        if (!reg_setIsEmpty(want))
          alert_numOnce(1466, "\b");
        else
          alert_numOnce(712);
        return 0;
      }
      if (fn && allocQueue && !(fn->s_track & TR_NOLATERUSE)) vec_addNotPresent(allocQueue, fn);
      return 1;
    }
    free = U(free, drop->s_regs);
    // The variable can no longer be assumed to sit in its register, so later statements must not
    // rely on it.
    drop->s_track &= ~(uint64_t)TR_KNOWN;
  }
}

// Strips unary nodes, then follows the operand evaluated first: the left one under NODELEFTFIRST
// or CONV, otherwise the right one. Each call handles two binary levels and recurses for the rest.
// Flags are set only after a control node has been found, so a path without one leaves the tree
// unmarked. For a + f(), with f() the control node and no left-first flag, the search goes right
// and the + gets NODENOTLEFT.
cg_node *markCallPath(cg_node *n) {
  auto down = [](cg_node *x) {
    while (x && opArity(x->t_op) == UNARY)
      x = x->t_left;
    return x;
  };
  auto left_side = [](const cg_node *x) { return (x->t_flag & NODELEFTFIRST) || x->t_op == CONV; };
  n = down(n);
  if (!n || opArity(n->t_op) != BINARY) return nullptr;
  if (is_control(n)) return n;
  bool left = left_side(n);
  cg_node *m = down(left ? n->t_left : n->t_right);
  if (!m || opArity(m->t_op) != BINARY) return nullptr;
  // A CONV on the path gets no mark when its left side is followed: that is its fixed order
  // already.
  auto mark = [](cg_node *x, bool l) {
    if (!l)
      x->t_flag |= NODENOTLEFT;
    else if (x->t_op != CONV)
      x->t_flag |= NODELEFTREQ;
  };
  if (is_control(m)) {
    mark(n, left);
    return m;
  }
  bool mleft = left_side(m);
  cg_node *found = markCallPath(mleft ? m->t_left : m->t_right);
  if (!found) return nullptr;
  mark(m, mleft);
  mark(n, left);
  return found;
}

void blockNoteRef(basic_block *b, cg_symbol *s, cg_node *n, bool c) {
  if (!s) return;
  // Users are noted before any filter, so arrays, functions and other untracked symbols get their
  // user lists as well, and the single-user test below sees the current function.
  if (bs.fn) symNoteUser(s, bs.fn);
  const cg_type *t = typeNoQual(s->s_type);
  if (!t || t->t_item == T_ARRAY || t->t_item == T_FTN) return;
  if ((s->s_track & 0x10) || (s->s_flags & (SF_ABSADDR | SF_AREA | SF_UNDEFINED))) return;
  if (s->s_storage == ST_GLOBAL || s->s_storage == ST_STATIC) {
    // A global or static is tracked only while a single function uses it. The current function was
    // just added, so a count of 1 means it is the only one recorded so far.
    if (!s->s_usedby || vec_size(s->s_usedby) != 1) return;
    DB_ASSERT(vec_indexOf(s->s_usedby, bs.fn) >= 0);
  } else if (s->s_storage != ST_PARAM && s->s_storage != ST_AUTO) {
    return;
  }
  func_rec *f = bs.f;
  // The set insertion succeeds on the first reference only, which keeps f_vars free of duplicates
  // and in order of first reference.
  if (f && bs.vars.insert(s).second) {
    if (!f->f_vars) f->f_vars = vec_newDefault();
    vec_add(f->f_vars, s);
  }
  var_rec *v = blockVarAdd(b, s);
  // The walk runs before the statement is appended, so the present count is the index the
  // statement will have.
  int32_t i = (int32_t)tree_count(b);
  if (v->v_count++ == 0) {
    v->v_first = i;
    v->v_firstset = v->v_lastset = V_NONE;
    v->v_flags = v->v_xflags = 0;
    // A first reference that is an unconditional plain assignment means the value coming into the
    // block is never read. A compound assignment does not qualify, as it reads the old value.
    if (n && !c && n->t_op == ASSIGN) v->v_flags |= V_DEADIN;
  }
  // Reads and sets both move v_last, while v_lastset below moves for sets only, conditional ones
  // included.
  v->v_last = i;
  if (!n) {
    v->v_flags |= V_USED;
    return;
  }
  v->v_lastset = i;
  if (!c) {
    if (!(v->v_flags & V_SET)) {
      v->v_firstset = i;
      v->v_flags |= V_SET;
    }
    const cg_node *r = n->t_right;
    // A compound assignment also reads the variable, and its result is not worked out here, so any
    // known end value is forgotten.
    if (n->t_op != ASSIGN) {
      v->v_xflags &= ~(uint32_t)VX_OUTKNOWN;
      // After x = 5 the block is known to leave 5 in x, until a later set clears or replaces it.
      // The target must be the named variable itself: a store into a bit-field or through a
      // pointer does not give the value of the whole.
      v->v_flags |= V_USED;
    } else if (n->t_left && n->t_left->t_op == ID && r && r->t_op == CONST && !typeIsStruct(t)) {
      v->v_xflags |= VX_OUTKNOWN;
      v->v_outval = r->t_val;
    } else {
      v->v_xflags &= ~(uint32_t)VX_OUTKNOWN;
    }
    return;
  }
  // The first conditional set swaps V_SET for V_PARTSET and becomes the new v_firstset, since from
  // here on the variable may hold either the old or the new value. A later unconditional set can
  // put V_SET back.
  if (!(v->v_flags & V_PARTSET)) {
    v->v_firstset = i;
    v->v_flags &= ~(uint32_t)V_SET;
    v->v_flags |= V_PARTSET;
  }
  v->v_xflags &= ~(uint32_t)VX_OUTKNOWN;
  if (n->t_op != ASSIGN) v->v_flags |= V_USED;
}

// Sorts the visited node into read, store or neither. For a store to a named variable or a
// bit-field of one it returns null, which stops the walk below the node, so the target is not
// recorded a second time as a read. For a store through a pointer it returns the node, so the
// pointer expression below is still visited.
cg_node *blockRefVisitor(void *ctx, cg_node *n, bool cond, bool, bool) {
  basic_block *b = (basic_block *)ctx;
  if (n->t_op == ID) {
    blockNoteRef(b, n->t_sym, nullptr, cond);
    return n;
  }
  if (n->t_op == STAR) {
    const cg_node *p = n->t_left;
    if (p && opArity(p->t_op) == BINARY) p = p->t_left;
    if (p && p->t_op == ID && p->t_sym) p->t_sym->s_track |= 0x400;
    note_targets(b, n, nullptr, cond);
    return n;
  }
  if (!is_assign_class(n)) return n;
  cg_node *l = n->t_left;
  if (l->t_op == ID) {
    blockNoteRef(b, l->t_sym, n, cond);
    return nullptr;
  }
  if (l->t_op == STAR) {
    note_targets(b, l, n, cond);
    return n;
  }
  if (l->t_op == BITFIELD && l->t_left && l->t_left->t_op == ID) {
    blockNoteRef(b, l->t_left->t_sym, n, cond);
    return nullptr;
  }
  return n;
}

void funcBuildBlocks(func_rec *f) {
  funcFreeBlocks(f);
  if (!f->f_blocks) f->f_blocks = vec_newDefault();
  if (!f->f_vars) f->f_vars = vec_newDefault();
  cg_symbol *fn = f->f_sym;
  call_rec *c = fn ? symCalls(fn) : nullptr;
  // With no trees, or a call record not marked CF_FUNCTION, the function is left with empty block
  // and variable lists.
  if (!f->f_trees || (c && !(c->c_flags & CF_FUNCTION))) return;
  bs = build_state{};
  bs.f = f;
  bs.fn = fn;
  bs.cur = new_block();
  if (fn) nb_startFunction(fn);
  // Each parameter starts in the register it arrives in (W for the first
  // byte parameter the layout put there): the constant-replacement pass
  // forgets the mark, and each rebuild of the blocks sets it again.  Only
  // the in-register bits change; the needs-storage mark stays.
  for (uint32_t i = 0; fn && fn->s_paramlist && i < vec_size(fn->s_paramlist); i++) {
    cg_symbol *p = (cg_symbol *)vec_elementAt(fn->s_paramlist, i);
    // Parameters with an offset of zero or more are left as they are; the negative offset is what
    // marks arrival in the register.
    if (p->s_paroff >= 0) continue;
    p->s_track |= TR_KNOWN;
    p->s_trackval = REG_WREG;
  }
  uint32_t first = 0;
  if (vec_size(f->f_trees) && ((cg_node *)vec_elementAt(f->f_trees, 0))->t_op == LABEL) first = 1;
  for (uint32_t k = first; k < vec_size(f->f_trees); k++) {
    // Marking, selection and the walk all work on this copy, so f_trees stays fit for the next
    // rebuild.
    cg_node *t = treeCopy((cg_node *)vec_elementAt(f->f_trees, k));
    if (!t) continue;
    basic_block *b = bs.cur;
    if (t->t_op != EMPTY && t->t_op != LABEL && t->t_op != OP_ENDLABEL) {
      markCallPath(t);
      blockSelect(f, t, fn ? fn->s_paramlist : nullptr);
    }
    // A statement that starts using a call-clobbered register opens a
    // new block (in-line assembly and comments do not).
    if (!is_jump(t->t_op) && t->t_op != LABEL && t->t_op != OP_ENDLABEL) {
      const BitSet *R = nb_statementRegs(t);
      if (kFormMask & 0x8) {
        // Only registers new to the block count. If the open block uses {A} and the statement uses
        // {A, B}, R is {B}, and the block is closed if B is in the call-clobbered class. A block
        // with nothing in it yet is never split.
        R = D(R, bs.blkRegs);
        if (bs.open && !reg_setIsEmpty(R) && reg_setsIntersect(R, reg_setOf(kClobberClass)) &&
            t->t_op != OP_ASM) {
          blockClose(f);
          // The close replaced the open block; without this the statement would be appended to the
          // block just filed.
          b = bs.cur;
        }
      }
      bs.blkRegs = U(bs.blkRegs, R);
    }
    if (!bs.open) {
      b->b_line = t->t_line;
      b->b_file = t->t_file;
    }
    b->b_cur = tree_count(b);
    t = treeWalk(WALK_IN_R, b, t, blockRefVisitor, false, false, true);
    if (!t) continue;
    switch (t->t_op) {
    case LABEL:
      // A label has to start a block. Two labels in a row leave the first with an empty block,
      // which the flow pass later forwards to its successor. The label statement itself is not
      // stored; its number, position and comment move to the block and the tree is freed.
      if (bs.open) blockClose(f);
      b = bs.cur;
      b->b_label = t->t_left ? (uint64_t)t->t_left->t_val : 0;
      b->b_line = b->b_lastline = t->t_line;
      b->b_comment = t->t_comment;
      b->b_file = t->t_file;
      bs.open = true;
      treeFree(t);
      break;
    case CBRANCH:
    case OP_JUMP:
    case OP_JUMPEND:
    case OP_SWITCH:
      vec_add(b->b_stmts, t);
      b->b_lastline = t->t_line;
      bs.open = true;
      // Closing here makes a branch, jump or switch the last statement of its block, which is
      // where blockLink and blockFlowPass look for it.
      blockClose(f);
      break;
    case OP_ENDLABEL:
      // The end label gets a block of its own without statements, giving the statements before it
      // a block to fall into.
      if (bs.open) blockClose(f);
      b = bs.cur;
      b->b_file = t->t_file;
      b->b_line = b->b_lastline = t->t_line;
      b->b_label = t->t_left ? (uint64_t)t->t_left->t_val : 0;
      if (fn) fn->s_endline = t->t_line;
      bs.open = true;
      blockClose(f);
      treeFree(t);
      break;
    default:
      vec_add(b->b_stmts, t);
      b->b_lastline = t->t_line;
      bs.open = true;
      break;
    }
  }
  if (bs.open) blockClose(f);
  // The last close left one more open block that never reached f_blocks, so it is freed here.
  free_block(bs.cur);
  bs.cur = nullptr;
  blockVarsRebuild(f);
  bs.f = nullptr;
  bs.fn = nullptr;
}

// ---- the flow graph ---------------------------------------------------------------
basic_block *blockOfLabel(func_rec *f, uint64_t label) {
  // Follows the merge links to the surviving block. The step limit ends the loop even if the links
  // formed a ring.
  basic_block *b = label_get(f, label);
  for (uint32_t guard = 0; b && b->b_merged && guard < 100000; guard++)
    b = b->b_merged;
  return b;
}

uint64_t blockBranchLabel(const cg_node *t, uint32_t i) {
  if (!t) return 0;
  if (t->t_op == CBRANCH)
    return i == 0 && t->t_right && t->t_right->t_op == CONST ? (uint64_t)t->t_right->t_val : 0;
  if (is_jump(t->t_op))
    return i == 0 && t->t_left && t->t_left->t_op == CONST ? (uint64_t)t->t_left->t_val : 0;
  if (t->t_op != OP_SWITCH) return 0;
  const cg_node *r = t->t_right;
  // The switch's right side is a COMMA chain of cases ending in the default label. With two cases,
  // i = 0 and 1 give the case labels, 2 gives the default and 3 gives 0. The test for 0 comes
  // before the decrement, so the unsigned i does not wrap.
  for (; r && r->t_op == COMMA; r = r->t_right, i--)
    if (i == 0) {
      const cg_node *b = r->t_left;
      return b && b->t_right && b->t_right->t_op == CONST ? (uint64_t)b->t_right->t_val : 0;
    }
  return i == 0 && r && r->t_op == CONST ? (uint64_t)r->t_val : 0;
}

// Must run once per formation: final jumps are removed from their blocks here, so a second run
// would take those blocks for ones that fall through and overwrite their real target.
void blockLink(func_rec *f) {
  uint32_t n = vec_size(f->f_blocks);
  for (uint32_t i = 0; i < n; i++) {
    basic_block *b = block_at(f->f_blocks, i);
    basic_block *nx = i + 1 < n ? block_at(f->f_blocks, i + 1) : nullptr;
    cg_node *t = last_tree(b);
    if (!t) {
      b->b_next = nx;
      continue;
    }
    if (is_jump(t->t_op)) {
      DB_ASSERT(t->t_left && t->t_left->t_op == CONST);
      b->b_jumpcomment = t->t_comment;
      b->b_next = blockOfLabel(f, blockBranchLabel(t, 0));
      vec_pop(b->b_stmts);
      treeFree(t);
    } else if (t->t_op == OP_SWITCH) {
      b->b_next = nullptr;
    } else {
      DB_ASSERT(nx);
      b->b_next = nx;
    }
  }
}

// Searches backwards over predecessors and answers false on reaching a block numbered below start,
// even one already marked for removal. Dead chains thus vanish over several passes: if dead block
// 3 leads only to block 4, the first pass removes 3, and the next finds 4 without predecessors.
bool blockUnreachable(basic_block *b, uint32_t depth, basic_block *start, Vector *proven) {
  for (uint32_t i = 0; b->b_pred && i < vec_size(b->b_pred); i++) {
    basic_block *q = block_at(b->b_pred, i);
    if (q == b) continue;
    if (q->b_index < start->b_index) return false;
    b->b_flags |= B_ONPATH;
    if (q->b_index == 0) {
      b->b_flags &= ~(uint32_t)B_ONPATH;
      return false;
    }
    // Predecessors that cannot prove anything are passed over: those with no predecessors of their
    // own, removed ones, those already proven, and start or blocks on the current path, which
    // would close a loop. Blocks 5 and 6 that lead only to each other therefore do not keep 5
    // alive.
    if (vec_size(q->b_pred) && !(q->b_flags & (uint32_t)(B_ONPATH | 0u + B_REMOVED)) &&
        q != start && vec_indexOf(proven, q) < 0) {
      bool r = blockUnreachable(q, depth + 1, start, proven);
      b->b_flags &= ~(uint32_t)B_ONPATH;
      if (!r) return false;
    } else {
      b->b_flags &= ~(uint32_t)B_ONPATH;
    }
  }
  vec_add(proven, b);
  return true;
}

namespace {
void add_edge(basic_block *from, basic_block *to) {
  // A label that resolves to no block adds no arc.
  if (!to) return;
  // Kept in b_index order.
  auto insert = [](Vector *v, basic_block *x) {
    uint32_t k = 0;
    for (; k < vec_size(v); k++) {
      basic_block *y = block_at(v, k);
      // One arc per pair: two switch cases with the same target give a single successor.
      if (y == x) return;
      if (y->b_index > x->b_index) break;
    }
    vec_insert(v, x, k);
  };
  insert(from->b_succ, to);
  insert(to->b_pred, from);
}
} // namespace

bool blockFlowPass(func_rec *f) {
  bool changed = false;
  uint32_t n = vec_size(f->f_blocks);
  for (uint32_t i = 0; i < n; i++) {
    basic_block *b = block_at(f->f_blocks, i);
    vec_removeAll(b->b_succ);
    vec_removeAll(b->b_pred);
  }
  // Arcs are collected first and entered after the empty blocks are forwarded, so they still show
  // the targets as resolved at the start. The forwarding takes effect in the next pass, which the
  // returned true asks for.
  std::vector<std::pair<basic_block *, basic_block *>> arcs;
  for (uint32_t i = 0; i < n; i++) {
    basic_block *b = block_at(f->f_blocks, i);
    if (b->b_next) {
      // The old successor may have been forwarded or merged since the last pass; its label leads
      // to the block that now stands for it.
      basic_block *nx = blockOfLabel(f, b->b_next->b_label);
      if (nx && nx != b->b_next) {
        b->b_next = nx;
        changed = true;
      }
      arcs.push_back({b, b->b_next});
    }
    cg_node *t = last_tree(b);
    if (t && t->t_op == CBRANCH) {
      basic_block *j = blockOfLabel(f, blockBranchLabel(t, 0));
      if (j && j == b->b_next) {
        // A branch to where control goes anyway: its condition stays for
        // its effects.
        vec_pop(b->b_stmts);
        cg_node *cond = t->t_left;
        // Detached so that freeing the branch does not free the condition, which lives on in the
        // lowered statements.
        t->t_left = nullptr;
        if (cond) {
          cond->t_comment = t->t_comment;
          Vector *list = vec_newDefault();
          treeLowerInto(cond, list);
          vec_addAll(b->b_stmts, list);
          vec_destroy(list);
        }
        treeFree(t);
        changed = true;
      } else {
        arcs.push_back({b, j});
      }
    } else if (t && t->t_op == OP_SWITCH) {
      for (uint32_t k = 0;; k++) {
        uint64_t l = blockBranchLabel(t, k);
        if (!l) break;
        arcs.push_back({b, blockOfLabel(f, l)});
      }
    }
  }
  // Empty blocks: every jump to one goes to its successor instead.
  for (uint32_t i = 0; i < n; i++) {
    basic_block *b = block_at(f->f_blocks, i);
    // The entry block and the last block stay even when empty. The entry is known by b_index and
    // the last by position, because numbers have gaps once blocks have been removed.
    if (b->b_index == 0 || i + 1 == n || tree_count(b)) continue;
    DB_ASSERT(b->b_next != nullptr);
    basic_block *nb = b->b_next;
    if (!nb) continue;
    basic_block *t = blockOfLabel(f, nb->b_label);
    // Two empty blocks that lead to each other form an endless loop; forwarding their labels would
    // have each stand for the other.
    if (!tree_count(nb) && nb->b_next == b) continue;
    if (!t || t == b) continue;
    // Already forwarded: without this test each pass would report a change and the caller's loop
    // would not end.
    if (label_get(f, b->b_label) == t) continue;
    label_map(f, b->b_label, t);
    changed = true;
  }
  for (auto &a : arcs)
    add_edge(a.first, a.second);
  // Unreachable blocks.
  Vector *remove = vec_newDefault(), *proven = vec_newDefault();
  for (uint32_t i = 0; i < n; i++) {
    basic_block *b = block_at(f->f_blocks, i);
    // B_SKIP blocks are never put up for removal.
    if (b->b_flags & B_SKIP) continue;
    DB_ASSERT((b->b_flags & B_REMOVED) == 0);
    if ((b->b_index != 0 && !vec_size(b->b_pred)) ||
        (b->b_flags & (uint32_t)(B_ONPATH | 0u + B_REMOVED)) ||
        (b->b_index != 0 && blockUnreachable(b, 0, b, proven))) {
      DB_ASSERT(vec_indexOf(remove, b) < 0);
      if (vec_indexOf(remove, b) < 0) vec_add(remove, b);
      b->b_flags |= B_REMOVED;
    }
    // The proofs hold only for this start block and its lower bound, so the next block begins with
    // none.
    vec_removeAll(proven);
  }
  if (vec_size(remove)) {
    changed = true;
    Vector *kept = vec_newDefault();
    for (uint32_t i = 0; i < n; i++) {
      basic_block *b = block_at(f->f_blocks, i);
      if (!(b->b_flags & B_REMOVED)) vec_add(kept, b);
    }
    // Removed blocks leave the graph: no arcs lead to or from them.
    for (uint32_t i = 0; i < vec_size(kept); i++) {
      // The lists are scanned from the end so that removing an entry does not shift those still to
      // be checked.
      basic_block *b = block_at(kept, i);
      for (Vector *v : {b->b_succ, b->b_pred})
        for (uint32_t k = vec_size(v); k-- > 0;)
          if (block_at(v, k)->b_flags & B_REMOVED) vec_removeAt(v, k);
      if (b->b_next && (b->b_next->b_flags & B_REMOVED)) b->b_next = nullptr;
    }
    for (uint32_t i = 0; i < vec_size(remove); i++) {
      basic_block *b = block_at(remove, i);
      vec_removeAll(b->b_succ);
      vec_removeAll(b->b_pred);
      // Kept aside rather than freed, until funcFreeBlocks or blocks_reset.
      removed[f].push_back(b);
    }
    vec_removeAll(f->f_blocks);
    vec_addAll(f->f_blocks, kept);
    vec_destroy(kept);
  }
  vec_destroy(remove);
  vec_destroy(proven);
  return changed;
}
