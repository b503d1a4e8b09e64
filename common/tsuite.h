// Test-suite engine: runs a list of test cases one after another with a
// timer each, shows progress in one of three display modes, and writes a
// plain-text report and a JUnit-style XML report. Suites and cases live
// until the process ends; every string they hold is interned.
#pragma once
#include <cstdint>

#include "osd_timer.h"

struct Vector;
struct TsuiteCase;

typedef void (*TsuitePrint)(const char *text);
typedef void (*TsuiteRun)(TsuiteCase *tc);

struct TsuiteCase {
  const char *failFile; // source of the code that recorded the failure
  int failLine;
  const char *group;
  const char *name;        // or "test case %d"
  const char *failType;    // set once the case failed
  const char *failMessage; // short text; several failures are joined by newlines
  const char *failOutput;  // long text (a tool's output)
  const char *details;     // free text
  OsdTimer *timer;         // made when the case runs
  TsuiteRun run;           // null: the case is skipped
  void *data;              // the case's own
  TsuitePrint print;       // set before the run: prints in the display mode
};

struct Tsuite {
  const char *name; // or "test suite %d"
  uint32_t tests, failed, skipped;
  long double time; // seconds spent in the cases
  const char *host;
  Vector *cases; // TsuiteCase *, in the order added
};

// Display modes.
enum { TSUITE_DISPLAY_NONE = 0, TSUITE_DISPLAY_BATCH = 1, TSUITE_DISPLAY_VERBOSE = 4 };
void tsuite_setDisplayMode(int mode);

Tsuite *tsuite_new(const char *name);
TsuiteCase *tsuite_newtest(const char *group, const char *name, TsuiteRun run, void *data);
// The new number of cases, or -1 for a missing suite or case.
int tsuite_addtest(Tsuite *suite, TsuiteCase *tc);

void tsuite_addTestFailFL(const char *file, int line, TsuiteCase *tc, const char *type,
                          const char *message, const char *output);
#define tsuite_addTestFail(tc, type, message, output)                                              \
  tsuite_addTestFailFL(__FILE__, __LINE__, tc, type, message, output)
// Appends text to the case's details.
void tsuite_addTestDetail(TsuiteCase *tc, const char *text);

// Runs every case in order; print (null: standard output) receives the
// progress texts unless the display mode is none. The number of failed
// cases, or -1 for a missing suite or one without cases.
int tsuite_run(Tsuite *suite, TsuitePrint print);

// The JUnit report: every attribute value and element text escaped, tool
// output in CDATA sections, bytes that are not UTF-8 or that XML forbids
// replaced by U+FFFD. The number of cases written, or -1 (no file is
// written for a suite without cases).
int tsuite_writeJUnit(Tsuite *suite, const char *path);
// The text report (to standard error when path cannot be written); the
// number of failed cases.
int tsuite_failDetails(Tsuite *suite, const char *path);

// XML text of s: "&", "<", ">", '"' and "'" as entities, invalid UTF-8 and
// characters XML 1.0 forbids as U+FFFD (an interned string).
const char *tsuite_xmlText(const char *s);
