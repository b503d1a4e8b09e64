// Argument builders of the front-end passes (preprocessor, clang, parser,
// listing annotator), the code generator, the assembler and the
// librarian's library output.  Each appends in the documented order and
// hands the list to run_pass.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <strings.h>

#include "alert.h"
#include "chip.h"
#include "chipinfo.h"
#include "debug.h"
#include "driver.h"
#include "fileutils.h"
#include "install.h"
#include "interrupts.h"
#include "memspace.h"
#include "metadata.h"
#include "objread.h"
#include "osdep.h"
#include "outfile.h"
#include "strcache.h"
#include "vector.h"

// Builds the argument list of each tool from the settings that option parsing left in cf, co, dl
// and ci, and runs it. Under C99 clang goes from source to p1 in one step; otherwise
// run_preprocess writes a preprocessed file that run_parser turns into p1. run_codegen makes the
// assembly text that run_assembler takes as input, and run_library_output bundles intermediate or
// object files instead. The code generator also exchanges facts with the driver through the
// metadata file, written before each run and read back after it. The settings must be final before
// the first pass, as some derived text is kept.
const char *cfg_data_file, *cfg_map_file;

static const char *elem(Vector *v, uint32_t i) {
  return static_cast<const char *>(vec_elementAt(v, i));
}

static bool listHas(Vector *v, const char *s) {
  for (uint32_t i = 0; i < vec_size(v); i++)
    if (!strcmp(elem(v, i), s)) return true;
  return false;
}

// Builds the argument on the first call and keeps it, so a later change of cf.f_ccmode has no
// effect. The mode is compared for equality, and a value that matches no row falls back to qrx.
static const char *cmodeArg(void) {
  static const char *arg;
  if (!arg) {
    const char *name = "qrx";
    static const struct {
      uint64_t v;
      const char *n;
    } modes[] = {
        {CC_QRX, "qrx"}, {CC_Y18, "y18"}, {CC_Y18E, "y18e"}, {CC_JXI, "jxi"}, {CC_IAR, "iar"}};
    for (const auto &m : modes)
      if (cf.f_ccmode == m.v) name = m.n;
    arg = cache_concat("--cmode=", name);
  }
  return arg;
}

const char *cmode_arg(void) {
  return cmodeArg();
}

static bool isC99(void) {
  return cf.f_std == STD_C99;
}
// OPT_L0MARK overrides the other bits: a set that holds it counts as not optimising, even though
// it is not zero.
static bool optimising(void) {
  return cf.f_opt && !(cf.f_opt & OPT_L0MARK);
}

// ---------------------------------------------------------------- macros

static void addOptimMacros(arglist_t *l) {
  uint64_t o = cf.f_opt;
  if (o & OPT_SPEED) arglist_addMacro(l, "__OPTIMIZE_SPEED__", nullptr);
  if (o & OPT_SPACE) {
    arglist_addMacro(l, "__OPTIMIZE_SIZE__", nullptr);
    arglist_addMacro(l, "__OPTIMIZE_SPACE__", nullptr);
  }
  if (o == 0) arglist_addMacro(l, "__OPTIMIZE_NONE__", nullptr);
  // OPT_9 is removed from the published flags but not from the test above, so a set holding that
  // bit alone gives 0x0 here without defining __OPTIMIZE_NONE__.
  arglist_addMacro(l, "__OPTIM_FLAGS", cache_sprintf("0x%lX", (unsigned long)(o & ~OPT_9)));
  // Names for the bits that __OPTIM_FLAGS publishes unchanged from cf.f_opt, so these numbers have
  // to stay in step with the OPT_ constants. Several names share a value as aliases.
  static const struct {
    const char *name, *value;
  } fixed[] = {
      {"__OPTIM_NONE", "0x0"},      {"__OPTIM_ASM", "0x1"},        {"__OPTIM_ASMFILE", "0x2"},
      {"__OPTIM_SPEED", "0x20000"}, {"__OPTIM_3", "0x20000"},      {"__OPTIM_SPACE", "0x40000"},
      {"__OPTIM_SIZE", "0x40000"},  {"__OPTIM_S", "0x40000"},      {"__OPTIM_DEBUG", "0x80000"},
      {"__OPTIM_G", "0x80000"},     {"__OPTIM_LOCAL", "0x200000"}, {"__OPTIM_1", "0x100"},
      {"__OPTIM_2", "0x200"}};
  for (const auto &m : fixed)
    arglist_addMacro(l, m.name, m.value);
  // The order of the tests decides when several bits are set: the level-0 mark beats levels 1 and
  // 2, and speed beats space, so speed with space gives 3.
  const char *level = "0";
  if (o & OPT_L0MARK)
    level = "0";
  else if (o & OPT_L1)
    level = "1";
  else if (o & OPT_L2)
    level = "2";
  else if (o & OPT_SPEED)
    level = "3";
  else if (o & OPT_SPACE)
    level = "4";
  arglist_addMacro(l, "__OPTIM_LEVEL", level);
}

static void addRuntimeMacros(arglist_t *l) {
  arglist_addMacro(l, "_QUOR_CODE_", nullptr);
  arglist_addMacro(l, "__STACK_COMPILED", "1");
  arglist_addMacro(l, "__STACK_HYBRID", "2");
  arglist_addMacro(l, "__STACK_REENTRANT", "4");
  // __STACK expands to the name of another macro, so source can compare it with __STACK_HYBRID and
  // the like; hybrid ends up as 2. An unknown model gives 0, which equals none of the three.
  const char *stack = cf.f_stack == STK_COMPILED   ? "__STACK_COMPILED"
                      : cf.f_stack == STK_HYBRID   ? "__STACK_HYBRID"
                      : cf.f_stack == STK_SOFTWARE ? "__STACK_REENTRANT"
                                                   : "0";
  arglist_addMacro(l, "__STACK", stack);
  static const char *const aq[] = {"__ADDRQUAL_IGNORE", "__ADDRQUAL_REQUEST", "__ADDRQUAL_REQUIRE",
                                   "__ADDRQUAL_REJECT"};
  const char *aqName = nullptr;
  // Defines the four names as 1, 2, 4 and 8. __ADDRQUAL is added afterwards, and only if the
  // setting equals exactly one of them.
  for (int i = 0; i < 4; i++) {
    arglist_addMacro(l, aq[i], cache_sprintf("%d", 1 << i));
    if (cf.f_addrqual == (1u << i)) aqName = aq[i];
  }
  if (aqName) arglist_addMacro(l, "__ADDRQUAL", aqName);
  bool modeQV = cf.f_ccmode & (CC_QRX | CC_JXI | CC_IAR);
  if (modeQV) {
    for (const char *m : {"__QV", "__QV8", "__QV__", "__QV8__"})
      arglist_addMacro(l, m, nullptr);
    arglist_addMacro(l, "__QV8_VERSION", "2400");
  }
  if (cf.f_ccmode == CC_JXI) {
    arglist_addMacro(l, "__JXI__", nullptr);
  } else if (cf.f_ccmode == CC_IAR) {
    arglist_addMacro(l, "__IAR__", nullptr);
    arglist_add(l, "--include=iar.h");
  } else if (cf.f_ccmode == CC_QRX) {
    arglist_addMacro(l, "TAL_ZEN_C", nullptr);
  }
  if (modeQV && !isC99()) {
    arglist_addMacro(l, "_QRX_VER_MAJOR_", "11");
    arglist_addMacro(l, "_QRX_VER_MINOR_", "40");
    arglist_addMacro(l, "_QRX_VER_PLVL_", "0");
    arglist_addMacro(l, "_QRX_VER_PATCH_", "48");
  }
  // Here and in the builders below ci is tested first, since it is null when no chip is selected.
  if (ci && ci->c_make && !strcasecmp(ci->c_make, "TEST"))
    arglist_addMacro(l, "_TEST_CHIP_", nullptr);
  if (cf.f_strict) arglist_addMacro(l, "__STRICT", nullptr);
  if (cf.f_runtime & RT_FLP) arglist_addMacro(l, "_HAS_FUNCTIONLEVELPROF_", nullptr);
  arglist_addMacro(l, "__CC_NONE", "0x0");
  arglist_addMacro(l, "__CC_RAM", "0x1");
  if (cf.f_codecov == 1) arglist_addMacro(l, "__CODECOV", "__CC_RAM");
  addOptimMacros(l);
  // An explicit C90 library wins even under C99. Otherwise the library follows the language
  // standard, and without a C library the version is 0.
  const char *clib = "0";
  if (cf.f_runtime & RT_C90LIB || ((cf.f_runtime & RT_CLIB) && !isC99()))
    clib = "1990";
  else if (cf.f_runtime & RT_CLIB)
    clib = "1999";
  arglist_addMacro(l, "_CLIB_VERSION", clib);
}

// ---------------------------------------------------------------- preprocessing

// Output of a preprocessor run; null for none.
static const char *preOutput(const char *src, const char *base, int mode) {
  // Extensions are joined to base with no dot added, so base must already end in one.
  if (mode == 2) return cache_concat(base, "dep");
  if (mode & 4 && mode != 0) return file_in_objdir(src, "d");
  if (cf.f_pre)
    return cf.f_O ? cache_pathJoin(object_dir, stem_with_ext(output_base, ext_pre())) : nullptr;
  return cache_concat(base, ext_pre());
}

// Shared by the preprocessing runs and the clang compile; it returns the list without running it,
// so callers can append more. What mode means depends on the tool: for T_QVPRE it selects a single
// output (0 normal, 2 list, 4 gcc style), while for T_CLANG it is a mask of dependency formats.
// clangSuffix, when set, names the output of a compile.
static arglist_t *preArgs(uint32_t tool, const char *src, const char *base, int mode,
                          const char *clangSuffix) {
  arglist_t *l = arglist_new(tool);
  stage_begin("Preprocessor");
  bool asmSrc = is_asm_name(src);
  if ((cf.f_info & INFO_HEADERS) && !listHas(dl.passZ, "-H")) arglist_add(l, "-H");
  bool zdM = listHas(dl.passZ, "-dM");
  if (tool == T_CLANG) {
    if (cf.f_pre && (cf.f_info & (INFO_DEFINES | INFO_DEFVALS)) && !zdM) arglist_add(l, "-dM");
    if (cf.f_runtime & RT_CMACROS) {
      // Clang predefines __GNUC__, which would send sources down their GCC branches.
      arglist_add(l, "-U__GNUC__");
      arglist_add(l, "-D__CLANG__");
    }
    // The language is stated outright, so clang does not have to guess it from the file extension.
    arglist_add(l, asmSrc ? "--language=assembler-with-cpp" : "--language=c");
    arglist_add(l, "-Wno-gcc-compat");
    arglist_add(l, "-std=c99");
    arglist_add(l, "-Wconversion");
    if (cf.f_ccmode == CC_JXI) arglist_add(l, "-pedantic");
    for (uint32_t i = 0; i < vec_size(dl.passR); i++)
      arglist_add(l, elem(dl.passR, i));
  }
  for (uint32_t i = 0; i < vec_size(dl.prelist); i++)
    arglist_add(l, elem(dl.prelist, i));
  if (tool == T_QVPRE) {
    if (mode == 2) arglist_add(l, "-Llist");
    if (mode == 4) {
      arglist_add(l, "-Lgcc");
      // In this mode the output goes to the object directory under the source's name, so a chosen
      // depfile name has no effect and is reported once.
      if (co.s_depfile) alert_numOnce(2073);
    }
    if (custom_format) arglist_add(l, "-E1");
    if ((mode == 2 || mode == 4) && !(cf.f_dep & DEP_SYS)) arglist_add(l, "--dep_nosys");
  } else {
    if (mode & DEP_LIST) printf("list style depency files are not supported with JXI C mode\n");
    if (mode & DEP_GCC) {
      // -MD lists system headers among the dependencies and -MMD leaves them out. Clang writes
      // this file beside its main output, which is why no separate run is needed.
      arglist_add(l, (cf.f_dep & DEP_SYS) ? "-MD" : "-MMD");
      arglist_add(l, cache_concat("-MF", co.s_depfile ? co.s_depfile : file_in_objdir(src, "d")));
    }
  }
  if (cf.f_runtime & RT_CMACROS) addRuntimeMacros(l);
  if (tool == T_QVPRE) {
    arglist_add(l, asmSrc ? "-N255" : cache_sprintf("-N%u", cf.f_N));
    chip_predefined_macros(src, l, tool);
    arglist_add(l, src);
    arglist_add(l, preOutput(src, base, mode));
  } else {
    chip_predefined_macros(src, l, tool);
    arglist_add(l, src);
    // Mode 0 is passed on purpose: the dependency file is already named by -MF, so -o must name
    // the main output. If that is null, -o is left out and preprocessed text goes to standard
    // output.
    const char *out = clangSuffix ? cache_concat(base, clangSuffix) : preOutput(src, base, 0);
    if (out) arglist_add(l, cache_concat("-o", out));
  }
  if (!asmSrc) arglist_add(l, "--include=language_support.h");
  for (uint32_t i = 0; i < vec_size(dl.passZ); i++)
    if (strcmp(elem(dl.passZ, i), "-dM") && strcmp(elem(dl.passZ, i), "-H"))
      arglist_add(l, elem(dl.passZ, i));
  return l;
}

static int runPre(uint32_t tool, const char *src, const char *base, int mode) {
  arglist_t *l = preArgs(tool, src, base, mode, nullptr);
  if (tool == T_CLANG) {
    arglist_add(l, "-E");
    if (!cf.f_pre && !(cf.f_dep & DEP_STOP) && !is_asm_name(src)) arglist_add(l, "-w");
  } else if (cf.f_pre && (cf.f_info & (INFO_DEFINES | INFO_DEFVALS))) {
    arglist_add(l, "-dM");
  }
  // An output is worked out for T_QVPRE alone, so clang runs record nothing here. The file is
  // recorded even if the pass failed.
  const char *out = tool == T_QVPRE ? preOutput(src, base, mode) : nullptr;
  int ok = run_pass(l);
  if (out) db_zipAdd(out);
  return ok;
}

// The C90 preprocessor makes one kind of output per run, so up to three runs follow each other,
// and the first failure ends the sequence. Clang can write dependencies during a normal run and
// needs just one, except when scanning for dependencies in both formats. Scanning skips the plain
// C90 output.
int run_preprocess(const char *src, const char *base) {
  if (!isC99()) {
    if (!cf.f_scandep && !runPre(T_QVPRE, src, base, 0)) return 0;
    if (cf.f_dep & DEP_LIST && !runPre(T_QVPRE, src, base, 2)) return 0;
    if (cf.f_dep & DEP_GCC && !runPre(T_QVPRE, src, base, 4)) return 0;
    return 1;
  }
  if (cf.f_pre) return runPre(T_CLANG, src, base, 0);
  if (cf.f_scandep) {
    if (cf.f_dep & DEP_LIST && !runPre(T_CLANG, src, base, DEP_LIST)) return 0;
    if (cf.f_dep & DEP_GCC && !runPre(T_CLANG, src, base, DEP_GCC)) return 0;
    return 1;
  }
  return runPre(T_CLANG, src, base, static_cast<int>(cf.f_dep));
}

// ---------------------------------------------------------------- qualifier rows

static void addQualifiers(arglist_t *l, bool clang) {
  enum : uint64_t { ALLM = ~0ull };
  static const struct {
    const char *kw;
    char letter;
    const char *flags;
    unsigned msg;
    uint64_t modes;
    int note; // 0 none, 1 never, 2 address-space row, 3 no EEPROM, 4 EEPROM
  } rows[] = {
      {"__big_endian", '0', "0", 1440, CC_IAR, 0},
      {"const", 'C', "u", 0, ALLM, 0},
      {"volatile", 'V', "", 0, ALLM, 1},
      {"near", 'N', "_", 0, ALLM, 2},
      {"interrupt", 'I', "_", 0, ALLM, 0},
      {"__irq", 'I', "", 0, CC_IAR, 0},
      {"__fiq", 'K', "", 0, CC_IAR, 0},
      {"persistent", 'S', "_", 0, ALLM, 0},
      {"__no_init", 'S', "", 0, CC_IAR, 0},
      {"inline", 'T', "_", 0, ALLM, 0},
      {"__pack", 'Q', "", 0, CC_QRX | CC_JXI, 0},
      {"reentrant", 'R', "_", 0, ALLM, 0},
      {"software", 'R', "_", 0, ALLM, 0},
      {"nonreentrant", 'J', "_", 0, ALLM, 0},
      {"compiled", 'J', "_", 0, ALLM, 0},
      {"__discrete", 'U', "", 0, ALLM, 0},
      {"__minqcg", 'A', "x", 0, ALLM, 0},
      {"eeprom", 'E', "_0", 1479, ALLM, 3},
      {"eeprom", 'E', "_", 0, ALLM, 4},
      {"low_priority", 'L', "_", 0, ALLM, 0},
      {"high_priority", 'H', "_", 0, ALLM, 0},
      {"__invariant", '0', "0", 1512, ALLM, 0},
      {"__stable", '0', "0", 1512, ALLM, 0},
      {"restrict", '0', "0", 0, CC_QRX | CC_JXI, 0},
      {"bank0", 'W', "_s", 0, ALLM, 2},
      {"bank1", 'X', "_s", 0, ALLM, 2},
      {"bank2", 'Y', "_s", 0, ALLM, 2},
      {"bank3", 'Z', "_s", 0, ALLM, 2},
      {"bdata", 'B', "_", 0, CC_QRX, 2},
      {"far", 'F', "u_", 0, ALLM, 0},
      {"__rom", 'P', "u", 0, CC_QRX | CC_JXI, 0},
      {"__ram", 'M', "u", 0, CC_QRX | CC_JXI, 0},
  };
  // With no chip selected this is false, so the row for chips without EEPROM is used. Exactly one
  // of the two eeprom rows is sent.
  bool eeprom = ci && chip_hasEEPROM(ci);
  for (const auto &r : rows) {
    if (r.note == 1) continue;
    // Value 0x8 is the reject setting; near, bdata and the bank qualifiers are then not announced
    // to the front end.
    if (r.note == 2 && cf.f_addrqual == 0x8) continue;
    if (!(r.modes & cf.f_ccmode)) continue;
    if ((r.note == 3 && eeprom) || (r.note == 4 && !eeprom)) continue;
    // The clang driver hands the argument that follows -Xclang to its front end, so the marker is
    // needed again before each row.
    if (clang) arglist_add(l, "-Xclang");
    // If the chip keeps the default letter, the const row becomes "-QCu,0,const" and the near row
    // "-QN_,0,near".
    arglist_addf(l, "-Q%c%s,%u,%s", chip_qualifier_letter(r.kw, r.letter), r.flags, r.msg, r.kw);
  }
}

// ---------------------------------------------------------------- clang, parser, annotator

int run_clang_compile(const char *src, const char *base) {
  // One clang run preprocesses, writes any dependency file and parses, so no preprocessed file is
  // needed. The suffix puts the result in base plus "p1".
  arglist_t *l = preArgs(T_CLANG, src, base, static_cast<int>(cf.f_dep), "p1");
  stage_begin("Parser");
  arglist_add(l, "-S");
  if (cf.f_opt & OPT_LOCAL) arglist_add(l, "-Xclang"), arglist_add(l, "--minqcg");
  if (cf.f_shroud) arglist_add(l, "-Xclang"), arglist_add(l, "--shroud");
  addQualifiers(l, true);
  if (co.s_smartioformat)
    arglist_add(l, "-Xclang"), arglist_add(l, cache_concat("--smartioformat=", co.s_smartioformat));
  const char *out = cache_concat(base, "p1");
  int ok = run_pass(l);
  db_zipAdd(out);
  return ok;
}

static const char *cfgArg(void) {
  // Without a data file the argument says so outright instead of being left out.
  return cfg_data_file ? cache_concat("--cfgdata=", cfg_data_file) : "--cfgdata=disabled";
}

// Reads the file that the preprocessing run left at base plus ext_pre(), so that step must have
// succeeded first. The last three arguments are positional: the input, the p1 output in the object
// directory and a temporary file.
int run_parser(const char *base) {
  arglist_t *l = arglist_new(T_QVFRONT);
  stage_begin("Parser");
  arglist_add(l, cmodeArg());
  if (cf.f_parser == 0x2)
    arglist_add(l, "--richp1");
  else if (cf.f_leanp1)
    arglist_add(l, "--leanp1");
  arglist_add(l, "-Tunsupported,s");
  arglist_add(l, "-Tdeprecated");
  arglist_add(l, "-Taddress,i");
  arglist_add(l, "--longlong=0");
  addQualifiers(l, false);
  arglist_add(l, "-v");
  arglist_addf(l, "-N%u", cf.f_N);
  if (custom_format) arglist_add(l, "-E1");
  // Shrouding takes precedence: -S is not passed along with it even when assembler output or a
  // listing was asked for.
  if (cf.f_shroud)
    arglist_add(l, "--shroud");
  else if (cf.f_S || cf.f_genlist)
    arglist_add(l, "-S");
  if (cf.f_strict) arglist_add(l, "-strict");
  if (cf.f_proto) arglist_add(l, cache_sprintf("-p%spro", base));
  if (cf.f_ccmode & (CC_QRX | CC_JXI | CC_IAR)) arglist_add(l, "-u");
  arglist_add(l, "-fp");
  if (cfg_data_file) {
    arglist_add(l, cfgArg());
    if (cfg_map_file) arglist_add(l, cache_concat("--cfgmap=", cfg_map_file));
  } else {
    arglist_add(l, "--cfgdata=disabled");
    arglist_add(l, "--cfgmap=disabled");
  }
  for (uint32_t i = 0; i < vec_size(dl.passR); i++)
    arglist_add(l, elem(dl.passR, i));
  if (cf.f_opt & OPT_LOCAL) arglist_add(l, "--minqcg");
  front_end_chip_args(l);
  arglist_add(l, cache_concat(base, ext_pre()));
  const char *out = cache_pathJoin(object_dir, cache_concat(name_stem(base), ".p1"));
  arglist_add(l, out);
  const char *extra = temp_new();
  arglist_add(l, extra);
  int ok = run_pass(l);
  db_zipAdd(out);
  db_zipAdd(extra);
  // When p1 is the requested product, a failed run must not leave a partial file that looks
  // finished.
  if (!ok && cf.f_pass1) file_remove(out);
  // The parser wrote the raw prototypes to this path; they are reordered in place, and only once a
  // successful run has completed the file.
  if (ok && cf.f_proto && !cf.f_getoption)
    proto_rewrite(cache_sprintf("%spro", base), name_stem(base));
  return ok;
}

int run_qvannot(const char *in, const char *out) {
  arglist_t *l = arglist_new(T_QVANNOT);
  arglist_add(l, in);
  arglist_add(l, out);
  return run_pass(l);
}

// ---------------------------------------------------------------- prototypes

static int lineCompare(const void *a, const void *b) {
  // The sort passes pointers to the elements, hence the extra dereference.
  return strcmp(*static_cast<const char *const *>(a), *static_cast<const char *const *>(b));
}

// The line cut at the "(" that opens the parameter list before its last
// ";", completed with "();"; a line without one stays as it is.
static const char *oldStyle(const char *line) {
  const char *semi = strrchr(line, ';');
  if (!semi) return line;
  int depth = 0;
  // Walks back from the last ";" counting brackets, so nested parameter lists are stepped over.
  // For "extern int f(int (*)(void));" the depth returns to 0 at the bracket after f, giving
  // "extern int f();".
  for (const char *p = semi; p > line;) {
    p--;
    if (*p == ')')
      depth++;
    else if (*p == '(' && depth > 0 && --depth == 0)
      return cache_sprintf("%.*s();", (int)(p - line), line);
  }
  return line;
}

// Writes the lines from..to-1 twice, first as full prototypes and then in old style, under one
// conditional. An empty range still gives a complete, empty block.
static void protoBlock(FILE *f, Vector *lines, uint32_t from, uint32_t to) {
  fputs("#if        PROTOTYPES\n", f);
  for (uint32_t i = from; i < to; i++)
    fprintf(f, "%s\n", elem(lines, i));
  fputs("#else /* PROTOTYPES */\n", f);
  for (uint32_t i = from; i < to; i++)
    fprintf(f, "%s\n", oldStyle(elem(lines, i)));
  fputs("#endif /* PROTOTYPES */\n\n", f);
}

// Rewrites the file in place: all lines are read and the input closed before the new text, built
// in memory, is written to the same path. Failures are printed and not returned to the caller.
void proto_rewrite(const char *path, const char *stem) {
  FILE *in = fopen(path, "r");
  if (!in) {
    printf("%s: %s\n", path, strerror(errno));
    return;
  }
  Vector *lines = vec_newDefault();
  for (const char *line; (line = cache_getLine(in));)
    vec_add(lines, cache_strn(line, strcspn(line, "\r\n")));
  fclose(in);
  vec_sort(lines, lineCompare);
  uint32_t split = 0;
  // Depends on the sort above. Extern lines come before static ones, so the first line that starts
  // with "s" opens the static block; three extern and two static lines give 3. A line starting
  // with a later letter would land in the static block.
  while (split < vec_size(lines) && elem(lines, split)[0] != 's')
    split++;
  char *tmp = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&tmp, &len);
  fprintf(f, "/* Prototypes from %s.c */\n\n", stem);
  fputs("/* extern functions - include these in a header file */\n\n", f);
  protoBlock(f, lines, 0, split);
  fprintf(f, "/* static functions - include these in %s.c only */\n\n", stem);
  protoBlock(f, lines, split, vec_size(lines));
  // The memory stream must be closed before tmp and len are used, since their final values are set
  // then. The buffer belongs to this function and is freed at the end.
  fclose(f);
  vec_destroy(lines);
  OutFile *out = outfile_open(path, "w");
  if (!out) {
    printf("%s: %s\n", path, strerror(errno));
  } else {
    fwrite(tmp, 1, len, out->fp);
    if (!outfile_commit(out)) printf("%s: %s\n", path, strerror(errno));
  }
  free(tmp);
}

// ---------------------------------------------------------------- code generator

// A library name completed in the library directory (".lpp" or ".a").
static const char *libraryPath(const char *name) {
  if (osdep_isAbsPath(name)) return cache_string(name);
  const char *base = reg_mkpath(REG_LIB, name);
  const char *first = cache_concat(base, gcc_names ? ".a" : ".lpp");
  const char *second = cache_concat(base, gcc_names ? ".lpp" : ".a");
  // Tries the extension that fits the naming style, then the other. If neither exists the
  // preferred path is kept, so that the error names it.
  const char *p = osdep_exists(first) ? first : osdep_exists(second) ? second : first;
  if (!osdep_exists(p)) {
    errno = ENOENT;
    alert_num(141, "library", p);
  }
  return p;
}

static void addLibraries(arglist_t *l, Vector *names) {
  for (uint32_t i = 0; i < vec_size(names); i++)
    arglist_add(l, libraryPath(elem(names, i)));
}

// Runs the code generator and returns the path of the assembly text, or null if the pass failed.
// The metadata-only run sends its assembly to a temporary file. Both kinds of run write driver_md
// to co.s_metadata and load it again afterwards, so a later run works with what the earlier one
// found.
const char *run_codegen(const char *stem, Vector *inputs, int metadataOnly) {
  arglist_t *l = arglist_new(T_CODEGEN);
  stage_begin("Code generator");
  uint64_t o = cf.f_opt;
  arglist_add(l, cmodeArg());
  // Any of OPT_9, speed or space selects level 9. Space wins over speed here, unlike in
  // __OPTIM_LEVEL: both together give "-Og9s", OPT_9 alone "-Og9" and none of them "-Og1".
  arglist_addf(l, "-Og%d%s", (o & (OPT_9 | OPT_SPEED | OPT_SPACE)) ? 9 : 1,
               (o & OPT_SPACE)   ? "s"
               : (o & OPT_SPEED) ? "f"
                                 : "");
  if (cf.f_codecov == 1) arglist_add(l, "--codecov=ram");
  static const char *const cache[] = {"--cacheconst=auto", "--cacheconst=off", "--cacheconst=on"};
  // The range test keeps an unexpected setting from reading past the three names; it falls back to
  // auto.
  arglist_add(l, cache[cf.f_cacheconst < 3 ? cf.f_cacheconst : 0]);
  arglist_add(l, isC99() ? "--std=c99" : "--std=c90");
  if (reg_get_c_stdlib()) arglist_add(l, cache_concat("--stdlib=", reg_get_c_stdlib()));
  if (!(o & (OPT_SPEED | OPT_SPACE))) arglist_add(l, "-q");
  if (custom_format) arglist_add(l, "-E1");
  if (metadataOnly) {
    arglist_add(l, "-w9");
  } else {
    arglist_add(l, cache_sprintf("-D%ssdb",
                                 cache_concat(cache_pathJoin(output_dir, name_stem(stem)), ".")));
    // The value comes from driver_md, which is refilled after each run, so the final run can use
    // what the metadata run recorded.
    arglist_addf(l, "--interrupts=%llu",
                 (unsigned long long)md_getGenAttr(driver_md, "any_interrupts___"));
  }
  if (cf.f_maxikor) arglist_add(l, "--maxikor");
  if (ci) arglist_add(l, ivtinit_arg());
  if (ci) {
    arglist_add(l, cache_concat("-C", ci->c_file));
    arglist_add(l, cache_concat("-PKOR", ci->c_name));
  }
  // The memory classes with free space, one row each.
  for (mem_space *s = driver_spaces; s; s = s->next)
    for (mem_class *c = s->classes; c; c = c->next)
      if (class_free_size(c))
        arglist_addf(l, "-PMS%u:%s:%lX@%s", s->number, s->name,
                     static_cast<unsigned long>(c->flags), class_linker_spec(c, nullptr, c->name));
  if (cfg_data_file) {
    arglist_add(l, cfgArg());
    arglist_add(l, "--cfgprefix=__CFG_");
  } else {
    arglist_add(l, "--cfgdata=disabled");
  }
  arglist_add(l, cache_concat("--cgen_inc=", cache_pathJoin(reg_path_mods(REG_INCLUDE), "proc")));
  // The hybrid model differs between the runs: the metadata run is given auto, the final one
  // compiled.
  if (cf.f_stack == STK_HYBRID)
    arglist_add(l, metadataOnly ? "--stack=auto" : "--stack=compiled");
  else if (cf.f_stack == STK_SOFTWARE)
    arglist_add(l, "--stack=reentrant");
  else
    arglist_add(l, "--stack=compiled");
  if (o & OPT_LOCAL) arglist_add(l, "--minqcg=all");
  codegen_chip_args(l);
  const char *asmOut;
  // The text goes to the output directory in two cases: -S without optimisation, or RT_KEEP
  // without -S. With -S and optimisation it stays temporary, because the assembler pass then
  // writes the final assembly file.
  if (metadataOnly) {
    arglist_add(l, "-fp");
    asmOut = tmp_asm;
  } else if ((cf.f_S && optimising()) || (!cf.f_S && !(cf.f_runtime & RT_KEEP))) {
    asmOut = tmp_asm;
  } else {
    asmOut = cache_pathJoin(output_dir, stem_with_ext(stem, ext_asm()));
  }
  arglist_add(l, cache_concat("-A", asmOut));
  arglist_add(l, cache_concat("--funcdat=", tmp_funcdat));
  static const char *const aq[] = {"--addrqual=ignore", "--addrqual=request", "--addrqual=require",
                                   "--addrqual=reject"};
  for (int i = 0; i < 4; i++)
    if (cf.f_addrqual == (1u << i)) arglist_add(l, aq[i]);
  static const struct {
    uint64_t bit;
    const char *arg;
  } rt[] = {{RT_KEEP, "--runtime=keep"},
            {RT_INIT, "--runtime=init"},
            {RT_CLEAR, "--runtime=clear"},
            {RT_FLP, "--runtime=flp"}};
  for (const auto &r : rt)
    if (cf.f_runtime & r.bit) arglist_add(l, r.arg);
  if (cf.f_debugflp) arglist_add(l, "--debugflp");
  if (cf.f_runtime & RT_CONFIG) arglist_add(l, "--runtime=config");
  // The long-long bits: 1 for a 64-bit long long (C99; the metadata run,
  // which finds the types, always has it), 2 when long long types were
  // found. Only both make long long 8 bytes in the code generation, as the
  // front end's sizes have it under C99.
  bool longlongs = md_getGenAttr(driver_md, "any_longlongs___") != 0;
  // Under C90 this gives 2 when long long types were found and 1 when not; under C99 it gives 3
  // and 1.
  arglist_addf(l, "--ll=%d", (!longlongs || isC99() ? 1 : 0) | (longlongs ? 2 : 0));
  if (!metadataOnly && ci && ci->volsfrs) {
    const char *v = nullptr;
    // Joins the ranges with commas and no trailing one: F80 to F83 followed by F90 to F90 becomes
    // "F80h-F83h,F90h-F90h".
    for (discrete_range *r = ci->volsfrs; r; r = r->next) {
      const char *one = cache_sprintf("%Xh-%Xh", r->lo, r->hi);
      v = v ? cache_sprintf("%s,%s", v, one) : one;
    }
    arglist_add(l, cache_concat("--volsfrs=", v));
  }
  if (ci) arglist_add(l, undefints_arg());
  arglist_add(l, cf.f_pragmaconfig == 0x1 ? "--pragmaconfig=driver" : "--pragmaconfig=as");
  // The check has to come before the write, which would otherwise replace the file before it could
  // be refused.
  driver_checkOutput(co.s_metadata);
  if (!md_writeFile(driver_md, co.s_metadata)) alert_num(141, "metadata", co.s_metadata);
  arglist_add(l, cache_concat("--md=", co.s_metadata));
  obj_codegen_rows(l); // what the object reader learnt of the link inputs
  for (uint32_t i = 0; i < vec_size(inputs); i++)
    arglist_add(l, elem(inputs, i));
  // When the run stops at p1 no libraries are looked up, so a missing one is not reported.
  if (!cf.f_pass1) {
    Vector *chipLibs = chip_libraries();
    addLibraries(l, chipLibs);
    vec_destroy(chipLibs);
    addLibraries(l, dl.libsCodegen);
    arglist_add(l, libraryPath(chip_intlib_name()));
    if (cf.f_runtime & (RT_CLIB | RT_C90LIB)) arglist_add(l, libraryPath(chip_stdlib_name()));
    Vector *extra = chip_extra_libraries();
    addLibraries(l, extra);
    vec_destroy(extra);
  }
  // After a failed pass the metadata file is not read back, and driver_md keeps what it held
  // before the run.
  if (!run_pass(l)) return nullptr;
  FILE *rf = fopen(co.s_metadata, "r");
  if (!rf || !md_read(driver_md, rf)) {
    const char *why = rf ? md_strerror(md_getError(driver_md)) : strerror(errno);
    if (rf) fclose(rf);
    alert_num(414, cache_sprintf("metadata file (%s): %s", co.s_metadata, why));
  }
  fclose(rf);
  // Needs the metadata just read, so it has to follow md_read.
  merge_metadata_errata();
  db_zipAddAs(co.s_metadata, "Metadata post-cgen");
  return asmOut;
}

// ---------------------------------------------------------------- assembler

int run_assembler(const char *base, const char *input, int mode) {
  // mode is a set of bits that steers the switches below: 2 and 16 drop -v, 8 adds -no_trans, and
  // 2, 4 and 8 decide which optimisation bits count. Exactly 1 or 17 means startup code.
  arglist_t *l = arglist_new(T_ASM);
  stage_begin("Assembler");
  uint64_t o = cf.f_opt;
  arglist_add(l, cmodeArg());
  if (!(mode & (2 | 16))) arglist_add(l, "-v");
  if (custom_format) arglist_add(l, "-E1");
  if (cf.f_S) arglist_add(l, "-a");
  obj_B_rows(l);
  bool startup = mode == 1 || mode == 17;
  // The bare "-o" is a switch of its own, distinct from the "-o" joined to the output name further
  // down. It is withheld from startup code and whenever code coverage is on.
  if (!startup && !cf.f_codecov &&
      (((mode & 2) && (o & (OPT_ASM | OPT_SPEED | OPT_SPACE))) ||
       ((mode & (4 | 8)) && (o & OPT_ASMFILE))))
    arglist_add(l, "-o");
  arglist_add(l, cfgArg());
  if (cf.f_maxikor) arglist_add(l, "--maxikor");
  if (mode & 8) arglist_add(l, "-no_trans");
  if (ci) arglist_add(l, cache_concat("-C", ci->c_file));
  arglist_add(l, "-ver=V2.40");
  // The user's extra assembler arguments are not applied to startup code.
  if (!startup)
    for (uint32_t i = 0; i < vec_size(dl.passA); i++)
      arglist_add(l, elem(dl.passA, i));
  if (cf.f_genlist) arglist_add(l, cache_sprintf("-l%slst", base));
  // The debug part carries its own comma, so debug with space gives "--opt=debug,space", debug
  // alone "--opt=debug," and neither "--opt=".
  arglist_add(l, cache_sprintf("--opt=%s%s", (o & OPT_DEBUG) ? "debug," : "",
                               (o & OPT_SPACE)   ? "space"
                               : (o & OPT_SPEED) ? "speed"
                                                 : ""));
  assembler_chip_args(l);
  const char *out = cache_concat(base, cf.f_S ? ext_asm() : ext_obj());
  arglist_add(l, cache_concat("-o", out));
  arglist_add(l, input);
  int ok = run_pass(l);
  db_zipAdd(out);
  if (startup) db_zipAdd(input);
  db_zipAdd(cache_concat(base, "lst"));
  db_zipAdd(cache_concat(base, "rlf"));
  // Removes a partial object file so that a later step cannot pick it up; with -S the text is left
  // in place.
  if (!ok && !cf.f_S) file_remove(out);
  return ok;
}

// ---------------------------------------------------------------- librarian

int run_library_output(int pcode) {
  arglist_t *l = arglist_new(T_QVARC);
  stage_begin("Library builder");
  arglist_add(l, cmodeArg());
  // The extra arguments come first, as the "r" command must be followed directly by the library
  // name and then its members.
  for (uint32_t i = 0; i < vec_size(dl.passT); i++)
    arglist_add(l, elem(dl.passT, i));
  arglist_add(l, "r");
  bool a = gcc_names || (cf.f_output & OUT_A);
  arglist_add(l, output_name(a ? "a" : pcode ? "lpp" : "lib"));
  // With OUT_A both lists go into the same library, intermediate files first. Without it pcode
  // selects one of the two.
  if (pcode || (cf.f_output & OUT_A))
    for (uint32_t i = 0; i < vec_size(dl.pcode); i++)
      arglist_add(l, elem(dl.pcode, i));
  if (!pcode || (cf.f_output & OUT_A))
    for (uint32_t i = 0; i < vec_size(dl.linkin); i++)
      arglist_add(l, elem(dl.linkin, i));
  return run_pass(l);
}
