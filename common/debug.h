// Developer tracing under --qvdebug=: an indented trace file (the
// debug-out), mirrored diagnostics, developer assertions, the zip package
// that collects a build's files, and starting chosen programs under the
// debugger.  Nothing here stops a program except a debug-out that cannot be
// opened (fatal 141) and a failed assertion in fatal mode (1503).
#pragma once
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "alert.h"
#include "dbtrace.h"

struct Vector;

// Callers of db_optionString.
enum { DBC_QV8 = 0, DBC_DRIVER = 1 };

// db_flags, db_assertMode, DB_TRACEF, DB_ASSERT, db_tracef and db_assert
// are in dbtrace.h.
extern int gInDebugger; // set by the debugger script only

// Trace helpers: entry and exit traces are made while any trace flag is
// set.
#define DB_ENTER(fn, ...)                                                                          \
  do {                                                                                             \
    if (db_flags) db_enter(__FILE__, __LINE__, fn, __VA_ARGS__);                                   \
  } while (0)
#define DB_EXIT(fn, ...)                                                                           \
  do {                                                                                             \
    if (db_flags) db_exit(__FILE__, __LINE__, fn, __VA_ARGS__);                                    \
  } while (0)

// ---- option handling ----
void db_parseOption(const char *text);
// The "--qvdebug=..." option for a child (interned), or null.
const char *db_optionString(int caller, const char *progName);

// ---- writing (nothing happens without an open debug-out) ----
void db_trace(const char *file, int line, const char *text);
void db_enter(const char *file, int line, const char *fn, const char *fmt, ...) QV_PRINTF(4, 5);
void db_exit(const char *file, int line, const char *fn, const char *fmt, ...) QV_PRINTF(4, 5);
void db_hexdump(const char *label, const void *addr, uint32_t count, uint32_t perLine,
                int withChars, const char *file, int line);
void db_printf(const char *fmt, ...) QV_PRINTF(1, 2);
void db_vprintf(const char *fmt, va_list ap) QV_PRINTF(1, 0);
void db_puts(const char *text);
void db_fprintf(FILE *f, const char *fmt, ...) QV_PRINTF(2, 3);
void db_vfprintf(FILE *f, const char *fmt, va_list ap) QV_PRINTF(2, 0);
void db_traceArgs(Vector *args);
void db_argvVector(int argc, char **argv);
void db_alertMirror(const char *text);
typedef int (*DbAlertFunc)(unsigned num, va_list ap);
int db_alertAt(DbAlertFunc report, const char *file, int line, unsigned num, ...);
void db_warning(const char *fmt, ...) QV_PRINTF(1, 2);
int db_isOpen(void);

// ---- layout ----
void db_indent(void);
void db_outdent(void);
void db_setIndentLevel(uint32_t level);
uint32_t db_indentLevel(void);
void db_setIndentStep(uint32_t step);
uint32_t db_indentStep(void);
uint32_t db_indentWidth(void);
uint32_t db_traceWidth(void);
void db_setTraceWidth(uint32_t width);

// ---- package ----
void db_zipAdd(const char *path);
void db_zipAddAs(const char *path, const char *comment);
void db_zipFinish(void);
void db_setAppName(const char *name);
const char *db_outPath(void);

// ---- debugger ----
// Runs app with args (args[0] is the program path; null for none), under the
// debugger when asked; the status is that of osdep_spawn.  A terminating
// null element is appended to args.
int db_runDebugger(const char *app, Vector *args, int force);
