// qvpre #include: the search along the include list, the check of the
// name's spelling, the table of included paths, and the dependency output
// written from it at exit.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "cmode.h"
#include "hash.h"
#include "install.h"
#include "osdep.h"
#include "pre.h"
#include "strcache.h"
#include "vector.h"

enum { FILE_NEST_MAX = 200, PATH_MAX_LEN = 32766 };

static HashTable *included;   // every path opened by #include, once
static Vector *includedOrder; // the same paths in first-inclusion order
static HashTable *printed;    // names printed by -H

// h * 4 + c over the path, a final ".h" ignored.
static uint32_t pathHash(const void *key) {
  const char *s = (const char *)key;
  size_t n = strlen(s);
  if (n >= 2 && s[n - 2] == '.' && s[n - 1] == 'h') n -= 2;
  uint32_t h = 0;
  for (size_t i = 0; i < n; i++)
    h = h * 4 + (unsigned char)s[i];
  return h;
}

void qvpre_initIncluded() {
  included = hash_new(237, pathHash, hash_strCmp);
  includedOrder = vec_newDefault_func(__FILE__, __LINE__);
}

static void record(const char *path) {
  if (!included) return;
  path = cache_string(path);
  if (hash_get(included, path)) return;
  hash_insert(included, path, path);
  vec_add(includedOrder, path);
}

static FILE *openRead(const char *path) {
  FILE *f = fopen(path, "r");
  return f;
}

// Opens the path with the case check and pushes it as a file level.
static bool checkIncludeCase(const char *path) {
  FILE *f = openRead(path);
  bool asWritten = f != nullptr;
  const char *opened = path;
  if (!f) {
    const char *low = cache_toLower(path);
    if (strcmp(low, path) == 0) return false;
    f = openRead(low);
    if (!f) return false;
    alert_num(164, path);
    opened = low;
  }
  if (qvpre_set.printIncluded) {
    if (!printed) printed = hash_new(128, hash_strHash, hash_strCmp);
    const char *p = cache_string(path);
    if (!hash_get(printed, p)) {
      hash_insert(printed, p, p);
      alert_raw("%s", p);
    }
  }
  if (!asWritten) alert_num(165, path);
  // a dependency names the file that exists, so that make can find it
  record(opened);
  qvpre_pushFile(cache_string(path), f);
  return true;
}

static bool findInclude(const char *name, bool quoted) {
  if (quoted) {
    const char *cand = name;
    if (name[0] != '/') {
      QvpreLevel *fl = qvpre_fileLevel();
      const char *inc = fl ? fl->path : "";
      const char *slash = strrchr(inc, '/');
      if (slash) cand = cache_sprintf("%.*s/%s", (int)(slash - inc), inc, name);
    }
    if (checkIncludeCase(cand)) return true;
  }
  size_t nlen = strlen(name);
  for (int i = 0; i < qvpre_set.nIncDirs; i++) {
    const char *d = qvpre_set.incDirs[i];
    size_t dlen = strlen(d);
    if (dlen + nlen > PATH_MAX_LEN) alert_num(146);
    const char *cand;
    if (name[0] == '/')
      cand = name;
    else if (dlen && d[dlen - 1] == '/')
      cand = cache_sprintf("%s%s", d, name);
    else
      cand = cache_sprintf("%s/%s", d, name);
    if (checkIncludeCase(cand)) return true;
  }
  return false;
}

// Finds the file of an #include and pushes it (nothing past the nesting
// limit).
static void searchAndPush(const char *name, bool quoted) {
  if (qvpre_fileDepth > FILE_NEST_MAX) {
    alert_num(772);
    return;
  }
  if (findInclude(name, quoted)) return;
  if (strchr(name, '\\')) {
    const char *fwd = cache_translate(name, "\\", "/");
    if (findInclude(fwd, quoted)) return;
  }
  errno = ENOENT;
  alert_num(141, "include", name);
}

void qvpre_include() {
  pchar c = qvpre_nextNonBlank();
  if (qvpre_isIdent(c)) {
    pchar r = qvpre_expandLoop(c);
    c = r == EXP_IDENT ? 'x' : r;
    while (c == ' ' || c == '\t' || c == 31 || c == CH_ENDBLANK || c == CH_PASTE)
      c = qvpre_getChar();
  }
  if (c != '<' && c != '"') {
    alert_num(109);
    qvpre_unget(c);
    qvpre_skipLine();
    return;
  }
  pchar close = c == '<' ? '>' : '"';
  QvpreText t = {};
  qvpre_textClear(&t);
  qvpre_inLiteral = true;
  for (;;) {
    c = qvpre_getChar();
    if (c == close) break;
    if (c == '\n' || c == 0) {
      qvpre_inLiteral = false;
      alert_num(109);
      free(t.s);
      if (c == 0) qvpre_unget(c);
      return;
    }
    if (c == CH_ENDBLANK) continue;
    qvpre_textAdd(&t, c);
  }
  qvpre_inLiteral = false;
  const char *name = qvpre_narrow(t.s, t.len);
  free(t.s);
  if (cmode_mask(CMODE_JXI) && strpbrk(name, "\\/")) alert_numOnce(1427);

  // the rest of the line goes before the file is pushed
  int dirLine = qvpre_line;
  c = qvpre_nextNonBlank();
  if (c != '\n' && c != 0) {
    qvpre_unget(c);
    alert_num(163);
    qvpre_skipLine();
  }
  // The messages of the search name the directive's line; the includer
  // goes on after it.
  int after = qvpre_line;
  qvpre_line = dirLine;
  QvpreLevel *includer = qvpre_top;
  searchAndPush(name, close == '"');
  if (qvpre_top != includer)
    includer->savedLine = after;
  else
    qvpre_line = after;
}

void qvpre_printSearchList() {
  alert_raw("#include \"...\" search starts here:");
  alert_raw("#include <...> search starts here:");
  for (int i = 0; i < qvpre_set.nIncDirs; i++)
    alert_raw("%s", qvpre_set.incDirs[i]);
  alert_raw("End of search list.");
}

// A name as make reads it: "/" for "\", and blanks, "$" and "#" escaped.
static void putDepName(FILE *out, const char *s) {
  for (; *s; s++) {
    switch (*s) {
    case '\\':
      fputc('/', out);
      break;
    case ' ':
      fputs("\\ ", out);
      break;
    case '$':
      fputs("$$", out);
      break;
    case '#':
      fputs("\\#", out);
      break;
    default:
      fputc(*s, out);
    }
  }
}

// Whether the path lies in the installation tree (absolute, normalised
// paths compared on a directory boundary).
static bool underInstall(const char *path) {
  const char *inst = reg_path_mods(REG_TREE);
  if (!inst) return false;
  char *a = osdep_absPath(inst);
  char *na = osdep_pathNormalise(a);
  char *b = osdep_absPath(path);
  char *nb = osdep_pathNormalise(b);
  size_t n = strlen(na);
  while (n > 1 && na[n - 1] == '/')
    n--;
  bool r = strncmp(na, nb, n) == 0 && (nb[n] == '/' || nb[n] == 0);
  free(a);
  free(na);
  free(b);
  free(nb);
  return r;
}

// The extension without its dot, or "".
static const char *extOf(const char *name) {
  const char *e = osdep_extension(name);
  return *e == '.' ? e + 1 : e;
}

static const char *stemOf(const char *name) {
  const char *ext = extOf(name);
  if (!*ext) return name;
  return cache_strn(name, strlen(name) - strlen(ext) - 1);
}

// Every recorded path, each after a blank and followed by end.
static void putPaths(FILE *out, const char *end) {
  for (uint32_t i = 0; i < vec_size(includedOrder); i++) {
    const char *p = (const char *)vec_elementAt(includedOrder, i);
    if (qvpre_set.depNoSys && underInstall(p)) continue;
    fputc(' ', out);
    putDepName(out, p);
    fputs(end, out);
  }
}

void qvpre_writeDeps() {
  if (!includedOrder || vec_size(includedOrder) == 0) return;
  FILE *out = qvpre_out;
  if (qvpre_set.depMode == DEP_LIST) {
    putPaths(out, "\n");
    return;
  }
  const char *dep = qvpre_set.depName;
  const char *mainName = qvpre_set.mainName && *qvpre_set.mainName ? qvpre_set.mainName : nullptr;
  const char *depExt = dep ? extOf(dep) : "";
  const char *stem = nullptr;
  if (dep && *depExt)
    stem = stemOf(dep);
  else if (mainName)
    stem = stemOf(mainName);
  if (stem) {
    const char *mext = mainName ? extOf(mainName) : "";
    const char *text;
    if (!mainName || !*mext)
      text = "obj";
    else if (!strcmp(mext, "c"))
      text = cmode_mask(CMODE_QRX | CMODE_JXI) ? "qvfront" : "o";
    else
      text = "obj";
    if (dep) {
      fputc(' ', out);
      putDepName(out, dep);
      fputc(' ', out);
    }
    fputc(' ', out);
    putDepName(out, stem);
    fputc('.', out);
    fputs(text, out);
    fputs(": ", out);
    if (mainName) {
      fputc(' ', out);
      putDepName(out, mainName);
    }
  }
  putPaths(out, "");
  fputc('\n', out);
}
