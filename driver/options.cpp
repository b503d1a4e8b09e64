// The driver's option table, in processing order, with the priorities that
// give that order (rows of equal priority keep their listed order).
#include <cstdint>

#include "driver.h"
#include "keywords.h"

// Holds the global settings and the table that tells the parser how to fill them. Each named row
// ties an option to a priority, an argument rule and either a field of cf or a handler; rows
// without a name are hooks that run at their turn. ozopt_parse takes the rows from the highest
// priority down, so a handler can count on what higher rows stored, whatever the order on the
// command line. Moving a row to another priority therefore changes what its handler can read.
DriverFlags cf;
// No row of the table points in here: the row targets are all fields of cf. The pass builders test
// s_depfile and s_smartioformat for null to learn whether they were given.
DriverStrings co;

void options_msgdisable(ozopt_t *row, const char *arg);
// OZ_STOP on its row ends the parse once this returns, so rows below priority 9973, such as chip
// at 1990, are not applied in a help run.
void options_help(ozopt_t *row, const char *arg);
// Runs at neg(5) and then stops the parse, ahead of the options_init hook at neg(11), so it must
// not rely on anything that hook prepares.
void options_setup(ozopt_t *row, const char *arg);
// Serves both the ram and the rom row and has to tell them apart by the row it is given.
void options_memRange(ozopt_t *row, const char *arg);
// As a hook at 2009 it receives a null arg and runs even when no warn option was given; the warn
// row at 2010 has already had its turn with f_warn.
void options_warnLevel(ozopt_t *row, const char *arg);
void options_errorLimit(ozopt_t *row, const char *arg);
// The hook's place at 1983 matters: chip (1990) and errata (1984) are settled by then, while the
// ram and rom ranges (1980) are still to come.
void options_memoryClasses(ozopt_t *row, const char *arg);
// Receives a number instead of text. Its row is of kind OZK_NUMBER, so ozopt_process has already
// read the argument as hexadecimal: 100 arrives as 256.
void options_codeoffset(ozopt_t *row, uint64_t value);

namespace {
// Wraps a small negative number into the top of the unsigned range, so these rows sort ahead of
// the plain priorities. neg(1) is 0xFFFFFFFFFFFFFFFF, the highest possible, and neg(12) is
// 0xFFFFFFFFFFFFFFF4, still far above 9995. Do not pass 0: priority 0 marks the end of the table.
constexpr uint64_t neg(int n) {
  return static_cast<uint64_t>(static_cast<int64_t>(-n));
}
// The record is allocated while the table is being initialised at program start and is never
// freed, since rows point to it for the whole run. Because of this call the table is not a
// compile-time constant, so static initialisers in other files cannot count on it being filled.
const ozopt_help_t *H(const char *title) {
  return new ozopt_help_t{title, nullptr};
}
#define NOHELP nullptr
// Row makers by kind.
#define HANDLER(code, name, prio, flags, fn, help)                                                 \
  { code, name, prio, flags, OZK_HANDLER, nullptr, fn, nullptr, nullptr, nullptr, help, 0 }
// The target must be a uint64_t field of cf, because the parser writes it through a uint64_t
// pointer. OZ_OPT is fixed here, so the bare option is accepted: a first use without an argument
// sets the field to 0.
#define KWROW(code, name, prio, kind, target, kw, help)                                            \
  { code, name, prio, OZ_OPT, kind, &cf.target, nullptr, nullptr, nullptr, kw, help, 0 }
// The target must be a 32-bit field, as the parser stores a uint32_t 1 in it. With no argument
// flag set, text attached to the option, as in -Qx, is reported as 925. Repeating the option just
// stores 1 again.
#define FLAG(code, name, prio, target, help)                                                       \
  { code, name, prio, 0, OZK_FLAG, &cf.target, nullptr, nullptr, nullptr, nullptr, help, 0 }
#define GEN(code, name, prio, flags, help) HANDLER(code, name, prio, flags, options_generic, help)
// Short forms for the argument column. N means that a named option takes no argument; on hook rows
// it has no effect, since the argument checks are skipped for rows without a name.
constexpr uint64_t R = OZ_REQ, O = OZ_OPT, N = 0;
} // namespace

// clang-format off
ozopt_t options_table[] = {
  GEN(OC_QVDEBUG, "qvdebug", neg(1), R, NOHELP),
  GEN(OC_DFP, "dfp", neg(1), R, NOHELP),
  KWROW(OC_OPT, "opt", neg(1), OZK_KWSET, f_opt, kw_opt, H("Optimization options")),
  GEN(OC_QV8CC, "qv8cc", neg(1), O, NOHELP),
  GEN(OC_LANG, "lang", neg(2), O, NOHELP),
  KWROW(OC_STD, "std", neg(3), OZK_KEYWORD, f_std, kw_std, H("C standard support")),
  FLAG('Q', "Q", neg(4), f_quiet, H("Quiet mode")),
  HANDLER(OC_SETUP, "setup", neg(5), O | OZ_STOP, options_setup, H("Setup the product")),
  HANDLER(OC_HOOK, nullptr, neg(11), N, options_init, NOHELP),
  KWROW(OC_CCMODE, "ccmode", neg(12), OZK_KEYWORD, f_ccmode, kw_ccmode, NOHELP),
  KWROW(OC_DEBUGGER, "debugger", 9995, OZK_KEYWORD, f_debugger, kw_debugger, H("Set debugger environment")),
  GEN('E', "E", 9990, O, H("Redirect compile errors")),
  HANDLER(OC_HELP, "help", 9973, O | OZ_STOP, options_help, H("Help")),
  HANDLER(OC_MSGDISABLE, "msgdisable", 9970, O, options_msgdisable, H("Disable warning messages")),
  GEN(OC_ERRFORMAT, "errformat", 9970, O, H("Error format")),
  GEN(OC_WARNFORMAT, "warnformat", 9960, O, H("Warning format")),
  GEN(OC_MSGFORMAT, "msgformat", 9960, O, H("Message format")),
  GEN(OC_HTML, "html", 9955, O, NOHELP),
  GEN('V', "V", 9955, N, H("Verbose mode")),
  KWROW(OC_WARN, "warn", 2010, OZK_KEYWORD, f_warn, kw_warn, H("Warning level")),
  HANDLER(OC_HOOK, nullptr, 2009, N, options_warnLevel, NOHELP),
  KWROW(OC_SUMMARY, "summary", 2005, OZK_KWSET, f_summary, kw_summary, H("Summary options")),
  GEN(OC_GETOPTION, "getoption", 2000, R, H("Get advanced options")),
  GEN(OC_SETOPTION, "setoption", 2000, R, H("Set advanced options")),
  GEN(OC_VER, "ver", 2000, N | OZ_STOP, H("Version information")),
  KWROW(OC_INFO, "info", 2000, OZK_KWSET, f_info, kw_info, NOHELP),
  GEN(OC_CHIPINFO, "chipinfo", 2000, N | OZ_STOP, H("Chip information")),
  GEN(OC_INFOFILE, "infofile", 2000, R, NOHELP),
  GEN(OC_CHIPINFORAW, "chipinforaw", 2000, N | OZ_STOP, NOHELP),
  GEN(OC_CHIPINFOHTML, "chipinfohtml", 2000, N | OZ_STOP, NOHELP),
  GEN(OC_CHIPINFODUMP, "chipinfodump", 2000, O | OZ_STOP, NOHELP),
  FLAG(OC_MAXIKOR, "maxikor", 1991, f_maxikor, H("Maximize device")),
  GEN(OC_CHIP, "chip", 1990, R, H("Select processor")),
  GEN(OC_MEMMAP, "memmap", 1985, R | OZ_STOP, H("Display memory map")),
  HANDLER(OC_HOOK, nullptr, 1985, N, options_errata, NOHELP),
  KWROW(OC_ERRATA, "errata", 1984, OZK_KWSET, f_errata, kw_errata, H("Specify errata work-arounds")),
  HANDLER(OC_HOOK, nullptr, 1983, N, options_memoryClasses, NOHELP),
  HANDLER(OC_RAM, "ram", 1980, R, options_memRange, H("Specify RAM ranges")),
  HANDLER(OC_ROM, "rom", 1980, R, options_memRange, H("Specify ROM ranges")),
  {OC_ERRORS, "errors", 1980, R, OZK_INTEGER, &cf.f_errors, nullptr, nullptr, nullptr, nullptr, H("Maximum number of errors"), 0},
  HANDLER(OC_HOOK, nullptr, 1975, N, options_errorLimit, NOHELP),
  KWROW(OC_UNDEFINTS, "undefints", 1011, OZK_KEYWORD, f_undefints, kw_undefints, H("Program Unassigned Interrupt Vectors")),
  GEN(OC_PASS1, "pass1", 1010, N, H("Produce Torvane intermediate P-code")),
  FLAG('S', "S", 1010, f_S, H("Compile to assembler")),
  GEN('G', "G", 1010, O, NOHELP),
  FLAG('C', "C", 1010, f_C, H("Compile to object file")),
  GEN(OC_PRE, "pre", 1010, N, H("Preprocess only")),
  KWROW(OC_CODECOV, "codecov", 1000, OZK_KEYWORD, f_codecov, kw_codecov, H("Set code coverage")),
  GEN(OC_MEMORYSUMMARY, "memorysummary", 1000, N, NOHELP),
  KWROW(OC_ISA, "isa", 1000, OZK_KEYWORD, f_isa, kw_isa, NOHELP),
  GEN(OC_STRICT, "strict", 1000, N, H("Strict ANSI keywords")),
  FLAG('P', "P", 1000, f_P, H("Preprocess assembler")),
  KWROW(OC_PRAGMACONFIG, "pragmaconfig", 1000, OZK_KEYWORD, f_pragmaconfig, kw_pragmaconfig, NOHELP),
  KWROW(OC_ADDRQUAL, "addrqual", 1000, OZK_KEYWORD, f_addrqual, kw_addrqual, H("Specify address space qualifier handling")),
  KWROW(OC_PARSER, "parser", 1000, OZK_KEYWORD, f_parser, kw_parser, H("Specify parser options")),
  KWROW(OC_STACK, "stack", 1000, OZK_KEYWORD, f_stack, kw_stack, H("Specify default stack model and size")),
  KWROW(OC_QVMERGE, "qvmerge", 1000, OZK_KEYWORD, f_qvmerge, kw_qvmerge, NOHELP),
  GEN(OC_HEAP, "heap", 1000, R, H("Specify maximum heap size")),
  GEN(OC_METADATA, "metadata", 1000, R, NOHELP),
  GEN(OC_SUMMARYDIR, "summarydir", 1000, R, NOHELP),
  GEN(OC_OBJDIR, "objdir", 1000, R, H("Object files directory")),
  GEN(OC_SMARTIOFORMAT, "smartioformat", 1000, R, NOHELP),
  FLAG(OC_SCANDEP, "scandep", 1000, f_scandep, H("Scan for dependencies")),
  FLAG(OC_TIME, "time", 1000, f_time, H("Report compilation times")),
  FLAG(OC_PROTO, "proto", 1000, f_proto, NOHELP),
  // Optional, so that a bare -N reaches its handler's own message.
  GEN('N', "N", 1000, O, H("Identifier length")),
  FLAG(OC_QVANNOT, "qvannot", 1000, f_qvannot, H("Generate C listing")),
  FLAG(OC_NODEL, "nodel", 1000, f_nodel, H("Do not remove temporary files")),
  FLAG(OC_ECHO, "echo", 1000, f_echo, H("Echo command line")),
  FLAG(OC_ASMLIST, "asmlist", 1000, f_genlist, H("Generate assembler listing")),
  FLAG(OC_SHROUD, "shroud", 1000, f_shroud, H("Shroud (obfuscate) generated p1 files")),
  GEN('O', "O", 1000, R, H("Output file")),
  GEN(OC_OUTDIR, "outdir", 1000, R, H("Output directory")),
  KWROW(OC_OUTPUT, "output", 1000, OZK_KWSET, f_output, kw_output, H("Output formats")),
  FLAG(OC_PTR, "ptr", 1000, f_ptr, NOHELP),
  FLAG(OC_EXEFAILMSG, "exefailmsg", 1000, f_exefailmsg, NOHELP),
  GEN('R', "R", 1000, O, NOHELP),
  GEN('A', "A", 1000, O, NOHELP),
  GEN('W', "W", 1000, O, NOHELP),
  GEN('Z', "Z", 1000, O, NOHELP),
  GEN('L', "L", 1000, O, H("Set linker option")),
  GEN('T', "T", 1000, O, NOHELP),
  KWROW(OC_FLOAT, "float", 1000, OZK_KEYWORD, f_float, kw_float, H("Size of float type")),
  KWROW(OC_CALLGRAPH, "callgraph", 1000, OZK_KEYWORD, f_callgraph, kw_callgraph, NOHELP),
  KWROW(OC_CHAR, "char", 1000, OZK_KEYWORD, f_char, kw_char, H("Default character type (defunct)")),
  KWROW(OC_DOUBLE, "double", 1000, OZK_KEYWORD, f_double, kw_double, H("Size of double type")),
  FLAG(OC_DEBUGFLP, "debugflp", 1000, f_debugflp, NOHELP),
  KWROW(OC_DEP, "dep", 1000, OZK_KWSET, f_dep, kw_dep, H("Dependency file options")),
  GEN('I', "I", 1000, R, H("Specify include path")),
  GEN('M', "M", 1000, O, H("Generate map file")),
  GEN('U', "U", 1000, R, H("Undefine preprocessor symbol")),
  KWROW(OC_RUNTIME, "runtime", 1000, OZK_KWSET, f_runtime, kw_runtime, H("Run-time options")),
  GEN(OC_DEPFILE, "depfile", 1000, R, NOHELP),
  GEN('D', "D", 1000, R, H("Define preprocessor symbol")),
  GEN(OC_FILL, "fill", 1000, R, H("Specify a ROM-fill value for unused memory")),
  GEN(OC_SERIAL, "serial", 1000, R, H("Insert a hexadecimal code or serial number")),
  KWROW(OC_EMI, "emi", 1000, OZK_KEYWORD, f_emi, kw_emi, H("External memory interface mode")),
  KWROW(OC_CACHECONST, "cacheconst", 1000, OZK_KEYWORD, f_cacheconst, kw_cacheconst, NOHELP),
  KWROW('B', "B", 1000, OZK_KEYWORD, f_B, kw_B, NOHELP),
  GEN(OC_LKRMAC, "lkrmac", 1000, R, H("Define a linker script macro")),
  KWROW(OC_CP, "cp", 1000, OZK_KEYWORD, f_cp, kw_cp, NOHELP),
  FLAG(OC_LEANP1, "leanp1", 1000, f_leanp1, NOHELP),
  {OC_CODEOFFSET, "codeoffset", 1000, R, OZK_NUMBER, nullptr, nullptr, options_codeoffset, nullptr, nullptr, H("Specify ROM address"), 0},
  {OC_FORCEBANK, "forcebank", 1000, OZ_DEFUNCT, OZK_FLAG, &cf.f_forcebank, nullptr, nullptr, nullptr, nullptr, NOHELP, 0},
  GEN(OC_CHECKSUM, "checksum", 999, R, H("Calculate a checksum and store the result in program memory")),
  {0, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
// clang-format on

ozopt_t *options_row(uint32_t code) {
  // Gives the first row in table order with this code, or null. Every hook row carries OC_HOOK, so
  // looking that code up finds just the options_init hook. Single-letter options use the letter
  // itself as their code.
  return ozopt_findByCode(options_table, code);
}
