// The leaf of developer tracing.  See dbtrace.h.
#include "dbtrace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Passes trace entries, failed assertions, alert lines and the finishing step on to receivers held
// in four static pointers. Each entry point works with its receiver missing: an assertion then
// goes to standard error and the others do nothing.
uint32_t db_flags;
int db_assertMode;

static DbTraceSink g_traceSink;
static DbAssertSink g_assertSink;
static DbLineSink g_mirrorSink;
static DbFinishSink g_finishSink;

void db_setSinks(DbTraceSink trace, DbAssertSink assert) {
  g_traceSink = trace;
  g_assertSink = assert;
}

void db_tracef(const char *file, int line, const char *fmt, ...) {
  if (!g_traceSink) return;
  if (!fmt || !*fmt) {
    g_traceSink(file, line, nullptr, nullptr);
    return;
  }
  // Only the first line goes through the formatter, so a percent sign in later lines needs no
  // escaping.
  const char *nl = strchr(fmt, '\n');
  size_t flen = nl ? (size_t)(nl - fmt) : strlen(fmt);
  char *firstFmt = (char *)malloc(flen + 1);
  if (!firstFmt) return;
  memcpy(firstFmt, fmt, flen);
  firstFmt[flen] = 0;
  va_list ap, again;
  va_start(ap, fmt);
  // Measuring uses up the first argument list, so the real formatting needs its own copy.
  va_copy(again, ap);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  int n = vsnprintf(nullptr, 0, firstFmt, ap);
  char *first = n >= 0 ? (char *)malloc((size_t)n + 1) : nullptr;
  if (first) vsnprintf(first, (size_t)n + 1, firstFmt, again);
#pragma GCC diagnostic pop
  va_end(again);
  va_end(ap);
  free(firstFmt);
  if (!first) return;
  g_traceSink(file, line, first, nl ? nl + 1 : nullptr);
  free(first);
}

void db_assert(const char *cond, const char *file, int line) {
  // Modes outside 1 to 3 report nothing, even when this is called without the macro.
  if (db_assertMode <= 0 || db_assertMode > 3) return;
  if (g_assertSink) {
    g_assertSink(cond, file, line);
    return;
  }
  fprintf(stderr, "assertion failed: %s (%s: %d)\n", cond ? cond : "", file ? file : "", line);
}

void db_setAlertSinks(DbLineSink mirror, DbFinishSink finish) {
  g_mirrorSink = mirror;
  g_finishSink = finish;
}

void db_mirrorLine(const char *text) {
  if (g_mirrorSink) g_mirrorSink(text);
}

void db_finishPackage(void) {
  if (g_finishSink) g_finishSink();
}
