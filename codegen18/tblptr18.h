// The table-pointer width of an 18-series program: how many bytes of
// TBLPTR (TBLPTRL, TBLPTRH, TBLPTRU) the generated code's program-memory
// reads load themselves; the start-up code loads the others once.  The
// width follows the evidence gathered while code is generated (reads of
// program memory, switch tables, far objects, absolute const objects,
// the size and place of the const data) and only grows.
//
// The width is frozen when the final output starts (after the measuring
// passes): from then on every reader sees the frozen value, and evidence
// that would raise it is error 1283 with the width it would need, since
// code already written relies on the bytes the start-up loads once.
#pragma once
#include <cstdint>

struct tblptr18_chip {
  uint32_t romTop;  // the last program-memory address
  uint32_t ramSize; // the data-memory size
  bool legacy;      // the legacy dialect modes (y18, y18e)
  uint32_t cpSize;  // -Pcp=, the legacy code-pointer size
};

// A new program: no evidence, not frozen.
void tblptr18_reset(const tblptr18_chip &chip);

// Evidence (each only ever set or raised).
void tblptr18_noteProgramRead(void); // a read of program memory through a pointer
void tblptr18_noteTwoBytes(void);    // code that needs at least TBLPTRH
void tblptr18_noteThreeBytes(void);  // code that needs TBLPTRU as well
void tblptr18_noteFarObject(void);   // a far object was placed
void tblptr18_noteFarCodePointer(void);
bool tblptr18_farCodePointer(void);               // a far code pointer was sized
void tblptr18_noteAbsConst(uint32_t lastAddress); // a const object at a fixed address
void tblptr18_noteConstData(uint32_t size, uint32_t lowestAddress);
// The const data noted so far (size 0 and lowest 0xFFFFFFFF before any):
// whether it was noted since the last reset, its largest size and its
// lowest address.
bool tblptr18_constNoted(void);
uint32_t tblptr18_constSize(void);
uint32_t tblptr18_constLowest(void);

// The const data fits the small (below 254 bytes) or the medium (below
// 65535 - RAMSIZE bytes) const area, starting below 0x10000.
bool constFitsSmall(void);
bool constFitsMedium(void);

// 0, 1, 2 or 3: the frozen width once frozen, else the evidence's.
uint32_t activeTblptrBytes(void);
// The form the predicates read: 3 whenever minqcg is on.
uint32_t activeTblptrBytesForPredicates(bool minqcg);

void tblptr18_freeze(void);
bool tblptr18_frozen(void);
