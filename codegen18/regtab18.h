// The 18-series register table: machine registers 1..57, named groups
// 58..92 (92 allreg), the register classes 94..103 and, from TEMPREG 104
// up, temporaries of the compiled stack.  One static record built at
// compile time from codegen/tables/registers_18.def and classes_18.def
// (the rule generator reads the same files), for the register-model
// operations of the 18-series build.
#pragma once
#include <cstdint>

enum : uint32_t {
  REG18_WREG = 1,
  REG18_FSR1L = 4,
  REG18_FSR1H = 5,
  REG18_BTEMP = 16,
  REG18_TABLAT = 53,
  REG18_STRUCTRET = 49, // the structure-return area of the program tail
  REG18_XBTEMP = 56,
  REG18_CSTACK = 57,
  REG18_FSR0 = 59,
  REG18_FSR1 = 60,
  REG18_FSR1B = 61,
  REG18_FSR2 = 62,
  REG18_TBLPTR = 63,
  REG18_ALLREG = 92,
  REG18_LAST = 93, // registers are 1..93 (93 has no name and no parts)
  REG18_CLBASE = 94,
  REG18_MAXREG = 104,
  REG18_TEMPREG = 104,
};

struct regtab18 {
  uint64_t ngroups;            // groups for the optimiser's register assignment
  uint64_t groupMask;          // ... and their masks: one group, allreg's
  uint64_t mask[REG18_MAXREG]; // bit n-1 for each machine register n covered
  uint32_t nparts[REG18_CLBASE];
  const uint32_t *parts[REG18_CLBASE];
  uint32_t bits[REG18_CLBASE]; // machine registers in the mask
  uint32_t weight[REG18_CLBASE];
  const uint32_t *members[REG18_MAXREG - REG18_CLBASE]; // 0-terminated lists
  const char *name[REG18_CLBASE];                       // assembler text; null for 0 and 93
};
extern const regtab18 reg18_table;

// The register classes and the usable registers of a run, by the stack
// model (bit 1 or 2: a software stack, whose pointer FSR1 is reserved) and
// 64-bit long long.  With a software stack the classes lose their
// compiled-stack alternative (and, without 64-bit long long, the upper
// 8-byte temporaries); with the compiled stack btemp holds at most the
// interrupt-level flag byte, so no btemp byte, nor any group or class
// member holding one, is usable: temporaries come from the compiled stack.
struct regtab18_sets {
  uint64_t reserved;                                 // machine registers kept out of allocation
  uint64_t usable;                                   // allreg without the reserved ones
  uint32_t members[REG18_MAXREG - REG18_CLBASE][16]; // 0-terminated
};
regtab18_sets regtab18_runSets(uint32_t stackModel, bool longLong64);

// The text of a register inside an FSR-relative mnemonic: "wreg" for W,
// "0", "1", "2" for the FSR pairs (both fsr1 pairs are "1"), otherwise the
// register's name ("" for a number without one).
const char *regIndexText(uint32_t reg);
