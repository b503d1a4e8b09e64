// Classifying the input files, and the compile and assemble steps.
#include <cerrno>
#include <cstring>
#include <strings.h>

#include "alert.h"
#include "chip.h"
#include "driver.h"
#include "fileid.h"
#include "osdep.h"
#include "strcache.h"
#include "usb.h"
#include "vector.h"

// Sorts input files into the driver's lists by kind, and compiles or assembles sources into
// intermediate files in the object directory. For a C or assembler source, classify_input records
// both the source and the output it will yield, so the p-code and link lists follow the order of
// the inputs. The two step functions return 0 on failure. build_driver_modules puts the extra
// runtime sources through both stages.
uint32_t input_count;

static void add(Vector *v, const char *s) {
  vec_add(v, cache_string(s));
}

// "<dir>/<stem>." of an intermediate file of src.
static const char *baseOf(const char *src) {
  // The one-letter extension x is a placeholder; cutting it off leaves the dot, so callers append
  // a bare extension.
  const char *n = file_in_objdir(src, "x");
  return cache_strn(n, strlen(n) - 1);
}

void classify_input(const char *name) {
  input_count++;
  FileKind k = fileid(name);
  if (!osdep_exists(name) && !(k & FK_TEXT) && !(k & FK_XML)) {
    errno = ENOENT;
    alert_num(141, "intput", name);
  }
  if (fileid_is_asm_fid(k)) {
    add(dl.asrcs, name);
    add(dl.linkin, file_in_objdir(name, ext_obj()));
  } else if ((k & FK_C) || (k & (FK_PRE | FK_I))) {
    add(dl.csrcs, name);
    add(dl.pcode, file_in_objdir(name, "p1"));
  } else if ((k & FK_PCODE) && !(k & FK_LIBRARY)) {
    add(dl.pcode, name);
  } else if (k & FK_LIB_PCODE) {
    add(dl.plibs, name);
    // A library that holds both p-code and objects goes into both lists.
    if (k & FK_LIB_OBJ) add(dl.linkin, name);
  } else if (k & FK_HEX) {
    add(dl.hexin, name);
  } else if (k & FK_XML) {
    char *n = osdep_pathNormalise(name);
    co.s_summarydir = n ? cache_adopt(n) : cache_string(name);
  } else if ((k & FK_OBJNAME) || (k & FK_LIB_OBJ)) {
    add(dl.linkin, name);
  } else {
    alert_num(894, name);
  }
}

int compile_c_file(const char *src) {
  const char *base = baseOf(src);
  bool c99 = cf.f_std == STD_C99;
  // A USB descriptor file is compiled as the C file made from it.
  bool usb = cache_hasSuffixNoCase(src, ".usb");
  if (usb) {
    const char *c = temp_newExt("c");
    if (!usb_generate(src, c)) return 0;
    // base was taken from the .usb name, so the outputs are named after that file and not after
    // the temporary C file.
    src = c;
  }
  if (cf.f_qvannot && !cf.f_genlist && !usb && !run_qvannot(src, cache_concat(base, "lst")))
    return 0;
  // C99 goes straight to clang unless a listing, preprocessed output or dependency work needs the
  // preprocessor run first.
  if (c99 && !cf.f_genlist && !cf.f_pre && !(cf.f_dep & DEP_STOP) && !cf.f_scandep)
    return run_clang_compile(src, base);
  if (!run_preprocess(src, base)) return 0;
  if (cf.f_pre || (cf.f_dep & DEP_STOP)) return 1;
  int ok = c99 ? run_clang_compile(src, base) : run_parser(base);
  if (ok && c99 && cf.f_genlist)
    ok = run_qvannot(cache_concat(base, ext_pre()), cache_concat(base, "p1"));
  return ok;
}

int assemble_file(const char *src, int mode) {
  const char *base = baseOf(src);
  if (!cf.f_P && !cf.f_pre) {
    if (cf.f_dep & DEP_STOP) return 1;
    return run_assembler(base, src, mode);
  }
  if (!run_preprocess(src, base)) return 0;
  if (cf.f_pre || (cf.f_dep & DEP_STOP)) return 1;
  return run_assembler(base, cache_concat(base, ext_pre()), mode);
}

int build_driver_modules(int mode) {
  Vector *srcs = runtime_extra_sources(mode == 1 ? 1 : 0);
  // True when at least one library output is asked for and nothing else; a library together with a
  // hex file gives false.
  bool libsOnly =
      (cf.f_output & (OUT_LIB | OUT_LPP | OUT_A)) && !(cf.f_output & ~(OUT_LIB | OUT_LPP | OUT_A));
  if (!srcs || !vec_size(srcs) || libsOnly || cf.f_pre || (cf.f_dep & DEP_STOP) || cf.f_pass1 ||
      !vec_size(dl.pcode)) {
    if (srcs) vec_destroy(srcs);
    return !failed_passes && !alert_errorsOccurred();
  }
  uint64_t saved = cf.f_opt;
  cf.f_opt &= ~OPT_LOCAL;
  // The loop stops on failed_passes, not on the return values of the steps.
  for (uint32_t i = 0; i < vec_size(srcs) && !failed_passes; i++) {
    const char *s = static_cast<const char *>(vec_elementAt(srcs, i));
    classify_input(s);
    if (is_asm_name(s))
      assemble_file(s, 4);
    else
      compile_c_file(s);
  }
  cf.f_opt = saved;
  vec_destroy(srcs);
  return !failed_passes && !alert_errorsOccurred();
}
