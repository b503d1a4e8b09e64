// Developer tracing and the debug package.  See debug.h.
#include "debug.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "adt.h"
#include "hash.h"
#include "osdep.h"
#include "skiplist.h"
#include "strcache.h"
#include "tally.h"
#include "vector.h"
#include "zipfile.h"

// Writes an indented trace to the debug-out and gathers files into a debug package. db_parseOption
// takes effect once: it fills the static settings and opens the output, and nothing reaches the
// debug-out before that. db_optionString turns the same settings back into an option for a child
// program, in forms that make the child add to its parent's files rather than replace them. A
// static initialiser connects traces, assertions, alert mirroring and the final packaging to the
// low-level sinks. db_runDebugger starts a program, under the debugger if asked.
int gInDebugger;

static const char *g_outPath;
static FILE *g_out;
static FILE *g_tty;
static int g_outGiven;
static const char *g_zipName;
static HashTable *g_debugSet;
static uint32_t g_runNumber = 1;
static TallyTable *g_childOptions;
static uint32_t g_traceWidth = 20, g_indentStep = 4, g_level, g_indentWidth;
static const char *g_appName = "qv8";
static const char *g_alertFile;
static int g_alertLine;
static int g_parsed;
static int g_debuggerState; // 0 unknown, 1 present, 2 absent

static const char kDebugger[] = "/usr/bin/lldb";
static const char kDefaultZip[] = "qv8_package.zip";

int db_isOpen(void) {
  return g_out != nullptr;
}

// ---------------------------------------------------------------------------
// Low-level output: the debug-out, and the terminal while in the debugger.

static void dbWrite(const char *s) {
  if (!g_out) return;
  fputs(s, g_out);
  if (gInDebugger) {
    if (!g_tty) g_tty = fopen("/dev/tty", "w");
    if (g_tty) fputs(s, g_tty);
  }
}

static void dbFlush(void) {
  if (g_out) fflush(g_out);
  if (g_tty) fflush(g_tty);
}

static void dbVWritef(const char *fmt, va_list ap) {
  char *s = xvsprintf(fmt, ap);
  dbWrite(s);
  free(s);
}

static void dbWritef(const char *fmt, ...) QV_PRINTF(1, 2);
static void dbWritef(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  dbVWritef(fmt, ap);
  va_end(ap);
}

// "file:line" left-aligned in the trace width, "> ", then the indentation.
static void entryPrefix(const char *file, int line) {
  char where[512];
  snprintf(where, sizeof where, "%s:%d", file ? osdep_basename(file) : "", line);
  // With width 20 and indentation 4, dag.cpp:12 is padded with 10 spaces, then come the angle
  // bracket, its space and 4 more spaces. A longer place is not cut to the width; it pushes the
  // text to the right.
  dbWritef("%-*s> %*s", static_cast<int>(g_traceWidth), where, static_cast<int>(g_indentWidth), "");
}

void db_warning(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  char *s = xvsprintf(fmt, ap);
  va_end(ap);
  alert_raw("QVDEBUG (warning): %s", s);
  free(s);
}

// ---------------------------------------------------------------------------
// Option handling.

static const char *outFileName(const char *dir) {
  const char *name = cache_sprintf("%s-%u.out", alert_appName(), g_runNumber);
  return dir ? cache_pathJoin(dir, name) : name;
}

static void openOut(const char *path, const char *mode) {
  // The new file is opened before the old one is closed, so a failed open keeps the current
  // output.
  FILE *f = fopen(path, mode);
  if (!f) {
    alert_numOnceNoLine(141, "debug-out", path);
    return;
  }
  if (g_out) fclose(g_out);
  g_out = f;
  g_outPath = cache_string(path);
  adt_setReportStream(g_out);
}

static void optOut(const char *arg) {
  if (!arg || !*arg) {
    db_warning("option \"out\", must have a filename argument");
    return;
  }
  const char *mode = "w";
  if (*arg == '+') {
    mode = "a";
    arg++;
  }
  // A directory gets a file named from the program and the run number known so far, so num:3
  // counts here only when it stands before out.
  const char *path = osdep_isDir(arg) ? outFileName(arg) : cache_string(arg);
  if (g_outPath)
    db_warning("debug-out file was set to \"%s\", resetting to \"%s\"", g_outPath, path);
  openOut(path, mode);
  g_outGiven = 1;
}

// The first name given stays. A leading + keeps an existing package and adds to it; without it an
// existing file is removed so that the package starts empty. genZip uses the + form so that a
// child does not delete what its parent gathered.
static void optZip(const char *arg) {
  if (g_zipName) {
    db_warning("Zip file already set to \"%s\", ignoring addtional zip options", g_zipName);
    return;
  }
  if (arg && *arg == '+') {
    g_zipName = cache_string(arg[1] ? arg + 1 : kDefaultZip);
    return;
  }
  const char *name = cache_string(arg && *arg ? arg : kDefaultZip);
  if (osdep_exists(name)) {
    db_warning("Package zip \"%s\" already exists and will be over-written", name);
    if (remove(name) != 0)
      db_warning("Unable to remove \"%s\", it will be updated if possible", name);
  }
  g_zipName = name;
}

static const char *const kAssertModes[] = {"ignore", "fatal", "error", "warning"};

static void optAssert(const char *arg) {
  if (!arg) {
    db_warning("option \"assert\", must have an argument");
    return;
  }
  const char *lower = cache_toLower(arg);
  // The position in kAssertModes is the mode value, so the table has to keep the order of the
  // DB_ASSERT_ constants.
  for (int i = 0; i < 4; i++)
    if (!strcmp(lower, kAssertModes[i])) {
      db_assertMode = i;
      return;
    }
  db_warning("unknown argument (%s) given to assert option", arg);
}

// Adds each colon-separated name to a set that ignores case: debug:a::b gives a and b, the empty
// name between them being skipped.
static void optDebug(const char *arg) {
  if (!arg || !*arg) {
    db_warning("option \"debug\", must have at least one argument");
    return;
  }
  if (!g_debugSet)
    g_debugSet = hash_new_func(13, hash_strCaseHash, hash_strCaseCmp, __FILE__, __LINE__);
  const char *p = arg;
  while (*p) {
    size_t n = strcspn(p, ":");
    if (n) {
      const char *name = cache_strn(p, n);
      hash_insert_func(g_debugSet, name, name, __FILE__, __LINE__);
    }
    p += n;
    if (*p) p++;
  }
}

static void optNum(const char *arg) {
  if (!arg) {
    db_warning("option \"num\", must have an argument");
    return;
  }
  char *end;
  long v = strtol(arg, &end, 10);
  if (end == arg || *end || v <= 0 || v > static_cast<long>(UINT32_MAX)) {
    db_warning("\"num\" option must be a decimal integer > 0, using \"%u\"", g_runNumber);
    return;
  }
  g_runNumber = static_cast<uint32_t>(v);
}

// Generators of a child's option: each gives its text or null.
static const char *genFlag(const struct DebugOption *row, int caller, const char *prog);
// Only an output chosen with the out option is handed on, with + so that the child appends to it.
// A default output is left out, and the child names its own.
static const char *genOut(const struct DebugOption *, int, const char *) {
  return g_outGiven && g_outPath ? cache_sprintf("%s:+%s", "out", g_outPath) : nullptr;
}
static const char *genZip(const struct DebugOption *, int, const char *) {
  return g_zipName ? cache_sprintf("%s:+%s", "zip", g_zipName) : nullptr;
}
static const char *genAssert(const struct DebugOption *, int, const char *) {
  return db_assertMode ? cache_sprintf("assert:%s", kAssertModes[db_assertMode]) : nullptr;
}
static int joinDebugName(void *user, void *key, void *) {
  auto *acc = static_cast<const char **>(user);
  const char *name = static_cast<const char *>(key);
  if (strncmp(name, "korc", 4) != 0) *acc = cache_sprintf("%s:%s", *acc, name);
  return 0;
}
static const char *genDebug(const struct DebugOption *, int caller, const char *) {
  if (caller != DBC_QV8 || !g_debugSet) return nullptr;
  const char *acc = "debug";
  hash_foreach(g_debugSet, &acc, joinDebugName);
  // The text is still the bare word when no name was joined. Returning null then keeps the child
  // from getting a debug option without an argument, which optDebug would warn about.
  return strcmp(acc, "debug") ? acc : nullptr;
}
static const char *genNum(const struct DebugOption *, int, const char *prog) {
  if (!db_flags) return nullptr;
  if (!g_childOptions) g_childOptions = tally_new(13, 1, hash_strCaseHash, hash_strCaseCmp);
  return cache_sprintf("num:%u", tally_add(g_childOptions, cache_string(prog)));
}

// One row serves both directions: parsing adds flag to db_flags and calls handler if there is one,
// while building a child's option calls the generator. Every row needs a generator because that
// call is made without a null test.
struct DebugOption {
  uint32_t flag;
  const char *name;
  void (*handler)(const char *arg);
  const char *(*dbo_optGenerator)(const DebugOption *row, int caller, const char *prog);
};

static const DebugOption kOptions[] = {
    {DB_TRACE, "default", nullptr, genFlag},
    {DB_TRACE, "on", nullptr, genFlag},
    {0, "out", optOut, genOut},
    {DB_SDB, "sdb", nullptr, genFlag},
    {DB_DWARF, "dwarf", nullptr, genFlag},
    {0, "zip", optZip, genZip},
    {DB_ALERTS, "alerts", nullptr, genFlag},
    {0, "assert", optAssert, genAssert},
    {0, "debug", optDebug, genDebug},
    {DB_ADT, "adt", nullptr, genFlag},
    {0, "num", optNum, genNum},
};

static const char *genFlag(const DebugOption *row, int, const char *) {
  return (db_flags & row->flag) ? row->name : nullptr;
}

// Takes a full --qvdebug= argument or just its list of items. Only the first call counts, whatever
// it contained; later ones just warn.
void db_parseOption(const char *text) {
  if (!text) return;
  if (g_parsed) {
    db_warning("Ignoring extra --qvdebug options");
    return;
  }
  g_parsed = 1;
  const char *eq = strchr(text, '=');
  const char *p = eq ? eq + 1 : text;
  while (*p) {
    size_t n = strcspn(p, ",");
    const char *item = cache_strn(p, n);
    p += n;
    if (*p) p++;
    if (!*item) continue;
    const DebugOption *row = nullptr;
    // An item matches the first row whose name it starts with, which is how out:x.txt finds out. A
    // new name that begins with an existing one would have to stand before it in the table.
    for (const DebugOption &o : kOptions)
      if (!strncmp(item, o.name, strlen(o.name))) {
        row = &o;
        break;
      }
    if (!row) {
      db_warning("unknown option \"%s\"", item);
      continue;
    }
    db_flags |= row->flag;
    if (row->handler) {
      // A handler gets the text after the first colon: null without a colon, an empty string when
      // nothing follows it.
      const char *colon = strchr(item, ':');
      row->handler(colon ? colon + 1 : nullptr);
    }
  }
  // Done after the loop so that num applies wherever it stood. A flag without an open output,
  // because none was given or it could not be opened, gets the default file; zip or assert alone
  // opens nothing.
  if (db_flags && !g_out) openOut(outFileName(nullptr), "w");
  if (db_flags & DB_ADT) {
    vec_debugEnable(1);
    hash_debugEnable(1);
    skiplist_debugEnable(1);
  }
}

// With only tracing on and assert mode 2, the result begins --qvdebug=default,on,assert:error,num:
// because both DB_TRACE rows answer. Null means that there is nothing to pass or that the
// arguments were not acceptable.
const char *db_optionString(int caller, const char *progName) {
  DB_ASSERT(caller == DBC_QV8 || caller == DBC_DRIVER);
  DB_ASSERT(progName != NULL);
  if ((caller != DBC_QV8 && caller != DBC_DRIVER) || !progName) return nullptr;
  const char *acc = nullptr;
  for (const DebugOption &o : kOptions) {
    const char *s = o.dbo_optGenerator(&o, caller, progName);
    if (s) acc = acc ? cache_sprintf("%s,%s", acc, s) : s;
  }
  return acc ? cache_sprintf("--qvdebug=%s", acc) : nullptr;
}

// ---------------------------------------------------------------------------
// Writing.

// Writes text split into lines, each as a trace entry.
static void traceLines(const char *file, int line, const char *first, const char *rest) {
  entryPrefix(file, line);
  dbWrite(first);
  dbWrite("\n");
  // A final newline adds no entry but an empty line inside does: a rest of b and a newline writes
  // one entry, a newline followed by b writes two.
  while (rest && *rest) {
    const char *nl = strchr(rest, '\n');
    size_t n = nl ? static_cast<size_t>(nl - rest) : strlen(rest);
    entryPrefix(file, line);
    dbWrite(cache_strn(rest, n));
    dbWrite("\n");
    rest += n;
    if (*rest) rest++;
  }
  dbFlush();
}

// The receiver of db_tracef (dbtrace.h): the entry is written to the
// debug-out.
static void traceSink(const char *file, int line, const char *first, const char *rest) {
  if (!g_out) return;
  if (!first) {
    db_warning("tracef (at %s:%d) contains no lines", file ? file : "", line);
    return;
  }
  traceLines(file, line, first, rest);
}

void db_trace(const char *file, int line, const char *text) {
  if (!g_out) return;
  if (!text || !*text) {
    db_warning("trace (at %s:%d) contains no lines", file ? file : "", line);
    return;
  }
  const char *nl = strchr(text, '\n');
  // The text is not used as a format, so percent signs come out as they are.
  traceLines(file, line, nl ? cache_strn(text, static_cast<size_t>(nl - text)) : text,
             nl ? nl + 1 : nullptr);
}

void db_indent(void) {
  if (g_level == UINT32_MAX) {
    db_warning("max debug-out indent level readched");
    return;
  }
  g_level++;
  g_indentWidth =
      g_indentWidth > UINT32_MAX - g_indentStep ? UINT32_MAX : g_indentWidth + g_indentStep;
}

void db_outdent(void) {
  if (g_level == 0) {
    db_warning("min debug-out indent level reached");
    return;
  }
  g_level--;
  g_indentWidth = g_indentWidth < g_indentStep ? 0 : g_indentWidth - g_indentStep;
}

void db_enter(const char *file, int line, const char *fn, const char *fmt, ...) {
  if (!g_out) return;
  entryPrefix(file, line);
  dbWritef("ENTER %s(", fn ? fn : "");
  if (fmt) {
    va_list ap;
    va_start(ap, fmt);
    dbVWritef(fmt, ap);
    va_end(ap);
  }
  dbWrite(")\n");
  dbFlush();
  // Indenting after the ENTER line here, and outdenting before the EXIT line in db_exit, puts both
  // at the same depth with the entries between them one step deeper.
  db_indent();
}

void db_exit(const char *file, int line, const char *fn, const char *fmt, ...) {
  if (!g_out) return;
  db_outdent();
  entryPrefix(file, line);
  dbWritef("EXIT %s()", fn ? fn : "");
  if (fmt) {
    dbWrite(" -> ");
    va_list ap;
    va_start(ap, fmt);
    dbVWritef(fmt, ap);
    va_end(ap);
  }
  dbWrite("\n");
  dbFlush();
}

static void hexChars(const uint8_t *b, uint32_t n, uint32_t perLine) {
  // Each missing byte is replaced by three spaces, the width of a printed one, so a last line of 4
  // bytes out of 16 gets 36 spaces and its characters stay aligned.
  for (uint32_t k = n; k < perLine; k++)
    dbWrite("   ");
  dbWrite(" |");
  for (uint32_t k = 0; k < n; k++)
    dbWritef(" %c", b[k] >= 32 && b[k] <= 126 ? b[k] : '.');
}

void db_hexdump(const char *label, const void *addr, uint32_t count, uint32_t perLine,
                int withChars, const char *file, int line) {
  if (!g_out) return;
  const auto *bytes = static_cast<const uint8_t *>(addr);
  entryPrefix(file, line);
  dbWritef("Hexdump: %s (%p)", label ? label : "", addr);
  if (count == 0) {
    dbWrite(" zero bytes\n");
    dbFlush();
    return;
  }
  // A dump that fits goes on the header line. A perLine of 0 never fits and becomes 16, so 20
  // bytes then take one line of 16 and one of 4.
  if (perLine >= count) {
    dbWrite(" |");
    for (uint32_t i = 0; i < count; i++)
      dbWritef(" %02X", bytes[i]);
    if (withChars) hexChars(bytes, count, count);
    dbWrite("\n");
  } else {
    if (perLine == 0) perLine = 16;
    dbWrite("\n");
    for (uint32_t off = 0; off < count; off += perLine) {
      uint32_t n = count - off < perLine ? count - off : perLine;
      entryPrefix(file, line);
      dbWritef("%p |", static_cast<const void *>(bytes + off));
      for (uint32_t i = 0; i < n; i++)
        dbWritef(" %02X", bytes[off + i]);
      if (withChars) hexChars(bytes + off, n, perLine);
      dbWrite("\n");
    }
  }
  dbFlush();
}

void db_vprintf(const char *fmt, va_list ap) {
  if (!g_out) return;
  dbVWritef(fmt, ap);
  dbWrite("\n");
  dbFlush();
}

void db_printf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  db_vprintf(fmt, ap);
  va_end(ap);
}

void db_puts(const char *text) {
  if (!g_out) return;
  dbWrite(text ? text : "");
  dbWrite("\n");
  dbFlush();
}

void db_vfprintf(FILE *f, const char *fmt, va_list ap) {
  // Formatted once into a string because the argument list can be read only once and the text may
  // go to two places. None of this depends on the debug-out; a null f leaves just the terminal
  // copy.
  char *s = xvsprintf(fmt, ap);
  if (f) fputs(s, f);
  if (gInDebugger) {
    if (!g_tty) g_tty = fopen("/dev/tty", "w");
    if (g_tty) fputs(s, g_tty);
  }
  free(s);
  if (f) fflush(f);
  if (g_tty) fflush(g_tty);
}

void db_fprintf(FILE *f, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  db_vfprintf(f, fmt, ap);
  va_end(ap);
}

void db_traceArgs(Vector *args) {
  if (!g_out) return;
  static int appShown;
  if (!appShown) {
    appShown = 1;
    dbWritef("\nAPP: %s\n", cache_toUpper(alert_appName()));
  }
  dbWrite("ARGS:");
  if (vec_size(args) == 0) dbWrite(" None");
  for (uint32_t i = 0; i < vec_size(args); i++) {
    dbWrite(" ");
    dbWrite(static_cast<const char *>(vec_elementAt(args, i)));
  }
  dbWrite("\n");
  dbFlush();
}

void db_argvVector(int argc, char **argv) {
  Vector *v = vec_newDefault_func(__FILE__, __LINE__);
  for (int i = 0; argv && i < argc; i++)
    if (argv[i]) vec_add(v, cache_string(argv[i]));
  db_traceArgs(v);
  vec_destroy(v);
}

void db_alertMirror(const char *text) {
  if (!g_out) return;
  // The place is known only while db_alertAt is running; other alerts get the ALERT mark instead.
  if (g_alertFile) {
    entryPrefix(g_alertFile, g_alertLine);
    dbWrite(text);
  } else {
    dbWritef("ALERT> %s", text);
  }
  dbFlush();
}

// Parks the place in static variables because report is given only the number and the arguments,
// and db_alertMirror, which writes the line to the debug-out, has no parameters for a place.
// Clearing them afterwards keeps later alerts from showing it.
int db_alertAt(DbAlertFunc report, const char *file, int line, unsigned num, ...) {
  g_alertFile = file;
  g_alertLine = line;
  va_list ap;
  va_start(ap, num);
  int r = report(num, ap);
  va_end(ap);
  g_alertFile = nullptr;
  g_alertLine = 0;
  return r;
}

// ---------------------------------------------------------------------------
// Layout.

void db_setIndentLevel(uint32_t level) {
  g_level = level;
  uint64_t w = static_cast<uint64_t>(level) * g_indentStep;
  g_indentWidth = w > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(w);
}
uint32_t db_indentLevel(void) {
  return g_level;
}
void db_setIndentStep(uint32_t step) {
  g_indentStep = step;
  // The width is recomputed for the current level: at level 3, a step going from 4 to 2 moves it
  // from 12 to 6.
  db_setIndentLevel(g_level);
}
uint32_t db_indentStep(void) {
  return g_indentStep;
}
uint32_t db_indentWidth(void) {
  return g_indentWidth;
}
uint32_t db_traceWidth(void) {
  return g_traceWidth;
}

void db_setTraceWidth(uint32_t width) {
  DB_ASSERT(width != 0);
  if (width <= 3) db_warning("desired trace width (%u) is < default (%u)", width, 20u);
  g_traceWidth = width;
}

// ---------------------------------------------------------------------------
// Assertions.

// The receiver of db_assert (dbtrace.h): the message of the mode.
static void assertSink(const char *cond, const char *file, int line) {
  // Indexed by the mode: fatal gives 1503, error 1502 and warning 1501. The first entry only fills
  // the place of ignore, which the test below turns away.
  static const unsigned kNumbers[] = {0, 1503, 1502, 1501};
  if (db_assertMode <= 0 || db_assertMode > 3) return;
  alert_numNoLine(kNumbers[db_assertMode], cond ? cond : "", file ? file : "", line);
}

// Whenever the trace package is part of a program, it receives the
// entries and assertions of the leaf.
[[maybe_unused]] static const int g_sinksSet =
    (db_setSinks(traceSink, assertSink), db_setAlertSinks(db_alertMirror, db_zipFinish), 1);

// ---------------------------------------------------------------------------
// Package.

void db_setAppName(const char *name) {
  g_appName = name ? cache_string(name) : "qv8";
}
const char *db_outPath(void) {
  return g_outPath;
}

void db_zipAdd(const char *path) {
  db_zipAddAs(path, nullptr);
}

void db_zipAddAs(const char *path, const char *comment) {
  if (!g_zipName || !path || !osdep_exists(path)) return;
  // An absolute path loses its leading slash and goes under SYSTEM_ROOT, so /tmp/a.c becomes
  // SYSTEM_ROOT/tmp/a.c; other paths keep their form apart from backslashes.
  const char *name = path[0] == '/' ? cache_pathJoin("SYSTEM_ROOT", path + 1) : cache_string(path);
  name = cache_translate(name, "\\", "/");
  ZipFile *z;
  if (osdep_exists(g_zipName)) {
    z = zipfile_openAppend(g_zipName);
    if (!z) {
      db_warning("Unable to open package zip file (%s) for reading to append \"%s\"", g_zipName,
                 path);
      return;
    }
  } else {
    z = zipfile_create(g_zipName);
    if (!z) {
      db_warning("Unable to init package zip file (%s) to add \"%s\"", g_zipName, path);
      return;
    }
  }
  if (!zipfile_addFile(z, name, path, comment)) {
    db_warning("Unable to add archive \"%s\" (from \"%s\") to package zip (%s)", name, path,
               g_zipName);
    zipfile_discard(z);
    return;
  }
  if (!zipfile_close(z))
    db_warning("Unable to finalize package zip (%s) after adding \"%s\"", g_zipName, path);
}

void db_zipFinish(void) {
  // A child that was handed its parent's output has g_outGiven set, so unless its name is the one
  // in g_appName it leaves the shared file to that program. Flushing first gets buffered lines
  // into the packaged copy.
  if ((!strcmp(g_appName, alert_appName()) || !g_outGiven) && g_outPath && g_zipName) {
    dbFlush();
    db_zipAdd(g_outPath);
  }
  static int statsDone;
  if ((db_flags & DB_ADT) && !statsDone) {
    statsDone = 1;
    hash_debugDump();
    skiplist_debugDump();
    vec_debugDump();
  }
}

// ---------------------------------------------------------------------------
// Debugger.

static const char kScript[] =
    "break set --name db_assert\nbreak set --name main\nbreak command add 2\n"
    "expr gInDebugger=1\nDONE\nrun";

static int spawnVector(Vector *v) {
  // The argument list needs a closing null, which stays in v afterwards, even when v is the
  // caller's own vector.
  vec_add(v, nullptr);
  char **argv = reinterpret_cast<char **>(v->data);
  return osdep_spawn(argv[0], argv);
}

// Starts args directly, or, when force is set or the debug option named the program, starts app
// under the debugger with the arguments after the first. The first element is thus what runs in
// the direct case and is ignored in the other. Returns the spawn status, or -1 without app.
int db_runDebugger(const char *app, Vector *args, int force) {
  DB_ASSERT(app != NULL);
  if (!app) return -1;
  Vector *own = nullptr;
  if (!args) args = own = vec_newDefault_func(__FILE__, __LINE__);
  if (vec_size(args) == 0) vec_add(args, app);
  int wanted = force;
  if (!wanted && g_debugSet) {
    char *bare = osdep_basenameBare(app);
    wanted = hash_haskey(g_debugSet, bare);
    free(bare);
  }
  if (wanted && !g_debuggerState) g_debuggerState = osdep_exists(kDebugger) ? 1 : 2;
  if (wanted && g_debuggerState == 2) {
    db_warning("Debugger \"%s\" is not available", kDebugger);
    wanted = 0;
  }
  int status;
  if (!wanted) {
    status = spawnVector(args);
  } else {
    char *script = osdep_tempFile();
    FILE *f = script ? fopen(script, "w") : nullptr;
    if (f) {
      // Breakpoint 2 in the script is the one at main; its command sets gInDebugger, which makes
      // dbWrite copy to the terminal. The size leaves out the closing zero byte.
      fwrite(kScript, 1, sizeof kScript - 1, f);
      fclose(f);
    }
    Vector *v = vec_newDefault_func(__FILE__, __LINE__);
    vec_add(v, kDebugger);
    vec_add(v, "-s");
    vec_add(v, script ? script : "");
    vec_add(v, "--");
    vec_add(v, app);
    for (uint32_t i = 1; i < vec_size(args); i++)
      vec_add(v, vec_elementAt(args, i));
    status = spawnVector(v);
    vec_destroy(v);
    // The script goes only after the spawn call has returned, since the debugger reads its
    // commands from this file.
    if (script) remove(script);
    free(script);
  }
  if (own) vec_destroy(own);
  return status;
}
