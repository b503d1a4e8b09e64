// The gcc-style option engine shared by qv8-cc, kor-as and qv8-ar: a
// static table of option rows, a lookup table built from it once per
// process, the translation loop that lets each row's handler append the
// child's arguments, the defaults added after the last argument, and the
// --help and --target-help printers.  Also the classification of device
// names and device packs by family.
//
// Every string a handler appends is interned (cache_string, cache_sprintf)
// and never freed.  The engine, its lookup table and OptionState live from
// the first options_initialize until the process ends.
#pragma once
#include <cstdint>

struct Vector;
struct HashTable;

// Family codes.  Handlers test any KOR family with FAM_KOR_ANY.
enum {
  FAM_NONE = 0,
  FAM_KOR = 2, // baseline and mid-range
  FAM_KOR18 = 4,
  FAM_KOR_ANY = 6, // KOR, group undetermined
  FAM_OLM = 8,
};
inline bool fam_isKor(int family) {
  return (family & FAM_KOR_ANY) != 0;
}

// Row attributes.
enum : uint64_t {
  OPT_COMMON = 0x1,
  OPT_OPTIMIZERS = 0x2,
  OPT_PARAMS = 0x4,
  OPT_TARGET = 0x8,
  OPT_WARNINGS = 0x10,
  OPT_UNDOCUMENTED = 0x20,
  OPT_HIDDEN = 0x40,
  OPT_JOINED = 0x100,
  OPT_SEPARATE = 0x200,
  OPT_CC = 0x400,
  OPT_ANYCASE = 0x1000,
  OPT_LIST = 0x2000,
  OPT_SUB = 0x4000,
  OPT_AS = 0x8000,
};

// (family, argument, output list, whole argument list, index of the
// argument) -> how many of the following arguments it consumed (0 or 1).
typedef int (*OptionHandler)(int family, const char *arg, Vector *out, Vector *args,
                             uint32_t index);

struct gcc_option {
  uint64_t flags;
  const char *name;
  const char *prefix; // "LKR", "ASM" for sub rows; "LKR:," for list rows
  const char *help;
  OptionHandler handler; // null: the row is disabled
};

// What the options asked for; set by the handlers, read by the
// finalisation and the programs' options_process.
struct OptionState {
  int verbosity;
  bool fixupGiven, compileOnly, cSeen, asmSeen, preAsmSeen;
  bool stdGiven, c90, callgraphGiven, warnGiven, warningsOff, strictGiven;
  bool errFormatGiven, warnFormatGiven, msgFormatGiven;
  bool deviceGiven, constDataGiven, dfpGiven, printBuiltins;
  const char *olmDevice; // "-mdevice=<name>" saved by -mcpu, or null
  Vector *libs;          // -l names, in order
  Vector *libDirs;       // -L directories; the first -L adds "" first
};
extern OptionState option_state;

// The self-test entry of qv8-cc: (the --selftest or --selfinit argument)
// -> exit status. Null in the other drivers, where those options are not
// available.
extern int (*option_selfTest)(const char *arg);

// The rows of qv8-cc and kor-as, ending with a row whose name is null.
extern const gcc_option gcc_options[];

// Builds the lookup table from a copy of table (first call only): rows of
// the same name in overrides (a table keyed by name, or null) replace
// whole rows first; rows sharing no bit with mask are disabled.  Resets
// the verbosity count.
void options_initialize(const gcc_option *table, uint64_t mask, HashTable *overrides);
const gcc_option *option_lookup(HashTable *lookup, const char *arg, const char *tool);
HashTable *options_lookupTable(void);
// Translates args.  A null defaultHandler gives the archiver's rules: an
// argument without a row passes unchanged at top level, is dropped in a
// tool list, and is never warned about.
Vector *options_handler(Vector *args, int family, const gcc_option *parent, bool finalise,
                        OptionHandler defaultHandler);

// The value rule: the text from the first '=' on (the '=' included);
// 1195 and cleanup(1) when there is no '=' or nothing after it.
const char *option_value(const char *arg);
// The missing-argument rule: the argument after index, or fatal 2041 with
// name.
const char *option_next(Vector *args, uint32_t index, const char *name);
// Appends an interned copy of text.
void option_add(Vector *out, const char *text);

// Handler of -c: compile only (KOR), else passed on.
int option_compileHandler(int family, const char *arg, Vector *out, Vector *args, uint32_t index);

// Handlers of --help and --target-help.
int options_help(int family, const char *arg, Vector *out, Vector *args, uint32_t index);
uint64_t options_helpClasses(const char *list);
int print_olm_target_specific_options(int family, const char *arg, Vector *out, Vector *args,
                                      uint32_t index);

// Family of a device argument (name after the first '=', or the whole
// argument); of a -mdfp argument (the pack directory holding "kor" or
// "olm").
int option_DeviceType(const char *arg);
int option_DFPType(const char *arg);

// The three message layouts of the KOR children.
extern const char *const option_errFormat;
extern const char *const option_warnFormat;
extern const char *const option_msgFormat;
// Loads the English messages, sets the program's own layouts and the
// children's QRX_*_FORMAT variables.
void option_setKorFormats(void);
