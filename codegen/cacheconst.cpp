// Constant caching (see cacheconst.h).
#include "cacheconst.h"
#include "cg.h"
#include "cgen.h"
#include "chipinfo.h"
#include "debug.h"
#include "metadata.h"
#include "optim/optim.h"
#include "options.h"
#include "psect.h"
#include "ptrgraph.h"
#include "space.h"
#include "sym.h"
#include "types.h"
#ifdef QV_KOR18
#include "tblptr18.h"
#endif
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

// Picks const objects and moves them to RAM spaces through the two hooks. The pointer graph yields
// the first candidates and a set of barred names, and the const list supplies the rest. Use counts
// gathered from the statement trees into s_nused then feed a cost check, which auto mode applies
// object by object in candidate order. The QV_KOR18 branches supply the costs and core predicates
// that the shared pass asks for.
cacheconst_hooks cacheconst_hook;

namespace {

// The allocated mark of the placement pass.
constexpr uint64_t TR_ALLOCATED = 0x4000000;
// A function the optimiser found unused.
constexpr uint64_t TR_FUNCUNUSED = 0x20;
// Metadata flags of a moved object.
constexpr uint64_t MD_CACHED = 0x1001;

#ifndef QV_KOR18
// init is the fixed part of the start-up cost, to which the object's bytes are added; saving is
// multiplied by the use count.
struct core_costs {
  uint32_t arch, init, saving;
};
const core_costs costs[] = {
    {1, 33, 3}, {2, 33, 3}, {4, 33, 3}, {8, 29, 3}, {16, 18, 5}, {32, 18, 5},
};
const core_costs *costsOfCore() {
  uint32_t a = coreArch();
  for (const core_costs &c : costs)
    if (c.arch == a) return &c;
  // An unlisted core takes the row of arch 8: 29 to start, 3 per use.
  return &costs[3];
}
#endif

uint32_t sizeOf(const cg_symbol *s) {
  return s->s_type ? typeSize(s->s_type) : 0;
}

bool isPointerObject(const cg_symbol *p) {
  const cg_type *t = p->s_type;
  // Peeling arrays and functions too lets an array of pointers, or a function returning one, count
  // as a pointer object.
  while (t && (t->t_item == T_QUAL || t->t_item == T_FTN || t->t_item == T_ARRAY))
    t = t->t_sub;
  if (!t || t->t_item != T_PTR) return false;
  if (p->s_flags & SF_AREA) return false;
  if (p->s_storage == ST_PARAM || p->s_storage == ST_AUTO) {
    const cg_symbol *f = p->s_owner;
    if (!f || (f->s_track & TR_FUNCUNUSED)) return false;
  }
  return p->s_refcount != 0;
}

std::vector<cg_symbol *> targetsOf(ptr_target *rec, bool *early) {
  std::vector<cg_symbol *> out;
  *early = false;
  if (!rec->p_pointees) return out;
  Vector *v = ptrset_vector(rec->p_pointees);
  for (uint32_t i = 0; i < vec_size(v); i++) {
    ptr_target *t = (ptr_target *)vec_elementAt(v, i);
    cg_symbol *s = t ? t->p_sym : nullptr;
    // A target without a symbol ends the walk: early tells the caller that the list is incomplete,
    // though the targets found so far are still returned.
    if (!s) {
      *early = true;
      break;
    }
    out.push_back(s);
  }
  vec_destroy(v);
  return out;
}

bool isFunctionObject(const cg_symbol *s) {
  const cg_type *t = s->s_type;
  if (t && t->t_item == T_QUAL) t = t->t_sub;
  return t && t->t_item == T_FTN;
}

struct pass_state {
  std::vector<cg_symbol *> candidates;
  std::set<std::string> noCache;
};

void findPtrConstCandidates(pass_state &st) {
  PtrSet *all = pointGlobalSet();
  if (!all) return;
  bool narrow = constCacheCore();
  Vector *recs = ptrset_vector(all);
  for (uint32_t i = 0; i < vec_size(recs); i++) {
    ptr_target *rec = (ptr_target *)vec_elementAt(recs, i);
    cg_symbol *p = rec ? rec->p_sym : nullptr;
    if (!p || !isPointerObject(p)) continue;
    bool early = false;
    std::vector<cg_symbol *> targets = targetsOf(rec, &early);
    bool hasConst = false, hasRam = false;
    for (cg_symbol *s : targets) {
      // Only spaces 0 (const) and 1 (RAM) are understood; another or a missing space marks the
      // pointer early, which rules it out on narrow cores only.
      if (!s->s_space || (s->s_space->v_space != 0 && s->s_space->v_space != 1)) {
        early = true;
        break;
      }
      (s->s_space->v_space == 0 ? hasConst : hasRam) = true;
    }
    bool mixed = hasConst && hasRam;
    if (narrow && (early || !hasConst)) continue;
    for (cg_symbol *s : targets) {
      if (isFunctionObject(s)) break;
      if (!s->s_space || s->s_space->v_space != 0 || !constCacheable(s) ||
          symInitList(s) != IL_CONST)
        continue;
      // With two const targets and no RAM one, caching just one would leave the pointer reaching
      // both memories, so a narrow core bars both by name. A RAM target beside them makes them
      // candidates instead.
      if (targets.size() == 1 || mixed || !narrow)
        st.candidates.push_back(s);
      else
        st.noCache.insert(symGetName(s));
    }
  }
  vec_destroy(recs);
}

// Higher s_nused first, then lower serial, so the order does not depend on how the pointer sets
// were walked. Position matters later, as earlier objects get a larger bonus in the cost check.
void sortConst(std::vector<cg_symbol *> &v) {
  std::stable_sort(v.begin(), v.end(), [](const cg_symbol *a, const cg_symbol *b) {
    if (a->s_nused != b->s_nused) return a->s_nused > b->s_nused;
    return a->s_serial < b->s_serial;
  });
}

// Use counts: every identifier counts, but the object an assignment
// stores to does not (unless the assignment's value is used), nor one whose
// member it stores to: a member s.m is *(&s + offsets) by now, a bit-field
// BITFIELD over it.
bool isStoreTarget(const cg_node *l) {
  if (l && l->t_op == BITFIELD) l = l->t_left;
  if (l && l->t_op == STAR && l->t_left) {
    const cg_node *a = l->t_left;
    // Only constant offsets are stepped over: a store through a variable index is not recognised
    // here, and its base object counts as used.
    while (a->t_op == OP_PLUS && a->t_left && a->t_right && a->t_right->t_op == CONST)
      a = a->t_left;
    if (a->t_op == OP_ADDR && a->t_left && typeIsStruct(a->t_left->t_type)) l = a->t_left;
  }
  return l && l->t_op == ID;
}
void countUses(cg_node *t, bool valueUsed) {
  if (!t) return;
  if (t->t_op == ID && t->t_sym) t->t_sym->s_nused++;
  uint64_t dope = t->t_op < OP_COUNT ? dopetab[t->t_op] : 0;
  // A plain ASSIGN qualifies whether or not its value is used; the other side-effect binaries
  // qualify only when it is not.
  bool assign =
      t->t_op == ASSIGN || ((dope & SIDEFX) && (dope & BINARY) && !(dope & CONTROL) && !valueUsed);
  if (assign && isStoreTarget(t->t_left)) {
    countUses(t->t_right, true);
    return;
  }
  // Operands are visited as used values, so valueUsed is false only at the root of a statement
  // tree.
  countUses(t->t_right, true);
  countUses(t->t_left, true);
}

// Counts are static: a read inside a loop adds one, however often it runs. They add to what
// s_nused holds, so the caller must clear it first.
void updateUseCounts(Vector *functions) {
  if (!functions) return;
  for (uint32_t i = 0; i < vec_size(functions); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(functions, i);
    Vector *trees = f && f->s_func ? f->s_func->f_trees : nullptr;
    for (uint32_t j = 0; trees && j < vec_size(trees); j++)
      countUses((cg_node *)vec_elementAt(trees, j), false);
  }
}

bool inList(const std::vector<cg_symbol *> &v, const cg_symbol *s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

} // namespace

uint32_t cacheconst_enabled(Metadata *md) {
  if (cg_opt.optLevel < 2) return 0;
  uint32_t cond = cg_mode | cg_opt.condWord;
  if (!(cond & (COND_SPEEDOPT | COND_SPACEOPT))) return 0;
  // Modes other than auto are returned as set. Auto gives up on programs marked with a heap or
  // reentrancy attribute, and becomes the unchecked mode 2 when optimising for speed.
  if (cg_opt.cacheConstMode != 1) return cg_opt.cacheConstMode;
  if (md && (md_getGenAttr(md, "any_heap___") || md_getGenAttr(md, "any_reent___"))) return 0;
  return (cond & COND_SPEEDOPT) ? 2 : 1;
}

#ifdef QV_KOR18
// The 18-series cores: the start-up copy of an object costs 14 plus its
// bytes; each read of it in program memory loads the table-pointer bytes
// the program keeps variable (all three under minqcg), one at least.
uint32_t cacheInitCost(const cg_symbol *sym) {
  return 14 + (sym && sym->s_type ? typeSize(sym->s_type) : 0);
}

uint32_t cacheAccessSaving(const cg_symbol *) {
  uint32_t bytes = activeTblptrBytesForPredicates(cg_opt.minqcg != 0);
  return bytes ? bytes : 1;
}

bool constCacheCore(void) {
  return true;
}

bool constCacheWorth(const cg_symbol *sym, const varspace *v) {
  if (!v || !v->v_name) return false;
  return sizeOf(sym) <= 1 || strncmp(v->v_name, "BIGRAM", 6) != 0;
}
#else
uint32_t cacheInitCost(const cg_symbol *sym) {
  // On arch 8 a 5-byte object costs 29 + 5 = 34.
  return costsOfCore()->init + (sym && sym->s_type ? typeSize(sym->s_type) : 0);
}

uint32_t cacheAccessSaving(const cg_symbol *) {
  return costsOfCore()->saving;
}

bool constCacheCore(void) {
  return !hasEnhancedCore();
}

bool constCacheWorth(const cg_symbol *sym, const varspace *v) {
  if (sizeOf(sym) <= 1) return true;
  return !(v && v->v_name && strcmp(v->v_name, "BIGRAM") == 0);
}
#endif

bool constCacheable(const cg_symbol *s) {
  // SF_CACHED makes a moved object fail this test, so it cannot be moved twice.
  if (!s || (s->s_flags & (SF_CACHED | SF_ABSADDR | SF_UNDEFINED)) || s->s_refcount == 0)
    return false;
  if ((s->s_flags & SF_MEMBER) && s->s_owner) {
    const cg_symbol *o = s->s_owner;
    if ((o->s_flags & SF_ABSADDR) || o->s_section) return false;
  }
  if (s->s_track & TR_VOLUSE) return false;
  // The const qualifier must sit on the outermost type node; one found deeper, as in a pointer to
  // const, does not qualify.
  return s->s_type && s->s_type->t_item == T_QUAL && (s->s_type->t_quals & Q_CONST) &&
         s->s_storage == ST_GLOBAL;
}

uint32_t cacheconst_alloc(Metadata *md, Vector *functions, Vector *changed) {
  uint32_t mode = cacheconst_enabled(md);
  if (!mode) return 0;
  pass_state st;
  findPtrConstCandidates(st);
  sortConst(st.candidates);
  std::vector<cg_symbol *> rest;
  Vector *consts = constList();
  for (uint32_t i = 0; consts && i < vec_size(consts); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(consts, i);
    if (constCacheable(s) && !inList(rest, s)) rest.push_back(s);
  }
  sortConst(rest);
  for (cg_symbol *s : rest)
    if (!inList(st.candidates, s)) st.candidates.push_back(s);
  std::vector<cg_symbol *> alloc;
  // A barred name wins even if another pointer made the same object a candidate.
  for (cg_symbol *s : st.candidates)
    if (!st.noCache.count(symGetName(s))) alloc.push_back(s);

  // Auto mode: the spaces whose start-up copy exists already.
  std::set<const varspace *> idata;
  bool checked = mode == 1;
  if (checked)
    for (cg_symbol *s : alloc)
      if (s->s_space) idata.insert(s->s_space);
  // If no candidate has a space, auto mode drops the cost check altogether.
  if (idata.empty()) checked = false;

  // Clearing must come before the recount, which only increments.
  for (cg_symbol *s : alloc)
    s->s_nused = 0;
  updateUseCounts(functions);

  uint32_t total = 0, n = (uint32_t)alloc.size();
  for (uint32_t i = 0; i < n; i++) {
    cg_symbol *s = alloc[i];
    varspace *v = cacheconst_hook.placeVariable ? cacheconst_hook.placeVariable(s) : nullptr;
    if (!v || !constCacheWorth(s, v)) continue;
    if (checked && !idata.count(v)) {
      // The n - i term favours early candidates. On arch 8, a 4-byte object costs 33; with 10 uses
      // and n - i = 5 it saves 30 + 5 = 35 and moves, but with 9 uses it reaches 32 and stays. A
      // tie stays too.
      uint32_t init = cacheInitCost(s), access = cacheAccessSaving(s) * s->s_nused + (n - i);
      DB_TRACEF("%s accesscost = %u (%u), initcost = %u, fudge=%u, nused=%u", symGetName(s), access,
                cacheAccessSaving(s), init, n - i, s->s_nused);
      if (init >= access) continue;
      // Once one object has paid for this space, later ones going there skip the check.
      idata.insert(v);
    }
    // Tested again because an object reached by several pointers can be listed more than once; its
    // second turn stops here.
    if (!constCacheable(s) || !cacheconst_hook.moveToData) continue;
    s->s_flags |= SF_CACHED;
    cacheconst_hook.moveToData(s);
    s->s_space = v;
    s->s_track |= TR_ALLOCATED;
    uint32_t size = sizeOf(s);
    v->v_bytes += size;
    total += size;
    if (changed && vec_indexOf(changed, s) < 0) vec_add(changed, s);
    if (md) {
      MdSymbol *m = md_sym_new(s->s_serial, s->s_lexname, symGetName(s), size, s->s_absaddr,
                               MD_CACHED, s->s_filename, s->s_line);
      if (!m || !md_addSymbol(md, m)) {
        DB_TRACEF("There was a problem adding metadata");
        metadataFatal(md);
      }
    }
  }
  if (total) DB_TRACEF("Caching complete. Cached/moved %u bytes of const data into RAM", total);
  return total;
}
