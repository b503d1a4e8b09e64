// Formatted-I/O feature selection: the metadata run of the code generator
// records which conversions and flags the program uses; the library's
// formatted-output module (and, for C99 with the C99 library, the
// formatted-input module) is rebuilt with only those, into a temp library
// that the normal code generation reads.
#include <cstring>

#include "alert.h"
#include "arglist.h"
#include "chip.h"
#include "driver.h"
#include "install.h"
#include "metadata.h"
#include "pending.h"
#include "strcache.h"
#include "vector.h"

namespace {

// Turns recorded attribute bits into "-D" options and recompiles library modules with them.
// fio_select drives the work: a metadata-only code generation comes first, then collect and
// addMacros fill one list of definitions, and rebuild compiles the module and archives it. The
// result travels through shared state, since rebuild appends the new library to dl.plibs and
// borrows dl.prelist while it compiles. The output module comes before the input module, and a
// failure in the first skips the second.
struct FioRow {
  // A row applies when any bit of its mask is set, so 0xA0 matches on 0x20 or 0x80 alone. Zero
  // ends the table.
  uint64_t mask;
  const char *macro;
};

// Read down the left column, then the right, in ascending mask order.
const FioRow kPrintfC90[] = {{0x1, "SPCSIGN"},
                             {0x2, "MANSIGN"},
                             {0x4, "FILL"},
                             {0x8, "LEFT"},
                             {0x10, "LONG"},
                             {0x20, "ALTERN"},
                             {0x40, "UPCASE"},
                             {0x80, "TEN"},
                             {0x100, "EIGHT"},
                             {0x200, "COUNT"},
                             {0x400, "UNSIGN"},
                             {0x800, "EFMT"},
                             {0x1000, "GFMT"},
                             {0x2000, "FFMT"},
                             {0x4000, "POINTER"},
                             {0x8000, "WIDTH"},
                             {0x10000, "PRECISION"},
                             {0x20000, "STAR"},
                             {0x40000, "STRING"},
                             {0x80000, "CHAR"},
                             {0x100000, "PERCPERC"},
                             {0x200000, "HEXUPCASE"},
                             {0x400000, "HEXLOWCASE"},
                             {0x800000, "CUSTOM_PRINTF"},
                             {0x1000000, "RETVALUE"},
                             {0, nullptr}};

// Two masks, 0x8000 and 0x20000, map to the same width macro, so the definition can appear twice
// with the same text.
const FioRow kPrintfC99[] = {{0x1, "_VFPF_SPCSIGN"},
                             {0x2, "_VFPF_MANSIGN"},
                             {0x4, "_VFPF_FILL"},
                             {0x8, "_VFPF_LEFT"},
                             {0x10, "_VFPF_L"},
                             {0x20, "_VFPF_ALTERN"},
                             {0x40, "_VFPF_UPCASE"},
                             {0x80, "_VFPF_D"},
                             {0x100, "_VFPF_O"},
                             {0x200, "_VFPF_N"},
                             {0x400, "_VFPF_U"},
                             {0x800, "_VFPF_E"},
                             {0x1000, "_VFPF_G"},
                             {0x2000, "_VFPF_F"},
                             {0x4000, "_VFPF_P"},
                             {0x8000, "_VFPF_WIDTH"},
                             {0x10000, "_VFPF_PRECISION"},
                             {0x20000, "_VFPF_WIDTH"},
                             {0x40000, "_VFPF_S"},
                             {0x80000, "_VFPF_C"},
                             {0x100000, "_VFPF_PERC"},
                             {0x200000, "_VFPF_X"},
                             {0x400000, "_VFPF_x"},
                             {0x800000, "_VFPF_CONVERT"},
                             {0x1000000, "_VFPF_RETVALUE"},
                             {0x2000000, "_VFPF_HH"},
                             {0x4000000, "_VFPF_H"},
                             {0x8000000, "_VFPF_LL"},
                             {0x10000000, "_VFPF_J"},
                             {0x20000000, "_VFPF_T"},
                             {0x40000000, "_VFPF_Z"},
                             {0x80000000, "_VFPF_A"},
                             {0, nullptr}};

// The listed order.
const FioRow kScanfC99[] = {
    {0x900000, "_VFSF_CONVERT"}, {0x20000, "_VFSF_FLAGS"}, {0x8000, "_VFSF_WIDTH"},
    {0x2000000, "_VFSF_HH"},     {0x4000000, "_VFSF_H"},   {0x10, "_VFSF_L"},
    {0x8000000, "_VFSF_LL"},     {0x10000000, "_VFSF_J"},  {0x20000000, "_VFSF_T"},
    {0x40000000, "_VFSF_Z"},     {0x80000000, "_VFSF_A"},  {0x800, "_VFSF_E"},
    {0x2000, "_VFSF_F"},         {0x1000, "_VFSF_G"},      {0x80000, "_VFSF_C"},
    {0xA0, "_VFSF_D"},           {0x100, "_VFSF_O"},       {0x200, "_VFSF_N"},
    {0x4000, "_VFSF_P"},         {0x40000, "_VFSF_S"},     {0x400, "_VFSF_U"},
    {0x400000, "_VFSF_X"},       {0x20, "_VFSF_I"},        {0, nullptr}};

// The names of an attribute list as definitions, the values ORed.
uint64_t collect(Vector *names, uint64_t (*value)(Metadata *, const char *), Vector *defines) {
  // The definitions are added even when the values OR to zero; the caller decides by the returned
  // bits whether to use them.
  uint64_t bits = 0;
  for (uint32_t i = 0; i < vec_size(names); i++) {
    const char *n = static_cast<const char *>(vec_elementAt(names, i));
    // One leading underscore is dropped: "_abc" becomes "-Dabc", and "abc" gives the same.
    vec_add(defines, cache_concat("-D", n[0] == '_' ? n + 1 : n));
    bits |= value(driver_md, n);
  }
  return bits;
}

void addMacros(const FioRow *table, uint64_t bits, Vector *defines) {
  // With the C90 table, bits 0x90 select 0x10 and 0x80 and so add "-DLONG" and "-DTEN".
  for (const FioRow *r = table; r->mask; r++)
    if (r->mask & bits) vec_add(defines, cache_concat("-D", r->macro));
}

// Compiles the module with the definitions first in the preprocessor list,
// and puts its p-code into a temp library read with the p-code libraries.
bool rebuild(const char *module, Vector *defines) {
  // The list is changed in place for one compilation, so a copy is kept to put back afterwards.
  Vector *saved = vec_copy(dl.prelist);
  // Inserting from last to first at index 0 keeps the order: A and B end up as A, B, then the old
  // entries.
  for (uint32_t i = vec_size(defines); i-- > 0;)
    vec_insert(dl.prelist, vec_elementAt(defines, i), 0);
  const char *src = cache_pathJoin(reg_path_mods(REG_SOURCES), module);
  bool ok = compile_c_file(src) != 0;
  // The old list returns before the result is tested, so a failed compilation leaves no module
  // definitions behind for later ones.
  vec_destroy(dl.prelist);
  dl.prelist = saved;
  // failed_passes and the alert state are global, so an earlier failure stops the rebuild here as
  // well.
  if (!ok || failed_passes || alert_errorsOccurred()) return false;
  const char *p1 = cache_pathJoin(object_dir, cache_concat(name_stem(src), ".p1"));
  const char *lib = temp_newExt("a");
  arglist_t *l = arglist_new(T_QVARC);
  stage_begin("Library builder");
  arglist_add(l, cmode_arg());
  arglist_add(l, "r");
  arglist_add(l, lib);
  arglist_add(l, p1);
  if (!run_pass(l)) return false;
  // Added only after the librarian has succeeded, so later passes are not handed a library that
  // was never built.
  vec_add(dl.plibs, lib);
  return !failed_passes && !alert_errorsOccurred();
}

} // namespace

bool fio_select(void) {
  // Stopping after the first pass, or having no C library selected, counts as success with nothing
  // to do.
  if (cf.f_pass1 || !(cf.f_runtime & (RT_CLIB | RT_C90LIB))) return true;
  // The code generator gets a joined copy, so dl.pcode and dl.plibs remain separate lists.
  Vector *in = vec_copy(dl.pcode);
  vec_addAll(in, dl.plibs);
  // The returned name serves only as a success flag; what matters is the metadata that the run
  // leaves.
  const char *ok = run_codegen(name_stem(output_base), in, 1);
  vec_destroy(in);
  if (!ok) return false;
  if (!build_driver_modules(1)) return false;
  // RT_C90LIB selects the C90 table even for a C99 program and also rules out the input module.
  bool c99lib = cf.f_std == STD_C99 && !(cf.f_runtime & RT_C90LIB);
  Vector *defines = vec_newDefault();
  uint64_t bits = collect(md_prfAttrNames(driver_md), md_getPrfAttr, defines);
  bool good = true;
  // A program with no recorded output features skips the rebuild, and good stays true.
  if (bits) {
    addMacros(c99lib ? kPrintfC99 : kPrintfC90, bits, defines);
    good = rebuild("common/doprnt.c", defines);
  }
  if (good && c99lib) {
    // Without this the output module's definitions would also reach the input module's
    // compilation.
    vec_removeAll(defines);
    bits = collect(md_scfAttrNames(driver_md), md_getScfAttr, defines);
    if (bits) {
      addMacros(kScanfC99, bits, defines);
      good = rebuild("common/doscan.c", defines);
    }
  }
  vec_destroy(defines);
  return good;
}
