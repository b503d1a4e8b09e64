// Memory spaces of the code generator and the choice of a space for each
// object.  The fixed spaces (CODE, DATA, ABS, NULL, STACK) come first; the
// chip's data classes given with -PMS add one space per address range.
#pragma once
#include "cg.h"
#include <cstdint>

struct mem_class;
struct mem_space;

struct varspace {
  const char *v_name;
  varspace *v_parent;
  int32_t v_bank;  // -3 unknown, -1 common
  uint32_t v_unit; // 8 byte space, 1 bit space
  uint32_t v_selbits;
  mem_class *v_class;
  uint32_t v_size, v_base;
  uint32_t v_bytes, v_bits, v_nvbits, v_nested;
  uint32_t v_rank;
  uint32_t v_flags; // 0x1 compiled stack, 0x2 bit, 0x4 SFR, 0x8 cut, 0x20 section, 0x40 absolute
  uint32_t v_serial;
  int32_t v_space; // 0 code, 1 data, 3 EEPROM, -1 NULL
};

void spacesInit(mem_space *chipSpaces);
Vector *spaceAll(void); // in creation order
varspace *spaceByName(const char *name);
void placeSymbol(cg_symbol *sym);
uint32_t varspaceUsed(const varspace *v);
// Places the program's objects after reading (usage counters; 1250 when an
// object fits nowhere under "--addrqual=require").
void placeVariables(Vector *allocList);
