// String cache: process-wide interning of strings.  Every cache_ operation
// builds its result in one shared scratch buffer and interns it, so equal
// strings share one copy (compare them by address), no caller frees a
// result, and interned strings live until the process exits.
//
// Where an operation returns an argument "as is", the very pointer given
// comes back (not interned).
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "alert.h"
#include "vector.h"

const char *cache_string(const char *s);
// The number of interned strings and of slots of the intern table (which
// grows with the strings, so it stays under three quarters full): for
// tests and statistics.
void cache_tableStats(uint32_t *strings, uint32_t *slots);
const char *cache_adopt(char *s); // the cache takes over a heap string
const char *cache_vsprintf(const char *fmt, va_list ap) QV_PRINTF(1, 0);
const char *cache_sprintf(const char *fmt, ...) QV_PRINTF(1, 2);
const char *cache_vsprintfTabs(const char *fmt, va_list ap) QV_PRINTF(1, 0);
const char *cache_sprintfTabs(const char *fmt, ...) QV_PRINTF(1, 2);
const char *cache_concat(const char *a, const char *b);
const char *cache_expandTabs(const char *s);
const char *cache_fromCharVector(Vector *v);
const char *cache_pathJoin(const char *d, const char *n);
const char *cache_strn(const char *s, size_t n);
const char *cache_toLower(const char *s);
const char *cache_toUpper(const char *s);
const char *cache_setExtension(const char *name, const char *ext);
const char *cache_stripExtension(const char *name);
const char *cache_addExtension(const char *name, const char *ext);
const char *cache_translate(const char *s, const char *from, const char *to);
const char *cache_osPath(const char *p);
const char *cache_osPathJoin(const char *d, const char *n);
const char *cache_trimChars(const char *s, const char *set);
const char *cache_trim(const char *s);
const char *cache_stripLineEnd(const char *s);
const char *cache_firstLine(const char *s);
const char *cache_basename(const char *path);
const char *cache_dirname(const char *path);
const char *cache_fullPath(const char *path);
// The text strictly between the first `open` and the first `close` after
// it; the out-pointers (each may be null) receive their positions in s.
const char *cache_between(const char *s, char open, char close, const char **openPos,
                          const char **closePos);
const char *cache_escape(const char *s, const char *set, char esc); // esc 0: backslash
const char *cache_enclose(const char *s, char c);
const char *cache_suffix(const char *s, const char *suffix);
const char *cache_suffixNoCase(const char *s, const char *suffix);
int cache_hasSuffix(const char *s, const char *suffix);
int cache_hasSuffixNoCase(const char *s, const char *suffix);
const char *cache_afterPrefix(const char *s, const char *prefix);
const char *cache_afterPrefixNoCase(const char *s, const char *prefix);
int cache_hasPrefix(const char *s, const char *prefix);
int cache_hasPrefixNoCase(const char *s, const char *prefix);
Vector *cache_split(const char *s, const char *delims);
const char *cache_getLine(FILE *f);
