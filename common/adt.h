// Shared plumbing of the container modules: the plain run-time assertion
// that guards their callers' duties, and the writer of their master-list
// reports (the developer tracing points it at its debug-out).
//
// A plain assertion is always checked (it does not depend on NDEBUG or on
// the developer assertion mode); a failure prints the condition, the source
// file, the line and the function, and aborts the program.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "alert.h"

#define ADT_ASSERT(cond)                                                                           \
  do {                                                                                             \
    if (!(cond)) adt_assertFail(#cond, __FILE__, __LINE__, __func__);                              \
  } while (0)

[[noreturn]] void adt_assertFail(const char *cond, const char *file, int line, const char *func);

// Byte size of an array of count records of size bytes.  An array larger
// than one allocation can be (xmalloc takes a 32-bit count) is the fatal
// "out of memory" message, like any other failed allocation.
uint32_t adt_arrayBytes(uint64_t count, uint64_t size);

// Report output of the master lists (vectors, hash tables, skip lists).
// Lines go to the stream set here, standard error until one is set.
void adt_setReportStream(FILE *f);
FILE *adt_reportStream(void);
void adt_line(const char *fmt, ...) QV_PRINTF(1, 2); // one whole line
