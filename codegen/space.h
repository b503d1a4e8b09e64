// Memory spaces of the code generator and the choice of a space for each
// object.
//
// The fixed spaces (CODE, DATA, ABS, NULL, STACK) come first; each address
// range of a chip data class given with -PMS adds a byte space (nested in
// DATA) and a bit space ("BIT<name>") nested in it; a section gets its own
// space when its first object is placed.  Absolute objects cut the spaces
// they overlap: a space is split into "<name>l" and "<name>h", shortened,
// or removed.  placeVariables sorts the program's objects into the const,
// data, bss and nv lists; allocGlobals places every candidate (1250 when
// an object fits nowhere and the fall-back is not allowed).
#pragma once
#include "cg.h"
#include "vector.h"
#include <cstdint>

struct mem_class;
struct mem_space;

struct varspace {
  const char *v_name;
  varspace *v_parent;
  int32_t v_bank;     // -3 unknown, -1 common
  uint32_t v_unit;    // 8 byte space, 1 bit space
  uint64_t v_selbits; // qualifier bits that ask for this space
  mem_class *v_class;
  uint32_t v_size, v_base;
  uint32_t v_bytes, v_bits, v_nvbits, v_nested;
  uint32_t v_rank;
  uint32_t v_flags; // 0x1 compiled stack, 0x2 bit, 0x4 SFR, 0x8 cut, 0x10 linear
                    // memory, 0x20 section, 0x40 absolute
  uint32_t v_serial;
  int32_t v_space;    // 0 code, 1 data, 3 EEPROM, -1 NULL
  uint32_t v_seccode; // section spaces: the kind of their objects
  bool v_hasdata;     // has a data descriptor (initialised objects)
  // Filled by the program-data writer for the start-up code: the objects
  // it clears and the ones it copies, and their sizes once written.
  Vector *v_clearobjs, *v_initobjs;
  uint32_t v_clearsize, v_initsize;
};

// Initialisation lists of the objects.
enum : uint8_t { IL_NONE = 0, IL_CONST = 1, IL_DATA = 2, IL_BSS = 3, IL_NV = 4 };

void spacesInit(mem_space *chipSpaces);
Vector *spaceAll(void); // creation order (section spaces last)
varspace *spaceByName(const char *name);
void placeSymbol(cg_symbol *sym);
// Completes a declared object once its attributes are applied: an auto
// bit object of a reentrant function (its frame is on the software stack,
// which holds bytes) is 698, while one of a compiled-stack function lives
// in a bit space, its frame's bit-addressed part; a function-level static or auto with the
// "__address__" attribute warns 1457, and a near function-level static
// loses the qualifier (1324); an absolute object in program memory is
// accessed as volatile (1262 past the program memory); an extern or static
// const object goes to CODE; on the enhanced core an object that needs
// linear access gets the linear-access mark (an absolute one a dynamic
// linear address) and is placed with the linear objects later; any other
// absolute data object takes the first data space holding it (2084 inside
// btemp; 1262 when no space holds it, unless it was declared in the
// installation's headers).
void symComplete(cg_symbol *sym);
enum : uint64_t { SF_LINEARACCESS = 0x4000000000ull };
// Program features object completion notes.
extern bool space_absSeen, space_sectionsUsed, space_linearUsed;
// Whether space v can take object sym: the writer's filter
// (spaceAcceptsVar, which may drop a far qualifier of a parameter area)
// first; an SFR space takes absolute objects only; then the kind of
// space, its unit and the room left in it and in its ancestors.
bool varspaceCanHold(const varspace *v, cg_symbol *sym);
uint32_t varspaceUsed(const varspace *v);
// Cuts the absolute objects out of the spaces and sorts the objects into
// the initialisation lists.
void placeVariables(Vector *allocList);
// Places every candidate; qualifiedOnly restricts the pass to objects with
// space qualifiers.
void allocGlobals(bool qualifiedOnly);
uint8_t symInitList(const cg_symbol *sym);
// Moves an object to another initialisation list (IL_NONE: off every
// list); the lists keep the variable order.
void symSetInitList(cg_symbol *sym, uint8_t list);
// A const object cached in RAM: from the const list to the data list.
void symMoveToDataList(cg_symbol *sym);
// The space for one object: a section's space, the first space of its
// candidate lists that can hold it, ABS for an absolute object; null for
// a function or a declared-only object without space qualifiers.  When
// nothing holds it: error 1250 and null with report, else the no-space
// marker (spaceNoSpace).
varspace *placeVariable(cg_symbol *sym, bool report);
varspace *spaceNoSpace(void);
// The initialisation lists of the last placeVariables, each in the
// variable order: objects with initial values, constant objects, objects
// cleared at start-up, persistent objects.
Vector *dataList(void);
Vector *constList(void);
Vector *bssList(void);
Vector *persistList(void);
// The fixed spaces.
varspace *spaceAbs(void);
// A new space after every existing one (the 18-series build's legacy
// sections make theirs while the program is read): unit 8 or 1, the
// memory number (0 code, 1 data) and its flags; base and size 0 and the
// bank unknown (-3) until the caller sets them.
varspace *spaceDefine(const char *name, uint32_t unit, varspace *parent, int32_t number,
                      uint32_t flags);
// Whether the symbol was declared in a file of the installation's include
// directory (its headers may name addresses the chip lacks).
bool symInIncludeDir(const cg_symbol *sym);
