// The assembly output stream: every line of the assembly file goes through
// one line buffer and is written whole when it ends. While the output is
// muted (the optimiser's dry runs, the feature scan) nothing is appended
// or written, but callers go on as usual.
//
// The sink is the process's standard output unless a test or the run sets
// another; a failed write or flush is fatal 413 naming the sink. Lines
// have no length limit.
#pragma once
#include "alert.h"
#include <cstdio>

void asm_setSink(FILE *sink, const char *name); // null: standard output
FILE *asm_sink(void);
void asm_setMuted(bool muted);
bool asm_muted(void);
// Called before each completed line is written (the psect writer keeps
// the current psect in step here); null for none.
void asm_setLineHook(void (*hook)(void));

void asm_putc(int c); // "\r" is stored as a newline without ending the line
void asm_printf(const char *fmt, ...) QV_PRINTF(1, 2);
void asm_newline(void);
// True when nothing of the current line is buffered (always while muted).
bool asm_lineEmpty(void);
// Template lines start with a tab unless their first character already is
// one: the tab is written before the first character of a line that is
// not a tab, a comment or a line end (so whole lines other writers put in
// between keep their own form). Cleared by asm_tabPending(false).
void asm_tabPending(bool on);
void asm_flush(void); // flushes the sink; a line not yet ended stays buffered
