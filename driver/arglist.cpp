// Argument lists of the passes, and the keyword-line reader.
#include "arglist.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "debug.h"
#include "driver.h"
#include "list.h"
#include "strcache.h"
#include "vector.h"

// Builds ordered argument lists for a tool and splits keyword lines read from a file. A list owns
// its heap-allocated entries but not the text they point to. Plain add and prepend calls pass text
// through the string cache, while the Raw and Flagged ones store the caller's pointer. The keyword
// reader's line count and string table are shared by all callers.
arglist_t *arglist_new(uint32_t tool) {
  arglist_t *l = static_cast<arglist_t *>(xmalloc(sizeof(arglist_t)));
  l->tool = tool;
  l->args = list_new();
  return l;
}

void arglist_destroy(arglist_t *l) {
  if (!l) return;
  for (ListNode *n = list_head(l->args); n; n = list_next(n))
    free(list_data(n));
  list_destroy(l->args);
  free(l);
}

static ArgEntry *entry(const char *text, uint32_t flags) {
  ArgEntry *e = static_cast<ArgEntry *>(xmalloc(sizeof(ArgEntry)));
  e->text = text;
  e->flags = flags;
  return e;
}

void arglist_add(arglist_t *l, const char *text) {
  if (text) list_append(l->args, entry(cache_string(text), 0));
}

void arglist_addf(arglist_t *l, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const char *t = cache_vsprintf(fmt, ap);
  va_end(ap);
  list_append(l->args, entry(t, 0));
}

// The pointer is stored as given, so the text must outlive the list.
void arglist_addFlagged(arglist_t *l, uint32_t flags, const char *text) {
  if (text) list_append(l->args, entry(text, flags));
}

void arglist_addRaw(arglist_t *l, const char *text) {
  if (text) list_append(l->args, entry(text, 0));
}

void arglist_prepend(arglist_t *l, const char *text) {
  if (text) list_prepend(l->args, entry(cache_string(text), 0));
}

void arglist_prependRaw(arglist_t *l, const char *text) {
  if (text) list_prepend(l->args, entry(text, 0));
}

void arglist_addMacro(arglist_t *l, const char *name, const char *value) {
  DB_ASSERT(name != NULL);
  DB_ASSERT(name && *name && strncmp(name, "-D", 2) && !strchr(name, '='));
  // A null value yields a bare -Dname; an empty one trips the assertion.
  DB_ASSERT(!value || (*value && !strchr(value, '=')));
  if (!name) return;
  if (value)
    arglist_addf(l, "-D%s=%s", name, value);
  else
    arglist_addf(l, "-D%s", name);
  compiler_info_addMacro(name, value);
}

// ---------------------------------------------------------------- keyword lines

static unsigned g_kwLines;
static Vector *g_kwStrings;

unsigned kwfile_lineCount(void) {
  return g_kwLines;
}

int kwfile_nextLine(FILE *f, KwLine *out) {
  for (;;) {
    const char *line = cache_getLine(f);
    if (!line) return 0;
    // Counts blank and comment lines too, and is never reset, so it runs on across files.
    g_kwLines++;
    size_t n = strcspn(line, "\r\n");
    const char *p = cache_strn(line, n);
    while (*p == ' ' || (*p >= 9 && *p <= 13))
      p++;
    if (!*p || *p == '#' || *p == ';') continue;
    // With "name =x=y" the keyword is "name" and the value "x"; a second '=' ends the value.
    size_t k = strcspn(p, " =");
    out->keyword = cache_strn(p, k);
    const char *eq = strchr(p + k, '=');
    if (eq) {
      const char *v = eq + 1;
      const char *end = strchr(v, '=');
      out->value = end ? cache_strn(v, static_cast<size_t>(end - v)) : cache_string(v);
    } else {
      // Null means no '=' at all, whereas "name=" gives an empty string.
      out->value = nullptr;
    }
    return 1;
  }
}

// Indexes start at 1 and repeated text gets its first index: "a", "b", "a" give 1, 2, 1.
unsigned kwfile_stringIndex(const char *text) {
  if (!g_kwStrings) g_kwStrings = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(g_kwStrings); i++)
    if (!strcmp(static_cast<const char *>(vec_elementAt(g_kwStrings, i)), text)) return i + 1;
  vec_add(g_kwStrings, cache_string(text));
  return vec_size(g_kwStrings);
}
