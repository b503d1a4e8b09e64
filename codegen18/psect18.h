// The const areas of the 18-series writer: string and const data that the
// linker places go to the psect smallconst (below 254 bytes, the const
// classes starting below 0x10000), mediumconst (below 65535 less the RAM
// size) or, when neither fits, const (const objects) and strings (string
// literals and floating constants).  The measure is the bytes of the
// program's const objects (not absolute, not in a section of their own)
// and strings, with the lowest free address of the chip's CONST,
// SMALLCONST and MEDIUMCONST classes; it is taken once per run, when it
// is first asked for, and handed to the table-pointer evidence
// (tblptr18), which keeps it and decides the fits.
//
// The shared psect writer asks here (QV_KOR18 only) when it makes the
// string row current and after it wrote a psect's first directive.
#pragma once
#include <string>

struct cg_symbol;
struct psect_desc;

// The kinds of the const-area descriptors (the 18-series psect kinds 15
// to 18, kept apart from the shared writer's kinds).
enum : unsigned {
  PSK18_STRINGS = 0x10F,
  PSK18_SMALLCONST = 0x110,
  PSK18_MEDIUMCONST = 0x111,
  PSK18_CONST = 0x112,
  PSK18_ABSCONST = 0x11C, // a const object at a fixed address: "<name>_text"
  PSK18_SECCONST = 0x11D, // a const object in a section: the section's name
};

// Takes the measure (once per run; the start-up code's writer asks before
// any function's final code is written, so the table-pointer width is
// frozen with it).  Const objects in program memory outside the const
// areas and not at fixed addresses (in sections) count as evidence that
// reads load the upper table-pointer bytes too.
void psect18_measure(void);
// The const-data size and the lowest const-class address (measured on
// first use).
unsigned constAreaSize18(void);
unsigned constLowest18(void);

// The descriptor to use instead of desc for sym, or null: the shared
// string row asked for string data (no symbol) or for a const object in
// program memory gives the const area by size; an absolute const object
// its own overlaid psect "<name>_text", one in a section the section's.
psect_desc *psect18_forConst(cg_symbol *sym, psect_desc *desc);

// True for the descriptors of this module (data in program memory).
bool psect18_isConstArea(const psect_desc *d);

// After the first directive of a psect (and its __p label): the string
// area's __stringtab label, and the dummy byte at the start of every
// const area (so that no object lies at its first address).
std::string psect18_afterDirective(const psect_desc *d, const char *name);

// The program tail's end of the small or medium const area: the psect
// directive (through the shared writer) and its closing dummy byte, when
// the const data fits one of them.
void psect18_closeConstArea(void);
