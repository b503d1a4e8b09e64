// Reachability: which functions the roots reach, the never-called
// reports, the reference counts of the objects, unused objects and the
// recursion check of the compiled stack.
#include "reach.h"
#include "alert.h"
#include "blocks.h"
#include "code.h"
#include "fold.h"
#include "func.h"
#include "intr.h"
#include "levels.h"
#include "node.h"
#include "options.h"
#include "reader.h"
#include "space.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include <initializer_list>

namespace {
constexpr uint64_t kQualInline = 0x100;

bool is_function(const cg_symbol *s) {
  return s && typeIsFtn(s->s_type);
}

// Counts the references of every object a tree names; locals that are
// named need a frame slot.
cg_node *use_mark(void *ctx, cg_node *n, bool, bool, bool) {
  cg_symbol *user = (cg_symbol *)ctx;
  if ((n->t_op == CALL || n->t_op == OP_CALLZAP) && user && n->t_left && n->t_left->t_op == ID &&
      is_function(n->t_left->t_sym)) {
    symNoteUser(n->t_left->t_sym, user);
  }
  // Every user is recorded, so a static that one function alone names is
  // known as such before the blocks are made.
  if (n->t_op == ID && n->t_sym && user) symNoteUser(n->t_sym, user);
  if (n->t_op == ID && n->t_sym && !is_function(n->t_sym)) {
    cg_symbol *s = n->t_sym;
    s->s_refcount++;
    if (s->s_storage == ST_AUTO || s->s_storage == ST_PARAM) s->s_track |= 0x1;
  }
  return n;
}

void mark_trees(cg_symbol *f) {
  Vector *trees = f->s_func ? f->s_func->f_trees : nullptr;
  for (uint32_t i = 0; trees && i < vec_size(trees); i++) {
    cg_node *t = (cg_node *)vec_elementAt(trees, i);
    vec_setAt(trees, treeWalk(WALK_PRE_RL, f, t, use_mark, false, false, false), i);
  }
}

void clear_local_counts(cg_symbol *f) {
  for (Vector *v : {f->s_locals, f->s_paramlist})
    for (uint32_t i = 0; v && i < vec_size(v); i++) {
      cg_symbol *l = (cg_symbol *)vec_elementAt(v, i);
      l->s_refcount = 0;
      if (!(l->s_flags & SF_MEMPARAM)) l->s_track &= ~(uint64_t)0x1;
    }
}

// Objects the removal never touches: volatile, absolute, external and
// named from assembly.
bool kept_object(const cg_symbol *s) {
  return (typeQuals(s->s_type) & Q_VOLATILE) || (s->s_flags & (SF_ABSADDR | SF_UNDEFINED)) ||
         isAsmName(s->s_basename) || (s->s_flags & SF_INTERNAL) || s->s_class != C_VAR;
}
} // namespace

void countReached(Vector *roots) {
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, i);
    f->s_track |= TR_NOLATERUSE;
    f->s_refcount = 0;
    optSym(f)->reachedLevels = 0;
  }
  for (uint32_t r = 0; r < vec_size(roots); r++) {
    Vector *order = callOrder((cg_symbol *)vec_elementAt(roots, r), ARC_CALL);
    for (uint32_t i = 0; i < vec_size(order); i++) {
      cg_symbol *f = (cg_symbol *)((DagNode *)vec_elementAt(order, i))->data;
      f->s_refcount++;
      f->s_track &= ~(uint64_t)TR_NOLATERUSE;
      optSym(f)->reachedLevels |= levelsRootMask(roots, r);
    }
    vec_destroy(order);
  }
}

void reportUnreached(void) {
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, i);
    if (f->s_refcount || (f->s_flags & SF_LIBRARY)) continue;
    alert_num((typeQuals(f->s_type) & kQualInline) ? 2053 : 520, symGetName(f));
  }
}

void writeAddressTaken(void) {
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, i);
    if (f->s_refcount || !(f->s_track & T_ADDR)) continue;
    const char *n = symGetName(f);
    asm_printf(";; Function %s is unused but had its address taken\nglobal %s\n%s equ 0\n", n, n,
               n);
  }
}

void countObjectUses(Vector *work) {
  Vector *all = symAll();
  for (uint32_t i = 0; i < vec_size(all); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(all, i);
    if (s->s_storage >= ST_GLOBAL && !is_function(s)) s->s_refcount = 0;
  }
  for (uint32_t i = 0; i < vec_size(work); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(work, i);
    clear_local_counts(f);
  }
  for (uint32_t i = 0; i < vec_size(work); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(work, i);
    mark_trees(f);
    saveLocalRefs(f);
  }
  // Initial values name objects too.
  for (uint32_t i = 0; i < vec_size(all); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(all, i);
    if (s->s_init)
      s->s_init = treeWalk(WALK_POST_RL, nullptr, s->s_init, use_mark, false, false, false);
  }
  // In the minimal mode a parameter arrives in W only when it is used,
  // which the counts above tell first: the layout made from the prototype
  // (every count still 0) put a used first byte in memory while calls
  // pass it in W. The compiled functions are laid out again. So is a
  // function whose address was taken after its definition was read: it
  // takes no argument in W (a call through a pointer enters it with the
  // pointer's value there), which its first layout did not yet know.
  for (uint32_t i = 0; i < vec_size(work); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(work, i);
    if ((cg_opt.minqcg & 2) || (typeQuals(f->s_type) & Q_MINQCG) || (f->s_track & T_ADDR))
      funcParamLayout(f);
  }
}

void markFuncUses(cg_symbol *f) {
  clear_local_counts(f);
  mark_trees(f);
}

void saveLocalRefs(cg_symbol *f) {
  uint32_t refs = 0;
  for (Vector *v : {f->s_locals, f->s_paramlist})
    for (uint32_t j = 0; v && j < vec_size(v); j++)
      refs += ((cg_symbol *)vec_elementAt(v, j))->s_refcount;
  optSym(f)->localRefs = refs;
}

void removeUnusedObjects(void) {
  Vector *all = symAll();
  for (uint32_t i = 0; i < vec_size(all); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(all, i);
    if (s->s_storage < ST_GLOBAL || is_function(s) || s->s_refcount || kept_object(s) ||
        (s->s_track & (TR_NOLATERUSE | T_ADDR | 0x80 | 0x200000)) || !s->s_space ||
        !isBtempSymbol(s))
      continue;
    s->s_track |= TR_NOLATERUSE;
    const char *lex = s->s_lexname ? s->s_lexname : "";
    if (lex[0] != 'F' && !(s->s_flags & (SF_LIBRARY | SF_INTERNAL | 0x200000 | (1ull << 34))))
      alert_num(1090, symCName(s));
  }
}

namespace {
// Reentrant: the frame goes on the software stack, parameters and autos
// with it (the reader's frame marking); recursive ones get both marks.
void mark_reentrant(cg_symbol *f, uint64_t extra) {
  if (extra)
    markReachedFunc(f);
  else
    markCalledFunc(f);
}

bool can_reenter(void) {
  return cg_opt.stackModel & (STACK_AUTOHYBRID | STACK_REENTRANT);
}
} // namespace

void markSharedReentrant(void) {
  if (!can_reenter()) return;
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, i);
    opt_sym *o = optSymFind(f);
    call_rec *c = symCalls(f);
    if (!o || !c || !(o->reachedLevels & (o->reachedLevels - 1))) continue;
    mark_reentrant(f, 0);
    Vector *succ = dag_successors(c->c_node, ARC_CALL);
    for (uint32_t k = 0; k < vec_size(succ); k++)
      mark_reentrant((cg_symbol *)((DagNode *)vec_elementAt(succ, k))->data, 0);
    vec_destroy(succ);
  }
}

bool checkRecursion(Vector *roots) {
  bool reent = can_reenter();
  bool any = false;
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, i);
    call_rec *c = symCalls(f);
    if (!c || (f->s_track & TR_NOLATERUSE)) continue;
    Vector *succ = dag_successors(c->c_node, ARC_CALL);
    bool cyclic = false;
    for (uint32_t k = 0; k < vec_size(succ) && !cyclic; k++)
      cyclic = dag_reaches((DagNode *)vec_elementAt(succ, k), c->c_node, ARC_CALL);
    vec_destroy(succ);
    if (!cyclic) continue;
    any = true;
    if (reent || (typeQuals(f->s_type) & Q_REENTRANT)) {
      mark_reentrant(f, 0x80000000u);
      continue;
    }
    alert_num(1089, symCName(f));
  }
  // The marks made here reach the pointers to these functions and the
  // other functions those may hold.
  spreadPointerMarks();
  (void)roots;
  return any;
}

void dropUnusedReturns(cg_symbol *f) {
  func_rec *fr = f->s_func;
  call_rec *c = symCalls(f);
  cg_type *rt = typeNoQual(f->s_type)->t_sub;
  if (!fr || !fr->f_trees || !c || !rt || !typeSize(rt) || typeArith(rt) == AR_VOID) return;
  if ((typeQuals(f->s_type) & Q_MINQCG) || (cg_opt.minqcg & 2)) return;
  if ((c->c_flags & CF_RETUSED) || (f->s_storage == ST_GLOBAL && isAsmName(f->s_basename))) return;
  Vector *trees = vec_newDefault();
  const char *pending = nullptr;
  for (uint32_t i = 0; i < vec_size(fr->f_trees); i++) {
    cg_node *t = (cg_node *)vec_elementAt(fr->f_trees, i);
    if (pending) {
      t->t_comment = cache_sprintf("%s%s", pending, t->t_comment ? t->t_comment : "");
      pending = nullptr;
    }
    if (t->t_op != OP_RETURN) {
      vec_add(trees, t);
      continue;
    }
    const char *note = cache_sprintf("%s;\tReturn value of %s is never used\n",
                                     t->t_comment ? t->t_comment : "", symGetName(f));
    Vector *effects = vec_newDefault();
    if (t->t_left && nodeHasEffect(t->t_left))
      treeLowerInto(t->t_left, effects);
    else if (t->t_left)
      treeFree(t->t_left);
    t->t_left = nullptr;
    nodeFree(t);
    if (vec_size(effects))
      ((cg_node *)vec_elementAt(effects, 0))->t_comment = note;
    else
      pending = note;
    vec_addAll(trees, effects);
    vec_destroy(effects);
  }
  vec_destroy(fr->f_trees);
  fr->f_trees = trees;
}
