// The pointer list, critical paths and call-graph trees.
#include "callreports.h"
#include "code.h"
#include "frames.h"
#include "html.h"
#include "memspace.h"
#include "optim.h"
#include "ptrgraph.h"
#include "reader.h"
#include "reg.h"
#include "sets.h"
#include "space.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"

namespace {
// Functions the reports leave out: unreached, or without a frame.
bool left_out(const cg_symbol *f) {
  return f->s_track & (TR_NOLATERUSE | TR_BUILTIN);
}

// A missing record counts as an empty frame, so callers can pass the result of findUsage without a
// null test.
uint32_t used(const usage_rec *u) {
  return u ? u->u_params + u->u_temps + u->u_vars : 0;
}

// The pointer type inside arrays and function types, or null.
cg_type *inner_pointer(cg_type *t) {
  // Qualifiers are stripped again at each level, because an element or return type can carry its
  // own. An array of functions returning a pointer ends at that pointer; a struct that merely
  // contains pointers gives null.
  t = typeNoQual(t);
  while (t && (t->t_item == T_ARRAY || t->t_item == T_FTN))
    t = typeNoQual(t->t_sub);
  return t && t->t_item == T_PTR ? t : nullptr;
}

bool is_local(const cg_symbol *s) {
  return s->s_storage == ST_PARAM || s->s_storage == ST_AUTO;
}

// The pointers the reports show: named, of pointer type, not a local of an
// unreached function.  The text list also leaves out area symbols and
// locals of no function.
bool shown_pointer(const ptr_target *r, bool textList) {
  const cg_symbol *s = r->p_sym;
  if (!s || !inner_pointer(s->s_type)) return false;
  if (textList && (s->s_flags & SF_AREA)) return false;
  // Symbols that are neither parameters nor autos pass here, so the owner tests below apply to
  // locals alone.
  if (!is_local(s)) return true;
  if (!s->s_owner) return !textList;
  return !(s->s_owner->s_track & TR_NOLATERUSE);
}

// The result is never null, so it can go straight to a %s format even for a target that has no
// symbol.
const char *space_name(const cg_symbol *s) {
  return s && s->s_space ? s->s_space->v_name : "";
}

int by_serial(const void *a, const void *b) {
  uint32_t x = (*(ptr_target *const *)a)->p_serial, y = (*(ptr_target *const *)b)->p_serial;
  // Compared rather than subtracted: the serials are unsigned, and a difference could wrap and
  // give the wrong sign.
  return x < y ? -1 : x > y;
}

Vector *sorted(PtrSet *set) {
  // Both branches yield a vector that the caller has to destroy; a null set gives an empty one.
  // Sorting by serial keeps the report order independent of the order inside the set.
  Vector *v = set ? ptrset_vector(set) : vec_newDefault();
  vec_sort(v, by_serial);
  return v;
}

const char *target_note(const ptr_target *t) {
  const cg_symbol *s = t->p_sym;
  // Functions are tested first, so one that also has a space still prints as "(), ". A 2-byte
  // object in a space called X gives "(X[2]), ". Each form ends in a comma and a blank because the
  // caller prints targets back to back.
  if (s && typeIsFtn(s->s_type)) return "(), ";
  if (s && s->s_space && s->s_type)
    return cache_sprintf("(%s[%u]), ", s->s_space->v_name, typeSize(s->s_type));
  return "(UNKNOWN), ";
}

// The roots in the order the level walk visits them: main first.
template <typename F> void each_root(Vector *roots, F visit) {
  // The index is tested before it is decremented, so three roots are visited as 2, 1, 0 and an
  // empty or null list is not entered.
  for (uint32_t r = roots ? vec_size(roots) : 0; r-- > 0;)
    visit((cg_symbol *)vec_elementAt(roots, r));
}
} // namespace

// Prints the function, then descends depth first over its call and argument arcs, indenting two
// columns per level. The arcs set has to be shared by the whole tree, since it decides which
// repeated arcs are skipped.
void printCallTree(cg_symbol *fn, uint32_t depth, bool arg, bool ptr, PtrSet *arcs) {
  call_rec *c = symCalls(fn);
  // A function already on the current path prints nothing, which ends recursion: with A calling B
  // and B calling A, the tree stops after B.
  if (!c || (c->c_flags & CF_ONPATH)) return;
  c->c_flags |= CF_ONPATH;
  asm_printf(";! %*s%s%s%s\n", (int)(2 * depth), "", symGetName(fn),
             depth == 0 ? " (ROOT)"
             : arg      ? " (ARG)"
                        : "",
             ptr ? " *" : "");
  for (uint32_t i = 0; c->c_node && i < vec_size(c->c_node->arcs); i++) {
    DagArc *a = (DagArc *)vec_elementAt(c->c_node->arcs, i);
    // Membership alternates: the first meeting of an arc adds it and follows it, the second
    // removes it and skips it, and a third would follow it again. A subtree shared by several
    // callers is therefore not expanded at each place.
    if (ptrset_contains(arcs, a)) {
      ptrset_remove(arcs, a);
      continue;
    }
    ptrset_add(arcs, a);
    cg_symbol *g = (cg_symbol *)a->target->data;
    call_rec *gc = symCalls(g);
    if (!(a->labels & (ARC_CALL | ARC_ARG)) || !gc || !(gc->c_flags & (CF_FUNCTION | CF_POINTER)) ||
        left_out(g))
      continue;
    // An arc that carries both labels is shown as (ARG), since that label alone is tested here.
    // The star marks a call through a pointer.
    printCallTree(g, depth + 1, a->labels & ARC_ARG, a->flags & ARCF_INDIRECT, arcs);
  }
  // Off the path again: the on-path mark, not the pointer-node kind.
  c->c_flags &= (uint16_t)~CF_ONPATH;
}

void writeCallGraphGraphs(Vector *roots) {
  asm_printf(";!\n;! Call Graph Graphs:\n;!\n");
  each_root(roots, [](cg_symbol *r) {
    // A new set for each root, so arcs met in one tree do not suppress lines in the next.
    PtrSet *arcs = ptrset_new(nullptr);
    printCallTree(r, 0, false, false, arcs);
    ptrset_destroy(arcs);
    asm_printf(";!\n");
  });
}

void writeCriticalPaths(Vector *roots, Vector *spaces) {
  // The flag empty means that the latest heading has no line under it yet. Its "None." can be
  // written only when the next heading starts or, for the last one, after the loops.
  bool empty = false, any = false;
  for (uint32_t s = 0; spaces && s < vec_size(spaces); s++) {
    varspace *v = (varspace *)vec_elementAt(spaces, s);
    each_root(roots, [&](cg_symbol *r) {
      if (any && empty) asm_printf(";!    None.\n");
      asm_printf(";!\n;!Critical Paths under %s in %s\n;!\n", symGetName(r), v->v_name);
      any = empty = true;
      // This call also resets c_depth in the call records it reaches, so depths left by an earlier
      // ordering do not survive the report.
      Vector *order = callOrder(r, ARC_CALL);
      for (uint32_t i = 0; i < vec_size(order); i++) {
        cg_symbol *f = (cg_symbol *)((DagNode *)vec_elementAt(order, i))->data;
        call_rec *c = symCalls(f);
        // The usage lists must be filled in before this runs: findUsage asserts that they exist,
        // except for internal and undefined functions, for which it returns null.
        usage_rec *fu = findUsage(f, v);
        for (uint32_t k = 0; c && fu && k < vec_size(c->c_node->arcs); k++) {
          DagArc *a = (DagArc *)vec_elementAt(c->c_node->arcs, k);
          cg_symbol *g = (cg_symbol *)a->target->data;
          call_rec *gc = symCalls(g);
          if (!(a->labels & ARC_CALL) || !gc || (gc->c_flags & CF_POINTER)) continue;
          usage_rec *gu = findUsage(g, v);
          // A call is critical when the callee's frame ends exactly where the caller's begins. A
          // callee at base 0x20 using 6 bytes ends at 0x26, so a caller based at 0x26 is listed
          // and one at 0x28 is not. Empty callee frames are excluded, as they would match on an
          // equal base without pushing the caller up.
          if (!used(gu) || gu->u_base + used(gu) != fu->u_base) continue;
          asm_printf(";!    %s->%s\n", symGetName(f), symGetName(g));
          empty = false;
        }
      }
      vec_destroy(order);
    });
  }
  if (any && empty) asm_printf(";!    None.\n");
  asm_printf("\n");
}

void writeAddressSpaces(Vector *spaces) {
  asm_printf(
      "\n;! Address spaces:\n\n;!Name               Size   Autos  Total    Cost      Usage\n");
  for (uint32_t i = 0; spaces && i < vec_size(spaces); i++) {
    varspace *v = (varspace *)vec_elementAt(spaces, i);
    // The used size counts the compiled-stack frames with the objects.
    uint32_t autos = frames_highWater(v), total = varspaceUsed(v) + autos;
    // No estimate in this build raises the cost counter.
    asm_printf(";!%-15.15s %6X  %5X  %6X    %4u      %5.1f%%\n", v->v_name, v->v_size, autos, total,
               0u, percent_of(total, v->v_size));
  }
  asm_printf("\n");
}

Vector *reportTargets(const ptr_target *r) {
  return sorted(r->p_pointees);
}

// Lists the names in ascending register number. The result is null, not an empty string, when
// nothing qualifies, and htmlFuncInfo relies on that to print "None".
const char *regListText(const BitSet *set) {
  const char *text = nullptr;
  // Register numbers from TEMPREG up are memory temporaries: not listed.
  for (uint64_t r = 0; set && r < TEMPREG; r++) {
    if (!bitset_contains(set, r)) continue;
    const char *name = reg_name(r);
    text = text ? cache_sprintf("%s, %s", text, name) : cache_string(name);
  }
  return text;
}

void writePointerList(void) {
  asm_printf("\n;!\n;!Pointer List with Targets:\n;!\n");
  Vector *recs = sorted(pointGlobalSet());
  bool any = false;
  for (uint32_t i = 0; i < vec_size(recs); i++) {
    ptr_target *r = (ptr_target *)vec_elementAt(recs, i);
    if (!shown_pointer(r, true)) continue;
    any = true;
    cg_type *pt = inner_pointer(r->p_sym->s_type);
    // The size printed is that of the pointer itself, not of the whole symbol: an array of four
    // 2-byte pointers shows size(2).
    asm_printf(";!    %s\t%s size(%u) Largest target is %u", pointTargetsString(r),
               typeString(r->p_sym->s_type), typeSize(pt), r->p_maxsize);
    Vector *targets = reportTargets(r);
    for (uint32_t k = 0; k < vec_size(targets); k++) {
      ptr_target *t = (ptr_target *)vec_elementAt(targets, k);
      // Starts a new line before targets 0, 4, 8 and so on, so five targets take two lines.
      if (k % 4 == 0) asm_printf("\n;!\t\t -> ");
      asm_printf("%s%s", pointTargetsString(t), target_note(t));
    }
    vec_destroy(targets);
    asm_printf("\n;!\n");
  }
  vec_destroy(recs);
  if (!any) asm_printf(";!    None.\n");
  asm_printf("\n\n");
}

void htmlSymbolTables(Vector *globals) {
  HTML_heading(2, "C Symbol Information\n");
  // Six HTML_row calls follow for the headings and six for each symbol, matching this column
  // count; a change to one needs the same change to the others.
  HTML_beginTable(6);
  HTML_row("<b>Name</b>");
  HTML_row("<b>Type</b>");
  HTML_row("<b>Space</b>");
  HTML_row("<b>Size</b>");
  HTML_row("<b>File Name</b>");
  HTML_row("<b>Line number</b>");
  for (uint32_t i = 0; globals && i < vec_size(globals); i++) {
    cg_symbol *g = (cg_symbol *)vec_elementAt(globals, i);
    HTML_row("<code>%s</code>", symGetName(g));
    HTML_row("<code>%s</code>", typeString(g->s_type));
    HTML_row("%s", space_name(g));
    HTML_row("%lu", (unsigned long)typeSize(g->s_type));
    HTML_row("%s", g->s_filename ? g->s_filename : "");
    HTML_row("%u", g->s_line);
  }
  HTML_endTable();
  HTML_heading(2, "Pointer list with targets");
  HTML_beginTable(4);
  HTML_row("<b>Pointer Name</b>");
  HTML_row("<b>Pointer Type</b>");
  HTML_row("<b>Pointer Size</b>");
  HTML_row("<b>Largest Pointer Target</b>");
  // The blank first cell indents the target columns under the pointer columns. Target entries
  // below repeat this, which keeps them at four cells too.
  HTML_row("%s", "");
  HTML_row("<b>-> Target Name</b>");
  HTML_row("<b>Target Space</b>");
  HTML_row("<b>Target Size</b>");
  Vector *recs = sorted(pointGlobalSet());
  for (uint32_t i = 0; i < vec_size(recs); i++) {
    ptr_target *r = (ptr_target *)vec_elementAt(recs, i);
    if (!shown_pointer(r, false)) continue;
    HTML_row("%s", pointTargetsString(r));
    HTML_row("%s", typeString(r->p_sym->s_type));
    HTML_row("%lu", (unsigned long)typeSize(inner_pointer(r->p_sym->s_type)));
    HTML_row("%ld", (long)r->p_maxsize);
    Vector *targets = reportTargets(r);
    for (uint32_t k = 0; k < vec_size(targets); k++) {
      ptr_target *t = (ptr_target *)vec_elementAt(targets, k);
      HTML_row("%s", "");
      HTML_row("-> %s", pointTargetsString(t));
      HTML_row("%s", space_name(t->p_sym));
      HTML_row("%ld", t->p_sym ? (long)typeSize(t->p_sym->s_type) : 0L);
    }
    vec_destroy(targets);
  }
  vec_destroy(recs);
  HTML_endTable();
}

namespace {
// The register a local that has no memory home is held in: its tracked
// register, or W for a parameter that arrives there; "" when none.
const char *held_register(const cg_symbol *v) {
  // All bits of the mask must be set, not just one, and a tracked value of zero does not count as
  // a register.
  if ((v->s_track & TR_KNOWN) == TR_KNOWN && v->s_trackval) return reg_name(v->s_trackval);
  if (v->s_storage == ST_PARAM && v->s_paroff < 0) return reg_name(REG_WREG);
  return "";
}

// One table of locals: name, size, location and type; "None" when empty.
void html_locals(Vector *vars, bool autos) {
  uint32_t rows = 0;
  for (uint32_t i = 0; vars && i < vec_size(vars); i++) {
    cg_symbol *v = (cg_symbol *)vec_elementAt(vars, i);
    if (autos && (v->s_flags & SF_INTERNAL)) continue;
    // The table is opened by the first local that is actually shown, so a list holding nothing but
    // skipped internal autos still ends in "None".
    if (!rows++) {
      HTML_beginTable(4);
      HTML_row("<b>Name</b>");
      HTML_row("<b>Size</b>");
      HTML_row("<b>Reg/space</b>");
      HTML_row("<b>Type</b>");
    }
    // The first character of the stored name is dropped, so "_count" shows as "count"; a null or
    // empty name gives an empty cell.
    const char *lex = v->s_lexname && v->s_lexname[0] ? v->s_lexname + 1 : "";
    HTML_row("<code>%s</code>", lex);
    if (autos)
      HTML_row("%lu ", (unsigned long)typeSize(v->s_type));
    else
      HTML_row("%lu", (unsigned long)typeSize(v->s_type));
    // The tests differ by kind: an auto needs its track bit and a space, a parameter a space and a
    // non-negative offset. A parameter with a negative one falls to held_register, which reports W
    // unless a tracked register is known.
    bool inMemory = autos ? (v->s_track & 0x1) && v->s_space : v->s_space && v->s_paroff >= 0;
    // The offset is narrowed to signed 16 bits before printing, so 0xFFFE appears as -2.
    if (inMemory)
      HTML_row("%d[%s] ", (int)(int16_t)v->s_offset, v->s_space->v_name);
    else
      HTML_row("%s", held_register(v));
    HTML_row("%s", typeString(v->s_type));
  }
  if (rows)
    HTML_endTable();
  else if (autos)
    HTML_printf("None");
  else
    HTML_printf("<br>\nNone");
}
} // namespace

void htmlFuncInfo(cg_symbol *fn) {
  HTML_row("<code>%s</code>", symGetName(fn));
  HTML_row("%s", "");
  HTML_heading(4, "Parameters");
  html_locals(fn->s_paramlist, false);
  HTML_heading(4, "Auto variables");
  html_locals(fn->s_locals, true);
  HTML_heading(4, "Return value");
  cg_symbol *rv = funcSpSym(fn);
  // Without a return-value symbol the function is reported as void with size 0.
  HTML_printf("type: %s\n", rv ? typeString(rv->s_type) : "void");
  HTML_printf("size: %ld\n", rv ? (long)typeSize(rv->s_type) : 0L);
  HTML_heading(4, "Registers used");
  const char *regs = regListText(fn->s_regs);
  HTML_printf("%s", regs ? regs : "None\n");
}

void htmlFunctionInformation(Vector *funcs) {
  HTML_heading(2, "Function Information");
  HTML_anchor("funcinfo");
  HTML_beginTable(2);
  for (uint32_t i = 0; funcs && i < vec_size(funcs); i++)
    htmlFuncInfo((cg_symbol *)vec_elementAt(funcs, i));
  HTML_endTable();
}
