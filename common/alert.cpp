// Reporting messages.  See alert.h.
#include "alert.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "dbtrace.h"
#include "hash.h"
#include "msgcat.h"
#include "strcache.h"
#include "vector.h"

// ---- what a program supplies, with library defaults ----

__attribute__((weak)) void cleanup(int status) {
  // Weak, so a program that defines its own cleanup replaces this one. Fatal messages and the
  // error limit end the run through it.
  db_finishPackage();
  exit(status);
}

__attribute__((weak)) const char *alert_appName(void) {
  return "qv8";
}

// ---- state ----

static const char kDefErr[] = "%f: %l: (%n) %s (error)";
static const char kDefWarn[] = "%f: %l: (%n) %s (warning)";
static const char kDefMsg[] = "%f: %l: %s";

// Until alert_init runs, these hold a bare "%s"; the functions that read or set the formats
// therefore call ensureInit first.
static const char *g_errFormat = "%s", *g_warnFormat = "%s", *g_msgFormat = "%s";
// Zero selects the fixed "file: line: (number) text" layout; nonzero makes formatLine expand the
// three templates above.
static int g_formatMode;

static const char *g_file;
// The position is kept as pointers into the caller's own variables, so a message shows the values
// at the moment it is reported. Those variables must stay alive until another location is set.
static const unsigned *g_line;
static const char *const *g_lineStart;
static const char *const *g_cursor;
// Both are set by withModes for the length of one message and then put back.
static int g_nonLine, g_noLocation;
// The errno at entry to a report, kept for "%m" because the calls made while reporting can change
// errno itself.
static int g_savedErrno;

static unsigned g_errors, g_warnings, g_maxErrors = 20;
static int g_warnLevel, g_warnAsErr;

// OUT_MAX limits a whole output line including its newline; TEXT_SIZE limits the text of one
// message before it goes into that line.
static const size_t OUT_MAX = 8191, TEXT_SIZE = 512;
static char g_out[OUT_MAX + 1];
static size_t g_outLen;
static int g_rawPending;

// When set, the hook receives each finished line in place of standard error; the debug mirror in
// outEmit is independent of it.
static AlertOutputHook g_outputHook;
static AlertPreHook g_preHook;

static Vector *g_overrides; // stack of override maps; top is the last
static HashTable *g_once;   // MsgOnceKey -> key

static void ensureInit(void) {
  if (!msgcat_initialised()) alert_init();
}

// ---- output buffer ----

static void outClear(void) {
  g_outLen = 0;
  g_out[0] = 0;
}

static void outPutc(char c) {
  // Characters past the limit are dropped, and the buffer stays terminated after each one stored.
  if (g_outLen < OUT_MAX) {
    g_out[g_outLen++] = c;
    g_out[g_outLen] = 0;
  }
}

static void outPuts(const char *s) {
  while (*s && g_outLen < OUT_MAX)
    g_out[g_outLen++] = *s++;
  g_out[g_outLen] = 0;
}

static void outPrintf(const char *fmt, ...) QV_PRINTF(1, 2);
static void outPrintf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  // vsnprintf returns the length the full text needs, not what it stored, so the new length is
  // clamped below. With 8190 characters in the buffer and 5 more wanted, one is stored and
  // g_outLen becomes 8191.
  int n = vsnprintf(g_out + g_outLen, OUT_MAX + 1 - g_outLen, fmt, ap);
  va_end(ap);
  if (n > 0)
    g_outLen =
        g_outLen + static_cast<size_t>(n) > OUT_MAX ? OUT_MAX : g_outLen + static_cast<size_t>(n);
}

// Ends the line and hands it over (steps: newline, mirror, hook or stderr).
static void outEmit(void) {
  // A full buffer gives up its last character, so that the newline and the terminator still fit:
  // the newline goes to index 8190 and the terminator to 8191.
  if (g_outLen >= OUT_MAX) g_outLen = OUT_MAX - 1;
  g_out[g_outLen++] = '\n';
  g_out[g_outLen] = 0;
  if (db_flags & DB_ALERTS) db_mirrorLine(g_out);
  if (g_outputHook) {
    g_outputHook(g_out);
  } else {
    fputs(g_out, stderr);
    fflush(stderr);
  }
}

// ---- settings ----

static const char *envOr(const char *var, const char *fallback) {
  // A variable that is set wins even when its value is empty. The value is interned because a
  // later change of the environment may invalidate the getenv pointer.
  const char *e = getenv(var);
  return e ? cache_string(e) : fallback;
}

void alert_init(void) {
  if (msgcat_initialised()) return;
  // Marked before the catalogue is loaded, so that a message raised during the load does not start
  // the initialisation again.
  msgcat_markInitialised();
  g_errFormat = envOr("QRX_ERR_FORMAT", kDefErr);
  g_warnFormat = envOr("QRX_WARN_FORMAT", kDefWarn);
  g_msgFormat = envOr("QRX_MSG_FORMAT", kDefMsg);
  msgcat_loadDefault();
}

// Here the environment outranks the arguments, and a null argument stands for the built-in
// template. alert_setFormatsArgs reverses the first two: argument, then environment, then
// built-in.
void alert_setFormats(const char *err, const char *warn, const char *msg) {
  ensureInit();
  g_errFormat = envOr("QRX_ERR_FORMAT", err ? cache_string(err) : kDefErr);
  g_warnFormat = envOr("QRX_WARN_FORMAT", warn ? cache_string(warn) : kDefWarn);
  g_msgFormat = envOr("QRX_MSG_FORMAT", msg ? cache_string(msg) : kDefMsg);
}

void alert_setFormatsArgs(const char *err, const char *warn, const char *msg) {
  ensureInit();
  g_errFormat = err ? cache_string(err) : envOr("QRX_ERR_FORMAT", kDefErr);
  g_warnFormat = warn ? cache_string(warn) : envOr("QRX_WARN_FORMAT", kDefWarn);
  g_msgFormat = msg ? cache_string(msg) : envOr("QRX_MSG_FORMAT", kDefMsg);
}

const char *alert_getErrFormat(void) {
  ensureInit();
  return cache_string(g_errFormat);
}
const char *alert_getWarnFormat(void) {
  ensureInit();
  return cache_string(g_warnFormat);
}
const char *alert_getMsgFormat(void) {
  ensureInit();
  return cache_string(g_msgFormat);
}

void alert_setFormatMode(int on) {
  g_formatMode = on != 0;
}

// The limit is the number of errors that are still shown; the next one ends the run in countError.
// The old limit is returned so that a caller can restore it.
unsigned set_maxerrors(unsigned limit) {
  ensureInit();
  unsigned old = g_maxErrors;
  g_maxErrors = limit;
  return old;
}

int alert_setWarnLevel(int level) {
  int old = g_warnLevel;
  g_warnLevel = level;
  return old;
}

void alert_setWarningsAsErrors(int on) {
  g_warnAsErr = on != 0;
}
// Treating warnings as errors changes only this answer: the messages keep their warning layout and
// stay in the warning count.
int alert_errorsOccurred(void) {
  return g_errors || (g_warnAsErr && g_warnings);
}
unsigned alert_errorCount(void) {
  return g_errors;
}
unsigned alert_warningCount(void) {
  return g_warnings;
}

void alert_setLocation(const char *file, const unsigned *line, const char *const *lineStart,
                       const char *const *cursor) {
  // An empty name is stored as null, which formatLine takes as no file. The name is interned, so
  // unlike the pointers below it does not depend on the caller's buffer.
  g_file = file && *file ? cache_string(file) : nullptr;
  g_line = line;
  g_lineStart = lineStart;
  g_cursor = cursor;
}

void alert_getLocation(const char **file, const unsigned **line, const char *const **lineStart,
                       const char *const **cursor) {
  *file = g_file;
  *line = g_line;
  *lineStart = g_lineStart;
  *cursor = g_cursor;
}

void alert_setOutputHook(AlertOutputHook hook) {
  g_outputHook = hook;
}
AlertOutputHook alert_getOutputHook(void) {
  return g_outputHook;
}
void alert_setPreHook(AlertPreHook hook) {
  g_preHook = hook;
}
AlertPreHook alert_getPreHook(void) {
  return g_preHook;
}

// ---- overrides ----

static Vector *topMap(void) {
  // The stack is made on first use with one empty map at the bottom, and ALERT_OV_POP leaves that
  // map in place, so there is a top map at every call.
  if (!g_overrides) {
    g_overrides = vec_newDefault_func(__FILE__, __LINE__);
    vec_add(g_overrides, vec_newDefault_func(__FILE__, __LINE__));
  }
  return static_cast<Vector *>(vec_top(g_overrides));
}

static void setOverride(Vector *map, unsigned num, unsigned value) {
  // The message number is the index, and the small operation value is stored in the pointer
  // itself, so there is nothing to free per element.
  vec_setAt(map, reinterpret_cast<void *>(static_cast<uintptr_t>(value)), num);
}

void alert_override(unsigned num, unsigned op) {
  // The tests below rely on the order of the operation values: those up to ALERT_OV_OFF are stored
  // for the one number, while larger ones act on the map or the stack and ignore num.
  if (op > ALERT_OV_CLEAR) return;
  Vector *top = topMap();
  if (op <= ALERT_OV_OFF) {
    setOverride(top, num, op);
  } else if (op == ALERT_OV_PUSH) {
    // The new top starts as a copy, so the current overrides stay in force and later changes
    // vanish with the matching pop.
    vec_add(g_overrides, vec_copy_func(top, __FILE__, __LINE__));
  } else if (op == ALERT_OV_POP) {
    if (vec_size(g_overrides) > 1) vec_destroy(static_cast<Vector *>(vec_pop(g_overrides)));
  } else if (op == ALERT_OV_CLEAR) {
    // Only the top map is cleared; the pushed maps below return unchanged with a pop.
    uint32_t n = vec_size(top);
    for (uint32_t i = 0; i < n; i++)
      vec_setAt(top, nullptr, i);
  } else {
    ensureInit();
    Vector *types = msgcat_typeTable();
    uint32_t n = vec_size(types);
    // The index in the type table is the message number, and numbers without a record are null.
    // The loop writes over overrides set earlier for the same numbers in the top map.
    for (uint32_t i = 0; i < n; i++) {
      auto *r = static_cast<MsgRecord *>(vec_elementAt(types, i));
      if (!r) continue;
      if (op == ALERT_OV_ALL_MSGS && (r->type == MSG_MESSAGE || r->type == MSG_WARNING))
        setOverride(top, i, ALERT_OV_HIDE);
      else if (op == ALERT_OV_ALL_NONFATAL && r->type != MSG_FATAL)
        setOverride(top, i, ALERT_OV_HIDE_ALL);
    }
  }
}

unsigned alert_getOverride(unsigned num) {
  return static_cast<unsigned>(reinterpret_cast<uintptr_t>(vec_elementAt(topMap(), num)));
}

void alert_applyOverride(MsgRecord *r) {
  // The record's type is changed in place, and reportRecord later judges the changed type. No case
  // alters a fatal message.
  switch (alert_getOverride(r->number)) {
  case ALERT_OV_HIDE:
    // This milder form leaves errors visible; the next case silences them too.
    if (r->type == MSG_MESSAGE || r->type == MSG_WARNING) r->type = MSG_SUPPRESSED;
    break;
  case ALERT_OV_HIDE_ALL:
  case ALERT_OV_OFF:
    if (r->type != MSG_FATAL) r->type = MSG_SUPPRESSED;
    break;
  case ALERT_OV_ERR2WARN:
    if (r->type == MSG_ERROR) {
      r->type = MSG_WARNING;
      // The demoted error takes the current warning level, because reportRecord drops warnings
      // whose level is below it.
      r->level = g_warnLevel;
    }
    break;
  case ALERT_OV_WARN2ERR:
    if (r->type == MSG_WARNING) r->type = MSG_ERROR;
    break;
  }
}

void alert_parseDisableList(const char *list) {
  if (!list || !*list) return;
  // A list whose first character is 0 hides all warnings and plain messages, and whatever follows
  // is not read: "0,714" acts like "0".
  if (*list == '0') {
    alert_override(0, ALERT_OV_ALL_MSGS);
    return;
  }
  const char *p = list;
  while (*p) {
    // Each turn handles one piece up to a comma. In "714,1432:off" the first piece hides 714 as a
    // warning or message only, and the second switches 1432 off even if it is an error.
    size_t n = strcspn(p, ",");
    unsigned num = static_cast<unsigned>(strtoul(p, nullptr, 10));
    const char *q = p;
    while (q < p + n && *q >= '0' && *q <= '9')
      q++;
    // The length is tested first so that the match stays within this piece; the suffix must follow
    // the digits directly.
    int off = static_cast<size_t>(p + n - q) >= 4 && !strncmp(q, ":off", 4);
    alert_override(num, off ? ALERT_OV_OFF : ALERT_OV_HIDE);
    p += n;
    if (*p) p++;
  }
}

// ---- formatting ----

// Length of the printf conversion starting at s ("%..."), 0 when it is
// not complete.
static size_t specLength(const char *s) {
  // Skips flags, width, precision and length letters up to the conversion letter. For "%-5ld" the
  // scan stops at index 4, giving 5; for a text ending in "%" it meets the terminator and gives 0.
  size_t i = 1;
  while (s[i] && strchr("-+ #0'*.123456789$hlLqjzt", s[i]))
    i++;
  return s[i] ? i + 1 : 0;
}

// Copies text into out (at most cap - 1 characters) with every "%m"
// replaced by the system error text of the saved error number, made safe
// for use inside a format.  A conversion that does not fit whole is left
// out rather than cut.
static void expandPercentM(char *out, size_t cap, const char *text) {
  // Without a saved error number "%m" vanishes from the text.
  const char *err = g_savedErrno ? strerror(g_savedErrno) : "";
  size_t o = 0;
  for (const char *p = text; *p;) {
    if (*p != '%') {
      if (o + 1 >= cap) break;
      out[o++] = *p++;
      continue;
    }
    if (p[1] == 'm') {
      for (const char *e = err; *e; e++) {
        // A percent sign in the system text is doubled, since the result is used as a format:
        // "100% full" becomes "100%% full". It is tested as a pair so that the two signs are not
        // separated at the end of the buffer.
        size_t need = *e == '%' ? 2 : 1;
        if (o + need >= cap) break;
        if (*e == '%') out[o++] = '%';
        out[o++] = *e;
      }
      p += 2;
      continue;
    }
    // An unfinished conversion ends the copy, dropping the rest of the text. In "50%, done" the
    // length is 2 but the comma is no conversion letter, so the branch below writes "%%" and goes
    // on from the comma.
    size_t n = p[1] == '%' ? 2 : specLength(p);
    if (n == 0 || o + n >= cap) break;
    if (!strchr("%diouxXeEfFgGaAcsp", p[n - 1])) {
      // Not a conversion printf defines (a quote after "%" in a text, or
      // "%n"): the percent sign is shown as it stands.
      if (o + 2 >= cap) break;
      out[o++] = '%';
      out[o++] = '%';
      p++;
      continue;
    }
    memcpy(out + o, p, n);
    o += n;
    p += n;
  }
  out[o] = 0;
}

// Selects the template in format mode, and otherwise whether the line gets a number in front and "
// (warning)" behind.
enum Layout { LAYOUT_ERROR, LAYOUT_WARNING, LAYOUT_MESSAGE };

// A template placeholder that yields nothing in no-location mode also
// swallows a directly following ":" and then a directly following blank.
static const char *skipSeparator(const char *t) {
  if (*t == ':') {
    t++;
    if (*t == ' ') t++;
  }
  return t;
}

static void formatLine(unsigned num, Layout layout, const char *text, va_list ap) {
  char expanded[TEXT_SIZE];
  char msg[TEXT_SIZE];
  // "%m" must be replaced before vsnprintf runs, so that only conversions matching the caller's
  // arguments reach it.
  expandPercentM(expanded, sizeof expanded, text);
  size_t plen = 0;
  msg[0] = 0;
  // Templates place the number themselves with "%n", so the prefix is built only for the fixed
  // layout, and plain messages go without it.
  if (layout != LAYOUT_MESSAGE && !g_formatMode)
    plen = static_cast<size_t>(snprintf(msg, sizeof msg, "(%u) ", num));
  va_list aq;
  va_copy(aq, ap);
  // The text follows the prefix and is cut to what is left. A prefix such as "(296) " takes 6
  // characters, which leaves a size of 505, or 504 characters and the terminator.
  vsnprintf(msg + plen, TEXT_SIZE - 1 - plen, expanded, aq);
  va_end(aq);

  outClear();
  if (g_formatMode) {
    // The template is walked by hand instead of being passed to printf, because its letters have
    // meanings of their own.
    const char *t = layout == LAYOUT_ERROR     ? g_errFormat
                    : layout == LAYOUT_WARNING ? g_warnFormat
                                               : g_msgFormat;
    while (*t) {
      if (*t != '%') {
        outPutc(*t++);
        continue;
      }
      char c = t[1];
      if (!c) break;
      t += 2;
      switch (c) {
      case 'f':
        // With "%f: %l: (%n) %s (error)" and no location, both placeholders take their colon and
        // blank with them, so the line starts directly at "(296)".
        if (g_noLocation)
          t = skipSeparator(t);
        else if (g_nonLine)
          outPuts("Non line specific message");
        else if (g_file)
          outPuts(g_file);
        break;
      case 'l':
        if (g_noLocation)
          t = skipSeparator(t);
        else if (!g_nonLine && g_line)
          outPrintf("%u", *g_line);
        break;
      case 'c':
        if (g_noLocation)
          t = skipSeparator(t);
        else if (g_lineStart && g_cursor && *g_lineStart && *g_cursor)
          outPrintf("%ld", static_cast<long>(*g_cursor - *g_lineStart));
        break;
      case 'n':
        outPrintf("%u", num);
        break;
      case 's':
        outPuts(msg);
        break;
      case 'a':
        outPuts(alert_appName());
        break;
      case 'm':
        outPuts(g_savedErrno ? strerror(g_savedErrno) : "");
        break;
      default:
        // An unknown letter stands for itself, which makes "%%" in a template print one percent
        // sign.
        outPutc(c);
      }
    }
  } else {
    if (g_file && !g_noLocation) {
      outPuts(g_nonLine ? "Non line specific message" : g_file);
      outPuts(": ");
    }
    if (g_line && !g_nonLine) outPrintf("%u: ", *g_line);
    outPuts(msg);
    if (layout == LAYOUT_WARNING) outPuts(" (warning)");
  }
  outEmit();
}

// Builds the va_list that formatLine needs for text supplied inside this module, as countError
// does.
static void formatLineArgs(unsigned num, Layout layout, const char *text, ...) {
  va_list ap;
  va_start(ap, text);
  formatLine(num, layout, text, ap);
  va_end(ap);
}

static Layout layoutOfType(uint32_t type) {
  if (type == MSG_FATAL || type == MSG_ERROR) return LAYOUT_ERROR;
  if (type == MSG_MESSAGE) return LAYOUT_MESSAGE;
  return LAYOUT_WARNING;
}

static Layout layoutOfLetter(char c) {
  // Anything that is neither an error, a fatal nor a message letter, including a numeric level or
  // an empty type, gets the warning layout.
  if (c == 'E' || c == 'e' || c == 'F' || c == 'f') return LAYOUT_ERROR;
  if (c == 'M' || c == 'm') return LAYOUT_MESSAGE;
  return LAYOUT_WARNING;
}

// Counts an error; past the limit prints "too many errors" and ends the
// program through cleanup.
static void countError(void) {
  // With the limit at 20, twenty errors are shown; the 21st prints "too many errors (21)" instead
  // of its own text and ends the run.
  if (g_errors >= g_maxErrors) {
    g_errors++;
    formatLineArgs(1, LAYOUT_MESSAGE, "too many errors (%u)", g_errors);
    cleanup(1);
  }
  g_errors++;
}

// ---- numbered messages ----

static int reportRecord(MsgRecord *r, va_list ap) {
  // The record belongs to this function and is freed on each way out. The level filter applies to
  // warnings only; a hidden message calls no hook and is not counted.
  if (r->type == MSG_SUPPRESSED || (r->type == MSG_WARNING && r->level < g_warnLevel)) {
    free(r);
    return 0;
  }
  if (g_preHook) g_preHook();
  outClear();
  if (r->type == MSG_ERROR || r->type == MSG_FATAL) {
    // Counting comes before formatting, so an error past the limit ends the run before its own
    // line is built. Fatal messages are not counted; they end the run below.
    if (r->type == MSG_ERROR) countError();
  } else if (r->type == MSG_WARNING) {
    g_warnings++;
  }
  formatLine(r->number, layoutOfType(r->type), r->text, ap);
  // The type is read before the record is freed, and the run ends only after the line has been
  // written.
  int fatal = r->type == MSG_FATAL;
  free(r);
  if (fatal) cleanup(1);
  return 1;
}

int alert_vnum(unsigned num, va_list ap) {
  // Saved first, because the initialisation may load files and change errno.
  g_savedErrno = errno;
  ensureInit();
  return reportRecord(alert_lookup(num), ap);
}

// Runs report with the mode flags set for this one message.
static int withModes(int nonLine, int noLocation, unsigned num, va_list ap,
                     int (*report)(unsigned, va_list)) {
  // The old modes are put back rather than cleared, so one report can run inside another:
  // alert_vnumOnceNoLine reaches alert_vnumNoLine this way.
  int oldN = g_nonLine, oldL = g_noLocation;
  g_nonLine = nonLine;
  g_noLocation = noLocation;
  int r = report(num, ap);
  g_nonLine = oldN;
  g_noLocation = oldL;
  return r;
}

int alert_vnumNoLine(unsigned num, va_list ap) {
  return withModes(1, 0, num, ap, alert_vnum);
}

// Identifies a message already shown by number, source line and file. Keys in g_once own a heap
// copy of their file name and stay there.
struct MsgOnceKey {
  uint32_t number;
  uint32_t line;
  char *file;
};

static uint32_t onceHash(const void *k) {
  auto *key = static_cast<const MsgOnceKey *>(k);
  return hash_strHash(key->file) ^ ((key->line << 16) ^ key->number);
}

static int onceCompare(const void *a, const void *b) {
  auto *x = static_cast<const MsgOnceKey *>(a), *y = static_cast<const MsgOnceKey *>(b);
  if (x->number != y->number) return x->number < y->number ? -1 : 1;
  if (x->line != y->line) return x->line < y->line ? -1 : 1;
  // A missing file sorts after a named one, and two missing ones are equal, so strcmp never sees
  // null.
  if (!x->file || !y->file) return x->file == y->file ? 0 : x->file ? -1 : 1;
  return strcmp(x->file, y->file);
}

int alert_vnumOnce(unsigned num, va_list ap) {
  g_savedErrno = errno;
  ensureInit();
  if (g_preHook) g_preHook();
  if (!g_once) g_once = hash_new_func(199, onceHash, onceCompare, __FILE__, __LINE__);
  // This key borrows the file name and serves only the lookup; without a line or file it uses 0
  // and an empty name.
  MsgOnceKey key = {num, g_line ? *g_line : 0, const_cast<char *>(g_file ? g_file : "")};
  if (hash_haskey(g_once, &key)) return 0;
  MsgRecord *r = alert_lookup(num);
  // The same test as in reportRecord. A message that is hidden now is not entered, so it can still
  // appear once its override or the warning level changes.
  int shown = !(r->type == MSG_SUPPRESSED || (r->type == MSG_WARNING && r->level < g_warnLevel));
  free(r);
  if (shown) {
    // The table needs a key that outlives this call, so the record and its file name are both
    // copied to the heap.
    auto *copy = static_cast<MsgOnceKey *>(xmalloc(sizeof(MsgOnceKey)));
    *copy = key;
    copy->file = xstrdup(key.file);
    hash_insert_func(g_once, copy, copy, __FILE__, __LINE__);
  }
  // alert_vnum saves errno again, so the value from entry is restored after the hash and memory
  // calls.
  errno = g_savedErrno;
  return g_nonLine ? alert_vnumNoLine(num, ap) : alert_vnum(num, ap);
}

int alert_vnumOnceNoLine(unsigned num, va_list ap) {
  return withModes(1, 0, num, ap, alert_vnumOnce);
}

static int vnumNoLocation(unsigned num, va_list ap) {
  // Both modes are needed: no-location drops the file, while non-line drops the line number in the
  // fixed layout.
  return withModes(1, 1, num, ap, alert_vnum);
}

// Makes the variadic form of a va_list function; the va_list is closed after the report returns.
#define ALERT_VARIADIC(name, impl)                                                                 \
  int name(unsigned num, ...) {                                                                    \
    va_list ap;                                                                                    \
    va_start(ap, num);                                                                             \
    int r = impl(num, ap);                                                                         \
    va_end(ap);                                                                                    \
    return r;                                                                                      \
  }
ALERT_VARIADIC(alert_num, alert_vnum)
ALERT_VARIADIC(alert_numNoLine, alert_vnumNoLine)
ALERT_VARIADIC(alert_numNoLocation, vnumNoLocation)
ALERT_VARIADIC(alert_numOnce, alert_vnumOnce)
ALERT_VARIADIC(alert_numOnceNoLine, alert_vnumOnceNoLine)

// ---- explicit messages ----

static int vnumText(unsigned num, const char *type, const char *fmt, va_list ap, int preHook) {
  g_savedErrno = errno;
  if (!type) type = "";
  // The type is either a letter or a number giving the level, with a minus sign allowed. Letters
  // get level 10, so they are shown until the warning level is set above 10.
  int digit =
      (type[0] >= '0' && type[0] <= '9') || (type[0] == '-' && type[1] >= '0' && type[1] <= '9');
  int level = digit ? static_cast<int>(strtol(type, nullptr, 10)) : 10;
  char c = type[0];
  if (c == 'e' || c == 'E') countError();
  if (level < g_warnLevel) return 0;
  // alert_typeText asks for the hook and alert_numText does not.
  if (preHook && g_preHook) g_preHook();
  formatLine(num, layoutOfLetter(c), fmt, ap);
  if (c == 'f' || c == 'F') cleanup(1);
  return 1;
}

int alert_numText(unsigned num, const char *type, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = vnumText(num, type, fmt, ap, 0);
  va_end(ap);
  return r;
}

int alert_typeText(const char *type, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = vnumText(0, type, fmt, ap, 1);
  va_end(ap);
  return r;
}

// ---- raw lines ----

void alert_vraw(const char *fmt, va_list ap) {
  g_savedErrno = errno;
  outClear();
  int n = vsnprintf(g_out, OUT_MAX + 1, fmt, ap);
  // Clamped as in outPrintf; a formatting failure gives an empty line. Raw lines pass by the
  // filters, the counters and the layouts.
  g_outLen = n < 0 ? 0 : static_cast<size_t>(n) > OUT_MAX ? OUT_MAX : static_cast<size_t>(n);
  outEmit();
}

void alert_raw(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  alert_vraw(fmt, ap);
  va_end(ap);
}

void alert_rawPart(int last, const char *fmt, ...) {
  // The first part starts the line with a tab and the later ones append to it. The line lives in
  // the shared g_out, so no other message may be reported until the part with last set has sent
  // it.
  if (!g_rawPending) {
    g_savedErrno = errno;
    outClear();
    outPutc('\t');
    g_rawPending = 1;
  }
  va_list ap;
  va_start(ap, fmt);
  int n = vsnprintf(g_out + g_outLen, OUT_MAX + 1 - g_outLen, fmt, ap);
  va_end(ap);
  if (n > 0)
    g_outLen =
        g_outLen + static_cast<size_t>(n) > OUT_MAX ? OUT_MAX : g_outLen + static_cast<size_t>(n);
  if (last) {
    g_rawPending = 0;
    outEmit();
  }
}

// ---- allocation and strings ----

void *xmalloc(uint32_t count) {
  // The memory is zeroed, and a request for 0 bytes still gets one, so a null result can only mean
  // failure.
  void *p = calloc(1, count ? count : 1);
  if (!p) {
    // Reporting may allocate and fail again; the flag makes that inner call skip the report and go
    // straight to the plain text below.
    static int inFailure;
    if (!inFailure) {
      inFailure = 1;
      alert_num(296);
    }
    // Reporting itself needs memory: say it plainly and stop.
    static const char msg[] = "out of memory\n";
    ssize_t w = write(2, msg, sizeof msg - 1);
    (void)w;
    // Leaves without exit handlers or stream flushing, which might need memory themselves.
    _exit(1);
  }
  return p;
}

char *xstrdup(const char *s) {
  size_t n = strlen(s) + 1;
  char *r = static_cast<char *>(xmalloc(static_cast<uint32_t>(n)));
  memcpy(r, s, n);
  return r;
}

char *xstrcat(const char *a, const char *b) {
  size_t la = strlen(a), lb = strlen(b);
  // The extra byte is never written here: xmalloc's zeroed memory supplies the terminator. The
  // caller owns the result.
  char *r = static_cast<char *>(xmalloc(static_cast<uint32_t>(la + lb + 1)));
  memcpy(r, a, la);
  memcpy(r + la, b, lb);
  return r;
}

char *xstrcat_free(char *a, const char *b) {
  // The new string is complete before a is freed, so b may point into a. Only a is released.
  char *r = xstrcat(a, b);
  free(a);
  return r;
}

char *xvsprintf(const char *fmt, va_list ap) {
  enum { WORK = 4096 };
  char *work = static_cast<char *>(xmalloc(WORK));
  int n = vsnprintf(work, WORK, fmt, ap);
  // Longer text is cut to 4095 characters after a notice on standard error, and the cut text is
  // still returned.
  if (n > WORK - 1) {
    fputs("buffer overflow in vsnprintf", stderr);
    fflush(stderr);
  }
  // Copied to a block of its exact size, which the caller frees, so the 4096-byte work buffer is
  // not kept.
  char *r = xstrdup(work);
  free(work);
  return r;
}

char *xsprintf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  char *r = xvsprintf(fmt, ap);
  va_end(ap);
  return r;
}
