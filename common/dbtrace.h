// The part of developer tracing that the containers and other low-level
// modules use: the trace flags, the assertion mode, the trace and
// assertion macros and their two entry points. A leaf: it depends on the
// C library only, so the containers do not depend on the trace package
// (debug.h: debug-out, dumps, the zip package), the diagnostics or the
// string cache. The trace package installs the receivers of both entry
// points; until it does, traces go nowhere and an assertion is one line
// on standard error.
#pragma once
#include <cstdint>

#define QV_DBTRACE_PRINTF(f, a) __attribute__((format(printf, f, a)))

// Trace flag bits set by the sub-options.
enum {
  DB_TRACE = 1,
  DB_SDB = 2,
  DB_DWARF = 4,
  DB_ALERTS = 8,
  DB_ADT = 16,
};

// Assertion modes.
enum { DB_ASSERT_IGNORE = 0, DB_ASSERT_FATAL = 1, DB_ASSERT_ERROR = 2, DB_ASSERT_WARNING = 3 };

extern uint32_t db_flags; // trace flags; all tracing calls test this first
extern int db_assertMode;

// Trace helper: free text only while tracing (bit 1) is on.
#define DB_TRACEF(...)                                                                             \
  do {                                                                                             \
    if (db_flags & DB_TRACE) db_tracef(__FILE__, __LINE__, __VA_ARGS__);                           \
  } while (0)
// Developer assertion: the condition is evaluated only when a mode is set.
#define DB_ASSERT(cond)                                                                            \
  do {                                                                                             \
    if (db_assertMode && !(cond)) db_assert(#cond, __FILE__, __LINE__);                            \
  } while (0)

// One trace entry: the first line of fmt formatted with the arguments, the
// lines after it as they stand.
void db_tracef(const char *file, int line, const char *fmt, ...) QV_DBTRACE_PRINTF(3, 4);
// A failed developer assertion, reported as the assertion mode says.
void db_assert(const char *cond, const char *file, int line);

// ---- receivers (installed by the trace package) ----
// first is the formatted first line (null for an empty format), rest the
// unformatted lines after it (null when none); both only for the call.
typedef void (*DbTraceSink)(const char *file, int line, const char *first, const char *rest);
typedef void (*DbAssertSink)(const char *cond, const char *file, int line);
void db_setSinks(DbTraceSink trace, DbAssertSink assert);

// ---- the diagnostics' two uses of the trace package ----
// The diagnostics sit below the trace package: they mirror each message
// line into the debug-out and finish the debug package at exit through
// these, which do nothing until the trace package installs its receivers
// (db_alertMirror and db_zipFinish of debug.h).
void db_mirrorLine(const char *text);
void db_finishPackage(void);
typedef void (*DbLineSink)(const char *text);
typedef void (*DbFinishSink)(void);
void db_setAlertSinks(DbLineSink mirror, DbFinishSink finish);
