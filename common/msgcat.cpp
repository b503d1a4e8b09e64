// Message catalogue.  See msgcat.h.
#include "msgcat.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "alert.h"
#include "install.h"
#include "osdep.h"
#include "strcache.h"
#include "vector.h"

// The built-in catalogue text, the same in every program of the toolchain.
const char msgcat_builtinText[] =
#include "msgtab.inc"
    ;
const uint32_t msgcat_builtinLength = sizeof msgcat_builtinText - 1;
const int64_t msgcat_buildStamp = 20220703182018LL;

static const char kNoDescription[] =
    "An error, warning or message was generated, but no description is available";

static Vector *g_typeTable; // first table loaded: types and levels
static Vector *g_textTable; // last table loaded: texts
static const char *g_loadedName;
static uint32_t g_lastRow;
static const char *g_builtinPath;
static int g_initialised;
static const char *g_readingName = ""; // file named in malformed-row reports

int msgcat_initialised(void) {
  return g_initialised;
}
void msgcat_markInitialised(void) {
  g_initialised = 1;
}
Vector *msgcat_typeTable(void) {
  return g_typeTable;
}

// ---------------------------------------------------------------------------
// Conversion signatures.  A text from a message file is used as a printf
// format with the arguments the program passes for the built-in text, so
// it must consume exactly the same argument types in the same order.

// Appends one code per consumed argument to sig (at most cap - 1 codes);
// returns the count, or -1 for "%n", a positional or unknown conversion.
static int formatSignature(const char *s, char *sig, int cap) {
  int n = 0;
  auto emit = [&](char c) {
    if (n < cap - 1) sig[n] = c;
    n++;
  };
  while ((s = strchr(s, '%')) != nullptr) {
    s++;
    if (*s == '%' || *s == 'm') { // literal percent; the system error text
      s++;
      continue;
    }
    while (*s && strchr("-+ #0'", *s))
      s++;
    if (*s == '*') {
      emit('i');
      s++;
    } else {
      while (isdigit(static_cast<unsigned char>(*s)))
        s++;
    }
    if (*s == '$') return -1;
    if (*s == '.') {
      s++;
      if (*s == '*') {
        emit('i');
        s++;
      } else {
        while (isdigit(static_cast<unsigned char>(*s)))
          s++;
      }
    }
    // Length modifier, folded to one letter.
    char len = '-';
    if (s[0] == 'h' && s[1] == 'h')
      len = 'H', s += 2;
    else if (s[0] == 'l' && s[1] == 'l')
      len = 'q', s += 2;
    else if (*s && strchr("hlLqjzt", *s))
      len = *s == 'q' ? 'q' : *s, s++;
    char c = *s;
    if (!c) return -1;
    s++;
    char cls;
    if (strchr("diouxXc", c))
      cls = 'd';
    else if (strchr("eEfFgGaA", c))
      cls = 'f';
    else if (c == 's')
      cls = 's';
    else if (c == 'p')
      cls = 'p';
    else
      return -1;                             // "%n" and everything unknown
    if (len == 'H' || len == 'h') len = '-'; // promoted to int anyway
    emit(cls);
    emit(len);
  }
  return n;
}

int msgcat_formatsMatch(const char *a, const char *b) {
  char sa[256], sb[256];
  int na = formatSignature(a, sa, sizeof sa);
  int nb = formatSignature(b, sb, sizeof sb);
  if (na < 0 || nb < 0 || na != nb || na >= static_cast<int>(sizeof sa)) return 0;
  return memcmp(sa, sb, static_cast<size_t>(na)) == 0;
}

// ---------------------------------------------------------------------------
// Reading rows.

static int isBlank(char c) {
  return c == ' ' || c == '\t';
}

static MsgRecord *newRecord(uint32_t type, uint32_t num, const char *text, int32_t level) {
  auto *r = static_cast<MsgRecord *>(xmalloc(sizeof(MsgRecord)));
  r->type = type;
  r->number = num;
  r->text = cache_string(text);
  r->level = level;
  return r;
}

static void malformed(unsigned line) {
  alert_numText(3, "M", "Malformed error information on line %u, in file %s\n", line,
                g_readingName);
}

void alert_readMsgFile(FILE *f, Vector *table, Vector *base) {
  char buf[256];
  unsigned line = 0;
  int atLineStart = 1;
  rewind(f);
  while (fgets(buf, sizeof buf, f)) {
    if (atLineStart) line++;
    size_t len = strlen(buf);
    atLineStart = len && buf[len - 1] == '\n';
    if (buf[0] == '#') continue;
    char *p = buf;
    while (isBlank(*p))
      p++;
    char *numTok = p;
    while (*p && !isBlank(*p) && *p != '\n')
      p++;
    if (p == numTok) {
      malformed(line);
      continue;
    }
    long num = strtol(numTok, nullptr, 10);
    g_lastRow = static_cast<uint32_t>(num);
    if (static_cast<unsigned long>(num) > 10000) {
      malformed(line);
      continue;
    }
    while (isBlank(*p))
      p++;
    char *typeTok = p;
    while (*p && !isBlank(*p) && *p != '\n')
      p++;
    if (p == typeTok || !isBlank(*p)) { // no type, or no text after it
      malformed(line);
      continue;
    }
    char *text = p + 1;
    char *nl = strchr(text, '\n');
    if (nl) *nl = 0;
    uint32_t type;
    int32_t level = 0;
    switch (*typeTok) {
    case 'F':
    case 'f':
      type = MSG_FATAL;
      break;
    case 'E':
    case 'e':
      type = MSG_ERROR;
      break;
    case 'M':
    case 'm':
      type = MSG_MESSAGE;
      break;
    default:
      if (*typeTok == '-' || isdigit(static_cast<unsigned char>(*typeTok))) {
        type = MSG_WARNING;
        level = static_cast<int32_t>(strtol(typeTok, nullptr, 10));
      } else {
        malformed(line);
        type = MSG_UNKNOWN;
      }
    }
    auto n = static_cast<uint32_t>(num);
    MsgRecord *old = base ? static_cast<MsgRecord *>(vec_elementAt(base, n)) : nullptr;
    // A replacement must take the same arguments as this row and must not
    // turn a fatal message into one that returns: the callers of a fatal
    // message rely on it ending the program.
    if (old && msgcat_formatsMatch(old->text, text) &&
        (type != MSG_FATAL || old->type == MSG_FATAL))
      vec_setAt(table, old, n);
    else
      vec_setAt(table, newRecord(type, n, text, level), n);
  }
}

// ---------------------------------------------------------------------------
// The built-in catalogue file.

static int writeBuiltin(const char *path) {
  int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  const char *p = msgcat_builtinText;
  size_t left = msgcat_builtinLength;
  while (left) {
    ssize_t w = write(fd, p, left);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      close(fd);
      unlink(path);
      return 0;
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  return close(fd) == 0;
}

const char *alert_builtinMsgFile(void) {
  if (g_builtinPath) {
    if (osdep_exists(g_builtinPath)) return g_builtinPath;
    // Written again under the same name; the directory is recreated for
    // this user alone when it went too (mkdir fails on anything present).
    char *dir = osdep_dirname(g_builtinPath);
    if (!osdep_isDir(dir)) mkdir(dir, 0700);
    free(dir);
    return writeBuiltin(g_builtinPath) ? g_builtinPath : nullptr;
  }
  char *dir = osdep_tempDir();
  if (!dir) return nullptr;
  char name[64];
  snprintf(name, sizeof name, "%ld_en.msgs", static_cast<long>(msgcat_buildStamp));
  char *path = osdep_pathJoin(dir, name);
  free(dir);
  if (writeBuiltin(path)) g_builtinPath = cache_string(path);
  free(path);
  return g_builtinPath;
}

// ---------------------------------------------------------------------------
// Message files.

static const char *const kLangNames[] = {"German;Deutsch", "English", "French;Francais", "English"};
static const int kLangIds[] = {7, 9, 12, 255};
static const char *const kLangCodes[] = {"de", "en", "fr", "en"};

int alert_langFromName(const char *name) {
  if (!name) return LANG_OTHER;
  for (int i = 0; i < 4; i++) {
    if (strlen(name) == 2 && !strcasecmp(name, kLangCodes[i])) return kLangIds[i];
    const char *p = kLangNames[i];
    while (*p) {
      size_t n = strcspn(p, ";,");
      if (strlen(name) == n && !strncasecmp(name, p, n)) return kLangIds[i];
      p += n;
      if (*p) p++;
    }
  }
  return LANG_OTHER;
}

const char *alert_langCode(int lang) {
  switch (lang) {
  case 7:
    return "de";
  case 12:
    return "fr";
  default:
    return "en";
  }
}

int alert_defaultLang(void) {
  return LANG_ENGLISH;
}
void alert_langHook(void) {}

static int isMsgFileName(const char *name, const char *code) {
  char old[32], suffix[32];
  snprintf(old, sizeof old, "%s_msgs.txt", code);
  snprintf(suffix, sizeof suffix, "_%s.msgs", code);
  if (!strcmp(name, old)) return 1;
  size_t n = strlen(name), s = strlen(suffix);
  return n >= s && !strcmp(name + n - s, suffix);
}

uint32_t findMsgFiles(const char *dir, int lang, Vector *out) {
  if (!dir) return 0;
  DIR *d = opendir(dir);
  if (!d) return 0;
  const char *code = alert_langCode(lang);
  uint32_t added = 0;
  while (struct dirent *e = readdir(d)) {
    if (!isMsgFileName(e->d_name, code)) continue;
    char *path = osdep_pathJoin(dir, e->d_name);
    vec_add(out, const_cast<char *>(cache_string(path)));
    free(path);
    added++;
  }
  closedir(d);
  return added;
}

uint64_t getMsgFileVersion(const char *path) {
  if (!path) return 0;
  const char *b = osdep_basename(path);
  if (!isdigit(static_cast<unsigned char>(*b))) return 0;
  return strtoull(b, nullptr, 10);
}

// Whether path lies inside the installation's version directory.
static int inVersionDir(const char *path) {
  const char *v = qvinstdir(1);
  if (!v || !path) return 0;
  size_t n = strlen(v);
  return !strncmp(path, v, n) && (path[n] == '/' || path[n] == 0);
}

int msgFileCompare(const char *a, const char *b) {
  if (a == b) return 0;
  uint64_t va = getMsgFileVersion(a), vb = getMsgFileVersion(b);
  if (va != vb) return va > vb ? -1 : 1;
  if (inVersionDir(b)) return 1;
  if (inVersionDir(a)) return -1;
  return strcmp(b, a);
}

static int compareSlots(const void *a, const void *b) {
  return msgFileCompare(*static_cast<const char *const *>(a), *static_cast<const char *const *>(b));
}

// The "dat" directory beside the executable's directory.
static const char *exeDatDir(void) {
  char *exe = osdep_exePath();
  if (!exe) return nullptr;
  char *dir = osdep_dirname(exe);
  free(exe);
  if (!dir) return nullptr;
  size_t n = strlen(dir);
  while (n && (dir[n - 1] == '.' || dir[n - 1] == '/'))
    dir[--n] = 0;
  char *up = osdep_dirname(dir);
  free(dir);
  if (!up) return nullptr;
  char *dat = osdep_pathJoin(up, "dat");
  free(up);
  const char *r = dat ? cache_string(dat) : nullptr;
  free(dat);
  return r;
}

const char *msg_filename(int lang) {
  Vector *cands = vec_newDefault_func(__FILE__, __LINE__);
  const char *chosen = nullptr;
  const char *builtin = nullptr;
  if (!findMsgFiles(reg_path_mods(REG_DAT), lang, cands) &&
      !findMsgFiles(exeDatDir(), lang, cands)) {
    char *cwd = osdep_getcwd();
    uint32_t n = findMsgFiles(cwd, lang, cands);
    free(cwd);
    if (!n) {
      chosen = alert_builtinMsgFile();
      vec_destroy(cands);
      return chosen;
    }
  }
  builtin = alert_builtinMsgFile();
  if (builtin) vec_add(cands, const_cast<char *>(builtin));
  vec_sort(cands, compareSlots);
  chosen = static_cast<const char *>(vec_elementAt(cands, 0));
  vec_destroy(cands);
  return chosen;
}

// The built-in rows are always read from the program's own data, never
// back from the file written to the temp directory: the file is only a
// name that competes with the message files, and what is read as built-in
// (the reference that replacement texts are checked against) cannot be
// changed from outside.
static FILE *openBuiltinRows(void) {
  g_readingName = "built-in catalogue";
  return fmemopen(const_cast<char *>(msgcat_builtinText), msgcat_builtinLength, "r");
}

Vector *alert_loadMsgFile(const char *path) {
  if (!path) return nullptr;
  const char *builtin = alert_builtinMsgFile();
  int isBuiltin = builtin && !strcmp(builtin, path);
  FILE *f = isBuiltin ? openBuiltinRows() : fopen(path, "r");
  if (!f) return nullptr;
  Vector *a = vec_newDefault_func(__FILE__, __LINE__);
  if (!isBuiltin) g_readingName = cache_string(path);
  alert_readMsgFile(f, a, nullptr);
  fclose(f);
  Vector *result = a;
  if (!isBuiltin) {
    FILE *b = openBuiltinRows();
    if (b) {
      result = vec_newDefault_func(__FILE__, __LINE__);
      alert_readMsgFile(b, result, a);
      fclose(b);
      vec_destroy(a);
    }
  }
  g_textTable = result;
  if (!g_typeTable) g_typeTable = result;
  g_loadedName = cache_string(path);
  return result;
}

int open_edf(const char *path) {
  // The offered file competes with the one loaded at first use, so that
  // load happens first (and cannot replace the offered file's texts later).
  if (!g_initialised) alert_init();
  if (!path || !osdep_exists(path)) return 0;
  const char *p = cache_string(path);
  if (p == g_loadedName) return 1;
  if (g_loadedName) {
    uint64_t vp = getMsgFileVersion(p), vl = getMsgFileVersion(g_loadedName);
    if (vp < vl) return 1;
    if (vp == vl) {
      if (inVersionDir(g_loadedName)) return 1;
      if (!inVersionDir(p) && strcmp(g_loadedName, p) >= 0) return 1;
    }
  }
  return alert_loadMsgFile(p) != nullptr;
}

int open_edf_dir(const char *dir) {
  if (!dir || !osdep_isDir(dir)) return 0;
  Vector *cands = vec_newDefault_func(__FILE__, __LINE__);
  uint32_t n = findMsgFiles(dir, LANG_OTHER, cands);
  int r = 1;
  if (n) {
    if (n > 1) vec_sort(cands, compareSlots);
    r = open_edf(static_cast<const char *>(vec_elementAt(cands, 0)));
  }
  vec_destroy(cands);
  return r;
}

void open_edf_lang(int lang) {
  if (!g_initialised) alert_init();
  const char *p = msg_filename(lang);
  if (!open_edf(p)) {
    alert_raw("Could not open message file %s\n", p ? p : "");
    cleanup(1);
  }
}

// Loads the default language at first use of the catalogue.  When the
// chosen file cannot be read (a candidate that vanished or is a dangling
// link, or no built-in file could be written), the built-in rows are used
// as they stand: an empty catalogue would turn every fatal message into an
// error that returns to a caller relying on it to end the program.
void msgcat_loadDefault(void) {
  if (alert_loadMsgFile(msg_filename(LANG_OTHER))) return;
  FILE *b = openBuiltinRows();
  if (!b) return;
  Vector *t = vec_newDefault_func(__FILE__, __LINE__);
  alert_readMsgFile(b, t, nullptr);
  fclose(b);
  g_textTable = g_typeTable = t;
}

MsgRecord *alert_lookup(uint32_t num) {
  auto *r = static_cast<MsgRecord *>(xmalloc(sizeof(MsgRecord)));
  const MsgRecord *t =
      g_typeTable ? static_cast<MsgRecord *>(vec_elementAt(g_typeTable, num)) : nullptr;
  if (!t) {
    r->type = MSG_ERROR;
    r->number = num;
    r->text = kNoDescription;
    r->level = 0;
    return r;
  }
  *r = *t;
  const MsgRecord *x =
      g_textTable ? static_cast<MsgRecord *>(vec_elementAt(g_textTable, num)) : nullptr;
  if (x) r->text = x->text;
  alert_applyOverride(r);
  return r;
}

int alert_isValidNumber(int32_t n) {
  return n >= 0 && static_cast<uint32_t>(n) <= g_lastRow;
}
const char *alert_msgFileName(void) {
  return g_loadedName;
}
