// The reports the optimiser writes after the call graph: placement lines
// of the locals, Data Sizes, Auto Spaces, the main line and the call-graph
// tables.
#include "reports.h"
#include "code.h"
#include "frames.h"
#include "psect.h"
#include "space.h"
#include "storage.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include <cstring>

// Writes the optimiser's results into the assembly output: labels and reserved bytes for placed
// locals and the software stack, then comment tables of sizes, spaces and calls. Offsets,
// high-water marks and entry depths are read as earlier steps left them, so those must be final
// first. The size totals pass through this shared array, which is why countDataSizes has to run
// before writeDataSizes. For the call tables, writeCallGraphTables walks the roots and
// call_table_entry prints each function while raising the shared maxStackDepth.
uint32_t dataSizeCounters[6];
// Starts again from 0 for each root; once a function of unknown depth is met it stays
// DEPTH_UNKNOWN for the rest of that root.
uint32_t maxStackDepth = DEPTH_UNKNOWN;

namespace {
const char *const kDash =
    ";! ---------------------------------------------------------------------------------";

bool external(const cg_symbol *f) {
  return (f->s_flags & (SF_ABSADDR | SF_UNDEFINED)) == (SF_ABSADDR | SF_UNDEFINED);
}

uint32_t used_size(const usage_rec *u) {
  return u->u_params + u->u_temps + u->u_vars;
}

// Bytes a placed local covers.
uint32_t local_size(const cg_symbol *l) {
  const cg_symbol *o = l->s_owner;
  // The parameter area and the save/temporary block are recognised by identity with the owner's
  // symbols and take their size from the frame figures, so their types are not consulted.
  if (o && l == o->s_area) return frameParamBytes(o);
  if (o && l == o->s_block) return optSym(o)->savesize + optSym(o)->tempsize;
  return typeIsBit(l->s_type) ? 1 : typeSize(l->s_type);
}

// With savesize 2, tempsize 1 and locals of 4 and 1 bytes the total is 8; parameters are not
// included.
uint32_t autos_total(const cg_symbol *f) {
  uint32_t t = optSym(f)->savesize + optSym(f)->tempsize;
  for (uint32_t i = 0; f->s_locals && i < vec_size(f->s_locals); i++)
    t += typeSize(((cg_symbol *)vec_elementAt(f->s_locals, i))->s_type);
  return t;
}

void call_table_entry(cg_symbol *f, PtrSet *visited) {
  if (ptrset_contains(visited, f)) {
    ptrset_remove(visited, f);
    return;
  }
  ptrset_add(visited, f);
  // Functions without a row of their own return before the depth comparison, so they cannot raise
  // the root's maximum.
  if ((f->s_track & (TR_BUILTIN | TR_NOLATERUSE)) || external(f)) return;
  call_rec *c = symCalls(f);
  asm_printf("%s\n", kDash);
  uint32_t d = f->s_entrydepth;
  if (maxStackDepth != DEPTH_UNKNOWN && (d == DEPTH_UNKNOWN || d > maxStackDepth))
    maxStackDepth = d;
  const char *line =
      cache_sprintf(";! (%s) %s%s", d == DEPTH_UNKNOWN ? "?" : cache_sprintf("%u", d),
                    symGetName(f), (f->s_track & 0x80000000u) ? " (recursive)" : "");
  asm_printf("%-58s", line);
  uint32_t autos = autos_total(f), params = frameParamBytes(f);
  // The first figure is the sum of the next two: 3 bytes of autos and 2 of parameters print as 5,
  // 3, 2, followed by the reference count.
  asm_printf("%4lu %5lu %6lu %7u\n", (unsigned long)(autos + params), (unsigned long)autos,
             (unsigned long)params, c ? c->c_refs : 0);
  for (uint32_t i = 0; c && c->c_usage && i < vec_size(c->c_usage); i++) {
    usage_rec *u = (usage_rec *)vec_elementAt(c->c_usage, i);
    // A space in which the function holds nothing gets no line.
    if (!used_size(u)) continue;
    asm_printf(";!%43s%4u %-7.7s %4u %5u %6u\n", "", u->u_base, u->u_space->v_name, used_size(u),
               u->u_vars + u->u_temps, u->u_params);
  }
  for (uint32_t i = 0; c && i < vec_size(c->c_node->arcs); i++) {
    DagArc *a = (DagArc *)vec_elementAt(c->c_node->arcs, i);
    cg_symbol *g = (cg_symbol *)a->target->data;
    call_rec *gc = symCalls(g);
    // The callee list leaves out the same kinds of function that get no row, so a listed name is
    // not one the table itself refuses.
    if (!(a->labels & (ARC_CALL | ARC_ARG)) || !gc || !(gc->c_flags & CF_FUNCTION) || external(g) ||
        (g->s_track & (TR_BUILTIN | TR_NOLATERUSE)))
      continue;
    asm_printf(";!%36.36s%s%s\n", symGetName(g), (a->labels & ARC_ARG) ? " (ARG)" : "",
               (a->flags & ARCF_INDIRECT) ? " *" : "");
  }
}
} // namespace

// Sorts the caller's vector in place. The gap arithmetic below is unsigned and relies on offsets
// not falling within one psect.
void writePlacementLines(Vector *locals) {
  vec_sort(locals, cmpPlacedLocals);
  psect_desc *cur = nullptr;
  uint32_t last = 0, pending = 0;
  bool fnconf = false;
  for (uint32_t i = 0; i < vec_size(locals); i++) {
    cg_symbol *l = (cg_symbol *)vec_elementAt(locals, i);
    if (!(l->s_track & 0x1000001) && !(l->s_flags & SF_AREA)) continue;
    if (l->s_owner && external(l->s_owner)) continue;
    psect_desc *p =
        l->s_space && l->s_space->v_class ? psect_forSpace(l->s_space, PSK_CSTACK) : nullptr;
    // A null p enters this branch even when cur is null too, so a local without a psect is not
    // taken for a continuation of the previous one.
    if (p != cur || !p) {
      if (p || (l->s_flags & SF_INTERNAL)) {
        // The last local's bytes are still owed to the old psect and must be reserved before
        // output moves to another.
        if (pending) emitSpace(pending);
        last = pending = 0;
      }
      if (p) {
        usePsect(l, p, 0);
        syncPsect(false);
        // The linker's call graph wants the frame psect and the prefixes
        // of the frame symbols; the frames are placed here, so the first
        // frame psect is named and the linker defines nothing.
        if (!fnconf) asm_printf("\tFNCONF\t%s,??,?\n", p->name);
        fnconf = true;
      }
      cur = p;
    }
    if (l->s_offset != last) {
      uint32_t diff = l->s_offset - last;
      emitSpace(diff);
      // pending is what remains to reserve from the current position. A 4-byte local at 0 followed
      // by a 1-byte local at 2 emits 2 and leaves 2 pending, so the psect still ends at 4.
      pending = diff > pending ? 0 : pending - diff;
    }
    emitAbsSymbol(l);
    const char *n = symGetName(l);
    if (!(l->s_track & 0x1) && !(l->s_flags & SF_AREA))
      asm_printf("%s: ;@ 0x%X\n", n, l->s_offset);
    else if (typeIsBit(l->s_type))
      asm_printf("%s:\t; 1 bit \n", n);
    else
      asm_printf("%s:\t; %u bytes @ 0x%X\n", n, local_size(l), l->s_offset);
    last = l->s_offset;
    uint32_t size = local_size(l);
    // Locals may share an offset or overlap; the one reaching furthest decides how much is
    // reserved.
    if (size > pending) pending = size;
  }
  if (pending) emitSpace(pending);
}

void writeStackLabel(void) {
  varspace *stack = spaceByName("STACK");
  psect_desc *p = stack && stack->v_class ? psect_forSpace(stack, PSK_CSTACK) : nullptr;
  // A missing STACK space counts as nothing used, so one test below covers both cases.
  uint32_t used = stack ? varspaceUsed(stack) : 0;
  if (!p || !used) return;
  usePsect(nullptr, p, 0);
  syncPsect(false);
  asm_printf("\tglobal\tstackbase\nstackbase:\n");
  emitSpace(used);
}

void countDataSizes(void) {
  // Cleared first so that a second count does not add to the previous one.
  for (uint32_t &c : dataSizeCounters)
    c = 0;
  Vector *all = symAll();
  for (uint32_t i = 0; i < vec_size(all); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(all, i);
    if (s->s_storage < ST_GLOBAL || typeIsFtn(s->s_type) || (s->s_track & TR_NOLATERUSE)) continue;
    uint32_t size = typeIsBit(s->s_type) ? 1 : typeSize(s->s_type);
    // String literals go to counter 0 whatever their initialisation list.
    if (s->s_flags & SF_STRLIT) {
      dataSizeCounters[0] += size;
      continue;
    }
    // List 0 maps to -1 and is counted nowhere; list 3, for example, adds to counter 3, the BSS
    // line.
    static const int slot[] = {-1, 1, 2, 3, 4}; // by initialisation list
    uint8_t il = symInitList(s);
    if (il <= IL_NV && slot[il] >= 0) dataSizeCounters[slot[il]] += size;
  }
  Vector *spaces = autoSpaces();
  for (uint32_t i = 0; spaces && i < vec_size(spaces); i++)
    dataSizeCounters[5] += frames_highWater((varspace *)vec_elementAt(spaces, i));
}

void writeDataSizes(void) {
  asm_printf(";!\n;!Data Sizes:\n;!    Strings     %u\n;!    Constant    %u\n;!    Data        %u\n"
             ";!    BSS         %u\n;!    Persistent  %u\n;!    Stack       %u\n",
             dataSizeCounters[0], dataSizeCounters[1], dataSizeCounters[2], dataSizeCounters[3],
             dataSizeCounters[4], dataSizeCounters[5]);
}

void writeAutoSpaces(void) {
  asm_printf(";!\n;!Auto Spaces:\n;!    Space          Size  Autos    Used\n");
  Vector *spaces = autoSpaces();
  for (uint32_t i = 0; spaces && i < vec_size(spaces); i++) {
    varspace *v = (varspace *)vec_elementAt(spaces, i);
    asm_printf(";!    %-14.14s%5u  %5u   %5u\n", v->v_name, v->v_size, frames_highWater(v),
               varspaceUsed(v));
  }
}

void writeMainLine(void) {
  if (!mainFunc) return;
  opt_sym *o = optSym(mainFunc);
  asm_printf(";;\n;;Main: autosize = %u, tempsize = %u, incstack = %u, save=%u\n;;\n\n",
             o->autosize, o->tempsize, 0u, o->savesize);
}

// Runs from the last root to the first, as main is listed last. The entry depths in the rows come
// from the stack estimate, which must have run already.
void writeCallGraphTables(Vector *roots) {
  asm_printf(";!\n;!Call Graph Tables:\n;!\n");
  PtrSet *visited = ptrset_new(nullptr);
  maxStackDepth = DEPTH_UNKNOWN;
  for (uint32_t r = vec_size(roots); r-- > 0;) {
    // Emptied per root, so a function shared by two roots gets a row under both.
    ptrset_empty(visited);
    // A root's depth line is printed only when the next root begins; the line after the loop
    // serves the final root.
    if (maxStackDepth != DEPTH_UNKNOWN) {
      asm_printf("%s\n;! Estimated maximum stack depth %u\n%s\n", kDash, maxStackDepth, kDash);
    }
    maxStackDepth = 0;
    asm_printf("%s\n;! (Depth) Function   \t        Calls       Base Space   Used Autos Params    "
               "Refs\n",
               kDash);
    Vector *order = callOrder((cg_symbol *)vec_elementAt(roots, r), ARC_CALL);
    for (uint32_t i = 0; i < vec_size(order); i++)
      call_table_entry((cg_symbol *)((DagNode *)vec_elementAt(order, i))->data, visited);
    vec_destroy(order);
  }
  ptrset_destroy(visited);
  asm_printf("%s\n;! Estimated maximum stack depth %s\n%s\n", kDash,
             depthString(maxStackDepth, true), kDash);
}
