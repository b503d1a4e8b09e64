// The compiled stack: every function's frame per auto space (parameter
// area, temporaries, autos), placed above the frames of everything it
// calls, so functions that are never active together share memory.
#include "frames.h"
#include "alert.h"
#include "blocks.h"
#include "callstack.h"
#include "code.h"
#include "dataflow.h"
#include "dbtrace.h"
#include "func.h"
#include "funcmeta.h"
#include "intr.h"
#include "levels.h"
#include "lex.h"
#include "match.h"
#include "options.h"
#include "psect.h"
#include "reader.h"
#include "sdb.h"
#include "space.h"
#include "stackdepth.h"
#include "sym.h"
#include "types.h"
#include <cstring>
#include <unordered_set>
#include <vector>

enum : uint64_t { TR_NEEDSTORE = 0x1, TR_PLACED = 0x2000000, TR_SWCALL = 0x8000000 };
// The allocation pass from which frame parts prefer the spaces they had.
constexpr uint32_t kKeepSpacePass = 6;

namespace {
Vector *auto_spaces;
Vector *prev_root;       // usage vector of the root handled last
Vector *high_water;      // per auto space: the highest frame end (uintptr_t)
uint32_t software_stack; // the software stack's need of the last pass
// The software-stack bytes and hardware-stack levels the interrupt levels
// above the root being handled leave in use: every function of the root's
// tree starts from them.
stack_use carried;
// Per interrupt level (the bit number of its mask): the largest use of its
// roots in the last pass, what they carried in included.
stack_use level_max[16];

bool is_bit_space(const varspace *v) {
  return v->v_flags & 0x2;
}

uint32_t frame_end(const usage_rec *u) {
  return u->u_base + u->u_params + u->u_temps + u->u_vars;
}

bool external(const cg_symbol *f) {
  return (f->s_flags & (SF_ABSADDR | SF_UNDEFINED)) == (SF_ABSADDR | SF_UNDEFINED) ||
         (!f->s_func && (f->s_flags & SF_UNDEFINED));
}

bool reentrant(const cg_symbol *f) {
  return f->s_track & TR_STACK;
}

uint32_t obj_size(const cg_symbol *s) {
  return typeIsBit(s->s_type) ? 1 : typeSize(s->s_type);
}

// A parameter that arrives in W (the reader lays the first one-byte
// parameter out there) keeps a home among the autos.
bool in_register(const cg_symbol *p) {
  return p->s_paroff < 0;
}

void reset_usage(cg_symbol *fp) {
  call_rec *c = new_callrec(fp);
  if (!c->c_usage) {
    c->c_usage = vec_newDefault();
    for (uint32_t i = 0; i < vec_size(auto_spaces); i++) {
      usage_rec *u = (usage_rec *)xmalloc(sizeof(usage_rec));
      u->u_space = (varspace *)vec_elementAt(auto_spaces, i);
      vec_add(c->c_usage, u);
    }
  }
  for (uint32_t i = 0; i < vec_size(c->c_usage); i++) {
    usage_rec *u = (usage_rec *)vec_elementAt(c->c_usage, i);
    u->u_base = u->u_temps = u->u_params = u->u_vars = 0;
  }
  opt_sym *o = optSym(fp);
  c->c_refs = o->localRefs;
  fp->s_track &= ~(uint64_t)(TR_PLACED | TR_SWCALL);
  o->swDepth = carried.sw;
  fp->s_stackdepth = carried.hw;
}

// An auto needs a frame slot when some block still references it, or,
// when no block records it at all (or there are no blocks yet), when it
// is referenced or named from assembly.  Stores the blocks removed leave
// no slot behind.
void mark_storage_from_blocks(cg_symbol *fp) {
  func_rec *fr = fp->s_func;
  if (!fr || !fp->s_locals) return;
  std::unordered_set<const cg_symbol *> seen;
  for (uint32_t i = 0; i < vec_size(fr->f_blocks); i++) {
    basic_block *b = (basic_block *)vec_elementAt(fr->f_blocks, i);
    for (uint32_t k = 0; b->b_vars && k < vec_size(b->b_vars); k++) {
      var_rec *r = (var_rec *)vec_elementAt(b->b_vars, k);
      if (r->v_count) seen.insert(r->v_sym);
    }
  }
  std::unordered_set<const cg_symbol *> recorded;
  for (uint32_t i = 0; fr->f_blocks && i < vec_size(fr->f_blocks); i++) {
    basic_block *b = (basic_block *)vec_elementAt(fr->f_blocks, i);
    for (uint32_t k = 0; b->b_vars && k < vec_size(b->b_vars); k++)
      recorded.insert(((var_rec *)vec_elementAt(b->b_vars, k))->v_sym);
  }
  for (uint32_t i = 0; i < vec_size(fp->s_locals); i++) {
    cg_symbol *a = (cg_symbol *)vec_elementAt(fp->s_locals, i);
    if (a->s_flags & SF_MEMPARAM) continue;
    bool need = recorded.count(a) ? seen.count(a) != 0 : a->s_refcount || isAsmName(symGetName(a));
    if (need)
      a->s_track |= TR_NEEDSTORE;
    else
      a->s_track &= ~(uint64_t)TR_NEEDSTORE;
  }
}

// What sizing starts from for a function with a body: it is reached, its
// parameters are laid out again (their widths and arrival registers may
// have changed since the last layout) and its locals that need a frame
// slot are marked.
void prepare_sizing(cg_symbol *fp) {
  if (!fp->s_func) return;
  fp->s_track &= ~(uint64_t)TR_NOLATERUSE;
  funcUsedRegs(fp);
  mark_storage_from_blocks(fp);
}

// A parameter that arrives in a register and is referenced keeps a slot
// among the autos.
bool param_in_autos(const cg_symbol *p) {
  return in_register(p) && p->s_refcount;
}

// The locals that take auto slots, in layout order: parameters kept among
// the autos first, then the autos that need storage.
std::vector<cg_symbol *> auto_slots(const cg_symbol *fp) {
  std::vector<cg_symbol *> out;
  std::unordered_set<const cg_symbol *> seen;
  for (uint32_t i = 0; fp->s_paramlist && i < vec_size(fp->s_paramlist); i++) {
    cg_symbol *p = (cg_symbol *)vec_elementAt(fp->s_paramlist, i);
    if (param_in_autos(p) && seen.insert(p).second) out.push_back(p);
  }
  for (uint32_t i = 0; fp->s_locals && i < vec_size(fp->s_locals); i++) {
    cg_symbol *a = (cg_symbol *)vec_elementAt(fp->s_locals, i);
    if ((a->s_track & TR_NEEDSTORE) && seen.insert(a).second) out.push_back(a);
  }
  return out;
}

// Gives a the software-stack slot at the next offset its type's alignment
// allows from off, and moves off past it; returns the slot's offset.
uint32_t take_slot(uint32_t &off, cg_symbol *a) {
  uint32_t mask = typeAlign(a->s_type);
  off = (off + mask) & ~mask;
  a->s_offset = (uint16_t)off;
  uint32_t at = off;
  off += typeSize(a->s_type);
  return at;
}

// A reentrant function's autos on the software stack: ascending offsets
// from 0 in layout order; returns the bytes they take.
uint32_t layout_reentrant_autos(const cg_symbol *fp) {
  uint32_t off = 0;
  for (cg_symbol *a : auto_slots(fp))
    take_slot(off, a);
  return off;
}

// The call-stack plan of fp at the level being sized (intlevel): its own
// hardware-stack levels from its hardware-stack depth, the carried levels
// or, when deeper, what its callees (planned before it in the same sizing
// walk) use below it with their depths.  The planning reads the writer's
// level mask, which is the main line's outside this walk.
void plan_call_stack(cg_symbol *fp) {
  fp->s_stackdepth = depthMax(fp->s_stackdepth, stackLevelsBelow(fp));
  uint32_t was = int_getLevelMask();
  int_setLevelMask(intlevel);
  planCallStack(fp);
  int_setLevelMask(was);
}

// Sizes a function's own frame parts (the autos of a compiled-stack
// function are sized as they are placed), its stack depths below it, its
// call-stack plan and its metadata records.  Callees are sized first.
void update_autosize(cg_symbol *fp) {
  opt_sym *o = optSym(fp);
  // The front end's and -N's auto bytes are a minimum; a reentrant
  // function's own size replaces them in its symbol.
  if (!o->minAutosSet) {
    o->minAutos = fp->s_autosize;
    o->minAutosSet = true;
  }
  uint32_t autos = 0;
  prepare_sizing(fp);
  if (reentrant(fp)) {
    autos = layout_reentrant_autos(fp);
  } else {
    for (uint32_t i = 0; fp->s_locals && i < vec_size(fp->s_locals); i++) {
      cg_symbol *a = (cg_symbol *)vec_elementAt(fp->s_locals, i);
      if (a->s_track & TR_NEEDSTORE) autos += obj_size(a);
    }
  }
  o->autosize = autos > o->minAutos ? autos : o->minAutos;
  if (reentrant(fp)) fp->s_autosize = o->autosize;
  // The temporary area its statements' selected code takes.
  o->tempsize = fp->s_tempsize = match_funcTempBytes(fp);
  // An interrupt function's saved context follows its temporaries.
  o->savesize = fp->s_savesize = func_contextSaveBytes(fp);
  funcmeta_function(fp);
  // Its depths start from what the levels above it carry in; the levels
  // when called keep the hardware depth it started from until the
  // stack-depth estimate sets them.
  fp->s_stackdepth = fp->s_entrydepth = carried.hw;
  uint32_t sw = carried.sw;
  bool callsExternal = false;
  call_rec *c = symCalls(fp);
  for (uint32_t i = 0; i < vec_size(c->c_node->arcs); i++) {
    DagArc *arc = (DagArc *)vec_elementAt(c->c_node->arcs, i);
    cg_symbol *g = (cg_symbol *)arc->target->data;
    call_rec *gc = symCalls(g);
    if (!(arc->labels & (ARC_CALL | ARC_ARG)) || !gc || !(gc->c_flags & CF_FUNCTION) ||
        (g->s_track & (TR_NOLATERUSE | TR_BUILTIN)))
      continue;
    funcmeta_callee(fp, g, !(arc->labels & ARC_CALL), arc->flags & ARCF_INDIRECT);
    callsExternal |= external(g);
    if (!(arc->labels & ARC_CALL) || external(g)) continue;
    // A recursive callee leaves the software stack's depth unknown.
    const opt_sym *go = optSym(g);
    uint32_t d = (g->s_track & 0x80000000u) ? DEPTH_UNKNOWN : depthAdd(go->swNeed, go->swDepth);
    if (d > sw) sw = d;
  }
  o->swDepth = sw;
  plan_call_stack(fp);
  // A function needs the most bytes its code pushes on the software stack
  // (measured by the silent emission); a reentrant one also its whole
  // frame there: its parameters, autos, temporaries and saved context.
  o->swNeed = o->swPushes;
  if (reentrant(fp))
    o->swNeed = depthAdd(o->swNeed, o->autosize + o->tempsize + o->savesize + fp->s_parbytes);
  funcmeta_stack(fp, callsExternal, o->swNeed);
  funcmeta_hwLevels(fp);
}

bool space_listed(const varspace *v) {
  return v && vec_indexOf(auto_spaces, v) >= 0;
}

bool fits_parents(const varspace *v, uint32_t n) {
  for (const varspace *p = v->v_parent; p; p = p->v_parent)
    if (p->v_size && varspaceUsed(p) + n > p->v_size) return false;
  return true;
}
} // namespace

Vector *autoSpaces(void) {
  return auto_spaces;
}

void frames_init(void) {
  if (!auto_spaces) auto_spaces = vec_newDefault();
  vec_removeAll(auto_spaces);
  prev_root = nullptr;
  // Byte spaces first, largest first (newer first on a tie), then their
  // bit spaces in the same order.
  Vector *all = spaceAll();
  for (int bits = 0; bits < 2; bits++) {
    Vector *part = vec_newDefault();
    for (uint32_t i = 0; i < vec_size(all); i++) {
      varspace *v = (varspace *)vec_elementAt(all, i);
      if (v->v_space != 1 || !v->v_class || !(v->v_flags & 0x1) || (v->v_flags & 0x4) ||
          !v->v_size || is_bit_space(v) != (bits == 1))
        continue;
      // Special-function registers hold no frames; bit spaces follow
      // their byte spaces.
      if (strcmp(v->v_name, "SFR") == 0) continue;
#ifdef QV_KOR18
      // 18-series frames hold the rules' temporaries, which are reached
      // as access-bank operands: frames live in the access RAM only.
      if (v->v_bank != -1) continue;
#endif
      if (bits && vec_indexOf(auto_spaces, v->v_parent) < 0) continue;
      vec_add(part, v);
    }
    vec_sort(part, [](const void *a, const void *b) {
      const varspace *x = *(varspace *const *)a, *y = *(varspace *const *)b;
      if (x->v_size != y->v_size) return x->v_size > y->v_size ? -1 : 1;
      return x->v_serial > y->v_serial ? -1 : x->v_serial < y->v_serial;
    });
    vec_addAll(auto_spaces, part);
    vec_destroy(part);
  }
  // Without data classes the default data space stands in (unlimited).
  if (!vec_size(auto_spaces)) {
    if (varspace *d = spaceByName("DATA")) {
      d->v_flags |= 0x1;
      vec_add(auto_spaces, d);
    }
  }
}

bool stackFits(const varspace *v, uint32_t n) {
  for (const varspace *p = v; p; p = p->v_parent)
    if (p->v_size && varspaceUsed(p) + n > p->v_size) return false;
  return true;
}

varspace *findFrameSpace(cg_symbol *fp, uint32_t size, const cg_type *type, uint32_t kind,
                         varspace *pref) {
  uint32_t n = type ? (typeIsBit(type) ? 1 : typeSize(type)) : size;
  bool bit = type && typeIsBit(type);
  // A space the function's objects may not use (a __minqcg function's
  // frame stays out of the banked spaces) is neither preferred nor taken.
  if (pref && (!space_listed(pref) || !varFitsSpace(pref, fp))) pref = nullptr;
  call_rec *c = symCalls(fp);
  if (!c || !c->c_usage) alert_num(4);
  // One walk in space order: while a preference stands every other space
  // is passed over; a refused preference is dropped and the walk goes on
  // with the spaces after it (those before it are not reconsidered).
  for (uint32_t i = 0; i < vec_size(c->c_usage); i++) {
    usage_rec *u = (usage_rec *)vec_elementAt(c->c_usage, i);
    varspace *v = u->u_space;
    if (!varFitsSpace(v, fp) || (pref && v != pref)) continue;
    bool fail = bit != is_bit_space(v) || (v->v_flags & kind) != kind;
    if (!fail) {
      uint64_t cap = v->v_size; // bits in a bit space; 0: unlimited
      uint64_t used = (uint64_t)varspaceUsed(v) * (is_bit_space(v) ? 8 : 1);
      fail = (cap && used + frame_end(u) + n > cap) || !fits_parents(v, bit ? 1 : n);
    }
    if (!fail) return v;
    pref = nullptr;
  }
  return nullptr;
}

namespace {
void compute_base(cg_symbol *fp) {
  call_rec *c = symCalls(fp);
  for (uint32_t i = 0; i < vec_size(c->c_usage); i++) {
    usage_rec *u = (usage_rec *)vec_elementAt(c->c_usage, i);
    u->u_base = prev_root ? frame_end((usage_rec *)vec_elementAt(prev_root, i)) : 0;
    Vector *succ = dag_successors(c->c_node, ARC_CALL);
    // Argument-order arcs: what this function's arguments call lies below.
    Vector *args = dag_successors(c->c_node, ARC_ARG);
    vec_addAllNotPresent(succ, args);
    vec_destroy(args);
    for (uint32_t k = 0; k < vec_size(succ); k++) {
      cg_symbol *g = (cg_symbol *)((DagNode *)vec_elementAt(succ, k))->data;
      call_rec *gc = symCalls(g);
      if (g == fp || !gc || !(gc->c_flags & CF_FUNCTION) || !gc->c_usage ||
          (g->s_track & TR_NOLATERUSE))
        continue;
      uint32_t e = frame_end((usage_rec *)vec_elementAt(gc->c_usage, i));
      if (e > u->u_base) u->u_base = e;
    }
    vec_destroy(succ);
  }
}

// The partners (functions sharing an indirect call site) that take part
// in placement: not the function itself, not reentrant, reached.
std::vector<cg_symbol *> placed_partners(cg_symbol *fp) {
  std::vector<cg_symbol *> out;
  Vector *v = funcPartners(fp);
  for (uint32_t i = 0; v && i < vec_size(v); i++) {
    cg_symbol *g = (cg_symbol *)vec_elementAt(v, i);
    call_rec *gc = symCalls(g);
    if (g != fp && gc && gc->c_usage && !reentrant(g) && !(g->s_track & TR_NOLATERUSE) &&
        !external(g))
      out.push_back(g);
  }
  return out;
}

// The parameter area of fp at the start of its frame in space v: its
// symbol, its parameter-area symbol and its memory-passed parameters.
void place_params(cg_symbol *fp, varspace *v, uint32_t parsize) {
  if (fp->s_space && fp->s_space != v) {
    vec_addNotPresent(allocQueue, fp);
    if (usage_rec *old = findUsage(fp, fp->s_space)) old->u_params = 0;
  }
  fp->s_space = v;
  usage_rec *u = findUsage(fp, v);
  u->u_params = parsize;
  fp->s_offset = u->u_base;
  if (fp->s_area) {
    fp->s_area->s_space = v;
    fp->s_area->s_offset = u->u_base;
  }
  for (uint32_t i = 0; fp->s_paramlist && i < vec_size(fp->s_paramlist); i++) {
    cg_symbol *p = (cg_symbol *)vec_elementAt(fp->s_paramlist, i);
    if (in_register(p)) continue;
    p->s_space = v;
    p->s_offset = u->u_base + (uint32_t)p->s_paroff;
  }
}

void place_frame(cg_symbol *fp);

// Partners share one parameter-area location.  Before fp's own area is
// placed: partners not placed yet get their bases, fp takes the space of
// a placed one, and fp's bases rise to each partner's.
void meet_partners(cg_symbol *fp) {
  opt_sym *o = optSym(fp);
  for (cg_symbol *g : placed_partners(fp)) {
    if (!(g->s_track & TR_PLACED))
      compute_base(g);
    else if (!reentrant(fp) && g->s_space)
      fp->s_space = g->s_space;
    DB_ASSERT(fp->s_parbytes == g->s_parbytes);
    if (!reentrant(fp) && optSym(g)->parsavesize > o->parsavesize)
      o->parsavesize = optSym(g)->parsavesize;
    call_rec *c = symCalls(fp), *gc = symCalls(g);
    for (uint32_t i = 0; i < vec_size(c->c_usage); i++) {
      usage_rec *u = (usage_rec *)vec_elementAt(c->c_usage, i);
      usage_rec *w = (usage_rec *)vec_elementAt(gc->c_usage, i);
      if (w->u_base > u->u_base) u->u_base = w->u_base;
    }
  }
}

// After fp's area is placed, each placed partner takes the same location.
// A partner whose frame began lower is placed again from fp's base (its
// temporaries and autos lie above its parameter area, so moving only the
// area would overlap them).
uint32_t share_depth; // nested placements of partners (bounded)

void share_params(cg_symbol *fp, varspace *v) {
  usage_rec *u = findUsage(fp, v);
  if (share_depth > 4) return;
  for (cg_symbol *g : placed_partners(fp)) {
    if (!(g->s_track & TR_PLACED)) continue;
    usage_rec *w = findUsage(g, v);
    if (g->s_space == v && w && w->u_base == u->u_base && g->s_offset == fp->s_offset) continue;
    DB_ASSERT(!w || u->u_base >= w->u_base);
    g->s_space = v;
    call_rec *gc = symCalls(g);
    for (uint32_t i = 0; i < vec_size(gc->c_usage); i++) {
      usage_rec *r = (usage_rec *)vec_elementAt(gc->c_usage, i);
      r->u_params = r->u_temps = r->u_vars = 0;
    }
    g->s_track &= ~(uint64_t)TR_PLACED;
    share_depth++;
    place_frame(g);
    share_depth--;
  }
}

// A function that runs at several declared levels without copies is
// placed while its highest such level is handled (with that level's
// frames, below every main-line frame); true when that is not now.
bool placed_at_other_level(const cg_symbol *fp) {
  uint32_t shared = funcSharedLevels(fp);
  return shared && !(intlevel & (1u << (31 - __builtin_clz(shared))));
}

void place_frame(cg_symbol *fp) {
  if (fp->s_track & TR_PLACED) return;
  if (placed_at_other_level(fp)) {
    fp->s_track |= TR_PLACED;
    return;
  }
  fp->s_track |= TR_PLACED;
  optSym(fp)->reachedLevels |= intlevel;
  // Built-ins, external functions and the compiler's own targets (the
  // null function a pointer may hold) have no frame of this program.
  if ((fp->s_track & TR_BUILTIN) || external(fp) || (fp->s_flags & SF_INTERNAL)) return;
  // Under the reentrant model no frame is placed until constant
  // replacement has met a function of the compiled stack.
  if (cg_opt.stackModel == STACK_REENTRANT && !optim_nonReentrantSeen) return;
  compute_base(fp);
  call_rec *c = symCalls(fp);
  opt_sym *o = optSym(fp);
  const char *name = symGetName(fp);
  uint32_t parsize = frameParamBytes(fp);
  if (reentrant(fp) || parsize) meet_partners(fp);
  if (reentrant(fp)) return;
  if (parsize) {
    varspace *v = findFrameSpace(fp, parsize, nullptr, 0, fp->s_space);
    if (!v) alert_num(1359, name);
    place_params(fp, v, parsize);
    share_params(fp, v);
  }
  // From the sixth pass on a part keeps the space it had, when it still
  // fits there, so that the passes settle.
  bool keep_spaces = allocPass >= kKeepSpacePass;
  uint32_t temps = o->savesize + o->tempsize;
  varspace *tv = findFrameSpace(fp, temps, nullptr, 1,
                                keep_spaces && fp->s_block ? fp->s_block->s_space : nullptr);
  if (!tv) alert_num(1358, name, temps);
  usage_rec *tu = findUsage(fp, tv);
  tu->u_temps = temps;
  if (fp->s_block) {
    if (fp->s_block->s_space != tv) vec_addNotPresent(allocQueue, fp);
    fp->s_block->s_space = tv;
    fp->s_block->s_offset = tu->u_base + tu->u_params;
  }
  Vector *objs = vec_newDefault();
  for (uint32_t i = 0; fp->s_locals && i < vec_size(fp->s_locals); i++) {
    cg_symbol *a = (cg_symbol *)vec_elementAt(fp->s_locals, i);
    if (a->s_track & TR_NEEDSTORE) vec_addNotPresent(objs, a);
  }
  for (uint32_t i = 0; fp->s_paramlist && i < vec_size(fp->s_paramlist); i++) {
    cg_symbol *p = (cg_symbol *)vec_elementAt(fp->s_paramlist, i);
    if (in_register(p) && p->s_refcount) vec_addNotPresent(objs, p);
  }
  vec_sort(objs, cmpFrameVars);
  uint32_t total = 0;
  for (uint32_t i = 0; i < vec_size(objs); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(objs, i);
    if (!typeIsBit(s->s_type)) total += obj_size(s);
  }
  varspace *last = keep_spaces && vec_size(objs) ? ((cg_symbol *)vec_top(objs))->s_space : nullptr;
  varspace *common = findFrameSpace(fp, total, nullptr, 0, last);
  for (uint32_t i = 0; i < vec_size(objs); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(objs, i);
    varspace *pref = common && !typeIsBit(s->s_type) ? common : s->s_space;
    varspace *v = findFrameSpace(fp, 0, s->s_type, 0, pref);
    if (!v) alert_num(1360, symGetName(s));
    // Code selected for it in another space is selected again.
    if (s->s_space != v) vec_addNotPresent(allocQueue, s);
    s->s_space = v;
    usage_rec *u = findUsage(fp, v);
    s->s_offset = (uint16_t)frame_end(u);
    u->u_vars += obj_size(s);
  }
  vec_destroy(objs);
  (void)c;
}

void alloc_root(cg_symbol *root) {
  Vector *order = callOrder(root, ARC_CALL);
  vec_sort(order, cmpDepthDesc);
  // A frame placed at another level keeps its place (and its sizes).
  for (uint32_t i = 0; i < vec_size(order); i++) {
    cg_symbol *f = (cg_symbol *)((DagNode *)vec_elementAt(order, i))->data;
    if (!placed_at_other_level(f) || !symCalls(f) || !symCalls(f)->c_usage) reset_usage(f);
  }
  for (uint32_t i = 0; i < vec_size(order); i++) {
    cg_symbol *f = (cg_symbol *)((DagNode *)vec_elementAt(order, i))->data;
    if (symCalls(f)->c_flags & CF_FUNCTION) update_autosize(f);
  }
  vec_destroy(order);
  if (!addrqualDone) return;
  order = callOrder(root, 0);
  // Partners sort together: each takes the deeper of the two depths.
  for (uint32_t i = 0; i < vec_size(order); i++) {
    cg_symbol *f = (cg_symbol *)((DagNode *)vec_elementAt(order, i))->data;
    call_rec *fc = symCalls(f);
    Vector *partners = funcPartners(f);
    for (uint32_t k = 0; partners && k < vec_size(partners); k++) {
      call_rec *gc = symCalls((cg_symbol *)vec_elementAt(partners, k));
      if (!gc) continue;
      uint32_t d = fc->c_depth > gc->c_depth ? fc->c_depth : gc->c_depth;
      fc->c_depth = gc->c_depth = d;
    }
  }
  vec_sort(order, cmpDepthDesc);
  for (uint32_t i = 0; i < vec_size(order); i++) {
    cg_symbol *f = (cg_symbol *)((DagNode *)vec_elementAt(order, i))->data;
    // Argument-order arcs recorded in unreached functions lead nowhere.
    if ((symCalls(f)->c_flags & CF_FUNCTION) && !(f->s_track & TR_NOLATERUSE)) place_frame(f);
  }
  vec_destroy(order);
  call_rec *rc = symCalls(root);
  for (uint32_t i = 0; rc->c_usage && i < vec_size(rc->c_usage); i++) {
    usage_rec *u = (usage_rec *)vec_elementAt(rc->c_usage, i);
    DB_ASSERT(u->u_space->v_size >= frame_end(u));
    if (frame_end(u) > (uintptr_t)vec_elementAt(high_water, i))
      vec_setAt(high_water, (void *)(uintptr_t)frame_end(u), i);
  }
}
} // namespace

uint32_t frameReturnBytes(const cg_symbol *fp) {
  const cg_type *ft = typeNoQual(fp->s_type);
  const cg_type *rt = ft && ft->t_item == T_FTN ? ft->t_sub : nullptr;
  if (!rt || !typeSize(rt) || reentrant(fp)) return 0;
  return retvNeedsMemory(rt, fp) ? typeSize(rt) : 0;
}

uint32_t frameParamBytes(const cg_symbol *fp) {
  const opt_sym *o = optSymFind(fp);
  uint32_t min = o ? o->minParams : 0;
  // A variadic function's area holds every byte its callers pass.
  uint32_t passed =
      fp->s_vastart && fp->s_parsize > fp->s_parbytes ? fp->s_parsize : fp->s_parbytes;
  uint32_t bytes = passed > min ? passed : min;
  uint32_t ret = frameReturnBytes(fp);
  return (o ? o->parsavesize : 0) + (bytes > ret ? bytes : ret);
}

void applyMinFrameSizes(void) {
  if (!cg_opt.asmFrameSizes || !cg_opt.asmRefOrder) return;
  for (uint32_t i = 0; i < vec_size(cg_opt.asmRefOrder); i++) {
    auto *e = (const asm_name_entry *)hash_get(cg_opt.asmFrameSizes,
                                               vec_elementAt(cg_opt.asmRefOrder, i));
    cg_symbol *f = e ? symLookup(e->name) : nullptr;
    if (!f || !typeIsFtn(f->s_type)) continue;
    if (e->a > f->s_autosize) f->s_autosize = e->a;
    if (e->b > f->s_parsize) f->s_parsize = e->b;
    opt_sym *o = optSym(f);
    if (e->b > o->minParams) o->minParams = e->b;
  }
}

int cmpFrameVars(const void *a, const void *b) {
  const cg_symbol *x = *(cg_symbol *const *)a, *y = *(cg_symbol *const *)b;
  auto weight = [](const cg_symbol *s) -> uint32_t {
    uint32_t size = typeSize(s->s_type);
    if ((s->s_flags & SF_ABSADDR) || !size) return 0;
    const cg_type *t = s->s_type;
    while (typeNoQual((cg_type *)t)->t_item == T_ARRAY)
      t = typeNoQual((cg_type *)t)->t_sub;
    uint32_t w = s->s_refcount * typeSize(t);
    w += 5;
    return (w * 256u) / size;
  };
  uint32_t wx = weight(x), wy = weight(y);
  if (wx != wy) return wx < wy ? -1 : 1;
  return x->s_serial < y->s_serial ? -1 : x->s_serial > y->s_serial;
}

uint32_t frames_highWater(const varspace *v) {
  int32_t i = auto_spaces ? vec_indexOf(auto_spaces, v) : -1;
  return i < 0 ? 0 : (uint32_t)(uintptr_t)vec_elementAt(high_water, (uint32_t)i);
}

uint32_t frames_softwareStack(void) {
  return software_stack;
}

stack_use frames_levelMaxima(uint32_t level) {
  return level < 16 ? level_max[level] : stack_use{};
}

namespace {
// The block level and line of a local's declaration: deeper blocks are
// ended, shallower levels entered at its line; at its own level a block
// begun at another line is ended and entered again (at the function's
// level, where no block is entered, the line gets a debug line record).
void replay_scope(const cg_symbol *a) {
  lex_curLine = a->s_line;
  if (sym_blockLevel > a->s_level) {
    while (sym_blockLevel > a->s_level)
      endBlock();
  } else if (sym_blockLevel < a->s_level) {
    while (sym_blockLevel < a->s_level)
      pushLine();
  } else if (sym_curScope != a->s_line) {
    if (sym_blockLevel <= 1) {
      sdb_line();
    } else {
      endBlock();
      pushLine();
    }
  }
}
} // namespace

void dumpauto(cg_symbol *fp) {
  opt_sym *o = optSym(fp);
  if (!fp->s_func || (o->autoLevels & intlevel)) return;
  prepare_sizing(fp);
  Vector *autos = vec_newDefault();
  for (cg_symbol *a : auto_slots(fp))
    vec_add(autos, a);
  vec_sort(autos, cmpLocalsForInfo);
  // The block scopes of the locals are replayed from one empty line-stack
  // entry, so the debug output sees each local's block and line.
  uint32_t oldlevel = sym_blockLevel;
  resetLineStack();
  uint32_t off = 0;
  for (uint32_t i = 0; i < vec_size(autos); i++) {
    cg_symbol *a = (cg_symbol *)vec_elementAt(autos, i);
    if (reentrant(fp)) {
      uint32_t at = take_slot(off, a);
      asm_printf(";;%s\toffset\t%u\n", symGetName(a), at);
    }
    replay_scope(a);
  }
  vec_destroy(autos);
  DB_ASSERT(oldlevel <= sym_blockLevel);
  while (sym_blockLevel > oldlevel)
    endBlock();
  for (uint32_t i = 0; reentrant(fp) && fp->s_paramlist && i < vec_size(fp->s_paramlist); i++) {
    cg_symbol *p = (cg_symbol *)vec_elementAt(fp->s_paramlist, i);
    if (!in_register(p))
      asm_printf(";;%s\toffset=%d (param)\n", symGetName(p), (int)(int16_t)p->s_offset);
  }
  o->autosize = reentrant(fp) ? off : 0;
  lex_curLine = fp->s_endline;
  o->autoLevels |= intlevel;
}

void allocCompiledStack(Vector *roots) {
  prev_root = nullptr;
  if (!high_water) high_water = vec_newDefault();
  vec_removeAll(high_water);
  for (uint32_t i = 0; i < vec_size(auto_spaces); i++)
    vec_add(high_water, nullptr);
  // An interrupt may arrive while any lower level runs: a root's tree
  // starts from the software and hardware stack that the levels above its
  // own use (the largest over each level's roots, without what they
  // carried in), the main line's from every interrupt level's.
  stack_use level_use[16] = {};
  for (stack_use &m : level_max)
    m = {};
  uint32_t need = 0;
  for (uint32_t i = 0; i < vec_size(roots); i++) {
    cg_symbol *r = (cg_symbol *)vec_elementAt(roots, i);
    intlevel = levelsRootMask(roots, i);
    uint32_t own = 31 - (uint32_t)__builtin_clz(intlevel);
    carried = {};
    for (uint32_t b = own + 1; b < 16; b++)
      carried = {depthAdd(carried.sw, level_use[b].sw), depthAdd(carried.hw, level_use[b].hw)};
    alloc_root(r);
    prev_root = symCalls(r)->c_usage;
    const opt_sym *o = optSym(r);
    stack_use d = {depthAdd(o->swNeed, o->swDepth), depthAdd(r->s_levelcost, r->s_stackdepth)};
    if (i + 1 == vec_size(roots)) {
      need = d.sw;
      continue;
    }
    level_max[own] = {depthMax(level_max[own].sw, d.sw), depthMax(level_max[own].hw, d.hw)};
    level_use[own] = {depthLess(level_max[own].sw, carried.sw),
                      depthLess(level_max[own].hw, carried.hw)};
  }
  carried = {};
  intlevel = 1;
  // The software stack's need: the main line's, which holds what the
  // interrupt levels carry in; unknown (recursion) takes the whole stack
  // space.
  varspace *stack = spaceByName("STACK");
  software_stack = need == DEPTH_UNKNOWN ? (stack ? stack->v_size : 0) : need;
}
