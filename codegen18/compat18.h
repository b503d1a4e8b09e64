// The legacy 18-series C dialect's queries (Y18 sections, in-line
// assembly names, variable checks) as the shared modules of the qvgen18
// build ask them.  The dialect is on under --cmode=y18 and --cmode=y18e
// (compat18_legacyMode).  In the dialect the "S" and "I" section records
// are read and symbols take the sections current at their declarations
// (y18sect.h); outside it no record is taken (the reader reports 715), no
// symbol has a section, and only the "-Psec=" classes are known.  The
// declaration checks are y18check.h's.
#pragma once
#include <cstdint>
#include <string>

struct cg_symbol;
struct pc_stream;
struct varspace;
struct Vector;

// True under --cmode=y18 or --cmode=y18e.
bool compat18_legacyMode(void);

// The reader's events that move a symbol into the current sections.
enum pc_event : int { PE_INIT = 1, PE_DECLARE = 2, PE_FILESTART = 3 };

// A pragma word whose letter has no pragma of the shared reader: true when
// the record was taken (read up to its closing "]", which is left for the
// reader); false (outside the dialect, a letter other than S and I, or a
// null stream) leaves the stream as it was and the reader reports 715.
bool compat_parseRecord(int letter, pc_stream *s);
// An initialiser or declaration record of sym, or a new source file (sym
// null).
void compat_sectionEvent(pc_event event, cg_symbol *sym);
// Placement order of two objects of one space by their sections: < 0, 0
// (no order), > 0.
int compat_cmpSections(const cg_symbol *a, const cg_symbol *b);
// The objects of absolute sections, to place before the program's own
// absolute objects; null when there are none.
Vector *compat_absSectionSymbols(void);
// Adds the spaces of the sections (each once) to list.
void compat_appendSectionSpaces(Vector *list);
// The space of sym's section, or null.
varspace *compat_symSectionSpace(const cg_symbol *sym);
// True for the class name the sections' spaces are made from.
bool compat_isSectionClass(const char *name);
// The kind letter of sym's section ('c', 'i', 'r', 'u') or 0; its name and
// its class, or null.
int compat_symSectionKind(const cg_symbol *sym);
const char *compat_sectionName(const cg_symbol *sym);
const char *compat_sectionClass(const cg_symbol *sym);
// The kind letter of the section called name, or 0.
int compat_sectionKind(const char *name);
// The bytes of the objects in section name; the bank of a udata or idata
// section (-3 none or another kind, -2 two banks, -1 access RAM).
uint32_t compat_sectionSize(const char *name);
int compat_checkSectionBank(const char *name);

// In-line assembly of the dialect (y18asm.h): the assembler names one
// piece references (a new vector the caller destroys; null where the scan
// is not linked), and the name the assembly used for an assembler name.
Vector *compat_scanInlineAsm(const char *text);
const char *compat_inlineAsmName(const char *name);
// What follows "\tdebug_source C" and the program tail's equates: in the
// dialect, the references' declarations and equates under their headings;
// outside it nothing.
std::string compat_forwardDecls(void);
std::string compat_tailEquates(void);

// The last step of a declaration's attributes: the 18-series checks of
// its qualifiers, space and address (y18check.h).
void checkVarAttrs(cg_symbol *sym);
