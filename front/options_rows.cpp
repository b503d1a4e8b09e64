// The option rows of qv8-cc and kor-as and their handlers: what each
// gcc-style option becomes for the KOR compiler driver (through qv8) and
// for the OLM compiler.  Rows that differ only in their words share one
// handler and a table of those words.
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "cmdline.h"
#include "debug.h"
#include "devices.h"
#include "options.h"
#include "osdep.h"
#include "strcache.h"
#include "vector.h"

// Holds the row table that options_handler searches, and the handlers it calls to turn one
// gcc-style argument into text for the child. The large groups of similar options go through
// fixedHandler, valueHandler and runtimeHandler, which find their words with findEntry; the others
// have handlers of their own. A handler appends to out and returns how many following arguments it
// took, and the family usually decides which form is written. Facts that matter later, such as a
// given -std or a -l name, are left in option_state for the finalisation in the engine.
int (*option_selfTest)(const char *arg);

namespace {

const char *argAt(Vector *args, uint32_t i) {
  return static_cast<const char *>(vec_elementAt(args, i));
}

// Only raises alert 1428; the output vector is left alone, so the child never sees the argument.
void unsupported(Vector *, const char *arg) {
  alert_num(1428, arg);
}

// '-' for the negative forms ("-mno...", "-fno..."), else '+'.
char sign(const char *arg) {
  // The test is on the spelling alone, so the positive and negative names of an option can share
  // one word: "-mno-plib" gives '-' and "-mplib" gives '+'.
  return cache_hasPrefix(arg, "-mno") || cache_hasPrefix(arg, "-fno") ? '-' : '+';
}

// Splits the text after the first four characters ("-Wl," "-Wa," "-Wp,")
// at ',' and appends each piece with the prefix.
void splitPieces(Vector *out, const char *arg, const char *fmt) {
  // The guard covers a bare "-Wl", which is shorter than the four skipped characters. With the
  // format "-L%s", "-Wl,-a,-b" gives "-L-a" and "-L-b".
  Vector *pieces = cache_split(strlen(arg) > 4 ? arg + 4 : "", ",");
  for (uint32_t i = 0; i < vec_size(pieces); i++)
    vec_add(out, cache_sprintf(fmt, argAt(pieces, i)));
  vec_destroy(pieces);
}

// The entry of a words table whose name is the longest prefix of arg.
template <typename T, size_t N> const T *findEntry(const T (&table)[N], const char *arg) {
  // Taking the longest match makes the table order unimportant: "-mdownload-hex" also starts with
  // "-mdownload" but must find its own entry. The prefix test lets a joined value follow the name,
  // as in "-mheap=64". The result is null when no entry fits, and the callers then drop the
  // option.
  const T *best = nullptr;
  for (const T &e : table)
    if (cache_hasPrefix(arg, e.name) && (!best || strlen(e.name) > strlen(best->name))) best = &e;
  return best;
}

// What happens to a row's option for OLM: passed unchanged, refused with 1428, or replaced by
// another text. OLM_TEXT has a meaning only in ValueRow, which carries the text; fixedHandler
// treats anything but OLM_SAME as unsupported.
enum OlmMode { OLM_SAME, OLM_UNSUPPORTED, OLM_TEXT };

// ---- fixed words -----------------------------------------------------------

struct FixedRow {
  const char *name;
  const char *kor1, *kor2; // kor1 null: not supported for KOR
  OlmMode olm;
  bool OptionState::*sets;
  bool allFamilies; // family 0 too, as KOR
};

// Options that turn into constant words for KOR. -C and -### have no KOR text and so raise 1428
// there. -nostdlib is the one row that needs both words, because the library and the start-up
// module are switched off separately.
const FixedRow fixedRows[] = {
    {"-C", nullptr, nullptr, OLM_SAME, nullptr, false},
    {"-###", nullptr, nullptr, OLM_SAME, nullptr, false},
    {"-E", "--pre", nullptr, OLM_SAME, nullptr, false},
    {"-H", "-Z-H", nullptr, OLM_SAME, nullptr, false},
    {"-dM", "--info=defvals", nullptr, OLM_SAME, nullptr, false},
    {"-nostdlib", "--runtime=-clib", "--runtime=+no_startup", OLM_SAME, nullptr, false},
    {"-nostdinc", "--runtime=-cinc", nullptr, OLM_SAME, nullptr, false},
    {"-nodefaultlibs", "--runtime=-clib", nullptr, OLM_SAME, nullptr, false},
    {"-nostartfiles", "--runtime=+no_startup", nullptr, OLM_SAME, nullptr, false},
    {"-w", "--msgdisable=0", nullptr, OLM_SAME, &OptionState::warningsOff, false},
    {"-save-temps", "--nodel", nullptr, OLM_SAME, nullptr, false},
    {"-gdwarf-3", "--output=+elf:multilocs", nullptr, OLM_SAME, nullptr, false},
    {"-gcoff", "--output=+tcoff", nullptr, OLM_SAME, nullptr, false},
    {"-trvn-stack-usage", "--summary=+stack,+stackfull", nullptr, OLM_SAME, nullptr, false},
    {"-xassembler-with-cpp", "-P", nullptr, OLM_SAME, nullptr, false},
    {"--version", "--ver", nullptr, OLM_SAME, nullptr, true},
    {"-mc90lib", "--runtime=+c90lib", nullptr, OLM_UNSUPPORTED, nullptr, false},
    {"-mmaxichip", "--maxikor", nullptr, OLM_UNSUPPORTED, nullptr, false},
    {"-mmaxikor", "--maxikor", nullptr, OLM_UNSUPPORTED, nullptr, false},
    {"-mshroud", "--shroud", nullptr, OLM_UNSUPPORTED, nullptr, false},
    {"-ginhx32", "--output=+inhx32", nullptr, OLM_UNSUPPORTED, nullptr, false},
    {"-ginhx032", "--output=+inhx032", nullptr, OLM_UNSUPPORTED, nullptr, false},
    {"-fshort-double", "--double=24", nullptr, OLM_UNSUPPORTED, nullptr, false},
    {"-fno-short-double", "--double=32", nullptr, OLM_UNSUPPORTED, nullptr, false},
    {"-fshort-float", "--float=24", nullptr, OLM_UNSUPPORTED, nullptr, false},
    {"-fno-short-float", "--float=32", nullptr, OLM_UNSUPPORTED, nullptr, false},
};

// The order of the tests matters: a missing family drops the option first unless the row allows
// it, OLM is settled next, and what remains is KOR, or --version without a family, which writes
// "--ver" just as KOR does.
int fixedHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  const FixedRow *r = findEntry(fixedRows, arg);
  if (!r) return 0;
  if (family == FAM_NONE && !r->allFamilies) return 0;
  if (family == FAM_OLM) {
    if (r->olm == OLM_SAME)
      option_add(out, arg);
    else
      unsupported(out, arg);
    return 0;
  }
  if (!r->kor1) {
    unsupported(out, arg);
    return 0;
  }
  option_add(out, r->kor1);
  if (r->kor2) option_add(out, r->kor2);
  // Not reached for OLM. -w sets warningsOff here, which finaliseKor turns into "-R-w" unless C90
  // was chosen.
  if (r->sets) option_state.*(r->sets) = true;
  return 0;
}

// ---- value options -----------------------------------------------------------

struct ValueRow {
  const char *name;
  const char *kor; // filled with the value ("=..." included)
  OlmMode olm;
  const char *olmText;
  bool OptionState::*sets;
  // Tested as a mask against the family, so a FAM_KOR18 row still applies to FAM_KOR_ANY, where
  // the group is undetermined.
  int korFamilies;  // the KOR families it applies to
  bool allFamilies; // family 0 as KOR
  bool valueFirst;  // the value rule for every family
};

// Rows whose KOR form only needs the value put on the end: "-mstack=software" fills "--stack%s"
// and gives "--stack=software". The text of the value is not examined. -misa is limited to
// FAM_KOR18, and -merrata alone has a fixed OLM replacement, so its value is not passed on there.
const ValueRow valueRows[] = {
    {"-maddrqual", "--addrqual%s", OLM_UNSUPPORTED, nullptr, nullptr, FAM_KOR_ANY, false, false},
    {"-memi", "--emi%s", OLM_UNSUPPORTED, nullptr, nullptr, FAM_KOR_ANY, false, false},
    {"-merrata", "--errata%s", OLM_TEXT, "-mskip-bug", nullptr, FAM_KOR_ANY, false, false},
    {"-mwarn", "--warn%s", OLM_UNSUPPORTED, nullptr, &OptionState::warnGiven, FAM_KOR_ANY, false,
     false},
    {"-mundefints", "--undefints%s", OLM_UNSUPPORTED, nullptr, nullptr, FAM_KOR_ANY, false, false},
    {"-mstack", "--stack%s", OLM_UNSUPPORTED, nullptr, nullptr, FAM_KOR_ANY, false, false},
    {"-mheap", "--heap%s", OLM_UNSUPPORTED, nullptr, nullptr, FAM_KOR_ANY, false, false},
    {"-msummary", "--summary%s", OLM_UNSUPPORTED, nullptr, nullptr, FAM_KOR_ANY, false, false},
    {"-fcacheconst", "--cacheconst%s", OLM_UNSUPPORTED, nullptr, nullptr, FAM_KOR_ANY, false,
     false},
    {"-mchecksum", "--checksum%s", OLM_UNSUPPORTED, nullptr, nullptr, FAM_KOR_ANY, false, false},
    {"-fcp", "--cp%s", OLM_UNSUPPORTED, nullptr, nullptr, FAM_KOR_ANY, false, false},
    {"-mdebugger", "--debugger%s", OLM_UNSUPPORTED, nullptr, nullptr, FAM_KOR_ANY, false, false},
    {"-mserial", "--serial%s", OLM_UNSUPPORTED, nullptr, nullptr, FAM_KOR_ANY, false, false},
    {"-mrom", "--rom%s", OLM_UNSUPPORTED, nullptr, nullptr, FAM_KOR_ANY, false, false},
    {"-mram", "--ram%s", OLM_UNSUPPORTED, nullptr, nullptr, FAM_KOR_ANY, false, false},
    {"-metadata", "--metadata%s", OLM_UNSUPPORTED, nullptr, nullptr, FAM_KOR_ANY, false, false},
    {"-misa", "--isa%s", OLM_UNSUPPORTED, nullptr, nullptr, FAM_KOR18, false, false},
    {"-mcallgraph", "--callgraph%s", OLM_UNSUPPORTED, nullptr, &OptionState::callgraphGiven,
     FAM_KOR_ANY, true, false},
    {"-fmax-errors", "--errors%s", OLM_SAME, nullptr, nullptr, FAM_KOR_ANY, false, false},
    {"-mcodecov", "--codecov%s", OLM_SAME, nullptr, nullptr, FAM_KOR_ANY, false, false},
    {"-mcodeoffset", "--codeoffset%s", OLM_SAME, nullptr, nullptr, FAM_KOR_ANY, false, false},
    {"-mdfp", "--dfp%s", OLM_SAME, nullptr, &OptionState::dfpGiven, FAM_KOR_ANY, false, false},
    {"-msmart-io-format", "--smartioformat%s", OLM_SAME, nullptr, nullptr, FAM_KOR_ANY, false,
     true},
};

int valueHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  const ValueRow *r = findEntry(valueRows, arg);
  if (!r) return 0;
  // Called for its check only: a missing value ends the program here even for OLM, which would
  // otherwise get the argument unchanged.
  if (r->valueFirst) option_value(arg);
  if (family == FAM_OLM) {
    if (r->olm == OLM_SAME)
      option_add(out, arg);
    else if (r->olm == OLM_TEXT)
      option_add(out, r->olmText);
    else
      unsupported(out, arg);
    return 0;
  }
  if (family == FAM_NONE && !r->allFamilies) return 0;
  // With -misa, FAM_KOR (2) against FAM_KOR18 (4) gives 0 and raises 1428, while FAM_KOR_ANY (6)
  // gives 4 and passes.
  if (family != FAM_NONE && !(family & r->korFamilies)) {
    unsupported(out, arg);
    return 0;
  }
  // option_value returns the text with its '=', which is why the formats have none: "-mrom=0-fff"
  // becomes "--rom=0-fff". Without a value it reports 1195 and exits, so a KOR form with nothing
  // after the name is never written.
  vec_add(out, cache_sprintf(r->kor, option_value(arg)));
  if (r->sets) option_state.*(r->sets) = true;
  return 0;
}

// ---- run-time switches ---------------------------------------------------------

struct RuntimeRow {
  const char *name;
  const char *word;
  bool olmSame;   // else not supported for OLM
  bool withValue; // "...:<text after '='>" when the argument has '='
};

// Several spellings may lead to one switch: -mresetbits and -msave-resetbits both write
// "resetbits", and -mconfig and -mdefault-config-bits both write "config". The sign is not stored
// here, as it comes from the argument.
const RuntimeRow runtimeRows[] = {
    {"-mno-keep-startup", "keep", false, false},
    {"-mkeep-startup", "keep", false, false},
    {"-mplib", "plib", false, false},
    {"-mno-plib", "plib", false, false},
    {"-mclink", "clink", false, false},
    {"-mno-clink", "clink", false, false},
    {"-mcmacros", "cmacros", false, false},
    {"-mno-cmacros", "cmacros", false, false},
    {"-mresetbits", "resetbits", false, false},
    {"-mno-resetbits", "resetbits", false, false},
    {"-msave-resetbits", "resetbits", false, false},
    {"-mno-save-resetbits", "resetbits", false, false},
    {"-mstackcall", "stackcall", true, false},
    {"-mno-stackcall", "stackcall", true, false},
    {"-mconfig", "config", true, false},
    {"-mno-config", "config", true, false},
    {"-mdefault-config-bits", "config", true, false},
    {"-mno-default-config-bits", "config", true, false},
    {"-mdownload-hex", "download", true, false},
    {"-mno-download-hex", "download", true, false},
    {"-mdownload", "download", true, false},
    {"-mno-download", "download", true, false},
    {"-mosccal", "osccal", true, false},
    {"-mno-osccal", "osccal", true, false},
    {"-finstrument-functions", "flp", true, false},
    {"-fno-instrument-functions", "flp", true, false},
    {"-mivt", "ivt", true, true},
    {"-mno-ivt", "ivt", true, true},
    {"-muse-ivt", "ivt", true, true},
    {"-mno-use-ivt", "ivt", true, true},
    {"-moscval", "oscval", true, true},
    {"-mno-oscval", "oscval", true, true},
};

// Writes "--runtime=", a sign, the word and, where the row allows it, the value after ':'.
// "-mno-ivt=0x8" gives "--runtime=-ivt:0x8", and "-mno-config" gives "--runtime=-config". A value
// on a row without withValue is ignored.
int runtimeHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  const RuntimeRow *r = findEntry(runtimeRows, arg);
  if (!r || family == FAM_NONE) return 0;
  if (family == FAM_OLM) {
    if (r->olmSame)
      option_add(out, arg);
    else
      unsupported(out, arg);
    return 0;
  }
  const char *eq = strchr(arg, '=');
  if (r->withValue && eq)
    vec_add(out, cache_sprintf("--runtime=%c%s:%s", sign(arg), r->word, eq + 1));
  else
    vec_add(out, cache_sprintf("--runtime=%c%s", sign(arg), r->word));
  return 0;
}

// ---- rows with handlers of their own ---------------------------------------------

int passHandler(int, const char *arg, Vector *out, Vector *, uint32_t) {
  option_add(out, arg);
  return 0;
}

// The self-tests and the installation self-initialisation are not part
// of this build.
[[noreturn]] void notAvailable(const char *arg) {
  const char *prog = cmdline_progName();
  alert_raw("%s: \"%s\" is not available in this build", prog ? prog : "", arg);
  cleanup(1);
}

int controlHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  if (fam_isKor(family)) {
    if (cache_hasPrefix(arg, "--qvdebug")) {
      // The argument itself is not passed on; the child gets what db_optionString returns, or
      // nothing when that is null.
      if (const char *o = db_optionString(DBC_QV8, "driver")) option_add(out, o);
      return 0;
    }
    if (cache_hasPrefix(arg, "--pragmaconfig") || cache_hasPrefix(arg, "--qvmerge")) {
      option_add(out, arg);
      return 0;
    }
    if (cache_hasPrefix(arg, "--nodel")) {
      osdep_keepTemps(1);
      option_add(out, arg);
      return 0;
    }
  }
  if (cache_hasPrefix(arg, "--selfinit") || cache_hasPrefix(arg, "--selftest")) {
    if (option_selfTest) cleanup(option_selfTest(arg));
    notAvailable(arg);
  }
  return 0;
}

// Counts each -v as well as passing it on. options_initialize sets the count to 0, so it must run
// before the translation and not after it.
int verboseHandler(int, const char *arg, Vector *out, Vector *, uint32_t) {
  option_state.verbosity++;
  option_add(out, arg);
  return 0;
}

// The value of a "-o<name>" or "-o <name>" form: joined text or next.
const char *joinedOrNext(const char *arg, Vector *args, uint32_t index, const char *name,
                         int *used) {
  // Anything longer than the option name is the value, so "-ofoo" gives "foo". A bare name takes
  // the next argument, or ends in alert 2041 when there is none. *used is written only in that
  // second case, so callers start it at 0, and they must return it, or the value would be
  // translated again as an argument of its own.
  size_t n = strlen(name);
  if (strlen(arg) > n) return arg + n;
  *used = 1;
  return option_next(args, index, name);
}

// For KOR a name with a '/' becomes three arguments, the base name and the directory twice:
// "out/a.hex" gives "-oa.hex", "--objdir=out" and "--outdir=out". With no family nothing is
// written, but a separate name is still consumed.
int outputHandler(int family, const char *arg, Vector *out, Vector *args, uint32_t index) {
  int used = 0;
  const char *name = joinedOrNext(arg, args, index, "-o", &used);
  if (family == FAM_OLM) {
    option_add(out, used ? cache_sprintf("-o%s", name) : arg);
  } else if (fam_isKor(family)) {
    if (strchr(name, '/')) {
      // Both strings are freed below; the vector gets interned text built from them, so nothing in
      // out points at freed memory.
      char *base = osdep_basenameDup(name), *dir = osdep_dirname(name);
      // An empty or null directory is written as "/", so neither directory option goes out without
      // a path.
      const char *d = dir && *dir ? cache_string(dir) : "/";
      vec_add(out, cache_sprintf("-o%s", base));
      vec_add(out, cache_sprintf("--objdir=%s", d));
      vec_add(out, cache_sprintf("--outdir=%s", d));
      free(base);
      free(dir);
    } else {
      vec_add(out, cache_sprintf("-o%s", name));
    }
  }
  return used;
}

// A separate value is joined to its option, so "-D" and "A=1" leave as the one argument "-DA=1".
// The same rule serves -D, -U and -I, and the family does not matter.
int defineHandler(int, const char *arg, Vector *out, Vector *args, uint32_t index) {
  if (strlen(arg) > 2) {
    option_add(out, arg);
    return 0;
  }
  vec_add(out, cache_sprintf("%s%s", arg, option_next(args, index, arg)));
  return 1;
}

// Serves -l and -L; the second character tells which. For OLM the option goes straight out, but
// for KOR nothing is appended here: names and directories are collected in option_state, and
// finaliseKor writes the libraries after the other options.
int libraryHandler(int family, const char *arg, Vector *out, Vector *args, uint32_t index) {
  const char *opt = cache_strn(arg, 2);
  int used = 0;
  const char *name = joinedOrNext(arg, args, index, opt, &used);
  if (family == FAM_OLM) {
    option_add(out, used ? cache_sprintf("%s%s", opt, name) : arg);
  } else if (fam_isKor(family)) {
    OptionState &s = option_state;
    if (opt[1] == 'l') {
      if (!s.libs) s.libs = vec_newDefault();
      vec_add(s.libs, cache_string(name));
    } else {
      // The first -L also creates the list, with one entry in front of the given directory.
      // Without any -L the list stays null, and finaliseKor passes the library names on
      // unsearched.
      if (!s.libDirs) {
        s.libDirs = vec_newDefault();
        vec_add(s.libDirs, cache_string(""));
      }
      vec_add(s.libDirs, cache_string(name));
    }
  }
  return used;
}

// The text after the first n characters, or "".
const char *after(const char *s, size_t n) {
  return strlen(s) > n ? s + n : "";
}

// Called in three ways: with a whole "-Wl,..." argument, with "-Xlinker" and its follower, and by
// options_handler with one item of a -Wl list that has no sub row. Such an item is neither whole
// nor separate and just gets the prefix: "--foo" becomes "-L--foo" for KOR and "-Wl,--foo" for
// OLM.
int linkerHandler(int family, const char *arg, Vector *out, Vector *args, uint32_t index) {
  bool whole = arg[0] && arg[1] == 'W';
  bool separate = cache_hasPrefix(arg, "-Xlinker");
  const char *next = separate ? option_next(args, index, "-Xlinker") : nullptr;
  if (family == FAM_OLM) {
    if (whole) {
      option_add(out, arg);
    } else if (separate) {
      option_add(out, "-Xlinker");
      option_add(out, next);
    } else {
      vec_add(out, cache_sprintf("-Wl,%s", arg));
    }
  } else if (fam_isKor(family)) {
    if (whole) {
      splitPieces(out, arg, "-L%s");
    } else if (separate && cache_hasPrefix(next, "-Map")) {
      // -Xlinker text does not pass through the sub rows, so the two options for which qv8 has a
      // form of its own are picked out here. Skipping 5 characters drops "-Map=": "-Map=x.map"
      // gives "-Mx.map".
      vec_add(out, cache_sprintf("-M%s", after(next, 5)));
    } else if (separate && cache_hasPrefix(next, "--memorysummary")) {
      option_add(out, "--summary=+xml");
      // "--memorysummary" has 15 characters and the '=' makes 16, so "--memorysummary=sum" gives
      // "--summarydir=sum".
      vec_add(out, cache_sprintf("--summarydir=%s", after(next, 16)));
    } else {
      vec_add(out, cache_sprintf("-L%s", separate ? next : arg));
    }
  }
  return separate ? 1 : 0;
}

// Used at top level and as a -Wl item, where args holds the items and the file may be the next
// one: "-Wl,--memorysummary,mem.xml". A next argument that starts with '-' is taken as an option,
// not as the file. Without a file, OLM gets "memoryfile.xml" and KOR only "--summary=+xml".
int memorySummaryHandler(int family, const char *arg, Vector *out, Vector *args, uint32_t index) {
  const char *eq = strchr(arg, '=');
  const char *file = nullptr;
  int used = 0;
  if (eq) {
    file = eq + 1;
  } else if (index + 1 < vec_size(args) && argAt(args, index + 1)[0] != '-') {
    file = argAt(args, index + 1);
    used = 1;
  }
  if (family == FAM_OLM) {
    vec_add(out, cache_sprintf("-Wl,--memorysummary,%s", file ? file : "memoryfile.xml"));
  } else if (fam_isKor(family)) {
    option_add(out, "--summary=+xml");
    if (file) vec_add(out, cache_sprintf("--summarydir=%s", file));
  }
  return used;
}

int fixupHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  if (family == FAM_OLM) {
    unsupported(out, arg);
  } else if (fam_isKor(family)) {
    // Keeps finaliseKor, and koras_process after it, from adding a default overflow rule. The
    // argument goes on whole, so "--fixupoverflow=warn" gives "-L--fixupoverflow=warn".
    option_state.fixupGiven = true;
    vec_add(out, cache_sprintf("-L%s", arg));
  }
  return 0;
}

// One option becomes two switches for KOR, since clearing and initialising are separate run-time
// parts: "--no-data-init" gives "--runtime=-clear" and "--runtime=-init".
int dataInitHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  char c = cache_hasPrefix(arg, "--no") ? '-' : '+';
  if (family == FAM_OLM) {
    vec_add(out, cache_sprintf("-Wl,%s", arg));
  } else if (fam_isKor(family)) {
    vec_add(out, cache_sprintf("--runtime=%cclear", c));
    vec_add(out, cache_sprintf("--runtime=%cinit", c));
  }
  return 0;
}

// Takes "-Map=x.map" or, in a list, "-Map,x.map". The joined form must have text after '=', or
// option_value ends the program; a bare -Map with no usable next item leaves the name empty. KOR
// gets "-Mx.map" and OLM "-Wl,-Map=x.map".
int mapHandler(int family, const char *arg, Vector *out, Vector *args, uint32_t index) {
  const char *file = "";
  int used = 0;
  if (strlen(arg) > strlen("-Map")) {
    file = option_value(arg) + 1;
  } else if (index + 1 < vec_size(args) && argAt(args, index + 1)[0] != '-') {
    file = argAt(args, index + 1);
    used = 1;
  }
  if (family == FAM_OLM)
    vec_add(out, cache_sprintf("-Wl,-Map=%s", file));
  else if (fam_isKor(family))
    vec_add(out, cache_sprintf("-M%s", file));
  return used;
}

// For OLM an item of a -Wa list such as "-x" adds nothing here, nor does asmListHandler; the empty
// result makes options_handler call this again with the whole "-Wa,..." argument, which is passed
// unchanged. Writing output for single items would break that. For KOR, "-Wa,-a,-x" gives
// "--asmlist" and "-A-x".
int assemblerHandler(int family, const char *arg, Vector *out, Vector *args, uint32_t index) {
  bool whole = arg[0] && arg[1] == 'W';
  bool separate = cache_hasPrefix(arg, "-Xassembler");
  const char *next = separate ? option_next(args, index, "-Xassembler") : nullptr;
  if (family == FAM_OLM) {
    if (whole) {
      option_add(out, arg);
    } else if (separate) {
      option_add(out, "-Xassembler");
      option_add(out, next);
    }
  } else if (fam_isKor(family)) {
    if (whole)
      splitPieces(out, arg, "-A%s");
    else if (separate && cache_hasPrefix(next, "-a"))
      option_add(out, "--asmlist");
    else
      vec_add(out, cache_sprintf("-A%s", separate ? next : arg));
  }
  return separate ? 1 : 0;
}

int asmListHandler(int family, const char *, Vector *out, Vector *, uint32_t) {
  // The lookup also tries the first two characters, so "-Wa,-ahls" ends here as well, and the
  // letters after -a are dropped.
  if (fam_isKor(family)) option_add(out, "--asmlist");
  return 0;
}

int parserHandler(int family, const char *arg, Vector *out, Vector *args, uint32_t index) {
  if (family == FAM_OLM) {
    unsupported(out, arg);
    return 0;
  }
  // With no family the next argument is consumed too, although nothing is written, so that it is
  // not taken for an input file.
  const char *next = option_next(args, index, arg);
  if (fam_isKor(family)) vec_add(out, cache_sprintf("-R%s", next));
  return 1;
}

int qv8Handler(int family, const char *arg, Vector *out, Vector *args, uint32_t index) {
  if (family == FAM_OLM) {
    unsupported(out, arg);
    return 0;
  }
  const char *next = option_next(args, index, arg);
  if (fam_isKor(family)) {
    option_add(out, next);
    OptionState &s = option_state;
    // The text itself has gone to the child as it stands. These flags make options_endKor leave
    // out its own layout of the same kind, so the given one is not followed by a second.
    if (cache_hasPrefix(next, "--errformat")) s.errFormatGiven = true;
    if (cache_hasPrefix(next, "--warnformat")) s.warnFormatGiven = true;
    if (cache_hasPrefix(next, "--msgformat")) s.msgFormatGiven = true;
  }
  return 1;
}

// OLM keeps the typed form, joined or as two arguments. KOR has a word only for
// assembler-with-cpp, which asks for preprocessing with -P; "c" and "assembler" are accepted and
// write nothing, and other languages raise 1428. The joined "-xassembler-with-cpp" has a fixed row
// of its own and does not come here.
int languageHandler(int family, const char *arg, Vector *out, Vector *args, uint32_t index) {
  int used = 0;
  const char *lang = joinedOrNext(arg, args, index, "-x", &used);
  if (family == FAM_OLM) {
    option_add(out, used ? "-x" : arg);
    if (used) option_add(out, lang);
  } else if (fam_isKor(family)) {
    if (!strcmp(lang, "assembler-with-cpp"))
      option_add(out, "-P");
    else if (strcmp(lang, "assembler") != 0 && strcmp(lang, "c") != 0)
      unsupported(out, "-x");
  }
  return used;
}

// -Wp is not a list row, so its commas are split here and not by options_handler: "-Wp,-DA,-DB"
// gives "-Z-DA" and "-Z-DB" for KOR. option_lookup still finds it, since ',' became a separator
// through -Wl and -Wa.
int preprocessorHandler(int family, const char *arg, Vector *out, Vector *args, uint32_t index) {
  bool separate = cache_hasPrefix(arg, "-Xpreprocessor");
  const char *next = separate ? option_next(args, index, "-Xpreprocessor") : nullptr;
  if (family == FAM_OLM) {
    option_add(out, separate ? "-Xpreprocessor" : arg);
    if (separate) option_add(out, next);
  } else if (fam_isKor(family)) {
    if (separate)
      vec_add(out, cache_sprintf("-Z%s", next));
    else
      splitPieces(out, arg, "-Z%s");
  }
  return separate ? 1 : 0;
}

// Ends the process from inside the translation, so the arguments after it are not translated and
// no child is started.
int printDevicesHandler(int, const char *arg, Vector *, Vector *, uint32_t) {
  Vector *list = getDeviceList(!strcmp(arg, "-mprint-kor-devices") ? DEV_KOR_ANY : DEV_ALL);
  devices_print(list);
  if (list) vec_destroy(list);
  cleanup(0);
}

// For OLM the list is printed by this program: options_process reads the flag after the
// translation and calls machdep_printBuiltins. For KOR, qv8 is asked to print it.
int builtinsHandler(int family, const char *, Vector *out, Vector *, uint32_t) {
  if (family == FAM_OLM)
    option_state.printBuiltins = true;
  else if (fam_isKor(family))
    option_add(out, "--info=builtins");
  return 0;
}

// The name is lower-cased before the "kor" test, so the prefix is found in any case:
// "-mcpu=KOR18F4" gives "--chip=18f4".
int cpuHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  if (family == FAM_NONE) return 0;
  const char *name = cache_toLower(option_value(arg) + 1);
  if (family == FAM_OLM) {
    vec_add(out, cache_sprintf("-mmcu=%s", name));
    // Kept apart until finaliseOlm, which adds it only when no -mdevice was given, so the order of
    // the two on the command line does not matter.
    option_state.olmDevice = cache_sprintf("-mdevice=%s", name);
  } else {
    if (cache_hasPrefix(name, "kor")) name += 3;
    vec_add(out, cache_sprintf("--chip=%s", name));
  }
  return 0;
}

// -M, -MD, -MF, -MM, -MMD and the other -M letters.
int dependHandler(int family, const char *arg, Vector *out, Vector *args, uint32_t index) {
  // Keyed by the letters after "-M" and compared whole, so "-MMD" matches "MD" and not "M". A 'D'
  // lets the compilation go on (-stop), and a second 'M' leaves the system headers out (-sys).
  static const struct {
    const char *letters, *kor;
  } forms[] = {{"", "--dep=+gcc,+stop"},
               {"D", "--dep=+gcc,+sys,-stop"},
               {"M", "--dep=+gcc,+stop,-sys"},
               {"MD", "--dep=+gcc,-sys,-stop"}};
  // Options without a row, such as -MT and -MP, reach this handler through the two-character key
  // "-M", so unknown letters must be expected.
  const char *letters = arg + 2;
  // -MF, -MT and -MQ take a file or a target: joined, or the next argument.
  bool takesWord = letters[0] == 'F' || letters[0] == 'T' || letters[0] == 'Q';
  int used = 0;
  const char *word = nullptr;
  if (takesWord) word = joinedOrNext(arg, args, index, cache_strn(arg, 3), &used);
  if (family == FAM_OLM) {
    option_add(out, arg);
    if (used) option_add(out, word);
    return used;
  }
  if (!fam_isKor(family)) return used;
  if (letters[0] == 'F') {
    option_add(out, "--dep=+gcc");
    vec_add(out, cache_sprintf("--depfile=%s", word));
    return used;
  }
  for (const auto &f : forms)
    if (!strcmp(letters, f.letters)) {
      option_add(out, f.kor);
      return used;
    }
  // -MT and -MQ have no KOR form, but their word has been taken by now: "-MT" followed by "x.o"
  // raises 1428, and "x.o" is not passed on as an input.
  unsupported(out, arg);
  return used;
}

// Three names are told apart: "qv8" is accepted and writes nothing, "iar" raises 2048 and writes
// nothing, and names other than "jxi" raise 2044 but are still passed on. -mjxi is rewritten as
// -mext=jxi after alert 2050, so the two spellings share the code below.
int extensionHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  if (family == FAM_NONE) return 0;
  if (!strcmp(arg, "-mjxi")) {
    alert_num(2050);
    arg = "-mext=jxi";
  }
  const char *ext = option_value(arg) + 1;
  if (!strcmp(ext, "qv8")) return 0;
  if (!strcmp(ext, "iar")) {
    alert_num(2048, ext);
    return 0;
  }
  if (strcmp(ext, "jxi") != 0) alert_num(2044, arg);
  if (family == FAM_OLM)
    option_add(out, arg);
  else
    vec_add(out, cache_sprintf("--ext=%s", ext));
  return 0;
}

// -O0 matches no entry and writes nothing for KOR, since options_startKor has already put in
// "--opt=none"; "-O2" gives "--opt=+2".
int optimiseHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  static const struct {
    char level;
    const char *kor;
  } levels[] = {{'1', "--opt=+1"},
                {'2', "--opt=+2"},
                {'3', "--opt=+3"},
                {'g', "--opt=+debug"},
                {'s', "--opt=+s"}};
  if (family == FAM_OLM) {
    option_add(out, arg);
  } else if (fam_isKor(family)) {
    if (!strcmp(arg, "-flocal"))
      option_add(out, "--opt=+local");
    else if (!strcmp(arg, "-fasmfile"))
      option_add(out, "--opt=+asmfile");
    else
      for (const auto &l : levels)
        if (arg[2] == l.level) option_add(out, l.kor);
  }
  return 0;
}

// stdGiven is set before anything else so that finaliseKor does not add a second --std. For KOR a
// C90 name also sets c90, which stops the "-R-w" that -w would bring. A name in neither list
// raises 2054 and is treated as C99.
int standardHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  static const char *const c99[] = {"c99", "c9x", "iso9899:1999", "iso9899:199x"};
  static const char *const c90[] = {"c90", "c89", "iso9899:1990", "iso9899:199409"};
  OptionState &s = option_state;
  s.stdGiven = true;
  if (family == FAM_OLM) {
    option_add(out, arg);
    return 0;
  }
  if (!fam_isKor(family)) return 0;
  if (!strcmp(arg, "-ansi")) {
    option_add(out, "--std=c90");
    s.c90 = true;
    return 0;
  }
  const char *name = option_value(arg) + 1;
  for (const char *n : c90)
    if (!strcmp(name, n)) {
      option_add(out, "--std=c90");
      s.c90 = true;
      return 0;
    }
  bool known = false;
  for (const char *n : c99)
    known |= !strcmp(name, n);
  if (!known) alert_num(2054, name);
  option_add(out, "--std=c99");
  return 0;
}

int pedanticHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  if (family == FAM_OLM) {
    option_add(out, arg);
  } else if (fam_isKor(family) && !option_state.strictGiven) {
    // Repeated -Wpedantic options write one "--strict".
    option_state.strictGiven = true;
    option_add(out, "--strict");
  }
  return 0;
}

// -funsigned-char and -fno-signed-char ask for the same thing, as do the other two; the prefixes
// "-fun" and "-fno-sign" are enough to pick out the unsigned pair.
int charHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  if (family == FAM_OLM)
    option_add(out, arg);
  else if (fam_isKor(family))
    option_add(out, cache_hasPrefix(arg, "-fun") || cache_hasPrefix(arg, "-fno-sign")
                        ? "--char=unsigned"
                        : "--char=signed");
  return 0;
}

// "-mreserve=ram@0x20:0x2f" gives "--ram=-0x20-0x2f". The low end runs from '@' to the first ':'
// and the high end follows the last ':', so the middle part of "0x20:0x22:0x2f" is ignored.
// Nothing after '@', or no '@' at all, ends the program; a missing ':' or another space name
// raises 1195 and adds nothing.
int reserveHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  if (family == FAM_OLM) {
    option_add(out, arg);
    return 0;
  }
  if (!fam_isKor(family)) return 0;
  const char *at = strchr(arg, '@');
  if (!at || !at[1]) {
    alert_num(1195, arg);
    cleanup(1);
  }
  const char *first = strchr(at, ':'), *last = strrchr(at, ':');
  if (!first) {
    alert_num(1195, arg);
    return 0;
  }
  const char *low = cache_strn(at + 1, static_cast<size_t>(first - at - 1));
  // The value keeps its '=', which is why the space names in the table start with one.
  const char *value = option_value(arg);
  static const struct {
    const char *space, *fmt;
  } spaces[] = {{"=ram@", "--ram=-%s-%s"}, {"=rom@", "--rom=-%s-%s"}};
  for (const auto &sp : spaces)
    if (cache_hasPrefix(value, sp.space)) {
      vec_add(out, cache_sprintf(sp.fmt, low, last + 1));
      return 0;
    }
  alert_num(1195, arg);
  return 0;
}

// An explicit device for OLM; the flag makes finaliseOlm leave out the one taken from -mcpu. For
// KOR or no family the option is dropped silently.
int deviceHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  if (family == FAM_OLM) {
    option_state.deviceGiven = true;
    option_add(out, arg);
  }
  return 0;
}

// Constants in program memory are accepted for KOR without output; only the negative form raises
// 1428. For OLM either form sets the flag, so finaliseOlm does not add "-mconst-data-in-progmem"
// against the given choice.
int constDataHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  if (family == FAM_OLM) {
    option_state.constDataGiven = true;
    option_add(out, arg);
  } else if (fam_isKor(family) && cache_hasPrefix(arg, "-mno-")) {
    unsupported(out, arg);
  }
  return 0;
}

// Attribute shorthands for the table.
constexpr uint64_t C = OPT_COMMON, OPTZ = OPT_OPTIMIZERS, T = OPT_TARGET, W = OPT_WARNINGS,
                   H = OPT_HIDDEN, J = OPT_JOINED, S = OPT_SEPARATE, CC = OPT_CC, AC = OPT_ANYCASE,
                   L = OPT_LIST, SUB = OPT_SUB, AS = OPT_AS;

} // namespace

// For KOR only a note is taken, because the right word depends on the sources: finaliseKor writes
// "-c" for assembly and "--pass1" for C, once the files after -c have been seen too.
int option_compileHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  if (fam_isKor(family))
    option_state.compileOnly = true;
  else
    option_add(out, arg);
  return 0;
}

// The help texts of rows that share one.
#define H_PARSER "Pass option directly to the parser"
#define H_DEP "Generate make dependencies"
#define H_MAXI "Build for hyperthetical maximized-resource device"
#define H_SUMMARY "Create an XML file containing a summary of program and data memory spaces"
#define H_OSC "Initialize the oscillator with the calibration constant"
#define H_NOOSC "Don't initialize the oscillator with the calibration constant"
#define H_RESET "Preserve Power-down & Time-out status bits at start up"
#define H_NORESET "Don't preserve Power-down & Time-out status bits at start up"
#define H_CONFIG "Program the device with default configuration bits"
#define H_NOCONFIG "Don't program the device with default configuration bits"
#define H_DL "Make the HEX file compatible with bootloaders"
#define H_NODL "Don't make the HEX file compatible with bootloaders"
#define H_CHAR "Specify the type for a plain char"
#define H_IVT "Select the initial IVT"

// The flags say who may use a row: CC for qv8-cc and AS for kor-as, and a row without the
// program's bit is disabled at start. A SUB row is found only inside the list row of the same
// tool, so -nostdlib may stand twice, at top level and under LKR. Help is printed in table order.
// A row served by fixedHandler, valueHandler or runtimeHandler needs an entry in that handler's
// own table as well, or the option may be dropped. The last row must keep its null name, where
// options_initialize stops.
const gcc_option gcc_options[] = {
    {H | J | CC | AS, "--qvdebug", nullptr, "turns on qv debug features", controlHandler},
    {H | J | CC, "--selfinit", nullptr, "generate hashes for compiler installation",
     controlHandler},
    {H | J | CC, "--selftest", nullptr, "perform basic installation/integrity tests",
     controlHandler},
    {H | J | CC, "--nodel", nullptr, "do not remove temporary files", controlHandler},
    {H | J | CC, "--pragmaconfig", nullptr, "select pragma config implementation", controlHandler},
    {C | CC, "-c", nullptr, "Compile/assemble to intermediate/object file", option_compileHandler},
    {C | CC, "-C", nullptr, "Tell the preprocessor not to discard comments", fixedHandler},
    {C | CC, "-S", nullptr, "Compile to assembly file", passHandler},
    {C | CC | AC | AS, "-v", nullptr, "Verbose", verboseHandler},
    {C | CC | AS, "-E", nullptr, "Preprocess only", fixedHandler},
    {C | S | CC | AS, "-o", nullptr, "Specify output file", outputHandler},
    {C | S | CC | AS, "-D", nullptr, "Define preprocessor symbol", defineHandler},
    {C | S | CC | AS, "-U", nullptr, "Undefine preprocessor symbol", defineHandler},
    {C | S | CC | AS, "-I", nullptr, "Specify include path", defineHandler},
    {C | S | CC | AS, "-l", nullptr, "Specify library", libraryHandler},
    {C | CC | AS, "-L", nullptr, "Specify library search path", libraryHandler},
    {C | CC | AS, "-H", nullptr, "List included header files", fixedHandler},
    {C | CC | AS, "-dM", nullptr, "List all defined macros", fixedHandler},
    {C | CC | L | AS, "-Wl", "LKR:,", "Pass comma-separated options directly to the linker",
     linkerHandler},
    {CC | SUB | AS, "--memorysummary", "LKR", H_SUMMARY, memorySummaryHandler},
    {CC | SUB | AS, "--fixupoverflow", "LKR", "Control how the linker handles a fixup overflow",
     fixupHandler},
    {CC | SUB, "--data-init", "LKR", "Initialize data psects", dataInitHandler},
    {CC | SUB, "--no-data-init", "LKR", "Don't initialize data psects", dataInitHandler},
    {J | CC | SUB | AS, "-Map", "LKR", "Generate linker map file", mapHandler},
    {C | S | CC | AS, "-Xlinker", nullptr, "Pass option directly to the linker", linkerHandler},
    {C | CC | L | AS, "-Wa", "ASM:,", "Pass comma-separated options on to the assembler",
     assemblerHandler},
    {CC | SUB | AS, "-a", "ASM", "Generate assembler listing", asmListHandler},
    {C | S | CC, "-Xparser", nullptr, H_PARSER, parserHandler},
    {C | H | S | CC | AS, "-Xqv8", nullptr, "Pass option directly to the qv8 super-driver",
     qv8Handler},
    {C | S | CC, "-Xqvfront", nullptr, H_PARSER, parserHandler},
    {C | S | CC, "-Xclang", nullptr, H_PARSER, parserHandler},
    {C | S | CC | AS, "-Xassembler", nullptr, "Pass option directly to the assembler",
     assemblerHandler},
    {C | CC | AS, "-x", nullptr, "Specify the language of the input files", languageHandler},
    {C | CC | AS, "-xassembler-with-cpp", nullptr,
     "Request that assembly source files be preprocessed", fixedHandler},
    {C | CC | AS, "-Wp", nullptr, "Pass comma-separated options directly to the preprocessor",
     preprocessorHandler},
    {C | S | CC | AS, "-Xpreprocessor", nullptr, "Pass option directly to the preprocessor",
     preprocessorHandler},
    {C | CC | AS, "-###", nullptr, "Show command lines but do not execute", fixedHandler},
    {C | J | CC | AS, "--help", nullptr, "Help", options_help},
    {C | CC, "--target-help", nullptr, "Target help", print_olm_target_specific_options},
    {C | CC, "-mprint-devices", nullptr, "List supported devices", printDevicesHandler},
    {C | H | CC | AS, "-mprint-kor-devices", nullptr, "List supported KOR devices",
     printDevicesHandler},
    {C | CC, "-mprint-builtins", nullptr, "List built in functions", builtinsHandler},
    {C | CC, "--version", nullptr, "Show version information", fixedHandler},
    {C | J | CC | AS, "-mcpu", nullptr, "Select device", cpuHandler},
    {C | T | J | CC, "-maddrqual", nullptr, "Specify address space qualifier handling",
     valueHandler},
    {C | CC, "-M", nullptr, H_DEP, dependHandler},
    {C | CC, "-MD", nullptr, H_DEP, dependHandler},
    {C | S | CC, "-MF", nullptr, H_DEP, dependHandler},
    {C | CC, "-MM", nullptr, H_DEP, dependHandler},
    {C | CC, "-MMD", nullptr, H_DEP, dependHandler},
    {C | T | J | CC, "-memi", nullptr, "Specify external memory interface mode", valueHandler},
    {C | T | J | CC, "-merrata", nullptr, "Apply errata work-arounds", valueHandler},
    {C | J | CC | AS, "-fmax-errors", nullptr, "Specify the maximum number of errors to report",
     valueHandler},
    {C | CC, "-mjxi", nullptr, "Use JXI Language extension", extensionHandler},
    {C | T | J | CC, "-mext", nullptr, "Use specified language extensions", extensionHandler},
    {C | T | J | CC | AS, "-mwarn", nullptr, "Set warning level", valueHandler},
    {C | T | CC | AS, "-mmaxichip", nullptr, H_MAXI, fixedHandler},
    {C | T | CC | AS, "-mmaxikor", nullptr, H_MAXI, fixedHandler},
    {C | T | CC, "-mc90lib", nullptr, "Link in standard C90 libraries", fixedHandler},
    {C | CC, "-nostdlib", nullptr, "Do not link the standard system startup or C library",
     fixedHandler},
    {CC | SUB, "-nostdlib", "LKR", "Do not link the standard system startup or C library",
     fixedHandler},
    {C | CC, "-nostdinc", nullptr,
     "Do not search the standard C library include directories for headers", fixedHandler},
    {C | CC, "-nodefaultlibs", nullptr, "Do not link the standard C library", fixedHandler},
    {CC | SUB, "-nodefaultlibs", "LKR", "Do not link the standard C library", fixedHandler},
    {C | CC, "-nostartfiles", nullptr, "Do not link the standard system startup module",
     fixedHandler},
    {CC | SUB, "-nostartfiles", "LKR", "Do not link the standard system startup module",
     fixedHandler},
    {C | W | CC | AS, "-w", nullptr, "Suppress all warnings", fixedHandler},
    {C | J | CC | AS, "-save-temps", nullptr, "Do not delete intermediate files", fixedHandler},
    {C | OPTZ | CC, "-Og", nullptr, "Favor accurate debug over optimization", optimiseHandler},
    {C | OPTZ | CC, "-Os", nullptr, "Optimize for space rather than speed", optimiseHandler},
    {C | OPTZ | CC, "-O0", nullptr, "Optimize level 0 (default)", optimiseHandler},
    {C | OPTZ | CC, "-O1", nullptr, "Optimize level 1", optimiseHandler},
    {C | OPTZ | CC, "-O2", nullptr, "Optimize level 2", optimiseHandler},
    {C | OPTZ | CC, "-O3", nullptr, "Optimize level 3", optimiseHandler},
    {OPTZ | T | CC, "-flocal", nullptr, "Localized optimizations", optimiseHandler},
    {OPTZ | T | J | CC, "-fcacheconst", nullptr, "Cached constants optimizations", valueHandler},
    {OPTZ | T | CC, "-fasmfile", nullptr, "Optimize assembler source files", optimiseHandler},
    {C | T | J | CC, "-mundefints", nullptr, "Program unassigned interrupt vectors", valueHandler},
    {C | CC, "-ansi", nullptr, "Use the C90 language standard", standardHandler},
    {C | J | CC, "-std", nullptr, "Specify language standard", standardHandler},
    {C | W | CC, "-Wpedantic", nullptr, "Flag use of non-standard keywords", pedanticHandler},
    {C | T | J | CC, "-mstack", nullptr, "Specify default stack model and size", valueHandler},
    {C | T | J | CC, "-mheap", nullptr, "Specify maximum heap size", valueHandler},
    {C | T | J | CC | AS, "-msummary", nullptr, "Specify compilation summary information",
     valueHandler},
    {C | T | CC, "-mshroud", nullptr, "Shroud (obfuscate) generated intermediate files",
     fixedHandler},
    {C | T | CC, "-finstrument-functions", nullptr, "Instrument functions for profiling",
     runtimeHandler},
    {C | T | CC, "-fno-instrument-functions", nullptr, "Instrument functions for profiling",
     runtimeHandler},
    {C | T | CC, "-mplib", nullptr, "Link in Peripheral Libraries (18xxxx devices only)",
     runtimeHandler},
    {C | T | CC, "-mno-plib", nullptr, "Don't link in Peripheral Libraries (18xxxx devices only)",
     runtimeHandler},
    {C | T | J | CC, "-mivt", nullptr, H_IVT, runtimeHandler},
    {C | T | J | CC, "-mno-ivt", nullptr, H_IVT, runtimeHandler},
    {C | T | J | CC, "-muse-ivt", nullptr, H_IVT, runtimeHandler},
    {C | T | J | CC, "-mno-use-ivt", nullptr, H_IVT, runtimeHandler},
    {C | T | CC | AS, "-mdownload-hex", nullptr, H_DL, runtimeHandler},
    {C | T | CC | AS, "-mno-download-hex", nullptr, H_NODL, runtimeHandler},
    {C | T | CC | AS, "-mdownload", nullptr, H_DL, runtimeHandler},
    {C | T | CC | AS, "-mno-download", nullptr, H_NODL, runtimeHandler},
    {C | T | CC, "-mstackcall", nullptr,
     "Use non-stack calls where call depth exceeds hardware limitation", runtimeHandler},
    {C | T | CC, "-mno-stackcall", nullptr,
     "Don't use non-stack calls where call depth exceeds hardware limitation", runtimeHandler},
    {C | T | CC, "-mresetbits", nullptr, H_RESET, runtimeHandler},
    {C | T | CC, "-mno-resetbits", nullptr, H_NORESET, runtimeHandler},
    {C | T | CC, "-msave-resetbits", nullptr, H_RESET, runtimeHandler},
    {C | T | CC, "-mno-save-resetbits", nullptr, H_NORESET, runtimeHandler},
    {C | T | CC, "-mconfig", nullptr, H_CONFIG, runtimeHandler},
    {C | T | CC, "-mno-config", nullptr, H_NOCONFIG, runtimeHandler},
    {C | T | CC, "-mdefault-config-bits", nullptr, H_CONFIG, runtimeHandler},
    {C | T | CC, "-mno-default-config-bits", nullptr, H_NOCONFIG, runtimeHandler},
    {C | T | CC, "-mosccal", nullptr, H_OSC, runtimeHandler},
    {C | T | CC, "-mno-osccal", nullptr, H_NOOSC, runtimeHandler},
    {C | T | CC, "-moscval", nullptr, H_OSC, runtimeHandler},
    {C | T | CC, "-mno-oscval", nullptr, H_NOOSC, runtimeHandler},
    {C | T | CC, "-mno-keep-startup", nullptr,
     "Don't keep generated assembly runtime startup and program code", runtimeHandler},
    {C | T | CC, "-mkeep-startup", nullptr,
     "Keep generated assembly runtime startup and program code", runtimeHandler},
    {C | CC | AS, "-gdwarf-3", nullptr, "Produce ELF/Dwarf output", fixedHandler},
    {C | CC, "-gcoff", nullptr, "Produce COFF output", fixedHandler},
    {C | CC | AS, "-ginhx32", nullptr, "Produce Intel Hex output", fixedHandler},
    {C | CC | AS, "-ginhx032", nullptr, "Produce Intel Hex extended address zero output",
     fixedHandler},
    {C | T | CC, "-funsigned-char", nullptr, H_CHAR, charHandler},
    {C | T | CC, "-fno-unsigned-char", nullptr, H_CHAR, charHandler},
    {C | T | CC, "-fno-signed-char", nullptr, H_CHAR, charHandler},
    {C | T | CC, "-fsigned-char", nullptr, H_CHAR, charHandler},
    {C | T | J | CC | AS, "-mchecksum", nullptr, "Calculate and store a checksum in program memory",
     valueHandler},
    {C | T | J | CC, "-mcodeoffset", nullptr,
     "Specify the offset applied to reset and interrupt vectors", valueHandler},
    {C | T | J | CC, "-fcp", nullptr, "Specify pointer size", valueHandler},
    {C | T | J | CC, "-mdebugger", nullptr, "Set debugger environment", valueHandler},
    {C | T | CC, "-fshort-double", nullptr, "Set the size of double types to 24 bits",
     fixedHandler},
    {C | T | CC, "-fno-short-double", nullptr, "Set the size of double types to 32 bits",
     fixedHandler},
    {C | T | CC, "-fshort-float", nullptr, "Set the size of float types to 24 bits", fixedHandler},
    {C | T | CC, "-fno-short-float", nullptr, "Set the size of float types to 32 bits",
     fixedHandler},
    {C | T | J | CC | AS, "--fill", nullptr, "Specify a fill value for unused program memory",
     passHandler},
    {C | T | J | CC | AS, "-mserial", nullptr, "Insert a hexadecimal code or serial number",
     valueHandler},
    {C | T | J | CC | AS, "-mreserve", nullptr, "Reserve memory range", reserveHandler},
    {C | T | J | CC | AS, "-mrom", nullptr, "Adjust program memory ranges", valueHandler},
    {C | T | J | CC | AS, "-mram", nullptr, "Adjust data memory ranges", valueHandler},
    {C | T | J | CC | AS, "-mdfp", nullptr, "Select device family pack", valueHandler},
    {H | J | CC | AS, "-mdevice", nullptr, "Select device", deviceHandler},
    {C | CC, "--memorysummary", nullptr, H_SUMMARY, memorySummaryHandler},
    {C | T | CC, "-mconst-data-in-progmem", nullptr,
     "Keep constant data in progra memory, do not copy to RAM", constDataHandler},
    {C | T | CC, "-mno-const-data-in-progmem", nullptr, "Copy constant data to RAM",
     constDataHandler},
    {C | T | J | CC, "-mcodecov", nullptr, "Set code coverage instrumentation", valueHandler},
    {C | T | J | AS, "-misa", nullptr, "Set instruction set architecture", valueHandler},
    {C | T | J | AS, "-mcallgraph", nullptr, "Style of call graph listing in map file",
     valueHandler},
    {C | T | J | CC, "-mclink", nullptr, "Generate and use linker options needed for C programs",
     runtimeHandler},
    {C | T | J | CC, "-mno-clink", nullptr,
     "Don't generate and use linker options needed for C programs", runtimeHandler},
    {C | T | J | CC, "-mcmacros", nullptr, "Predefine macros for C programs", runtimeHandler},
    {C | T | J | CC, "-mno-cmacros", nullptr, "Don't predefine macros for C programs",
     runtimeHandler},
    {H | J | CC | AS, "--qvmerge", nullptr, "Select QVMERGE implementation", controlHandler},
    {C | T | CC, "-trvn-stack-usage", nullptr, "Enable stack usage guidance", fixedHandler},
    {H | J | CC, "-metadata", nullptr, "Specify metadata file name", valueHandler},
    {C | T | J | CC, "-msmart-io-format", nullptr, "Default Smart IO specifiers", valueHandler},
    {0, nullptr, nullptr, nullptr, nullptr},
};
