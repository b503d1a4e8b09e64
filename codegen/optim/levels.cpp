// Interrupt levels: a non-reentrant function reached from more than one
// level gets a copy for each further level ("i1" + its name), with its own
// parameters, autos and labels, so that an interrupt never re-enters a
// frame the main line is using.
#include "levels.h"
#include "alert.h"
#include "code.h"
#include "intr.h"
#include "metadata.h"
#include "node.h"
#include "options.h"
#include "reader.h"
#include "space.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#ifdef QV_KOR18
#include "y18intr.h"
#endif
#include <map>
#include <vector>

namespace {
enum : uint64_t { SF_LEVELCOPY = 0x4000000 };

uint32_t lowest_bit(uint32_t mask) {
  return (uint32_t)__builtin_ctz(mask);
}

// A new symbol with the fields of p but its own serial and an empty user
// list (the one the new symbol came with; the space list is p's).
cg_symbol *clone_sym(const cg_symbol *p) {
  cg_symbol *c = symNew();
  uint32_t serial = c->s_serial;
  Vector *users = c->s_usedby, *spaces = c->s_spacelist;
  *c = *p;
  c->s_serial = serial;
  c->s_usedby = users;
  vec_destroy(spaces);
  return c;
}

// A copy of a local for the copied function.
cg_symbol *copy_local(const cg_symbol *p, cg_symbol *owner, const char *prefix) {
  cg_symbol *c = clone_sym(p);
  c->s_owner = owner;
  c->s_basename = c->s_callname = cache_sprintf("%s%s", prefix, p->s_basename);
  vec_add(c->s_usedby, owner);
  c->s_regs = nullptr;
  c->s_space = nullptr;
  c->s_refcount = 0;
  c->s_track &= ~(uint64_t)0x1000003;
  placeSymbol(c);
  return c;
}

struct copy_map {
  std::map<const cg_symbol *, cg_symbol *> syms;
  std::map<int64_t, int64_t> labels;
  uint16_t level;
};

bool is_label_operand(const cg_node *parent, const cg_node *n) {
  if (n->t_op != CONST || !parent) return false;
  switch (parent->t_op) {
  case LABEL:
  case OP_ENDLABEL:
  case OP_JUMP:
  case OP_JUMPEND:
    return parent->t_left == n;
  case CBRANCH:
    return parent->t_right == n;
  default:
    return false;
  }
}

// A copy's label for label number l of the original, made on first use.
int64_t copy_label(copy_map &m, int64_t l) {
  auto it = m.labels.find(l);
  if (it == m.labels.end()) it = m.labels.emplace(l, (int64_t)labelFor(0, 0)).first;
  return it->second;
}

void remap(cg_node *t, cg_node *parent, copy_map &m) {
  if (!t) return;
  // A switch's default label ends its chain of cases.
  if (t->t_op == OP_SWITCH) {
    cg_node *d = t->t_right;
    while (d && d->t_op == COMMA)
      d = d->t_right;
    if (d && d->t_op == CONST) d->t_val = copy_label(m, d->t_val);
  }
  if (t->t_op == ID && t->t_sym) {
    auto it = m.syms.find(t->t_sym);
    if (it != m.syms.end())
      t->t_sym = it->second;
    else if (typeIsFtn(t->t_sym->s_type))
      t->t_sym = symForLevel(t->t_sym, m.level);
  }
  if (is_label_operand(parent, t)) t->t_val = copy_label(m, t->t_val);
  uint64_t arity = opArity(t->t_op);
  if (arity == UNARY || arity == BINARY) remap(t->t_left, t, m);
  if (arity == BINARY) remap(t->t_right, t, m);
  for (uint32_t i = 0; t->t_args && i < vec_size(t->t_args); i++)
    remap((cg_node *)vec_elementAt(t->t_args, i), t, m);
}

std::map<cg_symbol *, copy_map> copy_maps;

cg_symbol *make_copy(cg_symbol *f, uint32_t level, Metadata *md) {
  const char *prefix = int_levelPrefix(1u << level);
  cg_symbol *d = clone_sym(f);
  d->s_basename = d->s_callname = cache_sprintf("%s%s", prefix, f->s_basename);
  asmNameClaim(d, d->s_basename);
  d->s_flags |= SF_LEVELCOPY;
  d->s_track &= ~(uint64_t)TR_NOLATERUSE;
  d->s_regs = nullptr;
  d->s_area = d->s_block = d->s_sp = nullptr;
  d->s_paramlist = vec_newDefault();
  d->s_locals = vec_newDefault();
  d->s_temps = nullptr;
  d->s_ointlevel = 0;
  copy_map &m = copy_maps[d];
  m.level = (uint16_t)(1u << level);
  m.syms[f] = d;
  const char *local_prefix = cache_sprintf("%s", prefix);
  for (uint32_t i = 0; f->s_paramlist && i < vec_size(f->s_paramlist); i++) {
    cg_symbol *p = (cg_symbol *)vec_elementAt(f->s_paramlist, i);
    cg_symbol *c = copy_local(p, d, local_prefix);
    vec_add(d->s_paramlist, c);
    m.syms[p] = c;
  }
  for (uint32_t i = 0; f->s_locals && i < vec_size(f->s_locals); i++) {
    cg_symbol *a = (cg_symbol *)vec_elementAt(f->s_locals, i);
    if (m.syms.count(a)) {
      vec_add(d->s_locals, m.syms[a]);
      continue;
    }
    cg_symbol *c = copy_local(a, d, local_prefix);
    vec_add(d->s_locals, c);
    m.syms[a] = c;
  }
  func_rec *fr = (func_rec *)xmalloc(sizeof(func_rec));
  fr->f_sym = d;
  fr->f_seqs = f->s_func->f_seqs; // never changed after reading
  fr->f_libnum = f->s_func->f_libnum;
  d->s_func = fr;
  ensureParamInfo(d);
  new_callrec(d);
  opt_sym *o = optSym(d);
  // Made outside the level walks: its current level is the main line's,
  // like the function it copies.
  o->reachedLevels = (uint16_t)(1u << level);
  o->curLevel = intlevel;
  vec_setAt(d->s_dupgroup, d, level);
  vec_add(definedFuncs, d);
  if (!cg_opt.featureScan) {
    alert_numOnce(1510, symGetName(f));
    if (md) {
      MdFunction *mf = md_findFunction(md, symGetName(f));
      if (!mf) mf = md_addFunction(md, symGetName(f));
      MdFunction *mdd = md_findFunction(md, symGetName(d));
      if (!mdd) mdd = md_addFunction(md, symGetName(d));
      if (!mf || !mdd || !md_func_setDuplicate(mf, mdd)) metadataFatal(md);
    }
  }
  return d;
}
} // namespace

namespace {
// The function's duplicates vector, indexed by level: the function at its
// first level (and at every level without a copy of its own, so that each
// entry the writer reads is a function), its copies at theirs.
void hold_at_first_level(cg_symbol *f, uint32_t i0) {
  if (!f->s_dupgroup) f->s_dupgroup = vec_newDefault();
  while (vec_size(f->s_dupgroup) <= i0)
    vec_add(f->s_dupgroup, f);
  vec_setAt(f->s_dupgroup, f, i0);
}

// The copy already made for a level, or null.
cg_symbol *copy_at(cg_symbol *f, uint32_t level) {
  if (!f->s_dupgroup || level >= vec_size(f->s_dupgroup)) return nullptr;
  cg_symbol *c = (cg_symbol *)vec_elementAt(f->s_dupgroup, level);
  return c == f ? nullptr : c;
}
} // namespace

namespace {
// The levels declared for a body, when there are at least two.
uint32_t declared_levels(const cg_symbol *f) {
  uint32_t d = f->s_func ? f->s_func->f_levels : 0;
  return (d & (d - 1)) ? d : 0;
}

// Whether f may run at all its reached levels without a copy: it is
// declared for every one of them above its lowest, and each function it
// calls needs no copy either.  Memo: 1 yes, 2 no, 3 on the current path
// (a cycle needs copies).
bool runs_shared(cg_symbol *f, std::map<const cg_symbol *, int> &memo) {
  int &m = memo[f];
  if (m) return m == 1;
  // A call through a pointer reaches each level's own table of copies.
  if (!typeIsFtn(f->s_type)) {
    m = 2;
    return false;
  }
  uint32_t levels = optSym(f)->reachedLevels;
  if ((f->s_track & (TR_STACK | TR_BUILTIN)) || !f->s_func || !(levels & (levels - 1))) {
    m = 1;
    return true;
  }
  uint32_t above = levels & ~(levels & (0u - levels));
  uint32_t d = declared_levels(f);
  if (!d || (above & ~d)) {
    m = 2;
    return false;
  }
  m = 3;
  bool ok = true;
  call_rec *c = symCalls(f);
  Vector *succ = c && c->c_node ? dag_successors(c->c_node, ARC_CALL) : nullptr;
  for (uint32_t i = 0; ok && succ && i < vec_size(succ); i++) {
    cg_symbol *g = (cg_symbol *)((DagNode *)vec_elementAt(succ, i))->data;
    if (g != f) ok = runs_shared(g, memo);
  }
  if (succ) vec_destroy(succ);
  memo[f] = ok ? 1 : 2;
  return ok;
}
} // namespace

bool funcNeedsLevelCopy(const cg_symbol *f, uint32_t mask) {
  if (!f->s_func || (f->s_track & (TR_BUILTIN | TR_STACK)) || (f->s_flags & SF_UNDEFINED) ||
      (f->s_intlevel & mask) || isAsmName(f->s_basename))
    return false;
  Vector *g = f->s_dupgroup;
  for (uint32_t b = 0; b < 16; b++)
    if (((mask >> b) & 1u) && !(g && b < vec_size(g) && vec_elementAt(g, b))) return true;
  return false;
}

uint32_t funcSharedLevels(const cg_symbol *f) {
  opt_sym *o = optSymFind(f);
  if (!o || (f->s_track & TR_STACK) || f->s_dupgroup) return 0;
  uint32_t shared = declared_levels(f) & o->reachedLevels;
  return (shared & (shared - 1)) ? shared : 0;
}

bool duplicateFuncs(Metadata *md) {
  copy_maps.clear();
  std::map<const cg_symbol *, int> shared;
  for (uint32_t k = 0; k < vec_size(definedFuncs); k++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, k);
    if (declared_levels(f)) runs_shared(f, shared);
  }
  Vector *made = vec_newDefault();
  uint32_t n = vec_size(definedFuncs);
  for (uint32_t k = 0; k < n; k++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, k);
    opt_sym *o = optSym(f);
    uint32_t levels = o->reachedLevels;
    if ((f->s_track & (TR_STACK | TR_BUILTIN)) || !f->s_func || int_isISR(f) ||
        (f->s_flags & SF_LEVELCOPY) || (isAsmName(f->s_basename) && !(f->s_flags & SF_LIBRARY)) ||
        !(levels & (levels - 1)) || (f->s_dupgroup && vec_indexOf(f->s_dupgroup, f) < 0) ||
        shared[f] == 1)
      continue;
    uint32_t i0 = lowest_bit(levels);
    f->s_ointlevel = (uint16_t)levels;
    o->reachedLevels = (uint16_t)(1u << i0);
    o->curLevel = intlevel;
    hold_at_first_level(f, i0);
    for (uint32_t i = i0 + 1; i < 8; i++)
      if ((levels & (1u << i)) && !copy_at(f, i)) {
        while (vec_size(f->s_dupgroup) < i)
          vec_add(f->s_dupgroup, f);
        vec_add(made, make_copy(f, i, md));
      }
  }
  bool any = vec_size(made) != 0;
  vec_destroy(made);
  return any;
}

void copyTrees(cg_symbol *d) {
  auto it = copy_maps.find(d);
  if (it == copy_maps.end() || !d->s_func) return;
  for (uint32_t i = 0; d->s_func->f_trees && i < vec_size(d->s_func->f_trees); i++)
    remap((cg_node *)vec_elementAt(d->s_func->f_trees, i), nullptr, it->second);
}

bool funcIsLevelCopy(const cg_symbol *f) {
  return f && (f->s_flags & SF_LEVELCOPY);
}

void retargetLevelCalls(cg_symbol *g) {
  opt_sym *o = optSymFind(g);
  if (!o || !g->s_func || !g->s_func->f_trees || copy_maps.count(g)) return;
  uint32_t levels = o->reachedLevels;
  if (!levels || (levels & (levels - 1)) || levels == 1) return;
  copy_map m;
  m.level = (uint16_t)levels;
  for (uint32_t i = 0; i < vec_size(g->s_func->f_trees); i++) {
    cg_node *t = (cg_node *)vec_elementAt(g->s_func->f_trees, i);
    // Only callees are retargeted: walk with no locals and no labels.
    std::vector<cg_node *> work = {t};
    while (!work.empty()) {
      cg_node *n = work.back();
      work.pop_back();
      if (!n) continue;
      if ((n->t_op == CALL || n->t_op == OP_CALLZAP) && n->t_left && n->t_left->t_op == ID)
        n->t_left->t_sym = symForLevel(n->t_left->t_sym, m.level);
      uint64_t arity = opArity(n->t_op);
      if (arity == UNARY || arity == BINARY) work.push_back(n->t_left);
      if (arity == BINARY) work.push_back(n->t_right);
      for (uint32_t k = 0; n->t_args && k < vec_size(n->t_args); k++)
        work.push_back((cg_node *)vec_elementAt(n->t_args, k));
    }
  }
}

uint16_t levelsRootMask(Vector *roots, uint32_t r) {
#ifdef QV_KOR18
  const cg_symbol *f = (const cg_symbol *)vec_elementAt(roots, r);
  return (uint16_t)(f == mainFunc ? 1 : y18intr_levelMask(f));
#else
  // The mid-range cores have one interrupt level.
  return r + 1 < vec_size(roots) ? 2 : 1;
#endif
}

void levelsWriteRoots(Vector *roots, Vector *locals) {
  for (uint32_t n = 1; n <= numIntLevels(); n++) {
    bool any = false;
    for (uint32_t i = 0; i + 1 < vec_size(roots); i++) {
      uint16_t mask = levelsRootMask(roots, i);
      if (int_maskToLevel(mask) != n) continue;
      cg_symbol *r = (cg_symbol *)vec_elementAt(roots, i);
      intlevel = mask;
      if (!emitFnCalls(r, locals)) continue;
      asm_printf("\tFNCALL\tintlevel%u,%s\n", n, symGetName(r));
      any = true;
    }
    if (any) asm_printf("\tglobal\tintlevel%u\n\tFNROOT\tintlevel%u\n", n, n);
  }
  intlevel = 1;
}

void levelsRefresh(Vector *roots) {
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++)
    optSym((cg_symbol *)vec_elementAt(definedFuncs, i))->reachedLevels = 0;
  for (uint32_t r = 0; r < vec_size(roots); r++) {
    uint16_t level = levelsRootMask(roots, r);
    Vector *order = callOrder((cg_symbol *)vec_elementAt(roots, r), ARC_CALL);
    for (uint32_t i = 0; i < vec_size(order); i++)
      optSym((cg_symbol *)((DagNode *)vec_elementAt(order, i))->data)->reachedLevels |= level;
    vec_destroy(order);
  }
  // A function's code is compiled for the levels that reach it (a level
  // copy for its one level); the writer's tables of functions called
  // through pointers pick each level's entry by it.  An interrupt
  // function keeps the level it was registered with.
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, i);
    opt_sym *o = optSym(f);
    uint16_t levels = o->reachedLevels;
    if (levels && !int_isISR(f)) f->s_intlevel = levels;
    // The level the walks met it at last (the main line first, then the
    // interrupt levels upwards): its highest.  A level copy keeps the
    // main line's, as the function it copies.
    if (levels && !(f->s_flags & SF_LEVELCOPY))
      o->curLevel = (uint16_t)(1u << (31 - __builtin_clz(levels)));
  }
}
