// Memory-space set-up of the 18-series build: which chip classes become
// spaces of the code generator (and which get a bit-addressable
// companion), the bank and psect group of a class, and the compiler's
// temporaries taken from the start of the access RAM (COMRAM).
#pragma once
#include <cstdint>

// The bank a class name gives: -1 COMRAM, -2 BIGRAM..., -4 FARRAM, the
// number after "BANK", otherwise -3.
int32_t space18_bankOfClass(const char *name);
// The psect group number of a data space: 0 for the access RAM, the bank
// plus 1 below bank 16 (200 for the codes below -1), the bank plus 101
// from bank 16.
uint32_t space18_group(const char *name, int32_t bank);

// Whether a chip class becomes a space (classes of data memory and of
// memory space 3, and FARRAM; never RAM), and whether it gets a bit
// space (data-memory classes but ABS..., RAM and BIGRAM...).
bool classMakesSpace(const char *name, uint32_t spaceNumber);
bool classHasBitSpace(const char *name, uint32_t spaceNumber);

// The temporaries the access RAM gives up at its start: btemp's reserve
// (12 bytes under a stack model with bit 1 or 2, 20 more of them for
// 64-bit long long; otherwise 1 byte when the interrupt-level flags are
// needed, else none), then with flp the two bytes of ___DCDelay and
// ___flp_WREG_temp.  An access RAM too small for either is fatal 1358
// naming "btemp" or "flp" and the bytes it needs.
struct space18_temps {
  uint32_t reserve; // btemp's bytes
  uint32_t llPart;  // of them, the 8-byte temporaries' part
  uint32_t base;    // btemp's address
  bool inUse;       // the temporaries are written in the tail
  uint32_t flp;     // the flp bytes' address (0: none)
  uint32_t newBase; // what is left for allocation
  uint32_t newSize;
};
space18_temps space18_takeTemps(uint32_t base, uint32_t size, uint32_t stackModel, bool longLong64,
                                bool flagsNeeded, bool flp);

// What the last space18_takeTemps of the run took (for the program tail).
const space18_temps &space18_accessTemps(void);
