// String cache: process-wide interning behind the cache_ operations.
//
// Every operation that builds a text builds it in one shared scratch
// buffer and interns it.  Arguments never point into the scratch buffer
// (it is never handed out), so an operation may freely overwrite it.
#include "strcache.h"

#include <cstdlib>
#include <cstring>

#include "adt.h"
#include "hash.h"
#include "osdep.h"

// The intern table: open addressing over a power-of-two number of slots,
// each holding an interned string and its hash.  It doubles before it is
// three quarters full, so interning stays constant time however many
// strings a program makes; a string never moves, only its slot does.
struct CacheSlot {
  const char *text; // null: empty
  uint32_t hash;
};
static CacheSlot *g_slots;
static uint32_t g_slotCount; // a power of two, or 0 before the first use
static uint32_t g_used;
static char *g_scratch;
static uint32_t g_scratchSize;

// Makes the scratch buffer hold at least `need` bytes; its old contents are
// not kept.
static char *cache_scratch(uint64_t need) {
  if (need > g_scratchSize) {
    free(g_scratch);
    uint64_t size = need * 2 < 4096 ? 4096 : need * 2;
    ADT_ASSERT(size <= UINT32_MAX);
    g_scratchSize = static_cast<uint32_t>(size);
    g_scratch = static_cast<char *>(xmalloc(g_scratchSize));
  }
  return g_scratch;
}

// The first slot of hash's probe sequence: the hash spread over all its
// bits (so that texts differing only at the end spread too).
static uint32_t cache_home(uint32_t hash) {
  return (hash * 0x9E3779B1u) & (g_slotCount - 1);
}

// The slot holding text (hash its hash), or the empty one where it belongs.
static CacheSlot *cache_probe(const char *text, uint32_t hash) {
  for (uint32_t i = cache_home(hash);; i = (i + 1) & (g_slotCount - 1)) {
    CacheSlot *s = &g_slots[i];
    if (!s->text || (s->hash == hash && strcmp(s->text, text) == 0)) return s;
  }
}

static void cache_grow(void) {
  CacheSlot *old = g_slots;
  uint32_t oldCount = g_slotCount;
  // Too large a table is the fatal "out of memory" of adt_arrayBytes.
  uint32_t bytes =
      adt_arrayBytes(oldCount ? 2 * static_cast<uint64_t>(oldCount) : 8192, sizeof(CacheSlot));
  g_slotCount = oldCount ? oldCount * 2 : 8192;
  g_slots = static_cast<CacheSlot *>(xmalloc(bytes));
  memset(g_slots, 0, bytes);
  for (uint32_t i = 0; i < oldCount; i++)
    if (old[i].text) *cache_probe(old[i].text, old[i].hash) = old[i];
  free(old);
}

static const char *cache_intern(const char *text, int adopt) {
  if (!text) return nullptr;
  if (4 * static_cast<uint64_t>(g_used + 1) > 3 * static_cast<uint64_t>(g_slotCount)) cache_grow();
  uint32_t hash = hash_strHash(text);
  CacheSlot *slot = cache_probe(text, hash);
  if (slot->text) {
    if (adopt) free(const_cast<char *>(text));
    return slot->text;
  }
  slot->text = adopt ? text : xstrdup(text);
  slot->hash = hash;
  g_used++;
  return slot->text;
}

void cache_tableStats(uint32_t *strings, uint32_t *slots) {
  if (strings) *strings = g_used;
  if (slots) *slots = g_slotCount;
}

// Interns the n bytes at s (which may lie in the scratch buffer only when
// it is the scratch buffer itself).
static const char *cache_internN(const char *s, size_t n) {
  char *buf = cache_scratch(n + 1);
  if (buf != s) memmove(buf, s, n);
  buf[n] = 0;
  return cache_intern(buf, 0);
}

const char *cache_string(const char *s) {
  return cache_intern(s, 0);
}

const char *cache_adopt(char *s) {
  return cache_intern(s, 1);
}

const char *cache_vsprintf(const char *fmt, va_list ap) {
  uint64_t n = strlen(fmt);
  if (10 * n > g_scratchSize) cache_scratch(10 * n);
  va_list again;
  va_copy(again, ap);
  int r = vsnprintf(g_scratch, g_scratchSize, fmt, ap);
  if (r >= 0 && static_cast<uint64_t>(r) >= g_scratchSize) {
    cache_scratch(static_cast<uint64_t>(r) + 1);
    r = vsnprintf(g_scratch, g_scratchSize, fmt, again);
    if (r >= 0 && static_cast<uint64_t>(r) >= g_scratchSize) r = -1;
  }
  va_end(again);
  if (r < 0) {
    fputs("vsnprintf failed in a mysterious way\n", stderr);
    abort();
  }
  return cache_intern(g_scratch, 0);
}

const char *cache_sprintf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const char *s = cache_vsprintf(fmt, ap);
  va_end(ap);
  return s;
}

const char *cache_vsprintfTabs(const char *fmt, va_list ap) {
  return cache_expandTabs(cache_vsprintf(fmt, ap));
}

const char *cache_sprintfTabs(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const char *s = cache_vsprintfTabs(fmt, ap);
  va_end(ap);
  return s;
}

const char *cache_concat(const char *a, const char *b) {
  if (!a) return b;
  if (!b) return a;
  size_t la = strlen(a), lb = strlen(b);
  char *buf = cache_scratch(la + lb + 1);
  memcpy(buf, a, la);
  memcpy(buf + la, b, lb + 1);
  return cache_intern(buf, 0);
}

const char *cache_expandTabs(const char *s) {
  if (!s) return nullptr;
  char *copy = xstrdup(s);
  const char *out = cache_string("");
  char *seg = copy;
  for (char *tab; (tab = strchr(seg, '\t'));) {
    *tab = 0;
    out = cache_concat(cache_concat(out, seg), "    ");
    seg = tab + 1;
  }
  out = cache_concat(out, seg);
  free(copy);
  return out;
}

const char *cache_fromCharVector(Vector *v) {
  if (!v) return nullptr;
  uint32_t n = vec_size(v);
  char *buf = cache_scratch(static_cast<uint64_t>(n) + 1);
  for (uint32_t i = 0; i < n; i++)
    buf[i] = static_cast<char>(reinterpret_cast<uintptr_t>(vec_elementAt(v, i)));
  buf[n] = 0;
  return cache_intern(buf, 0);
}

const char *cache_pathJoin(const char *d, const char *n) {
  if (!d || !*d) return n;
  if (!n || !*n) return d;
  size_t ld = strlen(d);
  if (*n == '/') n++;
  size_t ln = strlen(n);
  char *buf = cache_scratch(ld + ln + 2);
  memcpy(buf, d, ld);
  if (d[ld - 1] != '/') buf[ld++] = '/';
  memcpy(buf + ld, n, ln + 1);
  return cache_intern(buf, 0);
}

const char *cache_strn(const char *s, size_t n) {
  if (!s) return nullptr;
  return cache_internN(s, strnlen(s, n));
}

static const char *cache_mapBytes(const char *s, int (*map)(int)) {
  size_t n = strlen(s);
  char *buf = cache_scratch(n + 1);
  for (size_t i = 0; i <= n; i++)
    buf[i] = static_cast<char>(map(static_cast<unsigned char>(s[i])));
  return cache_intern(buf, 0);
}

static int cache_asciiLower(int c) {
  return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}
static int cache_asciiUpper(int c) {
  return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

const char *cache_toLower(const char *s) {
  return cache_mapBytes(s, cache_asciiLower);
}
const char *cache_toUpper(const char *s) {
  return cache_mapBytes(s, cache_asciiUpper);
}

static const char *cache_skipDot(const char *ext) {
  return *ext == '.' ? ext + 1 : ext;
}

const char *cache_setExtension(const char *name, const char *ext) {
  const char *dot = strrchr(name, '.');
  int keep = static_cast<int>(dot ? dot - name : static_cast<ptrdiff_t>(strlen(name)));
  return cache_sprintf("%*.*s.%s", keep, keep, name, cache_skipDot(ext));
}

const char *cache_stripExtension(const char *name) {
  const char *dot = strrchr(name, '.');
  if (!dot || strchr(dot, '/')) return cache_string(name);
  return cache_internN(name, static_cast<size_t>(dot - name));
}

const char *cache_addExtension(const char *name, const char *ext) {
  return cache_sprintf("%s.%s", name, cache_skipDot(ext));
}

const char *cache_translate(const char *s, const char *from, const char *to) {
  if (!s) return nullptr;
  unsigned char map[256];
  for (int i = 0; i < 256; i++)
    map[i] = static_cast<unsigned char>(i);
  for (; *from && *to; from++, to++)
    map[static_cast<unsigned char>(*from)] = static_cast<unsigned char>(*to);
  size_t n = strlen(s);
  char *buf = cache_scratch(n + 1);
  for (size_t i = 0; i < n; i++)
    buf[i] = static_cast<char>(map[static_cast<unsigned char>(s[i])]);
  buf[n] = 0;
  return cache_intern(buf, 0);
}

static int cache_isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

const char *cache_osPath(const char *p) {
  if (!p || !*p) return p;
  if (cache_isLetter(p[0]) && p[1] == ':') return cache_string(p);
  return cache_translate(p, "\\", "/");
}

const char *cache_osPathJoin(const char *d, const char *n) {
  return cache_pathJoin(cache_osPath(d), cache_osPath(n));
}

// The part of s between the characters that `unwanted` accepts at the
// start (when trimStart) and at the end.
static const char *cache_trimWith(const char *s, int (*unwanted)(char, const char *),
                                  const char *set, int trimStart) {
  if (!s) return nullptr;
  const char *b = s;
  if (trimStart)
    while (*b && unwanted(*b, set))
      b++;
  const char *e = b + strlen(b);
  while (e > b && unwanted(e[-1], set))
    e--;
  return cache_internN(b, static_cast<size_t>(e - b));
}

static int cache_inSet(char c, const char *set) {
  return c && strchr(set, c) != nullptr;
}

const char *cache_trimChars(const char *s, const char *set) {
  return cache_trimWith(s, cache_inSet, set, 1);
}

const char *cache_trim(const char *s) {
  return cache_trimWith(s, cache_inSet, "\t\n\v\f\r ", 1);
}

const char *cache_stripLineEnd(const char *s) {
  return cache_trimWith(s, cache_inSet, "\r\n", 0);
}

const char *cache_firstLine(const char *s) {
  if (!s) return nullptr;
  return cache_internN(s, strcspn(s, "\n\r"));
}

const char *cache_basename(const char *path) {
  if (!path) return nullptr;
  const char *slash = strrchr(path, '/');
  return cache_string(slash ? slash + 1 : path);
}

const char *cache_dirname(const char *path) {
  if (!path) return nullptr;
  const char *slash = strrchr(path, '/');
  if (!slash) return nullptr;
  return cache_internN(path, static_cast<size_t>(slash - path));
}

const char *cache_fullPath(const char *path) {
  char *full = osdep_fullPath(path);
  if (!full) return nullptr;
  const char *s = cache_string(full);
  free(full);
  return s;
}

const char *cache_between(const char *s, char open, char close, const char **openPos,
                          const char **closePos) {
  if (openPos) *openPos = nullptr;
  if (closePos) *closePos = nullptr;
  if (!s) return nullptr;
  const char *o = strchr(s, open);
  if (!o) return nullptr;
  const char *c = strchr(o + 1, close);
  if (!c) return nullptr;
  if (openPos) *openPos = o;
  if (closePos) *closePos = c;
  return cache_internN(o + 1, static_cast<size_t>(c - o - 1));
}

// An escape character in the set that stands before a quote already
// escapes that quote: it is copied once.
static int cache_escapesQuote(const char *p, char esc) {
  return *p == esc && (p[1] == '"' || p[1] == '\'');
}

const char *cache_escape(const char *s, const char *set, char esc) {
  if (!esc) esc = '\\';
  if (s[strcspn(s, set)] == 0) return cache_string(s);
  size_t need = 0;
  for (const char *p = s; *p; p++)
    need += (cache_inSet(*p, set) && !cache_escapesQuote(p, esc)) ? 2 : 1;
  char *buf = cache_scratch(need + 1);
  size_t k = 0;
  for (const char *p = s; *p; p++) {
    if (cache_inSet(*p, set) && !cache_escapesQuote(p, esc)) buf[k++] = esc;
    buf[k++] = *p;
  }
  buf[k] = 0;
  ADT_ASSERT(k == need);
  return cache_intern(buf, 0);
}

const char *cache_enclose(const char *s, char c) {
  return cache_sprintf("%c%s%c", c, s, c);
}

static int cache_equalNoCase(const char *a, const char *b, size_t n) {
  for (size_t i = 0; i < n; i++)
    if (cache_asciiLower(static_cast<unsigned char>(a[i])) !=
        cache_asciiLower(static_cast<unsigned char>(b[i])))
      return 0;
  return 1;
}

static const char *cache_tail(const char *s, const char *suffix, int noCase) {
  if (!s || !suffix) return nullptr;
  size_t ls = strlen(s), lx = strlen(suffix);
  if (ls < lx) return nullptr;
  const char *tail = s + ls - lx;
  if (noCase ? !cache_equalNoCase(tail, suffix, lx) : memcmp(tail, suffix, lx) != 0) return nullptr;
  return cache_string(tail);
}

static const char *cache_rest(const char *s, const char *prefix, int noCase) {
  if (!s || !prefix) return nullptr;
  size_t lp = strlen(prefix);
  if (strnlen(s, lp) < lp) return nullptr;
  if (noCase ? !cache_equalNoCase(s, prefix, lp) : memcmp(s, prefix, lp) != 0) return nullptr;
  return cache_string(s + lp);
}

const char *cache_suffix(const char *s, const char *suffix) {
  return cache_tail(s, suffix, 0);
}
const char *cache_suffixNoCase(const char *s, const char *suffix) {
  return cache_tail(s, suffix, 1);
}
int cache_hasSuffix(const char *s, const char *suffix) {
  return cache_suffix(s, suffix) != nullptr;
}
int cache_hasSuffixNoCase(const char *s, const char *suffix) {
  return cache_suffixNoCase(s, suffix) != nullptr;
}
const char *cache_afterPrefix(const char *s, const char *prefix) {
  return cache_rest(s, prefix, 0);
}
const char *cache_afterPrefixNoCase(const char *s, const char *prefix) {
  return cache_rest(s, prefix, 1);
}
int cache_hasPrefix(const char *s, const char *prefix) {
  return cache_afterPrefix(s, prefix) != nullptr;
}
int cache_hasPrefixNoCase(const char *s, const char *prefix) {
  return cache_afterPrefixNoCase(s, prefix) != nullptr;
}

Vector *cache_split(const char *s, const char *delims) {
  Vector *v = vec_newDefault();
  for (;;) {
    s += strspn(s, delims);
    size_t n = strcspn(s, delims);
    if (!n) break;
    vec_add(v, cache_internN(s, n));
    s += n;
  }
  return v;
}

// Reads chunks of at most 1023 bytes until one ends in LF or CR.  A line
// that fits one chunk is interned as it is; a longer one is gathered in a
// private buffer that doubles and is interned once at the end, so that a
// very long line costs time and memory in proportion to its length (the
// interned text is the same as the concatenation of its chunks).
const char *cache_getLine(FILE *f) {
  char chunk[1024];
  char *line = nullptr; // the chunks gathered so far, once one filled up
  size_t len = 0, cap = 0;
  for (;;) {
    if (!fgets(chunk, sizeof chunk, f)) break;
    size_t n = strlen(chunk);
    if (!line && n < 1023) return cache_string(chunk);
    if (len + n + 1 > cap) {
      size_t grown = cap ? cap * 2 : 4096;
      while (grown < len + n + 1)
        grown *= 2;
      char *bigger = static_cast<char *>(xmalloc(adt_arrayBytes(grown, 1)));
      if (line) memcpy(bigger, line, len);
      free(line);
      line = bigger;
      cap = grown;
    }
    memcpy(line + len, chunk, n);
    len += n;
    line[len] = 0;
    if (n && (chunk[n - 1] == '\n' || chunk[n - 1] == '\r')) break;
  }
  if (!line) return nullptr;
  const char *s = cache_string(line);
  free(line);
  return s;
}
