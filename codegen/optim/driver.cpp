// optimProgram: the whole-program step of qvgen, from the function bodies
// read to the written functions, in a fixed order of steps.
#include "alert.h"
#include "blocks.h"
#include "cacheconst.h"
#include "callreports.h"
#include "callstack.h"
#include "code.h"
#include "coverage.h"
#include "dataflow.h"
#include "fold.h"
#include "frames.h"
#include "func.h"
#include "funcmeta.h"
#include "intr.h"
#include "levels.h"
#include "mainentry.h"
#include "metadata.h"
#include "neighbours.h"
#include "node.h"
#include "optim.h"
#include "options.h"
#include "output.h"
#include "ptrgraph.h"
#include "reach.h"
#include "reader.h"
#include "rebuild.h"
#include "reports.h"
#include "sdb.h"
#include "seqw.h"
#include "space.h"
#include "stackdepth.h"
#include "storage.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#ifdef QV_KOR18
#include "compat18.h"
#include "tblptr18.h"
#endif
#include <cstdlib>
#include <unordered_map>

uint32_t optimStage;
uint16_t intlevel = 1;
cg_symbol *mainFunc;
Vector *definedFuncs;
Vector *externFuncs;
Vector *allocQueue;
bool addrqualDone;

namespace {
constexpr uint32_t kPointGraphPasses = 99;

optim_pointGraphFn point_graph = pointGraphComplete;
optim_passChangedFn pass_changed;
uint32_t point_graph_passes;
uint32_t passes_run;     // allocation passes of the last run
Vector *coverage_points; // the coverage pass's points, or null
Vector *roots, *work;
Metadata *run_md; // the metadata of the run (null in tests)

// The roots of the call graph: interrupt functions first, main last.
Vector *call_roots(void) {
  Vector *roots = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, i);
    if (int_isISR(f)) vec_add(roots, f);
  }
  if (mainFunc) vec_add(roots, mainFunc);
  return roots;
}

// The functions compiled: every reached one, and at level 1 with the
// compiled stack every user function (only reached ones are written).
Vector *work_list(void) {
  Vector *w = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, i);
    bool compiled =
        f->s_refcount || (cg_opt.optLevel <= 1 && !(cg_opt.stackModel & STACK_REENTRANT) &&
                          !(f->s_track & TR_STACK) && !(f->s_flags & SF_LIBRARY));
    if (compiled) vec_add(w, f);
  }
  return w;
}
// The pointer each called external function returns gets the pseudo-
// target of the RAM a pointer of its return-value symbol's type reaches
// (sized by that symbol's own type), so completion carries it on to the
// pointers the value is stored in.
void externReturnTargets(void) {
  for (uint32_t i = 0; i < vec_size(externFuncs); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(externFuncs, i);
    cg_type *ft = typeNoQual(f->s_type);
    cg_type *rt = ft && ft->t_item == T_FTN ? typeNoQual(ft->t_sub) : nullptr;
    if (!rt || rt->t_item != T_PTR) continue;
    cg_symbol *rv = funcSpSym(f);
    if (!rv || !typeIsPtr(rv->s_type)) continue;
    pointAddTarget(symTarget(rv), symTarget(addrTargetSym(rv->s_type, rv->s_type, 0, false)), 0);
  }
}
} // namespace

bool optim_graphOnly;

void optim_setPointGraphComplete(optim_pointGraphFn fn) {
  point_graph = fn ? fn : pointGraphComplete;
}

void optim_setPassChanged(optim_passChangedFn fn) {
  pass_changed = fn;
}

uint32_t optim_pointGraphPasses(void) {
  return point_graph_passes;
}

uint32_t optim_allocPasses(void) {
  return passes_run;
}

const char *depthString(uint32_t depth, bool recursive) {
  if (depth == DEPTH_UNKNOWN) return recursive ? "unknown (due to recursion)" : "?";
  return cache_sprintf("%u", depth);
}

void metadataFatal(Metadata *md) {
  alert_raw("Metadata error: %s\n", md_strerror(md_getError(md)));
  md_destroy(md);
  exit(1);
}

namespace {
void level_walk(void (*visit)(cg_symbol *));
constexpr uint32_t kAllocPasses = 100;
constexpr uint32_t kTrackPasses = 5;

// The functions' select-register states to a fixed point: each pass
// regenerates every reached function silently, callers before callees,
// and ends when no block's start state changed.  States that have not
// settled after the last pass are dropped (nothing is assumed at any
// entry or after any call), so no code relies on them.
void settle_tracking(void) {
  if (!bankTrackUsed || optim_graphOnly) return;
  bool settled = false;
  for (uint32_t pass = 0; pass < kTrackPasses && !settled; pass++) {
    bankTrackChanged = false;
    for (uint32_t i = 0; i < vec_size(definedFuncs); i++)
      optSym((cg_symbol *)vec_elementAt(definedFuncs, i))->entrySeen = false;
    level_walk(funcBlockEmit);
    level_walk(funcBlockEmitSettle);
    settled = !bankTrackChanged;
  }
  if (settled) return;
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, i);
    opt_sym *o = optSym(f);
    o->entryK = o->exitK = o->unchanged = 0;
    for (uint32_t b = 0; f->s_func && f->s_func->f_blocks && b < vec_size(f->s_func->f_blocks);
         b++) {
      basic_block *bp = (basic_block *)vec_elementAt(f->s_func->f_blocks, b);
      bp->b_entryK = bp->b_exitK = 0;
    }
  }
}
// The s_track bits whose change makes a function's users rebuild.
constexpr uint64_t kTrackBits = 0x40000ull | 0x8000000ull | 0x10000000ull;

// The passes: each rebuilds its work list with the final flag on (so the
// first one too reports statements without effect and cuts long
// assignment chains), runs the per-function optimiser deepest functions first,
// places the frames again, and makes the next work list from what
// changed; the 100th pass that still changes something ends the run.
bool allocation_passes(void) {
  std::unordered_map<const cg_symbol *, uint64_t> tracks;
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, i);
    tracks[f] = f->s_track;
  }
  Vector *pass_list = work;
  // The pointers take the widths of their completed graph before the first
  // pass measures any code: conversions and addresses carry those widths
  // already, and the pointer objects must not lag behind them. The trees
  // of the first pass were built before those widths: the pointers that
  // changed make their users rebuild after it, as in any later pass.
  Vector *sized = updatePointerSizes();
  for (allocPass = 1;; allocPass++) {
    if (rebuildSet) ptrset_empty(rebuildSet);
    reBuild(pass_list, true, true);
    vec_sort(pass_list, cmpFuncDepthDesc);
    for (uint32_t i = 0; i < vec_size(pass_list); i++) {
      cg_symbol *f = (cg_symbol *)vec_elementAt(pass_list, i);
      if (!(f->s_track & TR_NOLATERUSE)) func_constReplace(f);
    }
    if (alert_errorsOccurred()) {
      if (sized) vec_destroy(sized);
      return false;
    }
    optimStage = 5;
    settle_tracking();
    Vector *changed = vec_newDefault();
    levelsRefresh(roots);
    addrqualDone = true;
    allocCompiledStack(roots);
    // Const objects worth reading from RAM move there once everything is
    // placed (not in the minimal modes).
    if (!cg_opt.minqcg) cacheconst_alloc(run_md, definedFuncs, allocQueue);
    Vector *ptrs = updatePointerSizes();
    for (uint32_t i = 0; sized && i < vec_size(sized); i++)
      vec_addNotPresent(ptrs, vec_elementAt(sized, i));
    if (sized) vec_destroy(sized);
    sized = nullptr;
    for (uint32_t i = 0; i < vec_size(pass_list); i++) {
      cg_symbol *f = (cg_symbol *)vec_elementAt(pass_list, i);
      if ((f->s_flags & (SF_INTERNAL | SF_UNDEFINED)) || (f->s_track & TR_BUILTIN)) continue;
      uint64_t &was = tracks[f];
      if ((was ^ f->s_track) & kTrackBits) collectAffectedFuncs(changed, f);
      was = f->s_track;
    }
    for (uint32_t i = 0; i < vec_size(ptrs); i++)
      collectAffectedFuncs(changed, (cg_symbol *)vec_elementAt(ptrs, i));
    vec_destroy(ptrs);
    for (uint32_t i = 0; i < vec_size(allocQueue); i++)
      collectAffectedFuncs(changed, (cg_symbol *)vec_elementAt(allocQueue, i));
    vec_removeAll(allocQueue);
    if (rebuildSet) {
      Vector *r = ptrset_vector(rebuildSet);
      for (uint32_t i = 0; i < vec_size(r); i++)
        collectAffectedFuncs(changed, (cg_symbol *)vec_elementAt(r, i));
      vec_destroy(r);
    }
    if (pass_changed && pass_changed() && mainFunc) vec_addNotPresent(changed, mainFunc);
    if (pass_list != work) vec_destroy(pass_list);
    if (!vec_size(changed)) {
      vec_destroy(changed);
      break;
    }
    if (allocPass + 1 == kAllocPasses) {
      alert_raw("Looping around allocGlobals()\n");
      exit(1);
    }
    pass_list = changed;
  }
  passes_run = allocPass;
  return !alert_errorsOccurred();
}
} // namespace

bool optimAnalyse(void) {
  optim_reset();
  coverage_points = nullptr;
  blocks_reset();
  optim_reentrantSeen = optim_nonReentrantSeen = false;
  // The per-function step's constant replacement and dead stores.
  optim_constPass = constPass;
  optim_constReoptimise = constReoptimise;
  optim_deadStores = constDeadStores;
  allocPass = 0;
  // 1.1 Frames are placed from the first sizing on when no object waits
  // for a placement by its address qualifier.
  addrqualDone = cg_opt.addrqualMode == 1 || cg_opt.addrqualMode == 8;
  if (!allocQueue) allocQueue = vec_newDefault();
  vec_removeAll(allocQueue);
  // 1. Functions and the main function.
  definedFuncs = vec_newDefault();
  externFuncs = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(rd.functions); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(rd.functions, i);
    if (f->s_func) vec_addNotPresent(definedFuncs, f);
  }
  mainFunc = symLookup(cache_string("_main"));
  if (mainFunc && !mainFunc->s_func) mainFunc = nullptr;
  if (!mainFunc) {
    if (cg_opt.featureScan) return false;
    alert_numNoLine(1091, "_main");
  }
  // Under the mainexit pragma main carries the main-function mark and
  // counts as called once.
  if (rd.mainExit) {
    mainFunc->s_flags |= SF_MAINFUNC;
    mainFunc->s_refcount = 1;
  }
  // 3. Minimum frame sizes of -N.
  applyMinFrameSizes();
  // 4. Trees and the call graph.
  optimStage = 1;
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++)
    funcRebuildTrees((cg_symbol *)vec_elementAt(definedFuncs, i));
  buildCallGraph();
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++)
    hoistFuncArgs((cg_symbol *)vec_elementAt(definedFuncs, i));
  // 5. A pointer an external function returns may point at any RAM.
  externReturnTargets();
  // 6. Objects main assigns before any use need no clearing.
  mainEntryReset();
  if (mainFunc) scanMainEntry(mainFunc->s_func);
  // 8. Pointer-graph completion until a pass changes nothing.  Each pass
  // after the first starts from a quiet rebuild, so the trees record the
  // edges that the targets found so far imply (the first pass takes the
  // trees of the build above).
  for (point_graph_passes = 1;; point_graph_passes++) {
    if (point_graph_passes > 1) reBuild(definedFuncs, false, false);
    if (!point_graph()) break;
    if (point_graph_passes == kPointGraphPasses) {
      alert_raw("Looping around pointGraphComplete()\n");
      exit(1);
    }
  }
  // 9. Data pointers lose their function targets and get their sizes;
  // then every pointer's targets are checked against its space qualifier.
  Vector *ptrs = ptrset_vector(pointGlobalSet());
  for (uint32_t i = 0; i < vec_size(ptrs); i++) {
    ptr_target *r = (ptr_target *)vec_elementAt(ptrs, i);
    pointDropFuncTargets(r, true);
    pointSize(r);
  }
  pointGraphCompleted = true;
  for (uint32_t i = 0; i < vec_size(ptrs); i++)
    checkPtrSpaceQual((ptr_target *)vec_elementAt(ptrs, i));
  vec_destroy(ptrs);
  // 10. A quiet rebuild with the completed graph: calls through pointers
  // record their argument bytes on their targets and reach them in the
  // call graph, and their arguments lose related calls as direct calls'
  // did; a function that can reach a partner of its own call site is
  // warned about.  Only now is every call known that uses a function's
  // value, so the values no call uses are dropped here.
  reBuild(definedFuncs, false, false);
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++)
    dropUnusedReturns((cg_symbol *)vec_elementAt(definedFuncs, i));
  roots = call_roots();
  if (!cg_opt.featureScan) checkPartnerCalls(roots);
  // 11. Reachability.
  countReached(roots);
  // Copies for further interrupt levels, their trees, and the calls made
  // at those levels; then the graph and the count again.
  markSharedReentrant();
  if (duplicateFuncs(run_md)) {
    for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
      cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, i);
      if (f->s_func && !f->s_func->f_trees) {
        funcRebuildTrees(f);
        copyTrees(f);
      }
    }
    for (uint32_t i = 0; i < vec_size(definedFuncs); i++)
      retargetLevelCalls((cg_symbol *)vec_elementAt(definedFuncs, i));
    buildCallGraph();
    for (uint32_t i = 0; i < vec_size(definedFuncs); i++)
      hoistFuncArgs((cg_symbol *)vec_elementAt(definedFuncs, i));
    countReached(roots);
  }
  if (!cg_opt.featureScan) reportUnreached();
  // 12. A feature scan ends here.
  if (cg_opt.featureScan) return false;
  checkRecursion(roots);
  if (alert_errorsOccurred()) return false;
  // 14-18. Objects and the compiled functions.
  work = work_list();
  optimStage = 2;
  countObjectUses(work);
  asmNamesAddCounts();
  removeUnusedObjects();
  // Autos read but never assigned as a whole (1257), once per function.
  for (uint32_t i = 0; i < vec_size(work); i++)
    treeCheckUnset((cg_symbol *)vec_elementAt(work, i));
  // 19. Frames.
  optimStage = 3;
  frames_init();
  vec_removeAll(allocQueue);
  allocCompiledStack(roots);
  // No code was selected before these placements, so what they moved
  // needs no rebuild.
  vec_removeAll(allocQueue);
  // 20-21. Allocation passes until nothing changes.  The writer's notes
  // of what the silent emissions wrote are dropped, so the program data
  // written before the functions is decided as for the written code.
  bool ok = allocation_passes();
  seqw_reset();
  return ok;
}

namespace {
// Every function with a body, then every object kept, in debug order.
Vector *sorted_globals(void) {
  Vector *all = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(definedFuncs); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(definedFuncs, i);
    vec_add(all, f);
  }
  for (Vector *v : {dataList(), constList(), persistList(), bssList()})
    for (uint32_t i = 0; v && i < vec_size(v); i++)
      vec_add(all, vec_elementAt(v, i));
  vec_sort(all, cmpGlobalsForDebug);
  return all;
}

// Symbolic-debug records of every function and object kept, in debug
// order (objects local to a block below the function level are written
// with their function).
void debug_globals(void) {
  if (!sdb_enabled()) return;
  Vector *all = sorted_globals();
  for (uint32_t i = 0; i < vec_size(all); i++) {
    cg_symbol *g = (cg_symbol *)vec_elementAt(all, i);
    if ((g->s_storage & 0x5) && g->s_level > 1 && !typeIsFtn(g->s_type)) continue;
    if (!typeIsFtn(g->s_type)) sdb_global(g);
  }
  vec_destroy(all);
}
} // namespace

namespace {
// The level walk: every function each root reaches, main line first, then
// each interrupt root, with intlevel and the writer's level mask set.
void level_walk(void (*visit)(cg_symbol *)) {
  for (uint32_t r = vec_size(roots); r-- > 0;) {
    intlevel = levelsRootMask(roots, r);
    int_setLevelMask(intlevel);
    Vector *order = callOrder((cg_symbol *)vec_elementAt(roots, r), ARC_CALL);
    for (uint32_t i = 0; i < vec_size(order); i++)
      visit((cg_symbol *)((DagNode *)vec_elementAt(order, i))->data);
    vec_destroy(order);
  }
  intlevel = 1;
  int_setLevelMask(1);
}

} // namespace

void optimWriteGraph(void) {
  // 13. Functions never called whose address is taken get their names.
  writeAddressTaken();
  // 22. Code coverage: the blocks get their points and labels.
  // The coverage points change the code: the select-register states are
  // settled again over it.
  if (cg_opt.codecovRam && !cg_opt.featureScan) {
    coverage_points = coverage_run(definedFuncs);
    optimStage = 5;
    settle_tracking();
    seqw_reset();
  }
  optimStage = 6;
  rd.mainExit = false;
  debug_globals();
  // 25. The software-stack offsets of reentrant functions' autos.
  level_walk(dumpauto);
  Vector *locals = vec_newDefault();
  intlevel = 1;
  // 26. The root lines, once a function of the compiled stack went
  // through the per-function step (reentrant functions alone give the
  // link no call graph to check).
  if (optim_nonReentrantSeen) {
    if (emitFnCalls(mainFunc, locals)) asm_printf("\tFNROOT\t%s\n", symGetName(mainFunc));
    levelsWriteRoots(roots, locals);
  }
  nb_emitProgramData();
  writePlacementLines(locals);
  writeStackLabel();
  countDataSizes();
  writeDataSizes();
  // 28. The HTML symbol and pointer tables.
  if (cg_opt.udfFile) {
    Vector *globals = sorted_globals();
    htmlSymbolTables(globals);
    vec_destroy(globals);
  }
  writeAutoSpaces();
  writePointerList();
  writeCriticalPaths(roots, autoSpaces());
  stackEstimate(roots);
  funcmeta_levels(mainFunc);
  writeMainLine();
  writeCallGraphTables(roots);
  writeCallGraphGraphs(roots);
  writeAddressSpaces(spaceAll());
  asm_printf("\n");
  vec_destroy(locals);
}

namespace {
void info_only(cg_symbol *f) {
  if (f->s_func && !(f->s_track & TR_BUILTIN)) writeFuncInfo(f);
}

// The functions of the level walk for the HTML function table.
Vector *html_funcs;
void html_collect(cg_symbol *f) {
  call_rec *c = symCalls(f);
  if (c && (c->c_flags & CF_FUNCTION) && !(f->s_track & TR_BUILTIN)) vec_add(html_funcs, f);
}
} // namespace

void optimWriteFunctions(void) {
  level_walk(outputFunction);
}

bool optimProgram(Metadata *md) {
  run_md = md;
  funcmeta_set(md);
  nb_installHooks();
  if (!optimAnalyse()) return false;
  optimWriteGraph();
#ifdef QV_KOR18
  // The final output starts: code written from here on relies on the
  // table-pointer bytes the start-up code loads, so their count is fixed.
  tblptr18_freeze();
  // The legacy dialect declares its in-line assembly's references before
  // the functions that name them.
  if (compat18_legacyMode()) emitDebugSourceC();
#endif
  level_walk(optim_graphOnly ? info_only : outputFunction);
  // 30. The HTML function table.
  if (cg_opt.udfFile) {
    html_funcs = vec_newDefault();
    level_walk(html_collect);
    htmlFunctionInformation(html_funcs);
    vec_destroy(html_funcs);
    html_funcs = nullptr;
  }
  // 31. The code-coverage tables.
  if (coverage_points) emitCoverageTables(coverage_points);
  return !alert_errorsOccurred();
}
