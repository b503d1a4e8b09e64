// The compiler driver's shared state and the operations its modules offer
// one another.  The build state lives for the whole run: strings are
// interned, lists are Vectors of interned strings.  Settings of the option
// table are named after their option: numbers, flags and keyword masks in
// `cf` (f_<option>), strings and files in `co` (s_<option>).
#pragma once
#include <cstdint>
#include <cstdio>

#include "arglist.h"
#include "ozopt.h"

struct Vector;
struct chipinfo_t;
struct mem_space;
struct Metadata;

struct DriverFlags {
  // keyword and keyword-set settings (64-bit)
  uint64_t f_opt, f_std, f_ccmode, f_debugger, f_summary, f_info, f_errata, f_undefints;
  uint64_t f_codecov, f_isa, f_pragmaconfig, f_addrqual, f_parser, f_stack, f_qvmerge;
  uint64_t f_output, f_float, f_callgraph, f_char, f_double, f_dep, f_runtime, f_emi;
  uint64_t f_cacheconst, f_B, f_cp, f_warn;
  // flags, counters and integers (32-bit)
  uint32_t f_quiet, f_verbose, f_maxikor, f_S, f_C, f_P, f_scandep, f_time, f_proto;
  uint32_t f_qvannot, f_nodel, f_echo, f_genlist, f_shroud, f_ptr, f_exefailmsg;
  uint32_t f_debugflp, f_leanp1, f_forcebank;
  int32_t f_errors;
  // set by handlers
  uint32_t f_msgformats, f_getoption, f_setoption, f_lang, f_qv8cc, f_pre, f_pass1;
  uint32_t f_N, f_O, f_strict, f_M, f_debugdefined, f_elfopts;
};

struct DriverStrings {
  const char *s_heap, *s_metadata, *s_summarydir, *s_objdir, *s_smartioformat;
  const char *s_infofile, *s_depfile, *s_fill, *s_serial, *s_checksum, *s_mapfile;
  const char *s_symfile, *s_errformat, *s_warnformat, *s_msgformat, *s_msgdisable, *s_dfp;
  FILE *errfile;
};

extern DriverFlags cf;
extern DriverStrings co;
extern chipinfo_t *ci;

// Keyword values the driver tests (see the keyword tables).
enum : uint64_t {
  STD_C90 = 0x1,
  STD_C99 = 0x2,
  OPT_L1 = 0x100,
  OPT_L2 = 0x200,
  OPT_LEVELS = 0x1FF00,
  OPT_ASM = 0x1,
  OPT_ASMFILE = 0x2,
  OPT_9 = 0x10000,
  OPT_SPEED = 0x20000,
  OPT_SPACE = 0x40000,
  OPT_DEBUG = 0x80000,
  OPT_STABLE = 0x100000,
  OPT_LOCAL = 0x200000,
  OPT_L0MARK = 0x400000,
  OUT_INTEL = 0x1,
  OUT_ELF = 0x4000,
  OUT_LIB = 0x200000,
  OUT_LPP = 0x400000,
  OUT_A = 0x2000000,
  DEP_STOP = 0x1,
  DEP_LIST = 0x2,
  DEP_GCC = 0x4,
  DEP_SYS = 0x8,
  RT_INIT = 0x1,
  RT_CLEAR = 0x2,
  RT_CLIB = 0x4,
  RT_KEEP = 0x10,
  RT_NOSTARTUP = 0x20,
  RT_CONFIG = 0x80,
  RT_FLP = 0x100,
  RT_CINC = 0x200,
  RT_C90LIB = 0x400,
  RT_CMACROS = 0x1000,
  CC_QRX = 0x1,
  CC_Y18 = 0x2,
  CC_Y18E = 0x4,
  CC_JXI = 0x40,
  CC_IAR = 0x80,
  FL_24 = 0x1,
  FL_32 = 0x2,
  FL_DOUBLE = 0x400,
  STK_COMPILED = 0x1,
  STK_HYBRID = 0x2,
  STK_SOFTWARE = 0x4,
  INFO_DEFINES = 0x2,
  INFO_DEFVALS = 0x4,
  INFO_HEADERS = 0x10,
  SUM_STACK = 0x200,
  SUM_STACKFULL = 0x400,
};

// ---- option table (options.cpp, keywords.cpp, handlers.cpp) ----
extern ozopt_t options_table[];
// Row codes the driver looks rows up by.
enum : uint32_t {
  OC_HOOK = 0,
  OC_QVDEBUG = 1000,
  OC_DFP,
  OC_OPT,
  OC_QV8CC,
  OC_LANG,
  OC_STD,
  OC_SETUP,
  OC_CCMODE,
  OC_DEBUGGER,
  OC_HELP,
  OC_MSGDISABLE,
  OC_ERRFORMAT,
  OC_WARNFORMAT,
  OC_MSGFORMAT,
  OC_HTML,
  OC_WARN,
  OC_SUMMARY,
  OC_GETOPTION,
  OC_SETOPTION,
  OC_VER,
  OC_INFO,
  OC_CHIPINFO,
  OC_INFOFILE,
  OC_CHIPINFORAW,
  OC_CHIPINFOHTML,
  OC_CHIPINFODUMP,
  OC_MAXIKOR,
  OC_CHIP,
  OC_MEMMAP,
  OC_ERRATA,
  OC_RAM,
  OC_ROM,
  OC_ERRORS,
  OC_UNDEFINTS,
  OC_PASS1,
  OC_CODECOV,
  OC_MEMORYSUMMARY,
  OC_ISA,
  OC_STRICT,
  OC_PRAGMACONFIG,
  OC_ADDRQUAL,
  OC_PARSER,
  OC_STACK,
  OC_QVMERGE,
  OC_HEAP,
  OC_METADATA,
  OC_SUMMARYDIR,
  OC_OBJDIR,
  OC_SMARTIOFORMAT,
  OC_SCANDEP,
  OC_TIME,
  OC_PROTO,
  OC_QVANNOT,
  OC_NODEL,
  OC_ECHO,
  OC_ASMLIST,
  OC_SHROUD,
  OC_OUTDIR,
  OC_OUTPUT,
  OC_PTR,
  OC_EXEFAILMSG,
  OC_FLOAT,
  OC_CALLGRAPH,
  OC_CHAR,
  OC_DOUBLE,
  OC_DEBUGFLP,
  OC_DEP,
  OC_RUNTIME,
  OC_DEPFILE,
  OC_FILL,
  OC_SERIAL,
  OC_EMI,
  OC_CACHECONST,
  OC_LKRMAC,
  OC_CP,
  OC_LEANP1,
  OC_CODEOFFSET,
  OC_FORCEBANK,
  OC_CHECKSUM,
  OC_PRE,
};
ozopt_t *options_row(uint32_t code);
// Prepares every row (defaults of the keyword sets and of this driver).
void options_prepare(int c99PreFlag);
// Debugger macros, after parsing.
void options_debuggerMacros(void);
// Handlers shared with the hooks table.
void options_generic(ozopt_t *row, const char *arg);
void options_init(ozopt_t *row, const char *arg);
void options_errata(ozopt_t *row, const char *arg);

// Argument and input lists, created by options_init.
struct DriverLists {
  Vector *files;  // file arguments, until classified
  Vector *inputs; // the same names, kept for the checks of outputs
  Vector *csrcs, *asrcs, *pcode, *plibs, *linkin, *hexin;
  Vector *prelist; // -I, -U, -D options, then the include slots
  Vector *libsLinker, *libsCodegen;
  Vector *passZ, *passR, *passA, *passW, *passT, *passL;
  Vector *macros; // recorded for the compiler information
  Vector *builtins;
};
extern DriverLists dl;
extern const char *include_slot[5];

// Per-tool option files of --getoption / --setoption.
extern const char *tool_optfile[13];

// Recorded reservations of the --rom, --ram, --serial, --checksum and
// --codeoffset handlers, until the memory classes take them.
struct RangeCall {
  char op;        // '+' add, '-' remove, 'c' code offset
  uint32_t space; // 0 program, 1 data
  uint64_t lo, hi;
};
extern Vector *range_calls; // of RangeCall *
void range_record(char op, uint32_t space, uint64_t lo, uint64_t hi);

// Checksum record of --checksum.
struct ChecksumSpec {
  uint64_t start, end, dest, offset;
  int32_t width;
  uint8_t widthGiven;
  int32_t algorithm;
  uint64_t polynomial;
  uint8_t codeGiven;
  char code[9];
  uint32_t codeSpacing, revword, skipCount, skipSpacing;
};
extern ChecksumSpec checksum_spec;
void checksum_parse(const char *value);
uint64_t checksum_reserveSize(void);

// ---- main (main.cpp) ----
extern int custom_format; // a layout variable was set
extern int c99_preflag;
extern uint64_t start_ms;
extern uint32_t failed_passes;
extern int saved_stdout, saved_stderr;
extern Metadata *driver_md;
void stage_begin(const char *name);
void print_banner(void);
// Fatal 398 when an output the driver writes itself names one of its inputs.
void driver_checkOutput(const char *path);
void compiler_info_addMacro(const char *name, const char *value);

// ---- pass runner (runpass.cpp) ----
enum {
  T_QVANNOT,
  T_QVPRE,
  T_QVFRONT,
  T_CODEGEN,
  T_ASM,
  T_QVBIND,
  T_QVIMAGE,
  T_QVMERGE,
  T_QVCONV,
  T_QVARC,
  T_QVXREF,
  T_DUMP,
  T_CLANG,
  T_COUNT
};
const char *tool_name(uint32_t tool);
int tool_find(const char *app); // first tool whose name contains app; -1
int run_pass(arglist_t *l);
extern const char *warn_arg; // -W<level>, or null

// ---- temp files and names (names.cpp) ----
const char *temp_register(const char *name);
const char *temp_new(void);
const char *temp_newExt(const char *ext);
const char *cmdfile_name(const char *tool);
// A derived name from a fresh temp name: stem + ext, or dir/prefix_stem.ext;
// the file is created exclusively (mode 0600) and both names registered.
const char *temp_derived(const char *prefix, const char *ext);
// The derived name of one temp name, created exclusively; null (nothing
// opened, nothing registered) when a file or link of that name exists.
const char *temp_deriveName(const char *base, const char *prefix, const char *ext);
void temp_removeAll(void);
void file_remove(const char *name);
const char *output_name(const char *ext);
const char *file_in_objdir(const char *path, const char *ext);
const char *stem_with_ext(const char *name, const char *ext);
const char *dir_stem_ext(const char *path, const char *ext, const char *dir1, const char *dir2);
bool is_asm_name(const char *name);
const char *name_stem(const char *name);
extern const char *output_base; // output base name, or null
extern const char *output_dir;  // full path
extern const char *object_dir;
extern int gcc_names; // ".o", ".i", ".s", ".a"
extern const char *tmp_asm, *tmp_funcdat, *tmp_linked;
const char *ext_obj(void);
const char *ext_asm(void);
const char *ext_pre(void);
void set_output_name(const char *path);
void set_output_dir(const char *path);

// ---- inputs and steps (inputs.cpp) ----
extern uint32_t input_count;
void classify_input(const char *name);
int compile_c_file(const char *src);
int assemble_file(const char *src, int mode);
int build_driver_modules(int mode);

// ---- pass argument builders (passargs.cpp) ----
// The configuration-bit files handed to the passes; null while the
// database is off (set by main once the chip is known).
extern const char *cfg_data_file, *cfg_map_file;
int run_preprocess(const char *src, const char *base);
int run_clang_compile(const char *src, const char *base);
int run_parser(const char *base);
int run_qvannot(const char *in, const char *out);
const char *run_codegen(const char *stem, Vector *inputs, int metadataOnly);
int run_assembler(const char *base, const char *input, int mode);
int run_library_output(int pcode);
// "--cmode=<mode>" of the --ccmode setting.
const char *cmode_arg(void);
void proto_rewrite(const char *path, const char *stem);

// ---- memory spaces (handlers.cpp) ----
extern mem_space *driver_spaces;
extern mem_space *program_space, *data_space;
// The driver's own argument vector (after "@" expansion).
extern Vector *driver_args;
extern int classic_ext; // 1: ".obj"/".as"; 0 under --qv8cc: ".o"/".s"

// ---- state (state.cpp) ----
extern const char *driver_prog;
void stage_start(void);
bool stage_active(void);
void stage_printTimes(void);
uint64_t nowMs(void); // wall-clock milliseconds
