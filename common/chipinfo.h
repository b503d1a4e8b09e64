// The chip database and the chip record.
//
// The database describes every device in INI-style text files: one section
// per chip, one KEY=value line per fact; numbers are hexadecimal (an
// optional "0x" is accepted) and ranges are lo-hi pairs with inclusive
// ends, separated by commas.  The files are
//   <dat>/ini/<name>.ini or <dat>/<name>.ini   a chip file of its own,
//   <dat>/korc-18.ini                          the 18-series devices,
//   <dat>/korc.ini                             all other devices,
// where <dat> is the installation's data directory.  Lines before the first
// section give defaults to every chip of the file.
//
// The reader turns one section into a chip record (chipinfo_t): the values
// of the section and of the top level stored into typed fields, facts
// derived after reading (post-processing), the interrupt tables, and the
// special-function-register tables, which are built on first use.  Every
// problem with a chip file is a fatal catalogue message that names the file
// and the line last read.
#pragma once
#include <cstdint>

#include "memspace.h"

struct Vector;
struct HashTable;
struct SkipList;

// One row of the architecture table.
struct arch_desc {
  uint32_t code;
  const char *name;
};

enum : uint32_t {
  ARCH_KOR12 = 0x1,
  ARCH_KOR12E = 0x2,
  ARCH_KOR12IE = 0x4,
  ARCH_KOR14 = 0x8,
  ARCH_KOR14E = 0x10,
  ARCH_KOR14EX = 0x20,
  ARCH_KOR18 = 0x80,
  ARCH_KOR18X = 0x100,
  ARCH_KOR18V = 0x200,
  ARCH_KOR18XV = 0x300,
  ARCH_ANY = 0xFFFFFFFFu,
};

// Element of the record's range lists (a Vector of pointers to these).
struct chip_range {
  uint32_t lo;
  uint32_t hi;
};

// How a CONFIG or IDLOC region is programmed: numcregs registers per unit,
// delta apart, units aligned to alignment.
struct prog_layout {
  uint8_t defined;
  uint32_t numcregs;
  uint32_t delta;
  uint32_t alignment;
};

struct prog_spec {
  uint8_t defined;
  discrete_range range;
  uint32_t size; // hi + 1 - lo
  prog_layout programming;
};

struct intsrc_rec {
  const char *name; // interned
  uint32_t number;
  const char *description; // interned, "*" turned into blanks, or null
};

struct intsrc_tab {
  uint32_t highest;
  Vector *srcs;    // intsrc_rec by number, gaps empty
  Vector *inorder; // the same records in chip-file order
};

struct ivtenable_rec {
  const char *name;
  uint32_t value;
};

struct sfr_rec {
  const char *name;
  uint32_t sfr_address;
  uint32_t sfr_width;  // bits
  Vector *aliases;     // further names at the same address, or null
  Vector *sfr_kids;    // components of a joined register, or null
  SkipList *fields;    // field name -> sfrfld_rec, made with the first field
  sfr_rec *sfr_parent; // the joined register this one belongs to, or null
};

struct sfrfld_rec {
  sfr_rec *fld_owner;
  const char *name;
  uint32_t position;
  uint32_t width;
  uint32_t address;
  uint32_t mask; // ((1 << width) - 1) << position
};

struct sfrtab {
  SkipList *sfrsNameTab; // register name (any case) -> sfr_rec
  SkipList *sfrsAddrTab; // address -> first sfr_rec entered there
  SkipList *fldsNameTab; // field name -> Vector of sfrfld_rec
};

struct chipinfo_t {
  const char *c_name;  // section name as written
  const char *c_alias; // ALIAS value or null
  const char *c_file;  // path of the chip file (interned)
  const char *c_make;  // MAKE value or null
  const arch_desc *arch;
  HashTable *globals; // top-level key -> Vector of value strings
  HashTable *values;  // section key -> Vector of value strings
  mem_space *spaces;  // the target's memory spaces, for the passes that build them
                      // from class specifications (the reader leaves it alone)

  // ---- the memory part: cleared and rebuilt by the reader ----
  const char *procid;
  const char *errata;       // 18-series
  const char *family;       // 18-series
  uint32_t ramsize;         // 18-series: data-memory size in bytes
  uint32_t romtop;          // 18-series: ROMSIZE - 1
  discrete_range extmem;    // 18-series: external program memory (lo < hi)
  discrete_range accessram; // 18-series: COMMON
  discrete_range accesssfr; // 18-series: SFRCOMMON
  discrete_range devid;     // 18-series: DEVIDMEM
  discrete_range eeprom;    // defined only when both ends are non-zero
  Vector *debugres[4];      // 18-series: TULO2RAM, TULO2ROM, KELVORAM, KELVOROM
  Vector *gprbanks;         // 18-series
  Vector *sfrbanks;         // 18-series
  discrete_range *volsfrs;  // merged VOLSFRS ranges
  uint32_t flash_read;
  uint32_t flash_write;
  uint32_t flash_erase;
  uint32_t stackdepth;
  uint8_t plib;
  uint32_t pcbits;
  uint32_t eeadrbits;
  uint32_t bsrbits;   // 18-series
  uint32_t flashtype; // 0-3, 240 absent
  uint8_t banks;
  uint8_t listedbanks; // RAMBANK pairs stored
  uint64_t romsize;    // baseline/mid-range: program-memory size
  uint64_t databank;
  uint8_t sparebit;
  uint64_t osccal;
  uint64_t osccon;
  uint32_t oschow; // 0 none, 1 RETLW, 2 CALWORD
  uint64_t linearbase;
  uint32_t banksize;
  uint32_t pagesize;
  uint32_t eepromint; // 0 none, 1 EEREG_INT, 2 NVMREG_INT
  uint32_t bankselbits;
  Vector *rambank; // one chip_range per bank
  Vector *common;  // one chip_range per bank
  discrete_range flashdata;
  prog_spec config;
  prog_spec idloc;
  intsrc_tab *intsrcs;
  uint32_t *ivtbase; // addrL, addrH, addrU, resetL, resetH, resetU
  uint32_t *intstat; // the three INTSTAT numbers in file order
  ivtenable_rec *ivtenable;
  sfrtab *sfrs;
  chipinfo_t *aliasrec; // the ALIAS chip whose SFR tables serve this one
};

// Indexes of the numeric keys (number_key: the index handed to the number hook).
enum number_key {
  NK_RAMSIZE,
  NK_ROMSIZE,
  NK_BANKS,
  NK_DATABANK,
  NK_SPAREBIT,
  NK_OSCCAL,
  NK_OSCCON,
  NK_FLASH_READ,
  NK_FLASH_WRITE,
  NK_FLASH_ERASE,
  NK_STACKDEPTH,
  NK_PAGESIZE,
  NK_BANKSIZE,
  NK_LINEARBASE,
  NK_PCBITS,
  NK_EEADRBITS,
  NK_BANKSELBITS,
  NK_BSRBITS,
  NK_COUNT
};

// Indexes of the range keys (range_key: the index handed to the range hook).
enum range_key {
  RK_RAMBANK,
  RK_COMMON,
  RK_TULO1RAM,
  RK_TULO1ROM,
  RK_TULO2RAM,
  RK_TULO2ROM,
  RK_TULO3RAM,
  RK_TULO3ROM,
  RK_KELVOROM,
  RK_KELVORAM,
  RK_FLASHDATA,
  RK_VOLSFRS,
  RK_EEPROM,
  RK_CONFIG,
  RK_IDLOC,
  RK_GPRBANKS,
  RK_SFRBANKS,
  RK_EXTMEM,
  RK_CFGMEM,
  RK_USERIDMEM,
  RK_DEVIDMEM,
  RK_SFRCOMMON,
  RK_COUNT
};

typedef int (*chipinfo_callback)(void *cookie, chipinfo_t *ci);
typedef void (*chipinfo_number_hook)(chipinfo_t *ci, int index, uint64_t value);
typedef void (*chipinfo_range_hook)(chipinfo_t *ci, int index, uint32_t lo, uint32_t hi);

// Process-wide hooks, null by default, called after every stored numeric
// value and every stored range (the driver installs them).
extern chipinfo_number_hook chipinfo_numberHook;
extern chipinfo_range_hook chipinfo_rangeHook;

// ---- reading ----
chipinfo_t *chipinfo_get(const char *path, const char *name);
chipinfo_t *chipinfo_require(const char *path, const char *name);
chipinfo_t *chipinfo_readChip(const char *path, const char *name);
// With a callback, reads every section and calls callback(cookie, record)
// after each; a non-zero result stops the file.  The record is the reader's
// and is overwritten by the next section.  Without a callback it is
// chipinfo_readChip.
chipinfo_t *chipinfo_read(const char *path, const char *name, void *cookie, chipinfo_callback cb);
// chipinfo_read over a file, or over every "*ini" file of a directory in
// byte order of the base names.
void chipinfo_foreach(const char *path, void *cookie, chipinfo_callback cb);
void chipinfo_free(chipinfo_t *ci);
int chip_isTestMake(const chipinfo_t *ci);

// Whether a device name may choose a file of the database: letters,
// digits, "_" and "-" only.
int chip_nameIsValid(const char *name);
const char *chip_INI_path(const char *name);
const char *chip_alias_INI_path(const chipinfo_t *ci);

// ---- values ----
const char *chipinfo_value(const chipinfo_t *ci, const char *key);
Vector *chipinfo_values(const chipinfo_t *ci, const char *key);
Vector *chipinfo_globalValues(const chipinfo_t *ci, const char *key);
void chipinfo_setArch(chipinfo_t *ci, int *seen, const char *value);
const char *chipinfo_archName(uint32_t code);
// [+|-]lo-hi,... : add or remove each pair; 1, or 0 at the first error.
int chipinfo_parseRangeList(const char *text, void *context,
                            void (*add)(void *context, uint32_t lo, uint32_t hi),
                            void (*remove)(void *context, uint32_t lo, uint32_t hi));
int chipinfo_parseHex(const char *text, uint64_t *result);
// Stores one key line into the record; 1 when the key is known.
int chipinfo_storeValue(chipinfo_t *ci, const char *key, const char *value);
// Alternative keys, null-terminated; expected CHIP_ANY_COUNT for any.
#define CHIP_ANY_COUNT 0xFFFFFFFFu
void chipinfo_checkCount(const chipinfo_t *ci, int required, uint32_t expected, const char *key,
                         ...);

// ---- derived data ----
void kor1x_chip_post(chipinfo_t *ci);
void chip_init_banks(chipinfo_t *ci);
void chip_replicate_banks(Vector *list, uint32_t count, uint32_t banksize);
sfrtab *make_sfrtab(chipinfo_t *ci);
void sfrtab_add(sfrtab *t, sfr_rec *sfr);
void sfrtab_free(sfrtab *t);

// ---- family tests ----
int chip_archIs(const chipinfo_t *ci, uint32_t mask);
int isKOR(const chipinfo_t *ci);   // baseline and mid-range (codes 1 to 64)
int isKOR18(const chipinfo_t *ci); // codes 0x80 to 0x400
int isKOR12(const chipinfo_t *ci);
int isKOR12E(const chipinfo_t *ci);
int isKOR12IE(const chipinfo_t *ci);
int isKOR14(const chipinfo_t *ci);
int isKOR14E(const chipinfo_t *ci);
int isKOR14EX(const chipinfo_t *ci);
int isAnyKOR12(const chipinfo_t *ci);
int isEnhancedKOR12(const chipinfo_t *ci);
int isAnyKOR14(const chipinfo_t *ci);
int isEnhancedKOR14(const chipinfo_t *ci);
int isKOR18J(const chipinfo_t *ci);

// ---- interrupts ----
int chip_supportsIVT(const chipinfo_t *ci);
int chip_supportsRESET(const chipinfo_t *ci);
int chip_supportsTRAP(const chipinfo_t *ci);
int chip_hasInterrupts(const chipinfo_t *ci);
uint32_t chip_getNumIntLevels(const chipinfo_t *ci);
uint32_t chip_getIntVector(const chipinfo_t *ci);
uint32_t chip_getVectorKind(const chipinfo_t *ci, uint32_t n);
uint32_t chip_getIVTBase(const chipinfo_t *ci);
uint32_t chip_getMaxIntSrc(const chipinfo_t *ci);
const char *chip_getIntSrcName(const chipinfo_t *ci, uint32_t n);
int chip_hasIntSrc(const chipinfo_t *ci, uint32_t n);

// ---- memories ----
int chip_hasEEPROM(const chipinfo_t *ci);
int chip_inEEPROM(const chipinfo_t *ci, uint32_t addr);
uint32_t chip_getEEPROMSize(const chipinfo_t *ci);
int chip_hasCommonRAM(const chipinfo_t *ci);
int chip_hasExtMem(const chipinfo_t *ci);
uint64_t chip_getROMTop(const chipinfo_t *ci);
int chip_hasCONFIG(const chipinfo_t *ci);
int chip_hasIDLOC(const chipinfo_t *ci);
int chip_inCONFIG(const chipinfo_t *ci, uint32_t addr);
int chip_inIDLOC(const chipinfo_t *ci, uint32_t addr);
uint32_t chip_getCONFIGStart(const chipinfo_t *ci);
uint32_t chip_getCONFIGEnd(const chipinfo_t *ci);
uint32_t chip_getCONFIGSize(const chipinfo_t *ci);
uint32_t chip_getIDLOCStart(const chipinfo_t *ci);
uint32_t chip_getIDLOCEnd(const chipinfo_t *ci);
uint32_t chip_getIDLOCSize(const chipinfo_t *ci);
int chip_inAccessBank(const chipinfo_t *ci, uint32_t addr);
int chip_inAccessRAM(const chipinfo_t *ci, uint32_t addr);
int chip_inAccessSFR(const chipinfo_t *ci, uint32_t addr);
int chip_isAccessSFRAddr(const chipinfo_t *ci, uint32_t addr);
uint32_t chip_getAccessRAMBank(const chipinfo_t *ci);
uint32_t chip_getAccessSFRBank(const chipinfo_t *ci);

// ---- banks (baseline and mid-range) ----
uint32_t chip_addrToBank(const chipinfo_t *ci, uint32_t addr);
uint32_t chip_bankToAddr(const chipinfo_t *ci, uint32_t bank);
uint32_t chip_bankBase(const chipinfo_t *ci, uint32_t addr);
uint32_t chip_getBankSelMask(const chipinfo_t *ci);
uint32_t chip_getCommonTop(const chipinfo_t *ci);
uint32_t chip_getLastBank(const chipinfo_t *ci);
uint32_t chip_getBankStart(const chipinfo_t *ci, uint32_t i);
uint32_t chip_getBankGPREnd(const chipinfo_t *ci, uint32_t i);
uint32_t chip_getGPRChunkSize(const chipinfo_t *ci);
uint32_t chip_getBank0GPRStart(const chipinfo_t *ci);
uint32_t chip_linearToBanked(const chipinfo_t *ci, uint32_t addr);
uint32_t chip_bankedToLinear(const chipinfo_t *ci, uint32_t addr);
// A new Vector of chip_range pieces (the caller owns both).
Vector *chip_linearRangeToBanked(const chipinfo_t *ci, uint32_t start, uint32_t length);
uint32_t chip_getRAMTop(const chipinfo_t *ci);

// ---- special-function registers ----
sfr_rec *chip_findSFR(chipinfo_t *ci, const char *name);
Vector *chip_findSFRFields(chipinfo_t *ci, const char *name);
sfrfld_rec *chip_findSFRField(chipinfo_t *ci, const char *name);
int sfr_isJoined(const sfr_rec *sfr);
int sfr_hasParent(const sfr_rec *sfr);
int sfr_sameJoin(const sfr_rec *a, const sfr_rec *b);
sfrfld_rec *sfr_findField(const sfr_rec *sfr, const char *name);
