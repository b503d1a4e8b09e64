// The 18-series checks of a declaration, the last step once its attributes
// are applied (compat18's checkVarAttrs reaches them): qualifiers the
// target does not support are dropped with a message, the legacy
// dialect's rom objects become constants in program memory or members of
// their romdata section, objects of absolute sections become volatile,
// and absolute objects are tested against the data memory and the
// compiler's temporaries.  On a chip without the interrupt vector table
// the interrupt functions are recorded by priority; a second one of a
// priority is error 1506 naming both (the first stays recorded).
//
// Messages: 1324 (far, near of a function-level static; overlay), 2026
// (eeprom: only the eeprom bit goes, the volatile bit stays), 2084 and the
// unnumbered rom error.  The shared completion of the declaration, just
// before, gives these once and they are not given again: 1262 for an
// absolute object above the RAM (not for a file of the installation's
// include directory), 1457 for an absolute local, 698 for a bit auto, and
// 1324 for the near of a function-level static.  The messages given once are given at most
// once per message text and source position, without a line reference.
// The qualifier bits come from the build's qualifier table by keyword
// (y18qual.h).  Linked into the qvgen18 program only.
#pragma once

struct cg_symbol;

void y18check_checkVarAttrs(cg_symbol *sym);
// The interrupt function recorded for a priority (chips without the
// vector table), or null.
cg_symbol *y18check_interruptFunction(bool lowPriority);
// Forgets the recorded interrupt functions (a new run in the same process).
void y18check_reset(void);
