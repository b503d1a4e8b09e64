// The register model of code selection: numbered registers with names,
// masks, kinds and components (codegen/tables/registers.def), register
// classes (ordered alternatives, codegen/tables/classes.def, trimmed at
// start-up), shared register sets and the functions that choose a
// register of a class inside a set.
//
// Numbers: 1..87 registers (88 unused), 89..99 classes, 100 + n a memory
// temporary of n bytes (100: of the node's own size), above 65535 an
// absolute address. Sets are BitSet values over these numbers; every set
// handed out here is shared and immutable (copy one to change it). A null
// set is the empty set.
#pragma once
#include "bitset.h"
#include <cstdint>

#ifdef QV_KOR18
// The 18-series build numbers its registers by codegen/tables/registers_18.def
// (machine registers 1..57, groups to 92, classes 94..103, temporaries from
// 104); the names below are the registers both numberings have.
enum : uint32_t {
  REG_WREG = 1,
  REG_FSR0L = 2,
  REG_FSR0H = 3,
  REG_FSR1L = 4,
  REG_FSR1H = 5,
  REG_BSR = 10,
  REG_ZERO = 11,
  REG_CARRY = 12,
  REG_PCLATH = 14,
  REG_BTEMP0 = 16,
  REG_BTEMP12 = 28,
  REG_CSTACK = 57,
  REG_LASTBIT = 57, // registers 1..57 own mask bit n-1
  REG_STATUS = 58,
  REG_FSR0 = 59,
  REG_PC = 66,
  REG_ALLREG = 92,
  REG_LAST = 93,
  CLBASE = 94,
  MAXREG = 104,
  TEMPREG = 104,
  REG_KIND_PSEUDO = 0x80,
};
#else
enum : uint32_t {
  REG_WREG = 1,
  REG_FSR0L = 2,
  REG_FSR0H = 3,
  REG_FSR1L = 4,
  REG_FSR1H = 5,
  REG_BSR = 8,
  REG_ZERO = 9,
  REG_CARRY = 10,
  REG_BTEMP0 = 11,
  REG_BTEMP12 = 23, // "___BTEMP12"; the upper byte temporaries run to 54
  REG_PC = 55,
  REG_PCLATH = 56,
  REG_STATUS = 57,
  REG_FSR0 = 78,
  REG_CSTACK = 86,
  REG_ALLREG = 87,
  REG_LAST = 87,
  CLBASE = 89,
  MAXREG = 100,
  TEMPREG = 100,
  REG_KIND_PSEUDO = 0x80,
  REG_LASTBIT = REG_PCLATH, // registers 1..56 own mask bit n-1
};
#endif

// Per register 1..87: name, mask (registers 1..56 own bit n-1, cstack bit
// 56, composites the union of their components) and kind (0 machine, 1
// byte temporary, 2/3/4 bytes, 16 eight-byte temporaries; 0x80 pseudo).
const char *reg_regName(uint32_t n); // "" outside 1..87
uint64_t reg_mask(uint32_t n);       // registers and classes; 0 otherwise
uint32_t reg_kind(uint32_t n);
uint32_t reg_componentCount(uint32_t n);
uint32_t reg_component(uint32_t n, uint32_t i);

// Starts the model for a run: reserves the stack pointer (hybrid and
// reentrant stack models: fsr1l/fsr1h, and classes 89..93 lose their
// memory temporaries) or btemp+8..11 and the upper byte temporaries
// (otherwise), the btemp bytes beyond the size the common space gave
// btemp (psect.h, once the spaces are configured), removes `unavailable`
// (btemp registers the chip lacks),
// and trims the classes (KOR12: 89..93 lose their temporaries; otherwise
// ltemp3 leaves class 92). Class lists are restored first, so a second
// call starts from the table again.
void initRegSets(uint32_t stackModel, bool kor12, const BitSet *unavailable);
const BitSet *reg_freeSet(void); // allreg minus the reserved registers (the default model first)
// Forgets the run's free set: the next reg_freeSet makes the default
// model again from the state of that run (a second run in one process
// must not select with the registers an earlier run left).
void reg_forgetFreeSet(void);

const BitSet *reg_setOf(uint32_t n);          // register/class: its mask's set; >= 100: {n}
const BitSet *reg_maskSet(uint64_t mask);     // the simple registers whose masks meet mask
const BitSet *reg_internSet(const BitSet *s); // the shared copy; null stays null
bool reg_classHasTemp(uint32_t n);
void reg_classDropTemps(uint32_t cls);
void reg_classRemove(uint32_t cls, uint32_t reg); // reg 0: the first member
uint32_t reg_classSize(uint32_t cls);
uint32_t reg_classMember(uint32_t cls, uint32_t i);
bool reg_setCovers(const BitSet *set, uint32_t n);
void reg_addExpanded(BitSet **set, uint32_t reg);
// A pragma's register list; unknown names give warning 749 and are
// skipped. Null when nothing was added.
const BitSet *reg_parseList(const char *text);
uint32_t reg_ofSet(const BitSet *set);

// Choice state the matcher keeps: the registers the current function has
// destroyed (preferred among equals) and the conflict set, which collects
// what a failed choice wanted.
extern const BitSet *reg_fnClobbered;
extern BitSet *reg_conflicts;

uint32_t reg_selectInClass(const BitSet *set, uint32_t n);
uint32_t reg_pickInClass(const BitSet *set, uint32_t cls);
uint32_t reg_choose(const BitSet *set, const BitSet *prefer, const BitSet *want, uint32_t n,
                    bool ranked);
uint32_t reg_chooseWanted(const BitSet *set, uint32_t n, const BitSet *want);

// Names, in a static buffer each (valid until the next call).
const char *reg_name(uint64_t n);
const char *reg_setName(const BitSet *set);

bool reg_setsIntersect(const BitSet *a, const BitSet *b);
bool reg_setMeets(const BitSet *set, uint32_t n);
bool reg_setIsEmpty(const BitSet *set);
