// The option engine: lookup table, translation loop, finalisation, help
// printers and family classification.  See options.h.
#include "options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "alert.h"
#include "cmdline.h"
#include "devices.h"
#include "hash.h"
#include "install.h"
#include "osdep.h"
#include "strcache.h"
#include "vector.h"

// Drives the translation of gcc-style arguments through a table of rows. options_initialize must
// run first: it copies the rows, applies the overrides and fills g_lookup, which option_lookup
// then searches for the arguments of options_handler. A row's handler appends to a fresh list and
// records what it saw in option_state; only after the last top-level argument do finaliseKor or
// finaliseOlm read that state and add the defaults. List rows send their pieces through
// options_handler again under a tool name. The help printers walk the same row copy, so disabled
// rows are not shown.
OptionState option_state;

const char *const option_errFormat = "%f:%l:%c: error: (%n) %s";
const char *const option_warnFormat = "%f:%l:%c: warning: (%n) %s";
const char *const option_msgFormat = "%f:%l:%c: advisory: (%n) %s";

void option_setKorFormats(void) {
  open_edf_lang(9);
  alert_setFormats(option_errFormat, option_warnFormat, option_msgFormat);
  alert_setFormatMode(1);
  osdep_setenv("QRX_ERR_FORMAT", option_errFormat);
  osdep_setenv("QRX_WARN_FORMAT", option_warnFormat);
  osdep_setenv("QRX_MSG_FORMAT", option_msgFormat);
}

// ---------------------------------------------------------------------------
// Rules shared by the handlers.

void option_add(Vector *out, const char *text) {
  vec_add(out, cache_string(text));
}

// The '=' stays on so that a format such as "--warn%s" can take the value as it is: "-mwarn=3"
// gives "=3" and so "--warn=3". Callers that want the bare value add 1, which the check for text
// after '=' makes valid.
const char *option_value(const char *arg) {
  const char *eq = strchr(arg, '=');
  if (!eq || !eq[1]) {
    alert_num(1195, arg);
    cleanup(1);
  }
  return cache_string(eq);
}

const char *option_next(Vector *args, uint32_t index, const char *name) {
  if (index + 1 >= vec_size(args)) alert_num(2041, name);
  return static_cast<const char *>(vec_elementAt(args, index + 1));
}

// ---------------------------------------------------------------------------
// Lookup table.

static std::vector<gcc_option> g_rows; // the working copy of the table
static HashTable *g_lookup;
// Starts with '=' and gains the separators of active list rows, such as ','; option_lookup cuts
// arguments at these characters.
static char g_separators[16] = "=";

HashTable *options_lookupTable(void) {
  return g_lookup;
}

static void badPrefix(const char *prefix) {
  alert_num(1195, prefix ? prefix : "unknown");
  cleanup(1);
}

// The list separators of a list row's prefix (the text after ':').
static const char *listSeparators(const char *prefix) {
  const char *colon = prefix ? strchr(prefix, ':') : nullptr;
  if (!colon || !colon[1]) badPrefix(prefix);
  return colon + 1;
}

static const char *toolName(const char *prefix) {
  const char *colon = strchr(prefix, ':');
  return colon ? cache_strn(prefix, static_cast<size_t>(colon - prefix)) : cache_string(prefix);
}

static void enter(const char *key, const gcc_option *row) {
  hash_insert(g_lookup, cache_string(key), row);
}

void options_initialize(const gcc_option *table, uint64_t mask, HashTable *overrides) {
  option_state.verbosity = 0;
  if (g_lookup) return;
  g_lookup = hash_new(127, hash_strHash, hash_strCmp);
  // The lookup table points into g_rows, so the copy must be complete before the first enter: a
  // later push_back could move the rows and leave those pointers dangling.
  for (const gcc_option *r = table; r->name; r++)
    g_rows.push_back(*r);
  for (gcc_option &row : g_rows) {
    if (overrides)
      if (const gcc_option *o = static_cast<const gcc_option *>(hash_get(overrides, row.name)))
        row = *o;
    // A disabled row never enters the table, so its option is treated as one without a row, and
    // the null handler hides it from printRows.
    if (!(row.flags & mask)) {
      row.handler = nullptr;
      continue;
    }
    // A sub row is keyed with its tool, e.g. "<LKR>-Map", so that an option which exists both in a
    // list and at top level, as -nostdlib does, gets two separate entries.
    const char *key = row.flags & OPT_SUB ? cache_sprintf("<%s>", row.prefix) : "";
    if (row.flags & OPT_LIST)
      for (const char *c = listSeparators(row.prefix); *c; c++)
        if (!strchr(g_separators, *c) && strlen(g_separators) + 1 < sizeof g_separators)
          strncat(g_separators, c, 1);
    enter(cache_concat(key, row.name), &row);
    if (row.flags & OPT_ANYCASE) {
      enter(cache_concat(key, cache_toLower(row.name)), &row);
      enter(cache_concat(key, cache_toUpper(row.name)), &row);
    }
  }
}

// Tries three keys, from exact to short: the whole argument, then its text up to the first
// separator, then its first two characters. So "-mwarn=3" is found as "-mwarn", "-Wl,-x" as "-Wl"
// and "-lfoo" as "-l". The last step also catches longer options without a row, e.g. "-MT" ends at
// "-M", so the handler of a two-character row must be ready for other text.
const gcc_option *option_lookup(HashTable *lookup, const char *arg, const char *tool) {
  if (!lookup || !arg) return nullptr;
  const char *pre = tool ? cache_sprintf("<%s>", tool) : "";
  auto find = [&](const char *text) {
    return static_cast<const gcc_option *>(hash_get(lookup, cache_concat(pre, text)));
  };
  if (const gcc_option *r = find(arg)) return r;
  if (strlen(arg) > 2) {
    const char *s = arg + strspn(arg, g_separators);
    size_t n = strcspn(s, g_separators);
    if (n)
      if (const gcc_option *r = find(cache_strn(s, n))) return r;
  }
  return find(cache_strn(arg, 2));
}

// ---------------------------------------------------------------------------
// Finalisation.

// The first existing candidate for library name in dir, absolute, or null.
static const char *findLibrary(const char *dir, const char *name) {
  static const char *const bare[] = {"%s.a",      "lib%s.a", "%s.lpp",
                                     "lib%s.lpp", "%s.lib",  "lib%s.lib"};
  std::vector<const char *> forms = {name};
  if (*osdep_extension(name))
    forms.push_back(cache_sprintf("lib%s", name));
  else
    for (const char *f : bare)
      forms.push_back(cache_sprintf(f, name));
  for (const char *f : forms) {
    const char *path = *dir ? cache_pathJoin(dir, f) : f;
    char *abs = osdep_fullPath(path);
    const char *r = abs ? cache_string(abs) : nullptr;
    free(abs);
    if (r && osdep_exists(r)) return r;
  }
  return nullptr;
}

// Runs after the last argument because these choices need the whole command line: in "-c a.c" the
// compile option comes before the source kind is known. Both "-c" and "--pass1" are added when
// assembly and C sources were given together.
static void finaliseKor(Vector *out) {
  OptionState &s = option_state;
  if (!s.fixupGiven) option_add(out, "-L--fixupoverflow=error");
  if (s.compileOnly && s.asmSeen) option_add(out, "-c");
  if (s.compileOnly && s.cSeen) option_add(out, "--pass1");
  if (s.preAsmSeen) option_add(out, "-P");
  if (!s.stdGiven) option_add(out, "--std=c99");
  if (!s.callgraphGiven) option_add(out, "--callgraph=none");
  if (!s.warnGiven) option_add(out, "--warn=-3");
  if (s.warningsOff && !s.c90) option_add(out, "-R-w");
  // Libraries are resolved here and not where -l is met, so a -L that follows still counts. A name
  // found in no directory is passed on as it was given.
  for (uint32_t i = 0; s.libs && i < vec_size(s.libs); i++) {
    const char *name = static_cast<const char *>(vec_elementAt(s.libs, i));
    const char *found = nullptr;
    if (!osdep_isAbsPath(name))
      for (uint32_t d = 0; !found && s.libDirs && d < vec_size(s.libDirs); d++)
        found = findLibrary(static_cast<const char *>(vec_elementAt(s.libDirs, d)), name);
    option_add(out, found ? found : name);
  }
}

static void finaliseOlm(Vector *out) {
  OptionState &s = option_state;
  option_add(out, "-Wl,--info-linker");
  // olmDevice was saved by -mcpu; an explicit -mdevice wins over it.
  if (!s.deviceGiven && s.olmDevice) option_add(out, s.olmDevice);
  if (!s.constDataGiven) option_add(out, "-mconst-data-in-progmem");
  const char *ver = qvinstdir(1);
  const char *dfp = ver ? cache_pathJoin(cache_pathJoin(ver, "dfp"), "qv8") : nullptr;
  if (!s.dfpGiven && dfp && osdep_isDir(dfp)) vec_add(out, cache_sprintf("-mdfp=%s", dfp));
}

// ---------------------------------------------------------------------------
// Translation loop.

Vector *options_handler(Vector *args, int family, const gcc_option *parent, bool finalise,
                        OptionHandler defaultHandler) {
  const char *tool = nullptr;
  // Inside a list the parent's prefix names the tool, e.g. "LKR:," gives "LKR", and lookups are
  // limited to that tool's sub rows.
  if (parent && parent->prefix && *parent->prefix) {
    listSeparators(parent->prefix);
    tool = toolName(parent->prefix);
  }
  Vector *result = vec_newDefault();
  int skip = 0;
  for (uint32_t i = 0; args && i < vec_size(args); i++) {
    if (skip > 0) {
      skip--;
      continue;
    }
    const char *arg = static_cast<const char *>(vec_elementAt(args, i));
    const gcc_option *row = option_lookup(g_lookup, arg, tool);
    Vector *out = vec_newDefault();
    if (!row || !row->handler) {
      // An item without a sub row goes back to the list row's own handler, which gives it the
      // tool's prefix: "--foo" in a -Wl list becomes "-L--foo" for KOR.
      if (tool && parent) {
        skip = parent->handler(family, arg, out, args, i);
      } else if (defaultHandler) {
        skip = defaultHandler(family, arg, out, args, i);
        if (fam_isKor(family) && arg[0] == '-') alert_num(2044, arg);
      } else if (!tool) {
        option_add(out, arg);
      }
    } else if (row->flags & OPT_LIST) {
      const char *list = strlen(arg) > strlen(row->name) ? arg + strlen(row->name) + 1 : "";
      Vector *items = cache_split(list, listSeparators(row->prefix));
      Vector *sub = options_handler(items, family, row, false, defaultHandler);
      vec_destroy(items);
      // When the pieces give no output, as with an empty list, the whole argument goes to the
      // row's handler; assemblerHandler relies on this for OLM.
      if (vec_size(sub) == 0)
        skip = row->handler(family, arg, out, args, i);
      else
        vec_addAll(out, sub);
      vec_destroy(sub);
    } else {
      skip = row->handler(family, arg, out, args, i);
    }
    vec_addAll(result, out);
    vec_destroy(out);
  }
  if (!parent && finalise) {
    if (fam_isKor(family))
      finaliseKor(result);
    else if (family == FAM_OLM)
      finaliseOlm(result);
  }
  return result;
}

// ---------------------------------------------------------------------------
// Help.

static void printRows(uint64_t classes) {
  for (const gcc_option &row : g_rows) {
    if (!row.handler || row.flags & (OPT_HIDDEN | OPT_SUB)) continue;
    if (!(row.flags & (OPT_CC | OPT_AS)) || !(row.flags & classes)) continue;
    if (strlen(row.name) <= 25)
      printf("  %-25s %s\n", row.name, row.help);
    else
      printf("  %s\n  %-25s %s\n", row.name, "", row.help);
  }
}

uint64_t options_helpClasses(const char *list) {
  static const struct {
    const char *word;
    uint64_t bit;
  } classes[] = {{"common", OPT_COMMON},     {"optimizers", OPT_OPTIMIZERS},
                 {"params", OPT_PARAMS},     {"target", OPT_TARGET},
                 {"warnings", OPT_WARNINGS}, {"joined", OPT_JOINED},
                 {"separate", OPT_SEPARATE}, {"undocumented", OPT_UNDOCUMENTED}};
  uint64_t mask = 0;
  Vector *words = cache_split(list, ",");
  for (uint32_t i = 0; i < vec_size(words); i++)
    for (const auto &c : classes)
      if (!strcmp(static_cast<const char *>(vec_elementAt(words, i)), c.word)) mask |= c.bit;
  vec_destroy(words);
  return mask;
}

// Returns only for OLM, where the option is passed to the child; otherwise the help is printed and
// the process ends.
int options_help(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  if (family == FAM_OLM) {
    option_add(out, arg);
    return 0;
  }
  uint64_t classes = OPT_COMMON | OPT_OPTIMIZERS | OPT_PARAMS | OPT_TARGET | OPT_WARNINGS;
  if (arg[strlen("--help")] == '=') classes = options_helpClasses(option_value(arg) + 1);
  const char *prog = cmdline_progName();
  printf("Usage: %s [options] file...\nOptions:\n", prog ? prog : "");
  printRows(classes);
  cleanup(0);
}

// The OLM compiler's target options: its blocks from a line beginning
// "The following" up to one beginning "Assembler".
static void printOlmTargetHelp(void) {
  StderrSink sink;
  if (!stderr_sinkOpen(&sink)) return;
  const char *gcc = getDriverPath(DRV_OLM_GCC);
  FILE *p = gcc ? osdep_popen(gcc, "--target-help", nullptr) : nullptr;
  if (p) {
    bool inBlock = false, headed = false;
    while (const char *line = cache_getLine(p)) {
      // The line that opens a block is dropped, and a heading of our own is printed once, before
      // the first line of the first block.
      if (!inBlock) {
        inBlock = cache_hasPrefix(line, "The following");
        continue;
      }
      if (cache_hasPrefix(line, "Assembler")) {
        inBlock = false;
        continue;
      }
      if (!headed) printf("\nThe following options are OLM target specific:\n\n");
      headed = true;
      fputs(line, stdout);
    }
    osdep_pclose(p);
  }
  fflush(stdout);
  stderr_sinkClose(&sink);
}

int print_olm_target_specific_options(int, const char *, Vector *, Vector *, uint32_t) {
  Vector *devices = getDeviceList(DEV_ALL);
  printf("\nThe following options are KOR10/12/14/16/18 target specific:\n");
  printRows(OPT_TARGET);
  printOlmTargetHelp();
  printf("Known device names:\n");
  uint32_t n = devices ? vec_size(devices) : 0;
  for (uint32_t i = 0; i < n; i++) {
    printf("%20s ", static_cast<const char *>(vec_elementAt(devices, i)));
    if (i % 4 == 3 || i + 1 == n) printf("\n");
  }
  if (devices) vec_destroy(devices);
  cleanup(0);
}

// ---------------------------------------------------------------------------
// Classification.

int option_DeviceType(const char *arg) {
  const char *eq = strchr(arg, '=');
  const char *name = eq ? eq + 1 : arg;
  for (const char *p : {"az", "olm", "zelk"})
    if (cache_hasPrefixNoCase(name, p)) return FAM_OLM;
  for (const char *p : {"qn", "dwq", "dwk"})
    if (cache_hasPrefixNoCase(name, p)) return FAM_KOR;
  if (cache_hasPrefixNoCase(name, "kor")) name += 3;
  if (!strncmp(name, "18", 2)) return FAM_KOR18;
  for (const char *p : {"10", "12", "14", "16"})
    if (!strncmp(name, p, 2)) return FAM_KOR;
  return FAM_NONE;
}

// When the directory holds both, "kor" wins.
int option_DFPType(const char *arg) {
  const char *dir = option_value(arg) + 1;
  if (osdep_exists(cache_pathJoin(dir, "kor"))) return FAM_KOR;
  if (osdep_exists(cache_pathJoin(dir, "olm"))) return FAM_OLM;
  return FAM_NONE;
}
