// Pointer-target flag sets: what kind of object a pointer may point to
// (program memory, EEPROM, functions, null, a pair of data banks ...).
//
// One master list maps flag ids to flag records: ids 1..15 the fixed
// flags, and from 16 one record per pair of data banks, entered at id
// 16 + 2k and (when bank 2k+1 exists) at 17 + 2k, so the flag of bank n is
// the entry at 16 + n.  Flag sets are pointer sets of the records, which
// are never copied; sets compare records by identity.  Lists of ids end
// with id 0.  Every operation but ptrflags_init and ptr_clearFlags needs
// the master list; a missing record or set is a developer assertion and
// the query answers as if the flag were absent.
#pragma once
#include "sets.h"
#include <cstdint>

struct ptr_target;
struct chipinfo_t;

// The fixed flags both builds share.
enum : uint32_t {
  PF_ANYBANK = 1,
  PF_CODEM = 2,
  PF_EEPROM = 3,
  PF_WARNED = 4,
  PF_NULL = 5,
  PF_ABSCONST = 6,
  PF_SECCONST = 7,
  PF_STACKVAR = 8,
  PF_INSTRINVAR = 9,
  PF_FUNC = 10,
  PF_FAR = 11,
  PF_COMMON = 12,
};
#ifdef QV_KOR18
// The 18-series build numbers the rest by its own rows (flags18.h): the
// access-bank flag takes the place of COMMON, ROMTARGET and RAMTARGET
// follow it, and one flag per data bank starts at 15.  It has no LINEAR
// flag: that id names no record, so it is never held.
enum : uint32_t {
  PF_ROMTARGET = 13,
  PF_RAMTARGET = 14,
  PF_BANK0 = 15,
  PF_LINEAR = 0xFFFFFFu,
};
#else
enum : uint32_t {
  PF_LINEAR = 13,
  PF_ROMTARGET = 14,
  PF_RAMTARGET = 15,
  PF_BANK0 = 16,
};
#endif

struct ptr_flag {
  uint32_t pf_id;
  const char *pf_name;
};

// Builds the master list for the chip of the run (its data-bank count);
// nothing when it exists already.
void ptrflags_init(const chipinfo_t *chip);
// The same for a given bank count (tests; the run's chip otherwise).
void ptrflags_initBanks(uint32_t banks);
// Forgets the master list (tests only; flag sets made before keep their
// records).
void ptrflags_reset(void);
// The record of an id, or null.
const ptr_flag *ptrflags_get(uint32_t id);

PtrSet *ptrflags_newSet(void);
void flags_free(PtrSet *set);
void flags_addv(PtrSet *set, ...);
bool flags_hasAnyv(PtrSet *set, ...);
// True when the set holds a flag outside the listed ids: a copy of the
// set loses the listed flags and the answer is whether anything is left.
// The set itself keeps every flag (a query, whatever the name says).
bool flags_removev(PtrSet *set, ...);
bool flags_isOnly(PtrSet *set, uint32_t id);

void ptr_addFlag(ptr_target *p, uint32_t id);
void ptr_addXFlag(ptr_target *p, uint32_t id);
void ptr_addXFlags(ptr_target *p, ...);
void ptr_addBank(ptr_target *p, uint32_t bank);
void ptr_addAllBanks(ptr_target *p);
void ptr_setFlag(ptr_target *p, uint32_t id);
void ptr_clearFlags(ptr_target *p); // p may be null
bool ptr_hasFlag(const ptr_target *p, uint32_t id);
bool ptr_hasXFlag(const ptr_target *p, uint32_t id);
bool ptr_hasAnyFlags(const ptr_target *p, ...);
bool ptr_hasBank(const ptr_target *p, uint32_t bank);
bool ptr_anyBank(const ptr_target *p);
uint32_t ptr_bankCount(const ptr_target *p);
// True when p_flags holds a flag other than that of id.
bool ptr_isOnlyBank(const ptr_target *p, uint32_t id);
// True when p_flags holds a flag outside the listed ids.
bool ptr_flagsWithin(const ptr_target *p, ...);
bool ptr_isOnlyFlag(const ptr_target *p, uint32_t id);
// True when the two agree on every bank pair (other flags not compared).
bool ptr_flagsCompatible(const ptr_target *a, const ptr_target *b);
// A new set: the listed flags that p_flags holds (the caller frees it).
PtrSet *ptr_commonFlags(const ptr_target *p, ...);
