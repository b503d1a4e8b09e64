// Metadata records of functions, calls, interrupt levels and roots.
#include "funcmeta.h"
#include "intr.h"
#include "metadata.h"
#include "stackdepth.h"
#include "sym.h"

namespace {
// Null means no metadata output. Each recording function below tests it first, so the helpers here
// can assume it is set.
Metadata *meta;

// Looks the record up by assembler name and adds it only when missing, so a level copy, which has
// its own name, gets its own record.
MdFunction *record(cg_symbol *f) {
  const char *name = symGetName(f);
  MdFunction *m = md_findFunction(meta, name);
  if (!m) m = md_addFunction(meta, name);
  if (!m) metadataFatal(meta);
  return m;
}

void check(bool ok) {
  if (!ok) metadataFatal(meta);
}

// The name a C programmer wrote: the assembler name without its prefix.
const char *c_name(const cg_symbol *f) {
  const char *n = f->s_lexname && *f->s_lexname ? f->s_lexname : symGetName(f);
  // Drops one underscore only: "_main" gives "main" and "__x" gives "_x". A lone "_" is kept, as
  // the result would otherwise be empty.
  return *n == '_' && n[1] ? n + 1 : n;
}

void root_figures(MdIntLevel *l, cg_symbol *f) {
  MdRoot *r = md_ilvl_addRoot(l, record(f));
  check(r && md_root_setHwStack(r, stackRootLevels(f)) && md_root_setSwStack(r, stackRootBytes(f)));
}

MdIntLevel *level(uint32_t n) {
  // The record is keyed by mask, not number: level 0 gives mask 1, level 2 gives mask 4.
  MdIntLevel *l = md_addIntLevel(meta, 1u << n);
  if (!l) metadataFatal(meta);
  if (!md_ilvl_getName(l)) check(md_ilvl_setName(l, levelName(n)));
  return l;
}
} // namespace

void funcmeta_set(Metadata *md) {
  meta = md;
}

void funcmeta_function(cg_symbol *fp) {
  if (!meta) return;
  MdFunction *m = record(fp);
  // Recursion is the top bit of s_track, separate from TR_STACK; either one rules out the compiled
  // stack.
  bool reent = fp->s_track & TR_STACK, rec = fp->s_track & 0x80000000u;
  check(md_func_setName(m, c_name(fp)));
  if (fp->s_filename && *fp->s_filename && fp->s_line)
    check(md_func_setSource(m, fp->s_filename, fp->s_line));
  // The software-stack bytes go first: a function that moved to the
  // compiled stack keeps none.
  if (!reent && !rec) check(md_func_setSwStack(m, 0));
  check(md_func_setUsesCstack(m, !reent && !rec) && md_func_setRecursive(m, rec) &&
        md_func_setIntLevels(m, optSym(fp)->reachedLevels));
}

void funcmeta_callee(cg_symbol *fp, cg_symbol *g, bool argCall, bool indirect) {
  if (!meta) return;
  // A callee not yet handled gets its record here, filled in when funcmeta_function reaches it.
  MdCallee *c = md_func_addCallee(record(fp), record(g));
  check(c && md_callee_setArgCall(c, argCall) && md_callee_setIndirect(c, indirect));
}

void funcmeta_stack(cg_symbol *fp, bool callsExternal, uint32_t swBytes) {
  if (!meta) return;
  MdFunction *m = record(fp);
  check(md_func_setExternCall(m, callsExternal));
  // A compiled-stack function is skipped, so the zero from funcmeta_function stands.
  if (fp->s_track & TR_STACK) check(md_func_setSwStack(m, swBytes));
}

void funcmeta_hwLevels(cg_symbol *fp) {
  if (meta) check(md_func_setHwStack(record(fp), fp->s_levelcost));
}

void funcmeta_levels(cg_symbol *mainFn) {
  if (!meta) return;
  if (mainFn) root_figures(level(0), mainFn);
  for (uint32_t n = 1; n <= numIntLevels(); n++) {
    Vector *funcs = int_getLevelFuncs(n);
    // A level with no function list gets no record; an empty list still gets one, without roots.
    if (!funcs) continue;
    MdIntLevel *l = level(n);
    for (uint32_t i = 0; i < vec_size(funcs); i++) {
      cg_symbol *f = (cg_symbol *)vec_elementAt(funcs, i);
      if (int_isISR(f))
        root_figures(l, f);
      else
        check(md_func_setExtern(record(f), true));
    }
  }
}
