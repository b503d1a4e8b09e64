// Whole-line reading into buffers that grow by 150 bytes.
#include "linereader.h"

#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "strcache.h"

enum { LINE_STEP = 150 };

// fgets stores at most 149 characters and a zero per call, so each further piece fits in the 150
// bytes just added. A line of 200 characters arrives as 149 + 51 and reports a size of 300.
char *getLineLen(FILE *f, int64_t *len, int64_t *size) {
  uint32_t cap = LINE_STEP;
  char *buf = static_cast<char *>(xmalloc(cap));
  if (!fgets(buf, LINE_STEP, f)) {
    free(buf);
    return nullptr;
  }
  size_t n = strlen(buf);
  while (!(n && buf[n - 1] == '\n') && !feof(f)) {
    char *grown = static_cast<char *>(xmalloc(cap + LINE_STEP));
    memcpy(grown, buf, n);
    free(buf);
    buf = grown;
    cap += LINE_STEP;
    if (!fgets(buf + n, LINE_STEP, f)) break;
    n += strlen(buf + n);
  }
  if (len) *len = static_cast<int64_t>(n);
  if (size) *size = cap;
  return buf;
}

char *getLine(FILE *f) {
  return getLineLen(f, nullptr, nullptr);
}

char *getLineAndLen(FILE *f, int64_t *len) {
  return getLineLen(f, len, nullptr);
}

// The copy belongs to the caller, independent of the line cache_getLine returned.
char *readLineCopy(FILE *f, char **out) {
  const char *line = cache_getLine(f);
  if (!line) return nullptr;
  *out = xstrdup(line);
  return *out;
}
