// The table-driven option parser: gathering the words of the three
// sources, separating file names, and applying the rows in priority order.
#include "ozopt.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

#include "alert.h"
#include "fileutils.h"
#include "osdep.h"
#include "strcache.h"
#include "vector.h"

// Turns the words of the option variable, the option file and the command line into settings.
// ozopt_parse first separates file names from options, then walks the rows by falling priority,
// and each row takes its matching words out of the list and hands them to ozopt_process. That
// function checks the argument rule, then writes the row's target or calls its handler. The rows
// and their keyword tables are shared state: a handler may change values and default marks that a
// later row starts from. File callbacks come last, after the options have been applied.
static std::vector<const char *> g_files;

// The list is filled before the first row runs, so handlers see all file arguments. The pointer is
// good until the next parse clears the list, and it may be null when the count is 0.
const char *const *ozopt_files(size_t *count) {
  *count = g_files.size();
  return g_files.data();
}

uint32_t ozopt_code(const ozopt_t *row) {
  return row->code;
}
bool ozopt_isLong(const ozopt_t *row) {
  return row->name && strlen(row->name) >= 2;
}
// The count goes up before the handler is called, so a handler sees 1 on the first use.
uint32_t ozopt_useCount(const ozopt_t *row) {
  return row->uses;
}

// The result lives in one static buffer that the next call overwrites, so two names cannot be used
// in the same message. A hook row gives just "-".
const char *ozopt_displayName(const ozopt_t *row) {
  static char buf[128];
  snprintf(buf, sizeof buf, "%s%s", ozopt_isLong(row) ? "--" : "-", row->name ? row->name : "");
  return buf;
}

// Compares the whole word, ignoring case, with each alternative before the first ":". For
// "speed;fast:n" and the word "fast", the 5 letters of "speed" fail on length, then the 4 letters
// up to the colon match.
bool ozopt_nameMatches(const char *names, const char *word) {
  if (!names || !word) return false;
  size_t wl = strlen(word);
  const char *end = strchr(names, ':');
  if (!end) end = names + strlen(names);
  for (const char *p = names; p < end;) {
    const char *semi = static_cast<const char *>(memchr(p, ';', static_cast<size_t>(end - p)));
    const char *e = semi ? semi : end;
    if (static_cast<size_t>(e - p) == wl && strncasecmp(p, word, wl) == 0) return true;
    p = semi ? semi + 1 : end;
  }
  return false;
}

// Priority 0 is the end marker, so a live row must not use it: that row and those after it would
// be ignored.
static bool rowsEnd(const ozopt_t *r) {
  return r->priority == 0;
}

ozopt_t *ozopt_findByName(ozopt_t *table, const char *name) {
  for (ozopt_t *r = table; !rowsEnd(r); r++)
    if (r->name && name && strcasecmp(r->name, name) == 0) return r;
  return nullptr;
}

ozopt_t *ozopt_findByCode(ozopt_t *table, uint32_t code) {
  for (ozopt_t *r = table; !rowsEnd(r); r++)
    if (r->code == code) return r;
  return nullptr;
}

ozopt_kw_t *ozopt_findKeyword(ozopt_kw_t *kw, int64_t value) {
  for (; kw && kw->names; kw++)
    if (kw->value == value) return kw;
  return nullptr;
}

// The marks can change during a parse through ozopt_setValue, so the result depends on which
// handlers have already run.
static uint64_t defaultSet(const ozopt_kw_t *kw) {
  uint64_t v = 0;
  for (; kw && kw->names; kw++)
    if (kw->flags & KW_DEFAULT) v |= static_cast<uint64_t>(kw->value);
  return v;
}

// Returns the complement of the excluded bits, so bits that no keyword names are set as well. With
// 0x4 and 0x10 excluded the result is 0xFFFFFFFFFFFFFFEB.
static uint64_t allSet(const ozopt_kw_t *kw) {
  uint64_t excluded = 0;
  for (; kw && kw->names; kw++)
    if (kw->flags & KW_NOTALL) excluded |= static_cast<uint64_t>(kw->value);
  return ~excluded;
}

// Re-marks flag bit `bit` of every keyword whose value is a single bit.
static void remark(ozopt_t *row, uint64_t value, uint64_t bit) {
  for (ozopt_kw_t *kw = row->keywords; kw && kw->names; kw++) {
    uint64_t v = static_cast<uint64_t>(kw->value);
    // Leaves out zero and values of several bits, whose marks stay as they were: 6 & 5 is 4, so 6
    // is skipped, while 4 & 3 is 0, so 4 is re-marked.
    if (v == 0 || (v & (v - 1))) continue;
    if (value & v)
      kw->flags |= bit;
    else
      kw->flags &= ~bit;
  }
}

void ozopt_setValue(ozopt_t *row, uint64_t value) {
  // These kinds have 64-bit targets; the same store into the 32-bit target of a flag or integer
  // row would overwrite its neighbour.
  if (row->target && row->kind >= OZK_KWSET && row->kind <= OZK_SELECT)
    *static_cast<uint64_t *>(row->target) = value;
  remark(row, value, KW_DEFAULT);
}

void ozopt_setExcluded(ozopt_t *row, uint64_t value) {
  remark(row, value, KW_NOTALL);
}

void ozopt_initDefault(ozopt_t *row) {
  if (row->kind >= OZK_KWSET && row->kind <= OZK_KWSET3 && row->target)
    *static_cast<uint64_t *>(row->target) = defaultSet(row->keywords);
}

void ozopt_parseKeywords(int mode, const char *arg, ozopt_kw_t *kw, uint64_t *target,
                         uint32_t useNumber) {
  // On the first use an argument replaces the current value unless it starts with "+", "," or "-",
  // which edit it. With 0x3 stored and a keyword worth 0x4, "x" gives 0x4 and "+x" gives 0x7.
  // Later uses of a set option add to what is there.
  if (useNumber <= 1) {
    if (!arg) {
      *target = 0;
      return;
    }
    // The test for an empty argument is needed because strchr also finds the terminating zero,
    // which would make an empty argument look like an edit.
    if (!arg[0] || !strchr("+,-", arg[0])) *target = 0;
  } else if (!arg) {
    return;
  }
  Vector *items = cache_split(arg, ",\n");
  for (uint32_t i = 0; i < vec_size(items); i++) {
    const char *item = static_cast<const char *>(vec_elementAt(items, i));
    if (!*item) continue;
    char sign = '+';
    if (mode == 1 && (item[0] == '+' || item[0] == '-')) sign = *item++;
    const char *colon = strchr(item, ':');
    const char *word = colon ? cache_strn(item, static_cast<size_t>(colon - item)) : item;
    const char *kwarg = colon ? colon + 1 : nullptr;
    uint64_t value = 0;
    bool found = false;
    for (ozopt_kw_t *k = kw; k && k->names; k++) {
      if (!ozopt_nameMatches(k->names, word)) continue;
      found = true;
      value = static_cast<uint64_t>(k->value);
      if (kwarg) {
        if (k->argbuf)
          snprintf(k->argbuf, OZOPT_ARGBUF, "%s", kwarg);
        else
          alert_num(1313, word, kwarg);
      }
      break;
    }
    // These words are tried after the table, so a keyword of the same name wins. Since items are
    // combined from left to right, "+none" adds nothing and does not clear the set, and "-all"
    // leaves the excluded bits standing.
    if (!found) {
      if (mode == 1 && strcasecmp(word, "all") == 0)
        value = allSet(kw), found = true;
      else if (mode == 1 && strcasecmp(word, "none") == 0)
        value = 0, found = true;
      else if (strcasecmp(word, "default") == 0)
        value = defaultSet(kw), found = true;
    }
    if (!found) alert_num(923, item);
    // A single-keyword option takes its first non-empty item and ignores the rest, so "a,b" stores
    // the value of a.
    if (mode == 2) {
      *target = value;
      break;
    }
    if (sign == '-')
      *target &= ~value;
    else
      *target |= value;
  }
  vec_destroy(items);
}

// First token of a hexadecimal number, read as "%lx" reads it.
static bool readHex(const char *arg, uint64_t *out) {
  if (!arg) return false;
  size_t n = strcspn(arg, "= \t\n");
  const char *tok = cache_strn(arg, n);
  unsigned long v;
  // The conversion accepts a 0x prefix and stops at the first character that is not a hexadecimal
  // digit, so "1F0h" reads as 0x1F0.
  if (sscanf(tok, "%lx", &v) != 1) return false;
  *out = v;
  return true;
}

int ozopt_process(ozopt_t *row, const char *arg) {
  if (row->flags & OZ_DEFUNCT) alert_num(1414, ozopt_displayName(row));
  if (row->name) {
    if ((row->flags & OZ_REQ) && !arg) alert_num(924, ozopt_displayName(row));
    if (!(row->flags & (OZ_REQ | OZ_OPT)) && arg) alert_num(925, ozopt_displayName(row));
    if ((row->flags & OZ_ONCE) && row->uses > 0) alert_num(926, ozopt_displayName(row));
  }
  // Counted before the switch, because ozopt_parseKeywords treats a use number of 1 as the first
  // occurrence; the OZ_ONCE test above needs the count from before.
  row->uses++;
  switch (row->kind) {
  case OZK_HANDLER:
    if (row->handler) row->handler(row, arg);
    break;
  case OZK_KWSET:
  case OZK_KWSET3:
    ozopt_parseKeywords(1, arg, row->keywords, static_cast<uint64_t *>(row->target), row->uses);
    break;
  case OZK_KEYWORD:
    ozopt_parseKeywords(2, arg, row->keywords, static_cast<uint64_t *>(row->target), row->uses);
    break;
  // Looks for the argument anywhere inside the names text, ignoring case, and the first row that
  // contains it wins. A short argument can therefore pick an earlier row than intended, and an
  // empty one picks the first.
  case OZK_SELECT: {
    uint64_t *t = static_cast<uint64_t *>(row->target);
    if (!arg) {
      *t = 0;
      break;
    }
    ozopt_kw_t *k = row->keywords;
    for (; k && k->names; k++)
      if (strcasestr(k->names, arg)) break;
    if (!k || !k->names) alert_num(923, arg);
    *t = static_cast<uint64_t>(k->value);
    break;
  }
  case OZK_FLAG:
    *static_cast<uint32_t *>(row->target) = 1;
    break;
  case OZK_COUNTER:
    (*static_cast<uint32_t *>(row->target))++;
    break;
  case OZK_INTEGER:
    *static_cast<int32_t *>(row->target) = arg ? atoi(arg) : 0;
    break;
  case OZK_NUMBER: {
    uint64_t v = 0;
    if (!readHex(arg, &v)) alert_num(928, ozopt_displayName(row));
    if (row->numHandler) row->numHandler(row, v);
    break;
  }
  // Numbers are paired purely by position, so "0-FF,200-2FF" becomes 0..FF and 200..2FF. An odd
  // count or a low end above its high end is 929; the order is checked pair by pair, after earlier
  // pairs have reached the handler.
  case OZK_RANGES: {
    Vector *toks = cache_split(arg ? arg : "", "= \t\n,-");
    std::vector<uint64_t> nums;
    for (uint32_t i = 0; i < vec_size(toks); i++) {
      const char *t = static_cast<const char *>(vec_elementAt(toks, i));
      if (!*t) continue;
      unsigned long v;
      if (sscanf(t, "%lx", &v) != 1) alert_num(929, ozopt_displayName(row));
      nums.push_back(v);
    }
    vec_destroy(toks);
    if (nums.size() % 2) alert_num(929, ozopt_displayName(row));
    for (size_t i = 0; i + 1 < nums.size(); i += 2) {
      if (nums[i] > nums[i + 1]) alert_num(929, ozopt_displayName(row));
      if (row->rangeHandler) row->rangeHandler(row, nums[i], nums[i + 1]);
    }
    break;
  }
  default:
    break;
  }
  options_afterOption(row->code);
  return static_cast<int>(row->flags & OZ_STOP);
}

// ---------------------------------------------------------------- gathering

static void addWords(std::vector<const char *> &out, char **words) {
  // Slot 0 is skipped, as in argv, and a null pointer ends the array.
  for (int i = 1; words[i]; i++)
    out.push_back(cache_string(words[i]));
}

static void gatherFile(std::vector<const char *> &out, const char *application) {
  const char *name = cache_sprintf(".%s_OPTIONS", application);
  FILE *f = fopen(name, "r");
  if (!f) return;
  enum { LIMIT = 16383 };
  char *buf = static_cast<char *>(xmalloc(LIMIT + 1));
  size_t n = fread(buf, 1, LIMIT, f);
  fclose(f);
  buf[n] = 0;
  // Joins the file into one line. A zero byte has to go too, as it would end the string early and
  // lose the words after it.
  for (size_t i = 0; i < n; i++)
    if (buf[i] == '\r' || buf[i] == '\n' || buf[i] == 0) buf[i] = ' ';
  addWords(out, read_args(buf, application));
  free(buf);
}

static void gatherCommandLine(std::vector<const char *> &out, int argc, char **argv,
                              const char *application) {
  if (argc <= 1) {
    addWords(out, read_args(nullptr, application));
    return;
  }
  // The first word that starts with "@" replaces the whole command line: the other words, before
  // or after it, are dropped. The file is opened as stdin so that read_args can be called just as
  // it is when there are no arguments.
  for (int i = 1; i < argc; i++) {
    if (argv[i][0] != '@') continue;
    const char *name = argv[i] + 1;
    if (!*name) alert_num(931);
    struct stat st;
    if (stat(name, &st) != 0 || !S_ISREG(st.st_mode) || !freopen(name, "r", stdin)) {
      // When stat succeeds on something that is not a regular file, no call has failed and errno
      // may still be 0; this gives the message a reason.
      if (errno == 0) errno = EISDIR;
      alert_num(141, "command", name);
    }
    addWords(out, read_args(nullptr, application));
    return;
  }
  for (int i = 1; i < argc; i++)
    out.push_back(argv[i]);
}

// Base name of a file argument without its extension, and its extension.
static const char *stemOf(const char *p) {
  const char *b = osdep_basename(p);
  const char *dot = strrchr(b, '.');
  return dot ? cache_strn(b, static_cast<size_t>(dot - b)) : b;
}
static bool hasExt(const char *p, const char *ext) {
  const char *b = osdep_basename(p);
  const char *dot = strrchr(b, '.');
  return dot && strcasecmp(dot + 1, ext) == 0;
}
static bool hasDir(const char *p) {
  return strchr(p, '/') != nullptr;
}

// Reports 1296 for two inputs with the same stem, comparing the new file with those before it.
// "a/main.c" clashes with "b/main.c" and with "main.p1", but not with "b/main.p1". An xml file
// never clashes.
static void checkConflict(const std::vector<const char *> &files, const char *n) {
  for (const char *e : files) {
    if (hasExt(n, "xml") || hasExt(e, "xml")) continue;
    if (strcasecmp(stemOf(n), stemOf(e)) != 0) continue;
    bool nc = hasExt(n, "c"), ec = hasExt(e, "c");
    if ((nc && ec) || (nc && !hasDir(e)) || (ec && !hasDir(n)) ||
        (hasExt(n, "p1") && hasExt(e, "p1") && !hasDir(n) && !hasDir(e)))
      alert_num(1296, n, e);
  }
}

int ozopt_parse(ozopt_t *table, int argc, char **argv, ozopt_fileCallback cb,
                const char *application) {
  std::vector<const char *> words, files;
  if (const char *env = getenv(cache_sprintf("%s_OPTIONS", application)))
    addWords(words, read_args(env, application));
  gatherFile(words, application);
  gatherCommandLine(words, argc, argv, application);

  std::vector<const char *> opts;
  g_files.clear();
  for (const char *w : words) {
    if (!*w) continue;
    // A word without a leading dash is a file, so an option's argument must be attached: "-O out"
    // leaves "out" as an input.
    if (w[0] != '-') {
      checkConflict(files, w);
      files.push_back(w);
      g_files.push_back(w);
    } else {
      opts.push_back(w);
    }
  }
  if (!opts.empty()) {
    // Looks at the first gathered option alone, and words from the option variable come before the
    // command line. "--warn=help" passes the 4 letters "warn" on and returns before a single row
    // has run.
    const char *eq = strchr(opts[0], '=');
    if (eq && strcasecmp(eq + 1, "help") == 0) {
      const char *n = opts[0] + 1;
      if (*n == '-') n++;
      options_helpFor(cache_strn(n, static_cast<size_t>(eq - n)));
      return 1;
    }
  }

  std::vector<ozopt_t *> rows;
  for (ozopt_t *r = table; !rowsEnd(r); r++)
    rows.push_back(r);
  // The sort must be stable so that rows of equal priority keep their table order. Sorting
  // pointers leaves the table itself alone for lookups by code or name.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const ozopt_t *a, const ozopt_t *b) { return a->priority > b->priority; });

  for (ozopt_t *row : rows) {
    if (!row->name) {
      if (ozopt_process(row, nullptr)) return 1;
      continue;
    }
    bool isLong = ozopt_isLong(row);
    for (size_t i = 0; i < opts.size();) {
      const char *w = opts[i];
      if (!strcmp(w, "-") || !strcmp(w, "--")) {
        opts.erase(opts.begin() + static_cast<long>(i));
        continue;
      }
      const char *arg = nullptr;
      bool match = false;
      // A one-letter option is matched on its first letter, ignoring case, and the rest of the
      // word is its argument. "-opt" thus goes to the O row with "pt", and an "=" after the letter
      // stays in the argument.
      if (w[1] != '-') {
        if (!isLong && tolower(static_cast<unsigned char>(w[1])) ==
                           tolower(static_cast<unsigned char>(row->name[0]))) {
          match = true;
          if (w[2]) arg = w + 2;
        }
      } else if (isLong) {
        const char *eq = strchr(w + 2, '=');
        size_t n = eq ? static_cast<size_t>(eq - (w + 2)) : strlen(w + 2);
        if (n == strlen(row->name) && strncasecmp(w + 2, row->name, n) == 0) {
          match = true;
          if (eq && eq[1]) arg = eq + 1;
        }
      }
      if (!match) {
        i++;
        continue;
      }
      // The next word moves into slot i, which is why i is not advanced. Scanning on lets a row
      // handle its repeated options in the order they were gathered.
      opts.erase(opts.begin() + static_cast<long>(i));
      if (ozopt_process(row, arg)) return 1;
    }
  }
  for (const char *w : opts)
    if (strcmp(w, "-") && strcmp(w, "--")) alert_num(168, w);
  if (cb)
    for (const char *f : files)
      cb(f);
  return 0;
}
