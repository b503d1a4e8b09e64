// Stack-usage guidance and estimates reports.
#include "stackreport.h"

#include <cctype>
#include <cstring>
#include <initializer_list>

#include "debug.h"
#include "install.h"
#include "metadata.h"
#include "sets.h"
#include "strcache.h"
#include "vector.h"

// Turns the metadata's call graphs into two text reports. Both writers first settle the effective
// stack model by walking the calls, then go through the interrupt levels, their roots and the
// calls below each root. The walks go through small visitors that take a pointer to their result
// and return false to end the walk early. Guidance prints one estimate sentence for main's root
// and then numbered cautions, gathered by a first pass that decides whether any caution heading is
// printed. The estimates report prints a block per function, with a pointer set keeping a function
// from appearing twice under one root.
static const char kRule[] =
    "=====================================================================================\n";

// Zero takes the plural too, as in "0 bytes".
static const char *plural(unsigned n) {
  return n == 1 ? "" : "s";
}

const char *stack_modelName(unsigned model) {
  switch (model) {
  case STACK_MODEL_COMPILED:
    return "compiled";
  case STACK_MODEL_HYBRID:
    return "hybrid";
  case STACK_MODEL_SOFTWARE:
    return "software";
  }
  // Each of the three valid models has returned by now, so reaching this assertion means the value
  // is unknown or out of range.
  DB_ASSERT(model >= STACK_MODEL_COMPILED && model <= STACK_MODEL_SOFTWARE);
  return "unknown";
}

// ---- walk visitors ----
static bool stack_visitExtern(MdCallee *call, uint32_t, void *flag) {
  if (!md_func_isExtern(md_callee_getCallee(call))) return true;
  *(bool *)flag = true;
  return false;
}

// Checks both ends of the call, because a root appears only as a caller and would be missed if
// just callees were tested.
static bool stack_visitRecursion(MdCallee *call, uint32_t, void *flag) {
  if (!md_func_isRecursive(md_callee_getCaller(call)) &&
      !md_func_isRecursive(md_callee_getCallee(call)))
    return true;
  *(bool *)flag = true;
  return false;
}

// Compares only the callee with the model that arg points to. A compiled model meeting a callee
// without the compiled stack, or a software model meeting one with it, becomes hybrid and the walk
// ends. A model that starts as hybrid matches neither test and stays as it is.
static bool stack_visitModel(MdCallee *call, uint32_t, void *arg) {
  unsigned *model = (unsigned *)arg;
  bool cstack = md_func_getUsesCstack(md_callee_getCallee(call));
  if ((*model == STACK_MODEL_COMPILED && !cstack) || (*model == STACK_MODEL_SOFTWARE && cstack)) {
    *model = STACK_MODEL_HYBRID;
    return false;
  }
  return true;
}

// The stkopt value is only the starting point; the visitor rewrites the local copy, so the
// metadata keeps the configured model. Callers that need the configured one read md_getStkopt
// themselves.
unsigned stack_effectiveModel(Metadata *m) {
  unsigned model = md_getStkopt(m);
  DB_ASSERT(model != STACK_MODEL_UNKNOWN);
  md_walkAllCalls(m, stack_visitModel, &model);
  return model;
}

// Whether the calls reachable from a root, or from every root of a level,
// involve recursion or external functions.
struct Reasons {
  bool recursion = false, external = false;
  bool any() const { return recursion || external; }
};

// Two separate walks are needed because each visitor stops at its first hit, and one early stop
// must not hide the other reason.
static Reasons root_reasons(MdRoot *r) {
  Reasons why;
  md_root_walkCalls(r, stack_visitRecursion, &why.recursion);
  md_root_walkCalls(r, stack_visitExtern, &why.external);
  return why;
}

static Reasons level_reasons(MdIntLevel *l) {
  Reasons why;
  md_ilvl_walkCalls(l, stack_visitRecursion, &why.recursion);
  md_ilvl_walkCalls(l, stack_visitExtern, &why.external);
  return why;
}

// Writes a sentence fragment without a newline, so the caller supplies the subject before it and
// the line end after it. Figures appear only when the graph has neither recursion nor external
// calls; otherwise the amount is given as unknown with the reasons. For 3 locations of 31 under
// the compiled model it reads "uses an estimated 3 of 31 hardware stack locations and a compiled
// stack".
void stack_estimate(FILE *fp, Metadata *m, MdRoot *root, bool capacity, unsigned model) {
  Reasons why = root_reasons(root);
  bool compiled = model == STACK_MODEL_COMPILED;
  if (!why.any()) {
    unsigned hw = md_root_getHwStack(root);
    fprintf(fp, "uses an estimated %u ", hw);
    if (capacity && md_hasHwstkSize(m)) fprintf(fp, "of %u ", md_getHwstkSize(m));
    // The plural follows the used count, not the device's depth, so one location of 31 still reads
    // "location".
    fprintf(fp, "hardware stack location%s", plural(hw));
    if (compiled) {
      fputs(" and a compiled stack", fp);
    } else {
      unsigned sw = md_root_getSwStack(root);
      fprintf(fp, " and %u byte%s of \"%s\" software stack", sw, plural(sw),
              md_ilvl_getName(md_root_getIlvl(root)));
    }
    return;
  }
  fputs("an unknown amount of hardware", fp);
  if (!compiled) fputs(" and software stack", fp);
  fputs(" (due to ", fp);
  if (why.recursion) fputs("recursion", fp);
  if (why.recursion && why.external) fputs(" and ", fp);
  if (why.external || !why.recursion) fputs("external functions", fp);
  fputs(")", fp);
  if (compiled) fputs(" and a compiled stack", fp);
}

// ---- cautions ----
Vector *stack_filterSources(Metadata *m, Vector *functions) {
  static const char *tree;
  // The prefix is built on the first call and kept for the run. The trailing slash stops a sibling
  // directory whose name merely begins with the tree's name from matching.
  if (!tree) tree = cache_sprintf("%s/", qvinstdir(6));
  Vector *kept = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(functions); i++) {
    MdFunction *f = (MdFunction *)vec_elementAt(functions, i);
    bool root = false;
    // Starts at slot 1 so that main's own root is not removed. A slot may hold no level, hence the
    // null test in the inner loop.
    for (uint32_t s = 1; s < md_intLevelCount(m) && !root; s++) {
      MdIntLevel *l = md_intLevelAt(m, s);
      for (uint32_t k = 0; l && k < md_ilvl_rootCount(l); k++)
        if (md_root_getFunction(md_ilvl_rootAt(l, k)) == f) root = true;
    }
    const char *src = md_func_getSourceFile(f);
    // A function without a source file cannot be placed in the tree, so it is kept unless it is an
    // interrupt root.
    if (root || (src && cache_hasPrefix(src, tree))) continue;
    vec_add(kept, f);
  }
  vec_destroy(functions);
  return kept;
}

// Counts occupied slots, which can be fewer than md_intLevelCount because a slot may be null.
static uint32_t level_count(Metadata *m) {
  uint32_t n = 0;
  for (uint32_t s = 0; s < md_intLevelCount(m); s++)
    if (md_intLevelAt(m, s)) n++;
  return n;
}

// All four lists are filled whatever the result, so the caller has to destroy them even when this
// returns false.
bool stack_cautions(Metadata *m, Vector **recursive, Vector **external, Vector **software,
                    Vector **compiled) {
  *recursive = md_recursiveFunctions(m);
  *external = md_externFunctions(m);
  *software = md_noCstackFunctions(m);
  *compiled = md_cstackFunctions(m);
  // Filtering comes before the model test below, so that functions from the compiler tree and
  // interrupt roots cannot raise a mismatch caution on their own.
  if (vec_size(*software)) *software = stack_filterSources(m, *software);
  if (vec_size(*compiled)) *compiled = stack_filterSources(m, *compiled);
  bool any = false;
  for (uint32_t s = 0; s < md_intLevelCount(m); s++) {
    MdIntLevel *l = md_intLevelAt(m, s);
    if (l && md_ilvl_getSwStack(l) > md_ilvl_getSwAlloc(l)) any = true;
  }
  if (level_count(m) > 1) any = true;
  if (md_getOptimlevel(m) == 's' || md_getDebuggerHwstk(m) != 0) any = true;
  if (md_hasHwstkSize(m) && md_totalIntHwStack(m) > md_getHwstkSize(m)) any = true;
  if (vec_size(*recursive) || vec_size(*external)) any = true;
  // Uses the configured model, since the effective one has already turned hybrid when a reachable
  // callee disagrees, and the mismatch could no longer be seen.
  unsigned model = md_getStkopt(m);
  if ((model == STACK_MODEL_COMPILED && vec_size(*software)) ||
      (model == STACK_MODEL_SOFTWARE && vec_size(*compiled)))
    any = true;
  return any;
}

// Sorts the caller's vector in place, so its original order is lost.
static void list_idents(FILE *fp, Vector *functions) {
  vec_sort(functions, md_func_compareIdent);
  for (uint32_t i = 0; i < vec_size(functions); i++)
    fprintf(fp, "   %s\n", md_func_getIdent((MdFunction *)vec_elementAt(functions, i)));
}

// Null means the level has no telling name: it is missing, empty or just "interrupt". Callers then
// use general wording, which avoids text such as "interrupt" interrupt service routine.
static const char *level_label(MdIntLevel *l) {
  const char *name = md_ilvl_getName(l);
  return name && *name && strcmp(name, "interrupt") != 0 ? name : nullptr;
}

// Caution 5: a level that uses more software stack than it was given.
static void caution_overflow(FILE *fp, unsigned num, uint32_t slot, MdIntLevel *l) {
  Reasons why = level_reasons(l);
  fprintf(fp, "%u) ", num);
  // With reasons present the sentence opens with them and the rest continues in lower case after
  // "the". With 12 bytes used and 8 allocated, main gives "The main call-graph uses more software
  // stack (12 bytes) than was allocated (8 bytes)."
  if (why.any()) {
    fputs("Due to ", fp);
    if (why.recursion) fputs("recursion", fp);
    if (why.recursion && why.external) fputs(" and ", fp);
    if (why.external) fputs("calls to external functions", fp);
    fputs(" the ", fp);
  }
  bool one = md_ilvl_rootCount(l) == 1;
  const char *label = level_label(l);
  if (slot == 0) {
    fprintf(fp, "%smain call-graph ", why.any() ? "" : "The ");
  } else if (label) {
    // After "the" the description drops its own article.
    if (why.any())
      fprintf(fp, "\"%s\" interrupt service routine ", label);
    else
      fprintf(fp, "%s \"%s\" interrupt service routine ", one ? "The" : "A", label);
  } else {
    if (why.any())
      fputs("interrupt service routine ", fp);
    else
      fprintf(fp, "%s interrupt service routine ", one ? "The" : "An");
  }
  unsigned used = md_ilvl_getSwStack(l), alloc = md_ilvl_getSwAlloc(l);
  // Recursion or external calls make the used figure unreliable, so this branch says "might" and
  // quotes only the allocation.
  if (why.any())
    fprintf(fp, "might use more software stack than the %u byte%s allocated.\n\n", alloc,
            plural(alloc));
  else
    fprintf(fp, "uses more software stack (%u byte%s) than was allocated (%u byte%s).\n\n", used,
            plural(used), alloc, plural(alloc));
}

// Caution 6: the interrupt routines of a level, each with its estimate.
static void caution_routines(FILE *fp, unsigned num, uint32_t slot, MdIntLevel *l, Metadata *m,
                             unsigned model) {
  unsigned n = md_ilvl_rootCount(l);
  const char *label = level_label(l);
  // A label identifies the level by name. Without one, a single routine needs no level, while
  // several are told apart by the slot number.
  if (label)
    fprintf(fp, "%u) There %s %u \"%s\" interrupt service routine%s detected:\n", num,
            n == 1 ? "is" : "are", n, label, plural(n));
  else if (n == 1)
    fprintf(fp, "%u) There is 1 interrupt service routine%s detected:\n", num, "");
  else
    fprintf(fp, "%u) There %s %u interrupt level %u service routine%s detected:\n", num, "are", n,
            slot, "s");
  for (unsigned i = 0; i < n; i++) {
    MdRoot *r = md_ilvl_rootAt(l, i);
    // The comma is left out for the compiled model, giving "f() call-graph uses an estimated", and
    // present for the others.
    fprintf(fp, "   %s() call-graph%s ", md_func_getName(md_root_getFunction(r)),
            model == STACK_MODEL_COMPILED ? "" : ",");
    // Capacity is off because the device's depth is shared with main and the other levels, so
    // quoting it per routine would mislead.
    stack_estimate(fp, m, r, false, model);
    fputc('\n', fp);
  }
  fputs("You must add stack allowances for those functions.\n\n", fp);
}

// Needs a non-null level in slot 0 and its root, which stack_guidance_write checks first. The
// number advances only when a caution is printed, so the list has no gaps. Both ways out destroy
// the four lists.
static void write_cautions(FILE *fp, Metadata *m, MdRoot *main_root, unsigned model) {
  Vector *rec, *ext, *sw, *comp;
  if (!stack_cautions(m, &rec, &ext, &sw, &comp)) {
    vec_destroy(rec), vec_destroy(ext), vec_destroy(sw), vec_destroy(comp);
    return;
  }
  fputs("However, the following cautions exist:\n\n", fp);
  unsigned num = 1;
  if (vec_size(rec)) {
    fprintf(fp, "%u) Recursion has been detected:\n", num++);
    list_idents(fp, rec);
    fputs("No stack usage predictions can be made.\n\n", fp);
  }
  if (vec_size(ext)) {
    fprintf(fp, "%u) Calls to external functions have been detected:\n", num++);
    list_idents(fp, ext);
    fputs("No stack usage predictions can be made.\n\n", fp);
  }
  unsigned stkopt = md_getStkopt(m);
  // Picks the list that contradicts the configured model; a hybrid model allows both kinds, so it
  // has none.
  Vector *odd = stkopt == STACK_MODEL_COMPILED   ? sw
                : stkopt == STACK_MODEL_SOFTWARE ? comp
                                                 : nullptr;
  if (odd && vec_size(odd)) {
    fprintf(
        fp,
        "%u) The program uses a %s stack model, however, some %s stack functions are present:\n",
        num++, stack_modelName(stkopt),
        stack_modelName(stkopt == STACK_MODEL_COMPILED ? STACK_MODEL_SOFTWARE
                                                       : STACK_MODEL_COMPILED));
    list_idents(fp, odd);
    fputc('\n', fp);
  }
  MdIntLevel *main_level = md_intLevelAt(m, 0);
  bool has_size = md_hasHwstkSize(m);
  // The size has meaning only when has_size is set, and both uses below test that first.
  unsigned size = md_getHwstkSize(m), main_hw = md_ilvl_getHwStack(main_level);
  if (has_size && !root_reasons(main_root).any() && main_hw > size)
    fprintf(fp,
            "%u) The main call-graph uses more hardware stack levels (%u) than is\navailable on "
            "the device "
            "(%u).\n\n",
            num++, main_hw, size);
  for (uint32_t s = 0; s < md_intLevelCount(m); s++) {
    MdIntLevel *l = md_intLevelAt(m, s);
    if (l && md_ilvl_getSwStack(l) > md_ilvl_getSwAlloc(l)) caution_overflow(fp, num++, s, l);
  }
  for (uint32_t s = 1; s < md_intLevelCount(m); s++) {
    MdIntLevel *l = md_intLevelAt(m, s);
    if (l && md_ilvl_rootCount(l)) caution_routines(fp, num++, s, l, m, model);
  }
  uint32_t total = md_totalIntHwStack(m);
  // Applies only when main alone fits, so it never appears together with the caution about main's
  // own depth. With a size of 31, main at 20 and levels at 8 and 5, a total of 33 prints as "33 =
  // 20+8+5". Recursion or external calls suppress it because the sum would mean nothing.
  if (has_size && main_hw <= size && total > size && !vec_size(rec) && !vec_size(ext)) {
    fprintf(fp, "%u) The program might use more hardware stack levels (%u = %u", num++, total,
            main_hw);
    for (uint32_t s = 1; s < md_intLevelCount(m); s++)
      if (MdIntLevel *l = md_intLevelAt(m, s)) fprintf(fp, "+%u", md_ilvl_getHwStack(l));
    fprintf(fp,
            ") than is\n   available on the device (%u).\nYou must add stack allowances for any "
            "interrupt "
            "service routines.\n\n",
            size);
  }
  if (md_getOptimlevel(m) == 's')
    fprintf(fp,
            "%u) Current optimization level might use a level of hardware stack.\nYou must add a "
            "hardware stack "
            "allowance for this feature.\n\n",
            num++);
  if (unsigned dbg = md_getDebuggerHwstk(m))
    fprintf(fp,
            "%u) The selected debugger requires %u level%s of hardware stack.\nYou must add a "
            "hardware stack "
            "allowance for this feature.\n\n",
            num++, dbg, plural(dbg));
  vec_destroy(rec), vec_destroy(ext), vec_destroy(sw), vec_destroy(comp);
}

// Returns 1 even when usage cannot be obtained, since that is reported in the text. The closing
// rule is printed in those cases as well.
int stack_guidance_write(FILE *fp, Metadata *m) {
  DB_ASSERT(fp != NULL);
  DB_ASSERT(m != NULL);
  if (!fp || !m) return 0;
  unsigned model = stack_effectiveModel(m);
  fputs("=============================== STACK USAGE GUIDANCE ================================\n\n",
        fp);
  // Names the configured model, while the estimates below are worded after the effective one; the
  // two can differ.
  fprintf(fp, "The program uses a %s stack model.\n\n", stack_modelName(md_getStkopt(m)));
  MdIntLevel *main_level = md_intLevelAt(m, 0);
  if (!level_count(m)) {
    // The estimate needs exactly one root in slot 0, so a missing level, no root or several roots
    // end in the message below instead.
    fputs("Unable to obtain stack usage information\n\n", fp);
  } else if (!main_level || md_ilvl_rootCount(main_level) != 1) {
    fputs("Unable to obtain main() call-graph stack usage\n\n", fp);
  } else {
    MdRoot *root = md_ilvl_rootAt(main_level, 0);
    fputs("The call-graph beginning at main(),\n   ", fp);
    stack_estimate(fp, m, root, true, model);
    fputs("\n\n", fp);
    write_cautions(fp, m, root, model);
  }
  fputs(kRule, fp);
  return 1;
}

// ---- estimates report ----
bool stack_printFunction(MdFunction *f, StackPrintContext *ctx) {
  if (ptrset_contains(ctx->printed, f)) return true;
  // Marked before printing, so a later visit through another call, including a recursive one,
  // returns at once.
  ptrset_add(ctx->printed, f);
  FILE *fp = ctx->fp;
  fprintf(fp, "Function: %s", md_func_getIdent(f));
  if (md_func_isExtern(f))
    fputs(" (external)", fp);
  else if (md_func_isRecursive(f))
    fputs(" (recursive)", fp);
  fputc('\n', fp);
  // Nothing is known about an external function's body, so each field gets the same text and its
  // callees are not read.
  if (md_func_isExtern(f)) {
    for (const char *label : {"    Defined at:     ", "    Hardware stack: ",
                              "    Data stack:     ", "    Calls:          "})
      fprintf(fp, "%sUnknown (external function)\n", label);
    return true;
  }
  const char *src = md_func_getSourceFile(f);
  fprintf(fp, "    Defined at:     line %u in %s\n", md_func_getSourceLine(f), src ? src : "");
  unsigned hw = md_func_getHwStack(f), sw = md_func_getSwStack(f);
  fprintf(fp, "    Hardware stack: %u level%s used\n", hw, plural(hw));
  // A function on the compiled stack has no frame of its own.
  if (md_func_getUsesCstack(f)) {
    fputs("    Data stack:     Uses the compiled stack\n", fp);
  } else {
    fputs("    Data stack:     Uses a software stack\n", fp);
    fprintf(fp, "                    %u byte%s used by its stack frame\n", sw, plural(sw));
  }
  fputs("    Calls:          ", fp);
  uint32_t n = md_func_calleeCount(f);
  if (!n) fputs("Nothing\n", fp);
  for (uint32_t i = 0; i < n; i++) {
    MdCallee *c = md_func_calleeAt(f, i);
    // The first callee follows the "Calls:" label; later ones are padded by 20 columns, the
    // label's width, to line up beneath it.
    if (i) fprintf(fp, "%20s", "");
    fputs(md_func_getIdent(md_callee_getCallee(c)), fp);
    if (md_callee_isArgCall(c))
      fprintf(fp, " (to evaluate function arguments%s)",
              md_callee_isIndirect(c) ? ", and possibly indirectly" : "");
    else if (md_callee_isIndirect(c))
      fputs(" (possibly indirectly)", fp);
    fputc('\n', fp);
  }
  return true;
}

// Prints both ends of the call and always lets the walk go on, so the whole graph is covered.
// Repeats are dropped by the context's set.
static bool stack_visitPrintCall(MdCallee *call, uint32_t, void *arg) {
  StackPrintContext *ctx = (StackPrintContext *)arg;
  stack_printFunction(md_callee_getCaller(call), ctx);
  stack_printFunction(md_callee_getCallee(call), ctx);
  return true;
}

int stack_estimates_write(FILE *fp, Metadata *m) {
  DB_ASSERT(fp != NULL);
  DB_ASSERT(m != NULL);
  if (!fp || !m) return 0;
  // This report uses the effective model for its heading too, so a mixed program is shown as
  // hybrid.
  unsigned model = stack_effectiveModel(m);
  const char *name = stack_modelName(model);
  fputs("=========================== STACK USAGE ESTIMATES REPORT ============================\n\n",
        fp);
  fprintf(fp, "Data Stack Model: %c%s\n", toupper((unsigned char)name[0]), name + 1);
  StackPrintContext ctx = {fp, ptrset_new(nullptr)};
  for (uint32_t s = 0; s < md_intLevelCount(m); s++) {
    MdIntLevel *l = md_intLevelAt(m, s);
    if (!l) continue;
    fprintf(fp, "\nInterrupt-level: %s\n", md_ilvl_getName(l) ? md_ilvl_getName(l) : "");
    if (!md_ilvl_rootCount(l)) {
      fputs("    Unused.\n", fp);
      continue;
    }
    Reasons why = level_reasons(l);
    const char *hw, *sw;
    if (why.any()) {
      // One text serves both totals, because the same reasons make hardware and software usage
      // unknown.
      hw = sw = cache_sprintf("Unknown (due to %s%s%s)", why.recursion ? "recursion" : "",
                              why.recursion && why.external ? " and " : "",
                              why.external ? "calls to external functions" : "");
    } else {
      unsigned h = md_ilvl_getHwStack(l), used = md_ilvl_getSwStack(l),
               alloc = md_ilvl_getSwAlloc(l);
      hw = cache_sprintf("%u level%s", h, plural(h));
      // A zero allocation leaves out the "of" part: 12 used of 64 gives "12 of 64 bytes
      // allocated", and with nothing allocated "12 bytes".
      sw = alloc ? cache_sprintf("%u of %u bytes allocated", used, alloc)
                 : cache_sprintf("%u byte%s", used, plural(used));
    }
    fprintf(fp, "    Estimated total hardware stack: %s\n", hw);
    if (model != STACK_MODEL_COMPILED) fprintf(fp, "    Estimated total software stack: %s\n", sw);
    for (uint32_t i = 0; i < md_ilvl_rootCount(l); i++) {
      MdRoot *r = md_ilvl_rootAt(l, i);
      fputs("ROOT ", fp);
      // The root is printed before the walk so that it follows "ROOT " directly and appears even
      // when it calls nothing.
      stack_printFunction(md_root_getFunction(r), &ctx);
      md_root_walkCalls(r, stack_visitPrintCall, &ctx);
      // Emptied after each root, so a function shared by two roots gets a full block under both.
      ptrset_empty(ctx.printed);
    }
  }
  ptrset_destroy(ctx.printed);
  fputs(kRule, fp);
  return 1;
}
