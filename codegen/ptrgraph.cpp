// Pointer-target records, graph edges and the completion pass.
#include "ptrgraph.h"
#include "alert.h"
#include "chipinfo.h"
#include "dbtrace.h"
#include "optim/ptrflags.h"
#include "options.h"
#include "pointers.h"
#include "psect.h"
#include "ptrclass.h"
#include "reader.h"
#include "reg.h"
#include "storage.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <vector>
#ifdef QV_KOR18
#include "hooks18.h"
#endif

bool pointGraphCompleted;

namespace {
// Qualifier bits of a pointer's target type that name its memory.

// An edge: every object at ddepth - 1 below dst may point to every object
// at sdepth below src.
struct graph_edge {
  ptr_target *src, *dst;
  uint32_t sdepth, ddepth;
  uint32_t serial;
};
using edge_key = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>;

uint32_t rec_serial, edge_serial;
PtrSet *global_set;
std::map<edge_key, graph_edge *> edge_map;
// The edges themselves live in edge_store (a deque keeps their addresses
// while it grows) and go with it; edge_list holds them in creation order.
std::deque<graph_edge> edge_store;
std::vector<graph_edge *> edge_list;
// Records made by pointMember after completion: (member serial, address
// record serial) -> record.
std::map<std::pair<uint32_t, uint32_t>, ptr_target *> member_recs;
// Records of conditional values: (first record serial, its level, second
// record serial, its level) -> record, so every rebuild of the same
// conditional finds the record it had.
std::map<edge_key, ptr_target *> either_recs;

int serial_order(const void *a, const void *b) {
  const ptr_target *x = *(ptr_target *const *)a, *y = *(ptr_target *const *)b;
  return x->p_serial > y->p_serial ? -1 : x->p_serial < y->p_serial ? 1 : 0;
}

PtrSet *new_set(void) {
  return ptrset_new(serial_order);
}

bool has_pointees(const ptr_target *r) {
  return r && r->p_pointees && !ptrset_queryEmpty(r->p_pointees);
}

// The type below qualifiers, arrays and function levels (a function level
// leads to its return type).
cg_type *value_base(cg_type *t) {
  cg_type *u = typeNoQual(t);
  for (int guard = 0; u && (u->t_item == T_ARRAY || u->t_item == T_FTN) && guard < 1000; guard++)
    u = typeNoQual(u->t_sub);
  return u;
}
bool ends_in_pointer(const cg_symbol *s) {
  cg_type *u = s ? value_base(s->s_type) : nullptr;
  return u && u->t_item == T_PTR;
}

bool is_function(const cg_symbol *s) {
  return s && typeIsFtn(s->s_type);
}
bool is_strlit(const cg_symbol *s) {
  return s && (s->s_flags & SF_STRLIT);
}
bool is_placeholder(const cg_symbol *s) {
  return (s->s_flags & SF_ABSADDR) && s->s_absaddr == 0;
}

// The symbol a record is judged by: its own, else its first object's.
cg_symbol *judged_symbol(ptr_target *r) {
  if (r->p_sym) return r->p_sym;
  for (ptr_target *o : pointSetMembers(r->p_objects))
    if (o->p_sym) return o->p_sym;
  return nullptr;
}
bool is_union_record(ptr_target *r) {
  cg_symbol *s = judged_symbol(r);
  if (!s) return true; // nothing known: anything may be stored
  cg_type *u = typeNoQual(s->s_type);
  return u && u->t_item == T_STRUCT && (u->t_flags & TF_UNION);
}

// The null record: the record of a symbol standing for the null pointer.
ptr_target *null_record(void) {
  return symTarget(nullSym());
}
bool is_null(ptr_target *r) {
  ptr_target *n = null_record();
  if (!n || !r) return false;
  if (r == n || (n->p_sym && r->p_sym == n->p_sym)) return true;
  std::vector<ptr_target *> o = pointSetMembers(r->p_objects);
  return o.size() == 1 && o[0] == n;
}

void deref_build(ptr_target *d, ptr_target *rec, uint32_t depth) {
  ptrset_empty(d->p_objects);
  if (rec->p_pointees) ptrset_union(d->p_objects, rec->p_pointees);
  if (depth <= 1 && is_null(d)) return;
  ptrset_empty(d->p_pointees);
  bool sawNull = false;
  for (ptr_target *t : pointSetMembers(rec->p_pointees)) {
    if (is_strlit(t->p_sym)) continue;
    if (has_pointees(t)) {
      if (!is_strlit(d->p_sym)) pointAddTargets(d, t->p_pointees);
    } else if (depth < 2 && is_null(t)) {
      sawNull = true;
    } else {
      ptrset_add(d->p_pointees, t);
    }
  }
  if (!has_pointees(d) && sawNull) ptrset_add(d->p_pointees, null_record());
}

// Links two records both ways (each receives the other's targets).
int link_both(ptr_target *a, ptr_target *b) {
  if (!a || !b || a == b) return 0;
  return pointAddTarget(a, b, 1) + pointAddTarget(b, a, 1);
}

// Completion step for a function-pointer record: the pointer's parameters
// and those of every function it reaches share their targets, and the
// functions called through it from one interrupt level share one
// parameter area.
void unify_called_params(ptr_target *r) {
  cg_symbol *fp = r->p_sym;
  std::vector<ptr_target *> callees = pointSetMembers(r->p_pointees);
  uint32_t np = fp->s_paramlist ? vec_size(fp->s_paramlist) : 0;
  for (uint32_t i = 0; i < np; i++) {
    cg_symbol *p = (cg_symbol *)vec_elementAt(fp->s_paramlist, i);
    if (!typeIsPtr(p->s_type)) continue;
    for (ptr_target *f : callees) {
      cg_symbol *fs = f->p_sym;
      if (!fs || (fs->s_flags & 0x100000) || !fs->s_paramlist || vec_size(fs->s_paramlist) <= i)
        continue;
      link_both(symTarget((cg_symbol *)vec_elementAt(fs->s_paramlist, i)), symTarget(p));
    }
  }
  for (uint32_t k = 0; k < 3; k++) {
    cg_symbol *first = nullptr;
    for (ptr_target *f : callees) {
      cg_symbol *fs = f->p_sym;
      if (!is_function(fs) || !(fs->s_intlevel & (1u << k)) || is_placeholder(fs)) continue;
      if (!first) {
        first = fs;
        ensureParamInfo(first);
      } else if (fs->s_area != first->s_area) {
        fs->s_area = first->s_area;
      }
    }
  }
}

// The member copies of two lists of instances with equal index get each
// other's targets (src -> dst; both ways when `both`).  True for a new edge.
bool link_copies(Vector *src, Vector *dst, bool both) {
  bool any = false;
  uint32_t n = std::min(vec_size(src), vec_size(dst));
  for (uint32_t i = 0; i < n; i++) {
    ptr_target *a = symTarget((cg_symbol *)vec_elementAt(src, i));
    ptr_target *b = symTarget((cg_symbol *)vec_elementAt(dst, i));
    if (a == b) continue;
    if (pointAddTarget(b, a, 1)) any = true;
    if (both && pointAddTarget(a, b, 1)) any = true;
  }
  return any;
}

// Member links for an edge: the destination's member copies receive the
// targets of the source's copies of the same struct type (and give theirs
// back when either object is a pointer).
bool member_edges(ptr_target *src, ptr_target *dst) {
  cg_symbol *ss = src->p_sym, *ds = dst->p_sym;
  if (!ss || !ds || !ss->s_instances || !ds->s_instances) return false;
  bool both = ends_in_pointer(ss) || ends_in_pointer(ds), any = false;
  Vector *sl = symInstancesSorted(ss), *dl = symInstancesSorted(ds);
  for (uint32_t i = 0; i < vec_size(sl); i++) {
    sym_instance *se = (sym_instance *)vec_elementAt(sl, i);
    for (uint32_t j = 0; j < vec_size(dl); j++) {
      sym_instance *de = (sym_instance *)vec_elementAt(dl, j);
      if (de->tag != se->tag) continue;
      if (link_copies(se->copies, de->copies, both)) any = true;
      break;
    }
  }
  vec_destroy(sl);
  vec_destroy(dl);
  return any;
}

// A member copy's owner seen through several struct types: consecutive
// entries link their copies of equal index both ways.
bool link_instances(cg_symbol *owner) {
  if (!owner || !owner->s_instances) return false;
  bool any = false;
  Vector *l = symInstancesSorted(owner);
  for (uint32_t i = 0; i + 1 < vec_size(l); i++)
    if (link_copies(((sym_instance *)vec_elementAt(l, i))->copies,
                    ((sym_instance *)vec_elementAt(l, i + 1))->copies, true))
      any = true;
  vec_destroy(l);
  return any;
}

// The records at `depth` levels of pointees below rec (depth 0: rec).
std::vector<ptr_target *> at_depth(ptr_target *rec, uint32_t depth) {
  if (depth == 0) return {rec};
  PtrSet *s = new_set();
  pointTargetsAtDepth(s, rec, depth);
  std::vector<ptr_target *> out = pointSetMembers(s);
  ptrset_destroy(s);
  return out;
}
} // namespace

std::vector<ptr_target *> pointSetMembers(PtrSet *s) {
  std::vector<ptr_target *> out;
  if (!s || ptrset_queryEmpty(s)) return out;
  Vector *v = ptrset_vector(s);
  for (uint32_t i = 0; i < vec_size(v); i++)
    out.push_back((ptr_target *)vec_elementAt(v, i));
  vec_destroy(v);
  return out;
}

ptr_target *pointNew(void) {
  ptr_target *r = (ptr_target *)xmalloc(sizeof(ptr_target));
  r->p_serial = ++rec_serial;
  r->p_objects = new_set();
  r->p_pointees = new_set();
  r->p_structs = vec_newDefault();
  r->p_flags = ptrflags_newSet();
  r->p_xflags = ptrflags_newSet();
  return r;
}

ptr_target *symTarget(cg_symbol *sym) {
  if (!sym) return nullptr;
  if (!sym->s_point) {
    ptr_target *r = pointNew();
    r->p_sym = sym;
    ptrset_add(r->p_objects, r);
    sym->s_point = r;
  }
  return sym->s_point;
}

ptr_target *symTargetAtLevel(cg_symbol *sym) {
  if (!pointGraphCompleted) return symTarget(sym);
  if (!sym->s_addrpoint) {
    ptr_target *a = pointNew();
    uint32_t size = typeSize(sym->s_type);
    a->p_maxsize = size == 0 && (sym->s_flags & SF_UNDEFINED) ? 65535 : size;
    a->p_deref = symTarget(sym);
    ptrset_add(a->p_pointees, symTarget(sym));
    if ((sym->s_flags & SF_MEMBER) && sym->s_owner)
      ptrset_add(a->p_pointees, symTarget(sym->s_owner));
    a->p_hastargets = 1;
    sym->s_addrpoint = a;
  }
  return sym->s_addrpoint;
}

ptr_target *pointUpdated(ptr_target *rec) {
  if (!pointGraphCompleted || !rec) return rec;
  if (rec->p_addr) return rec->p_addr;
  DB_ASSERT(rec->p_sym);
  if (!rec->p_sym) return rec;
  return symTargetAtLevel(rec->p_sym);
}

ptr_target *pointMember(cg_symbol *member, ptr_target *rec, uint32_t depth) {
  if (!member || !rec) return rec;
  cg_type *st = member->s_struct ? typeNoQual(member->s_struct) : nullptr;
  if (!st || (st->t_flags & TF_UNION)) return rec;
  if (!pointGraphCompleted || rec->p_sym) {
    if (!rec->p_sym) return rec;
    cg_symbol *c = memberInstance(rec->p_sym, member, depth);
    return c == rec->p_sym ? rec : symTarget(c);
  }
  // A derived record: the member of every object its address record
  // reaches, one record per (member, address record).
  ptr_target *addr = rec->p_addr ? rec->p_addr : rec;
  auto key = std::make_pair(member->s_serial, addr->p_serial);
  auto it = member_recs.find(key);
  ptr_target *m;
  if (it != member_recs.end()) {
    m = it->second;
  } else {
    m = pointNew();
    for (ptr_target *t : pointSetMembers(addr->p_pointees)) {
      if (!t->p_sym || is_null(t)) continue;
      cg_symbol *c = memberInstance(t->p_sym, member, depth);
      ptrset_add(m->p_pointees, symTarget(c));
    }
    m->p_hastargets = has_pointees(m) ? 1 : 0;
    pointSize(m);
    member_recs.emplace(key, m);
  }
  return pointDeref(m, depth, false);
}

ptr_target *pointEither(ptr_target *a, uint32_t alevel, ptr_target *b, uint32_t blevel) {
  edge_key key{a->p_serial, alevel, b->p_serial, blevel};
  auto it = either_recs.find(key);
  if (it != either_recs.end()) return it->second;
  ptr_target *n = pointNew();
  pointAddTargetAt(n, 1, a, alevel);
  pointAddTargetAt(n, 1, b, blevel);
  either_recs.emplace(key, n);
  return n;
}

void pointGlobalAdd(ptr_target *rec) {
  if (!rec) return;
  if (!global_set) global_set = new_set();
  ptrset_add(global_set, rec);
}

PtrSet *pointGlobalSet(void) {
  if (!global_set) global_set = new_set();
  return global_set;
}

namespace {
// A type that holds a pointer: a pointer (through arrays), or a struct
// with such a member.
bool holds_pointer(cg_type *t, int depth) {
  cg_type *u = typeNoQual(t);
  while (u && u->t_item == T_ARRAY)
    u = typeNoQual(u->t_sub);
  if (!u || depth > 8) return false;
  if (u->t_item == T_PTR || (u->t_flags & TF_HOLDSPTR)) return true;
  if (u->t_item != T_STRUCT || !u->t_members) return false;
  for (uint32_t i = 0; i < vec_size(u->t_members); i++)
    if (holds_pointer(((cg_symbol *)vec_elementAt(u->t_members, i))->s_type, depth + 1))
      return true;
  return false;
}
} // namespace

bool pointHolder(const cg_symbol *sym) {
  if (!sym || !sym->s_type || typeIsFtn(sym->s_type)) return false;
  return ends_in_pointer(sym) || holds_pointer(sym->s_type, 0);
}

void pointGlobalAddProgram(void) {
  Vector *all = symAll();
  for (uint32_t i = 0; i < vec_size(all); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(all, i);
    if (s->s_class == C_VAR && pointHolder(s)) pointGlobalAdd(symTarget(s));
  }
}

cg_symbol *pointFirstTarget(ptr_target *rec) {
  if (!rec) return nullptr;
  cg_symbol *last = nullptr;
  for (ptr_target *o : pointSetMembers(rec->p_objects)) {
    if (!o->p_sym) continue;
    if (!is_placeholder(o->p_sym)) return o->p_sym;
    last = o->p_sym;
  }
  return last;
}

bool pointIsFtnPtr(ptr_target *rec) {
  if (!rec) return false;
  cg_symbol *s = rec->p_sym ? rec->p_sym : pointFirstTarget(rec);
  if (!s) return false;
  cg_type *u = typeNoQual(s->s_type);
  while (u && u->t_item == T_ARRAY)
    u = typeNoQual(u->t_sub);
  if (!u || u->t_item != T_PTR) return false;
  cg_type *t = typeNoQual(u->t_sub);
  return t && t->t_item == T_FTN;
}

bool pointAnyTargetHas(ptr_target *rec, uint64_t trackBits, int mode) {
  if (!rec) return false;
  for (ptr_target *t : pointSetMembers(rec->p_pointees)) {
    cg_symbol *s = t->p_sym;
    if (s && (s->s_track & trackBits) && (!mode || s->s_vastart)) return true;
  }
  return false;
}

void pointTargetsAtDepth(PtrSet *set, ptr_target *rec, uint32_t depth) {
  if (!rec) return;
  std::vector<ptr_target *> level = {rec};
  for (uint32_t d = 0; d < depth && !level.empty(); d++) {
    PtrSet *next = new_set();
    for (ptr_target *r : level)
      if (r->p_pointees) ptrset_union(next, r->p_pointees);
    level = pointSetMembers(next);
    ptrset_destroy(next);
  }
  for (ptr_target *r : level)
    ptrset_add(set, r);
}

const BitSet *pointRegsUsed(ptr_target *rec) {
  if (!pointGraphCompleted || !rec) return reg_setOf(87);
  bitset_empty(&rec->p_regs);
  for (ptr_target *t : pointSetMembers(rec->p_pointees))
    if (t->p_sym && t->p_sym->s_regs) bitset_union(&rec->p_regs, t->p_sym->s_regs);
  return rec->p_regs;
}

const char *pointTargetsString(ptr_target *rec) {
  if (!rec) return "";
  if (rec->p_sym) {
    const char *n = rec->p_sym->s_basename ? rec->p_sym->s_basename : "";
    return n[0] == '_' ? cache_string(n + 1) : cache_string(n);
  }
  bool viaPointees = has_pointees(rec);
  std::string text = viaPointees ? "->" : "";
  text += "(";
  std::vector<ptr_target *> list = pointSetMembers(viaPointees ? rec->p_pointees : rec->p_objects);
  for (size_t i = 0; i < list.size(); i++) {
    if (i) text += ",";
    const char *name =
        list[i]->p_sym && list[i]->p_sym->s_basename ? list[i]->p_sym->s_basename : "";
    if (text.size() + strlen(name) > 16) {
      if (i + 1 < list.size()) text += "...";
      break;
    }
    text += name;
  }
  text += ")";
  return cache_string(text.c_str());
}

cg_symbol *funcParamAt(cg_symbol *fn, uint32_t i) {
  if (!fn) return nullptr;
  cg_symbol *fp = fn;
  if (!is_function(fn) && pointGraphCompleted && fn->s_point) {
    fp = nullptr;
    for (ptr_target *t : pointSetMembers(fn->s_point->p_pointees))
      if (t->p_sym && t->p_sym->s_paramlist) {
        fp = t->p_sym;
        break;
      }
  }
  if (!fp || !fp->s_paramlist || i >= vec_size(fp->s_paramlist)) {
    DB_ASSERT(!fp || !fp->s_paramlist);
    return nullptr;
  }
  return (cg_symbol *)vec_elementAt(fp->s_paramlist, i);
}

int pointAddTargetAt(ptr_target *dst, uint32_t ddepth, ptr_target *src, uint32_t sdepth) {
  if (!dst || !src) return 0;
  if (!pointGraphCompleted) {
    if (ddepth == 0) return 0; // an address is no place to store into
    if (sdepth == 0 && src->p_sym && (src->p_sym->s_flags & SF_MEMBER) && src->p_sym->s_owner) {
      sdepth = src->p_sym->s_depth;
      src = symTarget(src->p_sym->s_owner);
    }
    edge_key k{src->p_serial, dst->p_serial, sdepth, ddepth};
    if (edge_map.count(k)) return 0;
    graph_edge *e = &edge_store.emplace_back(graph_edge{src, dst, sdepth, ddepth, ++edge_serial});
    edge_map.emplace(k, e);
    edge_list.push_back(e);
    return 1;
  }
  if (!has_pointees(src)) return 0;
  if (!is_strlit(dst->p_sym)) pointAddTargets(dst, src->p_pointees);
  uint32_t depth = ddepth;
  for (ptr_target *r = dst; r->p_deref; r = r->p_deref) {
    pointDeref(r, depth, true);
    depth = depth ? depth - 1 : 0;
  }
  return 0;
}

int pointAddTarget(ptr_target *dst, ptr_target *src, uint32_t sdepth) {
  return pointAddTargetAt(dst, 1, src, sdepth);
}

void pointAddTargets(ptr_target *rec, PtrSet *set) {
  if (!rec || !set) return;
  bool takesFunctions = pointIsFtnPtr(rec) || is_union_record(rec);
  for (ptr_target *t : pointSetMembers(set)) {
    cg_symbol *s = judged_symbol(t);
    if (!takesFunctions && s && is_function(s)) continue;
    ptrset_add(rec->p_pointees, t);
  }
}

bool pointAddTargetFtn(ptr_target *d, ptr_target *s) {
  if (!d || !s || ptrset_contains(d->p_pointees, s)) return false;
  if (!pointIsFtnPtr(d) && !is_union_record(d) && is_function(s->p_sym)) return false;
  ptrset_add(d->p_pointees, s);
  cg_symbol *df = d->p_sym, *sf = s->p_sym;
  if (is_function(df) && is_function(sf) && df != sf) {
    cg_type *rt = typeNoQual(typeNoQual(df->s_type)->t_sub);
    if (rt && rt->t_item == T_PTR) {
      link_both(symTarget(funcSpSym(df)), symTarget(funcSpSym(sf)));
      link_both(symTarget(paramAreaSym(df)), symTarget(paramAreaSym(sf)));
    }
  }
  return true;
}

ptr_target *pointDeref(ptr_target *rec, uint32_t depth, bool rebuild) {
  if (!pointGraphCompleted || !rec || is_strlit(rec->p_sym)) return rec;
  ptr_target *d = rec->p_deref;
  if (!d) {
    d = pointNew();
    d->p_addr = rec;
    rec->p_deref = d;
    deref_build(d, rec, depth);
  } else if (rebuild) {
    deref_build(d, rec, depth);
  }
  return d;
}

void pointUnifyPointees(ptr_target *rec) {
  if (!rec) return;
  std::vector<ptr_target *> ptrs;
  for (ptr_target *t : pointSetMembers(rec->p_pointees))
    if (t->p_sym && ends_in_pointer(t->p_sym) && !is_strlit(t->p_sym)) ptrs.push_back(t);
  for (ptr_target *a : ptrs)
    for (ptr_target *b : ptrs)
      if (a != b) pointAddTarget(a, b, 1);
}

void pointDropFuncTargets(ptr_target *rec, bool skipPointers) {
  if (!rec || !has_pointees(rec) || pointIsFtnPtr(rec)) return;
  if (rec->p_sym) {
    cg_type *u = typeNoQual(rec->p_sym->s_type);
    if (u && u->t_item == T_STRUCT && (u->t_flags & TF_UNION)) return;
    if (skipPointers && typeIsPtr(rec->p_sym->s_type)) return;
  }
  std::vector<ptr_target *> keep;
  for (ptr_target *t : pointSetMembers(rec->p_pointees))
    if (!is_function(t->p_sym)) keep.push_back(t);
  ptrset_empty(rec->p_pointees);
  for (ptr_target *t : keep)
    ptrset_add(rec->p_pointees, t);
}

namespace {
// A pointer object's initial value (a scalar initialiser) is its first
// assignment: the object takes part and receives the value's targets.
bool init_value_edges(void) {
  bool any = false;
  Vector *all = symAll();
  for (uint32_t i = 0; i < vec_size(all); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(all, i);
    cg_node *v = s->s_init;
    if (s->s_class != C_VAR || !v || !v->t_point || !typeIsPtr(s->s_type)) continue;
    ptr_target *r = symTarget(s);
    pointGlobalAdd(r);
    if (pointAddTargetAt(r, 1, v->t_point, v->t_level)) any = true;
  }
  return any;
}

// A function assembly code may call with any pointer. A run-time helper
// read from the library is named from assembly only because the rules
// call it (the block copies); its C callers pass its pointer parameters at
// the widths their targets need, so the helper is counted only when an
// assembly module names it (-B, -N, -Q).
bool called_from_assembly(const cg_symbol *fn) {
  if (!isAsmName(fn->s_basename)) return false;
  if (!(fn->s_flags & SF_LIBRARY)) return true;
  for (uint32_t i = 0; cg_opt.asmRefOrder && i < vec_size(cg_opt.asmRefOrder); i++)
    if (!strcmp((const char *)vec_elementAt(cg_opt.asmRefOrder, i), fn->s_basename)) return true;
  return false;
}
} // namespace

bool pointGraphComplete(void) {
  bool changed = false;
  // 1. Pointers to pointers, function pointers and variable argument lists.
  std::vector<ptr_target *> vaParams;
  symSyncMemberSpaces();
  if (init_value_edges()) changed = true;
  for (ptr_target *r : pointSetMembers(pointGlobalSet())) {
    cg_symbol *s = r->p_sym;
    if (!s) continue;
    if (ends_in_pointer(s)) pointUnifyPointees(r);
    if (pointIsFtnPtr(r) && s->s_paramlist) unify_called_params(r);
    if ((s->s_flags & SF_MEMBER) && s->s_owner && link_instances(s->s_owner)) changed = true;
    if (s->s_storage == ST_PARAM && s->s_basename && s->s_basename[0] == '?' && s->s_owner &&
        s->s_owner->s_vastart)
      vaParams.push_back(r);
  }
  for (ptr_target *a : vaParams)
    for (ptr_target *b : vaParams)
      if (a != b) pointAddTarget(a, b, 1);
  // 2. The edges to a fixed point, newest first.
  for (int round = 0;; round++) {
    std::vector<graph_edge *> es = edge_list;
    std::stable_sort(es.begin(), es.end(), [](const graph_edge *a, const graph_edge *b) {
      return a->serial > b->serial;
    });
    bool any = false;
    for (graph_edge *e : es) {
      if (member_edges(e->src, e->dst)) any = true;
      std::vector<ptr_target *> S = at_depth(e->src, e->sdepth);
      std::vector<ptr_target *> D = at_depth(e->dst, e->ddepth - 1);
      for (ptr_target *d : D) {
        if (e->ddepth <= 2 && is_null(d)) continue;
        for (ptr_target *s : S)
          if (pointAddTargetFtn(d, s)) any = true;
      }
    }
    if (!any) break;
    changed = true;
    (void)round;
  }
  // 3. Every place an edge stores into takes part from now on.
  for (graph_edge *e : edge_list)
    for (ptr_target *d : at_depth(e->dst, e->ddepth - 1))
      pointGlobalAdd(d);
  // 4. Targets and sizes. A pointer parameter of a function named from
  // assembly may point anywhere its type allows: it gets one substitute
  // target.
  for (ptr_target *r : pointSetMembers(pointGlobalSet())) {
    cg_symbol *ps = r->p_sym;
    if (ps && typeIsPtr(ps->s_type) && !(ps->s_track & TR_BUILTIN) &&
        (ps->s_storage == ST_PARAM || ps->s_storage == ST_AUTO) && ps->s_owner &&
        ps->s_owner->s_paramlist && vec_indexOf(ps->s_owner->s_paramlist, ps) >= 0 &&
        called_from_assembly(ps->s_owner)) {
      cg_type *target = typeSub(typeNoQual(ps->s_type));
      ptr_target *sub = symTarget(addrTargetSym(ps->s_type, target, 0, false));
      pointAddTarget(r, sub, 0);
      // Taken at once, and another pass carries it on: an edge alone
      // would only be followed by a pass that is never run.
      if (pointAddTargetFtn(r, sub)) changed = true;
      ps->s_track |= TR_BUILTIN;
    }
    r->p_maxsize = 0;
    r->p_hastargets = has_pointees(r) ? 1 : 0;
    for (ptr_target *t : pointSetMembers(r->p_pointees)) {
      cg_symbol *s = t->p_sym;
      if (!s) continue;
      s->s_track |= T_ADDR;
      uint32_t size = is_function(s) ? 0 : typeSize(s->s_type);
      if (size > r->p_maxsize) r->p_maxsize = size;
    }
  }
  return changed;
}

Vector *updatePointerSizes(void) {
  Vector *changed = vec_newDefault();
  symSyncMemberSpaces();
  for (ptr_target *r : pointSetMembers(pointGlobalSet())) {
    // A member keeps its declared width (the struct's layout holds it).
    if (!has_pointees(r) || !r->p_sym || (r->p_sym->s_flags & SF_MEMBER)) continue;
    cg_type *u = value_base(r->p_sym->s_type);
    if (!u || u->t_item != T_PTR) continue;
    uint32_t size = pointSize(r);
    if (u->t_size != size) {
      u->t_size = size;
      vec_add(changed, r->p_sym);
    }
  }
  // A parameter whose width changed moves its function's parameter layout:
  // a first parameter narrowed to one byte now arrives in W, as the calls
  // pass it, and the later parameters move down.
  for (uint32_t i = 0; i < vec_size(changed); i++) {
    cg_symbol *p = (cg_symbol *)vec_elementAt(changed, i);
    cg_symbol *fn = p->s_owner;
    if ((p->s_flags & SF_PARAM) && fn && typeIsFtn(fn->s_type) && fn->s_paramlist &&
        vec_indexOf(fn->s_paramlist, p) >= 0)
      funcParamLayout(fn);
  }
  Vector *all = symAll();
  for (uint32_t i = 0; i < vec_size(all); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(all, i);
    if (s->s_class == C_SDECL && s->s_type && typeIsStruct(s->s_type)) structLayout(s->s_type);
  }
  return changed;
}

uint32_t pointSize(ptr_target *rec) {
#ifdef QV_KOR18
  return ptrkind18_pointSize(rec);
#endif
  if (!rec) return pointGraphCompleted ? 1 : 2;
  if (pointIsFtnPtr(rec)) {
    ptr_addFlag(rec, PF_FUNC);
    return codePtrSize();
  }
  // Classifying a data pointer sets its target flags and gives the width
  // its targets need (two bytes under --minqcg).
  return ptrClassify(rec);
}

uint32_t pointerKindId(ptr_target *rec) {
#ifdef QV_KOR18
  return ptrkind18_pointerKindId(rec);
#endif
  if (!rec) return pointGraphCompleted ? 1 : 2;
  uint32_t size = pointSize(rec);
  uint32_t generic = ptr_checkClass(size);
  bool enhanced = codePtrSize() == 2;
  if (pointIsFtnPtr(rec) || ptr_hasFlag(rec, PF_FUNC)) return enhanced ? 37 : 27;
  if (ptr_hasFlag(rec, PF_EEPROM)) return 28;
  cg_symbol *sym = rec->p_sym;
  cg_type *pt = sym ? typeNoQual(sym->s_type) : nullptr;
  uint64_t targetQuals = pt && pt->t_item == T_PTR ? typeQuals(pt->t_sub) : 0;
  if (targetQuals & Q_RAM) return 39;
  if (targetQuals & Q_ROM) return 25;
  bool ramFlags =
      ptr_hasAnyFlags(rec, PF_ANYBANK, PF_EEPROM, PF_STACKVAR, PF_COMMON, 0) || ptr_anyBank(rec);
  if (cg_opt.minqcg) {
    if (!ramFlags && ptr_hasAnyFlags(rec, PF_NULL, PF_CODEM, PF_ABSCONST, PF_SECCONST, PF_FUNC, 0))
      return 25;
    if (ptr_hasAnyFlags(rec, PF_CODEM, PF_EEPROM, PF_ABSCONST, PF_SECCONST, PF_FUNC, 0)) return 26;
    if (!ramFlags && !ptr_hasFlag(rec, PF_NULL)) return 26;
    return 39;
  }
  if (sym && (sym->s_flags & SF_UNDEFINED)) return 26;
  uint32_t banks = type_chip ? type_chip->banks : 0;
  if (!ptr_hasFlag(rec, PF_CODEM)) {
    uint32_t wide = isBaselineCore() && banks < 9 ? 20 : 39;
    if (ptr_hasFlag(rec, PF_STACKVAR) || rec->p_maxsize >= 256 || size == 2) return wide;
    uint32_t kind = 0;
    for (uint32_t n = 0; n < banks; n += 2) {
      if (!ptr_hasBank(rec, n)) continue;
      uint32_t k = isBaselineCore() ? ptr_kindForBank12(n) : ptr_kindForBank(n);
      DB_ASSERT(k != 0);
      DB_ASSERT(!kind || kind == k);
      if (!kind) kind = k;
    }
    return kind ? kind : generic;
  }
  if (ramFlags || ptr_hasFlag(rec, PF_SECCONST)) return 26;
  if (!useSmallStringTable() || ptr_hasFlag(rec, PF_ABSCONST)) return 25;
  return 24;
}

void checkPtrSpaceQual(ptr_target *rec) {
#ifdef QV_KOR18
  // The 18-series reading: the qrx/jxi/iar modes only, far targets too.
  ptrkind18_checkSpaceQual(rec);
  return;
#endif
  if (!rec || !rec->p_sym) return;
  cg_type *pt = typeNoQual(rec->p_sym->s_type);
  if (!pt || pt->t_item != T_PTR) return;
  uint64_t q = typeQuals(pt->t_sub);
  bool ramFlags =
      ptr_hasAnyFlags(rec, PF_NULL, PF_ANYBANK, PF_STACKVAR, PF_COMMON, 0) || ptr_anyBank(rec);
  bool romFlags = ptr_hasAnyFlags(rec, PF_CODEM, PF_EEPROM, PF_ABSCONST, PF_SECCONST, PF_FUNC, 0);
  auto check = [&](uint32_t targetFlag, const char *space) {
    for (ptr_target *t : pointSetMembers(rec->p_pointees))
      if (t->p_sym && ptr_hasXFlag(t, targetFlag))
        alert_num(1513, symCName(t->p_sym), symCName(rec->p_sym), space);
  };
  if ((q & Q_RAM) && (romFlags || !ramFlags)) check(PF_ROMTARGET, "__ram");
  if (q & Q_ROM) {
    bool onlyRom = !ptr_anyBank(rec) &&
                   !ptr_hasAnyFlags(rec, PF_ANYBANK, PF_EEPROM, PF_STACKVAR, PF_COMMON, 0) &&
                   ptr_hasAnyFlags(rec, PF_NULL, PF_CODEM, PF_ABSCONST, PF_SECCONST, PF_FUNC, 0);
    if (!onlyRom) check(PF_RAMTARGET, "__rom");
  }
}

uint32_t pointEdgeCount(void) {
  return (uint32_t)edge_list.size();
}

void pointReset(void) {
  pointGraphCompleted = false;
  rec_serial = edge_serial = 0;
  global_set = nullptr;
  edge_map.clear();
  edge_list.clear();
  edge_store.clear();
  member_recs.clear();
  either_recs.clear();
}
