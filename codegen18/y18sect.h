// The section records of the legacy 18-series dialect: the "S" section
// directives and the "I" records the front end hands on as pragma records,
// the sections they define, the four sections current at every source
// position, and the section a symbol takes from its declaration position.
//
// Everything lives until the run ends.  A section is one distinct
// directive (name, kind, access, overlay, absolute flag and address); a
// name used by two different directives is the redefinition error, which
// ends the run.  Bad records (714, 1432, 498) keep nothing.  This build
// gives absolute sections no memory space of their own (the allocator
// does not take them yet): their address is checked against the memory
// and kept.  The module is linked into the qvgen18 program only; the
// compat_* queries (compat18.h) reach it when it is there.
#pragma once
#include <cstdint>

struct cg_symbol;
struct pc_stream;
struct Vector;

struct y18_section {
  int kind;         // 'c', 'i', 'r' or 'u'
  const char *name; // interned
  bool access, overlay, absolute;
  uint32_t address; // 0 without an address
};

// Four references (udata, idata, romdata, code), each possibly null;
// equal combinations share one record.
struct y18_state {
  const y18_section *sec[4];
};

// Reads the rest of an "S" or "I" record (letter is the pragma word's
// first letter); false for any other letter, nothing read.  The caller
// has checked the legacy mode.
bool y18sect_parseRecord(int letter, pc_stream *s);
// A change of the current source file, a declaration or an initialiser.
void y18sect_sectionEvent(int event, cg_symbol *sym);
// The state recorded for file (interned) at line, or null.
const y18_state *y18sect_stateAt(const char *file, uint32_t line);
// The section of name (interned or not), or null.
const y18_section *y18sect_find(const char *name);
// The section sym lies in now (null when none or it does not fit).
const y18_section *y18sect_symSection(const cg_symbol *sym);
// Enters section -> class (a "-Psec=" entry); an earlier entry stays.
void y18sect_mapSection(const char *section, const char *cls);
// True when name is the class of one or more sections.
bool y18sect_isSectionClass(const char *name);
// Placement order of two symbols by their sections (< 0, 0, > 0).
int y18sect_cmpSections(const cg_symbol *a, const cg_symbol *b);
