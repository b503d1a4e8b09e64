// The section records of the legacy 18-series dialect: the "S" section
// directives and the "I" records the front end hands on as pragma records,
// the sections they define, the four sections current at every source
// position, the section a symbol takes from its declaration position, and
// the sizes, banks and reserving symbols of the sections.
//
// Everything lives until the run ends.  A section is one distinct
// directive (name, kind, access, overlay, absolute flag and address); a
// name used by two different directives is the redefinition error, which
// ends the run.  Bad records (714, 1432, 498) keep nothing.  An absolute
// udata or idata section gets a data space of its own ("<name>_ABS" in
// lower case, from its address to the end of the RAM) that is also its
// class; an absolute romdata section a space under CODE without a class; a
// section named by a "-Psec=" entry the space of its class.  A symbol's
// section is judged at each query (an object given initial values moves
// from its udata to its idata section); the member lists are fixed at the
// first size query.  The module is linked into the qvgen18 program only;
// the compat_* queries (compat18.h) reach it when it is there.
#pragma once
#include <cstdint>

struct cg_symbol;
struct pc_stream;
struct varspace;
struct Vector;

struct y18_section {
  int kind;         // 'c', 'i', 'r' or 'u'
  const char *name; // interned
  bool access, overlay, absolute;
  uint32_t address; // 0 without an address
  varspace *space;  // the space holding its objects, or null
  Vector *members;  // its symbols, once the first size query distributed them
};

// Four references (udata, idata, romdata, code), each possibly null;
// equal combinations share one record.
struct y18_state {
  const y18_section *sec[4];
};

// Forgets every section, state and noted symbol (a new run in the same
// process).
void y18sect_reset(void);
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
// The absolute section whose own space is v, or null.
const y18_section *y18sect_ofSpace(const varspace *v);
// The section sym lies in now (null when none or it does not fit): a
// function the code section of its state (when the section is named by a
// "-Psec=" entry or absolute); no parameter or local; a rom object the
// romdata section, one with initial values the idata section, a bit
// object none, any other object the udata section.  An object's section
// fits when it has the access attribute exactly when the object is near.
const y18_section *y18sect_symSection(const cg_symbol *sym);
// Enters section -> class (a "-Psec=" entry); an earlier entry stays.  The
// -P entries of the run are entered at the first query that needs them.
void y18sect_mapSection(const char *section, const char *cls);
// The class of a section name, or null.
const char *y18sect_classOf(const char *section);
// True when name is the class of one or more sections.
bool y18sect_isSectionClass(const char *name);
// The section names of a class, in the order they were mapped, or null.
const Vector *y18sect_classSections(const char *cls);
// Adds v to the section spaces (once); appends to list each section space
// that list does not hold yet.
void y18sect_addSectionSpace(varspace *v);
void y18sect_appendSectionSpaces(Vector *list);
// Placement order of two symbols by their sections (< 0, 0 no opinion,
// > 0): symbols of two spaces by the spaces' serial numbers; in one space
// the symbols of sections first; within one absolute section by
// declaration file, line and serial; otherwise by section name when both
// have one.
int y18sect_cmpSections(const cg_symbol *a, const cg_symbol *b);
// The bytes of the objects in section name (0 when there is none).  The
// first call that finds a section distributes the noted symbols to their
// sections; later ones distribute nothing.
uint32_t y18sect_sectionSize(const char *name);
// The bank of a udata or idata section: -3 when there is none or it is of
// another kind; for an absolute one -2 when its bytes lie in two banks,
// -1 in the access RAM, else its address / 256; otherwise its space's bank.
int y18sect_checkSectionBank(const char *name);
// One symbol per absolute udata or idata section ("y18abssec_<name>", a
// volatile unsigned char array of the section's size at its address),
// made at the first call; null when there is no such section.
Vector *y18sect_absSectionSymbols(void);
