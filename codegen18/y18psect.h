// The psects of the legacy dialect's sections.  The objects of a udata or
// idata section are written into a psect named after the section; its
// initial values into "<name>_i" (class CODE).  A section named by a
// "-Psec=" entry takes its class ("class=<class>,space=1,delta=1,noexec");
// an absolute section the class ABS1, its psect placed at the section's
// address, where the section's reserving symbol (y18abssec_<name>) lies.
// An absolute romdata section's psect takes the class CONST; a code
// section's psect holds its functions.  Descriptors
// are made once per section and kind and live for the run.  Linked into
// the qvgen18 program only.
#pragma once
#include <cstdint>

struct cg_symbol;
struct psect_desc;
struct varspace;

// The descriptor that replaces asked (a bss, data or idata descriptor of a
// space) for sym, an object of a udata or idata section; null when sym
// lies in no such section or asked is of another kind.
psect_desc *y18psect_forSymbol(const cg_symbol *sym, const psect_desc *asked);
// The descriptor of kind (PSK_BSS, PSK_DATA or PSK_IDATA) of a space made
// for an absolute section (a space without a chip class); null for any
// other space.
psect_desc *y18psect_forSpace(const varspace *v, uint32_t kind);
// The text psect of fn, a function of a code section (one named by a
// "-Psec=" entry, "class=<class>,space=0,delta=1,reloc=2", or an absolute
// one, class CODE, whose address "y18abssec_<name>" is published before
// its psect is first chosen); null for any other function.
psect_desc *y18psect_forFunction(const cg_symbol *fn);
// Forgets every descriptor (a new run in the same process).
void y18psect_reset(void);
