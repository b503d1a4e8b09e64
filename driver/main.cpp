// The compiler driver's main: one whole build, step by step, ending in
// cleanup.  Every decision is taken in this order; a later step reads what
// an earlier one set.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <strings.h>

#include "alert.h"
#include "cfgdata.h"
#include "chip.h"
#include "chipinfo.h"
#include "cmdline.h"
#include "config.h"
#include "debug.h"
#include "driver.h"
#include "fileid.h"
#include "fileutils.h"
#include "install.h"
#include "keywords.h"
#include "memspace.h"
#include "metadata.h"
#include "osdep.h"
#include "pending.h"
#include "printers.h"
#include "strcache.h"
#include "vector.h"

static void outputHook(const char *line) {
  fputs(line, stderr);
  fflush(stderr);
}

// Every input name goes into two lists. main empties and drops dl.files once each name is
// classified, while dl.inputs stays for later use.
static void fileCallback(const char *name) {
  vec_add(dl.files, cache_string(name));
  vec_add(dl.inputs, cache_string(name));
}

// Whether a word would be read as --std=c99 by the option parser.
static bool isStdC99(const char *w) {
  // The dashes must match exactly; the option name and its value ignore case. So "--STD=C99" is a
  // hit, but "-std=c99" and "--std=c99x" are not.
  if (strncmp(w, "--", 2) || strncasecmp(w + 2, "std=", 4)) return false;
  return !strcasecmp(w + 6, "c99");
}

// The scan starts at 1 because word 0 holds the program name. A null list counts as no match.
static bool anyStdC99(char **words) {
  for (int i = 1; words && words[i]; i++)
    if (isStdC99(words[i])) return true;
  return false;
}

// The C99 pre-flag: any word of the option variable, the option file or
// the command line that the parser reads as --std=c99.
static int prescanC99(void) {
  // This runs ahead of the real option parse because options_prepare needs the answer to set up
  // the options. The first source with a match ends the search.
  for (uint32_t i = 0; i < vec_size(driver_args); i++)
    if (isStdC99(static_cast<const char *>(vec_elementAt(driver_args, i)))) return 1;
  if (const char *env = getenv("QV8_OPTIONS"))
    if (anyStdC99(read_args(env, "QV8"))) return 1;
  if (FILE *f = fopen(".QV8_OPTIONS", "r")) {
    char *buf = static_cast<char *>(xmalloc(16384));
    size_t n = fread(buf, 1, 16383, f);
    fclose(f);
    // Line ends and zero bytes become blanks, so the whole file splits into words as if it were
    // one line. Text past the first 16383 bytes is not looked at.
    for (size_t i = 0; i < n; i++)
      if (buf[i] == '\r' || buf[i] == '\n' || buf[i] == 0) buf[i] = ' ';
    bool hit = anyStdC99(read_args(buf, "QV8"));
    free(buf);
    if (hit) return 1;
  }
  return 0;
}

// Null for an empty list, which lets main try one list after another for a name.
static const char *first(Vector *v) {
  return vec_size(v) ? static_cast<const char *>(vec_elementAt(v, 0)) : nullptr;
}

// Settles the widths of float and double after parsing. With the C99 library a 24-bit choice is
// reported and the sizes are left alone; otherwise the sizes are adjusted here.
static void floatSizes(void) {
  bool c99lib = cf.f_std == STD_C99 && !(cf.f_runtime & RT_C90LIB);
  if (c99lib) {
    if (cf.f_float == FL_24 || cf.f_double == FL_24) alert_num(2047);
  } else {
    // FL_DOUBLE means "same as double" and is resolved first, so that the next test compares real
    // widths. A 32-bit float with a 24-bit double would make double the narrower type, so double
    // is raised to 32 with a message.
    if (cf.f_float == FL_DOUBLE) cf.f_float = cf.f_double;
    if (cf.f_float == FL_32 && cf.f_double == FL_24) {
      alert_num(1371, 32);
      cf.f_double = FL_32;
    }
  }
  // This check applies whichever library is in use and looks at the sizes after the adjustment
  // above. Both sizes at 24 bits give the message twice.
  if (cf.f_ccmode == CC_JXI) {
    if (cf.f_float == FL_24) alert_num(2034);
    if (cf.f_double == FL_24) alert_num(2034);
  }
}

// Normalises the optimisation word so that later steps see no contradictory bits. It must run
// before main derives the metadata level and before compileAndLink tests OPT_L0MARK.
static void optimisationWord(void) {
  uint64_t o = cf.f_opt;
  bool skip = false;
  if ((o & OPT_SPEED) && (o & OPT_SPACE)) {
    // Speed and space exclude each other. A word with all bits set resolves to space and bypasses
    // the level defaults; any other word with both bits keeps speed.
    if (o == ~0ull) {
      o = ~OPT_SPEED;
      skip = true;
    } else {
      o &= ~OPT_SPACE;
    }
  }
  if (!skip) {
    // A word without a level gets the default one. For example, 0 becomes OPT_L1 | OPT_L0MARK,
    // gains OPT_ASM, then loses it again because OPT_L0MARK rules it out. OPT_ASM on its own is
    // replaced by a fixed word instead.
    if (o == OPT_ASM) {
      o = 0x10001;
    } else {
      if (!(o & OPT_LEVELS)) o |= OPT_L1 | OPT_L0MARK;
      o |= OPT_ASM;
    }
    if (o & OPT_L0MARK) o &= ~OPT_ASM;
  }
  if (o & OPT_STABLE) {
    o &= ~OPT_STABLE;
    alert_num(1511);
  }
  cf.f_opt = o;
}

// Fills the include slots, which buildSteps appends to dl.prelist in index order, so a lower slot
// comes earlier. Empty slots are skipped there.
static void includeSlots(void) {
  bool c99 = cf.f_std == STD_C99;
  reg_set_c_stdlib(!c99 || (cf.f_runtime & RT_C90LIB) ? "c90" : "c99");
  const char *opt = c99 ? "-isystem" : "-I";
  // Once this has run, RT_C90LIB can be set only together with C99, so later tests of the bit need
  // not check the language again.
  if (!c99) cf.f_runtime &= ~RT_C90LIB;
  // The installation's path is fetched before a pack can redirect REG_INCLUDE. Slots 3 and 4
  // therefore keep the installation's headers, behind the pack's in slots 0 and 1.
  const char *inc = reg_path_mods(REG_INCLUDE);
  if (cf.f_runtime & RT_CINC) include_slot[2] = cache_concat(opt, reg_path_mods(REG_STDINCLUDE));
  include_slot[4] = cache_concat(opt, inc);
  include_slot[3] = cache_concat(opt, cache_pathJoin(inc, "proc"));
  if (co.s_dfp) {
    // The pack's tree takes the place of the installation for headers.
    const char *pack = cache_pathJoin(co.s_dfp, "kor");
    if (!reg_set_path(REG_INCLUDE, pack)) alert_num(1180, pack);
    const char *dir = reg_path_mods(REG_INCLUDE);
    include_slot[1] = cache_concat(opt, dir);
    include_slot[0] = cache_concat(opt, cache_pathJoin(dir, "proc"));
  }
  // When the standard headers share the main include directory, slot 2 would only repeat slot 4.
  if (include_slot[2] && !strcmp(include_slot[2], include_slot[4])) include_slot[2] = nullptr;
}

static void errataReport(void) {
  if (cf.f_quiet || !ci || !ci->errata) return;
  alert_num(1233, ci->c_name);
  // The table ends at an entry with null names. A keyword is listed when it shares at least one
  // bit with f_errata, under its description if it has one.
  for (ozopt_kw_t *k = kw_errata; k->names; k++)
    if (cf.f_errata & static_cast<uint64_t>(k->value))
      alert_num(1234, k->desc ? k->desc : k->names);
}

static void recordBuiltins(void) {
  static const char *const fns[] = {"_nop",
                                    "_delay",
                                    "_delaywdt",
                                    "_delay3",
                                    "__va_start",
                                    "__va_arg",
                                    "__builtin_enum_label",
                                    "__builtin_ittype",
                                    "__builtin_unique_id",
                                    "__builtin_memcpy",
                                    "__builtin_software_breakpoint"};
  for (const char *f : fns)
    vec_add(dl.builtins, f);
  if (cf.f_runtime & RT_CMACROS)
    for (const char *m :
         {"_QUOR_CODE_", "__QV", "__QV8", "__QV__", "__QV8__", "TAL_ZEN_C", "_HAS_INT24"})
      compiler_info_addMacro(m, nullptr);
}

// The common end of a build. It does not return, so a caller can use it to abandon the remaining
// steps; a failed pass makes the exit status 1.
[[noreturn]] static void finish(void) {
  if (cf.f_time && stage_active()) stage_printTimes();
  cleanup(failed_passes ? 1 : 0);
}

// The configuration-bit database: off for a test device without an alias;
// otherwise its file must exist.
static void configData(void) {
  if (!ci) return;
  if (chip_isTestMake(ci) && !ci->c_alias) {
    cfg_disable();
    return;
  }
  const char *data = config_cfgdata_path(nullptr);
  if (!data) return;
  cfg_data_file = data;
  // The map file is optional: a missing one is passed over and the database still starts.
  const char *map = config_cfgmap_path(nullptr);
  if (map && osdep_exists(map)) cfg_map_file = map;
  cfg_init(data);
}

// Sends messages to the error file if one was named, else to standard output. Both streams are
// flushed first, because text still buffered would otherwise come out at the new destination.
static void pointStderr(void) {
  fflush(stdout);
  fflush(stderr);
  if (co.errfile) {
    fflush(co.errfile);
    dup2(fileno(co.errfile), 2);
  } else {
    dup2(1, 2);
  }
  if (custom_format) {
    // The buffers are static because the streams go on using them after this function returns.
    static char outBuf[1024], errBuf[1024];
    setvbuf(stdout, outBuf, _IOLBF, sizeof outBuf);
    setvbuf(stderr, errBuf, _IOLBF, sizeof errBuf);
  }
}

// The p-code files and libraries the code generator reads.
static Vector *codegenInputs(void) {
  // A copy is extended, so dl.pcode itself does not gain the libraries. The caller destroys the
  // returned vector.
  Vector *v = vec_copy(dl.pcode);
  vec_addAll(v, dl.plibs);
  return v;
}

// Code generation and everything after it, in order.
static void compileAndLink(void) {
  bool pcode = vec_size(dl.pcode) || vec_size(dl.plibs);
  if (!cf.f_pre) obj_order_files(dl.linkin);
  if (!failed_passes && !alert_errorsOccurred() && !cf.f_pre && !(cf.f_dep & DEP_STOP) && pcode &&
      !cf.f_pass1) {
    // If the C library is in use, fio_select must succeed before code generation; without the
    // library it is not called. On failure asmFile stays null and nothing is assembled.
    bool fio = !(cf.f_runtime & (RT_CLIB | RT_C90LIB)) || fio_select();
    const char *stem = name_stem(output_base);
    Vector *in = codegenInputs();
    const char *asmFile = fio ? run_codegen(stem, in, 0) : nullptr;
    vec_destroy(in);
    // OPT_L0MARK counts as not optimising even though the word is nonzero. Under -S such a build
    // keeps the generated assembly file and skips the assembler, whereas an optimising build still
    // runs it.
    bool optimising = cf.f_opt && !(cf.f_opt & OPT_L0MARK);
    if (asmFile && !(cf.f_output & (OUT_LPP | OUT_A)) && !(cf.f_S && !optimising)) {
      const char *base = cache_concat(cache_pathJoin(output_dir, stem), ".");
      run_assembler(base, asmFile, 2);
    }
  }
  // The generated object is put at the front of the link list, after obj_order_files has sorted
  // the others, so its place does not depend on that ordering.
  if (!cf.f_pass1 && pcode) vec_insert(dl.linkin, output_name(ext_obj()), 0);
  summary_classes();
  bool linkRan = false;
  // -S stops after the assembly files: no start-up code and no link (the
  // start-up code would be "assembled" onto its own source).
  if (!failed_passes && !alert_errorsOccurred() && !cf.f_C && !cf.f_S && !(cf.f_dep & DEP_STOP) &&
      !(cf.f_output & OUT_LIB) && (!(cf.f_output & OUT_A) || vec_size(dl.pcode)))
    linkRan = link_and_report();
  // The object of a one-file build goes once the link has used it.
  if (linkRan && vec_size(dl.csrcs) + vec_size(dl.asrcs) == 1 && input_count == 1 &&
      vec_size(dl.linkin) == 1)
    file_remove(first(dl.linkin));
}

static void buildSteps(void) {
  for (int i = 0; i < 5; i++)
    if (include_slot[i]) vec_add(dl.prelist, include_slot[i]);
  uint32_t sources = vec_size(dl.csrcs) + vec_size(dl.asrcs);
  bool announce = !cf.f_quiet && sources >= 2 && !custom_format;
  for (uint32_t i = 0; i < vec_size(dl.csrcs) && !failed_passes; i++) {
    const char *s = static_cast<const char *>(vec_elementAt(dl.csrcs, i));
    // Flushed at once, so that the name appears ahead of the messages its compilation produces.
    if (announce) printf("%s\n", s), fflush(stdout);
    compile_c_file(s);
  }
  if (!cf.f_S)
    for (uint32_t i = 0; i < vec_size(dl.asrcs) && !failed_passes; i++) {
      const char *s = static_cast<const char *>(vec_elementAt(dl.asrcs, i));
      if (announce) printf("%s\n", s), fflush(stdout);
      assemble_file(s, 8);
    }
  // A failed compile or assembly ends the build before the driver's own modules are built or
  // anything is linked.
  if (failed_passes) finish();
  bool pcodeLib = false;
  if (!alert_errorsOccurred() && build_driver_modules(0)) {
    if ((cf.f_output & (OUT_LPP | OUT_A)) && vec_size(dl.pcode)) {
      run_library_output(1);
      pcodeLib = true;
    } else {
      compileAndLink();
    }
  }
  // A library of objects (with "a", the p-code library above took them).
  if ((cf.f_output & (OUT_LIB | OUT_A)) && vec_size(dl.linkin) && !failed_passes && !pcodeLib)
    run_library_output(0);
}

int main(int argc, char **argv) {
  osdep_installSignals();
  // 1.
  saved_stdout = fcntl(1, F_DUPFD_CLOEXEC, 3);
  // Copies of the original descriptors are taken before anything is redirected. They are numbered
  // 3 or above and close on exec, so started tools do not inherit them.
  saved_stderr = fcntl(2, F_DUPFD_CLOEXEC, 3);
  if (argc > 0 && argv[0]) driver_prog = cache_string(osdep_basename(argv[0]));
  start_ms = nowMs();
  // 2.
  const char *warnF = "%f: %l: (%n) %s (warning)", *errF = "%f: %l: (%n) %s (error)",
             *msgF = "%f: %l: (%n) %s (advisory)";
  // Only the presence of one of these variables matters here; its text is not used, and the
  // built-in formats are set either way.
  if (getenv("QRX_WARN_FORMAT") || getenv("QRX_ERR_FORMAT") || getenv("QRX_MSG_FORMAT")) {
    custom_format = 1;
    alert_setFormatMode(1);
  }
  alert_setFormats(errF, warnF, msgF);
  // 3. and 4.
  driver_args = cmdline_args(argc, argv);
  c99_preflag = prescanC99();
  // 5. to 7.
  options_prepare(c99_preflag);
  // 8.
  alert_setOutputHook(outputHook);
  set_maxerrors(20);
  // 9.
  if (argc <= 1) {
    print_banner();
    fflush(stdout);
    dup2(1, 2);
    // With no arguments, a terminal gets a message and exit status 1. When input is not a
    // terminal, only the hint is printed and the run goes on.
    if (isatty(0)) {
      alert_num(880, "QV8");
      cleanup(1);
    }
    printf("Enter QV8 --HELP for help\n");
    fflush(stdout);
  }
  // 10.
  int n = static_cast<int>(vec_size(driver_args));
  char **words = static_cast<char **>(xmalloc(static_cast<uint32_t>((n + 2) * sizeof(char *))));
  words[0] = const_cast<char *>(driver_prog);
  for (int i = 0; i < n; i++)
    words[i + 1] = static_cast<char *>(vec_elementAt(driver_args, static_cast<uint32_t>(i)));
  int stop = ozopt_parse(options_table, argc <= 1 ? 1 : n + 1, words, fileCallback, "QV8");
  // Only the array is released; the words themselves still belong to driver_args, which is read
  // again later.
  free(words);
  // An information option has printed what it shows: no build follows.
  if (stop) cleanup(0);
  // 11. and 12.
  includeSlots();
  // 13. to 15.
  if (cf.f_qv8cc || (cf.f_output & OUT_A)) gcc_names = 1;
  if (cf.f_echo) {
    fprintf(stderr, "Command line:\n");
    for (uint32_t i = 0; i < vec_size(driver_args); i++)
      fprintf(stderr, "%s\n", static_cast<const char *>(vec_elementAt(driver_args, i)));
    fflush(stderr);
  }
  osdep_keepTemps(cf.f_nodel);
  // 16. to 18.
  floatSizes();
  if (cf.f_ccmode == CC_Y18 || cf.f_ccmode == CC_Y18E) {
    alert_num(1374, "Y18 compatibility mode", "reverted to QV8 C");
    cf.f_ccmode = CC_QRX;
  }
  optimisationWord();
  // 19. and 20.
  if (!output_dir) set_output_dir(".");
  // The object directory falls back to the output directory, so that one has to be settled first.
  object_dir = co.s_objdir ? cache_fullPath(co.s_objdir) : output_dir;
  if (cf.f_getoption && cf.f_setoption) alert_num(895);
  // Converted to signed so that a negative level is printed as such: -3 gives "-W-3" and not a
  // huge positive number. Zero leaves warn_arg as it was.
  int64_t warn = static_cast<int64_t>(cf.f_warn);
  if (warn) warn_arg = cache_sprintf("-W%lld", static_cast<long long>(warn));
  // 21.
  for (uint32_t i = 0; i < vec_size(dl.files); i++)
    classify_input(static_cast<const char *>(vec_elementAt(dl.files, i)));
  // A dependency scan turns on all four bits. Otherwise, without DEP_LIST or DEP_GCC, the two
  // modifier bits are cleared, since a leftover DEP_STOP would suppress code generation and the
  // link.
  if (cf.f_scandep)
    cf.f_dep |= DEP_STOP | DEP_LIST | DEP_GCC | DEP_SYS;
  else if (!(cf.f_dep & (DEP_LIST | DEP_GCC)))
    cf.f_dep &= ~(DEP_STOP | DEP_SYS);
  chip_post_options();
  options_debuggerMacros();
  // 22.
  if (!cf.f_C && !(cf.f_dep & DEP_STOP)) {
    // A build that goes on past the objects needs free room in both spaces, so stopping at objects
    // or at dependencies skips the check.
    if (!data_space || !space_free_size(data_space)) alert_num(896);
    if (!program_space || !space_free_size(program_space)) alert_num(897);
  }
  // 23. and 24.
  errataReport();
  recordBuiltins();
  // 25. to 28.
  if (!input_count && !cf.f_setoption) {
    if (cf.f_info) {
      compiler_info_print();
      cleanup(0);
    }
    alert_num(939);
  }
  vec_destroy(dl.files);
  dl.files = nullptr;
  md_setStkopt(driver_md, cf.f_stack == STK_HYBRID ? 2 : cf.f_stack == STK_SOFTWARE ? 3 : 1);
  bool sg = cf.f_summary & SUM_STACK, sf = cf.f_summary & SUM_STACKFULL;
  md_setStkguideopt(driver_md, sg && sf ? 3 : sf ? 2 : sg ? 1 : 0);
  // 29. to 31.
  stage_start();
  uint64_t o = cf.f_opt;
  // The first match wins, so a debug build is recorded as 'g' even if it also optimises for space.
  md_setOptimlevel(driver_md, (o & OPT_DEBUG)   ? 'g'
                              : (o & OPT_SPACE) ? 's'
                              : (o & OPT_SPEED) ? '3'
                              : (o & OPT_L2)    ? '2'
                              : (o & OPT_L1)    ? '1'
                                                : '0');
  // Values below 31 are replaced by 255: 30 becomes 255, while 31 is kept.
  if (cf.f_N < 31) cf.f_N = 255;
  // Without an output name, the first input found names the output, trying C sources, assembly,
  // p-code, objects and hex files in turn. A C source main.c thus gives main.hex, or an object
  // name under -C.
  if (!cf.f_O) {
    const char *name = first(dl.csrcs);
    if (!name) name = first(dl.asrcs);
    if (!name) name = first(dl.pcode);
    if (!name) name = first(dl.linkin);
    if (!name) name = first(dl.hexin);
    if (!name) alert_num(836);
    output_base = stem_with_ext(name, cf.f_C ? ext_obj() : "hex");
  }
  // 32. and 33.
  configData();
  // Redirected only after the options are checked, so earlier messages from a run with arguments
  // still reach the original standard error.
  pointStderr();
  // 34.
  if (failed_passes) finish();
  if (!alert_errorsOccurred()) buildSteps();
  finish();
}
