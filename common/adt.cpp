// Plain assertions and report output shared by the container modules.
#include "adt.h"

#include <cstdlib>

// Prints failed assertions and report lines and checks array sizes before allocation; the reports
// share this stream, null meaning standard error.
static FILE *g_reportStream;

void adt_assertFail(const char *cond, const char *file, int line, const char *func) {
  fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", file, line, func, cond);
  fflush(stderr);
  abort();
}

uint32_t adt_arrayBytes(uint64_t count, uint64_t size) {
  // Dividing keeps the test itself from overflowing: with size 8, 536870911 records pass and one
  // more is fatal.
  if (size && count > UINT32_MAX / size) {
    alert_num(296); // fatal: does not come back
    abort();
  }
  return static_cast<uint32_t>(count * size);
}

void adt_setReportStream(FILE *f) {
  g_reportStream = f;
}

FILE *adt_reportStream(void) {
  return g_reportStream ? g_reportStream : stderr;
}

void adt_line(const char *fmt, ...) {
  FILE *f = adt_reportStream();
  va_list ap;
  va_start(ap, fmt);
  vfprintf(f, fmt, ap);
  va_end(ap);
  fputc('\n', f);
}
